// A caption in the game's two languages, and the writing of a caption table into UI texts.
#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>

#include "flow/vocabulary.h"
#include "platform/components.h"

namespace dv::lang {

using flow::Tongue;

struct Caption {
  std::string_view tr;
  std::string_view en;
  constexpr std::string_view in(Tongue t) const { return t == Tongue::Turkish ? tr : en; }
};

// What every loading screen says: the scenes' own overlays and the window's while a scene is built.
inline constexpr Caption kLoadingCaption = {"Yükleniyor...", "Loading..."};

// Writes caption i into text i, in order.
template <class Captions, class Texts>
void writeCaptions(const Captions& captions, Texts& texts, Tongue tongue) {
  static_assert(std::tuple_size_v<Captions> == std::tuple_size_v<Texts>, "one caption per text");
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i].setText(captions[i].in(tongue));
}

}  // namespace dv::lang
