// Minimap: the corner map of the driving screen. It draws the generated city's roads round the
// player, turned so that the player's heading points up, the player at its centre and the
// objective's marker (on the rim while it lies beyond the map's range), and the names of the
// nearest streets, kept upright, in the chosen language. M and the map button show and hide it.
#pragma once

#include <string>
#include <vector>

#include "missions/objective.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/scene_script.h"

namespace dv::world {
class Street;
}

namespace dv::missions {

class Minimap : public SceneScript {
 public:
  static constexpr float kRange = 260;       // metres from the centre to the rim
  static constexpr float kRadius = 125;      // reference pixels from the centre to the rim
  static constexpr float kRoadWidth = 10;    // reference pixels
  static constexpr float kGoalInset = 0.9f;  // of the radius, for a goal beyond the range
  // A street's name, on a plate sized by its letters.
  static constexpr float kNameHeight = 30;   // reference pixels
  static constexpr float kLetterWidth = 12;  // reference pixels, a letter of the name's size
  static constexpr float kNameMargin = 16;   // reference pixels, the plate's round the letters

  ScriptRef<Objective> objective;
  SceneObject map;                 // the map panel, shown and hidden by Toggle
  SceneObject markings;            // the city's road markings, one per stretch of road
  std::vector<SceneObject> roads;  // the map's road images, placed every frame
  SceneObject goal;                // the objective's marker
  SceneObject streets;             // the city's named streets
  std::vector<SceneObject> names;  // the plates of the nearest streets' names, nearest first

  // A name's plate on the map: reference pixels from the centre, y ahead.
  struct Plate {
    Vec2 centre;
    Vec2 along;  // unit: the way its text runs
    Vec2 half;   // half its length along, half its height
  };

  void onBegin() override;
  void onFrame() override;
  void Toggle();

  static void describe(Describe<Minimap>& d) {
    d.field("objective", &Minimap::objective)
        .field("map", &Minimap::map)
        .field("markings", &Minimap::markings)
        .field("roads", &Minimap::roads)
        .field("goal", &Minimap::goal)
        .field("streets", &Minimap::streets)
        .field("names", &Minimap::names);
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
  void placeNames();
  bool placeName(const world::Street& street, SceneObject plate, std::vector<Plate>& taken) const;
  void show(SceneObject plate, const Plate& p, const std::string& name) const;

  std::vector<Stretch> stretches_;
  Vec3 at_;
  Vec2 ahead_{0, 1};  // the player's level heading (x, z)
};

}  // namespace dv::missions
