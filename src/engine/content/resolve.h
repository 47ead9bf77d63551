// Puts the built tree of objects in document order and resolves every reference and binding
// target, checking that each names an object that carries what the field or binding needs.
#pragma once

#include <vector>

#include "engine/content/probes.h"
#include "engine/content/scene_builder.h"

namespace dv::engine::loader {

SceneDoc resolveScene(std::vector<DocNode> roots, TypeProbes& probes);

}  // namespace dv::engine::loader
