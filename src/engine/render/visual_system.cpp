/*
 * Ages the playing effects, picks the drawing camera and keeps each effect listed once.
 */
#include "engine/render/visual_system.h"

#include <algorithm>

namespace dv::engine {

void VisualSystem::update(float seconds) {
  for (ParticleComponent* p : playing_) p->age_ += seconds;
  std::erase_if(playing_, [](ParticleComponent* p) {
    // With duration 1 and lifetime 1.5, emission ends at age 1 and the effect at 2.5.
    bool over = !p->loop && p->age_ >= p->duration + p->lifetime;
    if (over) p->playing_ = false;
    return over;
  });
}

const CameraComponent* VisualSystem::drawingCamera() const {
  const CameraComponent* best = nullptr;
  // Strict comparison keeps the earlier camera on equal depth.
  for (const CameraComponent* c : cameras_)
    if (c->enabled && (!best || c->depth > best->depth)) best = c;
  return best;
}

void VisualSystem::play(ParticleComponent& p) {
  if (std::find(playing_.begin(), playing_.end(), &p) == playing_.end()) playing_.push_back(&p);
}

}  // namespace dv::engine
