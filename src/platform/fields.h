// Field and action tables: each script type (and each engine component type) names its fields and
// public actions once, next to the class, in a static `describe` function. The content loader
// sets fields through the table, bindings call actions by name, and the console reads fields.
//
//   class Fps : public SceneScript {
//    public:
//     UiText coin, coin2;
//     void onBegin() override;
//     static void describe(Describe<Fps>& d) { d.field("coin", &Fps::coin).field("coin2",
//     &Fps::coin2); }
//   };
//   DV_SCRIPT(Fps);
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/components.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/scene_script.h"

namespace dv {

// A reference to an object, or to the component in `slot` of a referring field's type on it.
struct RefValue {
  SceneObject object;
  int slot = 0;
  bool operator==(const RefValue&) const = default;
};

struct FieldValue;
using FieldList = std::vector<FieldValue>;
// A field's value as content and the console see it; monostate is a null reference.
struct FieldValue {
  std::variant<std::monostate, bool, double, std::string, Vec2, Vec3, Color, RefValue, FieldList> v;
};

enum class FieldKind { Bool, Number, String, Vec2, Vec3, Color, Object, Component, Script, List };

// A field of type T of a script: a reference to the first script of type T on an object.
template <class T>
class ScriptRef {
 public:
  ScriptRef() = default;
  explicit ScriptRef(SceneObject object) : object_(object) {}
  SceneObject object() const { return object_; }
  T* get() const { return object_.script<T>(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  SceneObject object_;
};

// How one C++ field type converts to and from a FieldValue.
template <class T, class = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static std::string typeName() { return "bool"; }
  static FieldValue get(bool v) { return {v}; }
  static bool set(bool& out, const FieldValue& in) {
    if (auto* b = std::get_if<bool>(&in.v)) return out = *b, true;
    return false;
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr FieldKind kind = FieldKind::Number;
  static std::string typeName() { return std::is_integral_v<T> ? "integer" : "number"; }
  static FieldValue get(T v) { return {static_cast<double>(v)}; }
  static bool set(T& out, const FieldValue& in) {
    auto* d = std::get_if<double>(&in.v);
    if (!d) return false;
    if constexpr (std::is_integral_v<T>)
      if (std::floor(*d) != *d) return false;
    return out = static_cast<T>(*d), true;
  }
};

template <>
struct FieldTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
  static std::string typeName() { return "string"; }
  static FieldValue get(const std::string& v) { return {v}; }
  static bool set(std::string& out, const FieldValue& in) {
    if (auto* s = std::get_if<std::string>(&in.v)) return out = *s, true;
    return false;
  }
};

template <class T, FieldKind K>
struct PlainTraits {
  static constexpr FieldKind kind = K;
  static FieldValue get(const T& v) { return {v}; }
  static bool set(T& out, const FieldValue& in) {
    if (auto* p = std::get_if<T>(&in.v)) return out = *p, true;
    return false;
  }
};
template <>
struct FieldTraits<Vec2> : PlainTraits<Vec2, FieldKind::Vec2> {
  static std::string typeName() { return "vector [x, y]"; }
};
template <>
struct FieldTraits<Vec3> : PlainTraits<Vec3, FieldKind::Vec3> {
  static std::string typeName() { return "vector [x, y, z]"; }
};
template <>
struct FieldTraits<Color> : PlainTraits<Color, FieldKind::Color> {
  static std::string typeName() { return "colour [r, g, b, a]"; }
};

template <>
struct FieldTraits<SceneObject> {
  static constexpr FieldKind kind = FieldKind::Object;
  static std::string typeName() { return "object"; }
  static FieldValue get(SceneObject v) { return v ? FieldValue{RefValue{v, 0}} : FieldValue{}; }
  static bool set(SceneObject& out, const FieldValue& in) {
    if (std::holds_alternative<std::monostate>(in.v)) return out = {}, true;
    if (auto* r = std::get_if<RefValue>(&in.v)) return out = r->object, true;
    return false;
  }
};

// The name each component handle type has in messages.
template <class H>
inline constexpr const char* kComponentName = nullptr;
template <>
inline constexpr const char* kComponentName<SoundSource> = "sound source";
template <>
inline constexpr const char* kComponentName<AnimationPlayer> = "animation player";
template <>
inline constexpr const char* kComponentName<Body> = "body";
template <>
inline constexpr const char* kComponentName<Collider> = "collider";
template <>
inline constexpr const char* kComponentName<UiRect> = "UI rect";
template <>
inline constexpr const char* kComponentName<UiText> = "UI text";
template <>
inline constexpr const char* kComponentName<UiImage> = "UI image";
template <>
inline constexpr const char* kComponentName<UiButton> = "UI button";
template <>
inline constexpr const char* kComponentName<UiInputField> = "UI input field";
template <>
inline constexpr const char* kComponentName<Mesh> = "mesh";
template <>
inline constexpr const char* kComponentName<Camera> = "camera";
template <>
inline constexpr const char* kComponentName<Light> = "light";
template <>
inline constexpr const char* kComponentName<ParticleEffect> = "particle effect";
template <>
inline constexpr const char* kComponentName<Label3D> = "3D label";

template <class H>
struct FieldTraits<H, std::enable_if_t<std::is_base_of_v<ComponentHandle, H>>> {
  static constexpr FieldKind kind = FieldKind::Component;
  static std::string typeName() { return kComponentName<H>; }
  static FieldValue get(const H& v) {
    return v.exists() ? FieldValue{RefValue{v.object(), v.slot()}} : FieldValue{};
  }
  // A reference whose object carries no such component is refused.
  static bool set(H& out, const FieldValue& in) {
    if (std::holds_alternative<std::monostate>(in.v)) return out = H{}, true;
    auto* r = std::get_if<RefValue>(&in.v);
    if (!r) return false;
    H h{r->object, r->slot};
    return h.exists() ? (out = h, true) : false;
  }
};

template <class S>
struct FieldTraits<ScriptRef<S>> {
  static constexpr FieldKind kind = FieldKind::Script;
  static std::string typeName() { return "script"; }
  static FieldValue get(const ScriptRef<S>& v) {
    return v ? FieldValue{RefValue{v.object(), 0}} : FieldValue{};
  }
  static bool set(ScriptRef<S>& out, const FieldValue& in) {
    if (std::holds_alternative<std::monostate>(in.v)) return out = {}, true;
    auto* r = std::get_if<RefValue>(&in.v);
    if (!r || !r->object.template script<S>()) return false;
    return out = ScriptRef<S>(r->object), true;
  }
  // Lets content be checked before any object exists.
  static bool accepts(const SceneScript& s) { return dynamic_cast<const S*>(&s) != nullptr; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  using Element = T;
  static constexpr FieldKind kind = FieldKind::List;
  static constexpr FieldKind elementKind = FieldTraits<T>::kind;
  static std::string typeName() { return "list of " + FieldTraits<T>::typeName(); }
  static FieldValue get(const std::vector<T>& v) {
    FieldList list;
    for (const T& e : v) list.push_back(FieldTraits<T>::get(e));
    return {std::move(list)};
  }
  static bool set(std::vector<T>& out, const FieldValue& in) {
    auto* list = std::get_if<FieldList>(&in.v);
    if (!list) return false;
    std::vector<T> result;
    for (const FieldValue& e : *list) {
      T value{};  // through a plain value, so that std::vector<bool> works too
      if (!FieldTraits<T>::set(value, e)) return false;
      result.push_back(std::move(value));
    }
    return out = std::move(result), true;
  }
};

// The values content may give a number field, beyond its type: refused at load otherwise.
struct FieldRange {
  double least, most;
  std::string_view text;  // "from 0 to 1,000,000,000 coins"
};

template <class Base>
struct FieldInfo {
  std::string name;
  FieldKind kind;
  FieldKind elementKind;  // for lists
  std::string typeName;
  std::function<FieldValue(const Base&)> get;
  // False when the value has the wrong type or names no suitable component.
  std::function<bool(Base&, const FieldValue&)> set;
  // For a script reference (or a list of them): whether it may refer to this script.
  std::function<bool(const SceneScript&)> acceptsScript;
  std::optional<FieldRange> range;  // for numbers
};

template <class Base>
struct ActionInfo {
  std::string name;
  std::function<void(Base&)> call;
};

template <class Base>
struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Base>()> create;
  std::vector<FieldInfo<Base>> fields;
  std::vector<ActionInfo<Base>> actions;
  std::function<bool(const Base&)> isInstance;
  ScriptPasses passes = kEveryPass;  // scripts: the frame passes with a hook of the type's own

