// Where the objects the frame passes walk (scripts, components, physics records) are made: in
// runs of memory per size, one after another in the order they are made, so a pass over a
// hundred thousand of them reads memory in order instead of a page apiece.
#pragma once

#include <cstddef>

namespace dv::engine {

// Each thread keeps its own runs; memory given back is reused for the next object of its size
// and stays with the process.
void* denseAllocate(std::size_t bytes);
void denseRelease(void* p, std::size_t bytes) noexcept;

// A base that puts a class and those derived from it there.
struct DenseAllocated {
  static void* operator new(std::size_t bytes) { return denseAllocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { denseRelease(p, bytes); }
};

}  // namespace dv::engine
