// Sound through OpenAL Soft, for the window: every clip is synthesised into a buffer when the
// device opens, and each voice plays on an OpenAL source of its own. The headless runtime never
// links this folder.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace dv::engine {

// A backend on the default output device, or null when there is no device to open.
std::unique_ptr<AudioBackend> openDeviceAudio();

}  // namespace dv::engine
