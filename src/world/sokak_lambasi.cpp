/*
 * Each hit by the police car starts its own countdown; the first to finish destroys the lamp.
 */
#include "world/sokak_lambasi.h"

#include "flow/vocabulary.h"

namespace dv::world {

void SokakLambasi::onHit(const Hit& hit) {
  if (hit.other.tag() == flow::tags::Player) start(Example());
}

TimedRoutine SokakLambasi::Example() {
  co_await wait(kGoneAfter);
  object().destroy();
}

DV_SCRIPT(SokakLambasi);

}  // namespace dv::world
