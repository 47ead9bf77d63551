// Creating a prepared scene in the world. Everything was checked by prepare, so each step here
// succeeds; objects come first, then every part, then the values, because a reference to a
// component or script is only accepted once its target carries it.
#include "engine/content/content.h"
#include "engine/content/scene_doc.h"
#include "engine/content/values.h"
#include "engine/core/world.h"

namespace dv::engine {

namespace {

// Looks each field up by name in the type and uses the result unchecked, so every name in `fields`
// must exist there. `objects` must already hold the whole scene, because a value may refer to an
// object that comes later in the document.
template <class Base>
void setFields(Base& target, const TypeInfo<Base>& type, const std::vector<DocField>& fields,
               const std::vector<SceneObject>& objects) {
  for (const DocField& f : fields)
    type.field(f.name)->set(target, loader::toFieldValue(f.value, objects));
}

void setBindings(Component& component, const DocComponent& doc,
                 const std::vector<SceneObject>& objects) {
  for (const DocBindingList& list : doc.bindings) {
    std::vector<Binding>* out = component.bindings(list.name);
    // Drops whatever the list held before, so the document's bindings replace it instead of adding
    // to it.
    out->clear();
    for (const DocBinding& b : list.bindings)
      out->push_back({objects[b.target.object], b.script, b.action});
  }
}

SceneObject createObject(const DocObject& o, World& world, SceneObject parent) {
  SceneObject object = world.create(o.name, parent);
  ObjectRecord* r = world.record(object);
  r->tag = o.tag;
  r->activeSelf = o.active;
  world.setLocalPose(object, {o.position, Quat::euler(o.rotation), o.scale});
  return object;
}

}  // namespace

void Content::instantiate(const SceneDoc& doc, World& world) const {
  SceneInstantiation run(*this, doc, world);
  while (run.run(doc.objects.size())) {
  }
}

SceneInstantiation::SceneInstantiation(const Content& content, const SceneDoc& doc, World& world)
    : doc_(doc), world_(world) {
  world.setExecutionOrder(content.executionOrder());
  objects_.reserve(doc.objects.size());
}

// Takes at most `objects` steps and returns true while work is left, so a caller can spread a
// scene over several calls. Moving on to the next pass also uses up a step.
bool SceneInstantiation::run(std::size_t objects) {
  for (std::size_t i = 0; i < objects && pass_ != Pass::Done; ++i) runOne();
  return pass_ != Pass::Done;
}

// Each of the three passes counts for a third. With 4 objects, 2 of them done in the second pass,
// this gives (1 * 4 + 2) / 12 = 0.5. An empty scene returns early, which avoids dividing by zero.
float SceneInstantiation::share() const {
  if (pass_ == Pass::Done || doc_.objects.empty()) return 1;
  auto n = static_cast<float>(doc_.objects.size());
  return (static_cast<float>(pass_) * n + static_cast<float>(next_)) / (3 * n);
}

void SceneInstantiation::runOne() {
  if (next_ == doc_.objects.size()) {
    pass_ = static_cast<Pass>(static_cast<int>(pass_) + 1);
    next_ = 0;
    return;
  }
  const DocObject& o = doc_.objects[next_];
  std::size_t i = next_++;
  switch (pass_) {
    case Pass::Objects:
      // Objects are appended in document order, so `objects_[i]` belongs to `doc_.objects[i]`. A
      // parent must therefore stand before its children in the document; a negative index means no
      // parent.
      objects_.push_back(
          createObject(o, world_, o.parent < 0 ? SceneObject{} : objects_[o.parent]));
      break;
    case Pass::Parts:
      // Kept in one flat list across all objects. The Fields pass finds each component again only
      // by walking the document in this same order.
      for (const DocComponent& c : o.components)
        components_.push_back(&world_.addComponent(objects_[i], c.type->create()));
      for (const DocScript& s : o.scripts) {
        SceneScript& script =
            world_.addScript(objects_[i], s.type->create(), s.type->name, s.type->passes);
        world_.setScriptEnabled(script, s.enabled);
        scripts_.push_back(&script);
      }
      break;
    case Pass::Fields:
      for (const DocComponent& c : o.components) {
        setFields(*components_[component_], *c.type, c.fields, objects_);
        // The cursor moves on only here, since the fields and the bindings go to the same
        // component.
        setBindings(*components_[component_++], c, objects_);
      }
      for (const DocScript& s : o.scripts)
        setFields(*scripts_[script_++], *s.type, s.fields, objects_);
      break;
    case Pass::Done:
      break;
  }
}

}  // namespace dv::engine
