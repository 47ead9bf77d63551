/*
 * Loads and saves one settings string, and after either step reads the key again to fill both
 * labels, so they show what the store holds rather than the input field's contents.
 */
#include "garage/save_field.h"

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv::garage {

void SaveField::onBegin() {
  tutorialText = settings().getString(flow::keys::tutorialTextKeyName.name);
  showStoredText();
  // In the garage the player edits the current text.
  if (Scenes::activeName() == flow::scenes::Garage) inputText.setText(tutorialText);
}

void SaveField::SaveThis() {
  tutorialText = inputText.text();
  // The write has to come before showStoredText, which reads the key back; in the other order the
  // labels would show the previous text.
  settings().setString(flow::keys::tutorialTextKeyName.name, tutorialText);
  showStoredText();
}

void SaveField::showStoredText() {
  std::string stored = settings().getString(flow::keys::tutorialTextKeyName.name);
  protext.setText(stored);
  protext2.setText(stored);
}

DV_SCRIPT(SaveField);

}  // namespace dv::garage
