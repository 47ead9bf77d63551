#include "engine/core/dense_pool.h"

#include <new>
#include <utility>

// Under AddressSanitizer memory not handed out reads as freed, so a use after release is caught.
#if defined(__SANITIZE_ADDRESS__)
extern "C" void __asan_poison_memory_region(void const volatile* p, std::size_t n);
extern "C" void __asan_unpoison_memory_region(void const volatile* p, std::size_t n);
#define DV_POISON(p, n) __asan_poison_memory_region(p, n)
#define DV_UNPOISON(p, n) __asan_unpoison_memory_region(p, n)
#else
#define DV_POISON(p, n) ((void)(p), (void)(n))
#define DV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace dv::engine {

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargest = 1024;   // bytes; larger objects come from the heap
constexpr std::size_t kRun = 64 * 1024;  // bytes taken from the heap at a time, per size
constexpr std::size_t kSizes = kLargest / kGrain;

struct Freed {
  Freed* next;
};

struct Size {
  Freed* freed = nullptr;
  char* next = nullptr;  // the rest of the current run
  std::size_t left = 0;
};

thread_local Size sizes[kSizes];
// Every run taken, each one's first grain naming the one before, so none is ever lost.
thread_local void* lastRun = nullptr;

std::size_t rounded(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain * kGrain; }

}  // namespace

void* denseAllocate(std::size_t bytes) {
  if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  std::size_t size = rounded(bytes);
  Size& s = sizes[size / kGrain - 1];
  if (Freed* f = s.freed) {
    DV_UNPOISON(f, size);
    s.freed = f->next;
    return f;
  }
  if (s.left < size) {
    auto* run = static_cast<char*>(::operator new(kRun));
    *static_cast<void**>(static_cast<void*>(run)) = std::exchange(lastRun, run);
    s.next = run + kGrain;
    s.left = kRun - kGrain;
    DV_POISON(s.next, s.left);
  }
  void* p = s.next;
  s.next += size;
  s.left -= size;
  DV_UNPOISON(p, size);
  return p;
}

void denseRelease(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes == 0 || bytes > kLargest) return ::operator delete(p);
  std::size_t size = rounded(bytes);
  Size& s = sizes[size / kGrain - 1];
  auto* f = static_cast<Freed*>(p);
  f->next = s.freed;
  s.freed = f;
  DV_POISON(p, size);
}

}  // namespace dv::engine
