// Every caption a player sees follows the language chosen: in each scene of the shipped game, in
// Turkish and in English, no visible text is a caption of the other language's tables; and the
// screen's captions change at once when the choice does.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/runtime/engine.h"
#include "lang/language.h"
#include "lang/language_oyun.h"
#include "lang/screen_caption.h"
#include "lang/screen_captions.h"
#include "missions/mission_caption.h"
#include "platform/components.h"
#include "platform/settings_store.h"

namespace dv {
namespace {

using lang::Tongue;

engine::EngineOptions shipped() {
  return {.contentDir = std::filesystem::path(DV_SOURCE_DIR) / "content", .memoryStore = true};
}

// Every caption of the game's tables in one language; the missions' own pairs come with the scene.
std::set<std::string> captions(engine::Engine& engine, Tongue tongue) {
  std::set<std::string> out;
  for (const auto& c : lang::kGarageCaptions) out.emplace(c.in(tongue));
  for (const auto& c : lang::kCityCaptions) out.emplace(c.in(tongue));
  for (const auto& k : lang::kScreenCaptions) out.emplace(k.caption.in(tongue));
  engine.world().forEachObject([&](SceneObject o) {
    if (auto* m = o.script<missions::MissionCaption>())
      out.insert(tongue == Tongue::Turkish ? m->tr : m->en);
  });
  return out;
}

TEST(ScreenCaptionTest, NoSceneShowsTheOtherLanguage) {
  struct Case {
    const char* scene;
    int startGO;  // the city's run
  };
  const Case scenes[] = {{"Garage", 0}, {"Oyun", 1}, {"Oyun", 2}, {"Oyun", 3}, {"Menu", 0}};
  for (const Case& s : scenes) {
    for (Tongue tongue : {Tongue::Turkish, Tongue::English}) {
      bool turkish = tongue == Tongue::Turkish;
      SCOPED_TRACE(std::string(s.scene) + " " + std::to_string(s.startGO) +
                   (turkish ? " Turkish" : " English"));
      engine::Engine engine(shipped());
      settings().setInt("dilSec", turkish ? flow::dilsec::Turkish : flow::dilsec::English);
      settings().setInt("KontrollerFirst", 1);
      settings().setInt("StartGO", s.startGO);
      settings().setInt("LevelSelect", 1);
      ASSERT_TRUE(engine.loadBuildList() && engine.loadScene(s.scene));
      engine.runFrames(3);
      std::set<std::string> mine = captions(engine, tongue);
      std::set<std::string> other = captions(engine, turkish ? Tongue::English : Tongue::Turkish);
      int seen = 0;
      engine.world().forEachObject([&](SceneObject o) {
        if (!o.activeInHierarchy() || !o.text().exists()) return;
        const std::string& t = o.text().text();
        seen += mine.contains(t);
        if (other.contains(t) && !mine.contains(t))
          ADD_FAILURE() << o.path() << " shows \"" << t << "\"";
      });
      EXPECT_GT(seen, 0) << "no caption of the chosen language shows";
    }
  }
}

TEST(ScreenCaptionTest, EveryKeyInTheContentIsInTheTable) {
  engine::Engine engine(shipped());
  ASSERT_TRUE(engine.loadBuildList());
  for (const char* scene : {"Garage", "Oyun", "Menu"}) {
    ASSERT_TRUE(engine.loadScene(scene));
    engine.world().forEachObject([&](SceneObject o) {
      // An empty key leaves the text to the script that writes it (the garage's buttons).
      if (auto* c = o.script<lang::ScreenCaption>(); c && !c->key.empty()) {
        EXPECT_NE(lang::screenCaption(c->key), nullptr) << o.path() << ": '" << c->key << "'";
      }
    });
  }
}

// The garage's language button reaches the screen's captions at once, not at the next scene.
TEST(ScreenCaptionTest, TheCaptionFollowsAChangeAtOnce) {
  engine::Engine engine(shipped());
  settings().setInt("dilSec", flow::dilsec::Turkish);
  settings().setInt("KontrollerFirst", 1);
  ASSERT_TRUE(engine.loadBuildList() && engine.loadScene("Oyun"));
  engine.runFrames(1);
  SceneObject gas = engine.world().findAny("DrivingControls/Driving/Gas/Label");
  EXPECT_EQ(gas.text().text(), "GAZ");
  settings().setInt("dilSec", flow::dilsec::English);
  engine.runFrames(1);
  EXPECT_EQ(gas.text().text(), "GAS");
}

}  // namespace
}  // namespace dv
