// What the game is heard to play, through the recording of the null device: the engine's note
// follows the car, the siren sweeps, a crash is heard, the sound switch silences everything; and
// the rules of engine note, squeal and knock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "city_fixture.h"
#include "engine/audio/audio_system.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "platform/vehicle.h"
#include "vehicle/car_sound.h"
#include "vehicle/vehicle_controller.h"

namespace dv {
namespace {

constexpr int kRate = 44100;

// A WAV file the recorder wrote, as mono samples (the two ears averaged).
std::vector<float> readWav(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<float> mono;
  for (std::size_t i = 44; i + 3 < bytes.size(); i += 4) {
    auto sample = [&](std::size_t at) {
      auto v = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                         static_cast<std::uint8_t>(bytes[at + 1]) << 8);
      return v / 32768.0f;
    };
    mono.push_back(0.5f * (sample(i) + sample(i + 2)));
  }
  return mono;
}

float rms(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, x.size());
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
  return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0;
}

// The strongest frequency between lowHz and highHz, in 1 Hz steps (Goertzel's filter).
float strongestHz(const std::vector<float>& x, std::size_t from, std::size_t count, int lowHz,
                  int highHz) {
  float best = 0, bestPower = -1;
  for (int hz = lowHz; hz <= highHz; ++hz) {
    double w = 2 * std::cos(2 * 3.14159265358979 * hz / kRate), s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + count && i < x.size(); ++i) {
      double s = x[i] + w * s1 - s2;
      s2 = s1;
      s1 = s;
    }
    double power = s1 * s1 + s2 * s2 - w * s1 * s2;
    if (power > bestPower) bestPower = static_cast<float>(power), best = static_cast<float>(hz);
  }
  return best;
}

std::string tempFile(const std::string& name) { return ::testing::TempDir() + "/" + name; }

class Heard : public ::testing::Test {
 protected:
  testing::City city;
  SceneObject car = city.any(testing::City::carPath(1));
  // Records `seconds` of what plays from now, and gives it back.
  std::vector<float> record(const std::string& name, float seconds) {
    std::string file = tempFile(name);
    EXPECT_EQ(city.engine().audio().record(file, seconds), "");
    city.seconds(seconds + 0.05f);
    return readWav(file);
  }
};

TEST_F(Heard, EngineNoteRisesWithSpeed) {
  city.seconds(1);
  std::vector<float> idle = record("idle.wav", 0.5f);
  Input::set("throttle", 1);
  city.seconds(5);
  std::vector<float> fast = record("fast.wav", 0.5f);
  Input::set("throttle", 0);
  ASSERT_GT(Vehicle(car).forwardSpeed(), 15);
  float idleHz = strongestHz(idle, 0, idle.size(), 30, 250);
  float fastHz = strongestHz(fast, 0, fast.size(), 30, 250);
  EXPECT_GT(fastHz, idleHz * 1.5f) << idleHz << " Hz at rest, " << fastHz << " Hz at speed";
  EXPECT_GT(rms(fast), rms(idle)) << "the engine is louder on the throttle";
}

TEST_F(Heard, SirenSweepsUpAndDown) {
  city.press("DrivingControls/Driving/Equipment/Siren1");
  std::vector<float> wail = record("siren.wav", 4);
  float lowest = 1e9f, highest = 0;
  for (std::size_t at = 0; at + kRate / 10 < wail.size(); at += kRate / 4) {
    float hz = strongestHz(wail, at, kRate / 10, 400, 1500);
    lowest = std::min(lowest, hz);
    highest = std::max(highest, hz);
  }
  EXPECT_GT(highest - lowest, 500) << "from " << lowest << " to " << highest << " Hz";
}

TEST_F(Heard, CrashIntoABuildingIsHeard) {
  city.seconds(1);
  std::vector<float> before = record("before.wav", 0.5f);
  // Bina0's wall stands 11 m to the right: turned towards it and driven in.
  car.setPosition({10, 0.45f, 10});
  car.setRotation(Quat::euler({0, 90, 0}));
  city.seconds(0.5f);
  Input::set("throttle", 1);
  std::vector<float> crash = record("crash.wav", 3);
  Input::set("throttle", 0);
  ASSERT_LT(car.position().x, 21) << "the car stopped at the wall";
  EXPECT_GT(rms(crash), 2.5f * rms(before));
  float loudest = 0;
  for (float s : crash) loudest = std::max(loudest, std::fabs(s));
  EXPECT_GT(loudest, 0.3f);
}

