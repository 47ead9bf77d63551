// The state behind the platform's virtual inputs: one value per name, kept until changed.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/running.h"

namespace dv::engine {

class VirtualInput : public Running<VirtualInput> {
 public:
  static VirtualInput& current();
  float value(std::string_view name) const;
  void set(std::string_view name, float value);
  void clear() { values_.clear(); }

 private:
  std::map<std::string, float, std::less<>> values_;
};

}  // namespace dv::engine
