// Pictures of the content's composite models inside UI images (the garage's part tiles).
#pragma once

#include <imgui.h>

#include <string_view>

namespace dv::engine {

// Draws the model a sprite "model:NAME[:YAW]" names, fitted to the rect; false when the sprite
// names no model picture (an unknown model draws nothing).
bool drawModelPicture(ImDrawList* d, std::string_view sprite, ImVec2 lo, ImVec2 hi);

}  // namespace dv::engine
