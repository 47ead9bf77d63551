// The game in its window, under a display of its own (tests/window/with_display.sh): what the
// showcase looks like on screen, 3D labels hidden by what stands in front, clicks, keys and typing
// through SDL's own event queue, material colours reaching the next frame, the house adverts, and
// pause on focus loss.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>

#include "app/window/front_end.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/content/content.h"
#include "engine/gpu/gl_renderer.h"
#include "engine/gpu/png.h"
#include "engine/render/gather.h"
#include "engine/render/visual_system.h"
#include "engine/services/ad_service.h"
#include "engine/services/application_service.h"
#include "engine/store/sqlite_store.h"
#include "engine/ui/ui_system.h"
#include "platform/ads.h"
#include "platform/fields.h"
#include "platform/runtime.h"

namespace dv {
namespace {

namespace fs = std::filesystem;
using engine::Engine;
using engine::Image;

// Counts what the fixture's button and input field do, and which pedals are held.
class ClickProbe : public SceneScript {
 public:
  // Public so that the tests can read them after each step.
  int clicks = 0;
  int edits = 0;
  bool brake = false, throttle = false;
  void Clicked() { ++clicks; }
  void Typed() { ++edits; }
  void BrakeDown() { brake = true; }
  void BrakeUp() { brake = false; }
  void ThrottleDown() { throttle = true; }
  void ThrottleUp() { throttle = false; }
  // Registers the methods as named actions. No test calls them directly; the fixture's events
  // reach them, which is what the tests are there to prove.
  static void describe(Describe<ClickProbe>& d) {
    d.action("Clicked", &ClickProbe::Clicked).action("Typed", &ClickProbe::Typed);
    d.action("BrakeDown", &ClickProbe::BrakeDown).action("BrakeUp", &ClickProbe::BrakeUp);
    d.action("ThrottleDown", &ClickProbe::ThrottleDown)
        .action("ThrottleUp", &ClickProbe::ThrottleUp);
  }
};
DV_SCRIPT(ClickProbe);

// The city manager's stand-in: its own pause, as the game's would.
class Genel : public SceneScript {
 public:
  int pauses = 0;
  // Stops time and sound itself besides counting, so the focus test can tell whether the window
  // later undoes a pause that belongs to the game.
  void Pause() {
    ++pauses;
    Time::setScale(0);
    Audio::setVolume(0);
  }
  static void describe(Describe<Genel>& d) { d.action("Pause", &Genel::Pause); }
};
DV_SCRIPT(Genel);

// The frame-time readout's stand-in: F3 shows and hides its object.
class fpsShow : public SceneScript {
 public:
  static void describe(Describe<fpsShow>&) {}
};
DV_SCRIPT(fpsShow);

struct Rgb {
  float r, g, b;
};

class WindowTest : public testing::Test {
 protected:
  // False (the test skips) when no window can be opened here.
  // `saves`: a data folder for the settings store; none keeps it in memory.
  bool open(const fs::path& content, const char* scene, const fs::path& saves = {}) {
    engine = std::make_unique<Engine>(engine::EngineOptions{
        .contentDir = content, .dataDir = saves, .memoryStore = saves.empty()});
    EXPECT_TRUE(engine->loadBuildList());
    EXPECT_TRUE(engine->loadScene(scene));
    front = frontend::FrontEnd::open(*engine, why, 1280, 720);
    if (front) steps(3);
    return front != nullptr;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) front->step();
  }
  Image shot() {
    fs::path file =
        fs::temp_directory_path() / ("devriye-window-" + std::to_string(getpid()) + ".png");
    console::Result r = front->console().execute({"screenshot", file.string()});
    EXPECT_EQ(r.kind, console::Result::Kind::Ok) << r.message;
    Image image = engine::readPng(file);
    fs::remove(file);
    return image;
  }
  static Rgb at(const Image& image, Vec2 p) {
    auto x = static_cast<std::size_t>(p.x), y = static_cast<std::size_t>(p.y);
    const std::uint8_t* px = &image.rgba[(y * static_cast<std::size_t>(image.width) + x) * 4];
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
  }
  // Where a world point lands on the screen, as the drawing camera sees it.
  Vec2 onScreen(const char* path) {
    Vec3 p = engine->world().findAny(path).position();
    engine::RenderStats stats;
    engine::FrameView f = engine::gatherFrame(engine->world(), engine->content().looks(),
                                              engine->visuals(), {1280, 720, true}, stats);
    Vec3 ndc = (f.projection * f.view).transformPoint(p);
    return {(ndc.x + 1) * 0.5f * 1280, (1 - ndc.y) * 0.5f * 720};
  }
  Vec2 centreOf(const char* path) { return engine->ui().centreOf(engine->world().findAny(path)); }
  static void push(SDL_Event e) { SDL_PushEvent(&e); }
  // The event going down, then up.
  static void pressAndRelease(SDL_Event e, Uint32 down, Uint32 up) {
    e.type = down;
    push(e);
    e.type = up;
    push(e);
  }
  static void click(Vec2 at) {
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    pressAndRelease(e, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
  }
  // A finger going down, moving or up at a point of the 1280 x 720 window.
  static void finger(Uint32 type, SDL_FingerID id, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = at.x / 1280;
    e.tfinger.y = at.y / 720;
    push(e);
  }
  static void key(SDL_Keycode code) {
    SDL_Event e{};
    e.key.keysym.sym = code;
    pressAndRelease(e, SDL_KEYDOWN, SDL_KEYUP);
  }
  static void window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    push(e);
  }
  template <class T>
  T* script(const char* path) {
    return engine->world().findAny(path).script<T>();
  }

