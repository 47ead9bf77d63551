// The persistent store of named integers and strings that carries the game's state across scenes
// and launches. A missing integer reads 0 and a missing string the empty string; reading a key
// as the other type reads the missing value. A read sees every earlier write at once; the writes
// of one frame last together once that frame ends, all or none of them.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace dv {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual int getInt(std::string_view key) const = 0;
  virtual std::string getString(std::string_view key) const = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual void deleteKey(std::string_view key) = 0;

  // Adds to a stored integer without wrapping past the 32-bit range; returns the stored value.
  // Every balance and counter the game raises or lowers goes through here.
  int addInt(std::string_view key, int delta) {
    int value = saturatingAdd(getInt(key), delta);
    setInt(key, value);
    return value;
  }

  static constexpr int saturatingAdd(int a, int b) {
    std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
  }
};

// The store of the running game.
SettingsStore& settings();

// True when saves exist that this run could not read: the store starts empty and is never
// written, and gifts for a first visit wait for a run that can read them.
bool settingsUnread();

// What the player is told about the saves, each time it comes about.
enum class SavesNotice {
  DiskFull,       // a frame's changes could not be written for want of space
  WriteFailed,    // they could not be written for another reason
  NotWritable,    // the saves were read, but cannot be written this run
  Unread,         // the saves could not be read; the run keeps its changes in memory
  HeldElsewhere,  // another running copy of the game holds the saves
};

}  // namespace dv
