// TutuklanmaGenel: the traffic stop of the city. It finds the police car in use and holds the
// three buttons' actions: pull the candidate car over and question its driver, arrest the driver
// (the car leaves the scene) or let the car drive on.
#pragma once

#include "missions/tutuklanma.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

struct Driver;

class TutuklanmaGenel : public SceneScript {
 public:
  SceneObject ArrestMenu;        // the stop panel: lines, licence card, arrest and let-go buttons
  SoundSource Kelepce;           // handcuffs, on arrest
  SoundSource click;             // on let go
  SoundSource Duduk;             // whistle, on pull-over
  ScriptRef<Tutuklanma> script;  // the volume of the car in use, found at begin
  SceneObject Car2;              // the police car in use, found at begin
  Body Car;                      // its body, held still while the panel is open
  SceneObject obje2;             // the traffic car being stopped
  SceneObject KenaraCekk;        // the pull-over button
  SceneObject lisansResim;       // the licence card
  UiText officer;
  UiText man;
  int sayi = 0;  // the drawn driver, 1 to 10
  UiText Isim;
  UiText Memleket;
  UiText Yas;
  UiText Gecerlilik;

  void onBegin() override;
  void KenaraCek();
  void Arrest();
  void SerbestBirak();

  static void describe(Describe<TutuklanmaGenel>& d) {
    d.field("ArrestMenu", &TutuklanmaGenel::ArrestMenu)
        .field("Kelepce", &TutuklanmaGenel::Kelepce)
        .field("click", &TutuklanmaGenel::click)
        .field("Duduk", &TutuklanmaGenel::Duduk)
        .field("script", &TutuklanmaGenel::script)
        .field("Car2", &TutuklanmaGenel::Car2)
        .field("Car", &TutuklanmaGenel::Car)
        .field("obje2", &TutuklanmaGenel::obje2)
        .field("KenaraCekk", &TutuklanmaGenel::KenaraCekk)
        .field("lisansResim", &TutuklanmaGenel::lisansResim)
        .field("officer", &TutuklanmaGenel::officer)
        .field("man", &TutuklanmaGenel::man)
        .field("sayi", &TutuklanmaGenel::sayi)
        .field("Isim", &TutuklanmaGenel::Isim)
        .field("Memleket", &TutuklanmaGenel::Memleket)
        .field("Yas", &TutuklanmaGenel::Yas)
        .field("Gecerlilik", &TutuklanmaGenel::Gecerlilik)
        .action("KenaraCek", &TutuklanmaGenel::KenaraCek)
        .action("Arrest", &TutuklanmaGenel::Arrest)
        .action("SerbestBirak", &TutuklanmaGenel::SerbestBirak);
  }

 private:
  void showDriver(const Driver& driver);
};

}  // namespace dv::missions
