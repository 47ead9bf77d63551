// The loader's own reader of a content file's JSON, for the files as content writes them: a few
// times faster than the library's parser and building the doc directly. What it does not read
// exactly as the library would (bad JSON, a key written twice, nesting deeper than allowed, "\u"
// escapes, a byte order mark, whole numbers of 19 digits or more) it leaves to the library.
#pragma once

#include <optional>
#include <string>

#include "engine/content/json_doc.h"

namespace dv::engine::loader {

// The doc, or nothing when the library's parser must read the text (and report its fault).
// `text` lies in `arena` followed by a NUL; the doc takes the arena.
std::optional<JsonDoc> scanJson(std::unique_ptr<BlockArena>& arena, std::string_view text,
                                int maxDepth);

}  // namespace dv::engine::loader
