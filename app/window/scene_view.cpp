#include "app/window/scene_view.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/window/saves_notices.h"
#include "engine/content/content.h"
#include "engine/core/world.h"
#include "engine/gpu/png.h"
#include "engine/render/visual_system.h"
#include "engine/ui/ui_system.h"
#include "platform/runtime.h"

namespace dv::frontend {

using namespace engine;

namespace {
using Clock = std::chrono::steady_clock;
double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}
}  // namespace

SceneView::SceneView() { renderer_.setLabelFont(painter_.labelFont()); }

void SceneView::draw(Engine& engine, int width, int height, float seconds, const TextEdit* edit,
                     const Panels& panels) {
  if (engine.replacingScene()) return drawBuilding(engine, width, height, seconds, panels);
  if (lowerWhenSlow) quality.observe(seconds);
  FrameView frame;
  drawWorld(engine, width, height, frame);
  eye_ = frame.eye;
  facing_ = lookRotation(frame.forward, frame.up);
  costs_.ui = 0;
  if (!drawsUi) return;
  auto uiStart = Clock::now();
  auto w = static_cast<float>(width), h = static_cast<float>(height);
  painter_.beginFrame({w, h}, seconds);
  // The banner first: the driving screen leaves its strip free, and panels cover it.
  AdService::View ads = engine.ads().view({w, h});
  if (ads.banner) painter_.houseBanner(ads.banner->min, ads.banner->size, AdService::kBannerText);
  painter_.uiTree(engine.world(), engine.ui(), edit);
  for (const OverlayLabel& l : engine.overlayLabels())
    painter_.overlayLabel(l.screenMin, l.size, l.text, l.style);
  if (ads.interstitial)
    painter_.houseInterstitial(ads.close.min, ads.close.size, AdService::kInterstitialText);
  if (auto progress = engine.loadProgress()) painter_.loading(*progress);
  if (panels) panels(painter_);
  painter_.endFrame();
  costs_.ui = since(uiStart);
}

// The old scene is gone and half the new one is there: the loading screen alone.
void SceneView::drawBuilding(Engine& engine, int width, int height, float seconds,
                             const Panels& panels) {
  renderer_.clearOnly(width, height);
  painter_.beginFrame({static_cast<float>(width), static_cast<float>(height)}, seconds);
  painter_.loading(engine.loadProgress().value_or(0), lang::kLoadingCaption.in(chosenTongue()));
  if (panels) panels(painter_);
  painter_.endFrame();
}

// Below scale 1 the view is drawn into a smaller target and stretched over the whole one.
void SceneView::drawWorld(Engine& engine, int width, int height, FrameView& frame) {
  int w = width, h = height;
  // Asked before a new target is made: making one leaves it bound, and a target taken for the
  // frame's own would blit onto itself and stay bound for every frame after.
  unsigned target = OffscreenTarget::bound();
  if (renderScale < 1) {
    w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * renderScale)));
    h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * renderScale)));
    if (!scaled_ || scaled_->width() != w || scaled_->height() != h)
      scaled_ = std::make_unique<OffscreenTarget>(w, h);
    scaled_->bind();
  }
  ImageSettings image = settingsOf(quality.quality());
  // The player's switches win over the quality step, which may only take more away.
  if (!Screen::antiAliasing()) image.samples = 0;
  image.glow = image.glow && Screen::glow();
  auto gatherStart = Clock::now();
  frame = gatherFrame(engine.world(), engine.content().looks(), engine.visuals(),
                      {.width = w,
                       .height = h,
                       .shadows = Screen::shadows() && !sparesShadows,
                       .glow = image.glow,
                       .shadowTexels = renderer_.shadowMapTexels()},
                      stats_);
  costs_.gather = since(gatherStart);
  auto submitStart = Clock::now();
  renderer_.setSmoothing(image.samples);
  renderer_.setSoftShadows(image.softShadows);
  renderer_.draw(frame, stats_);
  costs_.submit = since(submitStart);
  if (renderScale < 1) scaled_->blitTo(target, width, height);
}

std::string SceneView::screenshot(Engine& engine, const std::string& file, const TextEdit* edit,
                                  const Panels& panels) {
  Vec2 size = engine.ui().screenSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  OffscreenTarget target(w, h);
  target.bind();
  draw(engine, w, h, 0, edit, panels);
  Image image = readPixels(w, h);
  OffscreenTarget::unbind();
  return writePng(file, image);
}

}  // namespace dv::frontend
