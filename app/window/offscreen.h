// The pictures of plays started with --render: a hidden window whose context draws the scene
// into an offscreen target when a screenshot is asked for (so plays can take pictures under Xvfb).
#pragma once

#include <memory>
#include <string>

#include "app/window/scene_view.h"
#include "engine/window/window.h"

namespace dv::frontend {

class OffscreenView {
 public:
  // Nothing, with the reason in `why`, when there is no display to make a context on.
  static std::unique_ptr<OffscreenView> open(std::string& why);
  std::string screenshot(engine::Engine& engine, const std::string& file) {
    return view_->screenshot(engine, file);
  }

 private:
  explicit OffscreenView(std::unique_ptr<engine::Window> window)
      : window_(std::move(window)), view_(std::make_unique<SceneView>()) {}
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<SceneView> view_;
};

inline std::unique_ptr<OffscreenView> OffscreenView::open(std::string& why) {
  auto window = engine::Window::open({.offscreen = true, .width = 64, .height = 64}, why);
  if (!window) return nullptr;
  return std::unique_ptr<OffscreenView>(new OffscreenView(std::move(window)));
}

}  // namespace dv::frontend
