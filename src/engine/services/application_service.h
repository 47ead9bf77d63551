// What the game asks of the application: URLs to open and the request to quit. Every URL is
// recorded (headless that is all that happens); with launching on, it goes to the system's opener
// (url_opener.h).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/running.h"

namespace dv::engine {

class ApplicationService : public Running<ApplicationService> {
 public:
  explicit ApplicationService(bool launchUrls) : launchUrls_(launchUrls) {}
  ~ApplicationService();

  // The application service of the running engine, or null.
  static ApplicationService* current();

  void openUrl(std::string_view url);
  // The last URL asked for, or the empty string.
  const std::string& lastUrl() const { return lastUrl_; }
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // The request, once: the front end that acts on it takes it.
  bool takeQuitRequest() { return std::exchange(quitRequested_, false); }
  // Collects openers that have finished, so none is left a zombie.
  void reap();

 private:
  bool launchUrls_;
  std::string lastUrl_;
  bool quitRequested_ = false;
  std::vector<int> openers_;  // process ids of running openers
};

}  // namespace dv::engine
