// Fps: the mission ladder's coin display writes the stored "Coins" in scene "Menu" only.
#include <gtest/gtest.h>

#include <optional>

#include "engine/runtime/engine.h"
#include "platform/components.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace dv {
namespace {

TEST(FpsTest, ShowsTheLadderCoinsOnlyInTheMenu) {
  struct Case {
    const char* scene;
    std::optional<int> coins;
    const char* shown;
  };
  const Case cases[] = {
      {"Menu", 1234, "1234"},
      {"Menu", std::nullopt, "0"},   // a missing key reads 0
      {"Menu", 1000000, "1000000"},  // plain digits, no grouping
      {"Garage", 1234, "-"},         // any other scene: the texts stay as the scene set them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    engine::Engine engine(
        {.contentDir = DV_SOURCE_DIR "/tests/flow/fixtures/fps", .memoryStore = true});
    if (c.coins) settings().setInt("Coins", *c.coins);
    ASSERT_TRUE(engine.loadBuildList());
    ASSERT_TRUE(engine.loadScene(c.scene));
    engine.frame();
    EXPECT_EQ(findObject("Canvas/Coin").text().text(), c.shown);
    EXPECT_EQ(findObject("Canvas/Coin2").text().text(), c.shown);
  }
}

}  // namespace
}  // namespace dv