  const FieldInfo<Base>* field(std::string_view n) const {
    for (const auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const ActionInfo<Base>* action(std::string_view n) const {
    for (const auto& a : actions)
      if (a.name == n) return &a;
    return nullptr;
  }
};

template <class Base>
class TypeRegistry {
 public:
  TypeInfo<Base>& add(TypeInfo<Base> info) {
    auto name = info.name;
    return types_[name] = std::move(info);
  }
  const TypeInfo<Base>* find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
  }
  // The registered type of an instance (its most derived registered type).
  const TypeInfo<Base>* typeOf(const Base& instance) const {
    for (const auto& [name, info] : types_)
      if (info.isInstance(instance)) return &info;
    return nullptr;
  }
  const std::map<std::string, TypeInfo<Base>, std::less<>>& all() const { return types_; }

 private:
  std::map<std::string, TypeInfo<Base>, std::less<>> types_;
};

// Fills a TypeInfo from a class's static `describe(Describe<T>&)`.
template <class T, class Base = SceneScript>
class Describe {
 public:
  explicit Describe(TypeInfo<Base>& info) : info_(info) {}

  template <class M>
  Describe& field(std::string name, M T::*member) {
    return add(std::move(name), [member](Base& b) -> M& { return static_cast<T&>(b).*member; });
  }
  // A number field content may set only within `range`.
  template <class M>
  Describe& field(std::string name, M T::*member, const FieldRange& range) {
    static_assert(FieldTraits<M>::kind == FieldKind::Number, "a range is for numbers");
    field(std::move(name), member);
    info_.fields.back().range = range;
    return *this;
  }
  // A numbered family prefix1 .. prefixN (or prefix1suffix ...) held in one array.
  template <class M, std::size_t N>
  Describe& family(const std::string& prefix, std::array<M, N> T::*member,
                   const std::string& suffix = "") {
    for (std::size_t i = 0; i < N; ++i)
      add(prefix + std::to_string(i + 1) + suffix,
          [member, i](Base& b) -> M& { return (static_cast<T&>(b).*member)[i]; });
    return *this;
  }
  // One element of an array member under its own name: a family whose names are not numbered.
  template <class M, std::size_t N>
  Describe& element(std::string name, std::array<M, N> T::*member, std::size_t i) {
    return add(std::move(name),
               [member, i](Base& b) -> M& { return (static_cast<T&>(b).*member)[i]; });
  }
  // The same family numbered from `first`: prefix0 .. prefixN-1 for first 0.
  template <class M, std::size_t N>
  Describe& familyFrom(const std::string& prefix, int first, std::array<M, N> T::*member) {
    for (std::size_t i = 0; i < N; ++i)
      add(prefix + std::to_string(first + static_cast<int>(i)),
          [member, i](Base& b) -> M& { return (static_cast<T&>(b).*member)[i]; });
    return *this;
  }
  Describe& action(std::string name, void (T::*fn)()) {
    info_.actions.push_back({std::move(name), [fn](Base& b) { (static_cast<T&>(b).*fn)(); }});
    return *this;
  }
  // An action calling fn(arg): a member of a family whose names are not numbered in order.
  Describe& action(std::string name, void (T::*fn)(int), int arg) {
    info_.actions.push_back(
        {std::move(name), [fn, arg](Base& b) { (static_cast<T&>(b).*fn)(arg); }});
    return *this;
  }
  // A numbered family of actions prefix1suffix .. prefixNsuffix, calling fn(1) .. fn(N).
  Describe& actionFamily(const std::string& prefix, const std::string& suffix, int count,
                         void (T::*fn)(int)) {
    for (int i = 1; i <= count; ++i)
      info_.actions.push_back(
          {prefix + std::to_string(i) + suffix, [fn, i](Base& b) { (static_cast<T&>(b).*fn)(i); }});
    return *this;
  }

