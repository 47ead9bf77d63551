// AracGenel: the police car's equipment buttons on the driving screen: two sirens, the buzzer, the
// radio, the light bar, the second lamp, the hazard lights and the turn signals. Each action is a
// toggle that tints its button and switches sounds and lamps; at most one of left, right and
// hazard is on at a time.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class AracGenel : public SceneScript {
 public:
  SceneObject LambaRed;
  SceneObject Lamba2;
  SceneObject SinyalSol;
  SceneObject SinyalSag;
  bool buton1Press = true;  // the left signal is off
  bool buton2Press = true;  // the right signal is off
  SoundSource sinyalSes;
  SoundSource sinyalSes2;
  SoundSource siren1Ses;
  SoundSource siren2Ses;
  SoundSource radioSes;
  UiImage resim1;
  UiImage resim2;
  UiImage Siren1I;
  UiImage Siren2I;
  UiImage radioI;
  bool siren = false;   // the light bar is on
  bool siren2 = false;  // siren 1 sounds
  bool siren3 = false;  // siren 2 sounds
  bool radioTelsiz = false;
  UiImage LampI;
  UiImage LampII;
  UiImage Buzzer2;
  bool dortluPress = true;  // the hazard lights are off
  UiImage dortlulerResim;
  SceneObject DortlulerLight;
  bool lampOK = false;
  SceneObject AracIciSinyalSol;
  SceneObject AracIciSinyalSag;

  void onBegin() override;

  void Siren1();
  void Siren2();
  void Buzzer1();
  void Buzzer2ON();
  void Buzzer2OFF();
  void Horn();
  void Lamp();
  void Lamp2();
  void Dortluler();
  void SinyalSolON();
  void SinyalSagON();

  static void describe(Describe<AracGenel>& d) {
    d.field("LambaRed", &AracGenel::LambaRed)
        .field("Lamba2", &AracGenel::Lamba2)
        .field("SinyalSol", &AracGenel::SinyalSol)
        .field("SinyalSag", &AracGenel::SinyalSag)
        .field("buton1Press", &AracGenel::buton1Press)
        .field("buton2Press", &AracGenel::buton2Press)
        .field("sinyalSes", &AracGenel::sinyalSes)
        .field("sinyalSes2", &AracGenel::sinyalSes2)
        .field("siren1Ses", &AracGenel::siren1Ses)
        .field("siren2Ses", &AracGenel::siren2Ses)
        .field("radioSes", &AracGenel::radioSes)
        .field("resim1", &AracGenel::resim1)
        .field("resim2", &AracGenel::resim2)
        .field("Siren1I", &AracGenel::Siren1I)
        .field("Siren2I", &AracGenel::Siren2I)
        .field("radioI", &AracGenel::radioI)
        .field("siren", &AracGenel::siren)
        .field("siren2", &AracGenel::siren2)
        .field("siren3", &AracGenel::siren3)
        .field("radioTelsiz", &AracGenel::radioTelsiz)
        .field("LampI", &AracGenel::LampI)
        .field("LampII", &AracGenel::LampII)
        .field("Buzzer2", &AracGenel::Buzzer2)
        .field("dortluPress", &AracGenel::dortluPress)
        .field("dortlulerResim", &AracGenel::dortlulerResim)
        .field("DortlulerLight", &AracGenel::DortlulerLight)
        .field("lampOK", &AracGenel::lampOK)
        .field("AracIciSinyalSol", &AracGenel::AracIciSinyalSol)
        .field("AracIciSinyalSag", &AracGenel::AracIciSinyalSag)
        .action("Siren1", &AracGenel::Siren1)
        .action("Siren2", &AracGenel::Siren2)
        .action("Buzzer1", &AracGenel::Buzzer1)
        .action("Buzzer2ON", &AracGenel::Buzzer2ON)
        .action("Buzzer2OFF", &AracGenel::Buzzer2OFF)
        .action("Horn", &AracGenel::Horn)
        .action("Lamp", &AracGenel::Lamp)
        .action("Lamp2", &AracGenel::Lamp2)
        .action("Dortluler", &AracGenel::Dortluler)
        .action("SinyalSolON", &AracGenel::SinyalSolON)
        .action("SinyalSagON", &AracGenel::SinyalSagON);
  }

 private:
  // One turn signal's sound, flag (true while off), button, car lamps and dashboard arrow.
  struct Side {
    SoundSource& ticking;
    bool& off;
    UiImage image;
    SceneObject lamp;
    SceneObject dashboard;
  };
  Side left();
  Side right();
  void findRig();
  void hazardOff();
  void sideOff(Side side);
  void signal(Side mine, Side other);
};

}  // namespace dv::vehicle
