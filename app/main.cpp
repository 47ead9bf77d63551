// devriye: the game's executable. With a display it opens the game window, with sound; headless
// it runs a play file, the content check, or the developer console on standard input.
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "app/console/console.h"
#include "app/console/options.h"
#include "app/console/play.h"
#include "app/window/front_end.h"
#include "app/window/offscreen.h"
#include "engine/audio_device/openal_backend.h"
#include "engine/content/content.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace dv::console;
using dv::engine::Engine;
using dv::engine::EngineOptions;

int checkContent(const Options& o) {
  // The check reads content only; the settings store stays in memory, untouched.
  Engine engine({.contentDir = contentDirOf(o), .memoryStore = true});
  auto errors = engine.content().checkAll();
  for (const auto& error : errors) std::cerr << error.text() << '\n';
  if (!errors.empty()) return kUsageError;
  std::cout << "content OK: every scene of the build list loads ("
            << engine.content().buildList().names.size() << " scenes)\n";
  return kPassed;
}

// Only the window opens the sound device, and builds a scene over frames, its loading bar drawn
// between them; the headless runtime stays silent and builds each scene in one go.
EngineOptions engineOptions(const Options& o, bool window) {
  return {.contentDir = contentDirOf(o),
          .dataDir = o.dataDir,
          .seed = o.seed,
          .dt = o.dt,
          .echoLog = o.play.empty(),
          .loadPace = window ? dv::engine::kWindowLoadPace : dv::engine::LoadPace{},
          .openAudio = window ? &dv::engine::openDeviceAudio : nullptr};
}

// The build list and the first scene; an exit code when they cannot be had.
std::optional<int> prepare(Engine& engine, const Options& o) {
  // A play must not pass on saves it cannot keep; the store has said why.
  if (!o.play.empty() && !engine.savesKept()) return kUsageError;
  // Both report their content error on standard error themselves.
  if (!engine.loadBuildList()) return kUsageError;
  std::string first = o.scene.empty() ? engine.content().buildList().names.front() : o.scene;
  if (!engine.loadScene(first)) {
    std::cerr << "devriye: the first scene \"" << first << "\" could not be loaded\n";
    return kUsageError;
  }
  return std::nullopt;
}

// A run that could not save must not end as a success: it says what became of the changes.
int withSavesChecked(Engine& engine, int code) {
  engine.quietMoment();
  if (!engine.savesFailed()) return code;
  std::size_t lost = engine.savesPending();
  std::cerr << "devriye: saving failed during the run; "
            << (lost == 0 ? std::string("every change was written in the end")
                          : std::to_string(lost) + " changes could not be written")
            << '\n';
  return code == kPassed ? kUsageError : code;
}

// A play, with offscreen pictures when --render asks for them, or the console on standard input.
int headless(const Options& o) {
  Engine engine(engineOptions(o, false));
  // Fixed before the first scene, whose resolution request must not undo it.
  if (o.width > 0) {
    engine.ui().setScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    engine.ui().setWindowOwnsScreen(true);
  }
  if (auto code = prepare(engine, o)) return *code;
  // Results (dump) on standard output; play and content errors on standard error.
  Console console(engine, std::cout);
  if (o.play.empty()) return withSavesChecked(engine, runStandardInput(console));
  std::unique_ptr<dv::frontend::OffscreenView> view;
  if (o.render) {
    std::string why;
    view = dv::frontend::OffscreenView::open(why);
    if (!view) {
      std::cerr << "devriye: --render found no OpenGL to draw with (" << why
                << "); run the play under Xvfb\n";
      return kUsageError;
    }
    console.setScreenshot([&](const std::string& file) { return view->screenshot(engine, file); });
  }
  return withSavesChecked(engine, runPlayFile(console, o.play, std::cerr));
}

int windowed(const Options& o, std::unique_ptr<dv::engine::Window> window) {
  Engine engine(engineOptions(o, true));
  if (auto code = prepare(engine, o)) return *code;
  int code = dv::frontend::FrontEnd(engine, std::move(window)).run();
  return withSavesChecked(engine, code);
}

// The window when there is a display; else, unless the window was asked for, the console.
int run(const Options& o) {
  if (o.headless || !o.play.empty()) return headless(o);
  std::string why;
  if (auto window = dv::engine::Window::open({}, why)) return windowed(o, std::move(window));
  if (o.windowed) {
    std::cerr << "devriye: cannot open the game window: " << why << '\n';
    return kUsageError;
  }
  std::cerr << "devriye: " << why << ", so no game window; running headless instead\n";
  return headless(o);
}

int start(const std::vector<std::string>& args) {
  ParsedOptions parsed = parseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "devriye: " << parsed.error << "\nrun devriye --help for every option\n";
    return kUsageError;
  }
  const Options& o = parsed.options;
  if (o.help) {
    std::cout << helpText();
    return kPassed;
  }
  if (std::string problem = contentFolderProblem(contentDirOf(o)); !problem.empty()) {
    std::cerr << "devriye: " << problem << '\n';
    return kUsageError;
  }
  return o.checkContent ? checkContent(o) : run(o);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return start(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "devriye: " << e.what() << '\n';
    return kUsageError;
  }
}
