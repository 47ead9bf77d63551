// TimeOfDay: the free drive's time of day, day, dusk or night, chosen in the pause panel and kept
// in the store under "Zaman" (0 day, 1 dusk, 2 night). It switches the city's sun and sky: the
// day's (obje1), the dusk's that the alternative set-up also brings (obje5), or the night's, under
// which the street lamps, windows and headlights are lit. The checkpoint run and the numbered
// levels keep their own looks: there the choice is hidden and nothing is switched.
#pragma once

#include <array>

#include "lang/captions.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::flow {

enum class DayTime { Day, Dusk, Night };

inline constexpr std::array<lang::Caption, 3> kDayTimeCaptions = {{
    {"Gündüz", "Day"},
    {"Akşam", "Dusk"},
    {"Gece", "Night"},
}};

class TimeOfDay : public SceneScript {
 public:
  static constexpr Color kChosen{0.12f, 0.29f, 0.62f, 1}, kOther{0.2f, 0.22f, 0.28f, 1};

  SceneObject daySun;  // each sun carries its sky, light and haze
  SceneObject duskSun;
  SceneObject nightSun;
  SceneObject choice;              // the row of the pause panel
  std::array<UiImage, 3> buttons;  // day, dusk, night; the chosen one marked
  std::array<UiText, 3> labels;

  void onBegin() override;
  void Day() { choose(DayTime::Day); }
  void Dusk() { choose(DayTime::Dusk); }
  void Night() { choose(DayTime::Night); }

  static void describe(Describe<TimeOfDay>& d) {
    d.field("daySun", &TimeOfDay::daySun)
        .field("duskSun", &TimeOfDay::duskSun)
        .field("nightSun", &TimeOfDay::nightSun)
        .field("choice", &TimeOfDay::choice)
        .family("button", &TimeOfDay::buttons)
        .family("label", &TimeOfDay::labels)
        .action("Day", &TimeOfDay::Day)
        .action("Dusk", &TimeOfDay::Dusk)
        .action("Night", &TimeOfDay::Night);
  }

 private:
  void choose(DayTime time);
  void show(DayTime time);
  bool freeDrive_ = true;
};

// The stored choice, a value out of range read as day.
DayTime storedDayTime();

}  // namespace dv::flow
