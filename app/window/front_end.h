// Window mode: the SDL window, the frame loop at the target frame rate, input from mouse, touch,
// keyboard and game controllers into the UI and the virtual inputs, the text input of input
// fields, pause on focus loss, and the developer console inside the window (the ` key).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/console/console.h"
#include "app/window/scene_view.h"
#include "engine/input/bindings.h"
#include "engine/window/window.h"

namespace dv::frontend {

// What focus loss changed, to put back when focus returns.
struct FocusPause {
  bool viaGame = false;  // the scene's own pause ran; the game resumes itself
  float timeScale = 1;
  float volume = 1;  // the volume to give back
};

class FrontEnd {
 public:
  // Nothing, with the reason in `why`, when no window can be opened. `size` 0: fit the display.
  static std::unique_ptr<FrontEnd> open(engine::Engine& engine, std::string& why, int width = 0,
                                        int height = 0);
  // On a window already open (whose context is current); throws when the font is missing.
  FrontEnd(engine::Engine& engine, std::unique_ptr<engine::Window> window);
  ~FrontEnd();

  // Runs frames until the window closes. Returns the exit code.
  int run();
  // One frame of the loop: events, queued console lines, the engine's frame (which draws and
  // swaps), pacing. False once the player has closed the window.
  bool step();

  // What the game's quit (the garage's Exit) does: by default the loop ends; a page, which cannot
  // close itself, says so instead.
  void onQuitRequest(std::function<void()> instead) { quitInstead_ = std::move(instead); }

  // Runs one console line now, between frames; what it printed goes to `printed`.
  console::Result runLine(const std::string& line, std::string& printed);
  console::Console& console() { return console_; }
  engine::Window& window() { return *window_; }
  // The notice about the saves on screen now, or empty.
  std::string savesNotice() const { return savesNoticeLeft_ > 0 ? savesNotice_ : std::string(); }
  SceneView& view() { return *view_; }

 private:
  void present();
  void handle(const engine::WindowEvent& e);
  void key(const engine::WindowEvent& e);
  void pointer(const engine::WindowEvent& e);
  bool adTakes(const engine::WindowEvent& e);
  void editKey(const std::string& name);
  void endEdit(bool keep);
  void toggleFrameTime();
  void focusLost();
  void focusGained();
  void runConsoleLines();
  std::vector<std::string> bindingLines() const;
  void pace(double frameStart);
  void adaptRenderScale();
  void stepRenderScale();
  void followFullScreen();
  void takeSavesNotices();
  void drawSavesNotice(engine::UiPainter& p) const;

  engine::Engine& engine_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<SceneView> view_;
  std::ostringstream consoleOut_;  // what console commands print
  console::Console console_;
  engine::ConsolePanel panel_;
  std::vector<std::string> queued_;  // console lines, run between frames
  std::optional<engine::TextEdit> edit_;
  std::optional<FocusPause> focusPause_;
  std::set<int> adPointers_;  // touches that began on a showing interstitial
  bool showBindings_ = false;
  bool wantedFullScreen_ = false;  // what the rules and the option last asked of the window
  bool quit_ = false;
  std::function<void()> quitInstead_;
  double lastFrame_ = 0;
  float frameSeconds_ = 0;
  // The 3D view's share of the surface now, and the frames counted towards its next change.
  float renderScale_ = 1;
  int scaleFrames_ = 0;
  float scaleSeconds_ = 0;
  std::string savesNotice_;    // the latest, in the language of the moment it came
  float savesNoticeLeft_ = 0;  // seconds it stays on screen
};

}  // namespace dv::frontend
