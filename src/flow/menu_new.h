// MenuNew: the driving screen's menu. Pause, resume, retry, back to the garage (which resets the
// play mode), the rate link, the two turn-signal buttons (at most one signal on at a time), and
// the level panel it shows or hides by play mode.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::flow {

class MenuNew : public SceneScript {
 public:
  SoundSource click;
  SceneObject Paused;
  SceneObject Loading;
  SceneObject Levels;
  SceneObject Music;        // not used by the code
  bool buton1Press = true;  // true while the left signal is off
  SoundSource sinyalSes;
  UiImage resim1;
  SceneObject SinyalSol;
  bool buton2Press = true;  // true while the right signal is off
  SoundSource sinyalSes2;
  UiImage resim2;
  SceneObject SinyalSag;

  void onCreate() override;
  void onBegin() override;

  void Pause();
  void Devam();
  void Retry();
  void Garage();
  void RateUs();
  void SinyalSolON();
  void SinyalSagON();

  static void describe(Describe<MenuNew>& d) {
    d.field("click", &MenuNew::click)
        .field("Paused", &MenuNew::Paused)
        .field("Loading", &MenuNew::Loading)
        .field("Levels", &MenuNew::Levels)
        .field("Music", &MenuNew::Music)
        .field("buton1Press", &MenuNew::buton1Press)
        .field("sinyalSes", &MenuNew::sinyalSes)
        .field("resim1", &MenuNew::resim1)
        .field("SinyalSol", &MenuNew::SinyalSol)
        .field("buton2Press", &MenuNew::buton2Press)
        .field("sinyalSes2", &MenuNew::sinyalSes2)
        .field("resim2", &MenuNew::resim2)
        .field("SinyalSag", &MenuNew::SinyalSag);
    d.action("Pause", &MenuNew::Pause)
        .action("Devam", &MenuNew::Devam)
        .action("Retry", &MenuNew::Retry)
        .action("Garage", &MenuNew::Garage)
        .action("RateUs", &MenuNew::RateUs)
        .action("SinyalSolON", &MenuNew::SinyalSolON)
        .action("SinyalSagON", &MenuNew::SinyalSagON);
  }

 private:
  // One side's button state, sound, button image and lamps.
  struct Signal {
    bool& off;
    SoundSource& sound;
    UiImage& image;
    SceneObject& lamps;
  };
  Signal left() { return {buton1Press, sinyalSes, resim1, SinyalSol}; }
  Signal right() { return {buton2Press, sinyalSes2, resim2, SinyalSag}; }
  void takeDrivenCarsLamps();
  static void toggle(Signal pressed, Signal other);
  static void switchOn(Signal s);
  static void switchOff(Signal s);
};

}  // namespace dv::flow