 private:
  template <class Access>
  Describe& add(std::string name, Access access) {
    using M = std::remove_reference_t<decltype(access(std::declval<Base&>()))>;
    using Traits = FieldTraits<M>;
    FieldKind element = Traits::kind;
    if constexpr (Traits::kind == FieldKind::List) element = Traits::elementKind;
    info_.fields.push_back(
        {std::move(name), Traits::kind, element, Traits::typeName(),
         [access](const Base& b) { return Traits::get(access(const_cast<Base&>(b))); },
         [access](Base& b, const FieldValue& v) { return Traits::set(access(b), v); },
         scriptFilter<M>()});
    return *this;
  }
  template <class M>
  static std::function<bool(const SceneScript&)> scriptFilter() {
    if constexpr (FieldTraits<M>::kind == FieldKind::Script)
      return &FieldTraits<M>::accepts;
    else if constexpr (FieldTraits<M>::kind == FieldKind::List)
      return scriptFilter<typename FieldTraits<M>::Element>();
    else
      return {};
  }
  TypeInfo<Base>& info_;
};

template <class Base, class T>
TypeInfo<Base> describeType(std::string name) {
  TypeInfo<Base> info;
  info.name = std::move(name);
  info.create = [] { return std::make_unique<T>(); };
  info.isInstance = [](const Base& b) { return typeid(b) == typeid(T); };
  if constexpr (std::is_same_v<Base, SceneScript>) info.passes = passesOf<T>;
  Describe<T, Base> d(info);
  T::describe(d);
  return info;
}

// Every scene script type of the program, by class name.
inline TypeRegistry<SceneScript>& scriptTypes() {
  static TypeRegistry<SceneScript> registry;
  return registry;
}

template <class T>
bool registerScript(std::string name) {
  scriptTypes().add(describeType<SceneScript, T>(std::move(name)));
  return true;
}

}  // namespace dv

// Registers a scene script type under its class name; place it in the class's .cpp file.
#define DV_SCRIPT(T) \
  [[maybe_unused]] static const bool dv_script_registered_##T = ::dv::registerScript<T>(#T)
