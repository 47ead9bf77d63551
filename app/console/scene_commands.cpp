#include "app/console/commands.h"

namespace dv::console {

namespace {

// Frame counts and durations cannot run backwards.
// A play runs at most a day of game time in one command: more is a typo, not a test.
constexpr double kOneDay = 24 * 60 * 60;

void requireWithin(double value, double most, std::string_view what) {
  if (value < 0)
    stop(Result::error(std::string(what) + " cannot be negative, got " + number(value)));
  if (value > most)
    stop(Result::error(std::string(what) + " is more than a day of play (" + number(most) +
                       "), got " + number(value)));
}

}  // namespace

Result load(Context& c, const Args& a) {
  if (c.engine.loadScene(a.word(0))) return Result::ok();
  return Result::error("scene " + quote(a.word(0)) + " could not be loaded");
}

Result frames(Context& c, const Args& a) {
  requireWithin(a.number(0), kOneDay / c.engine.options().dt, "frames: N");
  c.engine.runFrames(a.integer(0));
  return Result::ok();
}

Result seconds(Context& c, const Args& a) {
  requireWithin(a.number(0), kOneDay, "seconds: S");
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

}  // namespace dv::console
