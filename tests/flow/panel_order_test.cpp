// One modal panel at a time: the collisions players meet (a catch and a crash in one frame, a
// crash during the finish freeze, the first collision being a crash, time running out behind the
// rate prompt, a traffic stop after time's up), the countdown that waits only behind the rate
// prompt, and the fail panel's reason in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "missions/timer_script.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv::flow {
namespace {

constexpr const char* kPanels[] = {"Licence", "TimesUp", "Fail",  "Success",
                                   "Finish",  "Pause",   "Menu", "Rate"};

class PanelOrderTest : public ::testing::Test {
 protected:
  void boot(int dilSec = 2) {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{
        .contentDir = DV_SOURCE_DIR "/tests/flow/fixtures/panels", .memoryStore = true});
    Time::setScale(1);
    settings().setInt("dilSec", dilSec);
    ASSERT_TRUE(engine_->loadBuildList());
    ASSERT_TRUE(engine_->loadScene("Oyun"));
    engine_->frame();
  }
  SceneObject at(const std::string& path) { return engine_->world().findAny(path); }
  // One frame in which the game does these, in order: "+Fail" shows the panel, "-Fail" hides
  // it, "catch" hides the criminal car's marker.
  void frame(const std::vector<std::string>& steps) {
    engine_->dispatch([&] {
      for (const std::string& s : steps) {
        if (s == "catch") at("Marker").setActive(false);
        else at("UI/" + s.substr(1)).setActive(s[0] == '+');
      }
    });
    engine_->frame();
  }
  // The panels showing, by name.
  std::string shown() {
    std::string names;
    for (const char* p : kPanels)
      if (at(std::string("UI/") + p).activeSelf()) names += (names.empty() ? "" : " ") + std::string(p);
    return names;
  }
  missions::TimerScript& timer() { return *at("UI/Timer").script<missions::TimerScript>(); }

  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(PanelOrderTest, OnePanelShowsAtATimeInTheDecidedOrder) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> frames;
    std::vector<std::string> shownAfter;  // after each frame
  };
  const std::vector<Case> cases = {
      {"a catch and a crash in one frame: the run is won",
       {{"catch", "+Fail"}, {"+Success"}}, {"", "Success"}},
      {"a crash and then a catch in one frame",
       {{"+Fail", "catch"}, {"+Success"}}, {"", "Success"}},
      {"a crash during the finish freeze", {{"+Finish"}, {"+Fail"}}, {"Finish", "Finish"}},
      {"the first collision is a crash: the prompt first, then the fail panel",
       {{"+Fail", "+Rate"}, {"-Rate"}}, {"Rate", "Fail"}},
      {"time runs out behind the rate prompt", {{"+Rate"}, {"+TimesUp"}, {"-Rate"}},
       {"Rate", "Rate", "TimesUp"}},
      {"a traffic stop after time's up, which comes back after it",
       {{"+TimesUp"}, {"+Licence"}, {"-Licence"}}, {"TimesUp", "Licence", "TimesUp"}},
      {"a crash after time's up ends the run in its place", {{"+TimesUp"}, {"+Fail"}, {"-Fail"}},
       {"TimesUp", "Fail", ""}},
      {"a win after time's up or a crash replaces them", {{"+Fail"}, {"+Success"}, {"+TimesUp"}},
       {"Fail", "Success", "Success"}},
      {"a rate prompt that waits behind the pause panel shows later",
       {{"+Pause"}, {"+Rate"}, {"-Pause"}, {"-Rate"}}, {"Pause", "Pause", "Rate", ""}},
      {"the second menu waits behind the pause panel", {{"+Pause", "+Menu"}, {"-Pause"}},
       {"Pause", "Menu"}},
      {"pausing hides a traffic stop until resumed", {{"+Licence"}, {"+Pause"}, {"-Pause"}},
       {"Licence", "Pause", "Licence"}},
      {"a waiting result is dropped by a win", {{"+Rate"}, {"+Fail"}, {"catch"}, {"-Rate"}},
       {"Rate", "Rate", "Rate", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boot();
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      frame(c.frames[i]);
      EXPECT_EQ(shown(), c.shownAfter[i]) << "after frame " << i;
    }
  }
}

// The rate prompt freezes the car, so a timed run does not lose time behind it; the pause
// stops the countdown by the time scale, and a traffic stop does not stop it at all.
TEST_F(PanelOrderTest, TheCountdownWaitsOnlyBehindTheRatePrompt) {
  boot();
  float start = timer().timeLeft;
  frame({"+Rate"});
  engine_->runFrames(60);
  EXPECT_FLOAT_EQ(timer().timeLeft, start);
  frame({"-Rate", "+Licence"});
  engine_->runFrames(60);
  EXPECT_NEAR(timer().timeLeft, start - 61.0f / 60, 1e-4);
  // The prompt taking over from the stop holds the countdown too, and lets it go when answered.
  frame({"+Rate"});
  engine_->runFrames(30);
  EXPECT_NEAR(timer().timeLeft, start - 61.0f / 60, 1e-4);
  frame({"-Rate"});
  EXPECT_EQ(shown(), "Licence");
  engine_->runFrames(30);
  EXPECT_NEAR(timer().timeLeft, start - 92.0f / 60, 1e-4);
}

TEST_F(PanelOrderTest, TheFailPanelSaysWhyTheRunEnded) {
  struct Case {
    int dilSec;
    std::vector<std::vector<std::string>> frames;
    const char* reason;
  };
  const Case cases[] = {
      {2, {{"+Fail"}}, "Crashed"},
      {1, {{"+Fail"}}, "Kaza yaptın"},
      {2, {{"+TimesUp"}, {"+Fail"}}, "Time's up"},
      {1, {{"+TimesUp"}, {"+Fail"}}, "Süre doldu"},
      // Time's up that waited behind the prompt still ended the run first.
      {2, {{"+Rate"}, {"+TimesUp"}, {"-Rate"}, {"+Fail"}}, "Time's up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    boot(c.dilSec);
    for (const auto& f : c.frames) frame(f);
    EXPECT_EQ(shown(), "Fail");
    EXPECT_EQ(at("UI/Fail/Reason").text().text(), c.reason);
  }
}

}  // namespace
}  // namespace dv::flow
