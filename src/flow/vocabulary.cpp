/*
 * Turns stored numbers and content names into languages and object paths. A stored car index
 * passes a range check before it becomes a path, and part paths build on that same check. Traffic
 * car names are looked up in a fixed table of constants. An unknown language value, index or name
 * gives nullopt, so callers must test the result before using it.
 */
#include "flow/vocabulary.h"

#include "platform/settings_store.h"

namespace dv::flow {

std::optional<Tongue> storedTongue() {
  int stored = settings().getInt(keys::dilSec.name);
  if (stored == dilsec::Turkish) return Tongue::Turkish;
  if (stored == dilsec::English) return Tongue::English;
  return std::nullopt;
}

std::string policeCarPath(int k) { return "Cars/test/PoliceCar" + std::to_string(k); }

std::optional<std::string> chosenCarPath(int whichCar, CarRange range) {
  // The stored index counts from 0 but the car objects from 1: with FirstFour, 3 gives
  // "Cars/test/PoliceCar4" and 4 gives nothing.
  if (whichCar < 0 || whichCar >= static_cast<int>(range)) return std::nullopt;
  return policeCarPath(whichCar + 1);
}

std::optional<std::string> chosenCarPartPath(int whichCar, CarRange range, std::string_view part) {
  auto car = chosenCarPath(whichCar, range);
  if (!car) return std::nullopt;
  return *car + "/" + std::string(part);
}

namespace {
constexpr std::array<TrafficCar, 32> makeTrafficCars() {
  constexpr std::string_view numbered[] = {
      "BotCar6",  "BotCar7",  "BotCar8",  "BotCar9",  "BotCar10", "BotCar11", "BotCar12",
      "BotCar13", "BotCar14", "BotCar15", "BotCar16", "BotCar17", "BotCar18", "BotCar19",
      "BotCar20", "BotCar21", "BotCar22", "BotCar23", "BotCar24", "BotCar25", "BotCar26",
      "BotCar27", "BotCar28", "BotCar29", "BotCar30", "BotCar31", "BotCar32"};
  // Car "BotCar" + n lies in group "BotAraba" + (n + 1).
  constexpr std::string_view groups[] = {
      "BotAraba7",  "BotAraba8",  "BotAraba9",  "BotAraba10", "BotAraba11", "BotAraba12",
      "BotAraba13", "BotAraba14", "BotAraba15", "BotAraba16", "BotAraba17", "BotAraba18",
      "BotAraba19", "BotAraba20", "BotAraba21", "BotAraba22", "BotAraba23", "BotAraba24",
      "BotAraba25", "BotAraba26", "BotAraba27", "BotAraba28", "BotAraba29", "BotAraba30",
      "BotAraba31", "BotAraba32", "BotAraba33"};
  std::array<TrafficCar, 32> cars{{{"BotCarTaxi", "BotAraba1"},
                                   {"BotCar2", "BotAraba2"},
                                   {"BotCar3", "BotAraba3"},
                                   {"BotCarTruck", "BotAraba4"},
                                   {"BotCar4", "BotAraba5"}}};
  // The five pairs above fill slots 0 to 4, so i = 0 puts BotCar6 with BotAraba7 in slot 5 and i =
  // 26 puts BotCar32 with BotAraba33 in slot 31, the last.
  for (std::size_t i = 0; i < 27; ++i) cars[5 + i] = {numbered[i], groups[i]};
  return cars;
}
}  // namespace

const std::array<TrafficCar, 32> kTrafficCars = makeTrafficCars();

std::optional<std::string> trafficCarPath(std::string_view name) {
  // Only an exact, case-sensitive match counts: "BotCar6" gives "BotCars/BotAraba7/BotCar6".
  for (const auto& car : kTrafficCars)
    if (car.name == name) return "BotCars/" + std::string(car.group) + "/" + std::string(car.name);
  return std::nullopt;
}

}  // namespace dv::flow
