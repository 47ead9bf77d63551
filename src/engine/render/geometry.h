// The primitive shapes meshes are built from, as triangle lists inside the unit cube
// [-0.5, 0.5]³ (a mesh's size scales them), with outward normals and one winding everywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/looks.h"
#include "platform/math.h"

namespace dv::engine {

// Round shapes are cut into this many segments around, and half as many rings from pole to
// pole; the coarse cut serves those a few pixels across.
inline constexpr int kFineSegments = 24;
inline constexpr int kCoarseSegments = 8;

// `aspect` is height over diameter for a capsule (its caps stay round once scaled), unused
// otherwise; `segments` is unused by the flat shapes.
Geometry buildGeometry(Shape shape, float aspect = 1, int segments = kFineSegments);

}  // namespace dv::engine
