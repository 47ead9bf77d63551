// The garage's menus mark the current choice: the frame stands on the swatch of the stored
// value, moves with a press, and hides for a value no swatch has.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "platform/components.h"
#include "platform/settings_store.h"

namespace dv {
namespace {

TEST(ChoiceMarkTest, TheFrameStandsOnTheStoredChoice) {
  struct Case {
    const char* menu;
    const char* key;
    int stored;
    const char* swatch;  // empty: no swatch has that value
  };
  const Case cases[] = {
      {"PaintMenu", "ArabaRenk", 0, "Paint0"},
      {"PaintMenu", "ArabaRenk", 13, "Paint13"},
      {"GlassMenu", "ArabaCam", 5, "Glass5"},
      {"SpoilerMenu", "Spoiler", 0, "SpoilerNone"},
      {"SpoilerMenu", "Spoiler", 13, "Spoiler13"},
      {"WheelMenu", "Wheels", 6, "Wheels6"},
      {"WheelMenu", "Wheels", 9, ""},
  };
  engine::Engine engine(
      {.contentDir = std::filesystem::path(DV_SOURCE_DIR) / "content", .memoryStore = true});
  ASSERT_TRUE(engine.loadBuildList() && engine.loadScene("Garage"));
  engine.runFrames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.menu) + " " + std::to_string(c.stored));
    std::string menu = std::string("Canvas/Menus/") + c.menu;
    engine.world().findAny(menu).setActive(true);
    settings().setInt(c.key, c.stored);
    engine.runFrames(1);
    SceneObject mark = engine.world().findAny(menu + "/Mark");
    EXPECT_EQ(mark.activeSelf(), *c.swatch != 0);
    if (*c.swatch == 0) continue;
    Vec2 at = engine.ui().centreOf(mark);
    Vec2 swatch = engine.ui().centreOf(engine.world().findAny(menu + "/" + c.swatch));
    EXPECT_NEAR(at.x, swatch.x, 0.5f);
    EXPECT_NEAR(at.y, swatch.y, 0.5f);
  }
}

}  // namespace
}  // namespace dv
