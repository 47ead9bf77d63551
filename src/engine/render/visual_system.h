// The running state behind the visual components: which camera draws, the scene's environment and
// the particle effects' clocks. A renderer reads the world through it; headless nothing draws.
#pragma once

#include <vector>

#include "engine/core/running.h"
#include "engine/render/visual_components.h"

namespace dv::engine {

class VisualSystem : public Running<VisualSystem> {
 public:
  // The visual system of the running engine, or null.
  static VisualSystem* current() { return running(); }

  // Advances the playing effects by scaled seconds; an effect that has run its course stops.
  void update(float seconds);

  const CameraComponent* drawingCamera() const;
  const EnvironmentComponent* environment() const {
    return environments_.empty() ? nullptr : environments_.front();
  }
  const std::vector<ParticleComponent*>& playingEffects() const { return playing_; }

  // Called by the components themselves as their objects become active or stop being so.
  void enter(CameraComponent& c) { cameras_.push_back(&c); }
  void leave(CameraComponent& c) { std::erase(cameras_, &c); }
  void enter(EnvironmentComponent& e) { environments_.push_back(&e); }
  void leave(EnvironmentComponent& e) { std::erase(environments_, &e); }
  void play(ParticleComponent& p);
  void stop(ParticleComponent& p) { std::erase(playing_, &p); }

 private:
  std::vector<CameraComponent*> cameras_;  // in the order they became active
  std::vector<EnvironmentComponent*> environments_;
  std::vector<ParticleComponent*> playing_;
};

}  // namespace dv::engine
