// Store links and coin amounts: what the player's browser is handed and what the garage shows.
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "flow/number_format.h"
#include "flow/store_pages.h"

namespace dv::flow {
namespace {

// Ş is two bytes in UTF-8, C5 9E, and each byte gets its own escape: %C5%9E.
TEST(StorePagesTest, IdsAreEncodedSoTheyCannotChangeTheLink) {
  struct Case {
    const char* id;
    const char* encoded;
  };
  const Case cases[] = {
      {"com.devriye.police_patrol~2", "com.devriye.police_patrol~2"},  // unreserved, as it is
      {"Devriye Games", "Devriye%20Games"},
      {"a&b=c?d#e/f", "a%26b%3Dc%3Fd%23e%2Ff"},
      {"100%", "100%25"},
      {"Şoför", "%C5%9Eof%C3%B6r"},  // UTF-8 bytes
      {"x\ny", "x%0Ay"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(urlEncoded(c.id), c.encoded) << c.id;
}

TEST(StorePagesTest, PagesAreHttpsOnTheConfiguredHost) {
  EXPECT_EQ(appDetailsUrl("play.google.com", "com.devriye.taxi"),
            "https://play.google.com/store/apps/details?id=com.devriye.taxi");
  EXPECT_EQ(developerUrl("play.google.com", "Devriye Games"),
            "https://play.google.com/store/apps/developer?id=Devriye%20Games");
  // The & and = of the id come out as %26 and %3D, so the query still has one id parameter and its
  // value is the whole text.
  EXPECT_EQ(appDetailsUrl("store.example", "a&id=evil"),
            "https://store.example/store/apps/details?id=a%26id%3Devil");
  EXPECT_EQ(configured::promoPackageId(3), "promoPackageId3");
}

TEST(NumberFormatTest, CoinsGroupThousandsWithCommasWhateverTheLocale) {
  struct Case {
    int amount;
    const char* shown;
  };
  // 2147483648 does not fit an int, so the smallest int is written as -2147483647 - 1.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {12345, "12,345"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {-1000, "-1,000"},
      {-999, "-999"},
      {2147483647, "2,147,483,647"},
      {-2147483647 - 1, "-2,147,483,648"},
  };
  // A player's locale that groups thousands with "." (as Turkish and German do) changes nothing.
  struct DotGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // The one character has the value 3 and the last group size repeats, so this locale would show
    // 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
  };
  for (bool dotted : {false, true}) {
    SCOPED_TRACE(dotted ? "dotted locale" : "classic locale");
    // The locale owns the facet and deletes it with its last copy. Streams made from here on start
    // with the global locale.
    std::locale::global(dotted ? std::locale(std::locale::classic(), new DotGrouping)
                               : std::locale::classic());
    for (const Case& c : cases) EXPECT_EQ(groupedCoins(c.amount), c.shown) << c.amount;
  }
  // The global locale belongs to the whole process, so it goes back to classic for the tests that
  // run after this one.
  std::locale::global(std::locale::classic());
}

}  // namespace
}  // namespace dv::flow
