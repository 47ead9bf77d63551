// What the player sees, drawn into the bound framebuffer: the 3D view of the engine's scene with
// its 3D labels, the UI tree, the scripts' overlays, the house adverts and the loading overlay. The
// window and the offscreen view of --render plays both draw through it. Needs a current GL context.
#pragma once

#include <functional>
#include <memory>

#include "engine/gpu/gl_renderer.h"
#include "engine/render/gather.h"
#include "engine/render/image_quality.h"
#include "engine/runtime/engine.h"
#include "engine/services/ad_service.h"
#include "engine/uidraw/painter.h"

namespace dv::frontend {

class SceneView {
 public:
  // Panels drawn over the scene (the console, the bindings) in the same UI pass.
  using Panels = std::function<void(engine::UiPainter&)>;

  SceneView();

  void draw(engine::Engine& engine, int width, int height, float seconds,
            const engine::TextEdit* edit, const Panels& panels = {});
  // Draws into a target of the UI's screen size and writes it to a PNG; the error, or empty.
  std::string screenshot(engine::Engine& engine, const std::string& file,
                         const engine::TextEdit* edit = nullptr, const Panels& panels = {});

  // The main thread's seconds of the last frame in gathering the scene, in handing it to GL, and in
  // building and handing over the UI.
  struct Costs {
    double gather = 0, submit = 0, ui = 0;
  };

  engine::UiPainter& painter() { return painter_; }
  const engine::RenderStats& stats() const { return stats_; }
  const Costs& costs() const { return costs_; }
  // Where the last frame was seen from, and which way: the sound's listener.
  Vec3 eye() const { return eye_; }
  Quat facing() const { return facing_; }
  // The share of the target's pixels the 3D view is drawn at, then stretched over it.
  float renderScale = 1;
  // The UI over the 3D view; off, the 3D view alone (its share of a frame, in the benchmarks).
  bool drawsUi = true;
  // The automatic render scale's last step down: the sun's shadows are left out, whatever
  // Screen::shadows says, until frames are quick again.
  bool sparesShadows = false;
  // Anti-aliasing, glow and soft shadows; the browser lowers them by itself while frames run slow.
  engine::QualityGovernor quality;
#ifdef __EMSCRIPTEN__
  bool lowerWhenSlow = true;
#else
  bool lowerWhenSlow = false;
#endif

 private:
  void drawWorld(engine::Engine& engine, int width, int height, engine::FrameView& frame);
  void drawBuilding(engine::Engine& engine, int width, int height, float seconds,
                    const Panels& panels);

  engine::GlRenderer renderer_;
  std::unique_ptr<engine::OffscreenTarget> scaled_;  // the 3D view's target below scale 1
  engine::UiPainter painter_;
  engine::RenderStats stats_;
  Costs costs_;
  Vec3 eye_;
  Quat facing_ = Quat::identity();
};

}  // namespace dv::frontend
