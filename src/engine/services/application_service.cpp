/*
 * Passes the game's URL and quit requests to the running service, or drops them when there is
 * none, and keeps the ids of URL openers until they finish.
 */
#include "engine/services/application_service.h"

#include <algorithm>

#include "engine/services/url_opener.h"
#include "platform/runtime.h"

namespace dv::engine {

ApplicationService::~ApplicationService() { reap(); }

ApplicationService* ApplicationService::current() { return running(); }

void ApplicationService::openUrl(std::string_view url) {
  lastUrl_ = url;
  if (!launchUrls_) return;
  if (auto pid = startUrlOpener(lastUrl_)) openers_.push_back(*pid);
}

// The test itself collects a finished process, so its id must leave the list in the same pass.
void ApplicationService::reap() { std::erase_if(openers_, urlOpenerDone); }

}  // namespace dv::engine

namespace dv {

void Application::openUrl(std::string_view url) {
  if (auto* app = engine::ApplicationService::current()) app->openUrl(url);
}

void Application::quit() {
  if (auto* app = engine::ApplicationService::current()) app->requestQuit();
}

}  // namespace dv
