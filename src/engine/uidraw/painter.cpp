/*
 * Owns the ImGui context and its OpenGL 3 backend, and draws the game's overlays, adverts, loading
 * screen and console through them. Input calls write straight into ImGuiIO, and the next
 * beginFrame makes ImGui act on them. Drawing calls belong between beginFrame and endFrame, which
 * renders what they queued. Overlays go to the foreground list, above ImGui's windows, and the
 * banner to the background list beneath them. They share font_, set in the constructor, and some
 * also overlayScale_, which beginFrame refreshes from the screen height.
 */
#include "engine/uidraw/painter.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include <stdexcept>

#include "engine/uidraw/font.h"

namespace dv::engine {

namespace {

// Keys the console's text line understands, by their names in the window's events.
struct NamedKey {
  const char* name;
  ImGuiKey key;
};
constexpr NamedKey kKeys[] = {
    {"Tab", ImGuiKey_Tab},
    {"Left", ImGuiKey_LeftArrow},
    {"Right", ImGuiKey_RightArrow},
    {"Up", ImGuiKey_UpArrow},
    {"Down", ImGuiKey_DownArrow},
    {"Home", ImGuiKey_Home},
    {"End", ImGuiKey_End},
    {"Delete", ImGuiKey_Delete},
    {"Backspace", ImGuiKey_Backspace},
    {"Return", ImGuiKey_Enter},
    {"Escape", ImGuiKey_Escape},
    {"Keypad Enter", ImGuiKey_KeyPadEnter},
    {"A", ImGuiKey_A},
    {"C", ImGuiKey_C},
    {"V", ImGuiKey_V},
    {"X", ImGuiKey_X},
    {"Y", ImGuiKey_Y},
    {"Z", ImGuiKey_Z},
};

constexpr float kOverlayPixels = 26;  // line height of the scripts' overlay labels at 1440 p

ImU32 packed(Color c) {
  return ImGui::ColorConvertFloat4ToU32({clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)});
}

}  // namespace

UiPainter::UiPainter() {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is saved
  // Maps each key to a KeysDown slot of the same number, which lets key() index KeysDown by the
  // ImGuiKey itself.
  for (const NamedKey& k : kKeys) io.KeyMap[k.key] = k.key;
  std::string why;
  font_ = addGameFont(*io.Fonts, why);
  // A constructor that throws gets no destructor call, so the context is destroyed here. The
  // OpenGL backend starts further down and needs no undoing yet.
  if (!font_) {
    ImGui::DestroyContext();
    throw std::runtime_error(why);
  }
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 4;
  // The two literals are joined at compile time, so DV_GLSL_VERSION must be a string literal, not
  // a number.
  ImGui_ImplOpenGL3_Init("#version " DV_GLSL_VERSION);
}

UiPainter::~UiPainter() {
  // The backend goes first, as its shutdown still reaches into the ImGui context.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

void UiPainter::pointer(Vec2 at, bool down) {
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = {at.x, at.y};
  io.MouseDown[0] = down;
}

// Added up, not assigned, so several wheel events within one frame all count; ImGui clears the sum
// when the frame ends.
void UiPainter::wheel(float steps) { ImGui::GetIO().MouseWheel += steps; }

void UiPainter::key(const std::string& name, bool down, bool ctrl) {
  ImGuiIO& io = ImGui::GetIO();
  // Ctrl is taken over even when the name is not in kKeys; such a key changes nothing else.
  io.KeyCtrl = ctrl;
  for (const NamedKey& k : kKeys)
    if (name == k.name) io.KeysDown[k.key] = down;
}

void UiPainter::text(const std::string& utf8) {
  ImGui::GetIO().AddInputCharactersUTF8(utf8.c_str());
}

// ImGui works out both flags in NewFrame, so the answers date from the last beginFrame.
bool UiPainter::wantsKeyboard() const { return ImGui::GetIO().WantTextInput; }
bool UiPainter::wantsPointer() const { return ImGui::GetIO().WantCaptureMouse; }

void UiPainter::beginFrame(Vec2 screen, float seconds) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {screen.x, screen.y};
  // ImGui requires a positive time step, so a zero or negative one counts as a sixtieth of a
  // second.
  io.DeltaTime = seconds > 0 ? seconds : 1.0f / 60;
  clock_ += io.DeltaTime;
  // The UI is drawn at the window's pixels, so the baked font scales with the canvas.
  io.FontGlobalScale = std::max(0.32f, screen.y / 1440.0f * 0.6f);
  // ImGui's own windows use the global scale: 1440 lines give 0.6, showing the 48 baked pixels at
  // 28.8, and the 0.32 floor holds below 768 lines. Overlays pass their pixel size to the draw
  // list themselves; overlayScale_ is 1 at 1440 lines and has no floor.
  overlayScale_ = screen.y / 1440.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
}

