// A small city for the car's and the officer's tests: flat ground, one block of buildings, and the
// shipped rig, controls, officer and main camera. The chosen car is switched on as the city
// manager would before anything begins.
#pragma once

#include <optional>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "platform/components.h"
#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "vehicle/equipment_strip.h"

namespace dv::testing {

struct CityOptions {
  int whichCar = 0;
  std::optional<int> kontrollerFirst = 1;
};

class City {
 public:
  explicit City(CityOptions o = {})
      : engine_({.contentDir = DV_SOURCE_DIR "/tests/vehicle/fixtures/city", .memoryStore = true}) {
    for (const char* name :
         {"throttle", "brake", "steer", "handbrake", "stickX", "stickY", "lookX"})
      Input::set(name, 0);
    settings().setInt("whichCar", o.whichCar);
    if (o.kontrollerFirst) settings().setInt("KontrollerFirst", *o.kontrollerFirst);
    loaded_ = engine_.loadBuildList() && engine_.loadScene("Oyun");
    if (SceneObject car = any(carPath(o.whichCar + 1))) car.setActive(true);
    // The equipment buttons are pressed as a player does, on the strip unfolded.
    if (auto* strip = any(kEquipmentStrip).script<vehicle::EquipmentStrip>()) strip->open = true;
  }
  static constexpr const char* kEquipmentStrip = "DrivingControls/Driving/Equipment";

  bool loaded() const { return loaded_; }
  static std::string carPath(int k) { return "Cars/test/PoliceCar" + std::to_string(k); }
  SceneObject any(const std::string& path) { return engine_.world().findAny(path); }
  template <class T>
  T& script(const std::string& path) {
    return *any(path).script<T>();
  }
  void frames(int n = 1) { engine_.runFrames(n); }
  void seconds(float s) { engine_.runSeconds(s); }
  // A finger down and up on a UI element, between frames as the console does it.
  void press(const std::string& path) { hold(path), release(path); }
  void hold(const std::string& path) {
    Vec2 at = centre(path);
    engine_.dispatch([&] { engine_.ui().pointerDown(at, 1); });
  }
  void release(const std::string& path) {
    Vec2 at = centre(path);
    engine_.dispatch([&] { engine_.ui().pointerUp(at, 1); });
  }
  engine::Engine& engine() { return engine_; }

 private:
  Vec2 centre(const std::string& path) {
    UiRect r = any(path).rect();
    return r.screenMin() + r.screenSize() * 0.5f;
  }
  engine::Engine engine_;
  bool loaded_ = false;
};

}  // namespace dv::testing
