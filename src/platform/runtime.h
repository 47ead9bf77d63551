// The engine services a scene script may call: scenes, time, global audio volume and mute, the
// screen, shared materials, the random source, the diagnostic log, the application and the
// build's configuration. All of it runs on the main thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/math.h"

namespace dv {

struct Scenes {
  // Replaces the current scene without a loading frame: called from a script, once the current
  // frame is over (the caller's code after the call still runs in the old scene); called from
  // the console between frames, before the call returns.
  static void load(std::string_view name);
  // Returns at once; the current scene runs at least one more frame and the new one replaces it
  // at the start of a later frame. A second request while one is pending replaces the first.
  static void loadAsync(std::string_view name);
  // Loads the scene at that index of the build list, as `load` does.
  static void reload(int buildIndex);
  static const std::string& activeName();
  static int activeBuildIndex();
};

struct Time {
  // Scaled and unscaled length of this frame, in seconds.
  static float delta();
  static float unscaledDelta();
  // Length of one fixed physics step (1/60 s).
  static float fixedDelta();
  // Scaled seconds since the engine started.
  static double now();
  static float scale();
  // Owned by the engine: survives scene loads. 0 freezes physics, routines and scaled time.
  static void setScale(float scale);
  static long frameCount();
};

struct Audio {
  // The global volume, 0 to 1; owned by the engine and kept across scene loads.
  static float volume();
  static void setVolume(float volume);
  // A mute beside the volume, also kept across scene loads: while muted every sound is silent,
  // and unmuting brings back the volume as it was.
  static bool muted();
  static void setMuted(bool muted);
  // The player's own loudness, each 0 to 1, heard on top of the volume and the mute (which stay
  // as the rules set them): master on every sound, music on the music clip, effects on the rest.
  static void setMix(float master, float effects, float music);
};

struct Screen {
  static int width();
  static int height();
  static void setResolution(int width, int height, bool fullScreen);
  // The full-screen flag of the last resolution request (false until one is made).
  static bool fullScreen();
  // -1 until something asks for a rate: the platform's own.
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  // Share of the device's pixels the 3D view is drawn at, 0.5 to 1; auto lowers it while the
  // frame rate stays under 30 and raises it again.
  static void setRenderScale(float scale);
  static void setRenderScaleAuto(bool on);
  static float renderScale();
  static bool renderScaleAuto();
  // The sun's shadows (F2 flips them too).
  static void setShadows(bool on);
  static bool shadows();
  // Whether a desktop window honours the full-screen flag of the resolution request.
  static void setWindowFullScreen(bool on);
  static bool windowFullScreen();
};

// The shared materials of content/materials.json: a colour set here shows on every mesh that
// uses the material, until it is set again (scene loads keep it).
struct Materials {
  static bool exists(std::string_view name);
  // White for an unknown name.
  static Color color(std::string_view name);
  // An unknown name changes nothing.
  static void setColor(std::string_view name, Color c);
};

struct Random {
  // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  // A uniform float in [minInclusive, maxInclusive].
  static float range(float minInclusive, float maxInclusive);
};

struct Log {
  // Writes one line to the diagnostic log.
  static void write(std::string_view line);
};

struct Application {
  // Hands the URL to the system (store app or browser) as one argument, never through a shell;
  // headless it is only recorded.
  static void openUrl(std::string_view url);
  // Ends the application after this frame; headless it is only recorded.
  static void quit();
};

// Steps the game takes once as the engine starts, with the settings store open and before the
// first scene loads, so that what they set holds in every scene from its first frame.
struct Launch {
  using Step = void (*)();
  // Registers a step, at static initialisation (DV_LAUNCH_STEP); steps run in that order.
  static bool add(Step step);
};

// Values of the build's configuration (content/config.json): store ids, ad unit ids.
struct Config {
  // The text of a configured value; the empty string when the build does not configure it.
  static const std::string& text(std::string_view name);
};

}  // namespace dv

// Registers a launch step; place it in the .cpp file of the script whose rule it belongs to.
#define DV_LAUNCH_STEP(name, step) \
  [[maybe_unused]] static const bool dv_launch_step_##name = ::dv::Launch::add(step)
