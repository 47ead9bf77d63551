// ChaseMarker: shows where the criminal car is. While it is ahead in the middle of the view, a
// marker stands over it with its distance; while it is not, a pointer at the middle of the
// screen's left or right edge points the way, with the distance too.
#pragma once

#include "missions/objective.h"
#include "missions/tutuklanma_genel.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class ChaseMarker : public SceneScript {
 public:
  static constexpr float kAbove = 2.2f;  // metres over the car's origin: above its roof

  ScriptRef<Objective> objective;
  UiRect canvas;       // the canvas the marker is placed on
  SceneObject marker;  // over the car
  UiText markerText;
  SceneObject left;    // the edge pointers
  UiText leftText;
  SceneObject right;
  UiText rightText;

  void onFrame() override;

  static void describe(Describe<ChaseMarker>& d) {
    d.field("objective", &ChaseMarker::objective)
        .field("canvas", &ChaseMarker::canvas)
        .field("marker", &ChaseMarker::marker)
        .field("markerText", &ChaseMarker::markerText)
        .field("left", &ChaseMarker::left)
        .field("leftText", &ChaseMarker::leftText)
        .field("right", &ChaseMarker::right)
        .field("rightText", &ChaseMarker::rightText);
  }
};

// StopMarker: marks the traffic car that the pull-over button would stop, while it is offered
// and in view below the screen's top strips.
class StopMarker : public SceneScript {
 public:
  static constexpr float kAbove = 1.6f;  // metres over the car's origin: on its body

  SceneObject pullOver;  // the pull-over button, shown while a car is offered
  ScriptRef<TutuklanmaGenel> stop;  // whose volume offers the car
  UiRect canvas;
  SceneObject marker;

  void onFrame() override;

  static void describe(Describe<StopMarker>& d) {
    d.field("pullOver", &StopMarker::pullOver)
        .field("stop", &StopMarker::stop)
        .field("canvas", &StopMarker::canvas)
        .field("marker", &StopMarker::marker);
  }
};

}  // namespace dv::missions
