#include "engine/window/window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include "engine/window/browser/device_tilt.h"
#endif

namespace dv::engine {

namespace {

#ifndef __EMSCRIPTEN__
constexpr float kStandardGravity = 9.81f;  // m/s², a phone lying flat reads this on one axis
#endif
constexpr int kTitleBarAllowance = 48;  // pixels left for the window's decorations
// SDL's axes run from -32768 to 32767, so the lowest value divided by this falls just below -1 and
// translate() has to clamp it.
constexpr float kAxisMax = 32767.0f;

// The context: OpenGL 3.3 core, or in the browser WebGL 2, which is OpenGL ES 3.0.
struct GlVersion {
  int profile, major, minor;
  const char* name;
};
// Where Wayland cannot run (no runtime folder), the drivers to try instead; SDL's own probe of
// Wayland would only print libwayland's complaint before our own "no display". The browser has
// its canvas and nothing else.
#ifdef __EMSCRIPTEN__
constexpr GlVersion kGl{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "WebGL 2"};
constexpr const char* kDriversWithoutWayland = nullptr;
#else
constexpr GlVersion kGl{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"};
constexpr const char* kDriversWithoutWayland = "x11,kmsdrm,offscreen";
#endif

#ifndef __EMSCRIPTEN__
// Two libraries under the window keep blocks for the life of the process that would otherwise
// be lost at its end. Without a session bus, libdbus's attempt to start one (for SDL's
// screensaver and input-method links, which need a running bus anyway) leaks its read of the
// machine id: a process without one does not look. Mesa allocates on its first draw from
// globals of its driver, which glvnd unloads at SDL_Quit: the driver stays loaded to the end.
void withoutSessionBusSearch() { setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0); }

int keepDriver(dl_phdr_info* info, std::size_t, void*) {
  std::string_view name = info->dlpi_name ? info->dlpi_name : "";
  if (name.find("_dri.so") != std::string_view::npos || name.find("libgallium") != name.npos)
    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}
void keepGlDriverLoaded() { dl_iterate_phdr(keepDriver, nullptr); }
#else
void withoutSessionBusSearch() {}
void keepGlDriverLoaded() {}
#endif

// The largest 16:9 size inside the display's usable area.
SDL_Point fittedSize() {
  // These values stand if SDL cannot tell the usable area.
  SDL_Rect usable{0, 0, 1280, 720};
  SDL_GetDisplayUsableBounds(0, &usable);
  int h = std::max(360, usable.h - kTitleBarAllowance);
  // Whichever side is tighter decides. A usable area of 1920 x 1040 gives h = 992, then 1763 x
  // 991; one of 1080 x 1920 is held to its width and gives 1080 x 607.
  int w = std::min(usable.w, h * 16 / 9);
  return {w, w * 9 / 16};
}

// Null means the button has no name here, and translate() drops its event. The "Pad " prefix keeps
// these apart from keyboard keys, which travel as the same kind of event.
const char* buttonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "Pad A";
    case SDL_CONTROLLER_BUTTON_B:
      return "Pad B";
    case SDL_CONTROLLER_BUTTON_X:
      return "Pad X";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Pad Y";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Pad Back";
    case SDL_CONTROLLER_BUTTON_START:
      return "Pad Start";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "Pad LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "Pad RB";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "Pad Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "Pad Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "Pad Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "Pad Right";
    default:
      return nullptr;
  }
}

// As with buttons, null makes translate() ignore the axis.
const char* axisName(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return "Pad LeftX";
    case SDL_CONTROLLER_AXIS_LEFTY:
      return "Pad LeftY";
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return "Pad RightX";
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return "Pad RightY";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return "Pad LT";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return "Pad RT";
    default:
      return nullptr;
  }
}

}  // namespace

