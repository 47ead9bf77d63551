// devriye: the game's executable. With a display it opens the game window; headless it runs a
// play file, the content check, or the developer console on standard input.
#include <exception>
#include <iostream>

#include "app/console/console.h"
#include "app/console/options.h"
#include "app/console/play.h"
#include "app/window/front_end.h"
#include "app/window/offscreen.h"
#include "engine/audio_device/openal_backend.h"
#include "engine/content/content.h"
#include "engine/runtime/engine.h"

namespace {

using namespace dv::console;
using dv::engine::Engine;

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

// A play, offscreen pictures included when --render asks for them. Results (dump) on standard
// output; play and content errors on standard error.
int play(Engine& engine, const Options& o) {
  Console console(engine, std::cout);
  std::unique_ptr<dv::frontend::OffscreenView> view;
  if (o.render) {
    std::string why;
    view = dv::frontend::OffscreenView::open(why);
    if (!view) {
      std::cerr << "devriye: --render needs a display to draw on (" << why
                << "); run the play under Xvfb\n";
      return kUsageError;
    }
    console.setScreenshot([&](const std::string& file) { return view->screenshot(engine, file); });
  }
  return runPlayFile(console, o.play, std::cerr);
}

int headlessConsole(Engine& engine) {
  Console console(engine, std::cout);
  return runStandardInput(console);
}

// The window when there is a display; else, unless the window was asked for, the console.
int interactiveRun(Engine& engine, const Options& o) {
  if (o.headless) return headlessConsole(engine);
  std::string why;
  auto window = dv::frontend::FrontEnd::open(engine, why);
  if (window) return window->run();
  if (o.windowed) {
    std::cerr << "devriye: cannot open the game window: " << why << '\n';
    return kUsageError;
  }
  std::cout << "Devriye: " << why << ", so no game window; running headless instead.\n";
  return headlessConsole(engine);
}

int run(const Options& o) {
  bool interactive = o.play.empty();
  Engine engine({.contentDir = contentDirOf(o),
                 .dataDir = o.dataDir,
                 .seed = o.seed,
                 .dt = o.dt,
                 .echoLog = interactive,
                 // Only the window plays sound; plays and the headless console stay silent.
                 .openAudio = interactive && !o.headless ? dv::engine::openDeviceAudio : nullptr});
  // A play must not pass on saves it could not keep; the store has said why.
  if (!interactive && engine.storeHeldElsewhere()) return kUsageError;
  // Both report their content error on standard error themselves.
  if (!engine.loadBuildList()) return kUsageError;
  std::string first = o.scene.empty() ? engine.content().buildList().names.front() : o.scene;
  if (!engine.loadScene(first)) {
    std::cerr << "devriye: the first scene \"" << first << "\" could not be loaded\n";
    return kUsageError;
  }
  return interactive ? interactiveRun(engine, o) : play(engine, o);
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
