// What the game says on screen about the saves, in both languages: a full disk, a store it may
// not write or could not read, and a second running copy.
#pragma once

#include <string_view>

#include "lang/captions.h"
#include "platform/settings_store.h"

namespace dv::frontend {

std::string_view savesNoticeText(SavesNotice notice, lang::Tongue tongue);

// The tongue the player chose, as the stored "dilSec" says (English until Turkish is chosen).
lang::Tongue chosenTongue();

}  // namespace dv::frontend
