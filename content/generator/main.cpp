// The city generator: reads the rules file (with its seed) and writes the city and the traffic
// prefabs. Same rules, same files, byte for byte. Usage: city_generator RULES OUTDIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <unistd.h>

#include "city.h"

namespace fs = std::filesystem;
using citygen::Json;

namespace {

// Written beside the target and renamed over it, so a reader never sees half a file.
bool writeAtomically(const fs::path& target, const Json& content) {
  fs::path temp = target;
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary);
    out << content.dump(0) << "\n";
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  return !ec;
}

}  // namespace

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
    fs::path out = argv[2];
    fs::create_directories(out);
    if (!writeAtomically(out / "city.json", city) ||
        !writeAtomically(out / "bot_cars.json", traffic)) {
      std::cerr << "city_generator: cannot write into " << out << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": bad rules: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
