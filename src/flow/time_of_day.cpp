#include "flow/time_of_day.h"

#include "flow/vocabulary.h"
#include "platform/settings_store.h"

namespace dv::flow {

DayTime storedDayTime() {
  int stored = settings().getInt(keys::Zaman.name);
  return stored == 1 ? DayTime::Dusk : stored == 2 ? DayTime::Night : DayTime::Day;
}

void TimeOfDay::onBegin() {
  // Only a scene that gives the suns offers the choice (the mission ladder's keeps its day).
  freeDrive_ = settings().getInt(keys::StartGO.name) < startgo::CheckpointRun && daySun;
  choice.setActive(freeDrive_);
  if (auto tongue = storedTongue()) lang::writeCaptions(kDayTimeCaptions, labels, *tongue);
  if (freeDrive_) show(storedDayTime());
}

void TimeOfDay::choose(DayTime time) {
  if (!freeDrive_) return;
  settings().setInt(keys::Zaman.name, static_cast<int>(time));
  show(time);
}

// The day's sun stands whenever the others do not, so the city is never left without one.
void TimeOfDay::show(DayTime time) {
  duskSun.setActive(time == DayTime::Dusk);
  nightSun.setActive(time == DayTime::Night);
  daySun.setActive(time == DayTime::Day);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    buttons[i].setColor(static_cast<std::size_t>(time) == i ? kChosen : kOther);
}

DV_SCRIPT(TimeOfDay);

}  // namespace dv::flow
