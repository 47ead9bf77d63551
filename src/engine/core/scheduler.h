// Runs the timed routines of the scene's scripts: each resumes on the main thread once scaled time
// reaches its wake time, and ends with its owner's deactivation, destruction or scene unload.
#pragma once

#include <vector>

#include "platform/routine.h"
#include "platform/scene_script.h"

namespace dv::engine {

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler() { clear(); }

  // Runs the routine at once up to its first wait, then keeps it.
  void start(SceneScript& owner, TimedRoutine routine);
  // Resumes every routine due by scaled time `now`; routines started meanwhile wait their turn.
  void resumeDue(double now);
  void stopOwnedBy(const SceneScript& owner);
  void clear();
  std::size_t count() const;

 private:
  struct Entry {
    TimedRoutine::Handle handle;
    const SceneScript* owner;
    bool ended = false;
  };
  void end(Entry& e);
  void compact();

  std::vector<Entry> entries_;
  int running_ = 0;  // depth of routines now executing; ended ones are freed when it is 0
};

}  // namespace dv::engine
