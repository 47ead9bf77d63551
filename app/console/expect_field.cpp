// expect field: a script field as a play writes it, compared by the field's kind.
#include <cmath>

#include "app/console/commands.h"

namespace dv::console {

namespace {

// Plain values as they are written in a play; strings inside lists in quotes.
std::string text(const FieldValue& value, bool inList = false) {
  // Each plain kind is picked by its type at compile time, and what is left is taken as a list. An
  // empty value and an empty reference both read as null.
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return "null";
        else if constexpr (std::is_same_v<T, bool>)
          return v ? "true" : "false";
        else if constexpr (std::is_same_v<T, double>)
          return number(v);
        else if constexpr (std::is_same_v<T, std::string>)
          return inList ? quote(v) : v;
        else if constexpr (std::is_same_v<T, Vec2>)
          return numbers({v.x, v.y}, " ");
        else if constexpr (std::is_same_v<T, Vec3>)
          return numbers({v.x, v.y, v.z}, " ");
        else if constexpr (std::is_same_v<T, Color>)
          return numbers({v.r, v.g, v.b, v.a}, " ");
        else if constexpr (std::is_same_v<T, RefValue>)
          return pathOrNull(v.object);
        else {
          // Elements are written with inList set, so strings a and b give ["a", "b"], while a
          // string on its own has no quotes. An empty list gives [].
          std::string list;
          for (const FieldValue& e : v) list += (list.empty() ? "" : ", ") + text(e, true);
          return "[" + list + "]";
        }
      },
      value.v);
}

// The field holds a `kind` ("number", "vector [x, y, z]", ...) and `written` is none.
[[noreturn]] void unreadable(const std::string& kind, const std::string& written) {
  stop(Result::error("expect field: '" + written + "' is not a value of the field's type (" + kind +
                     ")"));
}

double readNumber(const std::string& kind, std::string_view written) {
  std::optional<double> n = parseFloat(written);
  if (!n) unreadable(kind, std::string(written));
  return *n;
}

// Numbers separated by spaces or commas, exactly `count` of them.
bool closeNumbers(const std::string& kind, const std::string& written,
                  std::initializer_list<float> actual) {
  std::vector<double> numbers;
  std::size_t at = 0;
  while ((at = written.find_first_not_of(" ,", at)) != std::string::npos) {
    std::size_t end = written.find_first_of(" ,", at);
    // For the last number end is npos; substr cuts the overlong count at the end of the text, and
    // at becomes npos too, which ends the loop. "1, 2 3" gives 1, 2 and 3.
    numbers.push_back(readNumber(kind, std::string_view(written).substr(at, end - at)));
    at = end;
  }
  // Has to come before the comparison, which steps through numbers once per actual component
  // without testing for the end.
  if (numbers.size() != actual.size()) unreadable(kind, written);
  auto it = numbers.begin();
  for (float a : actual)
    if (std::fabs(a - *it++) > kNumberTolerance) return false;
  return true;
}

// The value held decides how to compare; `kind` only serves the messages. Numbers, vectors and
// colors allow kNumberTolerance on each component, and a bool must be written true or false.
bool matches(const std::string& kind, const FieldValue& value, const std::string& written) {
  if (const auto* b = std::get_if<bool>(&value.v)) {
    if (written != "true" && written != "false") unreadable(kind, written);
    return *b == (written == "true");
  }
  if (const auto* d = std::get_if<double>(&value.v))
    return std::fabs(*d - readNumber(kind, written)) <= kNumberTolerance;
  if (const auto* v = std::get_if<Vec2>(&value.v)) return closeNumbers(kind, written, {v->x, v->y});
  if (const auto* v = std::get_if<Vec3>(&value.v))
    return closeNumbers(kind, written, {v->x, v->y, v->z});
  if (const auto* c = std::get_if<Color>(&value.v))
    return closeNumbers(kind, written, {c->r, c->g, c->b, c->a});
  // Strings, references, lists and null must equal text() to the character: [1, 2] holds for a
  // list of 1 and 2 but [1,2] does not, and numbers inside a list get no tolerance.
  return text(value) == written;
}

}  // namespace

Result expectField(Context& c, const Args& a) {
  const TypeInfo<SceneScript>& type = scriptType(a.word(1));
  const std::string& name = a.word(2);
  // enabled is read from the script itself through script.enabled() and is never looked up among
  // the type's fields.
  bool flag = name == "enabled";
  const FieldInfo<SceneScript>* field = flag ? nullptr : type.field(name);
  // Type and field are settled before the object is sought, so a misspelt name is an error even
  // where the object is missing.
  if (!flag && !field) return Result::error("script " + type.name + " has no field '" + name + "'");
  SceneScript& script = scriptOn(anyObject(c, a.word(0)), type);
  FieldValue value = flag ? FieldValue{script.enabled()} : field->get(script);
  // matches throws when a bool, number, vector or color cannot be read from the written text, so
  // the Failed below means a value that differs.
  if (matches(flag ? "bool" : field->typeName, value, a.word(3))) return Result::ok();
  return Result::failed("expected " + type.name + "." + name + " = " + a.word(3) + " on " +
                        a.word(0) + ", got " + text(value));
}

}  // namespace dv::console
