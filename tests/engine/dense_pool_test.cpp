// Where scripts, components and physics records are made: in order, apart, aligned, reused.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/dense_pool.h"

namespace dv::engine {
namespace {

template <std::size_t Bytes>
struct Blob : DenseAllocated {
  unsigned char bytes[Bytes];
};

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// A run ends now and then, so a row may break once; otherwise each object follows the last.
template <std::size_t Bytes>
void expectInARow() {
  SCOPED_TRACE(Bytes);
  std::vector<std::unique_ptr<Blob<Bytes>>> row;
  for (int i = 0; i < 40; ++i) row.push_back(std::make_unique<Blob<Bytes>>());
  constexpr std::size_t kGrain = alignof(std::max_align_t);
  constexpr std::size_t kStride = (sizeof(Blob<Bytes>) + kGrain - 1) / kGrain * kGrain;
  int breaks = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    EXPECT_EQ(address(row[i].get()) % kGrain, 0u);
    std::memset(row[i]->bytes, static_cast<int>(i), Bytes);
    if (i > 0 && address(row[i].get()) - address(row[i - 1].get()) != kStride) ++breaks;
  }
  EXPECT_LE(breaks, 1);
  for (std::size_t i = 0; i < row.size(); ++i)
    for (unsigned char b : row[i]->bytes) ASSERT_EQ(b, static_cast<unsigned char>(i));
}

TEST(DensePoolTest, ObjectsOfASizeFollowOneAnotherAlignedAndApart) {
  expectInARow<48>();
  expectInARow<200>();  // not a multiple of the alignment
  expectInARow<1008>();
}

TEST(DensePoolTest, AReleasedPlaceIsTakenByTheNextObjectOfItsSize) {
  auto a = std::make_unique<Blob<96>>();
  auto b = std::make_unique<Blob<96>>();
  void* freed = a.get();
  a.reset();
  auto other = std::make_unique<Blob<112>>();
  EXPECT_NE(static_cast<void*>(other.get()), freed);
  auto c = std::make_unique<Blob<96>>();
  EXPECT_EQ(static_cast<void*>(c.get()), freed);
}

}  // namespace
}  // namespace dv::engine
