// The city generator: reads the rules file (with its seed) and writes the city and the traffic
// prefabs. Same rules, same files, byte for byte. Usage: city_generator RULES OUTDIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "city.h"
#include "output.h"

namespace fs = std::filesystem;
using citygen::Json;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: city_generator RULES OUTDIR\n";
    return 2;
  }
  Json rulesJson;
  try {
    std::ifstream in(argv[1]);
    rulesJson = Json::parse(in);
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 2;
  }
  try {
    citygen::Rules rules = citygen::readRules(rulesJson);
    citygen::Random random(rules.json.at("seed").get<std::uint64_t>());
    Json city = citygen::buildCity(rules, random);
    citygen::addPedestrians(city, rules, random);
    Json traffic = citygen::buildTraffic(city, rules, random);
    citygen::addStreetLife(city, rules, random);
    fs::path out = argv[2];
    fs::create_directories(out);
    if (!citygen::writeAtomically(out / "city.json", city) ||
        !citygen::writeAtomically(out / "bot_cars.json", traffic)) {
      std::cerr << "city_generator: cannot write into " << out << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": bad rules: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
