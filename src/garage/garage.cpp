#include "garage/garage.h"

#include <algorithm>
#include <string>

#include "flow/display.h"
#include "flow/number_format.h"
#include "flow/store_pages.h"
#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv::garage {

namespace {
constexpr int kLastCar = static_cast<int>(kCars.size()) - 1;
// The feature panels the display switches: those of the first three cars.
constexpr int kSwitchedPanels = 3;

// An empty mark belongs to a free item and counts as owned; for a named mark only a stored 1 does.
bool marked(std::string_view mark) { return mark.empty() || settings().getInt(mark) == 1; }
}  // namespace

bool carOwned(int index) {
  return index >= 0 && index <= kLastCar && marked(kCars[index].ownedMark);
}

bool characterOwned(int index) {
  return index >= 0 && index < static_cast<int>(kCharacterMarks.size()) &&
         marked(kCharacterMarks[index]);
}

void Garage::onCreate() {
  // While numbered levels are still the stored mode, the garage opens on the level screen with
  // these four objects hidden.
  if (settings().getInt(flow::keys::StartGO.name) != flow::startgo::NumberedLevels) return;
  LevelsScreen.setActive(true);
  for (SceneObject o : {LevelsNext, LevelsMore, LevelsLeft, LevelsRight}) o.setActive(false);
}

void Garage::onBegin() {
  startFromTheChoice();
  refresh();
}

// A returning player finds the car and the officer he drives on display; starting from the
// first ones would store them as the choice again and quietly undo a purchase.
void Garage::startFromTheChoice() {
  int chosenCar = settings().getInt(flow::keys::whichCar.name);
  if (carOwned(chosenCar)) selectCar = chosenCar;
  int chosenCharacter = settings().getInt(flow::keys::whichCharacter.name);
  if (characterOwned(chosenCharacter)) selectCharacter = chosenCharacter;
}

// At 40 degrees a second a full turn takes nine seconds, whatever the frame rate.
void Garage::onFrame() {
  // Every car turns, shown or not, so the next one shown stands as the last one did.
  for (SceneObject c : car) c.rotateAbout(Vec3::up(), kTurntableSpeed * Time::delta());
}

void Garage::refresh() {
  Screen::setResolution(flow::kScreenWidth, flow::kScreenHeight, true);
  // Has to precede the balance read, or the first visit would show the balance from before the
  // grant.
  grantFirstVisitCoins();
  coinScore = settings().getInt(flow::keys::coin.name);
  coinText.setText(flow::groupedCoins(coinScore));
  // BackCharacter at 0 gives -1, which comes back to 0 here; the car arrows limit their own index.
  selectCharacter = std::clamp(selectCharacter, 0, 3);
  showCarOnDisplay();
  showCharacterOwnership(characterOwned(selectCharacter));
  showPrices();
}

// Saves that could not be read may hold the grant already: it waits for a run that reads them.
void Garage::grantFirstVisitCoins() {
  if (settingsUnread() || settings().getInt(flow::keys::ilkDefaCoin.name) != 0) return;
  settings().setInt(flow::keys::coin.name, kFirstVisitCoins);
  settings().setInt(flow::keys::ilkDefaCoin.name, 1);
}

void Garage::showBalance() {
  coinText.setText(flow::groupedCoins(settings().getInt(flow::keys::coin.name)));
}

void Garage::showCarOnDisplay() {
  for (SceneObject c : car) c.setActive(false);
  // With an index out of range no car is shown, and the price and ownership widgets stay as they
  // were.
  if (selectCar < 0 || selectCar > kLastCar) return;
  car[selectCar].setActive(true);
  bool owned = carOwned(selectCar);
  // A run never starts with a car that was not bought.
  if (owned) settings().setInt(flow::keys::whichCar.name, selectCar);
  // The free car has no price, so fiyat keeps the last one: stepping back from car 1 to car 0
  // leaves 10000.
  if (kCars[selectCar].price) fiyat = *kCars[selectCar].price;
  showFeaturePanels();
  showCarOwnership(owned);
}

