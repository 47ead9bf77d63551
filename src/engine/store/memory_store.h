// Settings kept in memory only: the store of tests and benchmarks, and the read copy behind the
// SQLite store.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/settings_store.h"

namespace dv::engine {

class MemorySettingsStore final : public SettingsStore {
 public:
  // A key holds one type at a time; writing the other type replaces it.
  using Value = std::variant<int, std::string>;

  int getInt(std::string_view key) const override;
  std::string getString(std::string_view key) const override;
  bool hasKey(std::string_view key) const override;
  void setInt(std::string_view key, int value) override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;

  // The stored value, or null when the key is missing.
  const Value* find(std::string_view key) const;

 private:
  // Lets lookups by string_view skip building a std::string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };

  void put(std::string_view key, Value value);

  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace dv::engine
