// Sound sources on the null backend (play, restart, stop, clip lengths, loops, activation, pitch,
// world position, mute), the choice of backend, and the synthesised clips themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/clips.h"
#include "engine/audio/mixer.h"
#include "engine/runtime/engine.h"
#include "platform/components.h"
#include "platform/runtime.h"

namespace dv {
namespace {

using engine::AudioBackend;
using engine::ClipInfo;
using engine::EarGains;
using engine::earGains;
using engine::Engine;
using engine::isKnownClip;
using engine::knownClips;
using engine::kSampleRate;
using engine::Mixer;
using engine::NullAudioBackend;
using engine::SoundSourceComponent;
using engine::synthesiseClip;
using engine::VoiceId;
using engine::World;
using engine::writeWav;

// Runs a whole engine without an audio opener, so sounds go to the null backend, whose list of
// voices the tests read back. A test makes its sources first, calls world.startScene(), and then
// moves time on with engine.frame() or engine.runSeconds().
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
    // The cast is unchecked: it holds because the fixture's engine is given no openAudio and
    // therefore stays on the null backend.
    return static_cast<const NullAudioBackend&>(engine.audio().backend());
  }

  // Must stay above `world`, which refers into it: members are initialised in the order they are
  // declared.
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
  // This is 0.6 s after the first play but only 0.3 s after the second, so for a clip whose length
  // lies between the two, still playing proves that the restart began again from zero.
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
  // The whistle lasts 0.8 s: 0.7 s falls just short of its end, and the further 0.2 s goes just
  // past it.
  engine.runSeconds(0.7f);
  EXPECT_TRUE(whistle.isPlaying());
  engine.runSeconds(0.2f);
  EXPECT_FALSE(whistle.isPlaying());
  engine.runSeconds(5);
  EXPECT_TRUE(siren.isPlaying());
  // The siren has been running for 5.9 s by now. A frame is run after the loop is switched off, so
  // that the engine can compare that time with the clip's length.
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
  // The click went through the same scene start without playOnAwake, which shows that activation
  // alone does not start a source.
  EXPECT_FALSE(click.isPlaying());
}

TEST_F(AudioTest, ChangingTheClipStopsAndUnknownClipsDoNotPlay) {
  SoundSource s = source("engine");
  world.startScene();
  s.play();
  s.setClip("buzzer");
  EXPECT_FALSE(s.isPlaying());
  s.setClip("no-such-clip");
  // setClip takes the unknown name without complaint; it is play() that then starts nothing.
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
  // A source's volume reaches its playing voice at once, without a frame in between, whereas the
  // global volume below is read from the backend after a frame.
  EXPECT_EQ(backend().voices().begin()->second.volume, 0.25f);
  Audio::setVolume(-1);
  EXPECT_EQ(Audio::volume(), 0);
  Audio::setVolume(0.5f);
  engine.frame();
  EXPECT_EQ(engine.clock().audioVolume, 0.5f);
  EXPECT_EQ(backend().globalVolume(), 0.5f);
}

TEST_F(AudioTest, MuteSilencesEverythingAndGivesTheVolumeBack) {
  Audio::setVolume(0.5f);
  Audio::setMuted(true);
  engine.frame();
  EXPECT_TRUE(Audio::muted());
  EXPECT_EQ(Audio::volume(), 0.5f) << "the mute keeps the volume";
  EXPECT_EQ(backend().globalVolume(), 0);
  Audio::setVolume(0.75f);
  engine.frame();
  EXPECT_EQ(backend().globalVolume(), 0) << "a volume set while muted stays silent";
  Audio::setMuted(false);
  engine.frame();
  // The result is 0.75 and not the 0.5 from before the mute: lifting the mute uses the latest
  // volume, not one saved when the mute began.
  EXPECT_EQ(backend().globalVolume(), 0.75f);
}

