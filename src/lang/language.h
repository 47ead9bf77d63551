// Language: the garage's language toggle. It applies Turkish or English to the garage's 13
// captions, shows the matching EN/TR marker, stores the choice in "dilSec" and readies the toggle
// to switch to the other language.
#pragma once

#include <array>

#include "lang/captions.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::lang {

inline constexpr std::array<Caption, 13> kGarageCaptions = {{
    {"Oyna", "Play"},               // start button
    {"Çıkış", "Exit"},              // exit button
    {"Satın al", "Buy"},            // buy button
    {"GÖREV", "CHECKPOINT"},        // checkpoint-run button
    {"SERBEST SÜR", "FREE DRIVE"},  // free-drive button
    {"Dil", "Language"},            // language button
    {"Daha Fazla", "More Games"},   // more-games button
    kLoadingCaption,                // loading overlay
    {"SUÇLU KOVALA", "CAR CHASE"},  // chase (numbered levels) button
    {"HIZ", "SPEED"},               // first feature bar
    {"FRENLER", "HANDLING"},        // second feature bar
    {"MANEVRA", "OFFROAD"},         // third feature bar
    {"Puan Ver", "Rate"},           // rate button
}};

class Language : public SceneScript {
 public:
  // The language the next languageChange applies: 1 Turkish, 0 English (2 only in passing).
  float lang = 0;
  SceneObject EN;
  SceneObject TR;
  std::array<UiText, 13> text;

  void onCreate() override;

  void languageChange();

  static void describe(Describe<Language>& d) {
    d.field("lang", &Language::lang)
        .field("EN", &Language::EN)
        .field("TR", &Language::TR)
        .family("text", &Language::text)
        .action("languageChange", &Language::languageChange);
  }

 private:
  void apply(Tongue tongue);
};

}  // namespace dv::lang
