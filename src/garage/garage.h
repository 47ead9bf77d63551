// Garage: the main menu. It gives the first visit's coins, shows the balance, lets the player
// browse the six police cars on the turntable and the four officers, sells them for coins, stores
// the owned car on display as the run's car, starts a run and opens the store pages.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "flow/coin_amount.h"
#include "flow/vocabulary.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::garage {

// One car of the display; the index is the value stored in "whichCar".
struct CatalogueCar {
  std::optional<int> price;    // coins; none for the free first car (the price shown stays)
  std::string_view ownedMark;  // stored as 1 once bought; empty for the free first car
};

inline constexpr std::array<CatalogueCar, 6> kCars = {{
    {std::nullopt, ""},
    {10000, flow::keys::car1.name},
    {20000, flow::keys::car2.name},
    {17000, flow::keys::car3.name},
    {20000, flow::keys::car4.name},
    {25000, flow::keys::car5.name},
}};

// Characters 2 to 4 are sold at the scene's `fiyatCharacter`; the first is free.
inline constexpr std::array<std::string_view, 4> kCharacterMarks = {
    "", flow::keys::character1.name, flow::keys::character2.name, flow::keys::character3.name};

inline constexpr float kTurntableSpeed = -40;  // degrees per second about the vertical axis
inline constexpr int kFirstVisitCoins = 1000;

// Whether the car of that display index, or the character of that index, has been bought.
bool carOwned(int index);
bool characterOwned(int index);

class Garage : public SceneScript {
 public:
  SceneObject loading;
  SceneObject EngelleImage;
  SceneObject EngelleImageChase;
  SoundSource click;
  SoundSource BuySound;
  int coinScore = 0;
  UiText coinText;
  UiText priceText;
  int selectCar = 0;
  int fiyat = 0;
  SceneObject Locked;
  std::array<SceneObject, 4> Buton;
  SceneObject BuyButton;
  SceneObject coinSimge;
  SceneObject coinYazi;
  std::array<SceneObject, 6> carOzellik;
  std::array<SceneObject, 6> car;
  std::array<SceneObject, 4> karakter;
  int fiyatCharacter = 0;
  int selectCharacter = 0;
  UiText priceTextChacter;
  SceneObject notEnough;
  SceneObject ChaLocked;
  SceneObject ChaButon1;
  SceneObject ChaBuyButon;
  SceneObject LevelsScreen;
  SceneObject LevelsNext;
  SceneObject LevelsMore;
  SceneObject LevelsLeft;
  SceneObject LevelsRight;

  void onCreate() override;
  void onBegin() override;
  void onFrame() override;

  void Next();
  void Back();
  void NextCharacter();
  void BackCharacter();
  void Buy();
  void BuyCharacter();
  void StartFreeDrive();
  void StartCheckpoint();
  void StartChaseCar();
  void BaslatOyunu();
  void ExitGame();
  void MoreGames();
  void RateGame();

  static void describe(Describe<Garage>& d) {
    d.field("loading", &Garage::loading)
        .field("EngelleImage", &Garage::EngelleImage)
        .field("EngelleImageChase", &Garage::EngelleImageChase)
        .field("click", &Garage::click)
        .field("BuySound", &Garage::BuySound)
        .field("coinScore", &Garage::coinScore)
        .field("coinText", &Garage::coinText)
        .field("priceText", &Garage::priceText)
        .field("selectCar", &Garage::selectCar)
        .field("fiyat", &Garage::fiyat, flow::kCoinAmount)
        .field("Locked", &Garage::Locked)
        .family("Buton", &Garage::Buton)
        .field("BuyButton", &Garage::BuyButton)
        .field("coinSimge", &Garage::coinSimge)
        .field("coinYazi", &Garage::coinYazi)
        .family("car", &Garage::carOzellik, "Ozellik")
        .family("car", &Garage::car)
        .family("karakter", &Garage::karakter)
        .field("fiyatCharacter", &Garage::fiyatCharacter, flow::kCoinAmount)
        .field("selectCharacter", &Garage::selectCharacter)
        .field("priceTextChacter", &Garage::priceTextChacter)
        .field("notEnough", &Garage::notEnough)
        .field("ChaLocked", &Garage::ChaLocked)
        .field("ChaButon1", &Garage::ChaButon1)
        .field("ChaBuyButon", &Garage::ChaBuyButon)
        .field("LevelsScreen", &Garage::LevelsScreen)
        .field("LevelsNext", &Garage::LevelsNext)
        .field("LevelsMore", &Garage::LevelsMore)
        .field("LevelsLeft", &Garage::LevelsLeft)
        .field("LevelsRight", &Garage::LevelsRight)
        .action("Next", &Garage::Next)
        .action("Back", &Garage::Back)
        .action("NextCharacter", &Garage::NextCharacter)
        .action("BackCharacter", &Garage::BackCharacter)
        .action("Buy", &Garage::Buy)
        .action("BuyCharacter", &Garage::BuyCharacter)
        .action("StartFreeDrive", &Garage::StartFreeDrive)
        .action("StartCheckpoint", &Garage::StartCheckpoint)
        .action("StartChaseCar", &Garage::StartChaseCar)
        .action("BaslatOyunu", &Garage::BaslatOyunu)
        .action("ExitGame", &Garage::ExitGame)
        .action("MoreGames", &Garage::MoreGames)
        .action("RateGame", &Garage::RateGame);
  }

 private:
  void startFromTheChoice();
  void refresh();
  void grantFirstVisitCoins();
  void showBalance();
  void showCarOnDisplay();
  void showFeaturePanels();
  void showCarOwnership(bool owned);
  void showCharacterOwnership(bool owned);
  void showPrices();
  // Spends `price` coins when the balance holds them; otherwise plays the click and re-shows the
  // notice. True when the coins were spent.
  bool spend(int price);
  void startRun(int mode);
};

}  // namespace dv::garage
