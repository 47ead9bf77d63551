#include "engine/render/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

namespace dv::engine {

namespace {

constexpr float kBevel = 0.12f;  // of a rounded box, in unit-cube units

struct Builder {
  Geometry g;
  int segments = kFineSegments;   // around a cylinder, sphere or capsule
  int rings = kFineSegments / 2;  // from pole to pole of a sphere
  // Corners that faces share are one vertex: software GL shades each vertex of a draw once.
  std::map<std::array<float, 6>, std::uint32_t> shared;

  std::uint32_t vertex(Vec3 p, Vec3 n) {
    n = n.normalized();
    auto [it, fresh] = shared.try_emplace({p.x, p.y, p.z, n.x, n.y, n.z},
                                          static_cast<std::uint32_t>(g.vertices.size()));
    if (fresh) g.vertices.push_back({p, n});
    return it->second;
  }
  // Winds the triangle so that its face normal agrees with its vertices' normals.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex &va = g.vertices[a], &vb = g.vertices[b], &vc = g.vertices[c];
    Vec3 face = cross(vb.position - va.position, vc.position - va.position);
    if (dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    g.indices.insert(g.indices.end(), {a, b, c});
  }
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  // A flat quad from its centre, half-extents along u and v and its normal.
  void face(Vec3 centre, Vec3 u, Vec3 v, Vec3 n) {
    quad(vertex(centre - u - v, n), vertex(centre + u - v, n), vertex(centre + u + v, n),
         vertex(centre - u + v, n));
  }
};

void box(Builder& b, bool ends = true) {
  const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
  for (int i = 0; i < 3; ++i)
    for (float s : {-0.5f, 0.5f}) {
      if (i == 1 && !ends) continue;
      Vec3 n = axes[i] * (s * 2);
      b.face(axes[i] * s, axes[(i + 1) % 3] * 0.5f, axes[(i + 2) % 3] * 0.5f, n);
    }
}

// The seam's last point is the first one, so that the two share their vertices.
Vec3 around(const Builder& b, int i, float radius, float y) {
  float a = 2 * kPi * static_cast<float>(i % b.segments) / static_cast<float>(b.segments);
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

void cylinder(Builder& b) {
  for (int i = 0; i < b.segments; ++i) {
    Vec3 p0 = around(b, i, 0.5f, 0), p1 = around(b, i + 1, 0.5f, 0);
    Vec3 up{0, 0.5f, 0};
    b.quad(b.vertex(p0 - up, p0), b.vertex(p1 - up, p1), b.vertex(p1 + up, p1),
           b.vertex(p0 + up, p0));
    for (float s : {-1.0f, 1.0f}) {
      Vec3 n{0, s, 0};
      b.triangle(b.vertex(up * s, n), b.vertex(p0 + up * s, n), b.vertex(p1 + up * s, n));
    }
  }
}

// Rings of a sphere of x/z radius 0.5 and y radius `ry`, its top half (down to the equator)
// raised by `lift` and the rest lowered by it: with a lift the equator is cut twice, and the
// band between its two rings is the straight side of a capsule.
void roundBody(Builder& b, float ry, float lift) {
  bool straight = lift > 0;
  int half = b.rings / 2;
  auto point = [&](int row, int seg, Vec3& n) {
    bool top = row <= half;
    int ring = top || !straight ? row : row - 1;
    float t = kPi * static_cast<float>(ring) / static_cast<float>(b.rings);
    Vec3 p = around(b, seg, 0.5f * std::sin(t), 0);
    p.y = 0.5f * std::cos(t);
    n = p;
    p.y = p.y * (ry / 0.5f) + (top ? lift : -lift);
    return p;
  };
  int bands = b.rings + (straight ? 1 : 0);
  for (int row = 0; row < bands; ++row)
    for (int seg = 0; seg < b.segments; ++seg) {
      Vec3 n0, n1, n2, n3;
      Vec3 p0 = point(row, seg, n0), p1 = point(row, seg + 1, n1);
      Vec3 p2 = point(row + 1, seg + 1, n2), p3 = point(row + 1, seg, n3);
      if (row == 0 || row == bands - 1) {  // a fan round the pole
        b.triangle(b.vertex(p0, n0), b.vertex(row == 0 ? p2 : p1, row == 0 ? n2 : n1),
                   b.vertex(p3, n3));
        continue;
      }
      b.quad(b.vertex(p0, n0), b.vertex(p1, n1), b.vertex(p2, n2), b.vertex(p3, n3));
    }
}

void capsule(Builder& b, float aspect) {
  // Scaled by (d, h, d), caps of y radius 0.5 / aspect come out round.
  float ry = 0.5f / std::max(aspect, 1.0f);
  roundBody(b, ry, 0.5f - ry);
}

void plane(Builder& b) { b.face({}, {0.5f, 0, 0}, {0, 0, 0.5f}, Vec3::up()); }

// A ramp rising towards +z: full height at z = +0.5, nothing at z = -0.5.
void wedge(Builder& b) {
  Vec3 lb{-0.5f, -0.5f, -0.5f}, rb{0.5f, -0.5f, -0.5f};
  Vec3 lf{-0.5f, -0.5f, 0.5f}, rf{0.5f, -0.5f, 0.5f};
  Vec3 lt{-0.5f, 0.5f, 0.5f}, rt{0.5f, 0.5f, 0.5f};
  b.face({0, -0.5f, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, -Vec3::up());
  b.face({0, 0, 0.5f}, {0.5f, 0, 0}, {0, 0.5f, 0}, Vec3::forward());
  Vec3 slope = Vec3{0, 1, -1}.normalized();
  b.quad(b.vertex(lb, slope), b.vertex(rb, slope), b.vertex(rt, slope), b.vertex(lt, slope));
  for (auto [a, c, d, n] : {std::tuple{lb, lf, lt, -Vec3::right()}, {rb, rf, rt, Vec3::right()}})
    b.triangle(b.vertex(a, n), b.vertex(c, n), b.vertex(d, n));
}

// A box whose edges and corners are rounded: each point of a finely cut cube is pulled onto a
// ball of the bevel's radius around the nearest point of the inner box.
void roundedBox(Builder& b) {
  constexpr float kInner = 0.5f - kBevel;
  // Cuts along a face: three across each bevel, none across the flat middle.
  constexpr float kCuts[] = {-0.5f,  -0.5f + kBevel / 3,    -0.5f + 2 * kBevel / 3, -kInner,
                             kInner, 0.5f - 2 * kBevel / 3, 0.5f - kBevel / 3,      0.5f};
  constexpr int kCount = sizeof(kCuts) / sizeof(kCuts[0]);
  const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
  auto point = [&](int face, int i, int j) {
    int a = face / 2;
    float s = face % 2 ? 0.5f : -0.5f;
    Vec3 c = axes[a] * s + axes[(a + 1) % 3] * kCuts[i] + axes[(a + 2) % 3] * kCuts[j];
    Vec3 inner{clamp(c.x, -kInner, kInner), clamp(c.y, -kInner, kInner),
               clamp(c.z, -kInner, kInner)};
    Vec3 n = (c - inner).normalized();
    return b.vertex(inner + n * kBevel, n);
  };
  for (int face = 0; face < 6; ++face)
    for (int i = 0; i + 1 < kCount; ++i)
      for (int j = 0; j + 1 < kCount; ++j)
        b.quad(point(face, i, j), point(face, i + 1, j), point(face, i + 1, j + 1),
               point(face, i, j + 1));
}

}  // namespace

Geometry buildGeometry(Shape shape, float aspect, int segments) {
  Builder b;
  b.segments = segments;
  b.rings = std::max(segments / 2, 2);
  switch (shape) {
    case Shape::Box:
      box(b);
      break;
    case Shape::Cylinder:
      cylinder(b);
      break;
    case Shape::Sphere:
      roundBody(b, 0.5f, 0);
      break;
    case Shape::Capsule:
      capsule(b, aspect);
      break;
    case Shape::Plane:
      plane(b);
      break;
    case Shape::Wedge:
      wedge(b);
      break;
    case Shape::RoundedBox:
      roundedBox(b);
      break;
    case Shape::Band:
      box(b, false);
      break;
  }
  return std::move(b.g);
}

namespace {

// Which of the cube's six sides a normal faces most.
int facing(Vec3 n) {
  Vec3 a{std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)};
  int axis = a.x >= a.y && a.x >= a.z ? 0 : a.y >= a.z ? 1 : 2;
  float along = axis == 0 ? n.x : axis == 1 ? n.y : n.z;
  return axis * 2 + (along < 0 ? 1 : 0);
}

}  // namespace

Geometry simplified(const Geometry& g, int cells) {
  auto cellOf = [cells](Vec3 p) {
    auto at = [cells](float x) {
      return std::clamp(static_cast<int>((x + 0.5f) * static_cast<float>(cells)), 0, cells - 1);
    };
    return (at(p.x) * cells + at(p.y)) * cells + at(p.z);
  };
  // A cell's corners meet at their mean place; each side they face keeps its mean normal.
  std::unordered_map<int, std::pair<Vec3, float>> place;
  std::unordered_map<int, std::uint32_t> merged;
  std::vector<std::uint32_t> to(g.vertices.size());
  std::vector<int> cellOfMerged;
  Geometry out;
  for (std::size_t i = 0; i < g.vertices.size(); ++i) {
    const Vertex& v = g.vertices[i];
    int cell = cellOf(v.position);
    auto& [sum, count] = place[cell];
    sum = sum + v.position;
    count += 1;
    auto [it, fresh] = merged.try_emplace(cell * 6 + facing(v.normal),
                                          static_cast<std::uint32_t>(out.vertices.size()));
    if (fresh) {
      out.vertices.push_back({{}, {}});
      cellOfMerged.push_back(cell);
    }
    out.vertices[it->second].normal = out.vertices[it->second].normal + v.normal;
    to[i] = it->second;
  }
  for (std::size_t i = 0; i < out.vertices.size(); ++i) {
    Vertex& v = out.vertices[i];
    const auto& [sum, count] = place[cellOfMerged[i]];
    v.position = sum / count;
    float length = v.normal.length();
    v.normal = length > 1e-6f ? v.normal / length : Vec3{0, 1, 0};
  }
  for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
    std::uint32_t a = to[g.indices[t]], b = to[g.indices[t + 1]], c = to[g.indices[t + 2]];
    int ca = cellOfMerged[a], cb = cellOfMerged[b], cc = cellOfMerged[c];
    if (ca == cb || cb == cc || ca == cc) continue;
    out.indices.insert(out.indices.end(), {a, b, c});
  }
  return out;
}

}  // namespace dv::engine
