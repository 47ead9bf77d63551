#include "engine/content/json_file.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace dv::engine::loader {

namespace {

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

// Deep nesting is refused before parsing so that nothing downstream recurses without bound.
void checkNesting(const std::string& file, const std::string& text) {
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
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth)
        failAt(file, text, i, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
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

// The library's tree builder, keeping where parsing failed (the exception it would throw for a
// number too large to hold carries no position) and the first key written twice in an object,
// which the library would let the last one win.
class TreeBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Base = json_sax_dom_parser<Json>;

 public:
  explicit TreeBuilder(Json& result) : json_sax_dom_parser(result, false) {}

  bool null() { return item() && Base::null(); }
  bool boolean(bool v) { return item() && Base::boolean(v); }
  bool number_integer(Json::number_integer_t v) { return item() && Base::number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return item() && Base::number_unsigned(v); }
  bool number_float(Json::number_float_t v, const std::string& s) {
    return item() && Base::number_float(v, s);
  }
  bool string(std::string& v) { return item() && Base::string(v); }
  bool start_object(std::size_t n) {
    item();
    frames_.push_back({true});
    return Base::start_object(n);
  }
  bool start_array(std::size_t n) {
    item();
    frames_.push_back({false});
    return Base::start_array(n);
  }
  bool end_object() {
    frames_.pop_back();
    return Base::end_object();
  }
  bool end_array() {
    frames_.pop_back();
    return Base::end_array();
  }
  bool key(std::string& k) {
    Frame& f = frames_.back();
    if (!f.keys.insert(k).second && !duplicate) duplicate = Duplicate{path(), k};
    f.step.key = k;
    return Base::key(k);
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
  std::optional<Duplicate> duplicate;

 private:
  struct Frame {
    bool object;
    std::set<std::string> keys;
    Step step;  // to the member or item now being read
    bool begun = false;
  };

  // A value begins: in a list, it is the next item.
  bool item() {
    if (frames_.empty() || frames_.back().object) return true;
    Frame& f = frames_.back();
    f.step.index += f.begun ? 1 : 0;
    f.begun = true;
    return true;
  }
  std::vector<Step> path() const {
    std::vector<Step> steps;
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) steps.push_back(frames_[i].step);
    return steps;
  }

  std::vector<Frame> frames_;
};

// Names the scene object that holds the duplicate (each object of an "objects" or "children"
// list, and a prefab's root, by its name) and the field inside it.
[[noreturn]] void failDuplicate(const std::string& file, const Json& root, const Duplicate& d) {
  Place at{file, ""};
  std::string field;
  const Json* node = &root;
  auto named = [&](const Json& j) {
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
  fail(at, field.empty() ? d.key : field + "." + d.key,
       "written twice in one object; keep one (JSON would take the last)");
}

}  // namespace

std::string contentFile(const Json& written, const Place& at, const std::string& field) {
  std::filesystem::path p =
      std::filesystem::path(readString(written, at, field)).lexically_normal();
  std::string s = p.generic_string();
  if (s.empty() || p.is_absolute() || s == ".." || s.starts_with("../") || s.ends_with("/"))
    fail(at, field, "not a file inside the content folder: '" + written.get<std::string>() + "'");
  return s;
}

Json readJsonFile(const std::filesystem::path& dir, const std::string& file, const Place& at,
                  const std::string& field) {
  std::error_code ec;
  std::filesystem::path path = dir / file;
  if (!std::filesystem::is_regular_file(path, ec)) fail(at, field, "missing file '" + file + "'");
  if (std::filesystem::file_size(path, ec) > kMaxFileBytes)
    fail({file, ""}, "", "file larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (!in) fail(at, field, "cannot read file '" + file + "'");
  std::string text = buffer.str();
  checkNesting(file, text);
  Json result;
  TreeBuilder builder(result);
  // The library counts the offending character itself; the position is the one before it.
  if (!Json::sax_parse(text, &builder))
    failAt(file, text, builder.failedAt > 0 ? builder.failedAt - 1 : 0, builder.reason);
  if (builder.duplicate) failDuplicate(file, result, *builder.duplicate);
  return result;
}

}  // namespace dv::engine::loader
