#include "app/window/scene_view.h"

#include "engine/content/content.h"
#include "engine/core/world.h"
#include "engine/gpu/png.h"
#include "engine/render/visual_system.h"
#include "engine/ui/ui_system.h"
#include "platform/runtime.h"

namespace dv::frontend {

using namespace engine;

SceneView::SceneView() { renderer_.setLabelFont(painter_.labelFont()); }

void SceneView::draw(Engine& engine, int width, int height, float seconds, const TextEdit* edit,
                     const Panels& panels) {
  if (lowerWhenSlow) quality.observe(seconds);
  ImageSettings image = settingsOf(quality.quality());
  FrameView frame = gatherFrame(
      engine.world(), engine.content().looks(), engine.visuals(),
      {.width = width, .height = height, .shadows = Screen::shadows(), .glow = image.glow}, stats_);
  renderer_.setSmoothing(image.samples);
  renderer_.setSoftShadows(image.softShadows);
  renderer_.draw(frame, stats_);
  eye_ = frame.eye;
  facing_ = lookRotation(frame.forward, frame.up);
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
