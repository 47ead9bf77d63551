// A content file's parsed JSON: a read-only tree whose nodes, strings and the file's own text live
// in one block arena that the JsonDoc owns, so a scene of 100,000 objects is built with a few
// dozen allocations and given back at once. An object's members are kept sorted by key, the
// order the loader has always walked them in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dv::engine::loader {

// Memory handed out by bumping a pointer through growing blocks, all given back with the arena.
class BlockArena {
 public:
  // The first block holds at least `firstBlock` bytes.
  explicit BlockArena(std::size_t firstBlock = 0) : next_(firstBlock) {}
  void* allocate(std::size_t bytes, std::size_t align);
  template <class T>
  T* allocateArray(std::size_t n) {
    return static_cast<T*>(allocate(n * sizeof(T), alignof(T)));
  }
  // The copy is followed by a NUL.
  std::string_view copy(std::string_view text);

 private:
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::size_t next_;      // the least size of the next block
  std::size_t size_ = 0;  // of the last block
  std::size_t used_ = 0;  // of the last block
};

// A value in a JsonDoc; valid while the doc lives.
class Json {
 public:
  enum class Type : std::uint8_t { Null, Boolean, Number, String, Array, Object };
  struct Member;

  Json() : number_(0) {}
  static Json boolean(bool b);
  static Json number(double d);
  // `text` must live as long as the value.
  static Json string(std::string_view text);
  static Json array(std::span<const Json> items);
  // `members` sorted by key, no key twice.
  static Json object(std::span<const Member> members);

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isBool() const { return type_ == Type::Boolean; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isString() const { return type_ == Type::String; }
  bool isArray() const { return type_ == Type::Array; }
  bool isObject() const { return type_ == Type::Object; }
  // As messages name the types: "null", "boolean", "number", "string", "array", "object".
  const char* typeName() const;

  // Items of an array, members of an object; 0 for other values.
  std::size_t size() const { return isArray() || isObject() ? size_ : 0; }
  bool empty() const { return size_ == 0; }
  std::span<const Json> items() const;
  const Json& operator[](std::size_t i) const { return items()[i]; }
  // Sorted by key.
  std::span<const Member> members() const;
  // The member of an object, or null.
  const Json* find(std::string_view key) const;

  bool asBool() const { return boolean_; }
  double asNumber() const { return number_; }
  std::string_view asString() const { return {chars_, size_}; }

 private:
  Json(Type type, std::size_t size);

  Type type_ = Type::Null;
  std::uint32_t size_ = 0;
  union {
    double number_;
    bool boolean_;
    const char* chars_;
    const Json* items_;
    const Member* members_;
  };
};

struct Json::Member {
  std::string_view key;
  Json value;
};

// A parsed file: its root and the arena everything it points at lives in.
class JsonDoc {
 public:
  JsonDoc() = default;
  JsonDoc(std::unique_ptr<BlockArena> arena, Json root) : arena_(std::move(arena)), root_(root) {}
  const Json& root() const { return root_; }

 private:
  std::unique_ptr<BlockArena> arena_;
  Json root_;
};

// Builds the nodes of a doc: the values of an array or object being read are kept on a stack
// and moved into the arena in one piece once it closes.
class JsonBuilder {
 public:
  explicit JsonBuilder(BlockArena& arena) : arena_(arena) {}
  std::size_t itemMark() const { return items_.size(); }
  std::size_t memberMark() const { return members_.size(); }
  void addItem(Json v) { items_.push_back(v); }
  void addMember(std::string_view key, Json v) { members_.push_back({key, v}); }
  Json closeArray(std::size_t mark);
  // Empty when a key is written twice.
  std::optional<Json> closeObject(std::size_t mark);
  BlockArena& arena() { return arena_; }

 private:
  BlockArena& arena_;
  std::vector<Json> items_;
  std::vector<Json::Member> members_;
};

}  // namespace dv::engine::loader
