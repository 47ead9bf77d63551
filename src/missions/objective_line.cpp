/*
 * Turns the objective found for the frame into one line of text and a tinted strip behind it.
 * While the banner time lasts the text names the run; afterwards it is put together from the parts
 * that apply, and an empty result also makes the strip invisible. The line is laid out again every
 * frame, since the level panel beside it can come and go.
 */
#include "missions/objective_line.h"

#include <cmath>

#include "lang/hud_captions.h"
#include "platform/runtime.h"

namespace dv::missions {

namespace {
constexpr float kWidth = 1280;     // reference pixels: the whole line, as wide as the banner
constexpr float kPanelGap = 310;   // reference pixels the level panel takes at the line's left
constexpr const char* kApart = "  ·  ";
constexpr Color kPill{0.02f, 0.04f, 0.1f, 0.92f};  // behind the line while it says something
}  // namespace

void ObjectiveLine::onFrame() {
  if (!objective) return;
  const Objective& o = *objective.get();
  if (levelPanel.activeInHierarchy()) levelText.setText(lang::filled(lang::hud::Level, o.level));
  placeBesideLevelPanel();
  std::string text;
  if (bannerLeft > 0) {
    // The frame that takes the count to zero or below still shows the banner; progress starts with
    // the next one.
    bannerLeft -= Time::delta();
    text = banner();
  } else {
    text = progress();
  }
  line.setText(text);
  object().image().setColor(text.empty() ? Color::clear() : kPill);
}

std::string ObjectiveLine::banner() const {
  using namespace lang::hud;
  const Objective& o = *objective.get();
  switch (o.run) {
    case RunKind::CheckpointRun: return lang::filled(CheckpointRun, o.level);
    case RunKind::Chase: return lang::filled(CatchTheCriminal, o.level);
    case RunKind::Finish: return lang::filled(ReachTheFinish, o.level);
    case RunKind::Ladder:
      return lang::filled(o.kills == 1 ? BustCriminal : BustCriminals, o.level, o.kills);
    case RunKind::LadderFinish: return lang::filled(MissionFinish, o.level);
    case RunKind::FreeDrive: break;
  }
  return std::string(FreeDrive.in(lang::shownTongue()));
}

// Free drive asks for nothing, so the line stays empty once its banner has gone.
std::string ObjectiveLine::progress() const {
  const Objective& o = *objective.get();
  std::string text;
  // The separator goes in front of each part but the first, so a lone part stands without one.
  auto add = [&](const std::string& part) { text += (text.empty() ? "" : kApart) + part; };
  if (o.run == RunKind::Ladder || o.run == RunKind::LadderFinish)
    add(lang::filled(lang::hud::Mission, o.level));
  else if (o.run != RunKind::FreeDrive && !levelPanel.activeInHierarchy())
    add(lang::filled(lang::hud::Level, o.level));
  if (o.target) add(lang::filled(lang::hud::Metres, static_cast<int>(std::lround(o.distance))));
  if (o.kind == TargetKind::Criminal) add(lang::filled(lang::hud::HitsLeft, o.hitsLeft));
  return text;
}

void ObjectiveLine::placeBesideLevelPanel() {
  bool beside = levelPanel.activeInHierarchy();
  UiRect r = object().rect();
  // With a centred pivot, the width 1280 - 310 = 970 and a shift of 155 put the edges at -330 and
  // 640: the left one gives way to the panel, the right one stays.
  r.setSize({beside ? kWidth - kPanelGap : kWidth, r.size().y});
  r.setAnchoredPosition({beside ? kPanelGap / 2 : 0, r.anchoredPosition().y});
}

DV_SCRIPT(ObjectiveLine);

}  // namespace dv::missions
