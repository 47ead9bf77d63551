/*
 * Raises content faults and builds the texts that go into them: object paths, field names and
 * lists of suggestions. The joining helpers leave out the separator when there is nothing before
 * it, so callers can build a path up from an empty start.
 */
#include "engine/content/failure.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace dv::engine::loader {

void fail(const Place& at, std::string field, std::string message) {
  // The file name is copied here, because Place only views it and the exception may outlive its
  // owner.
  throw LoadFailure{{std::string(at.file), at.objectPath, std::move(field), std::move(message)}};
}

namespace {

// Made in one allocation: a scene makes thousands of these.
std::string joined(std::string_view first, std::string_view between, std::string_view last,
                   std::string_view end = {}) {
  std::string s;
  s.reserve(first.size() + between.size() + last.size() + end.size());
  s.append(first).append(between).append(last).append(end);
  return s;
}

}  // namespace

std::string joinPath(std::string_view parent, std::string_view name) {
  if (parent.empty()) return std::string(name);
  return joined(parent, "/", name);
}

std::string joinField(std::string_view field, std::string_view key) {
  if (field.empty()) return std::string(key);
  return joined(field, ".", key);
}

std::string indexed(std::string_view field, std::size_t index) {
  // Room for the 20 digits of the largest 64-bit index. to_chars writes no terminator, so the
  // length comes from its end pointer.
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  return joined(field, "[", {digits, static_cast<std::size_t>(end - digits)}, "]");
}

namespace {
// Letters to insert, delete or change to turn a into b.
std::size_t editDistance(std::string_view a, std::string_view b) {
  // One row of the edit table is enough: after round i, row[j] is the distance from the first i
  // letters of a to the first j of b. The diagonal keeps the value from the round before, which
  // row[j - 1] has already lost. For "sped" and "speed" the result is 1.
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1] ? 1 : 0)});
      diagonal = above;
    }
  }
  return row[b.size()];
}
}  // namespace

std::string nearestFirst(std::vector<std::string> names, std::string_view written) {
  // Stable, so names equally far from the written one keep the order they came in.
  std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    return editDistance(a, written) < editDistance(b, written);
  });
  std::string list;
  for (const std::string& name : names) list.append(list.empty() ? "" : ", ").append(name);
  return list;
}

}  // namespace dv::engine::loader
