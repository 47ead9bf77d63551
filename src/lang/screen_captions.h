// The captions of the city's and the garage's controls that the language tables of Language and
// LanguageOyun do not hold, by the key a Caption names them with.
#pragma once

#include <array>
#include <string_view>

#include "lang/captions.h"

namespace dv::lang {

struct KeyedCaption {
  std::string_view key;
  Caption caption;
};

// Sized by its entries: a slot left over would hold an empty key, which every unkeyed
// ScreenCaption would match and blank.
inline constexpr auto kScreenCaptions = std::to_array<KeyedCaption>({
    // the driving screen
    {"throttle", {"GAZ", "GAS"}},
    {"brake", {"FREN", "BRAKE"}},
    {"handbrake", {"EL\nFRENİ", "HAND\nBRAKE"}},
    {"camera", {"KAMERA", "CAMERA"}},
    {"getOut", {"İN", "GET OUT"}},
    {"getIn", {"BİN", "GET IN"}},
    {"jump", {"ZIPLA", "JUMP"}},
    {"equipment", {"EKİPMAN", "KIT"}},
    {"siren1", {"SİREN 1", "SIREN 1"}},
    {"siren2", {"SİREN 2", "SIREN 2"}},
    {"buzzer", {"DÜDÜK", "BUZZER"}},
    {"radio", {"TELSİZ", "RADIO"}},
    {"lightBar", {"TEPE", "LIGHTS"}},
    {"frontLamp", {"FAR", "LAMP"}},
    {"hazards", {"DÖRTLÜ", "HAZARD"}},
    {"signalLeft", {"SOL", "LEFT"}},
    {"signalRight", {"SAĞ", "RIGHT"}},
    {"horn", {"KORNA", "HORN"}},
    // the control choice
    {"chooseWheel", {"DİREKSİYON", "WHEEL"}},
    {"chooseArrows", {"OKLAR", "ARROWS"}},
    {"chooseTilt", {"EĞİM", "TILT"}},
    // the rate prompt and the second menu's rate and more-games buttons
    {"rateQuestion", {"Oyunu puanlar mısın?", "Rate the game?"}},
    {"rate", {"Puan Ver", "Rate"}},
    {"moreGames", {"Daha Fazla", "More Games"}},
    // the promotion tiles
    {"promoAmbulance", {"Ambulans", "Ambulance"}},
    {"promoFireEngine", {"İtfaiye", "Fire Engine"}},
    {"promoTaxi", {"Taksi", "Taxi"}},
    {"promoBus", {"Otobüs", "Bus"}},
    {"promoTruck", {"Kamyon", "Truck"}},
});

// The caption a key names, or null.
constexpr const Caption* screenCaption(std::string_view key) {
  for (const KeyedCaption& k : kScreenCaptions)
    if (k.key == key) return &k.caption;
  return nullptr;
}

}  // namespace dv::lang