// A label's own size is in pixels; without one it is the overlay's line height at this screen.
void UiPainter::overlayLabel(Vec2 screenMin, Vec2 size, std::string_view text,
                             const LabelStyle& style) {
  ImDrawList* d = ImGui::GetForegroundDrawList();
  // On a 720-line screen the default 26 would shrink to 13, so the floor makes it 14.
  float px = style.fontSize > 0 ? static_cast<float>(style.fontSize)
                                : std::max(14.0f, kOverlayPixels * overlayScale_);
  const char* b = text.data();
  const char* e = b + text.size();
  // Zero tells ImGui not to wrap, so a label without a width stays on one line.
  float wrap = size.x > 0 ? size.x : 0;
  ImVec2 extent = font_->CalcTextSizeA(px, FLT_MAX, wrap, b, e);
  using A = LabelStyle::Alignment;
  float x = screenMin.x, y = screenMin.y;
  // Every alignment but UpperLeft centres across, and MiddleCenter also centres down. With a width
  // of 0, a text 80 pixels wide moves 40 to the left and so is centred on screenMin.x.
  if (style.alignment != A::UpperLeft) x += (size.x - extent.x) / 2;
  if (style.alignment == A::MiddleCenter) y += (size.y - extent.y) / 2;
  // The shadow, one pixel down and right, goes first so that the text covers it.
  d->AddText(font_, px, {x + 1, y + 1}, IM_COL32(0, 0, 0, 200), b, e, wrap);
  d->AddText(font_, px, {x, y}, packed(style.color), b, e, wrap);
}

void UiPainter::notice(Vec2 screenMin, Vec2 size, std::string_view text) {
  ImGui::GetForegroundDrawList()->AddRectFilled({screenMin.x, screenMin.y},
                                                {screenMin.x + size.x, screenMin.y + size.y},
                                                IM_COL32(20, 20, 20, 215), 8 * overlayScale_);
  // The text follows the box, not the screen: a box 60 high gives 25 pixels, and 14 is the least.
  overlayLabel(screenMin, size, text,
               {.alignment = LabelStyle::Alignment::MiddleCenter,
                .fontSize = std::max(14, static_cast<int>(size.y * 0.42f))});
}

LabelFont UiPainter::labelFont() const { return labelFontOf(*ImGui::GetIO().Fonts, *font_); }

namespace {
// The scenes' own loading overlays: black, their caption of 84 reference pixels in the middle.
constexpr float kCaptionPixels = 84;
}  // namespace

