// CharacterSelect in the garage: the arrows step within the four officers, the indicators mark
// the one on display, and only an owned officer is stored for the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage/character_select.h"
#include "garage_scene.h"
#include "platform/components.h"

namespace dv {
namespace {

using garage::CharacterSelect;
using testing_garage::FixtureScene;

// Reads the four models as one string, Karakter1 first, so that a single comparison shows both
// that the right one is on and that the others are off.
std::string charactersShown(FixtureScene& s) {
  std::string shown;
  for (int i = 1; i <= 4; ++i)
    shown += s.active(("Showroom/Karakter" + std::to_string(i)).c_str()) ? '1' : '0';
  return shown;
}

TEST(CharacterSelectTest, ArrowsStepWithinTheFourAndStopAtTheEnds) {
  FixtureScene s;
  auto& select = s.script<CharacterSelect>("Garage");
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    s.press([&] { select.GoRight(); });
    seen.push_back(select.sayi);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3}));
  EXPECT_EQ(charactersShown(s), "0001");
  // Three presses lead from 3 back to 0; the other two show that the index stops there.
  for (int i = 0; i < 5; ++i) s.press([&] { select.GoLeft(); });
  EXPECT_EQ(select.sayi, 0);
  EXPECT_EQ(charactersShown(s), "1000");
}

TEST(CharacterSelectTest, TheIndicatorOfTheCharacterOnDisplayIsYellowTheOthersFaint) {
  // These steps cover both ends and one place between. sayi counts from 0, so the number of steps
  // is also the index of the indicator expected to be lit.
  for (int rights : {0, 2, 3}) {
    SCOPED_TRACE(rights);
    FixtureScene s;
    auto& select = s.script<CharacterSelect>("Garage");
    for (int i = 0; i < rights; ++i) s.press([&] { select.GoRight(); });
    for (int k = 0; k < 4; ++k) {
      Color expected = k == rights ? garage::kIndicatorShown : garage::kIndicatorIdle;
      EXPECT_TRUE(approxEqual(select.gosterge[k].color(), expected, 0.002f)) << k;
    }
  }
  EXPECT_TRUE(approxEqual(garage::kIndicatorIdle, {0.8745f, 0.8745f, 0.8745f, 0.3294f}, 0.001f));
}

// Stepping alone stores the officer, with no separate confirmation. The first needs no mark; the
// others need the key 'character' with their index. With character1 set, two steps right pass
// index 1, which is stored, and end on index 2, which is not owned, so 1 stays.
TEST(CharacterSelectTest, OnlyAnOwnedCharacterIsStoredForTheRun) {
  struct Case {
    const char* name;
    testing_garage::Stored stored;
    int rights;
    int whichCharacter;
  };
  const Case cases[] = {
      {"fresh installation: the first", {{"whichCharacter", 3}}, 0, 0},
      {"a character not bought keeps the choice", {}, 2, 0},
      {"bought earlier ('character2' marks the third)", {{"character2", 1}}, 2, 2},
      {"another's mark does not count", {{"character1", 1}}, 2, 1},
      {"the fourth by 'character3'", {{"character3", 1}}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureScene s(c.stored);
    auto& select = s.script<CharacterSelect>("Garage");
    for (int i = 0; i < c.rights; ++i) s.press([&] { select.GoRight(); });
    EXPECT_EQ(s.key("whichCharacter"), c.whichCharacter);
  }
}

}  // namespace
}  // namespace dv
