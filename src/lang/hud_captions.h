// The captions of the driving screen's guidance (the run's banner, the objective line, the map
// button) and of its panels' reasons, in both languages. "{n}" and "{k}" stand for numbers.
#pragma once

#include <string>
#include <string_view>

#include "lang/captions.h"

namespace dv::lang {

// The stored language; English while "dilSec" holds neither, as the scenes' own texts are.
Tongue shownTongue();

// The caption in the stored language with its "{n}" and "{k}" written as numbers.
std::string filled(const Caption& caption, int n, int k = 0);

namespace hud {
inline constexpr Caption Crashed{"Kaza yaptın", "Crashed"};
inline constexpr Caption TimesUp{"Süre doldu", "Time's up"};
inline constexpr Caption Level{"Seviye {n}", "Level {n}"};
inline constexpr Caption Mission{"Görev {n}", "Mission {n}"};
inline constexpr Caption CheckpointRun{"Kontrol noktası koşusu — Seviye {n}",
                                       "Checkpoint run — Level {n}"};
inline constexpr Caption CatchTheCriminal{"Seviye {n} — suçluyu yakala",
                                          "Level {n} — catch the criminal"};
inline constexpr Caption ReachTheFinish{"Seviye {n} — bitişe ulaş", "Level {n} — reach the finish"};
inline constexpr Caption BustCriminals{"Görev {n} — {k} suçlu yakala",
                                       "Mission {n} — bust {k} criminals"};
inline constexpr Caption BustCriminal{"Görev {n} — {k} suçlu yakala",
                                      "Mission {n} — bust {k} criminal"};
inline constexpr Caption MissionFinish{"Görev {n} — bitişe ulaş", "Mission {n} — reach the finish"};
inline constexpr Caption FreeDrive{"Serbest sürüş", "Free drive"};
inline constexpr Caption Metres{"{n} m", "{n} m"};
inline constexpr Caption HitsLeft{"Kalan vuruş: {n}", "Hits left: {n}"};
inline constexpr Caption Map{"HARİTA", "MAP"};

// The words that HudCaption writes, by the name content gives them.
struct NamedCaption {
  std::string_view name;
  Caption caption;
};
inline constexpr NamedCaption kNamed[] = {
    {"retry", {"« Tekrar başlat", "« Retry"}},
    {"garage", {"Garaj »", "Garage »"}},
    {"map", Map},
};
}  // namespace hud

// The caption of that name, or null.
const Caption* namedCaption(std::string_view name);

}  // namespace dv::lang
