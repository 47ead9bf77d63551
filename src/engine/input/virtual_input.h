// The state behind the platform's virtual inputs: one value per name, kept until changed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/running.h"

namespace dv::engine {

class VirtualInput : public Running<VirtualInput> {
 public:
  static VirtualInput& current();
  float value(std::string_view name) const;
  void set(std::string_view name, float value);
  void clear() { values_.clear(); }

  // A controller shake the game asked for, until the window takes it.
  struct Rumble {
    float strength = 0;  // 0..1
    float seconds = 0;
  };
  void rumble(Rumble r) {
    pendingRumble_ = r;
    ++rumbles_;
  }
  std::optional<Rumble> takeRumble() { return std::exchange(pendingRumble_, std::nullopt); }
  // Every request since start, taken or not.
  int rumbles() const { return rumbles_; }

 private:
  std::optional<Rumble> pendingRumble_;
  int rumbles_ = 0;
  std::map<std::string, float, std::less<>> values_;
};

}  // namespace dv::engine
