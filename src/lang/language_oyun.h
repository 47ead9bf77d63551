// LanguageOyun: writes the city's 19 captions (pause panel, result panel, loading overlay, traffic
// stop) in the language stored in "dilSec", once, when the city begins.
#pragma once

#include <array>

#include "lang/captions.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::lang {

inline constexpr std::array<Caption, 19> kCityCaptions = {{
    {"DURAKLAT", "PAUSED"},                   // pause panel title
    {"Devam et", "Continue"},                 // resume button
    {"Tekrar başlat", "Retry"},               // retry button
    {"Kontroller", "Controls"},               // controls button
    {"Garaj", "Garage"},                      // garage button
    {"Kontrol", "Control"},                   // control panel title
    {"Başarılı", "Success"},                  // result title
    {"Kazandın:", "Earned:"},                 // reward label
    kLoadingCaption,                          // loading overlay
    {"BIRAK", "LET GO"},                      // let-go button of the traffic stop
    {"TUTUKLA", "ARREST"},                    // arrest button of the traffic stop
    {"Sürücü Belgesi", "Driving Licence"},    // licence card title
    {"İsim:", "Name:"},                       // licence name label
    {"Doğum Yeri:", "Location:"},             // licence birthplace label
    {"Yaş:", "Age:"},                         // licence age label
    {"Geçerlilik Süresi:", "Validty Date:"},  // licence validity label (as the game spells it)
    {"BELGE", "LICENCE"},                     // licence request button
    {"Devam Et", "Continue"},                 // second resume button
    {"Garaj", "Garage"},                      // second garage button
}};

class LanguageOyun : public SceneScript {
 public:
  std::array<UiText, 19> text;

  void onBegin() override;

  static void describe(Describe<LanguageOyun>& d) { d.family("text", &LanguageOyun::text); }
};

}  // namespace dv::lang
