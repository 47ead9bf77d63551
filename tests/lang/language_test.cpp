// Language in the garage and LanguageOyun in the city: the captions in both languages, the
// toggle's alternation, the stored choice and the markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../garage/garage_scene.h"
#include "engine/input/bindings.h"
#include "lang/action_captions.h"
#include "lang/language.h"

namespace dv {
namespace {

using testing_garage::FixtureScene;

// The garage's captions as the game writes them: Turkish, English.
const std::vector<std::vector<std::string>> kGarage = {
    {"Oyna", "Çıkış", "Satın al", "GÖREV", "SERBEST SÜR", "Dil", "Daha Fazla", "Yükleniyor...",
     "SUÇLU KOVALA", "HIZ", "FRENLER", "MANEVRA", "Puan Ver"},
    {"Play", "Exit", "Buy", "CHECKPOINT", "FREE DRIVE", "Language", "More Games", "Loading...",
     "CAR CHASE", "SPEED", "HANDLING", "OFFROAD", "Rate"},
};

// Row 0 is Turkish and row 1 English, as in kGarage. The order matters: entry i is compared with
// the fixture's Canvas/Text(i+1), so a caption added in the middle shifts all those after it.
const std::vector<std::vector<std::string>> kCity = {
    {"DURAKLAT", "Devam et", "Tekrar başlat", "Kontroller", "Garaj", "Kontrol", "Başarılı",
     "Kazandın:", "Yükleniyor...", "BIRAK", "TUTUKLA", "Sürücü Belgesi",
     "İsim:", "Doğum Yeri:", "Yaş:", "Geçerlilik Süresi:", "BELGE", "Devam Et", "Garaj"},
    {"PAUSED", "Continue", "Retry", "Controls", "Garage", "Control", "Success",
     "Earned:", "Loading...", "LET GO", "ARREST", "Driving Licence",
     "Name:", "Location:", "Age:", "Validty Date:", "LICENCE", "Continue", "Garage"},
};
// Expected where LanguageOyun writes nothing. The fixture's 19 texts have to read "-" beforehand
// for this to tell untouched from written.
const std::vector<std::string> kUntouched(19, "-");

// Objects are numbered from 1 and the result from 0: "Canvas/Text" with a count of 19 reads
// Canvas/Text1 to Canvas/Text19, and Text1 lands in out[0].
std::vector<std::string> texts(FixtureScene& s, const std::string& parent, int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(s.text((parent + std::to_string(i)).c_str()));
  return out;
}

// All that a language change touches in the garage, compared together so that a change applied
// only in part fails.
struct GarageState {
  std::vector<std::string> captions;
  bool en, tr;
  int dilSec;
  float lang;
};

GarageState stateOf(FixtureScene& s) {
  return {texts(s, "Canvas/Captions/Text", 13), s.active("Canvas/EN"), s.active("Canvas/TR"),
          s.key("dilSec"), s.script<lang::Language>("Garage").lang};
}

void expectState(FixtureScene& s, const GarageState& want) {
  GarageState got = stateOf(s);
  EXPECT_EQ(got.captions, want.captions);
  EXPECT_EQ(got.en, want.en);
  EXPECT_EQ(got.tr, want.tr);
  EXPECT_EQ(got.dilSec, want.dilSec);
  EXPECT_EQ(got.lang, want.lang);
}

// After a language is applied, lang holds the choice the next press will make, not the one
// showing: 0 leads to English, 1 to Turkish. From the scene's lang 0, English is applied, 2 is
// stored and lang becomes 1; a press then applies Turkish, stores 1 and sets lang back to 0. Both
// constants copy from kGarage, so they must stay below it.
const GarageState kEnglish{kGarage[1], true, false, 2, 1};
const GarageState kTurkish{kGarage[0], false, true, 1, 0};

TEST(LanguageTest, TheStoredLanguageIsAppliedAtCreation) {
  struct Case {
    const char* name;
    int dilSec;
    GarageState state;
  };
  // The first and last cases also expect the stored 0 or 7 to be replaced by 2.
  const Case cases[] = {
      {"first start: the scene's lang 0 gives English", 0, kEnglish},
      {"Turkish stored", 1, kTurkish},
      {"English stored", 2, kEnglish},
      {"an unknown value: the scene's lang", 7, kEnglish},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, because the key must be stored before the scene loads.
    FixtureScene s({{"dilSec", c.dilSec}});
    expectState(s, c.state);
  }
}

TEST(LanguageTest, TheButtonAlternatesBetweenTheLanguages) {
  // With nothing stored the scene starts in English, so the first press gives Turkish.
  FixtureScene s;
  auto& language = s.script<lang::Language>("Garage");
  s.press([&] { language.languageChange(); });
  expectState(s, kTurkish);
  s.press([&] { language.languageChange(); });
  expectState(s, kEnglish);
  s.press([&] { language.languageChange(); });
  expectState(s, kTurkish);
}

TEST(LanguageTest, ALangOutsideZeroToTwoAppliesAndStoresNothing) {
  FixtureScene s;
  auto& language = s.script<lang::Language>("Garage");
  language.lang = 5;
  s.press([&] { language.languageChange(); });
  // All but lang is still the English state from creation, and lang keeps the 5 instead of being
  // brought back into range.
  expectState(s, {kGarage[1], true, false, 2, 5});
}

TEST(LanguageOyunTest, TheCityWritesItsCaptionsInTheStoredLanguageOnly) {
  struct Case {
    int dilSec;
    const std::vector<std::string>& captions;
  };
  // Unlike the garage, the city has no fallback: 0 and 3 leave the captions alone.
  const Case cases[] = {{1, kCity[0]}, {2, kCity[1]}, {0, kUntouched}, {3, kUntouched}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dilSec);
    FixtureScene s({{"dilSec", c.dilSec}}, "Oyun");
    EXPECT_EQ(texts(s, "Canvas/Text", 19), c.captions);
    // The city only reads the choice; a 0 stays 0 here, where the garage would store 2.
    EXPECT_EQ(s.key("dilSec"), c.dilSec);
  }
}

// The options panel's key rows and the F1 list name every binding of the game in both languages,
// never in the engine's own English.
TEST(ActionCaptions, NameEveryBindingOfTheGame) {
  for (const engine::InputBinding& b : engine::inputBindings()) {
    SCOPED_TRACE(b.source + " " + std::string(b.input));
    // A null caption means a binding without an entry; the loop goes on, so one run reports each
    // one missing.
    EXPECT_NE(lang::actionCaption(b.input, b.scale, b.source.starts_with("Pad ")), nullptr);
  }
}

}  // namespace
}  // namespace dv
