#include "engine/content/json_file.h"

#include <fstream>
#include <sstream>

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

// The library's tree builder, keeping where parsing failed: the exception it would throw for a
// number too large to hold carries no position.
class TreeBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  explicit TreeBuilder(Json& result) : json_sax_dom_parser(result, false) {}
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
};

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
  return result;
}

}  // namespace dv::engine::loader