  const fs::path source = DV_SOURCE_DIR;
  // Declared before front, which is opened on it: members are destroyed in reverse order, so the
  // window goes first.
  std::unique_ptr<Engine> engine;
  std::unique_ptr<frontend::FrontEnd> front;
  std::string why;
};

TEST_F(WindowTest, TheShowcaseShowsItsSkyRedBoxLampsAndText) {
  // GTEST_SKIP leaves only the function it stands in, so open() returns false and each test skips
  // for itself.
  if (!open(source / "content", "Showcase")) GTEST_SKIP() << "no window here: " << why;
  Image image = shot();
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);
  // Red, green and blue are packed into one number, so (255, 128, 0) becomes 255 + 128 * 256 =
  // 33023. Alpha is left out, as it would count equal colours twice.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4)
    colours.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
  EXPECT_GT(colours.size(), 1000u) << "a frame with a picture in it, not a cleared screen";
  Rgb sky = at(image, {640, 12});
  EXPECT_GT(sky.b, 0.6f);
  // The margin over red rules out a white or grey background, which would pass the brightness
  // check alone.
  EXPECT_GT(sky.b, sky.r + 0.15f);
  Rgb box = at(image, onScreen("RedBox"));
  EXPECT_GT(box.r, 0.5f);
  EXPECT_LT(box.g, 0.2f);
  EXPECT_LT(box.b, 0.2f);
  Rgb lamp = at(image, onScreen("Car/LampRed"));
  EXPECT_GT(lamp.r, 0.85f) << "the light bar's red lamp glows";
  Rgb bulb = at(image, onScreen("StreetLamps/Lamp2/Bulb"));
  // The smallest channel decides: only when all three are high is the colour near white.
  EXPECT_GT(std::min({bulb.r, bulb.g, bulb.b}), 0.85f) << "a street lamp glows white";
  // The title's white letters on the dark panel.
  auto title = engine->ui().screenRect(engine->world().findAny("Canvas/Panel/Title"));
  // Must stop the test here, since the loops below read through title.
  ASSERT_TRUE(title);
  int white = 0;
  // Visits the title's rectangle one pixel at a time; each near-white pixel adds 1 to the count.
  for (float y = title->min.y; y < title->min.y + title->size.y; ++y)
    for (float x = title->min.x; x < title->min.x + title->size.x; ++x) {
      Rgb p = at(image, {x, y});
      white += std::min({p.r, p.g, p.b}) > 0.9f;
    }
  EXPECT_GT(white, 200);
  EXPECT_LE(front->view().stats().drawCalls, 80);
}

