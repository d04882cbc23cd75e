// Parsing JSON that came from outside (a file, a console line) without trusting its shape: the
// nesting depth is checked by a flat scan before the parser (and anything that walks the result
// recursively, such as dump()) ever sees it, so a document of 10^5 brackets is an error, not a
// stack overflow.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vx {

// Deeper than any document the game writes or authors (the save is 3 deep, catalogues 4).
inline constexpr int kJsonMaxDepth = 64;

// True when arrays and objects in `text` nest at most `maxDepth` levels; brackets inside strings
// do not count. Says nothing about validity otherwise.
bool JsonDepthWithin(std::string_view text, int maxDepth = kJsonMaxDepth);

// `text` parsed as a J (any nlohmann basic_json), or nullopt with *error (if given) saying why:
// nested too deeply, or not valid JSON (which includes text that is not UTF-8). Never throws.
template <class J>
std::optional<J> ParseJsonBounded(std::string_view text, std::string* error, int maxDepth = kJsonMaxDepth) {
  if (!JsonDepthWithin(text, maxDepth)) {
    if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  J doc = J::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    if (error) *error = "not valid JSON (or not UTF-8)";
    return std::nullopt;
  }
  return doc;
}

}  // namespace vx
