/*
 * Turns a quality step into render settings, and lowers the step when frames average too long over
 * a watch window, which restarts after each judgement.
 */
#include "engine/render/image_quality.h"

namespace dv::engine {

ImageSettings settingsOf(ImageQuality quality) {
  switch (quality) {
    case ImageQuality::High:
      return {4, true, true};
    case ImageQuality::Medium:
      return {1, true, false};
    case ImageQuality::Low:
      break;
  }
  return {0, false, false};
}

bool QualityGovernor::observe(float frameSeconds) {
  if (frameSeconds <= 0) return false;
  watched_ += frameSeconds;
  ++frames_;
  if (watched_ < kWatch) return false;
  // 60 frames in 2 s average 0.033 s, above 0.025, so slow.
  bool slow = watched_ / static_cast<float>(frames_) > kSlowFrame;
  watched_ = 0;
  frames_ = 0;
  if (!slow || quality_ == ImageQuality::Low) return false;
  quality_ = static_cast<ImageQuality>(static_cast<int>(quality_) - 1);
  return true;
}

}  // namespace dv::engine
