// The shipped content folder with the game's own scripts: every scene of the build list prepares,
// and the ladder's menu shows its coins in two texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/runtime/engine.h"
#include "flow/fps.h"

namespace dv::flow {
namespace {

TEST(GameContent, EveryScenePreparesAndTheMenuShowsTwoCoinTexts) {
  engine::Engine engine(
      {.contentDir = std::filesystem::path(DV_SOURCE_DIR) / "content", .memoryStore = true});
  for (const auto& e : engine.content().checkAll()) ADD_FAILURE() << e.text();
  EXPECT_EQ(engine.content().buildList().names,
            (std::vector<std::string>{"Garage", "Oyun", "OyunYedek", "Menu", "Gorev", "Showcase"}));
  ASSERT_TRUE(engine.loadBuildList());
  ASSERT_TRUE(engine.loadScene("Menu"));
  Fps* fps = nullptr;
  engine.world().forEachObject([&](SceneObject o) {
    if (auto* s = o.script<Fps>()) fps = s;
  });
  ASSERT_TRUE(fps);
  EXPECT_TRUE(fps->coin.exists());
  EXPECT_TRUE(fps->coin2.exists());
  EXPECT_NE(fps->coin.object(), fps->coin2.object());
}

}  // namespace
}  // namespace dv::flow
