// The vocabulary the game's code shares with its scenes and its save store: every stored key,
// scene name, tag, compared object name and clip name, the two languages, the paths of the police
// car rig and the traffic car set. Spelled exactly as the content spells them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dv::flow {

// --- stored keys ---------------------------------------------------------------------------

enum class KeyType { Int, String };

// A stored key of the game.
struct StoredKey {
  std::string_view name;
  KeyType type = KeyType::Int;
  // What the key reads as while it is missing, written as the console writes values.
  constexpr std::string_view missing() const { return type == KeyType::Int ? "0" : ""; }
};

namespace keys {
inline constexpr StoredKey StartGO{"StartGO"};
inline constexpr StoredKey whichCar{"whichCar"};
inline constexpr StoredKey coin{"coin"};
inline constexpr StoredKey ilkDefaCoin{"ilkDefaCoin"};
inline constexpr StoredKey car1{"car1"}, car2{"car2"}, car3{"car3"}, car4{"car4"}, car5{"car5"};
inline constexpr StoredKey character1{"character1"}, character2{"character2"},
    character3{"character3"};
inline constexpr StoredKey whichCharacter{"whichCharacter"};
inline constexpr StoredKey ArabaRenk{"ArabaRenk"};
inline constexpr StoredKey ArabaCam{"ArabaCam"};
inline constexpr StoredKey Spoiler{"Spoiler"};
inline constexpr StoredKey Wheels{"Wheels"};
inline constexpr StoredKey tutorialTextKeyName{"tutorialTextKeyName", KeyType::String};
inline constexpr StoredKey dilSec{"dilSec"};
inline constexpr StoredKey KontrollerFirst{"KontrollerFirst"};
inline constexpr StoredKey Sesler{"Sesler"};
inline constexpr StoredKey Musics{"Musics"};
inline constexpr StoredKey RateUs{"RateUs"};
inline constexpr StoredKey AdsOwn{"AdsOwn"};
inline constexpr StoredKey Checkpoint{"Checkpoint"};
inline constexpr StoredKey LevelsYeni{"LevelsYeni"};
inline constexpr StoredKey LevelSelect{"LevelSelect"};
inline constexpr StoredKey LevelsNew{"LevelsNew"};
inline constexpr StoredKey LevelSec{"LevelSec"};
inline constexpr StoredKey Coins{"Coins"};

// Every key the game keeps, in the order of the game's key table.
inline constexpr std::array all = {
    StartGO,        whichCar,
    coin,           ilkDefaCoin,
    car1,           car2,
    car3,           car4,
    car5,           character1,
    character2,     character3,
    whichCharacter, ArabaRenk,
    ArabaCam,       Spoiler,
    Wheels,         tutorialTextKeyName,
    dilSec,         KontrollerFirst,
    Sesler,         Musics,
    RateUs,         AdsOwn,
    Checkpoint,     LevelsYeni,
    LevelSelect,    LevelsNew,
    LevelSec,       Coins,
};
// Kept beside the game's own table: the free drive's time of day (0 day, 1 dusk, 2 night).
inline constexpr StoredKey Zaman{"Zaman"};
}  // namespace keys

// Play modes stored in "StartGO".
namespace startgo {
inline constexpr int None = 0;
inline constexpr int FreeDrive = 1;
inline constexpr int CheckpointRun = 2;
inline constexpr int NumberedLevels = 3;
}  // namespace startgo

// The game's two languages. "dilSec" stores Turkish as 1 and English as 2; a new player's 0 is
// neither, and readers leave their texts as the scene wrote them.
enum class Tongue { Turkish, English };
namespace dilsec {
inline constexpr int Turkish = 1;
inline constexpr int English = 2;
}  // namespace dilsec
constexpr int storedValue(Tongue t) {
  return t == Tongue::Turkish ? dilsec::Turkish : dilsec::English;
}
// The language "dilSec" holds; nothing while it holds neither value.
std::optional<Tongue> storedTongue();

// --- scenes, tags, names, clips --------------------------------------------------------------

namespace scenes {
inline constexpr std::string_view Garage = "Garage";
inline constexpr std::string_view Oyun = "Oyun";
inline constexpr std::string_view OyunYedek = "OyunYedek";
inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view Gorev = "Gorev";  // the mission ladder, a copy of the city
inline constexpr std::array all = {Garage, Oyun, OyunYedek, Menu, Gorev};
}  // namespace scenes

namespace tags {
inline constexpr std::string_view Player = "Player";  // the police car being driven
inline constexpr std::string_view Oyuncu = "Oyuncu";  // the officer on foot
inline constexpr std::string_view BotCar = "BotCar";
inline constexpr std::string_view Human = "Human";
inline constexpr std::string_view TrafikDur = "TrafikDur";
inline constexpr std::string_view TutuklananCar = "TutuklananCar";
inline constexpr std::string_view Bina = "Bina";
inline constexpr std::string_view BotCarEnable = "BotCarEnable";
inline constexpr std::string_view SpawnPoint = "SpawnPoint";
inline constexpr std::string_view MainCamera = "MainCamera";  // the camera the officer walks by
inline constexpr std::array all = {Player,        Oyuncu, BotCar,       Human,      TrafikDur,
                                   TutuklananCar, Bina,   BotCarEnable, SpawnPoint, MainCamera};
}  // namespace tags

