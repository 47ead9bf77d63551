// The OpenAL backend on OpenAL Soft's null output (no sound card needed), and its absence when no
// output can be opened. CTest runs it with each driver setting, and looks for a device quietly
// on ALSA, which complains loudly where there is no sound card.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "engine/audio/clips.h"
#include "engine/audio_device/openal_backend.h"

namespace dv::engine {
namespace {

bool deviceExpected() { return std::string_view(std::getenv("ALSOFT_DRIVERS")) == "null"; }

TEST(OpenAlBackend, OpensOnlyWhenThereIsAnOutput) {
  EXPECT_EQ(openDeviceAudio() != nullptr, deviceExpected());
}

// Without a sound card, ALSA and OpenAL each print lines of their own; the engine says it once.
TEST(OpenAlBackend, LooksForTheDeviceQuietly) {
  testing::internal::CaptureStderr();
  auto backend = openDeviceAudio();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(OpenAlBackend, PlaysEveryClipWithEveryVoiceProperty) {
  if (!deviceExpected()) GTEST_SKIP() << "no output to play on";
  auto backend = openDeviceAudio();
  ASSERT_TRUE(backend);
  VoiceId id = 1;
  for (const ClipInfo& clip : knownClips()) {
    Voice voice{std::string(clip.name), 0.5f, clip.loops, 1.5f, true, {3, 0, 7}};
    backend->start(id, voice);
    voice.position = {-3, 1, 2};
    voice.spatial = false;
    backend->change(id++, voice);
  }
  backend->start(id, {"no-such-clip"});
  backend->setListener({1, 2, 3}, Quat::euler({0, 90, 0}));
  backend->update(0.75f);
  for (VoiceId v = 1; v <= id; ++v) backend->stop(v);
  backend->stop(999);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

}  // namespace
}  // namespace dv::engine
