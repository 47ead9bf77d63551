// The visual components as scripts and the renderer see them: the drawing camera, shared material
// colours, particle effects' clocks, 3D labels, and the environment.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/content.h"
#include "engine/render/gather.h"
#include "engine/render/visual_system.h"
#include "engine/runtime/engine.h"
#include "platform/components.h"
#include "platform/runtime.h"

namespace dv {
namespace {

using engine::Engine;
using engine::VisualSystem;

// Loads a small fixture content folder into an engine and checks visual state from two sides.
// Tests change the scene through script handles such as cameras, particles, labels and lights,
// then read the result back through those handles, the visual system or a gathered frame. Each
// test starts from scene "Main" on an engine of its own, because gtest builds a new fixture object
// per test. Within a test the steps build on each other, so their order matters.
class Visuals : public testing::Test {
 protected:
  // A failed ASSERT here is fatal, so gtest skips the test body instead of running it on a scene
  // that never loaded.
  void SetUp() override {
    ASSERT_TRUE(engine.loadBuildList());
    ASSERT_TRUE(engine.loadScene("Main"));
  }
  SceneObject at(const char* path) { return engine.world().findAny(path); }
  const engine::CameraComponent* drawing() { return engine.visuals().drawingCamera(); }
  // Returns the component's address in the world, so comparing it with drawing() checks identity
  // and not merely equal settings.
  const engine::CameraComponent* cameraOf(const char* path) {
    return engine.world().component<engine::CameraComponent>(at(path),
                                                             engine::ComponentKind::Camera);
  }

