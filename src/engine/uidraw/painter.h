// Everything the window draws over the 3D view, through Dear ImGui's draw lists: the retained UI
// tree against the 2560 x 1440 reference canvas, the scripts' overlay labels, the
// loading overlay, the bindings panel and the developer console. Needs a current GL context.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/label_text.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/scene_script.h"

struct ImFont;

namespace dv::engine {

class World;
class UiSystem;

// The input field being typed into, and its text so far.
struct TextEdit {
  SceneObject field;
  std::string text;
};

// The developer console's panel: lines shown and the line being typed.
struct ConsolePanel {
  bool open = false;
  std::deque<std::string> lines;
  std::vector<std::string> history;
  char typing[512] = {};  // the line being typed
  // Runs a line and gives back what to print.
  std::function<std::string(const std::string&)> run;
};

class UiPainter {
 public:
  // Throws when the font cannot be loaded.
  UiPainter();
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // --- input, for the console's text line ---
  void pointer(Vec2 at, bool down);
  void wheel(float steps);
  void key(const std::string& name, bool down, bool ctrl);
  void text(const std::string& utf8);
  // The console takes the keyboard, or the pointer is over it.
  bool wantsKeyboard() const;
  bool wantsPointer() const;

  void beginFrame(Vec2 screen, float seconds);
  void uiTree(const World& world, const UiSystem& ui, const TextEdit* edit);
  // One of the scripts' overlay labels, in screen pixels, over everything else.
  void overlayLabel(Vec2 screenMin, Vec2 size, std::string_view text, const LabelStyle& style);
  // The loading bar at that share, dimming what is under it; with a caption, the scenes' own
  // loading overlay under it too (the old scene gone, the new one still being built).
  void loading(float progress, std::string_view caption = {});
  // A message of the game itself (about the saves) on a dark band, over everything else.
  void notice(Vec2 screenMin, Vec2 size, std::string_view text);
  // The advertising stand-in's house adverts, in screen pixels: the banner in its box, under the
  // UI tree drawn after it, and the interstitial over everything with its close button.
  void houseBanner(Vec2 min, Vec2 size, std::string_view text);
  void houseInterstitial(Vec2 closeMin, Vec2 closeSize, std::string_view text);
  void bindings(const std::string& title, const std::vector<std::string>& lines);
  void console(ConsolePanel& panel);
  // Draws what the frame gathered into the bound framebuffer.
  void endFrame();

  const ImFont& font() const { return *font_; }
  // The same letters for the renderer's 3D labels.
  LabelFont labelFont() const;

 private:
  void image(const World& world, const UiSystem& ui, SceneObject o);
  void textOf(const World& world, const UiSystem& ui, SceneObject o, float scale,
              const std::string* override);

  ImFont* font_ = nullptr;
  // A text's lines, kept from text to text so that a frame allocates none.
  std::vector<std::pair<const char*, const char*>> lines_;
  float overlayScale_ = 1;  // the screen's height over 1440
  double clock_ = 0;        // seconds, for the caret's blink
};

}  // namespace dv::engine
