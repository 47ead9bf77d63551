// The street a free drive starts on is alive: along a minute's drive down it, moving traffic and
// people stay round the police car, and what stands at its kerbs triggers no rule.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "flow/vocabulary.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace dv::world {
namespace {

constexpr float kDriveSpeed = 15;  // m/s, a town drive
constexpr int kSeconds = 60;

std::unique_ptr<engine::Engine> openCity() {
  auto engine = std::make_unique<engine::Engine>(engine::EngineOptions{
      .contentDir = DV_SOURCE_DIR "/content", .memoryStore = true, .dt = 1.0f / 30});
  settings().setInt(flow::keys::KontrollerFirst.name, 1);  // no control choice holding time
  EXPECT_TRUE(engine->loadBuildList());
  EXPECT_TRUE(engine->loadScene("Oyun"));
  return engine;
}

TEST(StreetLifeTest, AMinuteDownTheMainRoadMeetsMovingTrafficAndPeople) {
  auto engine = openCity();
  SceneObject car = findObject("Cars/test").findChild("PoliceCar1");
  car.setActive(true);
  Vec3 start = findWithTag(flow::tags::SpawnPoint).position();
  std::map<std::uint32_t, Vec3> lastSeen;  // traffic cars' places a second ago
  double cars = 0, people = 0;
  for (int s = 0; s < kSeconds; ++s) {
    for (int f = 0; f < 30; ++f) {
      float t = static_cast<float>(s) + static_cast<float>(f) / 30;
      car.setPosition(start + Vec3{0, 0, kDriveSpeed * t});
      engine->frame();
    }
    Vec3 at = car.position();
    engine->world().forEachObject([&](SceneObject o) {
      if (!o.activeInHierarchy()) return;
      if (o.tag() == flow::tags::Human && distance(o.position(), at) < 100) ++people;
      if (o.tag() != flow::tags::TutuklananCar) return;
      auto seen = lastSeen.find(o.index());
      bool moving = seen != lastSeen.end() && distance(seen->second, o.position()) > 1;
      if (moving && distance(o.position(), at) < 150) ++cars;
      lastSeen[o.index()] = o.position();
    });
  }
  EXPECT_GE(cars / kSeconds, 4) << "moving traffic cars within 150 m, on average";
  EXPECT_GE(people / kSeconds, 8) << "pedestrians within 100 m, on average";
}

TEST(StreetLifeTest, ParkedCarsAndFurnitureAreSolidAndUntagged) {
  auto engine = openCity();
  SceneObject life = findObject("City/SokakHayati");
  ASSERT_TRUE(life.valid());
  ASSERT_GT(life.childCount(), 0u);
  for (std::size_t i = 0; i < life.childCount(); ++i) {
    SceneObject o = life.child(i);
    SCOPED_TRACE(o.name());
    EXPECT_EQ(o.tag(), "Untagged");
    EXPECT_TRUE(o.collider().exists());
    EXPECT_FALSE(o.collider().isTrigger());
  }
}

}  // namespace
}  // namespace dv::world