  Engine engine{
      {.contentDir = std::filesystem::path(DV_SOURCE_DIR) / "tests/engine/fixtures/visuals",
       .memoryStore = true}};
};

TEST_F(Visuals, TheEnabledCameraOfHighestDepthDraws) {
  EXPECT_EQ(drawing(), cameraOf("MainCamera"));
  at("CarCamera").camera().setEnabled(true);
  EXPECT_EQ(drawing(), cameraOf("CarCamera"));
  // Deactivating the object takes its camera out of the choice although the camera itself is still
  // enabled.
  at("CarCamera").setActive(false);
  EXPECT_EQ(drawing(), cameraOf("MainCamera"));
  // CarCamera's object is still inactive, so no candidate is left and the result is null.
  at("MainCamera").camera().setEnabled(false);
  EXPECT_EQ(drawing(), nullptr);
}

TEST_F(Visuals, AMaterialColourIsSharedAndOutlivesTheScene) {
  EXPECT_TRUE(approxEqual(Materials::color("Paint"), {0.9f, 0.1f, 0.1f, 1}));
  Materials::setColor("Paint", {0, 0, 1, 1});
  // Setting a colour under an unknown name must not create a material.
  Materials::setColor("Nope", {0, 0, 1, 1});
  EXPECT_FALSE(Materials::exists("Nope"));
  ASSERT_TRUE(engine.loadScene("Other"));
  EXPECT_EQ(Materials::color("Paint"), (Color{0, 0, 1, 1}));
}

TEST_F(Visuals, ParticleEffectsRunOnScaledTimeWhileTheirObjectIsActive) {
  ParticleEffect smoke = at("Car/Smoke").particles();
  ParticleEffect sparks = at("Car/Sparks").particles();
  EXPECT_TRUE(smoke.isPlaying());  // plays on awake
  EXPECT_FALSE(sparks.isPlaying());

  sparks.play();
  // Frames step at 60 per second, so 55 of them are about 0.92 s, just short of the effect's full
  // second.
  engine.runFrames(55);  // not yet its 0.5 s of emission and 0.5 s of fading
  EXPECT_TRUE(sparks.isPlaying());
  // At scale 0 the effect's clock stands still: these 30 frames would otherwise take it well past
  // its end.
  Time::setScale(0);
  engine.runFrames(30);
  EXPECT_TRUE(sparks.isPlaying());
  Time::setScale(1);
  // Only scaled frames count: 55 + 10 = 65, about 1.08 s, which is past the end.
  engine.runFrames(10);
  EXPECT_FALSE(sparks.isPlaying());
  EXPECT_TRUE(smoke.isPlaying());  // a looping effect plays until stopped

  at("Car").setActive(false);
  EXPECT_FALSE(smoke.isPlaying());
  // A play request under an inactive parent does not start the effect at once.
  smoke.play();
  EXPECT_FALSE(smoke.isPlaying());
  at("Car").setActive(true);
  EXPECT_TRUE(smoke.isPlaying());
  // Only the smoke counts; the finished sparks do not start again when the car is reactivated.
  EXPECT_EQ(engine.visuals().playingEffects().size(), 1u);
}

TEST_F(Visuals, LabelsLampsAndTheEnvironmentReadAsContentSetThem) {
  Label3D plate = at("Car/Plate").label3D();
  EXPECT_EQ(plate.text(), "34 POL 34");
  plate.setText("06 ABC 06");
  EXPECT_EQ(plate.text(), "06 ABC 06");

  Light lamp = at("Car/Lamp").light();
  EXPECT_TRUE(lamp.exists());
  EXPECT_EQ(at("Car/Lamp").mesh().material(), "Lamp");
  // An unknown material name leaves the current one in place.
  at("Car/Lamp").mesh().setMaterial("Nope");
  EXPECT_EQ(at("Car/Lamp").mesh().material(), "Lamp");

  const auto* env = engine.visuals().environment();
  ASSERT_NE(env, nullptr);
  EXPECT_TRUE(env->fog);
  at("World").setActive(false);
  EXPECT_EQ(engine.visuals().environment(), nullptr);

  // Handles on an object without the part read neutral values and do nothing.
  SceneObject bare = at("MainCamera");
  EXPECT_FALSE(bare.label3D().exists());
  EXPECT_EQ(bare.label3D().text(), "");
  bare.particles().play();
  EXPECT_FALSE(bare.particles().isPlaying());
}

// By night the scene's lamps are lit: windows add their night glow, night lights shine, and a
// lit lamp has its halo; by day none of that.
TEST_F(Visuals, AtNightWindowsGlowNightLightsShineAndLampsHaveHalos) {
  engine::RenderStats stats;
  // Gathers from the world as it stands at the call, so scene changes between two calls show up in
  // the second frame.
  auto frame = [&] {
    return engine::gatherFrame(engine.world(), engine.content().looks(), engine.visuals(), {},
                               stats);
  };
  // Finds the window by its traits: a box drawn once with a dark material, red below 0.3. If none
  // matches, the -1 result fails the day and night checks alike.
  auto windowGlow = [](const engine::FrameView& f) {
    for (const engine::Batch& b : f.opaque)
      if (b.mesh.shape == engine::Shape::Box && b.models.size() == 1 &&
          f.materials[static_cast<std::size_t>(b.material)].color.r < 0.3f)
        return f.materials[static_cast<std::size_t>(b.material)].emissive;
    return Vec3{-1, -1, -1};
  };
  engine::FrameView day = frame();
  EXPECT_EQ(windowGlow(day), (Vec3{0, 0, 0}));
  EXPECT_TRUE(day.lights.empty()) << "the night light and the switched-off lamp are dark";
  EXPECT_TRUE(day.halos.empty());

  // World holds the daytime environment, so it is switched off as Night comes on.
  at("World").setActive(false);
  at("Night").setActive(true);
  at("Car/Lamp").setActive(true);
  at("Car").setPosition({0, 0, 6});  // in front of the camera
  engine::FrameView night = frame();
  EXPECT_TRUE(night.lampsLit);
  Vec3 glow = windowGlow(night);
  EXPECT_NEAR(glow.x, 0.6f, 1e-5f);
  EXPECT_NEAR(glow.z, 0.2f, 1e-5f);
  EXPECT_EQ(night.lights.size(), 2u) << "the street lamp and the car's lamp";
  EXPECT_EQ(night.halos.size(), 1u) << "the small lamp; the window is too large for one";
  // The scene is unchanged since the night frame, which had one halo, so the option alone accounts
  // for the empty list.
  engine::FrameView plain = engine::gatherFrame(engine.world(), engine.content().looks(),
                                                engine.visuals(), {.glow = false}, stats);
  EXPECT_TRUE(plain.halos.empty()) << "the glow switched off";
}

}  // namespace
}  // namespace dv
