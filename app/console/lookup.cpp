/*
 * Finds the objects and scripts that handlers name, and throws Stop with the finished result when
 * there is none, so handlers can use what comes back without testing it. The choice of function
 * decides the verdict: for a missing object anyObject gives Failed and targetObject gives Error.
 */
#include "app/console/commands.h"

namespace dv::console {

SceneObject anyObject(Context& c, std::string_view path) {
  SceneObject o = c.engine.world().findAny(path);
  if (!o) stop(Result::failed("expected an object at " + std::string(path) + ", got none"));
  return o;
}

SceneObject targetObject(Context& c, std::string_view path) {
  SceneObject o = c.engine.world().findAny(path);
  if (!o) stop(Result::error("there is no object at " + std::string(path) + " in this scene"));
  return o;
}

SceneObject activeObject(Context& c, std::string_view path) {
  SceneObject o = targetObject(c, path);
  // A missing object has already ended as an Error in targetObject; an inactive one is the game's
  // doing, hence Failed.
  if (!o.activeInHierarchy())
    stop(Result::failed("expected " + std::string(path) + " to be active, got inactive"));
  return o;
}

const TypeInfo<SceneScript>& scriptType(std::string_view name) {
  const TypeInfo<SceneScript>* type = scriptTypes().find(name);
  if (!type) stop(Result::error("unknown script type '" + std::string(name) + "'"));
  return *type;
}

SceneScript& scriptOn(SceneObject object, const TypeInfo<SceneScript>& type) {
  // A null from scriptAt is skipped, and the first match in index order wins.
  for (std::size_t i = 0; i < object.scriptCount(); ++i)
    if (SceneScript* s = object.scriptAt(i); s && type.isInstance(*s)) return *s;
  stop(Result::failed("expected a script " + type.name + " on " + object.path() + ", got none"));
}

std::string pathOrNull(SceneObject object) { return object ? object.path() : "null"; }

}  // namespace dv::console
