// Virtual inputs: named axes and buttons (throttle, brake, steer, stickX, ...) that the window's
// keyboard, controller and touch controls write and the console sets; scripts read them here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace dv {

struct Input {
  // The value of a virtual input, 0 until something sets it.
  static float value(std::string_view name);
  static void set(std::string_view name, float value);
  // Where the main pointer (the mouse, or the first touch) last was, in screen pixels.
  static Vec2 pointerPosition();
  // Shakes the player's game controllers, strength 0..1, for that many seconds, where the
  // platform can; a newer request replaces one not yet given.
  static void rumble(float strength, float seconds);
};

// The keyboard and controller bindings of the virtual inputs and of the on-screen buttons keyed
// in content (the F1 list), as the player has them. Within the car's rows, or the officer's, a
// key drives one row, and a button's key no other: rebinding to a key another row holds swaps
// the two. Sticks, triggers and tilt stay where they are.
struct Controls {
  struct Binding {
    std::string id;      // stable across runs: the input and the default source, "throttle.W"
    std::string source;  // "W", "Pad A"
    std::string defaultSource;
    std::string input;  // the virtual input it drives
    float scale = 1;
    bool pad = false;         // a controller's, else the keyboard's (or the tilt)
    bool rebindable = false;  // a key or button a press may replace
    std::string element;      // the on-screen button a row of a keyed button presses; else empty
  };
  static std::vector<Binding> bindings();
  // Row `row` takes `source`; returns the row that gave it up in a swap, else -1. Nothing changes
  // for a fixed row or a source of the other device.
  static int rebind(int row, std::string_view source);
  static void resetBindings();
  // The next key or pad button pressed is kept for capturedKey and reaches nothing else; Escape
  // ends the wait with nothing.
  static void captureKey();
  static void cancelCapture();
  static bool capturing();
  // What the capture took, once; empty until a press came.
  static std::string capturedKey();
  // Said every frame a menu is open: the arrows, Return, Escape and the pad's d-pad, A and B
  // then go to the menu alone, which takes the presses since the last frame, oldest first.
  static void holdMenuKeys();
  static std::vector<std::string> takeMenuKeys();
};

}  // namespace dv
