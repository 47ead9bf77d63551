// The drivers of the traffic stop: what the officer says, what the driver answers and the licence
// card shown, one table per language, picked by the draw of 1 to 10.
#pragma once

#include <array>
#include <string_view>

namespace dv::missions {

// The text of one licence card. The fields are views that own no characters: the string literals
// of the tables last for the whole program, but a view of a temporary string would dangle. Values
// are given by position and all have the same type, so a swapped pair still compiles; "35" before
// "Arizona" would put the age in birthplace.
struct Licence {
  std::string_view name;
  std::string_view birthplace;
  std::string_view age;
  std::string_view validUntil;  // day.month.year
};

// One entry of a language's table. The defaults let a driver without a card be written as two
// strings: the first English entry gives only officer and reply, so hasCard stays false and the
// card's four views are empty. The same place can differ between languages, since the third entry
// has a card in English but is an excuse in Turkish, so the texts and hasCard must be read from
// the same table.
struct Driver {
  std::string_view officer;
  std::string_view reply;
  bool hasCard = false;  // false: the card is hidden and the reply is a refusal or an excuse
  Licence card{};
};

// Sets hasCard together with card, so an entry built here cannot carry a licence that is marked as
// hidden. It is constexpr because the tables below are constexpr and call it in their
// initialisers. The three entries without a card in each table use plain braces instead.
constexpr Driver withCard(std::string_view officer, std::string_view reply, Licence card) {
  return {officer, reply, true, card};
}

// "dilSec" 2.
inline constexpr std::array<Driver, 10> kEnglishDrivers = {{
    {"Hello, I'm officer. Please show your driving licence.",
     "I forgot to take my documents. Forgive me."},
    withCard("Hi, show your documents!", "Sure officer",
             {"Thomas", "New York", "26", "15.09.2025"}),
    withCard("Show your driving licence please.", "Sure officer",
             {"Helen", "Arizona", "35", "08.02.2021"}),
    withCard("Hello, I'm officer. Please show your driving licence.", "Sure officer",
             {"George", "Chicago", "45", "11.07.2022"}),
    {"Show your documents please.",
     "My dad is very rich man. You don't want to lose your job right?"},
    withCard("Hi, show your documents!", "Sure officer", {"Edward", "Teksas", "39", "25.02.2012"}),
    withCard("Show your driving licence please.", "Sure officer",
             {"Peter", "Alabama", "19", "10.10.2022"}),
    withCard("Show your driving licence please.", "Sure officer",
             {"Olivia", "Washington", "30", "02.12.2026"}),
    withCard("Hi, show your documents!", "Sure officer", {"Charlotte", "Utah", "28", "24.05.2027"}),
    {"Hello, I'm officer. Please show your driving licence.", "Get the f*** out!"},
}};

// "dilSec" 1.
inline constexpr std::array<Driver, 10> kTurkishDrivers = {{
    {"Ehliyet ruhsat lütfen!", "Ehliyetimi almayı unutmuşum. Bu seferlik affedin memurum."},
    withCard("Merhaba, sürücü belgenizi görebilir miyim?", "Tabi ki buyrun",
             {"Kemal Doğan", "İstanbul", "34", "15.09.2020"}),
    {"İyi yolculuklar, ehliyetinizi görebilir miyim lütfen?",
     "Benim babam holding sahibi. İşini kaybetmek istemezsin değil mi?"},
    withCard("Ehliyet ruhsat lütfen!", "Tabi ki buyrun",
             {"Burak Demir", "Ankara", "21", "30.03.2022"}),
    withCard("Ehliyet ruhsat lütfen!", "Tabi ki buyrun",
             {"Serkan Yavuz", "Samsun", "29", "05.02.2023"}),
    withCard("İyi günler, ehliyetinizi görebilir miyim?", "Tabi ki buyrun",
             {"Elif Kaplan", "İzmir", "25", "15.09.2026"}),
    withCard("İyi günler, ehliyetinizi görebilir miyim?", "Tabi ki buyrun",
             {"Hasan Tekin", "Konya", "47", "12.12.2020"}),
    withCard("İyi yolculuklar, ehliyetinizi görebilir miyim?", "Tabi ki buyrun",
             {"Zeynep Güler", "İstanbul", "32", "03.01.2024"}),
    {"İyi günler, ehliyetinizi görebilir miyim lütfen?", "Göremezsin!"},
    withCard("Ehliyet ruhsat lütfen!", "Tabi ki buyrun",
             {"Cem Aksoy", "Antalya", "56", "25.10.2016"}),
}};

}  // namespace dv::missions
