#include "ui/fps_show.h"

#include <cmath>
#include <cstdio>

#include "platform/runtime.h"

namespace dv::ui {

namespace {

constexpr int kLabelHeightPercent = 2;  // of the screen height
constexpr int kFontSizePercent = 6;     // three times the label's height, as the game draws it

// Rounds half away from zero, as the game's number patterns do.
double roundedTo(double value, double step) { return std::round(value / step) * step; }

}  // namespace

void fpsShow::onFrame() { deltaTime += (Time::unscaledDelta() - deltaTime) * kSmoothing; }

std::string fpsShow::caption(float seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", roundedTo(seconds * 1000.0, 0.1),
                roundedTo(1.0 / seconds, 1.0));
  return text;
}

void fpsShow::onOverlay(Overlay& overlay) {
  int w = Screen::width();
  int h = Screen::height();
  LabelStyle style;
  style.alignment = LabelStyle::Alignment::UpperLeft;
  style.fontSize = h * kFontSizePercent / 100;
  style.color = {1, 0, 0, 1};
  overlay.label({0, 0}, {static_cast<float>(w), static_cast<float>(h * kLabelHeightPercent / 100)},
                caption(deltaTime), style);
}

DV_SCRIPT(fpsShow);

}  // namespace dv::ui
