#pragma once
// Reading JSON from files that may be damaged or hostile. Every reader of the game and the
// engine parses through ParseJsonText, so no input can exhaust the stack (nesting is limited
// before the parser sees the text) or escape as a library exception, and every message quotes
// a value through JsonExcerpt, which stays short and never walks a deep tree.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ts {

// Deep enough for every file the engine writes or reads; far below what exhausts a stack.
inline constexpr int kJsonNestingLimit = 100;

// Text that is not usable JSON: a syntax error, a number beyond the range of a double, nesting
// beyond the limit. The message says what and where, in plain text.
class JsonTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses `text`; throws JsonTextError, never a library exception.
nlohmann::json ParseJsonText(std::string_view text, int nestingLimit = kJsonNestingLimit);

// `value` for a message: at most `maxChars` characters, arrays and objects shown to a small
// depth with "..." for the rest.
std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxChars = 80);
std::string JsonExcerpt(const nlohmann::ordered_json& value, std::size_t maxChars = 80);

// The deepest nesting of arrays and objects in `text`, counted without parsing (strings are
// skipped); stops counting once `stopAbove` is passed and returns that depth.
int JsonNestingDepth(std::string_view text, int stopAbove);

}  // namespace ts
