// Minimap: the corner map of the driving screen. It draws the generated city's roads round the
// player, turned so that the player's heading points up, the player at its centre and the
// objective's marker (on the rim while it lies beyond the map's range). M and the map button
// show and hide it.
#pragma once

#include <vector>

#include "missions/objective.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/scene_script.h"

namespace dv::missions {

class Minimap : public SceneScript {
 public:
  static constexpr float kRange = 260;       // metres from the centre to the rim
  static constexpr float kRadius = 125;      // reference pixels from the centre to the rim
  static constexpr float kRoadWidth = 10;    // reference pixels
  static constexpr float kGoalInset = 0.9f;  // of the radius, for a goal beyond the range

  ScriptRef<Objective> objective;
  SceneObject map;                  // the map panel, shown and hidden by Toggle
  SceneObject markings;             // the city's road markings, one per stretch of road
  std::vector<SceneObject> roads;   // the map's road images, placed every frame
  SceneObject goal;                 // the objective's marker

  void onBegin() override;
  void onFrame() override;
  void Toggle();

  static void describe(Describe<Minimap>& d) {
    d.field("objective", &Minimap::objective)
        .field("map", &Minimap::map)
        .field("markings", &Minimap::markings)
        .field("roads", &Minimap::roads)
        .field("goal", &Minimap::goal);
    d.action("Toggle", &Minimap::Toggle);
  }

 private:
  struct Stretch {
    Vec3 centre;
    Vec3 along;  // unit, level
    float half;  // metres
  };
  // A world point in the map's frame: x right of the player, y ahead, metres.
  Vec2 toMap(Vec3 world) const;
  bool placeRoad(const Stretch& s, SceneObject image) const;
  void placeGoal();

  std::vector<Stretch> stretches_;
  Vec3 at_;
  Vec2 ahead_{0, 1};  // the player's level heading (x, z)
};

}  // namespace dv::missions