namespace names {
inline constexpr std::string_view BotCarTaxi = "BotCarTaxi";
inline constexpr std::string_view Hud = "Hud";  // the city's panel order and guidance
inline constexpr std::string_view Level = "Level";  // a run's levels: Level0 .., Level1 ..
inline constexpr std::string_view Finish = "Finish";  // a numbered level's finish point
inline constexpr std::array all = {BotCarTaxi, Hud, Level, Finish};
}  // namespace names

namespace clips {
inline constexpr std::string_view DireksiyonSol = "DireksiyonSol";
inline constexpr std::string_view DireksiyonSolTers = "DireksiyonSolTers";
inline constexpr std::string_view DireksiyonSag = "DireksiyonSag";
inline constexpr std::string_view DireksiyonSagTers = "DireksiyonSagTers";
inline constexpr std::string_view Bariyer = "Bariyer";
inline constexpr std::string_view BariyerTers = "BariyerTers";
inline constexpr std::array all = {DireksiyonSol,     DireksiyonSolTers, DireksiyonSag,
                                   DireksiyonSagTers, Bariyer,           BariyerTers};
}  // namespace clips

// Sound clips, which the engine synthesises at start-up; sound sources in content name them too.
namespace sounds {
inline constexpr std::string_view SirenWail = "siren";
inline constexpr std::string_view SirenYelp = "yelp";
inline constexpr std::string_view EngineHum = "engine";  // its pitch follows the car
inline constexpr std::string_view Music = "music";
inline constexpr std::string_view Horn = "horn";
inline constexpr std::string_view Whistle = "whistle";
inline constexpr std::string_view Buzzer = "buzzer";
inline constexpr std::string_view Handcuffs = "handcuffs";
inline constexpr std::string_view ButtonClick = "click";
inline constexpr std::string_view SignalTick = "tick";
inline constexpr std::string_view SignalLoop = "signal";  // a turn signal ticking, looped
inline constexpr std::string_view Crash = "crash";
inline constexpr std::string_view Success = "success";
inline constexpr std::string_view Coins = "coins";  // a purchase in the garage
inline constexpr std::string_view TyreSqueal = "tyres";
inline constexpr std::string_view Knock = "knock";  // a hit on a car's body, by its strength
inline constexpr std::string_view Door = "door";
inline constexpr std::string_view kAll[] = {
    SirenWail,  SirenYelp,  EngineHum, Music,   Horn,  Whistle,    Buzzer, Handcuffs, ButtonClick,
    SignalTick, SignalLoop, Crash,     Success, Coins, TyreSqueal, Knock,  Door};
}  // namespace sounds

// --- the police car rig ----------------------------------------------------------------------

// How many of the police cars a reader knows: most city scripts know cars 1 to 4; the equipment
// knows the six drivable cars; the second camera and the driving camera know cars 1 to 9.
enum class CarRange { FirstFour = 4, Drivable = 6, AllNine = 9 };

// Paths below the object of a police car.
namespace rig {
inline constexpr std::string_view InecegiYer = "InecegiYer";  // exit point of the officer
inline constexpr std::string_view Tutuklanma = "Tutuklanma";  // the traffic-stop volume
inline constexpr std::string_view SinyalSol = "Lights/SinyalSol";
inline constexpr std::string_view SinyalSag = "Lights/SinyalSag";
inline constexpr std::string_view Dortluler = "Lights/Dortluler";
inline constexpr std::string_view isiklar = "Lights/isiklar";
inline constexpr std::string_view SolFren = "Lights/SolFren";
inline constexpr std::string_view SagFren = "Lights/SagFren";
inline constexpr std::string_view ReverseSol = "Lights/ReverseSol";
inline constexpr std::string_view ReverseSag = "Lights/ReverseSag";
inline constexpr std::string_view Camera2 = "Cameras/Camera2";
inline constexpr std::array all = {InecegiYer, Tutuklanma, SinyalSol, SinyalSag,
                                   Dortluler,  isiklar,    SolFren,   SagFren,
                                   ReverseSol, ReverseSag, Camera2};
}  // namespace rig

// "Cars/test/PoliceCar" followed by k, for car k from 1 to 9.
std::string policeCarPath(int k);
// The path of the car chosen by a stored "whichCar" value, when a reader of that range knows it;
// nothing otherwise, and the reader keeps the references its scene gave it.
std::optional<std::string> chosenCarPath(int whichCar, CarRange range);
// The path of a part of the chosen car ("Cars/test/PoliceCar3/InecegiYer").
std::optional<std::string> chosenCarPartPath(int whichCar, CarRange range, std::string_view part);

// --- the traffic car set ---------------------------------------------------------------------

struct TrafficCar {
  std::string_view name;
  std::string_view group;
};

// The 32 traffic cars in table order. There is no sixth group and no car numbered 5.
extern const std::array<TrafficCar, 32> kTrafficCars;

// "BotCars/" + group + "/" + name for a car of the set; nothing for any other name.
std::optional<std::string> trafficCarPath(std::string_view name);

}  // namespace dv::flow
