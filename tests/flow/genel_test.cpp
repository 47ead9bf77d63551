// Genel: the city's run set-up from the stored keys, the pause and scene actions, the sound and
// music switches (remembered, and muting rather than only turning the volume down), the rate
// prompt's answers and the officer's exit point.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "city_fixture.h"
#include "engine/services/application_service.h"
#include "flow/genel.h"
#include "platform/runtime.h"
#include "vehicle/vehicle_controller.h"

namespace dv::flow {
namespace {

using testing_city::City;

// This is the path of the manager object in the scene. The second argument of the calls below,
// also "Genel", is the script type to look for on it.
constexpr const char* kManager = "Genel";

// Each row stores its keys, loads a new city and runs one frame, because loading alone does not
// begin the scene. The alternative set-up needs both StartGO of at least 2 and a late checkpoint:
// 2 with 4 switches on the run objects only, while 2 with 5 also swaps the scenery and moves the
// car to the spawn point.
TEST(GenelTest, SetsTheRunUpFromTheStoredKeys) {
  struct Case {
    const char* name;
    // whichCar counts from 0 and the car objects from 1, so a stored 3 selects PoliceCar4.
    int whichCar, startGO, checkpoint;
    bool spawnPoint;
    std::optional<int> activeCar;  // k of "PoliceCar"k, or none
    bool runObjects, alternative;
    // Without a spawn move the car stays where the scene put it, at x = 6k for PoliceCar k: the
    // second car at 12, the fifth at 30. Rows without a car leave this empty, and it is not read.
    Vec3 carAt;
    float carYaw;
  };
  const Vec3 spawn{10, 0.6f, 20};
  const Case cases[] = {
      {"free drive, second car", 1, 1, 9, true, 2, false, false, {12, 0.6f, 0}, 0},
      // Every car the garage sells drives in the city.
      {"fifth car", 4, 1, 0, true, 5, false, false, {30, 0.6f, 0}, 0},
      {"sixth car", 5, 0, 0, true, 6, false, false, {36, 0.6f, 0}, 0},
      {"no such car", 6, 0, 0, true, std::nullopt, false, false, {}, 0},
      {"negative car", -1, 3, 7, true, std::nullopt, true, true, {}, 0},
      {"checkpoint run, early level", 0, 2, 4, true, 1, true, false, {6, 0.6f, 0}, 0},
      // A numbered level is set up like a late checkpoint level, spawn point included.
      {"numbered level, late level", 0, 3, 7, true, 1, true, true, spawn, 30},
      // The car's own turn is kept and the spawn point's yaw is added to it.
      {"turned car at the spawn", 3, 2, 5, true, 4, true, true, spawn, 120},
      {"no spawn point", 3, 2, 5, false, 4, true, true, {24, 0.6f, 0}, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    City city({{"whichCar", c.whichCar}, {"StartGO", c.startGO}, {"Checkpoint", c.checkpoint}});
    // This must come before the first frame, since the set-up runs in it. An inactive spawn point
    // then counts as none, and the car keeps its own place and turn.
    if (!c.spawnPoint) city.at("SpawnPoint").setActive(false);
    city.frames(1);
    auto& genel = city.script<Genel>(kManager);
    // An empty activeCar equals no k, so for a car number out of range all six cars are expected
    // to stay inactive.
    for (int k = 1; k <= 6; ++k)
      EXPECT_EQ(city.at("Cars/test/PoliceCar" + std::to_string(k)).activeSelf(), c.activeCar == k)
          << k;
    std::string car = c.activeCar ? "Cars/test/PoliceCar" + std::to_string(*c.activeCar) : "";
    EXPECT_EQ(genel.carGenel, c.activeCar ? city.at(car) : SceneObject{});
    EXPECT_EQ(genel.yer, c.activeCar ? city.at(car + "/InecegiYer") : SceneObject{});
    EXPECT_EQ(city.at("Run/CheckpointLevel").activeSelf(), c.runObjects);
    EXPECT_EQ(city.at("Run/TimerLevel").activeSelf(), c.runObjects);
    for (int i = 1; i <= 9; ++i) {
      // The alternative set-up shows objects 5 to 8 in place of 1 to 4 and 9. Object 9 belongs to
      // the normal set although its number is above the swapped range.
      bool shownNormally = i < 5 || i == 9;
      EXPECT_EQ(city.at("Alt/obje" + std::to_string(i)).activeSelf(),
                c.alternative ? (i >= 5 && i <= 8) : shownNormally)
          << i;
    }
    // Spawn is filled only when the alternative set-up uses it; in free drive it stays empty even
    // though the scene has an active spawn point.
    EXPECT_EQ(genel.Spawn, c.alternative && c.spawnPoint ? city.at("SpawnPoint") : SceneObject{});
    if (!c.activeCar) continue;
    // Only x and z are compared, so the heights in the table are not checked.
    Vec3 at = genel.carGenel.position();
    EXPECT_NEAR(at.x, c.carAt.x, 1e-3);
    EXPECT_NEAR(at.z, c.carAt.z, 1e-3);
    EXPECT_NEAR(genel.carGenel.eulerAngles().y, c.carYaw, 1e-2);
  }
}

// Only the alternative set-up switches the car's damage on; the other runs leave it to the car.
TEST(GenelTest, TheAlternativeSetUpSwitchesTheCarsDamageOn) {
  struct Case {
    int startGO, checkpoint;
    bool damage;
  };
  // The two false rows each miss one condition: 2/4 has too early a checkpoint, and 1/9 has a late
  // one but the wrong play mode.
  const Case cases[] = {{2, 5, true}, {3, 9, true}, {2, 4, false}, {1, 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.startGO) + "/" + std::to_string(c.checkpoint));
    City city({{"whichCar", 3}, {"StartGO", c.startGO}, {"Checkpoint", c.checkpoint}});
    city.frames(1);
    auto& genel = city.script<Genel>(kManager);
    EXPECT_EQ(city.script<vehicle::VehicleController>("Cars/test/PoliceCar4").useDamage, c.damage);
    EXPECT_EQ(genel.script.get() != nullptr, c.damage);
  }
}

// No frame is run here, so the display request has to be made while the scene loads, not when its
// scripts begin.
TEST(GenelTest, AsksForTheFullScreenDisplayAtCreation) {
  City city;
  EXPECT_EQ(Screen::width(), 2560);
  EXPECT_EQ(Screen::height(), 1440);
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_EQ(Screen::targetFrameRate(), 60);
}

// The state after each step: time scale, volume, mute, switch caption, stored "Sesler".
struct SoundState {
  float scale, volume;
  bool muted;
  const char* caption;
  int stored;
};

// The switch is stored inverted: ses is true and "Sesler" is 1 when sounds are off. Volume and
// mute are compared separately because resuming changes one without the other.
void expectSound(City& city, const SoundState& s) {
  EXPECT_EQ(Time::scale(), s.scale);
  EXPECT_EQ(Audio::volume(), s.volume);
  EXPECT_EQ(Audio::muted(), s.muted);
  EXPECT_EQ(city.at("DrivingUI/PausePanel/SoundSwitch/Label").text().text(), s.caption);
  EXPECT_EQ(city.script<Genel>(kManager).ses, s.muted);
  EXPECT_EQ(settings().getInt("Sesler"), s.stored);
}

TEST(GenelTest, SoundsSwitchedOffStayOffThroughPauseAndResume) {
  City city;
  city.frames(1);
  struct Step {
    const char* action;
    SoundState after;
  };
  // The steps share one city, so their order matters. After Devam the volume is 1 but the sound is
  // still muted, and the next Sound press must switch it on; a toggle that looked at the volume
  // would switch it off again.
  const Step steps[] = {
      {"Sound", {1, 0, true, "Sounds: OFF", 1}},
      {"Pause", {0, 0, true, "Sounds: OFF", 1}},
      // Resume sets the volume back to 1 as the game always did; the mute keeps it silent.
      {"Devam", {1, 1, true, "Sounds: OFF", 1}},
      {"Sound", {1, 1, false, "Sounds: ON", 0}},
      {"Sound", {1, 0, true, "Sounds: OFF", 1}},
      {"Sound", {1, 1, false, "Sounds: ON", 0}},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    city.call(kManager, "Genel", steps[i].action);
    expectSound(city, steps[i].after);
  }
  EXPECT_TRUE(city.at("Genel").sound(0).isPlaying());  // the switches tick
}

TEST(GenelTest, TheSwitchesStartAsThePlayerLeftThem) {
  struct Case {
    int sesler, musics;
    bool mutedBefore;
    bool ses, musicc;
    const char* soundCaption;
    const char* musicCaption;
    float musicVolume;
  };
  const Case cases[] = {
      {0, 0, false, false, false, "Sounds: ON", "Music: ON", 0.3f},
      {1, 0, false, true, false, "Sounds: OFF", "Music: ON", 0.3f},
      {0, 1, false, false, true, "Sounds: ON", "Music: OFF", 0},
      {1, 1, false, true, true, "Sounds: OFF", "Music: OFF", 0},
      // Switched on again elsewhere: the city unmutes.
      {0, 0, true, false, false, "Sounds: ON", "Music: ON", 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sesler) + std::to_string(c.musics));
    City city({{"Sesler", c.sesler}, {"Musics", c.musics}});
    // The mute is set after loading and before the first frame, so the set-up has to overwrite it
    // from the stored key. In the last row a leftover mute meets a stored 0 and must be cleared.
    Audio::setMuted(c.mutedBefore);
    city.frames(1);
    auto& genel = city.script<Genel>(kManager);
    EXPECT_EQ(genel.ses, c.ses);
    EXPECT_EQ(genel.musicc, c.musicc);
    EXPECT_EQ(Audio::muted(), c.ses);
    EXPECT_EQ(genel.butontext1.text(), c.soundCaption);
    EXPECT_EQ(genel.butontext2.text(), c.musicCaption);
    EXPECT_FLOAT_EQ(genel.muzikSes.volume(), c.musicVolume);
  }
}

TEST(GenelTest, SoundsOffSurvivesRetryAndTheGarage) {
  // Both ways out put the volume back to 1, so only the mute can keep the next scene silent.
  for (const char* leave : {"Retry", "Garage"}) {
    City city;
    city.frames(1);
    city.call(kManager, "Genel", "Sound");
    city.call(kManager, "Genel", leave);
    city.frames(3);
    EXPECT_EQ(Audio::volume(), 1);
    EXPECT_TRUE(Audio::muted());
  }
}

// The stored switch holds from the game's start: after a restart the garage, the first scene, is
// as silent, or as audible, as the city was left, and its volume is the Parts' own.
TEST(GenelTest, TheSoundSwitchHoldsFromTheGamesStartAcrossARestart) {
  namespace fs = std::filesystem;
  fs::path data = fs::path(::testing::TempDir()) / ("devriye-sound-" + std::to_string(getpid()));
  fs::remove_all(data);
  auto start = [&data] {
    return std::make_unique<engine::Engine>(
        engine::EngineOptions{.contentDir = DV_SOURCE_DIR "/content", .dataDir = data});
  };
  for (bool off : {true, false}) {
    SCOPED_TRACE(off);
    {
      auto game = start();
      ASSERT_TRUE(game->loadBuildList() && game->loadScene("Oyun"));
      game->frame();
      if (Audio::muted() != off)
        game->dispatch([] { findObject(kManager).script<Genel>()->Sound(); });
      ASSERT_EQ(Audio::muted(), off);
    }
    auto game = start();
    EXPECT_EQ(Audio::muted(), off) << "from the start, before any scene";
    ASSERT_TRUE(game->loadBuildList() && game->loadScene("Garage"));
    game->runFrames(3);
    EXPECT_EQ(Audio::muted(), off);
    EXPECT_EQ(Audio::volume(), 1);
  }
  fs::remove_all(data);
}

TEST(GenelTest, MusicReturnsAtItsOwnVolume) {
  City city;
  city.frames(1);
  auto& genel = city.script<Genel>(kManager);
  city.call(kManager, "Genel", "Music");
  EXPECT_EQ(genel.butontext2.text(), "Music: OFF");
  EXPECT_EQ(genel.muzikSes.volume(), 0);
  EXPECT_EQ(settings().getInt("Musics"), 1);
  // The second press must bring back the music's own 0.3, not full volume.
  city.call(kManager, "Genel", "Music");
  EXPECT_EQ(genel.butontext2.text(), "Music: ON");
  EXPECT_FLOAT_EQ(genel.muzikSes.volume(), 0.3f);
  EXPECT_EQ(settings().getInt("Musics"), 0);
  EXPECT_FALSE(genel.musicc);
}

TEST(GenelTest, LeavingShowsLoadingRunsAgainAndLoadsTheScene) {
  struct Case {
    const char* action;
    const char* scene;
  };
  // Retry leaves "Oyun" for "OyunYedek" rather than loading the active scene again.
  const Case cases[] = {{"Retry", "OyunYedek"}, {"Garage", "Garage"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    City city({{"StartGO", 3}});
    city.frames(1);
    // Pausing first sets the time scale to 0, so the later check for 1 proves that leaving
    // restores it.
    city.call(kManager, "Genel", "Pause");
    EXPECT_TRUE(city.at("DrivingUI/PausePanel").activeSelf());
    EXPECT_EQ(Time::scale(), 0);
    city.call(kManager, "Genel", c.action);
    EXPECT_TRUE(city.at("DrivingUI/Loading").activeSelf());
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_EQ(Audio::volume(), 1);
    EXPECT_EQ(Scenes::activeName(), "Oyun");  // asynchronous: the city runs on a little
    // A few frames let the requested load finish.
    city.frames(3);
    EXPECT_EQ(Scenes::activeName(), c.scene);
    EXPECT_EQ(settings().getInt("StartGO"), 3);  // the garage opens on its level list
  }
}

TEST(GenelTest, TheRatePromptsAnswersReleaseTheCar) {
  struct Case {
    const char* action;
    const char* url;
  };
  const Case cases[] = {
      {"RateGame", "https://play.google.com/store/apps/details?id=com.devriye.police.patrol.city"},
      {"RateDevam", ""},
  };
  for (const Case& c : cases) {
    City city;
    city.frames(1);
    auto& genel = city.script<Genel>(kManager);
    // The body is frozen by hand, as the prompt would leave it, so no collision is needed.
    genel.carBody.setKinematic(true);
    city.call(kManager, "Genel", c.action);
    EXPECT_FALSE(genel.carBody.isKinematic());
    EXPECT_TRUE(genel.click.isPlaying());
    EXPECT_EQ(city.engine().application().lastUrl(), c.url);
  }
}

TEST(GenelTest, TheOfficerGetsOutAtTheChosenCarsExitPoint) {
  struct Case {
    int whichCar;
    Vec3 officer;
  };
  // The third car stands at x = 18 and its exit point 1.8 to the side, which gives 16.2. The
  // stored 7 selects no car, so the action must cope with an empty exit point.
  const Case cases[] = {
      {2, {16.2f, 0.1f, 0}},  // beside the third car
      {7, {0, 0, -20}},       // no car chosen, no exit point: the officer stays
  };
  for (const Case& c : cases) {
    City city({{"whichCar", c.whichCar}});
    city.frames(1);
    city.call(kManager, "Genel", "ArabadanIn");
    Vec3 at = city.at("Officer").position();
    EXPECT_NEAR(at.x, c.officer.x, 1e-3) << c.whichCar;
    EXPECT_NEAR(at.y, c.officer.y, 1e-3) << c.whichCar;
    EXPECT_NEAR(at.z, c.officer.z, 1e-3) << c.whichCar;
  }
}

TEST(GenelTest, TheFadeHalfwayPutsTheOfficerOut) {
  City city({{"whichCar", 0}});
  city.frames(1);
  // ArabadanIn is not called in this test; the officer can only be moved by the event inside the
  // fade animation.
  city.call(kManager, "Genel", "SiyahEkranOynat");
  EXPECT_TRUE(city.at("DrivingUI/SiyahEkran").animation().isPlaying());
  city.frames(40);  // past the fade's event at 0.5 s
  // The first car is at x = 6, so its exit point is at 6 - 1.8 = 4.2.
  EXPECT_NEAR(city.at("Officer").position().x, 4.2f, 1e-3);
}

}  // namespace
}  // namespace dv::flow
