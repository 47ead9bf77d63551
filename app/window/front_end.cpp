#include "app/window/front_end.h"

#include <algorithm>

#include "app/window/saves_notices.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "engine/services/application_service.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "lang/action_captions.h"
#include "platform/fields.h"
#include "platform/runtime.h"

namespace dv::frontend {

using namespace engine;

namespace {

constexpr const char* kConsoleKey = "`";
constexpr float kMaxFrame = 0.1f;  // seconds, as the engine clamps it
// The automatic render scale looks at the frame rate over each second: below the first rate it
// draws fewer pixels, above the second more again, a step at a time.
constexpr float kScaleWindow = 1;  // seconds
constexpr float kSlowRate = 30;    // frames a second
constexpr float kQuickRate = 45;   // frames a second
constexpr float kScaleStep = 0.1f;
constexpr float kLeastScale = 0.5f;  // of the drawing surface's pixels
constexpr float kSavesNoticeSeconds = 10;

// The F1 list's title and the front end's own keys, in both languages.
constexpr lang::Caption kBindingsTitle{"Tuşlar (F1)", "Controls (F1)"};
struct KeyCaption {
  std::string_view key;
  lang::Caption does;
};
constexpr KeyCaption kFrontEndKeys[] = {
    {"F1", {"bu liste", "this list"}},
    {"F2", {"gölgeler açık / kapalı", "shadows on / off"}},
    {"F3", {"kare süresi göstergesi açık / kapalı", "the frame-time readout on / off"}},
    {"F4", {"görüntü kalitesi: yüksek, orta, düşük", "picture quality: high, medium, low"}},
    {"F11", {"tam ekran", "full screen"}},
    {kConsoleKey, {"geliştirici konsolu", "developer console"}},
};

// The first object carrying a script of that type, or an empty handle.
SceneObject withScript(const World& world, std::string_view type) {
  // An unknown type name gives an empty handle. Once an object is found the inner loop no longer
  // runs, so the first match stays.
  const auto* info = scriptTypes().find(type);
  SceneObject found;
  if (!info) return found;
  world.forEachObject([&](SceneObject o) {
    for (std::size_t i = 0; i < o.scriptCount() && !found; ++i)
      if (SceneScript* s = o.scriptAt(i); s && info->isInstance(*s)) found = o;
  });
  return found;
}

// What a player reads on a keyed button: its own text or its first label's, else its name.
std::string captionOf(SceneObject element) {
  if (element.text().exists() && !element.text().text().empty()) return element.text().text();
  for (std::size_t i = 0; i < element.childCount(); ++i)
    if (std::string c = captionOf(element.child(i)); c != element.child(i).name()) return c;
  return element.name();
}

// Removes one UTF-8 character: the continuation bytes (10xxxxxx) first, then the byte that leads
// them. For "é", stored as C3 A9, it pops A9 and then C3.
void popCharacter(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

std::unique_ptr<FrontEnd> FrontEnd::open(Engine& engine, std::string& why, int width, int height) {
  auto window = Window::open({.width = width, .height = height}, why);
  if (!window) return nullptr;
  return std::unique_ptr<FrontEnd>(new FrontEnd(engine, std::move(window)));
}

FrontEnd::FrontEnd(Engine& engine, std::unique_ptr<Window> window)
    : engine_(engine),
      window_(std::move(window)),
      view_(std::make_unique<SceneView>()),
      console_(engine, consoleOut_) {
  engine_.ui().setWindowOwnsScreen(true);
  engine_.setPresenter([this] { present(); });
  // A picture shows what the player sees: the game's own notices, not the developer's panels.
  console_.setScreenshot([this](const std::string& file) {
    return view_->screenshot(engine_, file, edit_ ? &*edit_ : nullptr,
                             [this](UiPainter& p) { drawSavesNotice(p); });
  });
  panel_.run = [this](const std::string& line) {
    queued_.push_back(line);
    return std::string();
  };
  window_->setVsync(true);
  lastFrame_ = Window::now();
}

// The presenter captures this, and the engine is only referenced, so it can outlive the window;
// the callback must be gone before the members it uses.
FrontEnd::~FrontEnd() { engine_.setPresenter({}); }

int FrontEnd::run() {
  while (step()) {
  }
  return 0;
}

bool FrontEnd::step() {
  double start = Window::now();
  for (const WindowEvent& e : window_->poll()) handle(e);
  if (quit_) return false;
  runConsoleLines();
  engine_.ui().setScreenSize(
      {static_cast<float>(window_->width()), static_cast<float>(window_->height())});
  frameSeconds_ = std::min(kMaxFrame, static_cast<float>(start - lastFrame_));
  lastFrame_ = start;
  adaptRenderScale();
  takeSavesNotices();
  engine_.frame(frameSeconds_);
  if (engine_.application().takeQuitRequest()) {
    if (quitInstead_)
      quitInstead_();
    else
      quit_ = true;
  }
  if (auto shake = engine_.input().takeRumble()) window_->rumble(shake->strength, shake->seconds);
  followFullScreen();
  pace(start);
  return !quit_;
}

// The 3D view's share of the drawing surface's pixels: the set render scale; in the automatic mode
// lower while frames are slow. The surface itself keeps every device pixel, which the UI, the
// touches and SDL's drawable size all count in.
void FrontEnd::adaptRenderScale() {
  const Picture& picture = engine_.ui().picture();
  float most = picture.renderScale;
  if (!picture.renderScaleAuto) {
    renderScale_ = most;
    view_->sparesShadows = false;
  } else {
    ++scaleFrames_;
    scaleSeconds_ += frameSeconds_;
    if (scaleSeconds_ >= kScaleWindow) stepRenderScale();
  }
  renderScale_ = std::clamp(renderScale_, std::min(kLeastScale, most), most);
  view_->renderScale = renderScale_;
}

// A slow second lowers the scale, and at its least leaves the sun's shadows out; a quick one
// brings the shadows back first, then raises the scale.
void FrontEnd::stepRenderScale() {
  float rate = static_cast<float>(scaleFrames_) / scaleSeconds_;
  scaleFrames_ = 0;
  scaleSeconds_ = 0;
  if (rate < kSlowRate) {
    if (renderScale_ > kLeastScale)
      renderScale_ -= kScaleStep;
    else
      view_->sparesShadows = true;
  } else if (rate > kQuickRate) {
    if (view_->sparesShadows)
      view_->sparesShadows = false;
    else
      renderScale_ += kScaleStep;
  }
}

void FrontEnd::present() {
  view_->draw(engine_, window_->width(), window_->height(), frameSeconds_,
              edit_ ? &*edit_ : nullptr, [this](UiPainter& p) {
                if (showBindings_)
                  p.bindings(std::string(kBindingsTitle.in(chosenTongue())), bindingLines());
                drawSavesNotice(p);
                p.console(panel_);
              });
  engine_.audio().setListener(view_->eye(), view_->facing());
  window_->swap();
}

// The desktop window goes full screen when the rules ask for it and the player's option lets
// it; F11 still flips it by hand.
void FrontEnd::followFullScreen() {
#ifdef __EMSCRIPTEN__
  return;  // the page asks for full screen itself, at the first touch
#endif
  bool wanted = Screen::windowFullScreen() && Screen::fullScreen();
  if (wanted != wantedFullScreen_ && wanted != window_->fullScreen()) window_->toggleFullScreen();
  wantedFullScreen_ = wanted;
}

// Each notice shows once, for a while; a later one takes its place.
void FrontEnd::takeSavesNotices() {
  savesNoticeLeft_ -= frameSeconds_;
  std::vector<SavesNotice> notices = engine_.takeSavesNotices();
  if (notices.empty()) return;
  savesNotice_ = savesNoticeText(notices.back(), chosenTongue());
  savesNoticeLeft_ = kSavesNoticeSeconds;
}

// A band across the top of the screen, over the game's own UI.
void FrontEnd::drawSavesNotice(UiPainter& p) const {
  if (savesNoticeLeft_ <= 0) return;
  Vec2 screen = engine_.ui().screenSize();
  p.notice({screen.x * 0.1f, screen.y * 0.02f}, {screen.x * 0.8f, screen.y * 0.07f}, savesNotice_);
}

// The target frame rate with the display's vsync; a rate below the display's is kept by
// sleeping out the rest of each frame.
void FrontEnd::pace(double frameStart) {
  int target = engine_.ui().targetFrameRate();
  // Without a positive target, vsync alone sets the pace.
  if (target <= 0) return;
  // At a target of 30, a frame that has used 10 ms leaves about 23 ms to sleep.
  double left = frameStart + 1.0 / target - Window::now();
  Window::sleep(left);
}

void FrontEnd::handle(const WindowEvent& e) {
  using K = WindowEvent::Kind;
  switch (e.kind) {
    case K::Quit:
      quit_ = true;
      break;
    case K::FocusLost:
      focusLost();
      break;
    case K::FocusGained:
      focusGained();
      break;
    case K::Key:
      key(e);
      break;
    case K::Text:
      if (panel_.open)
        view_->painter().text(e.name);
      else if (edit_)
        edit_->text += e.name;
      break;
    case K::PointerDown:
    case K::PointerMove:
    case K::PointerUp:
      pointer(e);
      break;
    case K::Wheel:
      view_->painter().wheel(e.value);
      break;
    case K::Axis:
      engine_.binder().axis(e.name, e.value);
      break;
  }
}

void FrontEnd::key(const WindowEvent& e) {
  if (e.down && !e.repeat) {
    if (e.name == "F11") return window_->toggleFullScreen();
    if (e.name == "F1") {
      showBindings_ = !showBindings_;
      return;
    }
    if (e.name == "F2") return Screen::setShadows(!Screen::shadows());
    if (e.name == "F3") return toggleFrameTime();
    if (e.name == "F4") {
      // High, medium, low and round again; a chosen step is not lowered further by itself.
      int next = (static_cast<int>(view_->quality.quality()) + 2) % 3;
      view_->quality = engine::QualityGovernor(static_cast<engine::ImageQuality>(next));
      view_->lowerWhenSlow = false;
      return;
    }
    if (e.name == kConsoleKey) {
      panel_.open = !panel_.open;
      window_->setTextInput(panel_.open || edit_);
      return;
    }
  }
  view_->painter().key(e.name, e.down, e.ctrl);
  if (panel_.open) return;  // the console has the keyboard
  if (edit_) {
    if (e.down) editKey(e.name);
    return;
  }
  if (e.repeat) return;
  engine_.pressKey(e.name, e.down);
}

void FrontEnd::editKey(const std::string& name) {
  if (name == "Backspace") popCharacter(edit_->text);
  if (name == "Return" || name == "Keypad Enter") endEdit(true);
  if (name == "Escape") endEdit(false);
}

// Ends the edit, handing its text to the UI when keep is true and discarding it otherwise. The
// edit is copied and cleared before the dispatch, so handlers run with no edit open.
void FrontEnd::endEdit(bool keep) {
  TextEdit edit = *edit_;
  edit_.reset();
  window_->setTextInput(panel_.open);
  if (keep) engine_.dispatch([&] { engine_.ui().endEdit(edit.field, edit.text); });
}

void FrontEnd::pointer(const WindowEvent& e) {
  using K = WindowEvent::Kind;
  // The painter follows pointer 0 alone, and counts it as pressed only while it is down and not on
  // its release.
  if (e.pointer == 0) view_->painter().pointer(e.at, e.kind != K::PointerUp && e.down);
  if (panel_.open && view_->painter().wantsPointer()) return;
  UiSystem& ui = engine_.ui();
  if (adTakes(e)) return;
  if (e.kind == K::PointerDown) {
    SceneObject target = ui.pressTarget(e.at);
    bool field = uiPart<InputFieldComponent>(engine_.world(), target) != nullptr;
    // Pressing anywhere else commits the edit before the press itself is dispatched. Going from
    // field A to field B thus ends A with its text kept, then opens an edit on B; pressing A again
    // leaves its edit as it is.
    if (edit_ && edit_->field != target) endEdit(true);
    if (field && !edit_) {
      edit_ = TextEdit{target, uiPart<InputFieldComponent>(engine_.world(), target)->text};
      window_->setTextInput(true);
    }
    engine_.dispatch([&] { ui.pointerDown(e.at, e.pointer); });
  } else if (e.kind == K::PointerUp) {
    engine_.dispatch([&] { ui.pointerUp(e.at, e.pointer); });
  } else if (e.down) {
    // Moves count only while the pointer is down; hovering is not passed on.
    engine_.dispatch([&] { ui.pointerMove(e.at, e.pointer); });
  }
}

// A showing interstitial covers the game: the touches that begin on it never reach the UI, up to
// and including their release.
bool FrontEnd::adTakes(const engine::WindowEvent& e) {
  using K = WindowEvent::Kind;
  // The pointer is remembered by its id, so its moves and release stay away from the UI even if
  // the advert closes in between.
  if (e.kind == K::PointerDown && engine_.ads().tap(engine_.ui().screenSize(), e.at))
    adPointers_.insert(e.pointer);
  if (!adPointers_.count(e.pointer)) return false;
  if (e.kind == K::PointerUp) adPointers_.erase(e.pointer);
  return true;
}

// The frame-time readout is the fpsShow script's overlay; the scene keeps its object inactive
// until someone wants to see it.
void FrontEnd::toggleFrameTime() {
  if (SceneObject readout = withScript(engine_.world(), "fpsShow"))
    engine_.dispatch([&] { readout.setActive(!readout.activeSelf()); });
}

// Focus loss pauses through the scene's own pause (the city manager's Pause) when it has one,
// else freezes time; either way nothing is left sounding.
void FrontEnd::focusLost() {
  engine_.binder().releaseAll();
  if (focusPause_) return;
  FocusPause pause{.timeScale = engine_.clock().scale};
  if (SceneObject manager = withScript(engine_.world(), "Genel")) {
    pause.viaGame = true;
    engine_.dispatch([&] { Binding{manager, "Genel", "Pause"}.invoke(); });
  } else {
    engine_.clock().scale = 0;
  }
  pause.volume = engine_.audio().volume();
  engine_.audio().setVolume(0);
  focusPause_ = pause;
}

// Undoes focusLost. The time scale is restored only if it was frozen here; after the scene's own
// Pause, resuming is left to the scene and just the volume returns.
void FrontEnd::focusGained() {
  if (!focusPause_) return;
  if (!focusPause_->viaGame) engine_.clock().scale = focusPause_->timeScale;
  engine_.audio().setVolume(focusPause_->volume);
  focusPause_.reset();
}

void FrontEnd::runConsoleLines() {
  std::vector<std::string> lines;
  // Swapping the queue out first means a line queued while these run waits for the next step.
  lines.swap(queued_);
  for (const std::string& line : lines) {
    std::string out;
    console::Result r = runLine(line, out);
    if (!out.empty()) panel_.lines.push_back(out);
    if (r.kind == console::Result::Kind::Failed) panel_.lines.push_back(r.message);
    if (r.kind == console::Result::Kind::Error) panel_.lines.push_back("error: " + r.message);
  }
}

console::Result FrontEnd::runLine(const std::string& line, std::string& printed) {
  console::Result r = console_.execute(line);
  printed = consoleOut_.str();
  // The console writes every command into this one stream, so it is emptied for the next line's
  // output.
  consoleOut_.str({});
  return r;
}

// Each binding by what it does in the chosen language; a binding the captions do not name keeps
// the engine's own words.
std::vector<std::string> FrontEnd::bindingLines() const {
  lang::Tongue tongue = chosenTongue();
  std::vector<std::string> lines;
  for (const KeyCaption& k : kFrontEndKeys)
    lines.push_back(std::string(k.key) + "  " + std::string(k.does.in(tongue)));
  for (const InputBinding& b : inputBindings()) {
    const lang::Caption* does = lang::actionCaption(b.input, b.scale, b.source.starts_with("Pad "));
    lines.push_back(b.source + "  " + std::string(does ? does->in(tongue) : b.help));
  }
  for (const auto& [key, element] : engine_.ui().keyedElements())
    lines.push_back(std::string(engine_.bindings().pressedBy(key)) + "  " + captionOf(element));
  return lines;
}

}  // namespace dv::frontend
