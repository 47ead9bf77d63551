// Where the loader's parsed JSON lives: while a JsonArena is open, the trees' nodes are taken from
// it by bumping a pointer and all given back at once when it closes; the library's own tree gives
// back its millions of small nodes one by one, which cost a big scene more than parsing it. With
// no arena open, nodes come from the heap. A tree must not outlive the arena it was built in.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dv::engine::loader {

class JsonArena {
 public:
  JsonArena();
  ~JsonArena();
  JsonArena(const JsonArena&) = delete;
  JsonArena& operator=(const JsonArena&) = delete;

  static void* allocate(std::size_t bytes);
  static void release(void* p);

 private:
  struct Block {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size;
  };
  void* take(std::size_t bytes);
  bool owns(const void* p) const;

  JsonArena* outer_;
  std::vector<Block> blocks_;
  std::size_t used_ = 0;  // of the last block
};

template <class T>
struct ArenaAllocator {
  using value_type = T;
  ArenaAllocator() = default;
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(JsonArena::allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) { JsonArena::release(p); }
  friend bool operator==(ArenaAllocator, ArenaAllocator) { return true; }
};

using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, double, ArenaAllocator>;

}  // namespace dv::engine::loader
