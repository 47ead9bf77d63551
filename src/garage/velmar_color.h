// VelmarColor: paints the police car and tints its glass from two fixed tables of presets, stores
// the choice and restores it in every scene that holds the script. In the garage it also glides
// the camera between its two viewing positions and slides the four customisation menus in.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/scene_script.h"

namespace dv::garage {

// A paint preset; the number stored in "ArabaRenk" is its place in the table. The restore of a
// later scene uses `restored`, which differs from `color` for the white only.
struct PaintPreset {
  std::string_view action;
  Color color;
  Color restored;
};

inline constexpr Color rgb(float r, float g, float b) { return {r, g, b, 1}; }

inline constexpr std::array<PaintPreset, 14> kPaintPresets = {{
    {"RenkDegisRed", rgb(0.6f, 0, 0), rgb(0.6f, 0, 0)},
    {"RenkDegisBlack", rgb(0, 0, 0), rgb(0, 0, 0)},
    {"RenkDegisWhite", rgb(0.7f, 0.7f, 0.7f), rgb(0.9f, 0.9f, 0.9f)},
    {"RenkDegisBlue", rgb(0.1f, 0.3f, 0.6f), rgb(0.1f, 0.3f, 0.6f)},
    {"RenkDegisGreen", rgb(0.03f, 0.5f, 0.05f), rgb(0.03f, 0.5f, 0.05f)},
    {"RenkDegisYellow", rgb(0.65f, 0.6f, 0.03f), rgb(0.65f, 0.6f, 0.03f)},
    {"RenkDegisPurple", rgb(0.65f, 0, 0.7f), rgb(0.65f, 0, 0.7f)},
    {"RenkDegis7", rgb(0.05f, 0.55f, 0.65f), rgb(0.05f, 0.55f, 0.65f)},
    {"RenkDegis8", rgb(0.35f, 0.1f, 0.9f), rgb(0.35f, 0.1f, 0.9f)},
    {"RenkDegis9", rgb(0.7f, 0.35f, 0), rgb(0.7f, 0.35f, 0)},
    {"RenkDegis10", rgb(0.28f, 0.12f, 0), rgb(0.28f, 0.12f, 0)},
    {"RenkDegis11", rgb(0.2f, 0.3f, 0.4f), rgb(0.2f, 0.3f, 0.4f)},
    {"RenkDegis12", rgb(0.2f, 0.3f, 0.02f), rgb(0.2f, 0.3f, 0.02f)},
    {"RenkDegis13", rgb(0.4f, 0.4f, 0.4f), rgb(0.4f, 0.4f, 0.4f)},
}};

// A glass preset; the number stored in "ArabaCam" is its place in the table.
struct GlassPreset {
  std::string_view action;
  Color color;
};

inline constexpr std::array<GlassPreset, 14> kGlassPresets = {{
    {"CamDegis", {0, 0, 0, 0.2f}},
    {"CamDegis2", {0, 0, 0, 0.4f}},
    {"CamDegis3", {0, 0, 0, 0.65f}},
    {"CamDegis4", {0, 0, 0, 0.9f}},
    {"CamDegis5", {1, 1, 0, 0.2f}},
    {"CamDegis6", {1, 0, 0, 0.2f}},
    {"CamDegis7", {0, 0.9f, 1, 0.2f}},
    {"CamDegis8", {0, 1, 0.2f, 0.2f}},
    {"CamDegis9", {0, 1, 0.2f, 0.7f}},
    {"CamDegis10", {1, 1, 1, 0.2f}},
    {"CamDegis11", {1, 1, 1, 0.7f}},
    {"CamDegis12", {0.95f, 0.6f, 0, 0.2f}},
    {"CamDegis13", {0, 0.25f, 0.95f, 0.2f}},
    {"CamDegis14", {0, 0.25f, 0.95f, 0.7f}},
}};

// Goal positions of the camera (local position of `git`, metres).
inline constexpr Vec3 kGarageView{4.947f, 1.321f, 6};
inline constexpr Vec3 kBackView{4.947f, 1.321f, 6.457f};
// Share of the remaining distance the glide covers each frame (per frame, not per second).
inline constexpr float kGlideFactor = 0.02f;

class VelmarColor : public SceneScript {
 public:
  bool hareket = false;
  bool targetHareket = false;
  SoundSource click;
  std::string araba;  // the car body material, by name
  std::string Cam;    // the glass material, by name
  SceneObject camera;
  SceneObject git;
  SceneObject burayaBak;
  SceneObject burayaBakDef;
  AnimationPlayer windowAnim;
  AnimationPlayer colorAnim;
  AnimationPlayer spoilerAnim;
  AnimationPlayer wheelAnim;

  void onBegin() override;
  void onFrame() override;

  void GarageHareket();
  void BackDon();
  void AnimWindow();
  void AnimColors();
  void AnimSpoilers();
  void AnimWheels();

  static void describe(Describe<VelmarColor>& d) {
    d.field("hareket", &VelmarColor::hareket)
        .field("targetHareket", &VelmarColor::targetHareket)
        .field("click", &VelmarColor::click)
        .field("araba", &VelmarColor::araba)
        .field("Cam", &VelmarColor::Cam)
        .field("camera", &VelmarColor::camera)
        .field("git", &VelmarColor::git)
        .field("burayaBak", &VelmarColor::burayaBak)
        .field("burayaBakDef", &VelmarColor::burayaBakDef)
        .field("windowAnim", &VelmarColor::windowAnim)
        .field("colorAnim", &VelmarColor::colorAnim)
        .field("spoilerAnim", &VelmarColor::spoilerAnim)
        .field("wheelAnim", &VelmarColor::wheelAnim);
    for (int i = 0; i < static_cast<int>(kPaintPresets.size()); ++i)
      d.action(std::string(kPaintPresets[i].action), &VelmarColor::paint, i);
    for (int i = 0; i < static_cast<int>(kGlassPresets.size()); ++i)
      d.action(std::string(kGlassPresets[i].action), &VelmarColor::tint, i);
    d.action("GarageHareket", &VelmarColor::GarageHareket)
        .action("BackDon", &VelmarColor::BackDon)
        .action("AnimWindow", &VelmarColor::AnimWindow)
        .action("AnimColors", &VelmarColor::AnimColors)
        .action("AnimSpoilers", &VelmarColor::AnimSpoilers)
        .action("AnimWheels", &VelmarColor::AnimWheels);
  }

 private:
  void paint(int preset);
  void tint(int preset);
  void restorePaint();
  void restoreGlass();
  void glideCamera();
  void glideLookAtPoint();
};

}  // namespace dv::garage
