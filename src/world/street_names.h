// The names the city's streets are given, in both languages; a proper name stays as it is and
// only the word for "street" or "avenue" changes. The city generator deals them out by its seed.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "lang/captions.h"

namespace dv::world {

inline constexpr std::array<lang::Caption, 40> kStreetNames = {{
    {"Atatürk Bulvarı", "Atatürk Boulevard"},
    {"İstiklal Caddesi", "İstiklal Avenue"},
    {"Cumhuriyet Caddesi", "Republic Avenue"},
    {"Lale Sokak", "Tulip Street"},
    {"Gül Sokak", "Rose Street"},
    {"Menekşe Sokak", "Violet Street"},
    {"Papatya Sokak", "Daisy Street"},
    {"Çınar Caddesi", "Plane Tree Avenue"},
    {"Ihlamur Sokak", "Linden Street"},
    {"Akasya Sokak", "Acacia Street"},
    {"Zeytin Sokak", "Olive Street"},
    {"Kiraz Sokak", "Cherry Street"},
    {"Deniz Caddesi", "Sea Avenue"},
    {"Liman Caddesi", "Harbour Avenue"},
    {"İskele Sokak", "Pier Street"},
    {"Köprü Caddesi", "Bridge Avenue"},
    {"Değirmen Sokak", "Mill Street"},
    {"Pazar Sokak", "Market Street"},
    {"Okul Sokak", "School Street"},
    {"Hastane Caddesi", "Hospital Avenue"},
    {"İstasyon Caddesi", "Station Avenue"},
    {"Park Sokak", "Park Street"},
    {"Bahçe Sokak", "Garden Street"},
    {"Çeşme Sokak", "Fountain Street"},
    {"Yıldız Caddesi", "Star Avenue"},
    {"Güneş Sokak", "Sun Street"},
    {"Ay Sokak", "Moon Street"},
    {"Bağdat Caddesi", "Bağdat Avenue"},
    {"Barbaros Bulvarı", "Barbaros Boulevard"},
    {"Mimar Sinan Caddesi", "Mimar Sinan Avenue"},
    {"Fatih Sokak", "Fatih Street"},
    {"Kordon Caddesi", "Kordon Avenue"},
    {"Vatan Caddesi", "Vatan Avenue"},
    {"Millet Caddesi", "Millet Avenue"},
    {"Ordu Caddesi", "Ordu Avenue"},
    {"Halaskargazi Caddesi", "Halaskargazi Avenue"},
    {"Nişantaşı Sokak", "Nişantaşı Street"},
    {"Moda Caddesi", "Moda Avenue"},
    {"Kuleli Sokak", "Kuleli Street"},
    {"Sahil Yolu", "Coast Road"},
}};

// The word for a kind of road and what a map writes for it, in either language.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kStreetWordShort = {{
    {"Sokak", "Sk."},
    {"Caddesi", "Cd."},
    {"Bulvarı", "Blv."},
    {"Street", "St"},
    {"Avenue", "Ave"},
    {"Boulevard", "Blvd"},
    {"Road", "Rd"},
}};

}  // namespace dv::world
