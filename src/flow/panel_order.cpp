/*
 * Keeps one modal panel showing and the others queued. ModalPanel reports a show or hide to
 * opened() or closed(), kindOf() gives the panel's rank, and decide() picks the verdict that
 * opened() carries out. show() and hide() switch panels themselves and set hiding_ meanwhile, so
 * that the reports this causes are ignored. CatchSign can mark the run won before a success panel
 * opens.
 */
#include "flow/panel_order.h"

#include <algorithm>

#include "flow/vocabulary.h"
#include "lang/hud_captions.h"

namespace dv::flow {

namespace {

// The kinds are named, not compared by rank: Licence ranks between TimesUp and Fail but is no
// result.
bool isResult(PanelKind k) {
  return k == PanelKind::TimesUp || k == PanelKind::Fail || k == PanelKind::Success;
}

// Found by name, so that a scene without one (a test's, a menu's) keeps its panels as they are.
PanelOrder* cityOrder() { return findObject(names::Hud).script<PanelOrder>(); }

}  // namespace

PanelVerdict decide(PanelKind opening, std::optional<PanelKind> up, bool won) {
  // Tested before the empty case, so a won run drops a failure even with nothing showing;
  // showNextWaiting() relies on this.
  if (won && (opening == PanelKind::Fail || opening == PanelKind::TimesUp))
    return PanelVerdict::Drop;
  if (!up) return PanelVerdict::Show;
  // An equal result is dropped too, such as a second Fail while Fail is up.
  if (isResult(opening) && isResult(*up))
    return opening > *up ? PanelVerdict::Replace : PanelVerdict::Drop;
  // Licence takes over from TimesUp but waits behind Fail.
  return opening > *up ? PanelVerdict::TakeOver : PanelVerdict::Wait;
}

std::optional<PanelKind> PanelOrder::kindOf(SceneObject panel) const {
  if (panel == licence) return PanelKind::Licence;
  if (panel == timesUp) return PanelKind::TimesUp;
  if (panel == fail) return PanelKind::Fail;
  if (std::find(success.begin(), success.end(), panel) != success.end())
    return PanelKind::Success;
  if (panel == pause || panel == menu) return PanelKind::Pause;
  if (panel == rate) return PanelKind::Rate;
  return std::nullopt;
}

void PanelOrder::opened(SceneObject panel) {
  if (hiding_) return;  // our own showing of a waiting panel
  std::optional<PanelKind> kind = kindOf(panel);
  // A panel that matches no field has no kind and stays as the game set it.
  if (!kind) return;
  bool alreadyWaiting = std::any_of(waiting_.begin(), waiting_.end(),
                                    [&](const Entry& e) { return e.panel == panel; });
  if (!up_.empty() && up_.front().panel == panel) return;
  std::optional<PanelKind> up;
  if (!up_.empty()) up = up_.front().kind;
  switch (decide(*kind, up, won_)) {
    case PanelVerdict::Show:
      return show({panel, *kind});
    case PanelVerdict::Wait:
      if (!alreadyWaiting) waiting_.push_back({panel, *kind});
      return hide(panel);
    case PanelVerdict::TakeOver:
      // At the front, the displaced panel comes back before waiting ones of equal rank. It is
      // hidden while up_ still names it, so that hide() can release a countdown held by Rate.
      waiting_.insert(waiting_.begin(), up_.front());
      hide(up_.front().panel);
      return show({panel, *kind});
    case PanelVerdict::Replace:
      hide(up_.front().panel);
      return show({panel, *kind});
    case PanelVerdict::Drop:
      return hide(panel);
  }
}

void PanelOrder::closed(SceneObject panel) {
  if (hiding_) return;
  std::erase_if(waiting_, [&](const Entry& e) { return e.panel == panel; });
  if (up_.empty() || up_.front().panel != panel) return;
  if (up_.front().kind == PanelKind::Rate) holdCountdown(false);
  up_.clear();
  showNextWaiting();
}

void PanelOrder::won() {
  won_ = true;
  // A waiting Licence stays, as it is no result.
  dropWaitingResultsBelow(PanelKind::Success);
  if (!up_.empty() && isResult(up_.front().kind) && up_.front().kind != PanelKind::Success) {
    hide(up_.front().panel);
    up_.clear();
    showNextWaiting();
  }
}

void PanelOrder::show(Entry e) {
  up_.assign(1, e);
  if (e.kind == PanelKind::TimesUp) timeRanOut_ = true;
  if (e.kind == PanelKind::Success) won_ = true;
  // Example: TimesUp waits behind Licence, then Fail takes over from Licence. TimesUp is dropped
  // here and does not come back after Fail.
  if (isResult(e.kind)) dropWaitingResultsBelow(e.kind);
  if (e.kind == PanelKind::Fail) writeFailReason();
  if (e.kind == PanelKind::Rate) holdCountdown(true);
  hiding_ = true;
  e.panel.setActive(true);
  hiding_ = false;
}

void PanelOrder::hide(SceneObject panel) {
  // Tests the panel that is up, so hiding a newcomer that must wait behind Rate leaves the
  // countdown held.
  if (!up_.empty() && up_.front().panel == panel && up_.front().kind == PanelKind::Rate)
    holdCountdown(false);
  hiding_ = true;
  panel.setActive(false);
  hiding_ = false;
}

// The highest-ranked waiting panel, the earliest among equals; a result that no longer applies
// is dropped on the way.
void PanelOrder::showNextWaiting() {
  std::erase_if(waiting_, [&](const Entry& e) {
    return decide(e.kind, std::nullopt, won_) == PanelVerdict::Drop;
  });
  if (waiting_.empty()) return;
  auto next = std::max_element(waiting_.begin(), waiting_.end(),
                               [](const Entry& a, const Entry& b) { return a.kind < b.kind; });
  // Copied before the erase, which invalidates the iterator.
  Entry e = *next;
  waiting_.erase(next);
  show(e);
}

void PanelOrder::dropWaitingResultsBelow(PanelKind kind) {
  std::erase_if(waiting_, [&](const Entry& e) { return isResult(e.kind) && e.kind < kind; });
}

void PanelOrder::holdCountdown(bool hold) {
  for (std::size_t i = 0, n = countdown.scriptCount(); i < n; ++i)
    countdown.scriptAt(i)->setEnabled(!hold);
}

void PanelOrder::writeFailReason() {
  // Once TimesUp has shown, a later Fail gives the time as its reason, not the crash.
  failReason.setText((timeRanOut_ ? lang::hud::TimesUp : lang::hud::Crashed)
                         .in(lang::shownTongue()));
}

DV_SCRIPT(PanelOrder);

void ModalPanel::onEnabled() {
  if (PanelOrder* order = cityOrder()) order->opened(object());
}

void ModalPanel::onDisabled() {
  if (PanelOrder* order = cityOrder()) order->closed(object());
}

DV_SCRIPT(ModalPanel);

void CatchSign::onDisabled() {
  if (PanelOrder* order = cityOrder()) order->won();
}

DV_SCRIPT(CatchSign);

}  // namespace dv::flow
