// The renderer's work before any GPU: the one conversion to OpenGL's frame, primitives that are
// closed and wound outward, and the showcase view culled, batched and sorted as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/content/content.h"
#include "engine/render/gather.h"
#include "engine/render/geometry.h"
#include "engine/render/glow.h"
#include "engine/render/image_quality.h"
#include "engine/render/render_backend.h"
#include "engine/render/visual_components.h"
#include "engine/render/visual_system.h"
#include "engine/runtime/engine.h"

namespace dv::engine {
namespace {

TEST(RenderFrame, TheWorldFrameMapsOntoTheScreenAsTheGameSeesIt) {
  // A camera at the origin looking along +z: ahead is inside the view, +x on the right, +y up.
  Mat4 clip = glPerspective(60, 16.0f / 9, 0.3f, 1000) * glView({}, Quat::identity());
  Vec3 ahead = clip.transformPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 0, 1e-5);
  EXPECT_GT(ahead.z, -1);
  EXPECT_LT(ahead.z, 1);
  EXPECT_GT(clip.transformPoint({1, 0, 10}).x, 0);
  EXPECT_GT(clip.transformPoint({0, 1, 10}).y, 0);
  EXPECT_GT(clip.transformPoint({0, 0, 100}).z, ahead.z) << "farther is deeper";
  // Turned +90 degrees about +y it looks along +x.
  Mat4 turned = glPerspective(60, 1, 0.3f, 1000) * glView({}, Quat::euler({0, 90, 0}));
  EXPECT_NEAR(turned.transformPoint({10, 0, 0}).x, 0, 1e-5);
  EXPECT_GT(turned.transformPoint({10, 0, -1}).x, 0) << "-z is then on the right";
}

// The signed volume of a closed mesh is positive when every face winds outward.
float signedVolume(const Geometry& g) {
  float v = 0;
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    Vec3 a = g.vertices[g.indices[i]].position, b = g.vertices[g.indices[i + 1]].position,
         c = g.vertices[g.indices[i + 2]].position;
    v += dot(a, cross(b, c)) / 6;
  }
  return v;
}

TEST(RenderFrame, PrimitivesAreClosedAndWoundOutward) {
  struct Case {
    Shape shape;
    float volume;  // of the unit shape, cubic metres
    float tolerance, coarseTolerance;
  };
  const Case cases[] = {
      {Shape::Box, 1, 1e-4f, 1e-4f},
      {Shape::Cylinder, kPi / 4, 0.02f, 0.08f},
      {Shape::Sphere, kPi / 6, 0.03f, 0.15f},
      {Shape::Wedge, 0.5f, 1e-4f, 1e-4f},
      {Shape::RoundedBox, 0.965f, 0.01f, 0.01f},
      // Open at both ends: its four sides alone, each a sixth of the cube seen from the centre.
      {Shape::Band, 4.0f / 6, 1e-4f, 1e-4f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(signedVolume(buildGeometry(c.shape)), c.volume, c.tolerance) << shapeName(c.shape);
    EXPECT_NEAR(signedVolume(buildGeometry(c.shape, 1, kCoarseSegments)), c.volume,
                c.coarseTolerance)
        << "coarse " << shapeName(c.shape);
  }
  // A capsule twice as tall as wide: scaled to [1, 2, 1], a cylinder of height 1 and a ball.
  for (int segments : {kFineSegments, kCoarseSegments}) {
    Geometry g = buildGeometry(Shape::Capsule, 2, segments);
    EXPECT_NEAR(signedVolume(g) * 2, kPi / 4 + kPi / 6, segments == kFineSegments ? 0.05f : 0.3f);
    // Its straight side is upright: the widest points reach from one cap to the other.
    float top = -1, bottom = 1;
    for (const Vertex& v : g.vertices)
      if (std::hypot(v.position.x, v.position.z) > 0.499f) {
        top = std::max(top, v.position.y);
        bottom = std::min(bottom, v.position.y);
      }
    EXPECT_NEAR(top, 0.25f, 1e-4f);
    EXPECT_NEAR(bottom, -0.25f, 1e-4f);
  }
}

TEST(RenderFrame, ALabelsLettersAreCentredAndReadAlongItsRight) {
  // Two glyphs on a 48-pixel line: 'A' fills half a line's width, '?' stands in for the rest.
  LabelFont font;
  font.glyphs = {{'?', 12, 0, 0, 12, 48, 0, 0, 0.5f, 1}, {'A', 24, 0, 0, 24, 48, 0.5f, 0, 1, 1}};
  WorldLabel label{{10, 0, 0}, {0, 0, 2}, {0, 2, 0}, {1, 1, 1, 1}, "AA"};
  std::vector<LabelVertex> quads;
  layOutLabel(font, label, quads);
  ASSERT_EQ(quads.size(), 12u) << "two triangles a letter";
  float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const LabelVertex& v : quads) {
    EXPECT_EQ(v.position.x, 10) << "in the label's plane";
    lo = std::min(lo, v.position.z), hi = std::max(hi, v.position.z);
    bottom = std::min(bottom, v.position.y), top = std::max(top, v.position.y);
  }
  EXPECT_FLOAT_EQ(lo, -1);
  EXPECT_FLOAT_EQ(hi, 1) << "a line's width, centred";
  EXPECT_FLOAT_EQ(bottom, -1);
  EXPECT_FLOAT_EQ(top, 1);
  EXPECT_LT(quads[0].position.z, quads[6].position.z) << "the first letter on the left";
  EXPECT_EQ(quads[0].u, 0.5f);
  quads.clear();
  label.text = "A\xc3\xa9\xff\n";  // é and a broken byte have no glyph; the line break draws none
  layOutLabel(font, label, quads);
  ASSERT_EQ(quads.size(), 18u);
  EXPECT_EQ(quads[17].u, 0) << "the stand-in's letter";
}

