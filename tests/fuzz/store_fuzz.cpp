// Fuzzes the settings store's value handling: a run of writes, deletes, additions, frame ends
// (commits) and reopenings of the SQLite store, each checked against the store in memory. A
// difference is a finding.
#include <fuzzer/FuzzedDataProvider.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using dv::engine::MemorySettingsStore;
using dv::engine::SqliteSettingsStore;

const fs::path& folder() { return dv::fuzz::scratchFolder("devriye-store-fuzz"); }

// The store on disk, the same values kept in memory, and every key either has seen.
struct Stores {
  std::unique_ptr<SqliteSettingsStore> disk = std::make_unique<SqliteSettingsStore>(folder());
  MemorySettingsStore model;
  std::set<std::string> keys;

  void same(const std::string& key) const {
    if (disk->hasKey(key) != model.hasKey(key) || disk->getInt(key) != model.getInt(key) ||
        disk->getString(key) != model.getString(key))
      std::abort();
  }
  // Each input starts from an empty store, so the file stays as small as one input makes it.
  void forget() {
    for (const std::string& key : keys) {
      disk->deleteKey(key);
      model.deleteKey(key);
    }
    keys.clear();
  }
  // A later launch must read back exactly what was written.
  void reopen() {
    disk.reset();
    disk = std::make_unique<SqliteSettingsStore>(folder());
    if (!disk->persistent()) std::abort();
    for (const std::string& key : keys) same(key);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Stores s;
  s.forget();
  FuzzedDataProvider in(data, size);
  while (in.remaining_bytes() > 0) {
    std::string key = in.ConsumeRandomLengthString(24);
    s.keys.insert(key);
    switch (in.ConsumeIntegralInRange(0, 5)) {
      case 0: {
        int value = in.ConsumeIntegral<int>();
        s.disk->setInt(key, value);
        s.model.setInt(key, value);
        break;
      }
      case 1: {
        std::string value = in.ConsumeRandomLengthString(64);
        s.disk->setString(key, value);
        s.model.setString(key, value);
        break;
      }
      case 2:
        s.disk->deleteKey(key);
        s.model.deleteKey(key);
        break;
      case 3: {
        int delta = in.ConsumeIntegral<int>();
        if (s.disk->addInt(key, delta) != s.model.addInt(key, delta)) std::abort();
        break;
      }
      case 4:
        s.reopen();
        break;
      case 5:
        s.disk->commit();  // a frame's end
        break;
    }
    s.same(key);
  }
  return 0;
}
