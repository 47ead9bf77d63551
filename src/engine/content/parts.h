// The components and scripts of an object as content writes them — type, field values, bindings —
// and the overrides that change them on a prefab instance.
#pragma once

#include <string>
#include <vector>

#include "engine/content/json_read.h"
#include "engine/content/probes.h"
#include "engine/content/scene_doc.h"

namespace dv::engine::loader {

// The object the parts belong to, and the prefab instance its "./" paths start from.
struct PartSite {
  const Place& at;
  int scope;
  TypeProbes& probes;
};

// {"type": "Text", "text": "0", "onClick": [...]}; `field` names the entry in errors.
DocComponent readComponent(const Json& j, const std::string& field, const PartSite& site);
// {"type": "Fps", "enabled": true, "coin": "Canvas/Coin"}
DocScript readScript(const Json& j, const std::string& field, const PartSite& site);

// {"Text": {"text": "1"}, "SoundSource#1": {...}}: each names a part of its type on the object
// (the n-th from 0 with "#n") and sets the values given.
void patchComponents(std::vector<DocComponent>& components, const Json& patch,
                     const PartSite& site);
void patchScripts(std::vector<DocScript>& scripts, const Json& patch, const PartSite& site);

}  // namespace dv::engine::loader
