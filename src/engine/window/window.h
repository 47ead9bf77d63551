// The game's window on SDL2 with an OpenGL 3.3 core context, and its events (mouse, touch,
// keyboard, game controllers, accelerometer, focus) turned into the engine's own terms.
// An offscreen window is hidden: its context renders into a framebuffer object.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace dv::engine {

struct WindowEvent {
  enum class Kind {
    Quit,
    PointerDown,  // a mouse button or a finger went down
    PointerMove,  // also a mouse moving with no button down (`down` false)
    PointerUp,
    Wheel,  // `value` steps, positive away from the player
    Key,    // `name` as in the bindings ("W", "F1", "Escape", "Pad A"), `down`
    Text,   // typed text in `name`, UTF-8
    Axis,   // `name` ("Pad LeftX", "Tilt"), `value` from -1 to 1
    FocusLost,
    FocusGained,
  };
  Kind kind = Kind::Quit;
  int pointer = 0;  // 0 the mouse, 1 and up the fingers
  Vec2 at;          // drawable pixels from the top-left corner
  std::string name;
  bool down = false;
  bool repeat = false;
  bool ctrl = false;
  float value = 0;
};

struct WindowOptions {
  bool offscreen = false;
  // 0: the largest 16:9 window that fits the display.
  int width = 0, height = 0;
  std::string title = "Devriye";
};

class Window {
 public:
  // Nothing, with the reason in `why`, when there is no display or no OpenGL 3.3.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The drawable size in pixels.
  int width() const;
  int height() const;
  void swap();
  // Waits for the display between frames (true) or not.
  void setVsync(bool on);
  void toggleFullScreen();
  // Shakes every open game controller that can, strength 0..1.
  void rumble(float strength, float seconds);
  bool fullScreen() const;
  // The events since the last call.
  std::vector<WindowEvent> poll();
  // Text input on (the on-screen keyboard, where the platform has one) or off.
  void setTextInput(bool on);

  // Seconds on a steady clock, and a sleep, for the frame limiter.
  static double now();
  static void sleep(double seconds);

 private:
  struct State;
  explicit Window(std::unique_ptr<State> state);
  void translate(const void* sdlEvent, std::vector<WindowEvent>& out);
  void readTilt(std::vector<WindowEvent>& out);
  std::unique_ptr<State> state_;
};

}  // namespace dv::engine