void UiPainter::loading(float progress, std::string_view caption) {
  ImDrawList* d = ImGui::GetForegroundDrawList();
  ImVec2 screen = ImGui::GetIO().DisplaySize;
  // Once the old scene is gone its overlay is drawn here as it was, so the screen does not jump.
  if (!caption.empty()) {
    d->AddRectFilled({0, 0}, screen, IM_COL32_BLACK);
    // The tighter direction decides, so the caption also shrinks on narrow windows; 1920 by 1080
    // gives 0.75 and 63 pixels.
    float px = kCaptionPixels * std::min(screen.x / 2560, screen.y / 1440);
    const char* b = caption.data();
    const char* e = b + caption.size();
    ImVec2 size = font_->CalcTextSizeA(px, FLT_MAX, 0, b, e);
    d->AddText(font_, px, {(screen.x - size.x) / 2, (screen.y - size.y) / 2}, IM_COL32_WHITE, b, e);
  }
  // Drawn after the caption, so it dims that as well as a scene still showing beneath: white keeps
  // about a third of its brightness.
  d->AddRectFilled({0, 0}, screen, IM_COL32(0, 0, 0, 170));
  float w = screen.x * 0.4f, h = std::max(8.0f, screen.y * 0.02f);
  ImVec2 lo{(screen.x - w) / 2, screen.y * 0.57f};
  d->AddRect(lo, {lo.x + w, lo.y + h}, IM_COL32_WHITE, h / 2);
  d->AddRectFilled(lo, {lo.x + w * clamp01(progress), lo.y + h}, IM_COL32_WHITE, h / 2);
  // The cast cuts off the fraction, so 0.999 reads 99% and 100% appears only once progress reaches
  // 1.
  std::string percent = std::to_string(static_cast<int>(clamp01(progress) * 100)) + "%";
  float px = h * 2.5f;
  ImVec2 size = font_->CalcTextSizeA(px, FLT_MAX, 0, percent.c_str());
  // Below the bar: the scene's own "Loading..." caption sits above it.
  d->AddText(font_, px, {(screen.x - size.x) / 2, lo.y + h + size.y * 0.4f}, IM_COL32_WHITE,
             percent.c_str());
}

namespace {
// The house adverts' look: a light card with the maker's blue, like the network's own.
constexpr ImU32 kAdCard = IM_COL32(250, 250, 252, 255);
constexpr ImU32 kAdInk = IM_COL32(20, 60, 160, 255);
constexpr ImU32 kAdBadge = IM_COL32(240, 180, 30, 255);

// Centres one unwrapped line in the box; text wider than the box sticks out equally on both sides.
void centredText(ImDrawList* d, ImFont* font, float px, ImVec2 lo, ImVec2 hi, ImU32 colour,
                 std::string_view text) {
  const char* b = text.data();
  const char* e = b + text.size();
  ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0, b, e);
  d->AddText(font, px, {(lo.x + hi.x - size.x) / 2, (lo.y + hi.y - size.y) / 2}, colour, b, e);
}

// The small "Ad" mark every advert carries in its corner.
void adMark(ImDrawList* d, ImFont* font, ImVec2 at, float h) {
  d->AddRectFilled(at, {at.x + h * 1.6f, at.y + h}, kAdBadge, h * 0.2f);
  centredText(d, font, h * 0.8f, at, {at.x + h * 1.6f, at.y + h}, IM_COL32(30, 30, 30, 255), "Ad");
}
}  // namespace

void UiPainter::houseBanner(Vec2 min, Vec2 size, std::string_view text) {
  ImDrawList* d = ImGui::GetBackgroundDrawList();
  ImVec2 lo{min.x, min.y}, hi{min.x + size.x, min.y + size.y};
  d->AddRectFilled(lo, hi, kAdCard);
  // Text, border and mark are sized from the banner's height alone, so a long text is not shrunk
  // to its width.
  d->AddRect(lo, hi, kAdInk, 0, 0, std::max(1.0f, size.y * 0.03f));
  centredText(d, font_, size.y * 0.4f, lo, hi, kAdInk, text);
  adMark(d, font_, {lo.x + size.y * 0.08f, lo.y + size.y * 0.08f}, size.y * 0.22f);
}

