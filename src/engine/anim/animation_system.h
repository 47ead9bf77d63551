// Playback of the scene's animation players, advanced at the frame's late step on scaled time.
//
// Rules scripts and content rely on:
// - A player with playOnAwake starts its default clip at the late step of the frame in which its
//   object became active, unless a script has played or stopped it before then.
// - A clip plays from time 0 and advances by the scaled frame time. Each event fires once every
//   time the clip's time passes it, in time order; an event at 0 fires on the clip's first step
//   and at every loop. At its length a looping clip wraps around and any other clip ends.
// - The object's scripts hear onAnimStateEnter(clip) when a clip starts and onAnimStateExit(clip)
//   when it ends, is stopped or is replaced (also by itself). play() on an inactive object does
//   nothing; deactivation ends the clip without hooks.
// - What a hook or an event does to its player takes effect at once and ends the step that fired
//   it: a clip played from an event starts advancing at the next frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/core/running.h"
#include "platform/scene_object.h"
#include "platform/scene_script.h"

namespace dv::engine {

class World;

class AnimationSystem : public Running<AnimationSystem> {
 public:
  explicit AnimationSystem(World& world);
  ~AnimationSystem();

  // The animation system of the running engine, or null.
  static AnimationSystem* current();

  void update(float scaledSeconds);
  // The default clip from its start.
  void play(AnimationPlayerComponent& player);
  // The named clip from its start; an unknown name changes nothing.
  void play(AnimationPlayerComponent& player, std::string_view clip);
  void stop(AnimationPlayerComponent& player);

  // The player's object became active in hierarchy, or stopped being so.
  void activated(AnimationPlayerComponent& player);
  void deactivated(AnimationPlayerComponent& player);

 private:
  using StateHook = void (SceneScript::*)(std::string_view);

  bool leave(AnimationPlayerComponent& player);
  void enter(AnimationPlayerComponent& player, int clip);
  void advance(AnimationPlayerComponent& player, float seconds);
  bool fireEvents(AnimationPlayerComponent& player, float from, float to, bool fromStart);
  bool unchanged(SceneObject owner, const AnimationPlayerComponent* player,
                 std::uint64_t run) const;
  void notify(SceneObject owner, StateHook hook, std::string clip);

  World& world_;
  std::vector<AnimationPlayerComponent*> players_;  // of active objects; nulls are gaps
};

void registerAnimationComponents();

}  // namespace dv::engine
