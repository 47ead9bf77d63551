// The icons of icon buttons, drawn from shapes (no image files).
#pragma once

#include <imgui.h>

#include <string_view>

namespace dv::engine {

// Draws the icon a sprite "icon:NAME" names, centred in the rect; false when the sprite names no
// icon (an unknown NAME draws nothing, so a typo shows as a blank, never as a filled rect).
bool drawIcon(ImDrawList* d, std::string_view sprite, ImVec2 lo, ImVec2 hi, ImU32 colour);

}  // namespace dv::engine
