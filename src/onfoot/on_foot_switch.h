// OnFootSwitch: what changes when the officer gets out of the police car and back in. Out: the
// black screen plays, the view returns from the car's second camera, the driving controls and
// the driving camera go off, the car is left braked, and the officer and his controls come on at
// the followed car's exit point. In: the black screen plays again, the rest is reversed, and
// the get-in button goes.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"
#include "vehicle/vehicle_camera.h"
#include "vehicle/velmar_camera.h"

namespace dv::onfoot {

class OnFootSwitch : public SceneScript {
 public:
  SceneObject officer;
  SceneObject onFootControls;
  SceneObject drivingControls;
  ScriptRef<vehicle::VehicleCamera> drivingCamera;
  ScriptRef<vehicle::VelmarCamera> velmarCamera;  // its second view is left on getting out
  SceneObject getInButton;
  AnimationPlayer fade;  // the black screen played on getting out and in
  bool onFoot = false;

  void GetOut();
  void GetIn();

  static void describe(Describe<OnFootSwitch>& d) {
    d.field("officer", &OnFootSwitch::officer)
        .field("onFootControls", &OnFootSwitch::onFootControls)
        .field("drivingControls", &OnFootSwitch::drivingControls)
        .field("drivingCamera", &OnFootSwitch::drivingCamera)
        .field("velmarCamera", &OnFootSwitch::velmarCamera)
        .field("getInButton", &OnFootSwitch::getInButton)
        .field("fade", &OnFootSwitch::fade)
        .field("onFoot", &OnFootSwitch::onFoot)
        .action("GetOut", &OnFootSwitch::GetOut)
        .action("GetIn", &OnFootSwitch::GetIn);
  }

 private:
  void switchTo(bool walking);
  SceneObject car() const;
};

}  // namespace dv::onfoot
