// Genel: the city scene's manager. It sets every run up (the chosen police car, its exit point,
// the run objects of the checkpoint run and the numbered levels, the alternative set-up with its
// spawn point) and carries the run-wide actions of the driving screen: pause, resume, retry,
// back to the garage, the sound and music switches, the rate prompt's answers and the officer's
// half of getting out of the car.
#pragma once

#include <array>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"
#include "vehicle/vehicle_controller.h"

namespace dv::flow {

class Genel : public SceneScript {
 public:
  static constexpr float kMusicVolume = 0.3f;  // the music plays at 0.3, not at full volume

  SceneObject carGenel;
  std::array<SceneObject, 6> car{};  // car1 .. car6: "Cars/test/PoliceCar1" .. "PoliceCar6"
  SceneObject Loading;
  SoundSource tick;
  SoundSource muzikSes;
  UiText butontext1;
  UiText butontext2;
  bool ses = false;     // true while sounds are switched off
  bool musicc = false;  // true while music is switched off
  AnimationPlayer siyahEkran;
  SceneObject pauseEkran;
  std::array<SceneObject, 9> obje{};  // obje1 .. obje9: the alternative set-up
  SceneObject Spawn;
  SceneObject CheckpointLevel;
  SceneObject TimerLevel;
  ScriptRef<vehicle::VehicleController> script;  // of carGenel, for the alternative set-up
  SoundSource click;
  Body carBody;  // "car": the body the rate prompt freezes; the driven car's once one is chosen
  SceneObject karakter;
  SceneObject yer;

  void onCreate() override;
  void onBegin() override;

  void Pause();
  void Devam();
  void Retry();
  void Garage();
  void Sound();
  void Music();
  void SiyahEkranOynat();
  void ArabadanIn();
  void RateGame();
  void RateDevam();

  static void describe(Describe<Genel>& d) {
    d.field("carGenel", &Genel::carGenel)
        .family("car", &Genel::car)
        .field("Loading", &Genel::Loading)
        .field("tick", &Genel::tick)
        .field("muzikSes", &Genel::muzikSes)
        .field("butontext1", &Genel::butontext1)
        .field("butontext2", &Genel::butontext2)
        .field("ses", &Genel::ses)
        .field("musicc", &Genel::musicc)
        .field("siyahEkran", &Genel::siyahEkran)
        .field("pauseEkran", &Genel::pauseEkran)
        .family("obje", &Genel::obje)
        .field("Spawn", &Genel::Spawn)
        .field("CheckpointLevel", &Genel::CheckpointLevel)
        .field("TimerLevel", &Genel::TimerLevel)
        .field("script", &Genel::script)
        .field("click", &Genel::click)
        .field("car", &Genel::carBody)
        .field("karakter", &Genel::karakter)
        .field("yer", &Genel::yer);
    d.action("Pause", &Genel::Pause)
        .action("Devam", &Genel::Devam)
        .action("Retry", &Genel::Retry)
        .action("Garage", &Genel::Garage)
        .action("Sound", &Genel::Sound)
        .action("Music", &Genel::Music)
        .action("SiyahEkranOynat", &Genel::SiyahEkranOynat)
        .action("ArabadanIn", &Genel::ArabadanIn)
        .action("RateGame", &Genel::RateGame)
        .action("RateDevam", &Genel::RateDevam);
  }

 private:
  void restoreSwitches();
  void showSound(bool off);
  void showMusic(bool off);
  void activateChosenCar();
  void activateRunObjects();
  void applyAlternativeSetUp();
  void switchDamageOn();
  void placeCarAtSpawn();
  void releaseCar();
};

}  // namespace dv::flow