// The player's mix rides on top of the rules' volume and mute and never changes them: the music
// at the rules' 0.3 stays 0.3 on its source, and a paused (volume 0) game stays silent.
TEST_F(AudioTest, TheMixIsHeardOnTopOfTheVolumeAndTheMute) {
  SoundSource music = source("music", true);
  SoundSource siren = source("siren", true);
  world.startScene();
  music.setVolume(0.3f);
  music.play();
  siren.play();
  // Finds a voice by its clip name, which is enough here because each clip is played by one
  // source. A missing voice gives -1, which no expected volume equals, so the comparison fails.
  auto heard = [&](SoundSource s) {
    for (const auto& [id, voice] : backend().voices())
      if (voice.clip == s.clip()) return voice.volume;
    return -1.0f;
  };
  // Both voices are already playing when the mix is set. The music's own 0.3 is scaled by 0.5 to
  // 0.15, the siren gets 0.8, and the remaining 0.5 shows up in the backend's global volume.
  Audio::setMix(0.5f, 0.8f, 0.5f);
  Audio::setVolume(1);
  engine.frame();
  EXPECT_FLOAT_EQ(heard(music), 0.3f * 0.5f) << "playing voices take the mix at once";
  EXPECT_FLOAT_EQ(heard(siren), 0.8f);
  EXPECT_FLOAT_EQ(music.volume(), 0.3f);
  EXPECT_FLOAT_EQ(backend().globalVolume(), 0.5f);
  EXPECT_EQ(Audio::volume(), 1) << "the rules' volume is the rules'";
  Audio::setVolume(0);
  engine.frame();
  EXPECT_EQ(backend().globalVolume(), 0) << "paused stays silent";
  Audio::setVolume(1);
  Audio::setMuted(true);
  engine.frame();
  EXPECT_EQ(backend().globalVolume(), 0) << "muted stays silent";
  // Set while the mute is still on and read once it is lifted. Factors outside 0 to 1 are pulled
  // back into that range: -1 leaves the siren at 0, and the global volume does not rise above 1.
  Audio::setMix(2, -1, 1);
  Audio::setMuted(false);
  engine.frame();
  EXPECT_FLOAT_EQ(backend().globalVolume(), 1) << "clamped";
  EXPECT_FLOAT_EQ(heard(siren), 0);
}

TEST_F(AudioTest, PitchIsClampedAndSetsHowFastAClipEnds) {
  SoundSource whistle = source("whistle");  // 0.8 s
  world.startScene();
  whistle.setPitch(100);
  EXPECT_EQ(whistle.pitch(), SoundSourceComponent::kPitchMax);
  whistle.setPitch(0);
  EXPECT_EQ(whistle.pitch(), SoundSourceComponent::kPitchMin);
  whistle.setPitch(2);
  whistle.play();
  EXPECT_EQ(backend().voices().begin()->second.pitch, 2);
  // At pitch 2 the 0.8 s whistle lasts 0.4 s, so it is still heard at 0.3 s and is over at 0.45 s.
  engine.runSeconds(0.3f);
  EXPECT_TRUE(whistle.isPlaying());
  engine.runSeconds(0.15f);
  EXPECT_FALSE(whistle.isPlaying()) << "at twice the rate the clip lasts half as long";
}

TEST_F(AudioTest, WorldSoundsFollowTheirObjectAndTheListenerIsTheWindows) {
  SoundSource siren = source("siren", true);
  SoundSource music = source("music", true);
  engine::SoundSourceComponent* s = world.component<SoundSourceComponent>(
      siren.object(), SoundSourceComponent::kKind, siren.slot());
  // Set on the component before play(), so the voice already starts as a world sound with its
  // object's position.
  s->spatial = true;
  siren.object().setPosition({1, 2, 3});
  // A place the music's voice must not report: its source is not spatial, so the voice stays at
  // the origin wherever the object is.
  music.object().setPosition({9, 9, 9});
  world.startScene();
  siren.play();
  music.play();
  // Voice ids count up from 1 in the order of play, so 1 is the siren and 2 the music. Swapping
  // the two play() calls would swap the ids.
  EXPECT_EQ(backend().voices().at(1).position, (Vec3{1, 2, 3}));
  siren.object().setPosition({4, 0, -4});
  engine.frame();
  EXPECT_EQ(backend().voices().at(1).position, (Vec3{4, 0, -4}));
  EXPECT_TRUE(backend().voices().at(1).spatial);
  EXPECT_EQ(backend().voices().at(2).position, Vec3::zero()) << "music is heard everywhere";
  engine.audio().setListener({5, 1, 5}, Quat::identity());
  EXPECT_EQ(backend().listener(), (Vec3{5, 1, 5}));
}

// Stands in for a sound device.
class DeviceStandIn : public NullAudioBackend {};
// Differs from the null backend by its type alone, which is what the dynamic_cast in the test
// below uses to tell an opened device from the silent fallback.
std::unique_ptr<AudioBackend> openStandIn() { return std::make_unique<DeviceStandIn>(); }
std::unique_ptr<AudioBackend> openNothing() { return nullptr; }

TEST(AudioBackendChoice, HeadlessIsSilentADeviceIsUsedAndNoDeviceFallsBackToSilence) {
  struct Case {
    // A null pointer here means that no opener is given, the headless case, which prints nothing.
    // An opener that returns null is a failed attempt, and that one is reported.
    std::unique_ptr<AudioBackend> (*open)();
    bool device;
    std::string said;
  };
  const Case cases[] = {
      {nullptr, false, ""},
      {openStandIn, true, ""},
      {openNothing, false, "sound: no audio device could be opened; the game runs silent\n"},
  };
  for (const Case& c : cases) {
    // Capturing has to start before the engine is built, because the backend is chosen, and the
    // message printed, during construction.
    testing::internal::CaptureStderr();
    Engine engine({.memoryStore = true, .openAudio = c.open});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    bool standIn = dynamic_cast<DeviceStandIn*>(&engine.audio().backend()) != nullptr;
    EXPECT_EQ(standIn, c.device);
  }
}