// The coarse copy of a model's mesh: fewer triangles, none folded to a line, still closed and
// wound outward, and a hard edge stays hard.
TEST(RenderFrame, ACoarseModelMeshKeepsItsShapeWithFewerTriangles) {
  struct Case {
    Shape shape;
    int cells;
    bool fewer;
    float tolerance;  // of the volume
  };
  const Case cases[] = {
      {Shape::Box, kCoarseModelCells, false, 1e-4f},
      {Shape::Sphere, kCoarseModelCells, true, 0.02f},
      {Shape::Sphere, 4, true, 0.2f},
      {Shape::RoundedBox, kCoarseModelCells, true, 0.04f},
  };
  for (const Case& c : cases) {
    Geometry fine = buildGeometry(c.shape);
    Geometry coarse = simplified(fine, c.cells);
    std::string what = std::string(shapeName(c.shape)) + " in " + std::to_string(c.cells);
    EXPECT_EQ(coarse.indices.size() < fine.indices.size(), c.fewer) << what;
    EXPECT_NEAR(signedVolume(coarse), signedVolume(fine), c.tolerance) << what;
    for (std::size_t i = 0; i + 2 < coarse.indices.size(); i += 3) {
      Vec3 a = coarse.vertices[coarse.indices[i]].position,
           b = coarse.vertices[coarse.indices[i + 1]].position,
           d = coarse.vertices[coarse.indices[i + 2]].position;
      EXPECT_GT(cross(b - a, d - a).length(), 0) << what << ": a folded triangle";
    }
  }
  for (const Vertex& v : simplified(buildGeometry(Shape::Box), 2).vertices)
    EXPECT_NEAR(std::max({std::fabs(v.normal.x), std::fabs(v.normal.y), std::fabs(v.normal.z)}),
                1, 1e-5f)
        << "a box's faces keep their own normals";
}

class ShowcaseView : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.loadBuildList());
    ASSERT_TRUE(engine.loadScene("Showcase"));
  }
  FrameView frame(int width = 1280, int height = 720) {
    return gatherFrame(engine.world(), engine.content().looks(), engine.visuals(),
                       {.width = width, .height = height, .shadows = true}, stats);
  }
  Engine engine{
      {.contentDir = std::filesystem::path(DV_SOURCE_DIR) / "content", .memoryStore = true}};
  RenderStats stats;
};

