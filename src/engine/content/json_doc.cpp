/*
 * Stores a parsed file as compact nodes in a block arena and gives checked access to them.
 * JsonBuilder gathers the values of open containers on stacks; closing a container copies its part
 * into the arena and returns a node pointing there. Nodes own nothing, so they are valid only as
 * long as the memory they point at.
 */
#include "engine/content/json_doc.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace dv::engine::loader {

namespace {

constexpr std::size_t kLeastBlock = 16u << 10;  // bytes; each next block doubles

}  // namespace

void* BlockArena::allocate(std::size_t bytes, std::size_t align) {
  // Rounds the offset up to the alignment: 13 bytes used with an alignment of 8 starts the next
  // piece at 16.
  std::size_t at = (used_ + align - 1) / align * align;
  if (blocks_.empty() || at + bytes > size_) {
    // With no first size given, blocks run 16 KiB, 32 KiB and so on, and a bigger request gets a
    // block that fits it. Older blocks stay where they are, so pointers into them remain good.
    size_ = std::max({bytes + align, next_, kLeastBlock});
    next_ = 2 * size_;
    // Left uninitialised, as make_unique_for_overwrite would (which libc++ 13 lacks).
    blocks_.emplace_back(new std::byte[size_]);
    used_ = 0;
    at = 0;
  }
  used_ = at + bytes;
  return blocks_.back().get() + at;
}

std::string_view BlockArena::copy(std::string_view text) {
  auto* chars = allocateArray<char>(text.size() + 1);
  std::memcpy(chars, text.data(), text.size());
  chars[text.size()] = '\0';
  // The returned length leaves out the NUL.
  return {chars, text.size()};
}

Json::Json(Type type, std::size_t size) : Json() {
  type_ = type;
  size_ = static_cast<std::uint32_t>(size);
}

Json Json::boolean(bool b) {
  Json j(Type::Boolean, 0);
  j.boolean_ = b;
  return j;
}

Json Json::number(double d) {
  Json j(Type::Number, 0);
  j.number_ = d;
  return j;
}

Json Json::string(std::string_view text) {
  Json j(Type::String, text.size());
  j.chars_ = text.data();
  return j;
}

Json Json::array(std::span<const Json> items) {
  Json j(Type::Array, items.size());
  j.items_ = items.data();
  return j;
}

Json Json::object(std::span<const Member> members) {
  Json j(Type::Object, members.size());
  j.members_ = members.data();
  return j;
}

const char* Json::typeName() const {
  switch (type_) {
    case Type::Null:
      return "null";
    case Type::Boolean:
      return "boolean";
    case Type::Number:
      return "number";
    case Type::String:
      return "string";
    case Type::Array:
      return "array";
    case Type::Object:
      return "object";
  }
  return "null";
}

std::span<const Json> Json::items() const {
  // The union holds an items pointer only for arrays; other types give an empty span, so walking
  // them does nothing.
  if (type_ != Type::Array) return {};
  return {items_, size_};
}

std::span<const Json::Member> Json::members() const {
  if (type_ != Type::Object) return {};
  return {members_, size_};
}

const Json* Json::find(std::string_view key) const {
  auto all = members();
  // Binary search, which relies on the members being sorted by key. It stops at the first key not
  // less than the one sought, so equality still has to be tested. A value that is not an object
  // has no members and gives null.
  auto it = std::lower_bound(all.begin(), all.end(), key,
                             [](const Member& m, std::string_view k) { return m.key < k; });
  return it != all.end() && it->key == key ? &it->value : nullptr;
}

// `mark` is the stack height from before the array's first item. With mark 2 and five items
// stacked, the last three move to the arena and the stack returns to 2, leaving the enclosing
// array's items untouched. Inner arrays must therefore close before outer ones.
Json JsonBuilder::closeArray(std::size_t mark) {
  std::size_t n = items_.size() - mark;
  Json* items = arena_.allocateArray<Json>(n);
  std::uninitialized_copy(items_.begin() + static_cast<std::ptrdiff_t>(mark), items_.end(), items);
  items_.resize(mark);
  return Json::array({items, n});
}

std::optional<Json> JsonBuilder::closeObject(std::size_t mark) {
  auto first = members_.begin() + static_cast<std::ptrdiff_t>(mark);
  auto byKey = [](const Json::Member& a, const Json::Member& b) { return a.key < b.key; };
  // Sorting serves find and also brings equal keys side by side, where adjacent_find can see them.
  std::sort(first, members_.end(), byKey);
  auto same = [](const Json::Member& a, const Json::Member& b) { return a.key == b.key; };
  bool twice = std::adjacent_find(first, members_.end(), same) != members_.end();
  std::size_t n = members_.size() - mark;
  auto* members = twice ? nullptr : arena_.allocateArray<Json::Member>(n);
  if (members) std::uninitialized_copy(first, members_.end(), members);
  // Runs for a repeated key as well, so the stack is back at the mark whichever result is
  // returned.
  members_.resize(mark);
  if (twice) return std::nullopt;
  return Json::object({members, n});
}

}  // namespace dv::engine::loader
