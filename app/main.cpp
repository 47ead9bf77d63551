// devriye: the game's executable. The window is not built yet, so it runs headless: a play file,
// the content check, or the developer console on standard input.
#include <exception>
#include <iostream>

#include "app/console/console.h"
#include "app/console/options.h"
#include "app/console/play.h"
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

int run(const Options& o) {
  bool interactive = o.play.empty();
  Engine engine({.contentDir = contentDirOf(o),
                 .dataDir = o.dataDir,
                 .seed = o.seed,
                 .dt = o.dt,
                 .echoLog = interactive});
  // A play must not pass on saves it could not keep; the store has said why.
  if (!interactive && engine.storeHeldElsewhere()) return kUsageError;
  // Both report their content error on standard error themselves.
  if (!engine.loadBuildList()) return kUsageError;
  std::string first = o.scene.empty() ? engine.content().buildList().names.front() : o.scene;
  if (!engine.loadScene(first)) {
    std::cerr << "devriye: the first scene \"" << first << "\" could not be loaded\n";
    return kUsageError;
  }
  // Results (dump) on standard output; play and content errors on standard error.
  Console console(engine, std::cout);
  return interactive ? runStandardInput(console) : runPlayFile(console, o.play, std::cerr);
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
  if (o.windowed) {
    std::cerr << "devriye: the game window is not built yet; run devriye --headless for the "
                 "developer console, or --headless --play FILE\n";
    return kUsageError;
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
