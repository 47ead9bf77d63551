#include "engine/content/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/json_scan.h"

namespace dv::engine::loader {

namespace {

// The library's own tree, built only for a file the loader's reader left to it.
using Parsed = nlohmann::json;

struct TextPosition {
  std::size_t line = 1, column = 1;
};

TextPosition positionOf(const std::string& text, std::size_t offset) {
  TextPosition p;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

[[noreturn]] void failAt(const std::string& file, const std::string& text, std::size_t offset,
                         const std::string& reason) {
  TextPosition p = positionOf(text, offset);
  fail({file, ""}, "",
       "bad JSON at line " + std::to_string(p.line) + ", column " + std::to_string(p.column) +
           ": " + reason);
}

// Where the text first nests deeper than allowed; only looked for once the parser has stopped
// there, so a sound file is read once.
std::size_t tooDeepAt(const std::string& text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if ((c == '[' || c == '{') && ++depth > kMaxJsonDepth) {
      return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// A step from a JSON value into one of its members or items.
struct Step {
  std::string key;  // empty for an item of a list
  std::size_t index = 0;
};

// Where a key written twice in one JSON object was found, for the message.
struct Duplicate {
  std::vector<Step> steps;  // from the root to the object holding it
  std::string key;
};

// Builds the tree as the library's own builder does, and also stops at nesting deeper than
// allowed (so nothing downstream recurses without bound), keeps where parsing failed (the
// exception for a number too large to hold carries no position) and the first key written twice
// in an object, which the library would let the last one win. A duplicate is found by the
// insertion itself, so a sound file pays nothing for the check.
class TreeBuilder {
 public:
  explicit TreeBuilder(Parsed& root) : root_(root) {}

  bool null() { return put(nullptr); }
  bool boolean(bool v) { return put(v); }
  bool number_integer(Parsed::number_integer_t v) { return put(v); }
  bool number_unsigned(Parsed::number_unsigned_t v) { return put(v); }
  bool number_float(Parsed::number_float_t v, const std::string&) { return put(v); }
  bool string(std::string& v) { return put(std::move(v)); }
  bool binary(Parsed::binary_t& v) { return put(Parsed::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(Parsed::value_t::object); }
  bool start_array(std::size_t) { return open(Parsed::value_t::array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(std::string& k) {
    auto& members = open_.back()->get_ref<Parsed::object_t&>();
    auto [it, fresh] = members.try_emplace(std::move(k));  // a key already there stays in k
    if (!fresh && !duplicate) duplicate = Duplicate{path(), k};
    member_ = &it->second;
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    failedAt = position;
    // The library's message without its own prefix and position.
    reason = e.what();
    reason.erase(0, reason.find("] ") + 2);
    if (reason.starts_with("parse error")) reason.erase(0, reason.find(": ") + 2);
    return false;
  }
  std::size_t failedAt = 0;
  std::string reason;
  bool tooDeep = false;
  std::optional<Duplicate> duplicate;

 private:
  // Where the next value goes: the root, the next item of a list or the member just keyed.
  Parsed& slot() {
    if (open_.empty()) return root_;
    Parsed& top = *open_.back();
    return top.is_array() ? top.get_ref<Parsed::array_t&>().emplace_back() : *member_;
  }
  template <class V>
  bool put(V&& v) {
    slot() = Parsed(std::forward<V>(v));
    return true;
  }
  bool open(Parsed::value_t type) {
    if (open_.size() >= kMaxJsonDepth) {
      tooDeep = true;
      return false;
    }
    Parsed& j = slot();
    j = Parsed(type);
    open_.push_back(&j);
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }
  // The steps to the innermost open value, read off the tree itself: each open value sits in
  // the one before it.
  std::vector<Step> path() const {
    std::vector<Step> steps;
    for (std::size_t i = 1; i < open_.size(); ++i) {
      const Parsed& outer = *open_[i - 1];
      const Parsed* inner = open_[i];
      if (outer.is_array()) {
        steps.push_back(
            {"", static_cast<std::size_t>(inner - outer.get_ref<const Parsed::array_t&>().data())});
        continue;
      }
      for (const auto& [k, v] : outer.get_ref<const Parsed::object_t&>())
        if (&v == inner) steps.push_back({k, 0});
    }
    return steps;
  }

  Parsed& root_;
  std::vector<Parsed*> open_;  // the objects and lists being read, outermost first
  Parsed* member_ = nullptr;
};

// The library's tree as a doc; its objects' members are already sorted and each key is there once.
Json convert(const Parsed& j, JsonBuilder& nodes) {
  switch (j.type()) {
    case Parsed::value_t::object: {
      std::size_t mark = nodes.memberMark();
      for (const auto& [key, value] : j.items()) {
        Json member = convert(value, nodes);
        nodes.addMember(nodes.arena().copy(key), member);
      }
      return *nodes.closeObject(mark);
    }
    case Parsed::value_t::array: {
      std::size_t mark = nodes.itemMark();
      for (const Parsed& item : j) {
        Json converted = convert(item, nodes);
        nodes.addItem(converted);
      }
      return nodes.closeArray(mark);
    }
    case Parsed::value_t::string:
      return Json::string(nodes.arena().copy(j.get_ref<const std::string&>()));
    case Parsed::value_t::boolean:
      return Json::boolean(j.get<bool>());
    case Parsed::value_t::number_integer:
    case Parsed::value_t::number_unsigned:
    case Parsed::value_t::number_float:
      return Json::number(j.get<double>());
    default:  // null; a text holds no binary values
      return Json();
  }
}

// Names the scene object that holds the duplicate (each object of an "objects" or "children"
// list, and a prefab's root, by its name) and the field inside it.
[[noreturn]] void failDuplicate(const std::string& file, const Parsed& root, const Duplicate& d) {
  Place at{file, ""};
  std::string field;
  const Parsed* node = &root;
  auto named = [&](const Parsed& j) {
    return j.is_object() && j.contains("name") && j["name"].is_string();
  };
  if (named(root)) at.objectPath = root["name"].get<std::string>();
  std::string parentKey;
  for (const Step& s : d.steps) {
    if (!s.key.empty()) {
      node = &(*node)[s.key];
      field += (field.empty() ? "" : ".") + s.key;
      parentKey = s.key;
      continue;
    }
    node = &(*node)[s.index];
    field = indexed(field, s.index);
    if ((parentKey == "objects" || parentKey == "children") && named(*node)) {
      at.objectPath = joinPath(at.objectPath, (*node)["name"].get<std::string>());
      field.clear();
    }
  }
  fail(at, joinField(field, d.key),
       "written twice in one object; keep one (JSON would take the last)");
}

// A file of the folder, opened, checked and read with one system call each (a scene loads dozens),
// into an arena that has room for the nodes after it. The text is followed by a NUL.
std::string_view readText(const std::filesystem::path& path, const std::string& file,
                          const Place& at, const std::string& field,
                          std::unique_ptr<BlockArena>& arena) {
  // Without O_NONBLOCK, opening a pipe would wait for a writer for ever; a regular file reads
  // the same either way.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && errno == EACCES) fail(at, field, "cannot read file '" + file + "'");
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    if (fd >= 0) ::close(fd);
    fail(at, field, "missing file '" + file + "'");
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    fail(at, field, "'" + file + "' is not a regular file; only files are read as content");
  }
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    fail({file, ""}, "", "file larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  }
  auto size = static_cast<std::size_t>(st.st_size);
  // The nodes take a few times the room of their text.
  arena = std::make_unique<BlockArena>(3 * size + 1);
  char* text = arena->allocateArray<char>(size + 1);
  std::size_t got = 0;
  ssize_t n = 1;
  while (got < size && n != 0) {
    n = ::read(fd, text + got, size - got);
    if (n < 0 && errno != EINTR) break;
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (n < 0) fail(at, field, "cannot read file '" + file + "'");
  text[got] = '\0';  // short when the file was cut while it was read
  return {text, got};
}

// The library's parse of the whole text: the fault, or the same doc the loader's reader makes.
JsonDoc parseFully(const std::string& file, const std::string& text) {
  Parsed result;
  TreeBuilder builder(result);
  if (!Parsed::sax_parse(text, &builder)) {
    if (builder.tooDeep)
      failAt(file, text, tooDeepAt(text),
             "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // The library counts the offending character itself; the position is the one before it.
    failAt(file, text, builder.failedAt > 0 ? builder.failedAt - 1 : 0, builder.reason);
  }
  if (builder.duplicate) failDuplicate(file, result, *builder.duplicate);
  auto arena = std::make_unique<BlockArena>();
  JsonBuilder nodes(*arena);
  Json root = convert(result, nodes);
  return JsonDoc(std::move(arena), root);
}

}  // namespace

std::string contentFile(const Json& written, const Place& at, const std::string& field) {
  std::filesystem::path p =
      std::filesystem::path(readString(written, at, field)).lexically_normal();
  std::string s = p.generic_string();
  if (s.empty() || p.is_absolute() || s == ".." || s.starts_with("../") || s.ends_with("/"))
    fail(at, field,
         "not a file inside the content folder: '" + std::string(written.asString()) + "'");
  return s;
}

JsonDoc readJsonFile(const std::filesystem::path& dir, const std::string& file, const Place& at,
                     const std::string& field) {
  std::unique_ptr<BlockArena> arena;
  std::string_view text = readText(dir / file, file, at, field, arena);
  if (std::optional<JsonDoc> doc = scanJson(arena, text, kMaxJsonDepth)) return std::move(*doc);
  return parseFully(file, std::string(text));
}

}  // namespace dv::engine::loader