TEST_F(ShowcaseView, MeshesAreBatchedByMeshAndMaterialAndGlassSortsBackToFront) {
  FrameView f = frame();
  std::set<std::pair<MeshKey, int>> seen;
  std::size_t instances = 0;
  for (const Batch& b : f.opaque) {
    EXPECT_TRUE(seen.insert({b.mesh, b.material}).second) << "one batch per mesh and material";
    instances += b.models.size();
  }
  for (const Batch& b : f.transparent) instances += b.models.size();
  EXPECT_EQ(instances, static_cast<std::size_t>(stats.meshesDrawn));
  // A model file draws one mesh per material, so the street's lamps, kerbs and windows are what
  // shares draws here.
  EXPECT_GT(stats.meshesDrawn, 2 * static_cast<int>(f.opaque.size())) << "batches share draws";
  // The view's draw calls: one per batch, the shadow casters, the sky, the particles and the
  // labels and the lamps' halos.
  NullRenderBackend().draw(f, stats);
  ASSERT_FALSE(f.halos.empty()) << "the showcase's lamps glow";
  EXPECT_EQ(stats.drawCalls,
            static_cast<int>(f.opaque.size() + f.transparent.size() + f.shadowCasters.size()) + 4);
  EXPECT_LE(stats.drawCalls, 80);
  ASSERT_GE(f.transparent.size(), 2u);
  // Back to front in bands at most 1.5 times as deep as near: nothing drawn later lies beyond
  // what came before by more than that.
  float nearest = 1e30f;
  for (const Batch& b : f.transparent)
    for (const Mat4& m : b.models) {
      float d = (m.translation() - f.eye).length();
      EXPECT_LE(d, nearest * 1.5f + 1e-3f) << "glass is drawn back to front";
      nearest = std::min(nearest, d);
    }
  EXPECT_FALSE(f.particles.empty()) << "the smoke plays on awake";
  EXPECT_EQ(f.labels.size(), 1u);
}