// The sound switch mutes; the pause sets the volume to 0. Either way nothing is heard, the
// siren and the engine included, and the recording still runs its length.
TEST_F(Heard, SoundSwitchAndPauseSilenceEverything) {
  city.press("DrivingControls/Driving/Equipment/Siren1");
  city.seconds(0.5f);
  Audio::setMuted(true);
  std::vector<float> muted = record("muted.wav", 1);
  Audio::setMuted(false);
  Audio::setVolume(0);
  std::vector<float> paused = record("paused.wav", 1);
  Audio::setVolume(1);
  ASSERT_EQ(muted.size(), std::size_t{kRate});
  EXPECT_EQ(rms(muted), 0);
  EXPECT_EQ(rms(paused), 0);
  EXPECT_GT(rms(record("again.wav", 1)), 0.01f);
}

// The car's own sources: the tyres while it brakes hard from speed, the door as the driver
// gets out and back in.
TEST_F(Heard, TyresSquealUnderHardBrakingAndTheDoorShutsOnBoarding) {
  SoundSource tyres = city.any(testing::City::carPath(1) + "/Sesler").sound(1);
  SoundSource door = city.any(testing::City::carPath(1) + "/Sesler").sound(3);
  Input::set("throttle", 1);
  city.seconds(4);
  EXPECT_FALSE(tyres.isPlaying()) << "speeding up in a straight line";
  Input::set("throttle", 0);
  Input::set("brake", 1);
  city.seconds(0.4f);
  EXPECT_TRUE(tyres.isPlaying()) << "braking hard at " << Vehicle(car).forwardSpeed() << " m/s";
  city.seconds(6);
  Input::set("brake", 0);
  EXPECT_FALSE(tyres.isPlaying()) << "at a stand";
  EXPECT_FALSE(door.isPlaying());
  auto& controller = *car.script<vehicle::VehicleController>();
  controller.canControl = false;
  city.frames(1);
  EXPECT_TRUE(door.isPlaying()) << "out";
  city.seconds(1);
  controller.canControl = true;
  city.frames(1);
  EXPECT_TRUE(door.isPlaying()) << "in again";
}

TEST(CarSoundRules, EngineNoteAndLoudness) {
  struct Case {
    float speed, throttle;
  };
  // Each row at least as high and loud as the one before.
  const Case rising[] = {{0, 0}, {0, 1}, {10, 1}, {25, 1}, {40, 1}, {60, 1}};
  vehicle::EngineNote last = vehicle::engineNote(0, 0, 40);
  for (const Case& c : rising) {
    vehicle::EngineNote n = vehicle::engineNote(c.speed, c.throttle, 40);
    EXPECT_GE(n.pitch, last.pitch) << c.speed << " m/s";
    EXPECT_GE(n.volume, last.volume) << c.speed << " m/s";
    EXPECT_LE(n.pitch, 4) << "within the source's pitch range";
    last = n;
  }
  EXPECT_EQ(vehicle::engineNote(-8, 0.5f, 40).pitch, vehicle::engineNote(8, 0.5f, 40).pitch)
      << "backing sounds as driving forwards";
}

TEST(CarSoundRules, TyresSquealWhenTheySlide) {
  struct Case {
    const char* what;
    float speed, deceleration, lateral;
    bool handbrake, squeals;
  };
  const Case cases[] = {
      {"cruising", 20, 0, 0, false, false},
      {"gentle braking", 20, 3, 0, false, false},
      {"hard braking", 20, 11, 0, false, true},
      {"a wide bend", 15, 0, 3, false, false},
      {"a sharp corner", 15, 0, 9, false, true},
      {"a sharp corner to the left", 15, 0, -9, false, true},
      {"a handbrake turn", 12, 0, 0, true, true},
      {"the handbrake at a stand", 0.5f, 0, 0, true, false},
      {"walking pace, braking hard", 2, 11, 0, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vehicle::tyreSqueal(c.speed, c.deceleration, c.lateral, c.handbrake) > 0.25f,
              c.squeals)
        << c.what;
}

TEST(CarSoundRules, KnocksGrowWithTheHit) {
  EXPECT_EQ(vehicle::knockVolume(50), 0) << "a touch is silent";
  float last = 0;
  for (float impulse : {400.0f, 2000.0f, 5000.0f, 9000.0f, 50000.0f}) {
    float v = vehicle::knockVolume(impulse);
    EXPECT_GT(v, 0);
    EXPECT_LE(v, 1);
    EXPECT_GE(v, last) << impulse;
    last = v;
  }
  EXPECT_EQ(last, 1);
}

}  // namespace
}  // namespace dv
