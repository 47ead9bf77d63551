// Creating a prepared scene in the world. Everything was checked by prepare, so each step here
// succeeds; objects come first, then every part, then the values, because a reference to a
// component or script is only accepted once its target carries it.
#include "engine/content/content.h"
#include "engine/content/scene_doc.h"
#include "engine/content/values.h"
#include "engine/core/world.h"

namespace dv::engine {

namespace {

// Sets just the fields written in the document; the others keep what the type's create gave them.
// Each name must exist in the type, as the lookup result is used unchecked.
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
    // Drops bindings the new component may already hold, so the list ends up as exactly the
    // document's.
    out->clear();
    // A binding's target is an index into the document's objects, which is why the whole object
    // list must exist first.
    for (const DocBinding& b : list.bindings)
      out->push_back({objects[b.target.object], b.script, b.action});
  }
}

// The tag, own active flag and pose are in place before instantiate adds any component or script
// to the object.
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
  world.setExecutionOrder(build_.executionOrder);
  std::vector<SceneObject> objects;
  objects.reserve(doc.objects.size());
  // A parent must come before its children in doc.objects: objects[o.parent] reads a handle pushed
  // on an earlier pass. A negative parent marks a root, which gets an empty handle.
  for (const DocObject& o : doc.objects)
    objects.push_back(createObject(o, world, o.parent < 0 ? SceneObject{} : objects[o.parent]));

  std::vector<Component*> components;
  std::vector<SceneScript*> scripts;
  for (std::size_t i = 0; i < doc.objects.size(); ++i) {
    for (const DocComponent& c : doc.objects[i].components)
      components.push_back(&world.addComponent(objects[i], c.type->create()));
    for (const DocScript& s : doc.objects[i].scripts) {
      SceneScript& script =
          world.addScript(objects[i], s.type->create(), s.type->name, s.type->passes);
      world.setScriptEnabled(script, s.enabled);
      scripts.push_back(&script);
    }
  }

  // These cursors replay the order of the creation loops. If the first object has two components
  // and the second has one, the list holds first, first, second, and the third step lands on the
  // second object. A change to one walk must be made to the other.
  auto component = components.begin();
  auto script = scripts.begin();
  for (const DocObject& o : doc.objects) {
    for (const DocComponent& c : o.components) {
      setFields(**component, *c.type, c.fields, objects);
      // The cursor advances here, after setFields has used the same component, so the two calls
      // cannot swap places as written.
      setBindings(**component++, c, objects);
    }
    for (const DocScript& s : o.scripts) setFields(**script++, *s.type, s.fields, objects);
  }
}

}  // namespace dv::engine
