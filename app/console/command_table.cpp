/*
 * Lists the console's commands as rows of constant data, each pairing a name with its argument
 * hint, a pattern of argument kinds and a handler. The pattern has to agree with the handler,
 * since arguments are read by position and count as already checked by the time a handler runs.
 * Other code reaches the rows through one read-only span.
 */
#include "app/console/commands.h"

namespace dv::console {

namespace {

// Letter k of a pattern describes argument k, and the letters after ? may go unused: "wn?ww" for
// expect clear is a path and a radius, then up to two followers. An argument marked w has no
// parsed number, so Args::number gives 0 for it; change a pattern together with the indexes its
// handler uses.
constexpr Command kCommands[] = {
    {"load", "SCENE", "w", load},
    {"frames", "N", "i", frames},
    {"loadpace", "PIECES", "i", loadPace},
    {"seconds", "S", "n", seconds},
    {"set", "KEY INT", "wi", setInt},
    {"setstr", "KEY \"TEXT\"", "ww", setString},
    {"delete", "KEY", "w", deleteKey},
    {"press", "PATH", "w", press},
    {"key", "NAME", "w", key},
    {"keydown", "NAME", "w", keyDown},
    {"keyup", "NAME", "w", keyUp},
    {"hold", "PATH", "w", hold},
    {"release", "PATH", "w", release},
    {"drag", "PATH DX DY", "wnn", drag},
    {"where", "PATH", "w", where},
    {"type", "PATH \"TEXT\"", "ww", type},
    {"call", "PATH SCRIPT ACTION", "www", call},
    {"callout", "speeder|suspect|accident", "w", callout},
    {"move", "PATH X Y Z", "wnnn", move},
    {"input", "NAME VALUE", "wn", input},
    {"activate", "PATH", "w", activate},
    {"deactivate", "PATH", "w", deactivate},
    {"dump", "[PATH]", "?w", dump},
    {"screenshot", "FILE.png", "w", screenshot},
    {"record", "FILE.wav SECONDS", "wn", record},
    {"expect scene", "NAME", "w", expectScene},
    {"expect key", "KEY INT", "wi", expectKey},
    {"expect keystr", "KEY \"TEXT\"", "ww", expectKeyString},
    {"expect active", "PATH", "w", expectActive},
    {"expect inactive", "PATH", "w", expectInactive},
    {"expect text", "PATH \"TEXT\"", "ww", expectText},
    {"expect field", "PATH SCRIPT FIELD VALUE", "wwww", expectField},
    {"expect near", "PATH X Y Z TOLERANCE", "wnnnn", expectNear},
    {"expect rotation", "PATH X Y Z TOLERANCE", "wnnnn", expectRotation},
    {"expect animation", "PATH STATE", "ww", expectAnimation},
    {"expect playing", "PATH", "w", expectPlaying},
    {"expect silent", "PATH", "w", expectSilent},
    {"expect timescale", "V", "n", expectTimeScale},
    {"expect volume", "V", "n", expectVolume},
    {"expect color", "PATH R G B A", "wnnnn", expectColor},
    {"expect layout", "[FOLLOWER ...]", "?wwww", expectLayout},
    {"expect screen", "[FOLLOWER ...]", "?wwww", expectScreenLayout},
    {"expect clear", "PATH RADIUS [FOLLOWER ...]", "wn?ww", expectClear},
    {"expect log", "\"TEXT\"", "w", expectLog},
    {"expect material", "NAME R G B A", "wnnnn", expectMaterial},
    {"expect url", "\"URL\"", "w", expectUrl},
    {"expect banner", "shown|hidden|none", "w", expectBanner},
    {"expect covered", "PATH", "w", expectCovered},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run.
std::span<const Command> commandTable() { return kCommands; }

}  // namespace dv::console
