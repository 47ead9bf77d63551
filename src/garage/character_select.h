// CharacterSelect: steps through the four officer characters of the garage with two arrows, shows
// the one on display, marks it in a row of four indicators and stores it as the run's officer
// when it is owned.
#pragma once

#include <array>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/scene_script.h"

namespace dv::garage {

inline constexpr Color rgba8(int r, int g, int b, int a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
inline constexpr Color kIndicatorIdle = rgba8(223, 223, 223, 84);  // faint grey
inline constexpr Color kIndicatorShown = rgba8(241, 255, 0, 255);  // opaque yellow

class CharacterSelect : public SceneScript {
 public:
  int sayi = 0;
  std::array<SceneObject, 4> karakter;
  std::array<UiImage, 4> gosterge;

  void onBegin() override;

  void GoRight();
  void GoLeft();

  static void describe(Describe<CharacterSelect>& d) {
    d.field("sayi", &CharacterSelect::sayi)
        .family("karakter", &CharacterSelect::karakter)
        .family("gosterge", &CharacterSelect::gosterge)
        .action("GoRight", &CharacterSelect::GoRight)
        .action("GoLeft", &CharacterSelect::GoLeft);
  }

 private:
  void refresh();
};

}  // namespace dv::garage
