// VelmarCamera: the driving screen's view switch and the cockpit steering wheel. The camera button
// alternates between the main driving camera and the chosen car's second camera; the steering
// buttons turn the cockpit wheel to the side and back (they do not steer the car).
#pragma once

#include <string>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class VelmarCamera : public SceneScript {
 public:
  int sayi = 0;  // 0 the main driving camera, 1 the car's second camera
  SoundSource click;
  Camera Camera1;
  SceneObject Camera2;
  SceneObject Direksiyon;  // the following are set by content; nothing reads them
  SceneObject DireksiyonSag;
  SceneObject DireksiyonSol;
  AnimationPlayer DireksiyonAnim;
  SceneObject IcKamera;
  SceneObject DireksiyonGenel;
  SceneObject IcDireksiyon;
  SceneObject Gosterge;
  std::string test;  // a texture name

  void onBegin() override;
  void CameraDegis();
  void DireksiyonSolButon();
  void DireksiyonSolButonBirak();
  void DireksiyonSagButon();
  void DireksiyonSagButonBirak();

  static void describe(Describe<VelmarCamera>& d) {
    d.field("sayi", &VelmarCamera::sayi)
        .field("click", &VelmarCamera::click)
        .field("Camera1", &VelmarCamera::Camera1)
        .field("Camera2", &VelmarCamera::Camera2)
        .field("Direksiyon", &VelmarCamera::Direksiyon)
        .field("DireksiyonSag", &VelmarCamera::DireksiyonSag)
        .field("DireksiyonSol", &VelmarCamera::DireksiyonSol)
        .field("DireksiyonAnim", &VelmarCamera::DireksiyonAnim)
        .field("IcKamera", &VelmarCamera::IcKamera)
        .field("DireksiyonGenel", &VelmarCamera::DireksiyonGenel)
        .field("IcDireksiyon", &VelmarCamera::IcDireksiyon)
        .field("Gosterge", &VelmarCamera::Gosterge)
        .field("test", &VelmarCamera::test)
        .action("CameraDegis", &VelmarCamera::CameraDegis)
        .action("DireksiyonSolButon", &VelmarCamera::DireksiyonSolButon)
        .action("DireksiyonSolButonBirak", &VelmarCamera::DireksiyonSolButonBirak)
        .action("DireksiyonSagButon", &VelmarCamera::DireksiyonSagButon)
        .action("DireksiyonSagButonBirak", &VelmarCamera::DireksiyonSagButonBirak);
  }
};

}  // namespace dv::vehicle
