// LevelEnYeni: the forty numbered levels. In the garage it marks which levels of the list are
// unlocked and holds the list's level buttons; in the city it activates the content of the
// stored level (its criminal car or its finish point) and goes on after a catch or a finish.
#pragma once

#include <array>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class LevelEnYeni : public SceneScript {
 public:
  static constexpr int kLevels = 40;

  SceneObject Loading;
  SoundSource click;
  // Garage: the lock marker of each level. City: the content of each level, inactive until chosen.
  std::array<SceneObject, kLevels> Level{};
  SceneObject WannaRateUs;  // the rate prompt, shown with some levels

  void onBegin() override;
  void SuccessLevel();

  static void describe(Describe<LevelEnYeni>& d) {
    d.field("Loading", &LevelEnYeni::Loading)
        .field("click", &LevelEnYeni::click)
        .family("Level", &LevelEnYeni::Level)
        .field("WannaRateUs", &LevelEnYeni::WannaRateUs)
        .actionFamily("Level", "Play", kLevels, &LevelEnYeni::play)
        .action("SuccessLevel", &LevelEnYeni::SuccessLevel);
  }

 private:
  void showUnlocked();
  void startLevel();
  void play(int level);
};

}  // namespace dv::missions
