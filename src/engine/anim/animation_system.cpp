#include "engine/anim/animation_system.h"

#include <cmath>

#include <algorithm>
#include <utility>

#include "engine/core/world.h"

namespace dv::engine {

namespace {
template <class T>
T at(const std::vector<T>& list, int i, T fallback) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[i] : fallback;
}
}  // namespace

AnimationSystem::AnimationSystem(World& world) : world_(world) {}

AnimationSystem::~AnimationSystem() = default;

AnimationSystem* AnimationSystem::current() { return running(); }

void AnimationSystem::update(float scaledSeconds) {
  // Players that become active meanwhile wait for the next update.
  for (std::size_t i = 0, n = players_.size(); i < n; ++i) {
    if (AnimationPlayerComponent* p = players_[i]; p && std::exchange(p->awakePending_, false))
      play(*p);
    // Re-read: a hook may have removed the player.
    if (AnimationPlayerComponent* p = players_[i]; p && p->isPlaying()) advance(*p, scaledSeconds);
  }
  std::erase(players_, nullptr);
}

void AnimationSystem::play(AnimationPlayerComponent& player) {
  bool first = player.defaultClip.empty() && !player.clips.empty();
  play(player, first ? player.clips.front() : player.defaultClip);
}

void AnimationSystem::play(AnimationPlayerComponent& player, std::string_view clip) {
  auto it = std::find(player.clips.begin(), player.clips.end(), clip);
  if (it == player.clips.end() || !player.owner().activeInHierarchy()) return;
  int index = static_cast<int>(it - player.clips.begin());
  player.awakePending_ = false;
  if (leave(player)) enter(player, index);
}

void AnimationSystem::stop(AnimationPlayerComponent& player) {
  player.awakePending_ = false;
  leave(player);
}

void AnimationSystem::activated(AnimationPlayerComponent& player) {
  players_.push_back(&player);
  player.awakePending_ = player.playOnAwake;
}

void AnimationSystem::deactivated(AnimationPlayerComponent& player) {
  for (auto*& p : players_)
    if (p == &player) p = nullptr;
  player.current_ = -1;
  player.time_ = 0;
  player.awakePending_ = false;
  ++player.run_;
}

// Ends the clip playing with its exit hook; false when the hook changed or removed the player.
bool AnimationSystem::leave(AnimationPlayerComponent& player) {
  if (!player.isPlaying()) return true;
  std::string clip = player.clips[player.current_];
  SceneObject owner = player.owner();
  player.current_ = -1;
  player.time_ = 0;
  std::uint64_t run = ++player.run_;
  notify(owner, &SceneScript::onAnimStateExit, std::move(clip));
  return unchanged(owner, &player, run);
}

void AnimationSystem::enter(AnimationPlayerComponent& player, int clip) {
  player.current_ = clip;
  player.time_ = 0;
  player.fromStart_ = true;
  ++player.run_;
  notify(player.owner(), &SceneScript::onAnimStateEnter, player.clips[clip]);
}

void AnimationSystem::advance(AnimationPlayerComponent& player, float seconds) {
  const int clip = player.current_;
  const float length = at(player.lengths, clip, 0.0f);
  const bool loops = at(player.loops, clip, false) && length > 0;
  float from = player.time_;
  float to = from + seconds;
  bool fromStart = std::exchange(player.fromStart_, false);
  for (;;) {
    bool passEnds = to >= length;
    player.time_ = passEnds ? length : to;
    if (!fireEvents(player, from, player.time_, fromStart) || !passEnds) return;
    if (!loops) {
      leave(player);
      return;
    }
    from = 0;
    // Whole passes within one update fire their events once, not once a pass: a tiny looping
    // clip must not hold the frame up.
    to = std::fmod(to - length, length);
    fromStart = true;
  }
}

// Fires the events of the clip playing whose time lies in (from, to], or [from, to] at the start
// of a pass; false when one of them changed or removed the player.
bool AnimationSystem::fireEvents(AnimationPlayerComponent& player, float from, float to,
                                 bool fromStart) {
  const std::string& clip = player.clips[player.current_];
  std::size_t count =
      std::min({player.events.size(), player.eventClips.size(), player.eventTimes.size()});
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < count; ++i) {
    float t = player.eventTimes[i];
    if (player.eventClips[i] == clip && (fromStart ? t >= from : t > from) && t <= to)
      due.push_back(i);
  }
  std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
    return player.eventTimes[a] < player.eventTimes[b];
  });
  SceneObject owner = player.owner();
  std::uint64_t run = player.run_;
  for (std::size_t i : due) {
    Binding binding = player.events[i];  // a copy: the action may free the player
    binding.invoke();
    if (!unchanged(owner, &player, run)) return false;
  }
  return true;
}

// Whether the player still exists, on the same run of the same clip. Compares the pointer before
// reading through it, since the player may have been freed.
bool AnimationSystem::unchanged(SceneObject owner, const AnimationPlayerComponent* player,
                                std::uint64_t run) const {
  const ObjectRecord* r = world_.record(owner);
  return r &&
         std::any_of(r->components.begin(), r->components.end(),
                     [&](const auto& c) { return c.get() == player; }) &&
         player->run_ == run;
}

// By value: a hook may free the player that owns the name.
void AnimationSystem::notify(SceneObject owner, StateHook hook, std::string clip) {
  world_.dispatch(owner, [&](SceneScript& s) { (s.*hook)(clip); });
}

void registerAnimationComponents() {
  registerComponent<AnimationPlayerComponent>("AnimationPlayer");
}

}  // namespace dv::engine
