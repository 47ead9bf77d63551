// Sound sources on the null backend: play, restart, stop, clip lengths, loops, activation.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/clips.h"
#include "engine/runtime/engine.h"
#include "platform/components.h"
#include "platform/runtime.h"

namespace dv {
namespace {

using engine::Engine;
using engine::isKnownClip;
using engine::NullAudioBackend;
using engine::SoundSourceComponent;
using engine::VoiceId;
using engine::World;

class AudioTest : public ::testing::Test {
 protected:
  // A source on a fresh object, before the scene starts.
  SoundSource source(const char* clip, bool loop = false, bool playOnAwake = false) {
    SceneObject o = world.create(clip);
    auto s = std::make_unique<SoundSourceComponent>();
    s->clip = clip;
    s->loop = loop;
    s->playOnAwake = playOnAwake;
    world.addComponent(o, std::move(s));
    return o.sound();
  }
  const NullAudioBackend& backend() {
    return static_cast<const NullAudioBackend&>(engine.audio().backend());
  }

  Engine engine{{.memoryStore = true}};
  World& world = engine.world();
};

TEST_F(AudioTest, PlayRestartsAndStopSilences) {
  SoundSource horn = source("horn");
  world.startScene();
  EXPECT_FALSE(horn.isPlaying());
  horn.play();
  ASSERT_EQ(backend().voices().size(), 1u);
  VoiceId first = backend().voices().begin()->first;
  EXPECT_EQ(backend().voices().begin()->second.clip, "horn");
  engine.runSeconds(0.3f);
  horn.play();
  ASSERT_EQ(backend().voices().size(), 1u);
  EXPECT_NE(backend().voices().begin()->first, first) << "a restart is a fresh voice";
  engine.runSeconds(0.3f);
  EXPECT_TRUE(horn.isPlaying()) << "the restart played the clip from its beginning";
  horn.stop();
  EXPECT_FALSE(horn.isPlaying());
  EXPECT_TRUE(backend().voices().empty());
}

TEST_F(AudioTest, AClipEndsAfterItsLengthUnlessItLoops) {
  SoundSource whistle = source("whistle");
  SoundSource siren = source("siren", true);
  world.startScene();
  Time::setScale(0);  // sound runs on unscaled time
  whistle.play();
  siren.play();
  engine.runSeconds(0.7f);
  EXPECT_TRUE(whistle.isPlaying());
  engine.runSeconds(0.2f);
  EXPECT_FALSE(whistle.isPlaying());
  engine.runSeconds(5);
  EXPECT_TRUE(siren.isPlaying());
  siren.setLoop(false);
  engine.frame();
  EXPECT_FALSE(siren.isPlaying()) << "past its length, a source no longer looping ends";
  EXPECT_TRUE(backend().voices().empty());
}

TEST_F(AudioTest, SourcesPlayOnlyWhileTheirObjectIsActive) {
  SoundSource music = source("music", true, true);
  SoundSource click = source("click");
  world.startScene();
  EXPECT_TRUE(music.isPlaying()) << "playOnAwake starts at activation";
  music.object().setActive(false);
  EXPECT_FALSE(music.isPlaying());
  music.play();
  EXPECT_FALSE(music.isPlaying()) << "an inactive source does not play";
  music.object().setActive(true);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(click.isPlaying());
}

TEST_F(AudioTest, ChangingTheClipStopsAndUnknownClipsDoNotPlay) {
  SoundSource s = source("engine");
  world.startScene();
  s.play();
  s.setClip("buzzer");
  EXPECT_FALSE(s.isPlaying());
  s.setClip("no-such-clip");
  s.play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(isKnownClip("siren"));
  EXPECT_FALSE(isKnownClip("no-such-clip"));
  EXPECT_FALSE(isKnownClip(""));
}

TEST_F(AudioTest, VolumesAreClampedAndReachTheBackend) {
  SoundSource s = source("siren", true);
  world.startScene();
  s.play();
  s.setVolume(1.5f);
  EXPECT_EQ(s.volume(), 1);
  s.setVolume(0.25f);
  EXPECT_EQ(backend().voices().begin()->second.volume, 0.25f);
  Audio::setVolume(-1);
  EXPECT_EQ(Audio::volume(), 0);
  Audio::setVolume(0.5f);
  engine.frame();
  EXPECT_EQ(engine.clock().audioVolume, 0.5f);
  EXPECT_EQ(backend().globalVolume(), 0.5f);
}

TEST_F(AudioTest, AMutedGameIsSilentWhateverTheVolume) {
  world.startScene();
  struct Step {
    bool muted;
    float volume, heard;
  };
  const Step steps[] = {{true, 1, 0}, {true, 0.5f, 0}, {false, 0.5f, 0.5f}, {false, 1, 1}};
  for (const Step& step : steps) {
    Audio::setMuted(step.muted);
    Audio::setVolume(step.volume);
    engine.frame();
    EXPECT_EQ(Audio::muted(), step.muted);
    EXPECT_EQ(Audio::volume(), step.volume);
    EXPECT_EQ(backend().globalVolume(), step.heard);
  }
}

}  // namespace
}  // namespace dv