struct Window::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Keyed by instance id, which stays with a pad while it is connected, unlike its device index.
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  std::map<SDL_FingerID, int> fingers;  // finger -> pointer id
  SDL_Sensor* accelerometer = nullptr;
  // The last tilt reported, not the last one read; readTilt() measures change against it.
  float tilt = 0;

  ~State() {
    for (auto& [id, c] : controllers) SDL_GameControllerClose(c);
    if (accelerometer) SDL_SensorClose(accelerometer);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  // The pixels drawn into. The browser's canvas may hold fewer than the device has (the page
  // caps them), which SDL, counting device pixels, does not know: there the canvas tells.
  void drawableSize(int& w, int& h) const {
#ifdef __EMSCRIPTEN__
    emscripten_get_canvas_element_size("#canvas", &w, &h);
#else
    SDL_GL_GetDrawableSize(window, &w, &h);
#endif
  }
  // Mouse coordinates are in window points; drawing is in pixels (they differ on HiDPI).
  Vec2 pixels(float x, float y) const {
    int w = 1, h = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &w, &h);
    drawableSize(pw, ph);
    return {x * static_cast<float>(pw) / static_cast<float>(w),
            y * static_cast<float>(ph) / static_cast<float>(h)};
  }
  int fingerPointer(SDL_FingerID finger) {
    auto it = fingers.find(finger);
    if (it != fingers.end()) return it->second;
    int id = 1;
    while (std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == id; }))
      ++id;
    return fingers[finger] = id;
  }
};

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defaulted here, where State is complete, because unique_ptr needs the full type to delete it.
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& why) {
  // Touches arrive as touches only, so one finger is never also a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  if (kDriversWithoutWayland && !std::getenv("XDG_RUNTIME_DIR"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, kDriversWithoutWayland);
  withoutSessionBusSearch();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    why = std::string("no display (") + SDL_GetError() + ")";
    SDL_Quit();
    return nullptr;
  }
  // With no display SDL falls back on drivers that draw nowhere: fine for offscreen pictures,
  // not for a window a player should see.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.offscreen && (driver == "offscreen" || driver == "dummy")) {
    why = "no display";
    SDL_Quit();
    return nullptr;
  }
  auto state = std::make_unique<State>();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGl.profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGl.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGl.minor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Point size = options.width > 0 ? SDL_Point{options.width, options.height} : fittedSize();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                 (options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (!state->window) {
    why = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  state->context = SDL_GL_CreateContext(state->window);
  if (!state->context) {
    why = std::string("no ") + kGl.name + " context (" + SDL_GetError() + ")";
    return nullptr;
  }
  keepGlDriverLoaded();
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (SDL_GameController* c = SDL_GameControllerOpen(i))
        state->controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
  for (int i = 0; i < SDL_NumSensors() && !state->accelerometer; ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) state->accelerometer = SDL_SensorOpen(i);
#ifdef __EMSCRIPTEN__
  watchDeviceTilt();
#endif
  return std::unique_ptr<Window>(new Window(std::move(state)));
}

int Window::width() const {
  int w = 0, h = 0;
  state_->drawableSize(w, h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  state_->drawableSize(w, h);
  return h;
}

void Window::swap() { SDL_GL_SwapWindow(state_->window); }

void Window::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void Window::rumble(float strength, float seconds) {
  auto level = static_cast<Uint16>(clamp01(strength) * 0xFFFF);
  auto ms = static_cast<Uint32>(seconds * 1000);
  // A controller without motors says so and stays still.
  for (auto& [id, c] : state_->controllers) SDL_GameControllerRumble(c, level, level, ms);
}

void Window::toggleFullScreen() {
  SDL_SetWindowFullscreen(state_->window, fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullScreen() const {
  // This SDL flag includes the bit for ordinary full screen, so either mode counts.
  return (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setTextInput(bool on) {
  // Does nothing when the state already matches, so it can be called every frame.
  if (on == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  on ? SDL_StartTextInput() : SDL_StopTextInput();
}

std::vector<WindowEvent> Window::poll() {
  std::vector<WindowEvent> out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) translate(&e, out);
  // Runs once per poll, after the queue is empty, so a tilt event is always last in the list.
  readTilt(out);
  return out;
}

void Window::translate(const void* sdlEvent, std::vector<WindowEvent>& out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  using K = WindowEvent::Kind;
  State& s = *state_;
  switch (e.type) {
    case SDL_QUIT:
      out.push_back({.kind = K::Quit});
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back({.kind = K::FocusLost});
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back({.kind = K::FocusGained});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Only the left button acts as a pointer, and mouse events that SDL makes from touches are
      // dropped, since the finger cases report those.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      out.push_back(
          {.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp,
           .at = s.pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Carries the left button's state so that a drag can be told from a plain move.
      out.push_back({.kind = K::PointerMove,
                     .at = s.pixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                     .down = (e.motion.state & SDL_BUTTON_LMASK) != 0});
      break;
    case SDL_MOUSEWHEEL:
      out.push_back({.kind = K::Wheel, .value = static_cast<float>(e.wheel.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, so 0.5 on a drawable 1920 wide is
      // 960.
      Vec2 at{e.tfinger.x * static_cast<float>(width()),
              e.tfinger.y * static_cast<float>(height())};
      int id = s.fingerPointer(e.tfinger.fingerId);
      K kind = e.type == SDL_FINGERDOWN ? K::PointerDown
               : e.type == SDL_FINGERUP ? K::PointerUp
                                        : K::PointerMove;
      out.push_back({.kind = kind, .pointer = id, .at = at, .down = kind != K::PointerUp});
      // Erased only after the event has taken its id, so the release carries the same id as the
      // press.
      if (kind == K::PointerUp) s.fingers.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The name comes from the key's symbol, not its place on the keyboard, so letters follow the
      // user's layout.
      out.push_back({.kind = K::Key,
                     .name = SDL_GetKeyName(e.key.keysym.sym),
                     .down = e.type == SDL_KEYDOWN,
                     .repeat = e.key.repeat != 0,
                     .ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0});
      break;
    case SDL_TEXTINPUT:
      out.push_back({.kind = K::Text, .name = e.text.text});
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added pad this field is a device index, while for a removed one it is the instance
      // id; hence the lookup here and the direct find below.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
        s.controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = s.controllers.find(e.cdevice.which); it != s.controllers.end()) {
        SDL_GameControllerClose(it->second);
        s.controllers.erase(it);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = buttonName(e.cbutton.button))
        out.push_back({.kind = K::Key, .name = name, .down = e.type == SDL_CONTROLLERBUTTONDOWN});
      break;
    case SDL_CONTROLLERAXISMOTION:
      // A raw 16384 becomes about 0.5. No dead zone is applied, so small stick drift is passed on.
      if (const char* name = axisName(e.caxis.axis))
        out.push_back({.kind = K::Axis,
                       .name = name,
                       .value = std::clamp(e.caxis.value / kAxisMax, -1.0f, 1.0f)});
      break;
    default:
      break;
  }
}

// Tilt: the sideways pull of gravity, -1 (left side down) to 1, when an accelerometer is there.
// In the browser it comes from the page's deviceorientation events instead.
void Window::readTilt(std::vector<WindowEvent>& out) {
#ifdef __EMSCRIPTEN__
  std::optional<float> reading = deviceTilt();
  // Empty until the page has sent its first orientation event.
  if (!reading) return;
  float tilt = *reading;
#else
  if (!state_->accelerometer) return;
  float data[3] = {};
  if (SDL_SensorGetData(state_->accelerometer, data, 3) != 0) return;
  // A pull of 4.905 along the sensor's x axis gives 0.5; shaking can exceed gravity, so the result
  // is clamped.
  float tilt = std::clamp(data[0] / kStandardGravity, -1.0f, 1.0f);
#endif
  // Compared with the last value sent, so slow turning adds up: after 0.50, a reading of 0.505 is
  // dropped but 0.512 goes out.
  if (std::fabs(tilt - state_->tilt) < 0.01f) return;
  state_->tilt = tilt;
  out.push_back({.kind = WindowEvent::Kind::Axis, .name = "Tilt", .value = tilt});
}

// Seconds from an unspecified start, so only the difference between two calls means anything.
double Window::now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// The browser paces frames itself (requestAnimationFrame); a sleep there would only block the page.
void Window::sleep(double seconds) {
#ifndef __EMSCRIPTEN__
  // Cut to whole milliseconds: 0.0167 waits 16, and anything under 0.001 becomes a delay of 0.
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
#else
  (void)seconds;
#endif
}

}  // namespace dv::engine
