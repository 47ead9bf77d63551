// OnFootSwitch: what changes when the officer gets out of the police car and back in. Out: the
// driving controls and cameras go off, the car is left braked, the officer and his controls come
// on at the chosen car's exit point. In: the reverse.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"
#include "vehicle/vehicle_camera.h"

namespace dv::onfoot {

class OnFootSwitch : public SceneScript {
 public:
  SceneObject officer;
  SceneObject onFootControls;
  SceneObject drivingControls;
  ScriptRef<vehicle::VehicleCamera> drivingCamera;
  SceneObject getInButton;
  bool onFoot = false;

  void GetOut();
  void GetIn();

  static void describe(Describe<OnFootSwitch>& d) {
    d.field("officer", &OnFootSwitch::officer)
        .field("onFootControls", &OnFootSwitch::onFootControls)
        .field("drivingControls", &OnFootSwitch::drivingControls)
        .field("drivingCamera", &OnFootSwitch::drivingCamera)
        .field("getInButton", &OnFootSwitch::getInButton)
        .field("onFoot", &OnFootSwitch::onFoot)
        .action("GetOut", &OnFootSwitch::GetOut)
        .action("GetIn", &OnFootSwitch::GetIn);
  }

 private:
  void switchTo(bool walking);
  SceneObject car() const;
};

}  // namespace dv::onfoot