// Drawn at half the window's pixels, the 3D view still fills the window, stretched, and the UI
// over it keeps every pixel. The scale stays within its range.
TEST_F(WindowTest, AtHalfTheRenderScaleTheViewFillsTheWindowAndTheTextStaysSharp) {
  if (!open(source / "content", "Showcase")) GTEST_SKIP() << "no window here: " << why;
  Screen::setRenderScale(0.2f);
  EXPECT_FLOAT_EQ(Screen::renderScale(), 0.5f);
  steps(2);
  EXPECT_FLOAT_EQ(front->view().renderScale, 0.5f);
  // The stretched view lands on the window's own target, which stays the frame's: the smaller
  // target made on the first frame is not taken for it.
  EXPECT_EQ(engine::OffscreenTarget::bound(), 0u);
  Image image = shot();
  Rgb sky = at(image, {1270, 12});
  EXPECT_GT(sky.b, sky.r + 0.15f) << "the sky reaches the far corner";
  Rgb box = at(image, onScreen("RedBox"));
  EXPECT_GT(box.r, 0.5f);
  EXPECT_LT(box.g, 0.2f);
  auto title = engine->ui().screenRect(engine->world().findAny("Canvas/Panel/Title"));
  ASSERT_TRUE(title);
  int white = 0;
  for (float y = title->min.y; y < title->min.y + title->size.y; ++y)
    for (float x = title->min.x; x < title->min.x + title->size.x; ++x)
      white += std::min({at(image, {x, y}).r, at(image, {x, y}).g, at(image, {x, y}).b}) > 0.9f;
  EXPECT_GT(white, 200);
  Screen::setRenderScale(3);
  EXPECT_FLOAT_EQ(Screen::renderScale(), 1.0f);
}

// In the automatic mode slow frames (under 30 a second) lower the view's scale, a step each
// second, down to its least and then without the sun's shadows; quick ones bring the shadows back
// and raise the scale again, never beyond the scale set.
TEST_F(WindowTest, TheAutomaticRenderScaleFollowsTheFrameRate) {
  if (!open(source / "content", "Showcase")) GTEST_SKIP() << "no window here: " << why;
  Screen::setRenderScale(0.9f);
  Screen::setRenderScaleAuto(true);
  auto run = [&](float seconds, Uint32 sleepMs) {
    for (double end = engine::Window::now() + seconds; engine::Window::now() < end;) {
      SDL_Delay(sleepMs);
      steps(1);
    }
  };
  run(2.5f, 45);
  float lowered = front->view().renderScale;
  EXPECT_LT(lowered, 0.85f);
  EXPECT_GE(lowered, 0.5f);
  EXPECT_FALSE(front->view().sparesShadows);
  run(3.5f, 45);
  EXPECT_FLOAT_EQ(front->view().renderScale, 0.5f);
  EXPECT_TRUE(front->view().sparesShadows) << "at the least scale the shadows go";
  run(2.5f, 0);
  EXPECT_FALSE(front->view().sparesShadows);
  EXPECT_GT(front->view().renderScale, 0.5f);
  EXPECT_LE(front->view().renderScale, 0.9f);
}

