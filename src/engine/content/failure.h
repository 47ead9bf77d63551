// Loading stops at the first fault in the content; the fault travels as a LoadFailure to the
// loader's entry point, which hands it out as a ContentError.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"

namespace dv::engine::loader {

// Where something was written: the file, and the scene path of the object it belongs to. The
// file's name lives elsewhere (the scene builder's names, the build list, a constant), so places
// made for every object and field copy no file name.
struct Place {
  std::string_view file;
  std::string objectPath;
};

struct LoadFailure {
  ContentError error;
};

[[noreturn]] void fail(const Place& at, std::string field, std::string message);

// The path of a child; a root's path is its own name.
std::string joinPath(std::string_view parent, std::string_view name);

// "field.key", or the key alone when there is no field.
std::string joinField(std::string_view field, std::string_view key);

// "field[index]"
std::string indexed(std::string_view field, std::size_t index);

// The names as a list for a message, the nearest to `written` first (fewest letters to change,
// then in their own order), so a misspelling's fix leads.
std::string nearestFirst(std::vector<std::string> names, std::string_view written);

}  // namespace dv::engine::loader