// Why the clip would click where its end runs into its start, or empty. At the seam the step from
// the last sample to the first, and the change of slope there, must be no larger than the clip's
// own steps and slope changes beside the seam.
std::string seamClick(const std::vector<float>& x) {
  constexpr std::size_t kSide = 64;  // samples on each side of the seam
  std::size_t n = x.size();
  // Wraps around, so indices past the end carry on at the start, as a looping voice does.
  auto at = [&](std::size_t i) { return x[i % n]; };
  float step = 0, bend = 0;
  // Takes kSide positions before the seam and kSide after it. The clip must hold at least kSide
  // samples, since n - kSide is unsigned.
  for (std::size_t i = n - kSide; i < n + kSide; ++i) {
    // The step at n - 1 runs from the last sample to the first, and the bends at n - 2 and n - 1
    // both reach across the seam. Left in, they would raise the very limits they are measured
    // against, and no click would ever be reported.
    if (i == n - 1 || i == n - 2) continue;  // the seam's own differences
    step = std::max(step, std::fabs(at(i + 1) - at(i)));
    bend = std::max(bend, std::fabs(at(i + 2) - 2 * at(i + 1) + at(i)));
  }
  float seamStep = std::fabs(x[0] - x[n - 1]);
  float seamBend =
      std::max(std::fabs(x[0] - 2 * x[n - 1] + x[n - 2]), std::fabs(x[1] - 2 * x[0] + x[n - 1]));
  // The slack allows 5 % over the neighbouring samples; the floor keeps rounding noise from
  // failing a clip that is almost flat around the seam, where the limit would otherwise be close
  // to 0.
  constexpr float kSlack = 1.05f, kFloor = 1e-4f;
  if (seamStep > step * kSlack + kFloor) return "jumps by " + std::to_string(seamStep);
  if (seamBend > bend * kSlack + kFloor) return "bends by " + std::to_string(seamBend);
  return {};
}

TEST(ClipSynthesis, TheSeamCheckCatchesACutWave) {
  auto sine = [](double cycles) {
    std::vector<float> x(4410);
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = static_cast<float>(std::sin(6.283185307 * cycles * i / x.size()));
    return x;
  };
  // Twenty whole cycles end one sample short of where they began, so the wrap is just another step
  // of the wave. With 20.25 cycles the last sample is near 1 and the first is 0, against ordinary
  // steps of at most about 0.03.
  EXPECT_EQ(seamClick(sine(20)), "");
  EXPECT_NE(seamClick(sine(20.25)), "") << "a quarter cycle short jumps";
  std::vector<float> kink = sine(20);
  // Holds the last 40 samples at the value of the one before them, about -0.92, while the first
  // sample is 0.
  for (std::size_t i = 0; i < 40; ++i) kink[kink.size() - 1 - i] = kink[kink.size() - 41];
  EXPECT_NE(seamClick(kink), "") << "a flat tail meets the start with a kink";
}

TEST(ClipSynthesis, EveryClipHasItsLengthALevelAndCleanEdges) {
  ASSERT_GE(knownClips().size(), 12u);
  for (const ClipInfo& clip : knownClips()) {
    SCOPED_TRACE(std::string(clip.name));
    std::vector<float> x = synthesiseClip(clip.name);
    // Stops the test here on a wrong length, because the code below divides by the size and reads
    // the first and last samples.
    ASSERT_EQ(x.size(), static_cast<std::size_t>(std::lround(clip.seconds * kSampleRate)));
    float peak = 0;
    double energy = 0;
    for (float s : x) {
      // Checked for each sample because std::max keeps the old peak when it is handed a NaN, so
      // the peak alone would not reveal one.
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::fabs(s));
      energy += double(s) * s;
    }
    float rms = static_cast<float>(std::sqrt(energy / x.size()));
    EXPECT_NEAR(peak, clip.peak, 1e-3f);
    EXPECT_LE(peak, 1.0f);
    // A single spike of height p among n samples has an rms of p / √n, which drops below p / 40
    // once the clip is longer than 1600 samples.
    EXPECT_GT(rms, clip.peak / 40) << "audible, not a lone spike";
    if (clip.loops) {
      EXPECT_EQ(seamClick(x), "");
    } else {
      EXPECT_EQ(x.front(), 0) << "a one-shot starts from silence";
      EXPECT_LT(std::fabs(x.back()), 1e-3f) << "and ends in it";
    }
  }
  EXPECT_TRUE(synthesiseClip("no-such-clip").empty());
}

