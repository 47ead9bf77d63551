#include "engine/runtime/scene_load.h"

#include <algorithm>
#include <array>

#include "engine/content/content.h"
#include "engine/content/scene_doc.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/services/ad_service.h"

namespace dv::engine {

namespace {

// Objects per piece of the creation: a few milliseconds of the city's on a slow machine.
constexpr std::size_t kObjectsPerPiece = 400;

// Each stage's share of the bar, in stage order, as the city's load measures them (make bench,
// Load/city_steps): reading the files and Bullet's tree of still bounds, built whole, are most
// of it.
constexpr std::array<float, 8> kShares = {0.21f, 0.08f, 0.01f, 0.05f, 0.01f, 0.01f, 0.14f, 0.49f};

}  // namespace

SceneLoad::SceneLoad(Engine& engine, std::string name, std::function<void()> replacing)
    : engine_(engine), name_(std::move(name)), replacing_(std::move(replacing)) {}

SceneLoad::~SceneLoad() = default;

bool SceneLoad::step() {
  switch (stage_) {
    case Stage::Read:
      read();
      break;
    case Stage::Resolve:
      resolve();
      break;
    case Stage::Teardown:
      tearDown();
      break;
    case Stage::Create:
      create();
      break;
    case Stage::Ready:
      engine_.meetKeyedButtons();
      engine_.world().readyScene();
      roots_ = engine_.world().roots().size();  // hooks may add more; the bar counts these
      next();
      break;
    case Stage::Start:
      startNextRoot();
      break;
    case Stage::Settle:
      engine_.physics().settleBodies();
      doc_.reset();
      next();
      break;
    case Stage::Tree:
      engine_.physics().settleTree();
      next();
      break;
    case Stage::Done:
      break;
  }
  return stage_ != Stage::Done;
}

float SceneLoad::progress() const {
  float done = 0;
  for (int i = 0; i < static_cast<int>(stage_); ++i) done += kShares[i];
  float within = 0;
  if (stage_ == Stage::Create && creating_) within = creating_->share();
  if (stage_ == Stage::Start) {
    within =
        roots_ > 0 ? std::min(1.0f, static_cast<float>(root_) / static_cast<float>(roots_)) : 1;
  }
  if (stage_ < Stage::Done) done += kShares[static_cast<int>(stage_)] * within;
  return std::min(1.0f, done);
}

// A broken file ends the load here or at the resolve, with the running scene untouched.
void SceneLoad::read() {
  preparing_ = std::make_unique<ScenePreparation>(engine_.content(), name_);
  ContentError error;
  if (!preparing_->read(error)) return fail(error);
  next();
}

void SceneLoad::resolve() {
  ContentError error;
  doc_ = preparing_->resolve(error);
  preparing_.reset();
  if (!doc_) return fail(error);
  next();
}

void SceneLoad::fail(const ContentError& error) {
  error_ = error.text();
  preparing_.reset();
  stage_ = Stage::Done;
}

void SceneLoad::tearDown() {
  engine_.world().clear();
  engine_.ads().clear();
  engine_.log().clear();
  if (replacing_) replacing_();
  // Nothing runs until the new scene starts, so a stall here costs no frame of play.
  engine_.quietMoment();
  creating_ = std::make_unique<SceneInstantiation>(engine_.content(), *doc_, engine_.world());
  next();
}

void SceneLoad::create() {
  if (creating_->run(kObjectsPerPiece)) return;
  creating_.reset();
  next();
}

// Root by root, in document order, with nothing in between: the hooks come as in one go.
void SceneLoad::startNextRoot() {
  if (!engine_.world().startRoot(root_)) {
    next();
    return;
  }
  ++root_;
}

}  // namespace dv::engine