// A box in front of the right half of a sign: its letters show left of the box and not over it,
// and once the box stands behind the sign, on both sides.
TEST_F(WindowTest, WhatStandsInFrontOfALabelHidesItsLetters) {
  if (!open(source / "tests/window/fixtures/label", "Label")) GTEST_SKIP() << "no window: " << why;
  struct Case {
    float crateZ;
    bool rightHalfShows;
  };
  for (const Case c : {Case{6, false}, Case{14, true}}) {
    engine->world().findAny("Crate").setPosition({1.5f, 0, c.crateZ});
    steps(1);
    Image image = shot();
    int left = 0, right = 0;
    for (float y = 260; y < 460; ++y)
      for (float x = 340; x < 940; ++x) {
        Rgb p = at(image, {x, y});
        if (std::min({p.r, p.g, p.b}) > 0.8f) ++(x < 640 ? left : right);
      }
    EXPECT_GT(left, 500) << "crate at " << c.crateZ;
    if (c.rightHalfShows)
      EXPECT_GT(right, 500) << "crate at " << c.crateZ;
    else
      EXPECT_EQ(right, 0) << "crate at " << c.crateZ;
  }
}

TEST_F(WindowTest, AMaterialColourChangeShowsInTheNextFrame) {
  if (!open(source / "content", "Showcase")) GTEST_SKIP() << "no window here: " << why;
  Materials::setColor("ShowcaseBrick", {0.1f, 0.8f, 0.1f, 1});
  steps(1);
  // The limits reverse those of the showcase test, where the same box has red above 0.5 and green
  // below 0.2.
  Rgb box = at(shot(), onScreen("RedBox"));
  EXPECT_GT(box.g, 0.4f);
  EXPECT_LT(box.r, 0.3f);
}

TEST_F(WindowTest, TheListenerHearsFromTheDrawingCamera) {
  if (!open(source / "content", "Showcase")) GTEST_SKIP() << "no window here: " << why;
  SceneObject camera = engine->world().findAny("MainCamera");
  camera.setPosition({3, 4, -20});
  steps(1);
  // A cast to a reference throws if the engine runs with another backend, so the test fails
  // instead of reading the wrong object.
  auto& backend = dynamic_cast<engine::NullAudioBackend&>(engine->audio().backend());
  EXPECT_EQ(backend.listener(), (Vec3{3, 4, -20}));
  Vec3 ahead = backend.facing() * Vec3::forward();
  // The dot product of two unit directions is 1 when they agree. Comparing directions avoids the
  // two signs a quaternion may have for the same rotation.
  EXPECT_NEAR(dot(ahead, camera.rotation() * Vec3::forward()), 1, 1e-4);
}

TEST_F(WindowTest, AClickItsKeyAndTypingReachTheBindings) {
  if (!open(source / "tests/window/fixtures/click", "Click")) GTEST_SKIP() << "no window: " << why;
  auto* probe = script<ClickProbe>("Probe");
  click(centreOf("Canvas/Go"));
  steps(1);
  EXPECT_EQ(probe->clicks, 1);
  key(SDLK_h);
  steps(1);
  EXPECT_EQ(probe->clicks, 2) << "the button's key presses it";
  // From here to Return everything is handled in one step, so the queue's order matters: the click
  // must focus the field before the text and the keys arrive.
  click(centreOf("Canvas/Name"));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Copies UTF-8 into SDL's fixed buffer, bounded and terminated; the ş takes two bytes.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "Ayşe");
  push(text);
  key(SDLK_h);  // typed into the field, not the button's key
  key(SDLK_RETURN);
  steps(1);
  EXPECT_EQ(probe->edits, 1);
  EXPECT_EQ(probe->clicks, 2);
  EXPECT_EQ(engine->world().findAny("Canvas/Name").inputField().text(), "Ayşe");
}

