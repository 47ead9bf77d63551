// PanelOrder: one modal panel of the driving screen at a time. The game's own steps show and hide
// the panels; each panel's ModalPanel reports it here, and the order below decides whether it
// shows, waits hidden until the one that is up closes, takes the place of the one that is up
// (which then waits), or is dropped where it no longer applies.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::flow {

// The kinds of modal panel, lowest rank first: a panel takes over from one of lower rank, and
// waits behind one of equal or higher rank. Time's up lets the car drive on, so a traffic stop
// may take over from it; the rate prompt asks once and freezes the car, so it goes before the
// run's results; the player's own pause goes before everything and is brief.
enum class PanelKind : std::uint8_t { TimesUp, Licence, Fail, Success, Rate, Pause };

// What happens to a panel that opens while `up` is showing.
enum class PanelVerdict : std::uint8_t {
  Show,      // nothing is up
  Wait,      // hidden until the one that is up closes
  TakeOver,  // shown; the one that was up waits behind it
  Replace,   // shown; the one that was up is over for good (a newer result of the run)
  Drop,      // hidden for good: it no longer applies
};

// Time's up, a crash and a win are results of the run: a later result of higher rank replaces an
// earlier one (a win after a crash, a crash after time's up), one of lower rank no longer
// applies; once the run is won, neither a crash nor time's up is a failure.
PanelVerdict decide(PanelKind opening, std::optional<PanelKind> up, bool won);

class PanelOrder : public SceneScript {
 public:
  SceneObject licence;               // the traffic stop's panel with the licence card
  SceneObject timesUp;               // the countdown's time's-up message
  SceneObject fail;                  // the crash's fail panel
  std::vector<SceneObject> success;  // every panel that tells the run is won
  SceneObject pause;                 // the pause panel
  SceneObject menu;                  // the second menu
  SceneObject rate;                  // the rate prompt
  UiText failReason;                 // why the run ended, on the fail panel
  // The timed run's countdown: the rate prompt freezes the car, so its scripts wait too.
  SceneObject countdown;

  // A panel's ModalPanel: its object has just been shown, or hidden, by the game.
  void opened(SceneObject panel);
  void closed(SceneObject panel);
  // The run is won, also before its panel shows (the chase's success comes two seconds later).
  void won();

  static void describe(Describe<PanelOrder>& d) {
    d.field("licence", &PanelOrder::licence)
        .field("timesUp", &PanelOrder::timesUp)
        .field("fail", &PanelOrder::fail)
        .field("success", &PanelOrder::success)
        .field("pause", &PanelOrder::pause)
        .field("menu", &PanelOrder::menu)
        .field("rate", &PanelOrder::rate)
        .field("failReason", &PanelOrder::failReason)
        .field("countdown", &PanelOrder::countdown);
  }

 private:
  struct Entry {
    SceneObject panel;
    PanelKind kind;
  };
  std::optional<PanelKind> kindOf(SceneObject panel) const;
  void show(Entry e);
  void hide(SceneObject panel);
  void showNextWaiting();
  void dropWaitingResultsBelow(PanelKind kind);
  void holdCountdown(bool hold);
  void writeFailReason();

  std::vector<Entry> up_;       // at most one
  std::vector<Entry> waiting_;  // in the order they came
  bool won_ = false;
  bool timeRanOut_ = false;  // time's up came before any crash: the run ended by time
  bool hiding_ = false;      // our own hiding, not the game closing a panel
};

// ModalPanel: on a modal panel's root; tells the city's PanelOrder each time the game shows or
// hides the panel. Without a PanelOrder in the scene the panel shows as the game says.
class ModalPanel : public SceneScript {
 public:
  void onEnabled() override;
  void onDisabled() override;

  static void describe(Describe<ModalPanel>&) {}
};

// CatchSign: on a criminal car's marker, which the catch hides: the run is won from that moment,
// two seconds before the success panel shows, so a crash meanwhile is no failure.
class CatchSign : public SceneScript {
 public:
  void onDisabled() override;

  static void describe(Describe<CatchSign>&) {}
};

}  // namespace dv::flow
