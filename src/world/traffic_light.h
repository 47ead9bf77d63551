// The common half of the two traffic lights: the lamps of two heads, the stop zone, and the
// 24-second cycle that lights one colour after the other and moves the zone. TrafikIsik starts
// on red, TrafikIsik2 on green, so a pair started together alternates.
#pragma once

#include "platform/fields.h"
#include "platform/routine.h"
#include "platform/scene_script.h"
#include "world/stop_zone.h"

namespace dv::world {

class TrafficLight : public SceneScript {
 public:
  static constexpr float kStopZ = static_cast<float>(kStopZone.stop);
  static constexpr float kPassZ = static_cast<float>(kStopZone.pass);
  static constexpr float kRedOrGreen = 10;  // s
  static constexpr float kYellow = 2;       // s

  SceneObject red, red2, yellow, yellow2, green, green2;
  SceneObject TrafikDur;

  void onBegin() override;

 protected:
  enum class Lamp { Red, Yellow, Green };
  explicit TrafficLight(Lamp startsOn) : first_(startsOn) {}

  template <class T>
  static void describeLamps(Describe<T>& d) {
    using L = SceneObject T::*;
    d.field("red", static_cast<L>(&T::red))
        .field("red2", static_cast<L>(&T::red2))
        .field("yellow", static_cast<L>(&T::yellow))
        .field("yellow2", static_cast<L>(&T::yellow2))
        .field("green", static_cast<L>(&T::green))
        .field("green2", static_cast<L>(&T::green2))
        .field("TrafikDur", static_cast<L>(&T::TrafikDur));
  }

 private:
  TimedRoutine Example();
  void light(Lamp from, Lamp to);
  void setLamp(Lamp lamp, bool lit);
  void moveZone(Lamp showing);

  Lamp first_;
};

}  // namespace dv::world