TEST_F(WindowTest, TwoFingersHoldTwoPedalsAtOnce) {
  if (!open(source / "tests/window/fixtures/click", "Click")) GTEST_SKIP() << "no window: " << why;
  auto* probe = script<ClickProbe>("Probe");
  Vec2 brake = centreOf("Canvas/Brake"), throttle = centreOf("Canvas/Throttle");
  // The ids are arbitrary but must differ, as they alone say which finger a later event belongs
  // to.
  finger(SDL_FINGERDOWN, 7, brake);
  finger(SDL_FINGERDOWN, 9, throttle);
  steps(1);
  EXPECT_TRUE(probe->brake);
  EXPECT_TRUE(probe->throttle);
  finger(SDL_FINGERMOTION, 7, brake + Vec2{30, 0});  // the brake finger slides, still held
  finger(SDL_FINGERUP, 9, throttle);
  steps(1);
  EXPECT_TRUE(probe->brake);
  EXPECT_FALSE(probe->throttle);
  // Lifted 30 pixels from where it went down, and the pedal must still be let go.
  finger(SDL_FINGERUP, 7, brake + Vec2{30, 0});
  steps(1);
  EXPECT_FALSE(probe->brake);
}

TEST_F(WindowTest, F3ShowsAndHidesTheFrameTimeReadout) {
  if (!open(source / "tests/window/fixtures/click", "Click")) GTEST_SKIP() << "no window: " << why;
  SceneObject readout = engine->world().findAny("FrameTime");
  key(SDLK_F3);
  steps(1);
  EXPECT_TRUE(readout.activeSelf());
  key(SDLK_F3);
  steps(1);
  EXPECT_FALSE(readout.activeSelf());
}

// The game's quit ends the window's loop; a front end that cannot close (a page) says so instead
// and runs on.
TEST_F(WindowTest, TheGamesQuitEndsTheLoopOrIsAnswered) {
  if (!open(source / "tests/window/fixtures/click", "Click")) GTEST_SKIP() << "no window: " << why;
  int answered = 0;
  front->onQuitRequest([&] { ++answered; });
  engine->application().requestQuit();
  EXPECT_TRUE(front->step());
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(front->step()) << "answered once, not at every frame";
  EXPECT_EQ(answered, 1);
  front->onQuitRequest({});
  engine->application().requestQuit();
  EXPECT_FALSE(front->step());
}

// A second copy of the game on the same saves says so in its window, in the player's language.
TEST_F(WindowTest, ASecondCopySaysInItsWindowThatItsChangesWillNotBeKept) {
  struct Case {
    int dilSec;
    const char* says;
  };
  const Case cases[] = {
      {2,
       "Another copy of the game is using these saves; changes made in this window will not be "
       "kept"},
      {1,
       "Oyunun başka bir kopyası bu kayıtları kullanıyor; bu pencerede yapılan değişiklikler "
       "saklanmayacak"},
  };
  for (const Case& c : cases) {
    std::string dir = (fs::temp_directory_path() / "devriye-saves-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    {
      engine::SqliteSettingsStore first(dir);
      first.setInt("dilSec", c.dilSec);
    }
    int running = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);  // the first copy, still running
    ASSERT_EQ(flock(running, LOCK_EX), 0);
    bool opened = open(source / "tests/window/fixtures/click", "Click", dir);
    if (opened) {
      EXPECT_EQ(front->savesNotice(), c.says);
      Image image = shot();
      Rgb band = at(image, {1280 * 0.1f + 20, 720 * 0.055f});
      EXPECT_LT(band.r + band.g + band.b, 0.75f) << "the notice's band is drawn";
    }
    front.reset();
    engine.reset();
    close(running);
    fs::remove_all(dir);
    if (!opened) GTEST_SKIP() << "no window: " << why;
  }
}

