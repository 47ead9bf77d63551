/*
 * Turns the JSON of an object's components and scripts into doc entries, checking keys against the
 * registered type. Reading a part and overriding one go through the same per-key functions,
 * applyComponentKey and applyScriptKey, so both obey the same rules and a later value replaces an
 * earlier one. Each field value and binding list records the file that set it. Overrides change
 * the parts in place, so a fault part way leaves those already applied.
 */
#include "engine/content/parts.h"

#include <algorithm>
#include <charconv>

#include "engine/content/values.h"

namespace dv::engine::loader {

namespace {

template <class Base>
std::string label(const TypeInfo<Base>& type, std::string_view key) {
  return joinField(type.name, key);
}

// The result refers into the registry and the doc parts keep its address, so a registered type
// must stay where it is as long as a doc uses it.
template <class Base>
const TypeInfo<Base>& readType(const TypeRegistry<Base>& registry, const Json& j,
                               const std::string& field, const std::string& what, const Place& at) {
  if (!j.isObject()) failType(at, field, what + " {\"type\": ...}", j);
  const Json* written = member(j, "type");
  // The reads here run only to throw: `required` for an absent member, readString for one of
  // another type. That is why `written` can be dereferenced below.
  if (!written || !written->isString())  // says which
    readString(required(j, "type", at, field + ".type"), at, field + ".type");
  std::string_view name = written->asString();
  const TypeInfo<Base>* type = registry.find(name);
  if (!type) fail(at, field + ".type", "unknown " + what + " type '" + std::string(name) + "'");
  return *type;
}

// Keeps one entry per name: an override takes the old entry's position and replaces its file along
// with its value.
void setField(std::vector<DocField>& fields, DocField field) {
  auto same = [&](const DocField& f) { return f.name == field.name; };
  if (auto it = std::find_if(fields.begin(), fields.end(), same); it != fields.end())
    *it = std::move(field);
  else
    fields.push_back(std::move(field));
}

// False when the type has no field of that name.
template <class Base>
bool readField(std::vector<DocField>& fields, const TypeInfo<Base>& type, std::string_view key,
               const Json& v, const PartSite& s) {
  const FieldInfo<Base>* info = type.field(key);
  if (!info) return false;
  setField(fields,
           {info->name, readValue(v, needOf(*info), {s.at, type.name, key, s.scope}), s.at.file});
  return true;
}

DocBinding readBinding(const Json& j, const std::string& field, const PartSite& s) {
  requireObject(j, s.at, field, "binding {\"target\", \"script\", \"action\"}");
  onlyKeys(j, {"target", "script", "action"}, s.at, field);
  // The parts' field names are made only for a fault.
  auto part = [&](const char* key) { return joinField(field, key); };
  auto text = [&](const char* key) {
    const Json* v = member(j, key);
    // As in readType, this call is made only to throw, so `v` is a string on the next line.
    if (!v || !v->isString()) readString(required(j, key, s.at, part(key)), s.at, part(key));
    return std::string(v->asString());
  };
  DocBinding b;
  const Json* target = member(j, "target");
  if (!target) required(j, "target", s.at, part("target"));
  b.target = readPath(*target, {s.at, field, "target", s.scope});
  b.script = text("script");
  b.action = text("action");
  // Checks the script type and its action only; whether the target carries such a script is not
  // looked at here.
  const ScriptType* type = scriptTypes().find(b.script);
  if (!type) fail(s.at, part("script"), "unknown script type '" + b.script + "'");
  if (!type->action(b.action))
    fail(s.at, part("action"), "unknown action '" + b.action + "' of script " + b.script);
  return b;
}

void setBindings(DocComponent& c, std::string_view list, const Json& v, const PartSite& s) {
  std::string field = label(*c.type, list);
  requireArray(v, s.at, field, "list of bindings");
  DocBindingList bindings{std::string(list), {}, s.at.file};
  for (std::size_t i = 0; i < v.size(); ++i)
    bindings.bindings.push_back(readBinding(v[i], indexed(field, i), s));
  auto same = [&](const DocBindingList& b) { return b.name == list; };
  // The old list goes only after the whole new one has been read. Lists are replaced, not merged:
  // one binding written over a list of three leaves one.
  std::erase_if(c.bindings, same);
  c.bindings.push_back(std::move(bindings));
}

void applyComponentKey(DocComponent& c, std::string_view key, const Json& v, const PartSite& s) {
  if (readField(c.fields, *c.type, key, v, s)) return;
  // Asked second because the probe may have to make an instance of the component, while the field
  // table is already at hand.
  if (s.probes.hasBindingList(*c.type, key)) return setBindings(c, key, v, s);
  fail(s.at, label(*c.type, key), "unknown field of component " + c.type->name);
}

void applyScriptKey(DocScript& script, std::string_view key, const Json& v, const PartSite& s) {
  // Taken before the type's own fields, so a field registered under this name would not be
  // reached.
  if (key == "enabled") {
    script.enabled = readBool(v, s.at, label(*script.type, key));
    return;
  }
  if (readField(script.fields, *script.type, key, v, s)) return;
  std::vector<std::string> known{"enabled"};
  for (const auto& field : script.type->fields) known.push_back(field.name);
  fail(s.at, label(*script.type, key),
       "unknown field of script " + script.type->name + "; its fields are " +
           nearestFirst(std::move(known), key));
}

// The part a patch key names: "Type" is the first of that type, "Type#n" the n-th from 0.
template <class Part>
Part& pick(std::vector<Part>& parts, std::string_view key, const std::string& what,
           const Place& at) {
  auto hash = key.rfind('#');
  std::string_view type = key.substr(0, hash);
  int index = 0;
  if (hash != std::string_view::npos) {
    const char* end = key.data() + key.size();
    // The number must fill the rest of the key: "Text#" has no digits, "Text#1x" stops before the
    // end and "Text#-1" is negative, so all three are refused.
    auto [ptr, ec] = std::from_chars(key.data() + hash + 1, end, index);
    if (ec != std::errc() || ptr != end || index < 0)
      fail(at, std::string(key), "expected 'Type' or 'Type#n'");
  }
  // The && lets the index count down only at parts of the right type. For "Text#1" on Text,
  // SoundSource, Text, the first Text lowers 1 to 0, SoundSource leaves it and the second Text
  // matches.
  for (Part& p : parts)
    if (p.type->name == type && index-- == 0) return p;
  fail(at, std::string(key), "no " + what + " '" + std::string(key) + "' on this object");
}

template <class Part, class Apply>
void patchParts(std::vector<Part>& parts, const Json& patch, const std::string& what,
                const PartSite& s, Apply apply) {
  requireObject(patch, s.at, what + "s", "object of " + what + " overrides");
  for (const auto& [key, values] : patch.members()) {
    Part& part = pick(parts, key, what, s.at);
    requireObject(values, s.at, key, "object of field values");
    // "type" is not skipped here as it is in readComponent and readScript; it is treated as any
    // other key, so an override cannot change a part's type.
    for (const auto& [field, v] : values.members()) apply(part, field, v, s);
  }
}

}  // namespace

DocComponent readComponent(const Json& j, const std::string& field, const PartSite& s) {
  DocComponent c{&readType(componentTypes(), j, field, "component", s.at), {}, {}};
  // readType has already proved that `j` is an object with a "type", so its size is at least 1 and
  // the subtraction cannot wrap.
  c.fields.reserve(j.size() - 1);  // all but the type, when none is a binding list
  for (const auto& [key, v] : j.members())
    if (key != "type") applyComponentKey(c, key, v, s);
  return c;
}

DocScript readScript(const Json& j, const std::string& field, const PartSite& s) {
  // A script starts enabled, and only an "enabled" key changes that.
  DocScript script{&readType(scriptTypes(), j, field, "script", s.at), true, {}};
  script.fields.reserve(j.size() - 1);
  for (const auto& [key, v] : j.members())
    if (key != "type") applyScriptKey(script, key, v, s);
  return script;
}

void patchComponents(std::vector<DocComponent>& components, const Json& patch, const PartSite& s) {
  patchParts(components, patch, "component", s, applyComponentKey);
}

void patchScripts(std::vector<DocScript>& scripts, const Json& patch, const PartSite& s) {
  patchParts(scripts, patch, "script", s, applyScriptKey);
}

}  // namespace dv::engine::loader
