#include "engine/core/scheduler.h"

#include <algorithm>

namespace dv::engine {

namespace {
// Scaled time is a sum of float frame lengths; allow for its rounding so that a one-second wait
// at 60 frames a second ends on the 60th frame.
constexpr double kSlack = 1e-6;
}  // namespace

void Scheduler::start(SceneScript& owner, TimedRoutine routine) {
  TimedRoutine::Handle h = routine.release();
  if (!h) return;
  std::size_t at = entries_.size();
  entries_.push_back({h, &owner});
  ++running_;
  h.resume();
  --running_;
  if (h.done()) end(entries_[at]);
  compact();
}

void Scheduler::resumeDue(double now) {
  ++running_;
  for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
    if (entries_[i].ended) continue;
    TimedRoutine::Handle h = entries_[i].handle;
    if (h.promise().wakeAt > now + kSlack) continue;
    h.resume();
    if (h.done()) end(entries_[i]);
  }
  --running_;
  compact();
}

void Scheduler::stopOwnedBy(const SceneScript& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner) end(e);
  compact();
}

void Scheduler::clear() {
  for (auto& e : entries_) end(e);
  compact();
}

std::size_t Scheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.ended; }));
}

void Scheduler::end(Entry& e) { e.ended = true; }

void Scheduler::compact() {
  // A routine may be on the call stack (it deactivated its own object, or loaded a scene):
  // frames are freed only once no routine is executing.
  if (running_ > 0) return;
  std::erase_if(entries_, [](Entry& e) {
    if (!e.ended) return false;
    e.handle.destroy();
    return true;
  });
}

}  // namespace dv::engine
