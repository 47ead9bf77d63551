// The state behind the platform's virtual inputs: one value per name, kept until changed.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace dv::engine {

class VirtualInput {
 public:
  VirtualInput();
  ~VirtualInput();
  VirtualInput(const VirtualInput&) = delete;
  VirtualInput& operator=(const VirtualInput&) = delete;

  static VirtualInput& current();
  float value(std::string_view name) const;
  void set(std::string_view name, float value);
  void clear() { values_.clear(); }

 private:
  std::map<std::string, float, std::less<>> values_;
  VirtualInput* previous_ = nullptr;
};

}  // namespace dv::engine