// The camera's angle is vertical at 16:9 and wider; a 4:3 screen keeps 16:9's width of the world
// and sees more above and below, as the UI keeps the reference canvas's width.
TEST_F(ShowcaseView, ANarrowScreenKeepsTheWidthOfTheView) {
  struct Case {
    int width, height;
  };
  float tall = frame(1280, 720).tanHalfFov;
  for (Case c : {Case{1280, 720}, Case{1688, 780}, Case{1024, 768}, Case{768, 1024}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    FrameView f = frame(c.width, c.height);
    float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    EXPECT_NEAR(f.tanHalfFov, tall * std::max(1.0f, (16.0f / 9) / aspect), 1e-5f);
    // The projection's horizontal scale follows the same angle.
    EXPECT_NEAR(f.projection.at(0, 0), 1 / (f.tanHalfFov * aspect), 1e-4f);
  }
}

// The showcase's street sign faces the camera; turned, it fades as the view grazes it and is
// gone from behind, so no letters hang in the air beside or behind what carries them.
TEST_F(ShowcaseView, ALabelFadesAsItTurnsAwayFromTheCamera) {
  struct Case {
    float yaw;
    float lo, hi;  // of the letters' opacity; none drawn when both are 0
  };
  const Case cases[] = {{0, 1, 1}, {90, 0.05f, 0.95f}, {100, 0, 0}, {180, 0, 0}};
  SceneObject sign = engine.world().findAny("Sign");
  for (const Case& c : cases) {
    sign.setRotation(Quat::euler({0, c.yaw, 0}));
    FrameView f = frame();
    if (c.hi == 0) {
      EXPECT_TRUE(f.labels.empty()) << c.yaw;
      continue;
    }
    ASSERT_EQ(f.labels.size(), 1u) << c.yaw;
    const WorldLabel& l = f.labels[0];
    EXPECT_GE(l.color.a, c.lo) << c.yaw;
    EXPECT_LE(l.color.a, c.hi) << c.yaw;
    Vec3 right = sign.rotation() * Vec3::right() * 1.1f;  // a line is 1.1 m high
    EXPECT_NEAR((l.right - right).length(), 0, 1e-4f) << c.yaw;
    EXPECT_NEAR(l.up.y, 1.1f, 1e-4f);
  }
}

TEST_F(ShowcaseView, WhatTheCameraCannotSeeIsCulled) {
  FrameView ahead = frame();
  int drawnAhead = stats.meshesDrawn;
  EXPECT_GT(drawnAhead, 50);
  int total = stats.meshesDrawn + stats.meshesCulled;
  engine.world().findAny("MainCamera").setRotation(Quat::euler({0, 180, 0}));
  frame();
  EXPECT_EQ(stats.meshesDrawn + stats.meshesCulled, total);
  EXPECT_LT(stats.meshesDrawn, drawnAhead / 4) << "the street lies behind the camera now";
  // An inactive object is not drawn at all, a hidden mesh neither.
  engine.world().findAny("MainCamera").setRotation(Quat::euler({9, 8, 0}));
  engine.world().findAny("Car").setActive(false);
  engine.world().findAny("RedBox").mesh().setVisible(false);
  frame();
  const Looks& looks = engine.content().looks();
  auto carParts = static_cast<int>(looks.model("police_car_1")->parts.size() +
                                   4 * looks.model("wheel_1")->parts.size());
  EXPECT_LE(stats.meshesDrawn + stats.meshesCulled, total - carParts - 1);
}

TEST_F(ShowcaseView, TheSunsShadowsComeFromSolidsNotFromPlanes) {
  SceneObject road = engine.world().findAny("Street/Road");
  auto* mesh = engine.world().component<MeshComponent>(road, ComponentKind::Mesh);
  ASSERT_TRUE(mesh);
  mesh->castShadows = true;
  FrameView f = frame();
  ASSERT_FALSE(f.shadowCasters.empty());
  for (const Batch& b : f.shadowCasters) EXPECT_NE(b.mesh.shape, Shape::Plane);
}

TEST_F(ShowcaseView, PartsUnderAPixelAcrossAreNotDrawn) {
  SceneObject car = engine.world().findAny("Car");
  frame();
  int near = stats.meshesDrawn;
  const Pose& eye = engine.world().worldPose(engine.world().findAny("MainCamera"));
  car.setPosition(eye.position + eye.rotation * Vec3::forward() * 300);
  frame();
  int far = stats.meshesDrawn;
  car.setActive(false);
  frame();
  int without = stats.meshesDrawn;
  EXPECT_LT(far, near) << "the lenses and trims of a car 300 m away";
  EXPECT_GT(far, without) << "its body still shows";
}

TEST_F(ShowcaseView, FarUprightSliversAreNotDrawnFlatOnesAre) {
  Pose eye = engine.world().worldPose(engine.world().findAny("MainCamera"));
  Vec3 ahead = eye.rotation * Vec3::forward();
  struct Case {
    Vec3 size;  // metres
    float metresAhead;
    bool drawn;
  };
  // The view is about 690 pixels per metre at a metre away.
  const Case cases[] = {
      {{0.1f, 3, 3}, 100, true},    // a pier 0.7 pixels wide
      {{0.1f, 3, 3}, 200, false},   // 0.35 pixels
      {{3, 0.02f, 3}, 200, true},   // a road marking, lying flat
  };
  for (const Case& c : cases) {
    SceneObject o = engine.world().create("Sliver");
    o.setPosition(eye.position + ahead * c.metresAhead);
    auto mesh = std::make_unique<MeshComponent>();
    mesh->shape = "box";
    mesh->size = c.size;
    mesh->material = "Concrete";
    engine.world().addComponent(o, std::move(mesh));
    o.setActive(false);  // switched on, it starts now rather than with the next frame
    o.setActive(true);
    bool drawn = false;
    for (const Batch& b : frame().opaque)
      for (const Mat4& m : b.models) drawn = drawn || (m.translation() - o.position()).length() < 1e-3f;
    EXPECT_EQ(drawn, c.drawn) << c.size.x << " x " << c.size.y << " at " << c.metresAhead << " m";
    o.setActive(false);
  }
}

TEST_F(ShowcaseView, ModelsAFewPixelsAcrossAreDrawnFromACoarseCopy) {
  SceneObject car = engine.world().findAny("Car");
  const Pose& eye = engine.world().worldPose(engine.world().findAny("MainCamera"));
  auto coarseParts = [&](float metresAhead) {
    car.setPosition(eye.position + eye.rotation * Vec3::forward() * metresAhead);
    std::set<bool> cuts;
    FrameView f = frame();
    for (const auto* list : {&f.opaque, &f.transparent})
      for (const Batch& b : *list)
        if (b.mesh.mesh) cuts.insert(b.mesh.coarse);
    for (const Batch& b : f.shadowCasters)
      EXPECT_FALSE(b.mesh.mesh && b.mesh.coarse) << "shadows keep the whole mesh";
    return cuts;
  };
  EXPECT_EQ(coarseParts(8).count(false), 1u) << "near, the body's whole mesh";
  EXPECT_EQ(coarseParts(250), std::set<bool>{true}) << "a car some twenty pixels long";
}

TEST_F(ShowcaseView, RoundShapesAFewPixelsAcrossAreCutCoarsely) {
  // The vent: a disc 1.2 m across that casts no shadow; the chimney: 0.8 m across, casting.
  SceneObject vent = engine.world().findAny("Vent");
  const Pose& eye = engine.world().worldPose(engine.world().findAny("MainCamera"));
  Color trim = engine.content().looks().material("CarTrim")->color;
  auto ventCut = [&](float metresAhead) {
    vent.setPosition(eye.position + eye.rotation * Vec3::forward() * metresAhead);
    FrameView f = frame();
    std::vector<bool> cuts;
    for (const Batch& b : f.opaque)
      if (Color c = f.materials[static_cast<std::size_t>(b.material)].color;
          b.mesh.shape == Shape::Cylinder && c.r == trim.r && c.g == trim.g && c.b == trim.b)
        cuts.push_back(b.mesh.coarse);
    return cuts;
  };
  EXPECT_EQ(ventCut(4), std::vector<bool>{false}) << "near, its facets would show";
  EXPECT_EQ(ventCut(150), std::vector<bool>{true}) << "about five pixels across";
  bool chimneyCasts = false;
  for (const Batch& b : frame().shadowCasters)
    if (b.mesh.shape == Shape::Cylinder) chimneyCasts = b.mesh.coarse;
  EXPECT_TRUE(chimneyCasts) << "a shadow under a metre across shows no facets";
}

// Halos come from the small lit meshes of the frame, in their hue, a little towards the eye.
TEST(RenderFrame, LitLampsGetHalosDullMeshesAndLargeSignsNone) {
  FrameView frame;
  frame.eye = {0, 0, -10};
  frame.materials = {{{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0}},
                     {{1, 0.1f, 0.1f, 1}, {4, 0.2f, 0.2f}},
                     {{1, 1, 1, 1}, {0.3f, 0.3f, 0.3f}}};
  auto at = [](Vec3 p, Vec3 size) { return modelMatrix(p, Quat::identity(), size); };
  frame.opaque = {{{}, 0, {at({0, 0, 0}, {0.3f, 0.2f, 0.3f})}},
                  {{}, 1, {at({1, 2, 0}, {0.3f, 0.2f, 0.3f}), at({5, 0, 0}, {6, 2, 0.2f})}},
                  {{}, 2, {at({2, 0, 0}, {0.3f, 0.2f, 0.3f})}}};
  gatherHalos(frame);
  ASSERT_EQ(frame.halos.size(), 1u) << "the dull mesh, the large sign and the faint one have none";
  const Particle& h = frame.halos[0];
  EXPECT_NEAR(h.color.r, 1, 1e-5f);
  EXPECT_NEAR(h.color.g, 0.05f, 1e-5f);
  EXPECT_LT(h.position.z, 0) << "brought towards the eye";
  EXPECT_NEAR(h.position.x, 1, 0.1f);
  EXPECT_GT(h.size, 0.3f);
}

// The browser's quality falls a step after two seconds of slow frames, and only then.
TEST(RenderFrame, QualityFallsAStepAtATimeWhileFramesRunSlow) {
  struct Case {
    const char* what;
    float frameSeconds;
    float seconds;
    ImageQuality after;
  };
  const Case cases[] = {
      {"60 fps for a minute", 1 / 60.0f, 60, ImageQuality::High},
      {"30 fps for a second", 1 / 30.0f, 1, ImageQuality::High},
      {"30 fps for three seconds", 1 / 30.0f, 3, ImageQuality::Medium},
      {"30 fps for five seconds", 1 / 30.0f, 5, ImageQuality::Low},
      {"10 fps for a minute", 0.1f, 60, ImageQuality::Low},
  };
  for (const Case& c : cases) {
    QualityGovernor g;
    for (float t = 0; t < c.seconds; t += c.frameSeconds) g.observe(c.frameSeconds);
    EXPECT_EQ(g.quality(), c.after) << c.what;
  }
  EXPECT_EQ(settingsOf(ImageQuality::High).samples, 4);
  EXPECT_FALSE(settingsOf(ImageQuality::Low).glow);
}

}  // namespace
}  // namespace dv::engine
