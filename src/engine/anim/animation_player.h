// An object's animation player: named clips with their lengths and loop flags, the default clip,
// and events that call a binding at a set time of a clip. AnimationSystem runs its playback.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace dv::engine {

class AnimationPlayerComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Animation;
  // Clip i is clips[i], lengths[i] seconds long, looping when loops[i].
  std::vector<std::string> clips;
  std::vector<float> lengths;
  std::vector<bool> loops;
  // Empty for the first clip.
  std::string defaultClip;
  bool playOnAwake = true;
  bool rootMotion = true;
  // The skeleton mapping the clips drive; empty for the model's own.
  std::string avatar;
  // Event i calls events[i] at eventTimes[i] seconds into the clip eventClips[i].
  std::vector<Binding> events;
  std::vector<std::string> eventClips;
  std::vector<float> eventTimes;

  ~AnimationPlayerComponent() override;
  ComponentKind kind() const override { return kKind; }
  void onActivated() override;
  void onDeactivated() override;
  std::vector<Binding>* bindings(std::string_view list) override {
    return list == "events" ? &events : nullptr;
  }
  std::optional<ComponentProblem> problem() const override;
  static void describe(Describe<AnimationPlayerComponent, Component>& d) {
    d.field("clips", &AnimationPlayerComponent::clips)
        .field("lengths", &AnimationPlayerComponent::lengths)
        .field("loops", &AnimationPlayerComponent::loops)
        .field("defaultClip", &AnimationPlayerComponent::defaultClip)
        .field("playOnAwake", &AnimationPlayerComponent::playOnAwake)
        .field("rootMotion", &AnimationPlayerComponent::rootMotion)
        .field("avatar", &AnimationPlayerComponent::avatar)
        .field("eventClips", &AnimationPlayerComponent::eventClips)
        .field("eventTimes", &AnimationPlayerComponent::eventTimes);
  }

  // The state of a player that plays no clip, in the dump and the console.
  static constexpr std::string_view kStopped = "stopped";
  // "state": the clip playing or "stopped"; "clipTime": seconds into it.
  std::vector<std::pair<std::string, FieldValue>> state() const override {
    std::string playing = isPlaying() ? currentClip() : std::string(kStopped);
    return {{"state", FieldValue{std::move(playing)}},
            {"clipTime", FieldValue{static_cast<double>(time_)}}};
  }

  bool isPlaying() const { return current_ >= 0; }
  // The clip playing, or the empty string.
  const std::string& currentClip() const;
  // Seconds into the clip playing; 0 when none is.
  float clipTime() const { return time_; }

 private:
  friend class AnimationSystem;
  int current_ = -1;  // index of the clip playing
  float time_ = 0;
  bool fromStart_ = false;     // the next advance includes time 0
  bool awakePending_ = false;  // to start the default clip at the next update
  std::uint64_t run_ = 0;      // changes whenever a clip starts or ends
};

}  // namespace dv::engine
