#include "app/console/commands.h"
#include "engine/audio/audio_system.h"

namespace dv::console {

namespace {

// Frame counts and durations cannot run backwards.
// One command runs at most a day of play at 60 frames a second, whatever --dt: more is a typo,
// not a test.
constexpr double kMostFrames = 24 * 60 * 60 * 60;

// Dividing by the frame length turns the value into a frame count. With a dt of 0.01, 50000
// seconds are 5000000 frames and pass, while 60000 seconds are 6000000 and exceed the limit of
// 5184000.
void requireWithin(double value, double frameLength, std::string_view what) {
  if (value < 0)
    stop(Result::error(std::string(what) + " cannot be negative, got " + number(value)));
  if (value / frameLength > kMostFrames)
    stop(Result::error(std::string(what) + " is more than a day of play (" + number(kMostFrames) +
                       " frames), got " + number(value)));
}

}  // namespace

Result load(Context& c, const Args& a) {
  if (c.engine.loadScene(a.word(0))) return Result::ok();
  return Result::error("scene " + quote(a.word(0)) + " could not be loaded");
}

Result frames(Context& c, const Args& a) {
  // N already counts frames, hence a frame length of 1.
  requireWithin(a.number(0), 1, "frames: N");
  c.engine.runFrames(a.integer(0));
  return Result::ok();
}

// An asynchronous load built a few pieces a frame, as a window does in its frame budget, so a
// play can look at the loading bar half way; 0 builds it whole again.
Result loadPace(Context& c, const Args& a) {
  if (a.integer(0) < 0) return Result::error("loadpace: PIECES cannot be negative");
  c.engine.setLoadPace({.pieces = a.integer(0)});
  return Result::ok();
}

Result seconds(Context& c, const Args& a) {
  requireWithin(a.number(0), c.engine.options().dt, "seconds: S");
  c.engine.runSeconds(a.real(0));
  return Result::ok();
}

Result setInt(Context& c, const Args& a) {
  c.engine.store().setInt(a.word(0), a.integer(1));
  return Result::ok();
}

Result setString(Context& c, const Args& a) {
  c.engine.store().setString(a.word(0), a.word(1));
  return Result::ok();
}

Result deleteKey(Context& c, const Args& a) {
  c.engine.store().deleteKey(a.word(0));
  return Result::ok();
}

Result input(Context& c, const Args& a) {
  c.engine.input().set(a.word(0), a.real(1));
  return Result::ok();
}

Result screenshot(Context& c, const Args& a) {
  if (!c.screenshot)
    return Result::error(
        "screenshot needs the game window or a play started with --render; a headless run has "
        "nothing drawn to take");
  if (!a.word(0).ends_with(".png"))
    return Result::error("screenshot: the file must end in .png, got '" + a.word(0) + "'");
  // The callback returns an empty string on success, else the reason.
  std::string error = c.screenshot(a.word(0));
  return error.empty() ? Result::ok() : Result::error("screenshot: " + error);
}

// Headless too: the recording mixes what the null device is told to play.
Result record(Context& c, const Args& a) {
  if (!a.word(0).ends_with(".wav"))
    return Result::error("record: the file must end in .wav, got '" + a.word(0) + "'");
  // Ten minutes of stereo floats is about 200 MB held until the file is written.
  constexpr double kLongest = 600;
  if (!(a.number(1) > 0 && a.number(1) <= kLongest))
    return Result::error("record: SECONDS must be above 0 and at most " + number(kLongest) +
                         ", got " + number(a.number(1)));
  std::string error = c.engine.audio().record(a.word(0), a.real(1));
  return error.empty() ? Result::ok() : Result::error("record: " + error);
}

}  // namespace dv::console
