/*
 * One language lookup at begin serves both kinds of text, each written only if present.
 */
#include "missions/mission_caption.h"

#include "flow/vocabulary.h"

namespace dv::missions {

void MissionCaption::onBegin() {
  auto stored = flow::storedTongue();
  if (!stored) return;
  // Any stored tongue but Turkish takes en.
  const std::string& caption = *stored == flow::Tongue::Turkish ? tr : en;
  if (auto text = object().text(); text.exists()) text.setText(caption);
  if (auto label = object().label3D(); label.exists()) label.setText(caption);
}

DV_SCRIPT(MissionCaption);

}  // namespace dv::missions
