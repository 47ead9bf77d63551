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

// A model's mesh with far fewer triangles, for where it is a few pixels across: the unit cube
// is cut into `cells` a side, the corners in one cell become one, and the triangles that fold
// to a line or a point are dropped. Faces turned apart keep their own normals, so hard edges
// stay hard, and no gap opens between them.
Geometry simplified(const Geometry& g, int cells);
// The cells a side of the coarse cut of a model's mesh, and the pixels across its longest side
// below which it is drawn: a cell is then at most a pixel or two.
inline constexpr int kCoarseModelCells = 16;
inline constexpr float kCoarseModelBelowPixels = 32;

}  // namespace dv::engine
