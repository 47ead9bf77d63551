/*
 * Keeps settings in a hash map with one value per key, an int or a string. The getters read
 * through find() and the setters write through put(), which replaces whatever the key held,
 * whatever its type.
 */
#include "engine/store/memory_store.h"

#include <utility>

namespace dv::engine {

int MemorySettingsStore::getInt(std::string_view key) const {
  const Value* value = find(key);
  // Null also when the key holds a string, so text "12" reads as 0 here, just like a missing key.
  const int* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : 0;
}

std::string MemorySettingsStore::getString(std::string_view key) const {
  const Value* value = find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string();
}

bool MemorySettingsStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void MemorySettingsStore::setInt(std::string_view key, int value) { put(key, value); }

void MemorySettingsStore::setString(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

void MemorySettingsStore::deleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

const MemorySettingsStore::Value* MemorySettingsStore::find(std::string_view key) const {
  auto it = values_.find(key);
  // Points into the map: it survives a rehash but not the erasure of its key.
  return it == values_.end() ? nullptr : &it->second;
}

void MemorySettingsStore::put(std::string_view key, Value value) {
  // Overwriting an existing key, the common case, builds no key string.
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

}  // namespace dv::engine
