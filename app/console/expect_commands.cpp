/*
 * Compares the running game's state with what a console line expects. Each handler reads one piece
 * of state, from an object found by path or from an engine service, and hands the comparison to a
 * shared helper that words the failure. A mismatch is a failed expectation, while a question that
 * makes no sense, such as the text of an object without any, is an error. Look-ups that find
 * nothing leave by throwing Stop, so the code after them can count on having an object.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "app/console/commands.h"
#include "engine/anim/animation_player.h"
#include "engine/content/dump.h"
#include "engine/runtime/scene_manager.h"
#include "engine/services/ad_service.h"
#include "engine/services/application_service.h"
#include "platform/runtime.h"

namespace dv::console {

namespace {

// Leaves room for colors written with few decimals: 0.33 for a stored 0.333 is only 0.003 off.
constexpr float kColorTolerance = 0.01f;

// Both texts are built before the call even when the expectation holds, so callers must be able to
// word them in either case.
Result check(bool held, const std::string& expected, const std::string& got) {
  return held ? Result::ok() : Result::failed("expected " + expected + ", got " + got);
}

std::string vec(Vec3 v) { return "(" + numbers({v.x, v.y, v.z}, ", ") + ")"; }
std::string rgba(Color c) { return "(" + numbers({c.r, c.g, c.b, c.a}, ", ") + ")"; }

// How many sound sources of the object are playing; an error when it has none at all.
int playingSources(Context& c, const std::string& path) {
  SceneObject o = anyObject(c, path);
  // The sources are numbered from 0 without gaps, so the first index that does not exist ends the
  // loop and equals their count. Two sources with one playing leave sources at 2 and playing at 1.
  int sources = 0, playing = 0;
  for (; o.sound(sources).exists(); ++sources) playing += o.sound(sources).isPlaying() ? 1 : 0;
  // Without this stop, a count of 0 would let expect silent pass on an object that can make no
  // sound.
  if (sources == 0) stop(Result::error(path + " has no sound source"));
  return playing;
}

// Goes by the state in the hierarchy, not by the object's own switch alone. A path that names no
// object fails for both commands: a missing object does not count as inactive.
Result activeState(Context& c, const Args& a, bool active) {
  bool is = anyObject(c, a.word(0)).activeInHierarchy();
  auto name = [](bool on) { return on ? "active" : "inactive"; };
  return check(is == active, a.word(0) + " " + name(active), name(is));
}

}  // namespace

Result expectScene(Context& c, const Args& a) {
  const std::string& active = c.engine.scenes().activeName();
  return check(active == a.word(0), "scene " + quote(a.word(0)), quote(active));
}

Result expectKey(Context& c, const Args& a) {
  int stored = c.engine.store().getInt(a.word(0));
  return check(stored == a.integer(1), "key " + a.word(0) + " = " + number(a.integer(1)),
               number(stored));
}

Result expectKeyString(Context& c, const Args& a) {
  std::string stored = c.engine.store().getString(a.word(0));
  return check(stored == a.word(1), "key " + a.word(0) + " = " + quote(a.word(1)), quote(stored));
}

Result expectActive(Context& c, const Args& a) { return activeState(c, a, true); }
Result expectInactive(Context& c, const Args& a) { return activeState(c, a, false); }

// The first part found decides, even when its text is empty: input field, then Text, then 3D
// label. The object need not be active.
Result expectText(Context& c, const Args& a) {
  SceneObject o = anyObject(c, a.word(0));
  std::string shown;
  // An input field shows its own text; a Text beside it only styles it.
  if (o.inputField().exists())
    shown = o.inputField().text();
  else if (o.text().exists())
    shown = o.text().text();
  else if (o.label3D().exists())
    shown = o.label3D().text();
  else
    return Result::error(a.word(0) + " has no text, input field or 3D label");
  return check(shown == a.word(1), "text " + quote(a.word(1)) + " on " + a.word(0), quote(shown));
}

Result expectNear(Context& c, const Args& a) {
  // A distance is never below zero, so a negative tolerance could not hold wherever the object
  // stood; it is reported as a mistake in the line instead.
  if (a.number(4) < 0)
    return Result::error("expect near: TOLERANCE cannot be negative, got " + number(a.number(4)));
  Vec3 at = anyObject(c, a.word(0)).position();
  Vec3 want{a.real(1), a.real(2), a.real(3)};
  // Straight-line distance, not a limit per axis: an object at (3, 0, 4) is 5 away from (0, 0, 0),
  // which passes with a tolerance of 5 and fails with 4.9.
  float away = distance(at, want);
  return check(away <= a.real(4), a.word(0) + " within " + number(a.real(4)) + " of " + vec(want),
               vec(at) + ", " + number(away) + " away");
}

// Angles compare round the circle: 359 is 2 degrees from 1.
Result expectRotation(Context& c, const Args& a) {
  if (a.number(4) < 0)
    return Result::error("expect rotation: TOLERANCE cannot be negative, got " +
                         number(a.number(4)));
  Vec3 shown = engine::shownDegrees(anyObject(c, a.word(0)));
  Vec3 want{a.real(1), a.real(2), a.real(3)};
  // The remainder drops whole turns and the minimum takes the shorter way round. For -90 and 270
  // the difference 360 becomes 0; for 725 and 0 it becomes 5.
  auto apart = [](float x, float y) {
    float d = std::fmod(std::fabs(x - y), 360.0f);
    return std::min(d, 360 - d);
  };
  // The worst axis decides. Angles are compared axis by axis, so (180, 0, 180) does not match (0,
  // 180, 0) although both describe the same turn; a play has to name the angles as they are shown.
  float away = std::max({apart(shown.x, want.x), apart(shown.y, want.y), apart(shown.z, want.z)});
  return check(away <= a.real(4),
               a.word(0) + " turned " + vec(want) + " within " + number(a.real(4)) + " degrees",
               vec(shown) + ", " + number(away) + " degrees away");
}

// The state is the clip playing, as the dump shows it.
Result expectAnimation(Context& c, const Args& a) {
  AnimationPlayer player = anyObject(c, a.word(0)).animation();
  if (!player.exists()) return Result::error(a.word(0) + " has no animation player");
  // A player that is not playing answers with the kStopped name, so a play can expect that state
  // like a clip's name.
  std::string state = player.isPlaying() ? player.currentClip()
                                         : std::string(engine::AnimationPlayerComponent::kStopped);
  return check(state == a.word(1), a.word(0) + " in " + quote(a.word(1)), quote(state));
}

Result expectPlaying(Context& c, const Args& a) {
  // One playing source is enough here, while expect silent needs them all quiet.
  return check(playingSources(c, a.word(0)) > 0, a.word(0) + " playing", "silent");
}

Result expectSilent(Context& c, const Args& a) {
  return check(playingSources(c, a.word(0)) == 0, a.word(0) + " silent", "playing");
}

Result expectTimeScale(Context& c, const Args& a) {
  float scale = c.engine.clock().scale;
  // The stored float is compared with the parsed double, so an exact test would reject 0.1, which
  // a float holds as about 0.1000000015. The message prints the expected value as a float too, in
  // the same form as the one it got.
  return check(std::fabs(scale - a.number(0)) <= kNumberTolerance,
               "time scale " + number(a.real(0)), number(scale));
}

Result expectVolume(Context& c, const Args& a) {
  float volume = c.engine.clock().audioVolume;
  return check(std::fabs(volume - a.number(0)) <= kNumberTolerance, "volume " + number(a.real(0)),
               number(volume));
}

Result expectMaterial(Context&, const Args& a) {
  // Checked before the color is read, so a mistyped name is an error and not a color mismatch.
  if (!Materials::exists(a.word(0)))
    return Result::error("no material is called " + quote(a.word(0)));
  Color want{a.real(1), a.real(2), a.real(3), a.real(4)};
  Color shown = Materials::color(a.word(0));
  return check(approxEqual(shown, want, kColorTolerance),
               "material " + a.word(0) + " " + rgba(want), rgba(shown));
}

Result expectColor(Context& c, const Args& a) {
  SceneObject o = anyObject(c, a.word(0));
  if (!o.image().exists()) return Result::error(a.word(0) + " has no UI image");
  Color want{a.real(1), a.real(2), a.real(3), a.real(4)};
  Color shown = o.image().color();
  return check(approxEqual(shown, want, kColorTolerance),
               "color " + rgba(want) + " on " + a.word(0), rgba(shown));
}

Result expectLog(Context& c, const Args& a) {
  const std::vector<std::string>& lines = c.engine.log().lines();
  // Worded as if the search had failed, since check uses it only then: three lines give "3 other
  // lines, the last" and that line. The empty case comes first because back() needs at least one
  // line.
  std::string got = lines.empty()
                        ? "no line since the last load"
                        : std::to_string(lines.size()) + " other line" +
                              (lines.size() == 1 ? "" : "s") + ", the last " + quote(lines.back());
  return check(c.engine.log().contains(a.word(0)), "log line " + quote(a.word(0)), got);
}

Result expectUrl(Context& c, const Args& a) {
  const std::string& opened = c.engine.application().lastUrl();
  return check(opened == a.word(0), "url " + quote(a.word(0)),
               opened.empty() ? std::string("no URL opened") : quote(opened));
}

Result expectBanner(Context& c, const Args& a) {
  using State = engine::AdService::BannerState;
  // Read both ways: from the word to the state wanted, then from the current state to its word for
  // the message.
  static constexpr std::pair<State, std::string_view> kStates[] = {
      {State::Shown, "shown"}, {State::Hidden, "hidden"}, {State::None, "none"}};
  const auto* wanted = std::find_if(std::begin(kStates), std::end(kStates),
                                    [&](const auto& s) { return s.second == a.word(0); });
  if (wanted == std::end(kStates))
    return Result::error("expect banner: say shown, hidden or none, not " + quote(a.word(0)));
  State state = c.engine.ads().bannerState();
  const auto* got = std::find_if(std::begin(kStates), std::end(kStates),
                                 [&](const auto& s) { return s.first == state; });
  // The row found is used without a test for the end, so a state added to BannerState needs a row
  // in kStates as well.
  return check(state == wanted->first, "banner " + a.word(0), std::string(got->second));
}

}  // namespace dv::console
