// AdsOwn: the panel promoting the maker's other apps. It shows one of five slots, chosen by the
// stored "AdsOwn", moves on to the next after certain events of play, and opens the store on a
// promoted app or on the maker's developer page.
#pragma once

#include <array>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::promo {

class AdsOwn : public SceneScript {
 public:
  static constexpr int kSlots = 5;

  std::array<SceneObject, kSlots> Ads{};  // Ads1 .. Ads5, in rotation order

  void onCreate() override;

  void NextAd();
  void AdsPromo(int app);  // AdsPromo1 .. AdsPromo5
  void AdsMoreGames();

  static void describe(Describe<AdsOwn>& d) {
    d.family("Ads", &AdsOwn::Ads);
    d.action("NextAd", &AdsOwn::NextAd)
        .actionFamily("AdsPromo", "", kSlots, &AdsOwn::AdsPromo)
        .action("AdsMoreGames", &AdsOwn::AdsMoreGames);
  }

 private:
  void refresh();
};

}  // namespace dv::promo
