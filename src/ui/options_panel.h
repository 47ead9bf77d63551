// OptionsPanel: the player's options, one panel in the garage and the pause panel. Tabs choose a
// page (sound, picture, driving, keys, controller); each row shows one option with - and +
// buttons and a bar to drag, or a binding that the next key pressed replaces; arrows or the d-pad
// move the focus, Enter or A confirms, Esc or B goes back. Every change is stored and heard or
// seen at once. It also applies the stored options as its scene starts.
#pragma once

#include <array>
#include <string>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::ui {

class OptionsPanel : public SceneScript {
 public:
  static constexpr int kTabs = 5;
  static constexpr int kRows = 7;

  SceneObject panel;  // shown by Open, hidden by Close
  UiText title;
  std::array<SceneObject, kTabs> tab;  // buttons with a Label child
  // Row objects: children Label, Minus, Bar (with a Fill image), Value, Plus.
  std::array<SceneObject, kRows> row;
  SceneObject back;       // button with a Label child
  UiText note;            // says the sounds are switched off while they are
  SceneObject frameRate;  // the scene's frame-time readout
  UiText opener;          // the caption of the button that opens the panel
  SoundSource click;
  int page = 0;   // the tab shown
  int focus = 0;  // tabs first, then the page's rows, then back

  void onCreate() override;
  void onFrame() override;

  void Open();
  void Close();
  void ShowPage(int page);
  void Minus(int row);
  void Plus(int row);
  // Sets a row's option to a share (0..1) of its range: the bar's drag.
  void SetShare(int row, float share);
  void FocusUp();
  void FocusDown();
  void FocusLeft();
  void FocusRight();
  void Confirm();

  static void describe(Describe<OptionsPanel>& d) {
    d.field("panel", &OptionsPanel::panel)
        .field("title", &OptionsPanel::title)
        .family("tab", &OptionsPanel::tab)
        .family("row", &OptionsPanel::row)
        .field("back", &OptionsPanel::back)
        .field("note", &OptionsPanel::note)
        .field("frameRate", &OptionsPanel::frameRate)
        .field("opener", &OptionsPanel::opener)
        .field("click", &OptionsPanel::click)
        .field("page", &OptionsPanel::page)
        .field("focus", &OptionsPanel::focus)
        .action("Open", &OptionsPanel::Open)
        .action("Close", &OptionsPanel::Close)
        .actionFamily("Tab", "", kTabs, &OptionsPanel::showTab)
        .actionFamily("Minus", "", kRows, &OptionsPanel::Minus)
        .actionFamily("Plus", "", kRows, &OptionsPanel::Plus)
        .action("FocusUp", &OptionsPanel::FocusUp)
        .action("FocusDown", &OptionsPanel::FocusDown)
        .action("FocusLeft", &OptionsPanel::FocusLeft)
        .action("FocusRight", &OptionsPanel::FocusRight)
        .action("Confirm", &OptionsPanel::Confirm);
  }

 private:
  void showTab(int number) { ShowPage(number - 1); }
  void step(int row, int direction);
  void turnPage(int direction);
  void listen(int row);
  void stopListening();
  void takeKey();
  void followButtons();
  void navigate();
  void refresh();
  std::string pagerText() const;
  void showFocus();
  int rowsShown() const;
  int focusCount() const { return kTabs + rowsShown() + 1; }

  int first_ = 0;      // the first binding row a keys page shows
  int listening_ = 0;  // the row waiting for a key, from 1; 0 for none
  std::size_t bindingRows_ = 0;  // the binding rows when the stored keys were last applied
};

}  // namespace dv::ui
