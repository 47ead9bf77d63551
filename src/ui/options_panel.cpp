#include "ui/options_panel.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "flow/options.h"
#include "flow/vocabulary.h"
#include "lang/action_captions.h"
#include "lang/captions.h"
#include "platform/runtime.h"
#include "platform/vehicle.h"

namespace dv::ui {

namespace {

using flow::Option;
using lang::Caption;
using lang::Tongue;
namespace opt = flow::options;

// How a row shows its value and what Enter does to it.
enum class Look {
  Percent,   // "80 %", a bar
  Switch,    // on / off; Enter flips it
  Degrees,   // tenths of a degree, "2.0°", a bar
  Scheme,    // the touch control scheme of this run; Enter moves to the next
  Binding,   // a key or pad button; Enter waits for the new one
  Pager,     // which rows of a long binding list show
  Defaults,  // every binding back to the game's own
};

struct Row {
  Caption label;
  const Option* option = nullptr;  // none for the touch scheme, which is not stored
  int step = 1;
  Look look = Look::Percent;
  int binding = -1;  // the Controls row, for Look::Binding
};

constexpr Row kSoundRows[] = {
    {{"Genel ses", "Master volume"}, &opt::MasterVolume, 10, Look::Percent},
    {{"Efektler", "Effects"}, &opt::EffectsVolume, 10, Look::Percent},
    {{"Müzik", "Music"}, &opt::MusicVolume, 10, Look::Percent},
};
constexpr Row kPictureRows[] = {
    {{"Çözünürlük", "Render scale"}, &opt::RenderScale, 10, Look::Percent},
    {{"Otomatik çözünürlük", "Automatic scale"}, &opt::RenderScaleAuto, 1, Look::Switch},
    {{"Gölgeler", "Shadows"}, &opt::Shadows, 1, Look::Switch},
    {{"Kenar yumuşatma", "Anti-aliasing"}, &opt::AntiAliasing, 1, Look::Switch},
    {{"Lamba parıltısı", "Lamp glow"}, &opt::Glow, 1, Look::Switch},
    {{"Kare hızı göstergesi", "Frame rate readout"}, &opt::FrameRate, 1, Look::Switch},
    {{"Tam ekran (masaüstü)", "Full screen (desktop)"}, &opt::FullScreen, 1, Look::Switch},
};
constexpr Row kDrivingRows[] = {
    {{"Direksiyon hassasiyeti", "Steering sensitivity"}, &opt::Steering, 10, Look::Percent},
    {{"Direksiyon dönüş hızı", "Steering return"}, &opt::SteerReturn, 10, Look::Percent},
    {{"Eğim hassasiyeti", "Tilt sensitivity"}, &opt::TiltSensitivity, 10, Look::Percent},
    {{"Eğim ölü bölgesi", "Tilt dead zone"}, &opt::TiltDeadZone, 5, Look::Percent},
    {{"Yürürken kamera hızı", "Camera speed on foot"}, &opt::CameraSpeed, 5, Look::Degrees},
    {{"Kol titreşimi", "Controller rumble"}, &opt::Rumble, 1, Look::Switch},
    {{"Dokunmatik kontrol", "Touch controls"}, nullptr, 1, Look::Scheme},
};
const std::span<const Row> kPages[] = {kSoundRows, kPictureRows, kDrivingRows};
constexpr int kKeysPage = 3, kPadPage = 4;
constexpr int kBindingsShown = 5;  // a page's binding rows; then the pager and the defaults

constexpr Caption kTitle{"Ayarlar", "Options"};
constexpr Caption kTabCaptions[OptionsPanel::kTabs] = {{"Ses", "Sound"},
                                                       {"Görüntü", "Picture"},
                                                       {"Sürüş", "Driving"},
                                                       {"Tuşlar", "Keys"},
                                                       {"Oyun kolu", "Controller"}};
constexpr Caption kPagerCaption{"Sayfa", "Page"};
constexpr Caption kDefaultsCaption{"Varsayılanlar", "Defaults"};
constexpr Caption kPressKey{"Bir tuşa bas...", "Press a key..."};
constexpr Caption kPressButton{"Bir düğmeye bas...", "Press a button..."};
constexpr Caption kFixed{"(sabit)", "(fixed)"};
// A swap, said with the key, the row that had it and the key that row has now.
constexpr Caption kSwapNote{"{key}, {other} tuşuydu; {other} artık {old}",
                            "{key} was {other}'s key; {other} now has {old}"};

std::string fill(std::string_view pattern, const std::string& key, const std::string& other,
                 const std::string& old) {
  std::string out(pattern);
  for (auto [name, value] : {std::pair<std::string_view, const std::string&>{"{key}", key},
                             {"{other}", other},
                             {"{old}", old}})
    for (std::size_t at = out.find(name); at != std::string::npos;
         at = out.find(name, at + value.size()))
      out.replace(at, name.size(), value);
  return out;
}

// An on-screen button's row is named by the button's own caption, already in the language.
std::string actionName(const Controls::Binding& b, Tongue t) {
  if (!b.element.empty()) {
    SceneObject button = findObject(b.element);
    std::string shown = button.findChild("Label").text().text();
    return shown.empty() ? button.name() : shown;
  }
  if (const Caption* c = lang::actionCaption(b.input, b.scale, b.pad)) return std::string(c->in(t));
  return b.input;
}

// The rows of one device's page: its bindings (the tilt is no key), the ones a press may change
// first, each part in table order.
std::vector<int> bindingRows(bool pad) {
  std::vector<int> rows;
  std::vector<Controls::Binding> all = Controls::bindings();
  for (bool changeable : {true, false})
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
      if (all[i].pad == pad && all[i].source != "Tilt" && all[i].rebindable == changeable)
        rows.push_back(i);
  return rows;
}
constexpr Caption kBack{"Geri", "Back"};
constexpr Caption kMutedNote{"Sesler kapalı: değişiklik duyulmuyor",
                             "Sounds are off: the change is not heard"};
constexpr Caption kOn{"Açık", "On"}, kOff{"Kapalı", "Off"};

// The control choice's three, in the order Enter steps through them.
struct Scheme {
  MobileController type;
  Caption caption;
};
constexpr Scheme kSchemes[] = {
    {MobileController::TouchScreen, {"Oklar", "Arrows"}},
    {MobileController::SteeringWheel, {"Direksiyon", "Wheel"}},
    {MobileController::Gyro, {"Eğim", "Tilt"}},
};

constexpr Color kFocused{0.95f, 0.72f, 0.12f, 1};
constexpr Color kChosenTab{0.1f, 0.32f, 0.78f, 1};
constexpr Color kPlain{0.06f, 0.1f, 0.22f, 0.92f};

Tongue tongue() { return flow::storedTongue().value_or(Tongue::English); }

int schemeIndex() {
  for (int i = 0; i < 3; ++i)
    if (kSchemes[i].type == VehicleSettings::mobileController()) return i;
  return 0;
}

std::string valueText(const Row& r) {
  Tongue t = tongue();
  if (r.look == Look::Scheme) return std::string(kSchemes[schemeIndex()].caption.in(t));
  if (r.look == Look::Binding) {
    Controls::Binding b = Controls::bindings()[static_cast<std::size_t>(r.binding)];
    return b.source;
  }
  if (!r.option) return {};  // the pager and the defaults show no value of their own
  int v = flow::option(*r.option);
  switch (r.look) {
    case Look::Percent:
      return std::to_string(v) + " %";
    case Look::Switch:
      return std::string((v == 1 ? kOn : kOff).in(t));
    case Look::Degrees:
      return std::to_string(v / 10) + "." + std::to_string(v % 10) + "°";
    case Look::Scheme:
    case Look::Binding:
    case Look::Pager:
    case Look::Defaults:
      break;
  }
  return {};
}

// Options the engine holds take effect through applyOptions; the readout is a scene object.
void applyChange(SceneObject frameRate) {
  flow::applyOptions();
  frameRate.setActive(flow::option(opt::FrameRate) == 1);
}

// The + button's symbol: step up, turn the page, wait for a new key, or put every key back.
std::string_view plusGlyph(Look look) {
  switch (look) {
    case Look::Pager:
      return "▶";
    case Look::Binding:
      return "✎";
    case Look::Defaults:
      return "↺";
    default:
      return "+";
  }
}

std::vector<Row> entries(int page, int first) {
  std::vector<Row> out;
  if (page < kKeysPage) {
    for (const Row& r : kPages[page]) out.push_back(r);
    return out;
  }
  std::vector<int> rows = bindingRows(page == kPadPage);
  for (int i = first; i < first + kBindingsShown && i < static_cast<int>(rows.size()); ++i) {
    Controls::Binding b = Controls::bindings()[static_cast<std::size_t>(rows[i])];
    out.push_back({{}, nullptr, 1, Look::Binding, rows[i]});
  }
  if (static_cast<int>(rows.size()) > kBindingsShown)
    out.push_back({kPagerCaption, nullptr, 1, Look::Pager});
  out.push_back({kDefaultsCaption, nullptr, 1, Look::Defaults});
  return out;
}

void showRow(SceneObject o, const Row* r, const std::string& value) {
  o.setActive(r != nullptr);
  if (!r) return;
  Tongue t = tongue();
  bool fixed = r->look == Look::Binding &&
               !Controls::bindings()[static_cast<std::size_t>(r->binding)].rebindable;
  std::string label =
      r->look == Look::Binding
          ? actionName(Controls::bindings()[static_cast<std::size_t>(r->binding)], t)
          : std::string(r->label.in(t));
  o.findChild("Label").text().setText(fixed ? label + " " + std::string(kFixed.in(t)) : label);
  o.findChild("Value").text().setText(value);
  bool bar = r->look == Look::Percent || r->look == Look::Degrees;
  o.findChild("Bar").setActive(bar);
  bool both = r->look != Look::Binding && r->look != Look::Defaults;
  o.findChild("Minus").setActive(both);
  o.findChild("Plus").setActive(!fixed);
  o.findChild("Minus/Label").text().setText(r->look == Look::Pager ? "◀" : "-");
  o.findChild("Plus/Label").text().setText(plusGlyph(r->look));
  if (bar) {
    const Option& op = *r->option;
    float share =
        static_cast<float>(flow::option(op) - op.min) / static_cast<float>(op.max - op.min);
    o.findChild("Bar/Fill").image().setFillAmount(share);
  }
}

}  // namespace

void OptionsPanel::onCreate() {
  applyChange(frameRate);
  opener.setText(kTitle.in(tongue()));
}

// The garage's language button may switch the language under the panel.
void OptionsPanel::onFrame() {
  opener.setText(kTitle.in(tongue()));
  if (listening_ > 0 && !Controls::capturing()) takeKey();
  followButtons();
  if (panel.activeInHierarchy()) navigate();
  bool muted = page == 0 && Audio::muted();
  if (muted) note.setText(kMutedNote.in(tongue()));
  note.object().setActive(panel.activeInHierarchy() &&
                          (muted || (page >= kKeysPage && !note.text().empty())));
}

// On-screen buttons keyed in content join the bindings as they come on screen; the stored keys
// of the new ones apply at once.
void OptionsPanel::followButtons() {
  std::size_t rows = Controls::bindingCount();
  if (rows == bindingRows_) return;
  flow::applyBindings();
  bindingRows_ = Controls::bindingCount();
}

// The keys the panel holds while it is open, each as its button would do.
void OptionsPanel::navigate() {
  Controls::holdMenuKeys();
  struct MenuKey {
    std::string_view key;
    void (OptionsPanel::*act)();
  };
  static constexpr MenuKey kMenuKeys[] = {
      {"Up", &OptionsPanel::FocusUp},       {"Pad Up", &OptionsPanel::FocusUp},
      {"Down", &OptionsPanel::FocusDown},   {"Pad Down", &OptionsPanel::FocusDown},
      {"Left", &OptionsPanel::FocusLeft},   {"Pad Left", &OptionsPanel::FocusLeft},
      {"Right", &OptionsPanel::FocusRight}, {"Pad Right", &OptionsPanel::FocusRight},
      {"Return", &OptionsPanel::Confirm},   {"Keypad Enter", &OptionsPanel::Confirm},
      {"Pad A", &OptionsPanel::Confirm},    {"Escape", &OptionsPanel::Close},
      {"Pad B", &OptionsPanel::Close},
  };
  for (const std::string& key : Controls::takeMenuKeys())
    for (const MenuKey& m : kMenuKeys)
      if (m.key == key && panel.activeInHierarchy()) (this->*m.act)();
}

void OptionsPanel::Open() {
  click.play();
  focus = 0;
  panel.setActive(true);
  Controls::holdMenuKeys();  // from the first key, not from the next frame
  ShowPage(page);
}

void OptionsPanel::Close() {
  click.play();
  stopListening();
  panel.setActive(false);
}

void OptionsPanel::ShowPage(int number) {
  if (number < 0 || number >= kTabs) return;
  if (number != page) first_ = 0;
  page = number;
  stopListening();
  note.setText("");
  refresh();
}

int OptionsPanel::rowsShown() const { return static_cast<int>(entries(page, first_).size()); }

void OptionsPanel::refresh() {
  Tongue t = tongue();
  title.setText(kTitle.in(t));
  for (int i = 0; i < kTabs; ++i) tab[i].findChild("Label").text().setText(kTabCaptions[i].in(t));
  back.findChild("Label").text().setText(kBack.in(t));
  std::vector<Row> rows = entries(page, first_);
  for (int i = 0; i < kRows; ++i) {
    const Row* r = i < static_cast<int>(rows.size()) ? &rows[i] : nullptr;
    std::string value = r ? valueText(*r) : "";
    if (r && r->look == Look::Pager) value = pagerText();
    if (listening_ == i + 1)
      value = std::string((page == kPadPage ? kPressButton : kPressKey).in(t));
    showRow(row[i], r, value);
  }
  showFocus();
}

std::string OptionsPanel::pagerText() const {
  int count = static_cast<int>(bindingRows(page == kPadPage).size());
  int pages = (count + kBindingsShown - 1) / kBindingsShown;
  return std::to_string(first_ / kBindingsShown + 1) + " / " + std::to_string(pages);
}

void OptionsPanel::showFocus() {
  focus = std::clamp(focus, 0, focusCount() - 1);
  for (int i = 0; i < kTabs; ++i)
    tab[i].image().setColor(i == focus ? kFocused : i == page ? kChosenTab : kPlain);
  for (int i = 0; i < kRows; ++i) row[i].image().setColor(kTabs + i == focus ? kFocused : kPlain);
  back.image().setColor(focus == focusCount() - 1 ? kFocused : kPlain);
}

void OptionsPanel::step(int number, int direction) {
  std::vector<Row> rows = entries(page, first_);
  int index = number - 1;
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  const Row& r = rows[index];
  switch (r.look) {
    case Look::Scheme:
      VehicleSettings::setMobileController(kSchemes[(schemeIndex() + direction + 3) % 3].type);
      break;
    case Look::Binding:
      return listen(number);
    case Look::Pager:
      return turnPage(direction);
    case Look::Defaults:
      Controls::resetBindings();
      flow::storeBindings();
      note.setText("");
      break;
    default:
      flow::setOption(*r.option, flow::option(*r.option) + direction * r.step);
      applyChange(frameRate);
  }
  click.play();  // heard at the new loudness
  refresh();
}

void OptionsPanel::turnPage(int direction) {
  int count = static_cast<int>(bindingRows(page == kPadPage).size());
  int pages = (count + kBindingsShown - 1) / kBindingsShown;
  int now = first_ / kBindingsShown;
  first_ = ((now + direction + pages) % pages) * kBindingsShown;
  click.play();
  refresh();
}

void OptionsPanel::listen(int number) {
  click.play();
  listening_ = number;
  Controls::captureKey();
  refresh();
}

void OptionsPanel::stopListening() {
  if (listening_ > 0) Controls::cancelCapture();
  listening_ = 0;
}

// The capture is over: a key of the right device goes on the row, swapping with the row of its
// group that had it; one of the other device waits again; Escape leaves the row as it was.
void OptionsPanel::takeKey() {
  std::vector<Row> rows = entries(page, first_);
  int index = listening_ - 1;
  std::string key = Controls::capturedKey();
  listening_ = 0;
  if (key.empty() || index >= static_cast<int>(rows.size())) return refresh();
  bool pad = key.starts_with("Pad ");
  if (pad != (page == kPadPage)) return listen(index + 1);
  std::vector<Controls::Binding> before = Controls::bindings();
  int swapped = Controls::rebind(rows[index].binding, key);
  flow::storeBindings();
  note.setText("");
  if (swapped >= 0) {
    Tongue t = tongue();
    std::string other = actionName(before[static_cast<std::size_t>(swapped)], t);
    note.setText(fill(kSwapNote.in(t), key, other,
                      before[static_cast<std::size_t>(rows[index].binding)].source));
  }
  click.play();
  refresh();
}

void OptionsPanel::Minus(int number) { step(number, -1); }
void OptionsPanel::Plus(int number) { step(number, +1); }

void OptionsPanel::SetShare(int number, float share) {
  std::vector<Row> rows = entries(page, first_);
  int index = number - 1;
  if (index < 0 || index >= static_cast<int>(rows.size()) || !rows[index].option) return;
  const Row& r = rows[index];
  const Option& op = *r.option;
  float raw = static_cast<float>(op.min) + clamp01(share) * static_cast<float>(op.max - op.min);
  int stepped =
      op.min + static_cast<int>((raw - static_cast<float>(op.min)) / r.step + 0.5f) * r.step;
  if (stepped == flow::option(op)) return;
  flow::setOption(op, stepped);
  applyChange(frameRate);
  click.play();
  refresh();
}

void OptionsPanel::FocusUp() {
  focus = (focus + focusCount() - 1) % focusCount();
  showFocus();
}

void OptionsPanel::FocusDown() {
  focus = (focus + 1) % focusCount();
  showFocus();
}

// Left and right change the focused row's value, or move between the tabs.
void OptionsPanel::FocusLeft() {
  if (focus < kTabs) return ShowPage(focus = (focus + kTabs - 1) % kTabs);
  if (focus < kTabs + rowsShown()) step(focus - kTabs + 1, -1);
}

void OptionsPanel::FocusRight() {
  if (focus < kTabs) return ShowPage(focus = (focus + 1) % kTabs);
  if (focus < kTabs + rowsShown()) step(focus - kTabs + 1, +1);
}

void OptionsPanel::Confirm() {
  if (focus < kTabs) return ShowPage(focus);
  if (focus == focusCount() - 1) return Close();
  int number = focus - kTabs + 1;
  Row r = entries(page, first_)[static_cast<std::size_t>(number - 1)];
  bool on = r.look == Look::Switch && flow::option(*r.option) == 1;
  step(number, on ? -1 : +1);
}

DV_SCRIPT(OptionsPanel);

}  // namespace dv::ui
