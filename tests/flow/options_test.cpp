// The player's options: what bad stored values give (the default, said on standard error, not in
// the game's log), and that the stored options reach the engine as a scene starts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/runtime/engine.h"
#include "flow/options.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv {
namespace {

using flow::option;
namespace opt = flow::options;

// Each case stores at most one value under the option's key, reads the option back, and compares
// both the result and what reading printed. A value outside the range gives the default, not the
// nearest bound: 49 for RenderScale, whose range is 50 to 100, reads as 100.
TEST(OptionsTest, ABadStoredValueGivesTheDefaultAndSaysSoOnStandardError) {
  struct Case {
    const flow::Option& option;
    // Empty means nothing is stored under the key, which differs from a stored 0: a missing
    // MasterVolume reads as 100, a stored 0 as 0.
    std::optional<int> number;
    const char* text;  // stored as a string instead, when set
    int read;
    const char* said;  // on standard error; empty for nothing
  };
  const Case cases[] = {
      {opt::MasterVolume, std::nullopt, nullptr, 100, ""},  // never stored
      {opt::MasterVolume, 40, nullptr, 40, ""},
      {opt::MasterVolume, 0, nullptr, 0, ""},  // the ends of the range are good
      {opt::MusicVolume, 101, nullptr, 100,
       "devriye: the stored option \"optionsMusicVolume\" holds 101, outside 0 to 100; using its "
       "default 100\n"},
      {opt::RenderScale, 49, nullptr, 100, "holds 49, outside 50 to 100"},
      {opt::Shadows, -1, nullptr, 1, "holds -1, outside 0 to 1"},
      {opt::CameraSpeed, 2, nullptr, 20, "holds 2, outside 5 to 60"},
      {opt::Steering, std::nullopt, "loud", 100, "holds the text \"loud\", not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option.key));
    // A new engine with a memory store for each case, so that MasterVolume's 40 is not still there
    // when the next case reads it.
    engine::Engine engine({.memoryStore = true});
    if (c.number) settings().setInt(c.option.key, *c.number);
    if (c.text) settings().setString(c.option.key, c.text);
    // Capturing starts after the value is stored, so the text holds only what the reads print.
    testing::internal::CaptureStderr();
    EXPECT_EQ(option(c.option), c.read);
    // The second read must give the same value without a second message; the newline check below
    // relies on both reads being in one capture.
    EXPECT_EQ(option(c.option), c.read);
    std::string said = testing::internal::GetCapturedStderr();
    // An empty text is found in any string, so the silent cases need an exact comparison.
    if (*c.said == 0) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
      // The first newline must also be the last character. Two messages would put the first
      // newline earlier.
      EXPECT_EQ(said.find('\n'), said.size() - 1) << "said once: " << said;
    }
  }
}

TEST(OptionsTest, ABadStoredBindingKeepsTheDefaultAndSaysSoOnStandardError) {
  struct Case {
    const char* key;
    std::optional<int> number;
    const char* text;
    // A row's id keeps its default source even after a change: "throttle.W" still names the row
    // once its source is "I".
    const char* id;      // the row read back
    const char* source;  // what it has then
    const char* said;
  };
  // The first two rows are accepted changes, a key for a key and a button for a button. The rest
  // must leave the default: a number, the wrong kind of source, a row that is fixed, and a name
  // that is too long.
  const Case cases[] = {
      {"optionsBinding.throttle.W", std::nullopt, "I", "throttle.W", "I", ""},
      {"optionsBinding.handbrake.Pad A", std::nullopt, "Pad X", "handbrake.Pad A", "Pad X", ""},
      {"optionsBinding.throttle.W", 7, nullptr, "throttle.W", "W",
       "devriye: the stored option \"optionsBinding.throttle.W\" holds a number, not a key's "
       "name; using its default \"W\"\n"},
      {"optionsBinding.throttle.W", std::nullopt, "Pad A", "throttle.W", "W", "not a key"},
      {"optionsBinding.jump.Pad A", std::nullopt, "K", "jump.Pad A", "Pad A",
       "not a controller button"},
      {"optionsBinding.steer.Pad LeftX", std::nullopt, "Pad X", "steer.Pad LeftX", "Pad LeftX",
       "a row that does not change"},
      {"optionsBinding.brake.S", std::nullopt, "AVeryLongNameNoKeyEverHas", "brake.S", "S",
       "too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    engine::Engine engine({.memoryStore = true});
    if (c.number) settings().setInt(c.key, *c.number);
    if (c.text) settings().setString(c.key, c.text);
    testing::internal::CaptureStderr();
    flow::applyBindings();
    std::string said = testing::internal::GetCapturedStderr();
    for (const Controls::Binding& b : Controls::bindings()) {
      if (b.id == c.id) {
        EXPECT_EQ(b.source, c.source);
      }
    }
    if (*c.said == 0) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
  }
}

// Writing clamps to the nearest bound, unlike reading: 45 is stored as 30 and 10 as 50. The store
// is read directly because option() would replace a bad value with the default and hide it.
TEST(OptionsTest, SetOptionKeepsTheRange) {
  engine::Engine engine({.memoryStore = true});
  flow::setOption(opt::TiltDeadZone, 45);
  EXPECT_EQ(settings().getInt(opt::TiltDeadZone.key), 30);
  flow::setOption(opt::RenderScale, 10);
  EXPECT_EQ(settings().getInt(opt::RenderScale.key), 50);
}

TEST(OptionsTest, EveryOptionHasItsOwnKeyAndAGoodDefault) {
  for (std::size_t i = 0; i < opt::all.size(); ++i) {
    const flow::Option& o = opt::all[i];
    EXPECT_LE(o.min, o.fallback) << o.key;
    EXPECT_LE(o.fallback, o.max) << o.key;
    // Comparing with the earlier options only covers each pair once. Two options with one key
    // would overwrite each other's value.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(o.key, opt::all[j].key);
  }
}

// The stored picture and sound options are in force on the first frame of the first scene.
TEST(OptionsTest, TheStoredOptionsApplyAsTheGameStarts) {
  for (const char* scene : {"Garage", "Oyun"}) {
    SCOPED_TRACE(scene);
    engine::Engine engine({.contentDir = DV_SOURCE_DIR "/content", .memoryStore = true});
    // Stored before the scene loads, and different from the defaults where the first test shows
    // them (100 for RenderScale, 1 for Shadows), so a load that ignored the store would fail.
    settings().setInt(opt::RenderScale.key, 70);
    settings().setInt(opt::RenderScaleAuto.key, 1);
    settings().setInt(opt::Shadows.key, 0);
    settings().setInt(opt::FullScreen.key, 1);
    ASSERT_TRUE(engine.loadBuildList());
    ASSERT_TRUE(engine.loadScene(scene));
    // The stored percentage becomes a fraction, 70 to 0.7. No frame is run before these checks, so
    // loading the scene alone must apply the options.
    EXPECT_FLOAT_EQ(Screen::renderScale(), 0.7f);
    EXPECT_TRUE(Screen::renderScaleAuto());
    EXPECT_FALSE(Screen::shadows());
    EXPECT_TRUE(Screen::windowFullScreen());
  }
}

}  // namespace
}  // namespace dv