void Garage::showFeaturePanels() {
  for (int i = 0; i < kSwitchedPanels; ++i) carOzellik[i].setActive(i == selectCar);
}

void Garage::showCarOwnership(bool owned) {
  Locked.setActive(!owned);
  for (SceneObject b : Buton) b.setActive(owned);
  BuyButton.setActive(!owned);
}

void Garage::showCharacterOwnership(bool owned) {
  ChaLocked.setActive(!owned);
  ChaButon1.setActive(owned);
  ChaBuyButon.setActive(!owned);
}

void Garage::showPrices() {
  priceText.setText(flow::groupedCoins(fiyat));
  priceTextChacter.setText(flow::groupedCoins(fiyatCharacter));
}

void Garage::Next() {
  click.play();
  selectCar = std::min(selectCar + 1, kLastCar);
  refresh();
}

void Garage::Back() {
  click.play();
  selectCar = std::max(selectCar - 1, 0);
  refresh();
}

void Garage::NextCharacter() {
  click.play();
  ++selectCharacter;
  refresh();
}

void Garage::BackCharacter() {
  click.play();
  --selectCharacter;
  refresh();
}

bool Garage::spend(int price) {
  // A balance equal to the price is enough: 17000 coins buy car 3 and leave 0.
  if (settings().getInt(flow::keys::coin.name) < price) {
    click.play();
    // Shown again from inactive, so its animation or timer starts over.
    notEnough.setActive(false);
    notEnough.setActive(true);
    return false;
  }
  settings().addInt(flow::keys::coin.name, -price);
  BuySound.play();
  return true;
}

void Garage::Buy() {
  // Starts at 1 because car 0 is free and has no mark to store. The spend call stands last in the
  // condition, so coins are taken only for a car that is active and not yet owned.
  for (int i = 1; i <= kLastCar; ++i) {
    // An owned car is never sold twice.
    if (!car[i].activeSelf() || carOwned(i) || !spend(fiyat)) continue;
    settings().setInt(kCars[i].ownedMark, 1);
    settings().setInt(flow::keys::whichCar.name, i);
    showCarOwnership(true);
    showBalance();
  }
}

void Garage::BuyCharacter() {
  // The active karakter object decides what is sold, not selectCharacter.
  for (int k = 1; k < static_cast<int>(karakter.size()); ++k) {
    if (!karakter[k].activeSelf() || characterOwned(k) || !spend(fiyatCharacter)) continue;
    settings().setInt(kCharacterMarks[k], 1);
    settings().setInt(flow::keys::whichCharacter.name, k);
    showCharacterOwnership(true);
    showBalance();
  }
}

void Garage::startRun(int mode) {
  click.play();
  loading.setActive(true);
  // Stored before the load is requested, so the next scene can read it.
  settings().setInt(flow::keys::StartGO.name, mode);
  Scenes::loadAsync(flow::scenes::Oyun);
}

void Garage::StartFreeDrive() { startRun(flow::startgo::FreeDrive); }

void Garage::StartCheckpoint() { startRun(flow::startgo::CheckpointRun); }

void Garage::StartChaseCar() {
  click.play();
  settings().setInt(flow::keys::StartGO.name, flow::startgo::NumberedLevels);
}

// Keeps the stored mode, for instance the one StartChaseCar set.
void Garage::BaslatOyunu() {
  click.play();
  Scenes::loadAsync(flow::scenes::Oyun);
}

void Garage::ExitGame() {
  click.play();
  Application::quit();
}

void Garage::MoreGames() {
  click.play();
  flow::openDeveloperPage();
}

void Garage::RateGame() {
  click.play();
  flow::openAppDetails(flow::configured::ratePackageId);
}

DV_SCRIPT(Garage);

}  // namespace dv::garage