// A world sound in each ear as the listener stands at the origin facing +z.
TEST(Mixing, WorldSoundsFadeWithDistanceAndPanTowardsTheirSide) {
  struct Case {
    const char* where;
    Vec3 at;
    float left, right;  // within 0.02
  };
  // Straight ahead the gain is 4 / distance: 0.5 at 8 m, no more than 1 when nearer than 4 m, and
  // no less than 4 / 150 far away. Hard to one side, that ear gets √2 and the other 0, so the
  // squares of both still add up to 2, as they do ahead.
  const Case cases[] = {
      {"ahead, near", {0, 0, 2}, 1, 1},
      {"ahead, 8 m", {0, 0, 8}, 0.5f, 0.5f},
      {"behind, 8 m", {0, 0, -8}, 0.5f, 0.5f},
      {"hard right, 4 m", {4, 0, 0}, 0, 1.414f},
      {"hard left, 4 m", {-4, 0, 0}, 1.414f, 0},
      {"beyond the last fade", {0, 0, 600}, 4 / 150.0f, 4 / 150.0f},
  };
  for (const Case& c : cases) {
    EarGains g = earGains(c.at, Vec3::zero(), Quat::identity());
    EXPECT_NEAR(g.left, c.left, 0.02f) << c.where;
    EXPECT_NEAR(g.right, c.right, 0.02f) << c.where;
  }
  // Turned to face +x, the sound at +x is ahead.
  EarGains turned = earGains({4, 0, 0}, Vec3::zero(), Quat::euler({0, 90, 0}));
  // Without the turn this sound would give 0 and 1.414. Equal ears show that it is no longer to
  // one side, though a sound straight behind would give the same.
  EXPECT_NEAR(turned.left, turned.right, 0.02f);
}

// What the recording hears: voices summed at their pitch and volume, ended clips gone, the
// global volume over all; the file's length is what was asked for.
TEST(Mixing, TheMixSumsVoicesAtTheirPitchAndVolume) {
  Mixer mixer;
  std::vector<float> click = synthesiseClip("click");
  mixer.start(1, {.clip = "click", .volume = 0.5f});
  std::vector<float> out;
  // Asks for 100 frames more than the click has, so that the tail shows the voice falling silent.
  // Each frame is a left and a right sample, hence twice as many floats.
  mixer.mix(click.size() + 100, out);
  ASSERT_EQ(out.size(), 2 * (click.size() + 100));
  for (std::size_t i : {std::size_t{10}, click.size() / 2}) {
    EXPECT_NEAR(out[2 * i], 0.5f * click[i], 1e-6f) << i;
    EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "a sound of the screen is the same in both ears";
  }
  EXPECT_EQ(out.back(), 0) << "the click has ended";
  out.clear();
  mixer.start(2, {.clip = "engine", .loop = true, .pitch = 2});
  mixer.update(0);
  mixer.mix(500, out);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0; }))
      << "silent at global volume 0";
  mixer.update(1);
  std::vector<float> engine = synthesiseClip("engine");
  out.clear();
  mixer.mix(kSampleRate, out);  // a second at twice the speed: it loops twice over
  // The 500 silent frames moved the voice on as well, so frame 100 of this mix is its 600th, and
  // at pitch 2 that reads sample 1200 of the clip.
  EXPECT_NEAR(out[2 * 100], engine[(500 + 100) * 2], 1e-6f);
}

TEST(Mixing, TheWavFileHoldsTheSamplesAsSixteenBitStereo) {
  std::string file = ::testing::TempDir() + "/mix.wav";
  ASSERT_EQ(writeWav(file, {0, 0.5f, -1, 2}), "");
  std::ifstream f(file, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), {});
  // A 44-byte header, then four samples of 2 bytes each, which make two stereo frames.
  ASSERT_EQ(b.size(), 44u + 8);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(b[22], 2) << "stereo";
  auto sample = [&](int k) {
    // Joins the two bytes, low one first; the cast to 16 bits brings back the sign.
    return static_cast<std::int16_t>(b[44 + 2 * k] | b[45 + 2 * k] << 8);
  };
  // Full scale is 32767 both ways: 0.5 gives 16383.5, rounded to 16384, and -1 gives -32767, not
  // -32768.
  EXPECT_EQ(sample(1), 16384);
  EXPECT_EQ(sample(2), -32767);
  EXPECT_EQ(sample(3), 32767) << "clipped, not wrapped";
  // writeWav reports failure through the text it returns, which is empty on success.
  EXPECT_NE(writeWav("/nonexistent-folder/x.wav", {}), "");
}

}  // namespace
}  // namespace dv
