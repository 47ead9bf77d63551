/*
 * Hands out memory for JSON nodes from the innermost open arena, or from the heap when none is
 * open. Open arenas form a chain through outer_, so they must close in the reverse order of
 * opening.
 */
#include "engine/content/json_arena.h"

#include <algorithm>
#include <new>

namespace dv::engine::loader {

namespace {

constexpr std::size_t kFirstBlock = 64u << 10;  // bytes; each next block doubles
constexpr std::size_t kAlign = alignof(std::max_align_t);

JsonArena* current = nullptr;

}  // namespace

JsonArena::JsonArena() : outer_(current) { current = this; }

JsonArena::~JsonArena() { current = outer_; }

void* JsonArena::allocate(std::size_t bytes) {
  return current ? current->take(bytes) : ::operator new(bytes);
}

void JsonArena::release(void* p) {
  // Outer arenas are searched too, as a node made before an inner arena opened may be released
  // while that one is current.
  for (const JsonArena* a = current; a; a = a->outer_)
    if (a->owns(p)) return;  // given back with the whole arena
  ::operator delete(p);
}

void* JsonArena::take(std::size_t bytes) {
  // Rounds up to keep the next piece aligned: with an alignment of 16, 20 bytes take 32.
  bytes = (bytes + kAlign - 1) / kAlign * kAlign;
  if (blocks_.empty() || used_ + bytes > blocks_.back().size) {
    // After a 64 KiB block comes one of 128 KiB, or larger if a single request needs it.
    std::size_t size = std::max(bytes, blocks_.empty() ? kFirstBlock : 2 * blocks_.back().size);
    // Left uninitialised, as make_unique_for_overwrite would (which libc++ 13 lacks).
    blocks_.push_back({std::unique_ptr<std::byte[]>(new std::byte[size]), size});
    used_ = 0;
  }
  void* p = blocks_.back().bytes.get() + used_;
  used_ += bytes;
  return p;
}

bool JsonArena::owns(const void* p) const {
  auto* b = static_cast<const std::byte*>(p);
  for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
    if (b >= it->bytes.get() && b < it->bytes.get() + it->size) return true;
  return false;
}

}  // namespace dv::engine::loader
