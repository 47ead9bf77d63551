// The shipped city built a piece at a time, as the window builds it behind its loading bar, is the
// city built in one go: the same objects, parts and values, and the same play after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/dump.h"
#include "engine/runtime/engine.h"
#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv::world {
namespace {

constexpr int kFramesAfter = 30;

struct Built {
  std::string loaded, played;   // the scene's dump after its first frame and half a second later
  std::vector<float> progress;  // the bar after each frame, from the frame the load was asked
};

// From the garage to a free drive, the city built `pieces` pieces a frame (0: in one go).
Built buildCity(int pieces) {
  engine::Engine engine({.contentDir = DV_SOURCE_DIR "/content", .memoryStore = true});
  settings().setInt(flow::keys::KontrollerFirst.name, 1);  // no control choice holding time
  settings().setInt(flow::keys::StartGO.name, 1);
  EXPECT_TRUE(engine.loadBuildList());
  EXPECT_TRUE(engine.loadScene("Garage"));
  engine.setLoadPace({.pieces = pieces});
  Scenes::loadAsync("Oyun");
  Built b;
  for (int i = 0; i < 1000; ++i) {
    auto shown = engine.loadProgress();
    if (!shown) break;
    b.progress.push_back(*shown);
    engine.frame();
  }
  EXPECT_EQ(Scenes::activeName(), "Oyun");
  b.loaded = engine::dumpSceneJson("Oyun");
  engine.runFrames(kFramesAfter);
  b.played = engine::dumpSceneJson("Oyun");
  return b;
}

TEST(CityLoadTest, PieceByPieceBuildsTheCityOfALoadInOneGo) {
  Built whole = buildCity(0);
  Built pieces = buildCity(1);
  EXPECT_TRUE(whole.loaded == pieces.loaded) << "the built scenes differ";
  EXPECT_TRUE(whole.played == pieces.played) << "half a second of play differs";

  // The bar only goes forward, from nothing, in many steps; the parse alone is a third of it.
  ASSERT_GT(pieces.progress.size(), 10u);
  EXPECT_EQ(pieces.progress.front(), 0.0f);
  EXPECT_GT(pieces.progress.back(), 0.3f);
  EXPECT_TRUE(std::is_sorted(pieces.progress.begin(), pieces.progress.end()));
}

}  // namespace
}  // namespace dv::world