void UiPainter::houseInterstitial(Vec2 closeMin, Vec2 closeSize, std::string_view text) {
  ImDrawList* d = ImGui::GetForegroundDrawList();
  ImVec2 screen = ImGui::GetIO().DisplaySize;
  // The card is opaque and in the foreground list, so it hides the game and ImGui's windows alike.
  d->AddRectFilled({0, 0}, screen, kAdCard);
  centredText(d, font_, screen.y * 0.09f, {0, 0}, screen, kAdInk, text);
  adMark(d, font_, {screen.y * 0.03f, screen.y * 0.03f}, screen.y * 0.05f);
  ImVec2 lo{closeMin.x, closeMin.y}, hi{closeMin.x + closeSize.x, closeMin.y + closeSize.y};
  // The close button is only drawn here; presses on it are not looked at. A radius of half the
  // height makes its ends round.
  d->AddRectFilled(lo, hi, IM_COL32(40, 40, 48, 220), closeSize.y * 0.5f);
  centredText(d, font_, closeSize.y * 0.7f, lo, hi, IM_COL32_WHITE, "×");
}

void UiPainter::bindings(const std::string& title, const std::vector<std::string>& lines) {
  // At the bottom right, clear of the console, which opens over the top of the screen.
  // It fits the window, scrolling when the scene keys more buttons than there are lines, and
  // stays over every other window.
  ImVec2 screen = ImGui::GetIO().DisplaySize;
  // The pivot {1, 1} pins the window's lower right corner, so as it resizes to its lines it grows
  // up and to the left.
  ImGui::SetNextWindowPos({screen.x - 20, screen.y - 20}, ImGuiCond_Always, {1, 1});
  ImGui::SetNextWindowSizeConstraints({0, 0}, {screen.x - 40, screen.y - 40});
  ImGui::SetNextWindowBgAlpha(0.92f);
  // One window whatever the title's language.
  std::string label = title + "###bindings";
  ImGui::Begin(
      label.c_str(), nullptr,
      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  for (const std::string& line : lines) ImGui::TextUnformatted(line.c_str());
  ImGui::End();
}

void UiPainter::console(ConsolePanel& panel) {
  if (!panel.open) return;
  // Counts entries of panel.lines, so a command's output, pushed as one string, counts once
  // however many line breaks it holds.
  constexpr std::size_t kKeptLines = 400;
  ImVec2 screen = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Always);
  ImGui::SetNextWindowSize({screen.x, screen.y * 0.45f}, ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.9f);
  ImGui::Begin("Console (`)", nullptr,
               ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
  float line = ImGui::GetFrameHeightWithSpacing();
  // The negative height leaves room for the input line below the scrolling part.
  ImGui::BeginChild("lines", {0, -line}, false);
  for (const std::string& l : panel.lines) ImGui::TextUnformatted(l.c_str());
  // Follows new lines only while the view is already at the end; someone who has scrolled up keeps
  // their place.
  if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
  char* input = panel.typing;
  ImGui::SetNextItemWidth(-1);
  if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
  // The size is taken from panel.typing because `input` is a plain pointer, whose sizeof would be
  // that of the pointer.
  if (ImGui::InputText("##line", input, sizeof panel.typing,
                       ImGuiInputTextFlags_EnterReturnsTrue)) {
    std::string typed = input;
    input[0] = 0;
    if (!typed.empty()) {
      panel.lines.push_back("> " + typed);
      panel.history.push_back(typed);
      // Without a handler the command is still shown and kept in the history.
      if (panel.run) {
        std::string out = panel.run(typed);
        if (!out.empty()) panel.lines.push_back(out);
      }
      while (panel.lines.size() > kKeptLines) panel.lines.pop_front();
    }
    // Return ends the editing, so the focus goes back to the item just drawn and the next command
    // can be typed at once.
    ImGui::SetKeyboardFocusHere(-1);
  }
  ImGui::End();
}

void UiPainter::endFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace dv::engine