TEST_F(WindowTest, KeysAndThePadDriveTheSameInputs) {
  if (!open(source / "tests/window/fixtures/click", "Click")) GTEST_SKIP() << "no window: " << why;
  // Pushed by hand rather than with key(), because the throttle has to be read while W is still
  // down.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_w;
  push(e);
  steps(1);
  EXPECT_EQ(engine->input().value("throttle"), 1);
  e.type = SDL_KEYUP;
  push(e);
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERAXISMOTION;
  pad.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // Half of the axis range to the left: -16384 / 32768 = -0.5.
  pad.caxis.value = -16384;
  push(pad);
  steps(1);
  EXPECT_EQ(engine->input().value("throttle"), 0);
  EXPECT_NEAR(engine->input().value("steer"), -0.5f, 0.01f);
  // The stick was never moved back, so only the focus loss can bring the steering to 0.
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  steps(1);
  EXPECT_EQ(engine->input().value("steer"), 0) << "nothing stays held past focus loss";
}

// The stand-in's adverts on the screen: the banner at the top centre once loaded (320 x 50 of the
// SDK's units, 2 pixels each at 720), and an interstitial that takes every click until closed.
TEST_F(WindowTest, TheHouseAdvertsShowAndTheInterstitialTakesTheClicks) {
  if (!open(source / "tests/window/fixtures/click", "Click")) GTEST_SKIP() << "no window: " << why;
  auto* probe = script<ClickProbe>("Probe");
  // At 640 x 100 pixels the centred banner spans x 320 to 960 and y 0 to 100, so these points lie
  // 10 pixels to either side of its lower edge.
  const Vec2 inBanner{340, 90}, belowIt{340, 110};
  auto card = [](Rgb c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; };
  // Declared outside the dispatched call so that both adverts live on after it; ad is shown later.
  BannerView banner;
  InterstitialAd ad;
  engine->dispatch([&] {
    banner = BannerView("unit", AdSize::banner(), AdPosition::Top);
    banner.loadAd(AdRequest{});
    ad = InterstitialAd("unit");
    ad.loadAd(AdRequest{});
  });
  EXPECT_FALSE(card(at(shot(), inBanner))) << "not loaded yet";
  // Advances the advert service alone by the whole load delay, instead of running that many
  // frames.
  engine->ads().update(engine::AdService::kLoadDelay);
  steps(1);
  Image loaded = shot();
  EXPECT_TRUE(card(at(loaded, inBanner)));
  EXPECT_FALSE(card(at(loaded, belowIt)));

  engine->dispatch([&] { ad.show(); });
  steps(1);
  EXPECT_TRUE(card(at(shot(), centreOf("Canvas/Go")))) << "the advert covers the screen";
  click(centreOf("Canvas/Go"));
  steps(1);
  EXPECT_EQ(probe->clicks, 0) << "the game below hears nothing";
  click({1280 - 20, 20});  // the close button in the top-right corner
  steps(1);
  EXPECT_FALSE(engine->ads().view({1280, 720}).interstitial);
  // The same click that counted nothing under the advert now counts once.
  click(centreOf("Canvas/Go"));
  steps(1);
  EXPECT_EQ(probe->clicks, 1);
}

TEST_F(WindowTest, FocusLossPausesAndSilencesUntilFocusReturns) {
  if (!open(source / "tests/window/fixtures/click", "Click")) GTEST_SKIP() << "no window: " << why;
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  steps(1);
  EXPECT_EQ(Time::scale(), 0) << "no city manager here: time freezes";
  EXPECT_EQ(Audio::volume(), 0);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  steps(1);
  EXPECT_EQ(Time::scale(), 1);
  EXPECT_EQ(Audio::volume(), 1);

  // Loaded after focus has come back, so the second half starts with time running and sound on.
  ASSERT_TRUE(engine->loadScene("Paused"));
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  steps(1);
  EXPECT_EQ(script<Genel>("Manager")->pauses, 1) << "the scene's own pause runs";
  EXPECT_EQ(Audio::volume(), 0);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  steps(1);
  // Genel set the scale to 0 itself, so regaining focus must not put it back to 1 as it did in the
  // scene without a manager.
  EXPECT_EQ(Time::scale(), 0) << "the game's pause menu resumes it, not the window";
}

}  // namespace
}  // namespace dv
