#include "ui/options_panel.h"

#include <algorithm>
#include <span>
#include <string>

#include "flow/options.h"
#include "flow/vocabulary.h"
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
  Percent,  // "80 %", a bar
  Switch,   // on / off; Enter flips it
  Degrees,  // tenths of a degree, "2.0°", a bar
  Scheme,   // the touch control scheme of this run; Enter moves to the next
};

struct Row {
  Caption label;
  const Option* option;  // none for the touch scheme, which is not stored
  int step;
  Look look;
};

constexpr Row kSoundRows[] = {
    {{"Genel ses", "Master volume"}, &opt::MasterVolume, 10, Look::Percent},
    {{"Efektler", "Effects"}, &opt::EffectsVolume, 10, Look::Percent},
    {{"Müzik", "Music"}, &opt::MusicVolume, 10, Look::Percent},
};
// Anti-aliasing and glow join this page where the renderer has them.
constexpr Row kPictureRows[] = {
    {{"Çözünürlük", "Render scale"}, &opt::RenderScale, 10, Look::Percent},
    {{"Otomatik çözünürlük", "Automatic scale"}, &opt::RenderScaleAuto, 1, Look::Switch},
    {{"Gölgeler", "Shadows"}, &opt::Shadows, 1, Look::Switch},
    {{"Kare hızı göstergesi", "Frame rate readout"}, &opt::FrameRate, 1, Look::Switch},
    {{"Tam ekran", "Full screen"}, &opt::FullScreen, 1, Look::Switch},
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
const std::span<const Row> kPages[OptionsPanel::kTabs] = {kSoundRows, kPictureRows, kDrivingRows};

constexpr Caption kTitle{"Ayarlar", "Options"};
constexpr Caption kTabCaptions[OptionsPanel::kTabs] = {
    {"Ses", "Sound"}, {"Görüntü", "Picture"}, {"Sürüş", "Driving"}};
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
  int v = flow::option(*r.option);
  switch (r.look) {
    case Look::Percent:
      return std::to_string(v) + " %";
    case Look::Switch:
      return std::string((v == 1 ? kOn : kOff).in(t));
    case Look::Degrees:
      return std::to_string(v / 10) + "." + std::to_string(v % 10) + "°";
    case Look::Scheme:
      break;
  }
  return {};
}

// Options the engine holds take effect through applyOptions; the readout is a scene object.
void applyChange(SceneObject frameRate) {
  flow::applyOptions();
  frameRate.setActive(flow::option(opt::FrameRate) == 1);
}

}  // namespace

void OptionsPanel::onCreate() {
  applyChange(frameRate);
  opener.setText(kTitle.in(tongue()));
}

// The garage's language button may switch the language under the panel.
void OptionsPanel::onFrame() {
  opener.setText(kTitle.in(tongue()));
  note.object().setActive(panel.activeInHierarchy() && page == 0 && Audio::muted());
}

void OptionsPanel::Open() {
  click.play();
  focus = 0;
  panel.setActive(true);
  ShowPage(page);
}

void OptionsPanel::Close() {
  click.play();
  panel.setActive(false);
}

void OptionsPanel::ShowPage(int number) {
  if (number < 0 || number >= kTabs) return;
  page = number;
  refresh();
}

int OptionsPanel::rowsShown() const { return static_cast<int>(kPages[page].size()); }

void OptionsPanel::refresh() {
  Tongue t = tongue();
  title.setText(kTitle.in(t));
  for (int i = 0; i < kTabs; ++i) tab[i].findChild("Label").text().setText(kTabCaptions[i].in(t));
  back.findChild("Label").text().setText(kBack.in(t));
  note.setText(kMutedNote.in(t));
  for (int i = 0; i < kRows; ++i) showRow(i);
  showFocus();
}

void OptionsPanel::showRow(int index) {
  SceneObject o = row[index];
  bool shown = index < rowsShown();
  o.setActive(shown);
  if (!shown) return;
  const Row& r = kPages[page][index];
  o.findChild("Label").text().setText(r.label.in(tongue()));
  o.findChild("Value").text().setText(valueText(r));
  bool bar = r.look == Look::Percent || r.look == Look::Degrees;
  o.findChild("Bar").setActive(bar);
  if (bar) {
    const Option& op = *r.option;
    float share = static_cast<float>(flow::option(op) - op.min) / static_cast<float>(op.max - op.min);
    o.findChild("Bar/Fill").image().setFillAmount(share);
  }
}

void OptionsPanel::showFocus() {
  focus = std::clamp(focus, 0, focusCount() - 1);
  for (int i = 0; i < kTabs; ++i)
    tab[i].image().setColor(i == focus ? kFocused : i == page ? kChosenTab : kPlain);
  for (int i = 0; i < kRows; ++i) row[i].image().setColor(kTabs + i == focus ? kFocused : kPlain);
  back.image().setColor(focus == focusCount() - 1 ? kFocused : kPlain);
}

void OptionsPanel::step(int number, int direction) {
  int index = number - 1;
  if (index < 0 || index >= rowsShown()) return;
  const Row& r = kPages[page][index];
  if (r.look == Look::Scheme) {
    int next = (schemeIndex() + direction + 3) % 3;
    VehicleSettings::setMobileController(kSchemes[next].type);
  } else {
    flow::setOption(*r.option, flow::option(*r.option) + direction * r.step);
    applyChange(frameRate);
  }
  click.play();  // heard at the new loudness
  showRow(index);
}

void OptionsPanel::Minus(int number) { step(number, -1); }
void OptionsPanel::Plus(int number) { step(number, +1); }

void OptionsPanel::SetShare(int number, float share) {
  int index = number - 1;
  if (index < 0 || index >= rowsShown() || !kPages[page][index].option) return;
  const Row& r = kPages[page][index];
  const Option& op = *r.option;
  float raw = static_cast<float>(op.min) + clamp01(share) * static_cast<float>(op.max - op.min);
  int stepped = op.min + static_cast<int>((raw - static_cast<float>(op.min)) / r.step + 0.5f) * r.step;
  if (stepped == flow::option(op)) return;
  flow::setOption(op, stepped);
  applyChange(frameRate);
  click.play();
  showRow(index);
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
  const Row& r = kPages[page][number - 1];
  if (r.look == Look::Switch) {
    step(number, flow::option(*r.option) == 1 ? -1 : +1);
  } else {
    step(number, +1);
  }
}

DV_SCRIPT(OptionsPanel);

}  // namespace dv::ui
