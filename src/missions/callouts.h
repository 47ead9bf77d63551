// Callouts: the patrol shift of free drive. Every 60 to 180 s of game time the radio sends the
// player to a call somewhere in the city (a speeder, a fleeing suspect, an accident), marks it in
// the world and at the screen's edge, and pays for it once dealt with; a call left alone expires
// after 3 minutes. The shift's tally shows on the pause panel and the best shift is kept.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "flow/genel.h"
#include "lang/captions.h"
#include "missions/tutuklanma_genel.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"
#include "vehicle/arac_genel.h"

namespace dv::missions {

enum class CalloutKind { None = 0, Speeder = 1, Suspect = 2, Accident = 3 };

// What each kind of call is worth and how the radio announces it ("{}" is the place).
struct CalloutRule {
  CalloutKind kind;
  int reward;  // coins
  lang::Caption announcement;
};
inline constexpr std::array<CalloutRule, 3> kCalloutRules = {{
    {CalloutKind::Speeder, 250, {"{} üzerinde hız yapan araç", "Speeding car on {}"}},
    {CalloutKind::Suspect, 500, {"Kaçan şüpheli: {} yakınında", "Fleeing suspect near {}"}},
    {CalloutKind::Accident,
     200,
     {"Kaza: olay yerini güvenceye al ({})", "Accident: secure the scene ({})"}},
}};

// The other lines a shift shows, in the order of the fields that show them.
struct CalloutCaptions {
  lang::Caption expired{"Çağrı zaman aşımına uğradı", "The call has expired"};
  lang::Caption completed{"Çağrı tamamlandı", "Call completed"};
  lang::Caption securing{"Olay yeri güvende: {} / 20 s", "Scene secured: {} / 20 s"};
  lang::Caption earnedLabel{"Kazandın:", "Earned:"};
  lang::Caption tally{"Vardiya: {} çağrı, {} jeton", "Shift: {} calls, {} coins"};
  lang::Caption best{"En iyi vardiya: {} jeton", "Best shift: {} coins"};
};
inline constexpr CalloutCaptions kCalloutCaptions{};

class Callouts : public SceneScript {
 public:
  static constexpr float kShortestWait = 60;     // s of game time between calls
  static constexpr float kLongestWait = 180;     // s
  static constexpr float kCallLength = 180;      // s before a call left alone expires
  static constexpr float kSpeederFactor = 1.5f;  // times the route's own traffic speed
  static constexpr float kSceneReach = 15;       // m from the accident that secures it
  static constexpr float kSceneHold = 20;        // s with the light bar on to secure it
  static constexpr float kPullOverReach = 9;     // m: the speeder is beside the police car
  static constexpr float kSuspectHits = 2;       // hits that catch a fleeing suspect
  static constexpr float kNoticeSeconds = 4;     // s a result stays on the screen

  int kind = 0;        // the call under way, a CalloutKind
  float nextCall = 0;  // s of game time until the next call
  float timeLeft = 0;  // s before the call under way expires
  float secured = 0;   // s the accident scene has been held so far
  int answered = 0;    // calls completed this shift
  int earned = 0;      // coins this shift's calls paid
  Vec3 place;          // where the call is; the marker and a minimap read it
  int street = -1;     // the row of the street names table the call is on
  SoundSource radio;   // the call coming in
  ScriptRef<flow::Genel> genel;
  ScriptRef<vehicle::AracGenel> equipment;
  ScriptRef<TutuklanmaGenel> stop;
  std::array<SceneObject, 3> speeder{};  // Speeder1 .. Speeder3: an arrest takes one away
  SceneObject suspect;
  SceneObject accident;
  SceneObject hud;      // the call's lines and pointer, hidden under the pause panel
  SceneObject marker;   // the world-space marker, tagged "CalloutMarker"
  SceneObject pointer;  // the screen-edge pointer
  UiText distanceText;  // m to the call, on the pointer
  UiText caption;       // the radio's line
  SceneObject reward;   // the reward panel
  UiText rewardLabel;
  UiText rewardAmount;
  UiText tally;  // on the pause panel

  void onBegin() override;
  void onFrame() override;

  // A call of that kind now, for plays and the console; nothing outside free drive.
  void Speeder() { begin(CalloutKind::Speeder); }
  void Suspect() { begin(CalloutKind::Suspect); }
  void Accident() { begin(CalloutKind::Accident); }

  static void describe(Describe<Callouts>& d) {
    d.field("kind", &Callouts::kind)
        .field("nextCall", &Callouts::nextCall)
        .field("timeLeft", &Callouts::timeLeft)
        .field("secured", &Callouts::secured)
        .field("answered", &Callouts::answered)
        .field("earned", &Callouts::earned)
        .field("place", &Callouts::place)
        .field("street", &Callouts::street)
        .field("radio", &Callouts::radio)
        .field("genel", &Callouts::genel)
        .field("equipment", &Callouts::equipment)
        .field("stop", &Callouts::stop)
        .family("Speeder", &Callouts::speeder)
        .field("suspect", &Callouts::suspect)
        .field("accident", &Callouts::accident)
        .field("hud", &Callouts::hud)
        .field("marker", &Callouts::marker)
        .field("pointer", &Callouts::pointer)
        .field("distanceText", &Callouts::distanceText)
        .field("caption", &Callouts::caption)
        .field("reward", &Callouts::reward)
        .field("rewardLabel", &Callouts::rewardLabel)
        .field("rewardAmount", &Callouts::rewardAmount)
        .field("tally", &Callouts::tally)
        .action("Speeder", &Callouts::Speeder)
        .action("Suspect", &Callouts::Suspect)
        .action("Accident", &Callouts::Accident);
  }

 private:
  struct Route {
    std::vector<SceneObject> points;
    int from = 0;        // the point the car starts at
    float maxSpeed = 0;  // m/s of the route's own traffic car
  };

  void begin(CalloutKind k);
  void clear();
  bool setUp(CalloutKind k);
  bool sendSpeeder();
  bool sendSuspect();
  bool stageAccident();
  void announce(CalloutKind k);
  bool completedNow();
  bool speederChecked();
  bool sceneSecured();
  void offerSpeederToStop();
  void complete();
  void expire();
  void follow();
  void placePointer();
  void showTally();
  void blinkHazards();
  TimedRoutine notice(std::string line);
  SceneObject targetCar() const;
  SceneObject freeSpeeder() const;
  Route drawRoute() const;
  int nearestStreet(Vec3 at) const;

  bool freeDrive_ = false;
  SceneObject camera_;     // the pointer's point of view, found once
  float hazardClock_ = 0;  // s, the accident's hazard lights' beat
  int notices_ = 0;        // results shown so far: only the last one hides the line
  std::vector<SceneObject> streets_;
};

}  // namespace dv::missions
