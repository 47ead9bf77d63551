// The missions generator: reads the city's rules (for its roads) and the mission rules (with their
// seed) and writes the missions' level prefabs. Same rules, same files, byte for byte.
// Usage: missions_generator CITY_RULES MISSION_RULES OUTDIR
#include <filesystem>
#include <fstream>
#include <iostream>

#include "missions.h"
#include "output.h"

namespace fs = std::filesystem;
using citygen::Json;

namespace {

Json readJson(const char* path) {
  std::ifstream in(path);
  return Json::parse(in);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: missions_generator CITY_RULES MISSION_RULES OUTDIR\n";
    return 2;
  }
  try {
    citygen::Grid grid = citygen::readRules(readJson(argv[1])).grid;
    Json rules = readJson(argv[2]);
    citygen::Random random(rules.at("seed").get<std::uint64_t>());
    fs::path out = argv[3];
    fs::create_directories(out);
    bool written =
        citygen::writeAtomically(
            out / "missions_checkpoint_levels.json",
            citygen::buildCheckpointLevels(grid, rules.at("checkpointRun"), random)) &&
        citygen::writeAtomically(out / "missions_numbered_levels.json",
                                 citygen::buildNumberedLevels(grid, rules.at("numberedLevels"))) &&
        citygen::writeAtomically(out / "missions_ladder_missions.json",
                                 citygen::buildLadderMissions(grid, rules.at("ladder")));
    if (!written) {
      std::cerr << "missions_generator: cannot write into " << out << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << argv[2] << ": bad rules: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
