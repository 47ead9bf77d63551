// The animation player component's lifecycle, and the platform's AnimationPlayer handle.
#include "engine/anim/animation_player.h"

#include <algorithm>

#include "engine/anim/animation_system.h"
#include "engine/core/world.h"
#include "platform/components.h"

namespace dv {
namespace {
// The string getters return references, so they need an empty string that outlives the call.
const std::string kNoClip;
}
}  // namespace dv

namespace dv::engine {

// A player freed while active must leave the system's list.
AnimationPlayerComponent::~AnimationPlayerComponent() { onDeactivated(); }

// Without a running animation system the player is not registered, and so gets no updates.
void AnimationPlayerComponent::onActivated() {
  if (auto* anim = AnimationSystem::current()) anim->activated(*this);
}

// This can run twice, on deactivation and again from the destructor; the second time the system
// finds no entry left to clear. It also changes the run number, which tells a playback step in
// progress that the player is no longer the same.
void AnimationPlayerComponent::onDeactivated() {
  if (auto* anim = AnimationSystem::current()) anim->deactivated(*this);
}

// Reports the first problem found, or nothing when the fields agree.
std::optional<ComponentProblem> AnimationPlayerComponent::problem() const {
  auto count = [](std::size_t n, const char* what) { return std::to_string(n) + " " + what; };
  auto known = [&](const std::string& name) {
    return std::find(clips.begin(), clips.end(), name) != clips.end();
  };
  // Each name is searched for only among those before it, so for run, idle, run the third entry is
  // the one reported.
  for (auto it = clips.begin(); it != clips.end(); ++it)
    if (std::find(clips.begin(), it, *it) != it)
      return ComponentProblem{"clips", "clip '" + *it + "' is listed twice"};
  if (lengths.size() != clips.size())
    return ComponentProblem{
        "lengths", count(lengths.size(), "lengths") + " for " + count(clips.size(), "clips")};
  // Written as a negation so that NaN is refused as well; a plain length < 0 would let it through.
  for (float length : lengths)
    if (!(length >= 0))
      return ComponentProblem{"lengths",
                              "a clip length must be 0 or more, not " + std::to_string(length)};
  // An empty list is allowed: the system then treats every clip as not looping.
  if (!loops.empty() && loops.size() != clips.size())
    return ComponentProblem{
        "loops", count(loops.size(), "loop flags") + " for " + count(clips.size(), "clips")};
  if (!defaultClip.empty() && !known(defaultClip))
    return ComponentProblem{"defaultClip",
                            "no clip of this player is called '" + defaultClip + "'"};
  // The three lists are read by a shared index, so two events with two clips but one time are
  // refused.
  if (eventTimes.size() != eventClips.size() || events.size() != eventClips.size())
    return ComponentProblem{"events", count(events.size(), "events") + ", " +
                                          count(eventClips.size(), "event clips") + " and " +
                                          count(eventTimes.size(), "event times") + " must match"};
  for (const std::string& name : eventClips)
    if (!known(name))
      return ComponentProblem{"eventClips", "no clip of this player is called '" + name + "'"};
  return std::nullopt;
}

// The check guards the index, which is -1 when nothing plays.
const std::string& AnimationPlayerComponent::currentClip() const {
  return isPlaying() ? clips[current_] : kNoClip;
}

}  // namespace dv::engine

namespace dv {

using engine::AnimationPlayerComponent;
using engine::AnimationSystem;

namespace {
// The component is looked up anew on each call instead of being kept in the handle, so every
// caller has to deal with null.
AnimationPlayerComponent* player(const AnimationPlayer& h) {
  return engine::World::current().component<AnimationPlayerComponent>(
      h.object(), AnimationPlayerComponent::kKind, h.slot());
}

// Runs `op` on the player and the animation system when both are there.
template <class Op>
void withAnimation(const AnimationPlayer& h, Op op) {
  // The operation may run script hooks that free the player, so nothing may use the pointer after
  // it.
  auto* p = player(h);
  auto* anim = AnimationSystem::current();
  if (p && anim) op(*anim, *p);
}
}  // namespace

bool AnimationPlayer::exists() const { return player(*this) != nullptr; }
void AnimationPlayer::play() {
  withAnimation(*this, [](AnimationSystem& a, AnimationPlayerComponent& p) { a.play(p); });
}
// An unknown clip name or an inactive object leaves the current clip running. Naming the clip
// already playing restarts it, with its exit and enter hooks.
void AnimationPlayer::play(std::string_view clip) {
  withAnimation(*this, [&](AnimationSystem& a, AnimationPlayerComponent& p) { a.play(p, clip); });
}
// Also cancels a start on awake that is still waiting for the next update.
void AnimationPlayer::stop() {
  withAnimation(*this, [](AnimationSystem& a, AnimationPlayerComponent& p) { a.stop(p); });
}
const std::string& AnimationPlayer::currentClip() const {
  auto* p = player(*this);
  return p ? p->currentClip() : kNoClip;
}
bool AnimationPlayer::isPlaying() const {
  auto* p = player(*this);
  return p && p->isPlaying();
}
// A result of 0 can also mean a clip that has just begun; isPlaying tells the two apart.
float AnimationPlayer::clipTime() const {
  auto* p = player(*this);
  return p ? p->clipTime() : 0;
}
bool AnimationPlayer::rootMotion() const {
  auto* p = player(*this);
  return p && p->rootMotion;
}
void AnimationPlayer::setRootMotion(bool on) {
  if (auto* p = player(*this)) p->rootMotion = on;
}
// An empty result means either no player or the model's own mapping.
const std::string& AnimationPlayer::avatar() const {
  auto* p = player(*this);
  return p ? p->avatar : kNoClip;
}
void AnimationPlayer::setAvatar(std::string_view avatar) {
  if (auto* p = player(*this)) p->avatar = avatar;
}

}  // namespace dv
