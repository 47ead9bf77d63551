/*
 * Runs a traffic stop from pull-over to arrest or release. Begin looks up the chosen police car,
 * whose volume supplies the candidate that a pull-over stores in `obje2`; arrest and release then
 * act on that car. The police car's body is held still in between, so both ways out must free it.
 */
#include "missions/tutuklanma_genel.h"

#include "flow/vocabulary.h"
#include "missions/driver_tables.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"
#include "world/waypoints.h"

namespace dv::missions {

namespace {
// The stored language picks the driver table.
const Driver* drawnDriver(std::optional<flow::Tongue> language, int sayi) {
  // Without a stored language there is no driver, and the panel keeps its earlier texts. The draw
  // counts from 1, so 10 reads row 9.
  if (!language) return nullptr;
  return *language == flow::Tongue::English ? &kEnglishDrivers[sayi - 1]
                                            : &kTurkishDrivers[sayi - 1];
}
}  // namespace

void TutuklanmaGenel::onBegin() {
  int which = settings().getInt(flow::keys::whichCar.name);
  auto car = flow::chosenCarPath(which, flow::CarRange::Drivable);
  if (!car) return;
  Car2 = findObject(*car);
  script = ScriptRef<Tutuklanma>(findObject(*car + "/" + std::string(flow::rig::Tutuklanma)));
  Car = Car2.body();
}

void TutuklanmaGenel::KenaraCek() {
  // Without a candidate, or with one destroyed since it was seen, there is no one to stop.
  SceneObject candidate = script ? script->botAraba : SceneObject{};
  if (!candidate) return;
  // Kept apart from the volume's candidate, which can be dropped while the panel is open.
  obje2 = candidate;
  if (auto* car = obje2.script<world::Waypoints>()) {
    car->ArabayiDurdur();
    car->TekeriDurdur();
  }
  Duduk.play();
  ArrestMenu.setActive(true);
  Car.setKinematic(true);
  // The upper bound is exclusive, so the draw is 1 to 10.
  sayi = Random::range(1, 11);
  if (const Driver* driver = drawnDriver(flow::storedTongue(), sayi)) showDriver(*driver);
}

void TutuklanmaGenel::showDriver(const Driver& driver) {
  officer.setText(driver.officer);
  man.setText(driver.reply);
  lisansResim.setActive(driver.hasCard);
  if (!driver.hasCard) return;  // the hidden card keeps the previous driver's data
  Isim.setText(driver.card.name);
  Memleket.setText(driver.card.birthplace);
  Yas.setText(driver.card.age);
  Gecerlilik.setText(driver.card.validUntil);
}

void TutuklanmaGenel::Arrest() {
  Kelepce.play();
  ArrestMenu.setActive(false);
  Car.setKinematic(false);
  KenaraCekk.setActive(false);
  obje2.destroy();
}

void TutuklanmaGenel::SerbestBirak() {
  click.play();
  ArrestMenu.setActive(false);
  Car.setKinematic(false);
  // Undoes the two stop calls made at the pull-over; a car without this script was not stopped by
  // them.
  if (auto* car = obje2.script<world::Waypoints>()) {
    car->ArabaHareketEt();
    car->TekeriHareketEt();
  }
}

DV_SCRIPT(TutuklanmaGenel);

}  // namespace dv::missions
