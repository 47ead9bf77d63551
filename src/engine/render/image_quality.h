// How clean and bright the picture is drawn: anti-aliasing, the lamps' glow and soft shadow
// edges, in three steps; and the rule by which a build that cannot know its device's speed (the
// browser) lowers it by itself while frames run slow.
#pragma once

namespace dv::engine {

enum class ImageQuality { Low, Medium, High };

struct ImageSettings {
  int samples;  // anti-aliasing: multisamples, 1 the post-process pass alone, 0 none
  bool glow;
  bool softShadows;
};

ImageSettings settingsOf(ImageQuality quality);

// Watches the frame times: once they have run slower than kSlowFrame on average for about two
// seconds, the quality drops one step, and the watch starts again. It never rises by itself, so
// the picture does not flicker between steps.
class QualityGovernor {
 public:
  static constexpr float kSlowFrame = 1.0f / 40;  // seconds
  static constexpr float kWatch = 2;              // seconds of frames judged together

  explicit QualityGovernor(ImageQuality start = ImageQuality::High) : quality_(start) {}
  ImageQuality quality() const { return quality_; }
  // True when this frame lowered the quality.
  bool observe(float frameSeconds);

 private:
  ImageQuality quality_;
  float watched_ = 0;  // seconds of frames since the last judgement
  int frames_ = 0;
};

}  // namespace dv::engine
