// devriye in the browser: the window's front end run by the page's animation frames. The saves
// live in IndexedDB (web/pre.js mounts them at /data and loads them before main runs); the page
// learns the scene shown (window.dvScene), or why the game could not start (window.dvFailure),
// and can run console lines (dv_console) for its tests.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "app/window/front_end.h"
#include "engine/audio_device/openal_backend.h"
#include "engine/content/content.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "platform/runtime.h"

namespace {

using dv::engine::Engine;
using dv::frontend::FrontEnd;

// Where the data file puts the content, and where the saves' file system is mounted.
constexpr const char* kContentDir = "/content";
constexpr const char* kDataDir = "/data";
// The most device pixels the canvas holds to a CSS pixel: a phone's screen has two or three, more
// than its GPU fills at a steady rate. The page's tests lift it to draw every device pixel.
double mostPixelsPerCss = 1.5;

struct Game {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FrontEnd> frontEnd;
  std::string shownScene;
  bool ready = false;
};

// Lives until the page goes: the main loop never returns to main.
Game game;

void saveToIndexedDb() { EM_ASM(Module.dvSaveNow()); }

void showOnPage(const std::string& message) {
  std::cerr << "devriye: " << message << '\n';
  EM_ASM(
      {
        window.dvFailure = UTF8ToString($0);
        Module.setStatus(window.dvFailure);
      },
      message.c_str());
}

// The canvas holds at most mostPixelsPerCss device pixels to a CSS pixel and the browser
// stretches it over the page; the window counts its pixels from the canvas itself. Set again
// whenever the page or SDL changes it.
void fitCanvas() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  double pixels = std::min(emscripten_get_device_pixel_ratio(), mostPixelsPerCss);
  int width = std::max(1, static_cast<int>(std::lround(cssWidth * pixels)));
  int height = std::max(1, static_cast<int>(std::lround(cssHeight * pixels)));
  int now = 0, nowHeight = 0;
  emscripten_get_canvas_element_size("#canvas", &now, &nowHeight);
  if (now != width || nowHeight != height)
    emscripten_set_canvas_element_size("#canvas", width, height);
}

void frame(void*) {
  fitCanvas();
  game.frontEnd->step();
  const std::string& scene = game.engine->scenes().activeName();
  // A scene still being built over frames is not shown yet: only its loading screen is.
  if (scene != game.shownScene && !game.engine->replacingScene()) {
    game.shownScene = scene;
    EM_ASM({ window.dvScene = UTF8ToString($0); }, scene.c_str());
  }
  if (!game.ready) {
    game.ready = true;
    EM_ASM(if (Module.onGameReady) Module.onGameReady());
  }
}

bool start() {
  game.engine =
      std::make_unique<Engine>(dv::engine::EngineOptions{.contentDir = kContentDir,
                                                         .dataDir = kDataDir,
                                                         .savesWritten = saveToIndexedDb,
                                                         .launchUrls = true,
                                                         .loadPace = dv::engine::kWindowLoadPace,
                                                         .openAudio = dv::engine::openDeviceAudio});
  Engine& engine = *game.engine;
  if (!engine.loadBuildList()) {
    showOnPage("the content's build list could not be read");
    return false;
  }
  const std::string& first = engine.content().buildList().names.front();
  if (!engine.loadScene(first)) {
    showOnPage("the first scene \"" + first + "\" could not be loaded");
    return false;
  }
  std::string why;
  game.frontEnd = FrontEnd::open(engine, why);
  if (!game.frontEnd) {
    showOnPage("the game cannot draw here: " + why);
    return false;
  }
  // A page cannot close its own tab: the Exit button says so, and the game goes on.
  game.frontEnd->onQuitRequest([] { EM_ASM(Module.dvCannotClose()); });
  return true;
}

}  // namespace

// A console line for the page: "ok", "failed" or "error" on the first line, then what the
// command printed or why it did not pass. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dv_console(const char* line) {
  static std::string answer;
  if (!game.frontEnd) return answer.assign("error\nthe game has not started").c_str();
  std::string printed;
  dv::console::Result r = game.frontEnd->runLine(line, printed);
  using K = dv::console::Result::Kind;
  answer = r.kind == K::Ok ? "ok\n" + printed : r.kind == K::Failed ? "failed\n" : "error\n";
  if (r.kind != K::Ok) answer += r.message;
  return answer.c_str();
}

// The render scale and its automatic mode, as Screen::setRenderScale and
// Screen::setRenderScaleAuto set them, and the canvas's most device pixels to a CSS pixel: for
// the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE void dv_render_scale(float scale, int automatic,
                                                     double pixelsPerCss) {
  if (!game.engine) return;
  dv::Screen::setRenderScale(scale);
  dv::Screen::setRenderScaleAuto(automatic != 0);
  mostPixelsPerCss = pixelsPerCss;
}

int main() {
  try {
    if (!start()) return 1;
  } catch (const std::exception& e) {
    showOnPage(e.what());
    return 1;
  }
  emscripten_set_main_loop_arg(frame, nullptr, 0, 1);
  return 0;
}
