// The overlay of a headless run: it keeps the labels of one overlay pass instead of drawing them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_script.h"

namespace dv::engine {

struct OverlayLabel {
  Vec2 screenMin;
  Vec2 size;
  std::string text;
  LabelStyle style;
};

class RecordingOverlay : public Overlay {
 public:
  void label(Vec2 screenMin, Vec2 size, std::string_view text) override {
    label(screenMin, size, text, LabelStyle{});
  }
  void label(Vec2 screenMin, Vec2 size, std::string_view text, const LabelStyle& style) override {
    labels.push_back({screenMin, size, std::string(text), style});
  }
  std::vector<OverlayLabel> labels;
};

}  // namespace dv::engine
