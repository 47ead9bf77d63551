/*
 * Builds the JSON pieces that scenes are made of. The child, component and script helpers append
 * to lists that come into being on first use, so an object without children has no such key.
 * Vectors and colours are rounded by mm on the way in, and several optional fields are written
 * only when they differ from their default.
 */
#include "scene_json.h"

#include <cmath>

namespace citygen {

double mm(double v) {
  double r = std::round(v * 1000.0) / 1000.0;
  // For example, -0.0004 rounds to negative zero, which compares equal to 0 and is replaced by
  // plain 0.
  return r == 0 ? 0 : r;  // no "-0"
}
Json vec(double x, double y, double z) { return Json::array({mm(x), mm(y), mm(z)}); }
Json vec(const Vec& v) { return vec(v.x, v.y, v.z); }
Json colour(double r, double g, double b) { return Json::array({mm(r), mm(g), mm(b)}); }

Json object(const std::string& name, Vec position) {
  Json o = {{"name", name}};
  if (position.x != 0 || position.y != 0 || position.z != 0) o["position"] = vec(position);
  return o;
}

Json& child(Json& parent, Json c) {
  // The returned reference points into this list, so use it before the next append to the same
  // parent, which may move the elements.
  Json& list = parent["children"];
  list.push_back(std::move(c));
  return list.back();
}
Json& component(Json& o, Json c) {
  Json& list = o["components"];
  list.push_back(std::move(c));
  return list.back();
}
Json& script(Json& o, Json s) {
  Json& list = o["scripts"];
  list.push_back(std::move(s));
  return list.back();
}

Json boxCollider(Vec size, bool trigger, Vec centre) {
  Json c = {{"type", "BoxCollider"}, {"size", vec(size)}};
  if (trigger) c["trigger"] = true;
  if (centre.x != 0 || centre.y != 0 || centre.z != 0) c["center"] = vec(centre);
  return c;
}
Json body(double mass, bool kinematic) {
  Json b = {{"type", "Body"}, {"mass", mass}};
  if (kinematic) b["kinematic"] = true;
  return b;
}
Json kinematicBody() { return body(1, true); }
Json mesh(const std::string& shape, Vec size, const std::string& material, bool shadows) {
  Json m = {{"type", "Mesh"}, {"shape", shape}, {"size", vec(size)}, {"material", material}};
  if (!shadows) m["castShadows"] = false;
  return m;
}
Json model(const std::string& name) { return {{"type", "Mesh"}, {"model", name}}; }

Json solidBox(const std::string& name, Vec centre, Vec size, const std::string& material,
              const std::string& tag) {
  Json o = object(name, centre);
  if (!tag.empty()) o["tag"] = tag;
  component(o, mesh("box", size, material));
  component(o, boxCollider(size));
  return o;
}

}  // namespace citygen
