/*
 * Checks and parses JSON text, and shortens values and library errors for messages. ParseJsonText
 * first scans the text for its nesting depth without building a tree, then parses it and turns
 * library exceptions into JsonTextError with a cleaned message. Both JsonExcerpt overloads share
 * one template, which appends pieces until a character budget is passed and then cuts the result.
 */
#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>
#include <string>

namespace ts {
namespace {

constexpr std::size_t kMessageLimit = 200;
constexpr int kExcerptDepth = 2;
constexpr std::size_t kExcerptItems = 4;

// Library messages quote the bytes they stopped at: keep them short and plain text.
std::string PlainMessage(std::string_view what) {
  if (what.starts_with("[json.exception.")) {
    const auto close = what.find("] ");
    if (close != std::string_view::npos) what.remove_prefix(close + 2);
  }
  std::string out;
  for (const char c : what.substr(0, kMessageLimit)) {
    const auto u = static_cast<unsigned char>(c);
    // Works byte by byte, so a two-byte UTF-8 character becomes two question marks.
    out += u < 0x20 || u >= 0x7F ? '?' : c;
  }
  if (what.size() > kMessageLimit) out += "...";
  return out;
}

// The budget is tested between pieces, so out may overshoot it; Excerpt makes the final cut. Two
// levels are opened and the third is abbreviated: [[[1]]] gives [[[...]]].
template <class Json>
void AppendExcerpt(const Json& value, int depth, std::size_t budget, std::string& out) {
  if (out.size() > budget) return;
  if (value.is_array() || value.is_object()) {
    const bool array = value.is_array();
    if (value.empty()) {
      out += array ? "[]" : "{}";
      return;
    }
    if (depth >= kExcerptDepth) {
      out += array ? "[...]" : "{...}";
      return;
    }
    out += array ? '[' : '{';
    std::size_t shown = 0;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (shown > 0) out += ',';
      // The comma is already written at this point: [1,2,3,4,5] gives [1,2,3,4,...].
      if (shown == kExcerptItems || out.size() > budget) {
        out += "...";
        break;
      }
      if (!array) {
        // The key goes through the string branch, so it is quoted, escaped and shortened like a
        // value.
        AppendExcerpt(Json(it.key()), depth + 1, budget, out);
        out += ':';
      }
      AppendExcerpt(*it, depth + 1, budget, out);
      ++shown;
    }
    out += array ? ']' : '}';
    return;
  }
  if (value.is_string()) {
    const auto& s = value.template get_ref<const typename Json::string_t&>();
    // Only the start of a long string is quoted; dump() escapes it.
    const Json head(s.substr(0, budget + 1));
    // The cut may split a UTF-8 sequence; the replace handler keeps dump from throwing on it.
    out += head.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  out += value.dump();  // a number, true, false or null: short, and no nesting
}

template <class Json>
std::string Excerpt(const Json& value, std::size_t maxChars) {
  std::string out;
  AppendExcerpt(value, 0, maxChars, out);
  if (out.size() > maxChars) {
    out.resize(maxChars);
    out += "...";
  }
  return out;
}

}  // namespace

// Brackets inside strings don't count, and a backslash keeps the next quote from ending the
// string. [[1],{}] gives 2; unmatched closers can't push the depth below 0.
int JsonNestingDepth(std::string_view text, int stopAbove) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) {
          deepest = depth;
          if (deepest > stopAbove) return deepest;
        }
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

nlohmann::json ParseJsonText(std::string_view text, int nestingLimit) {
  // With a limit of 100, depth 100 passes and 101 throws.
  if (JsonNestingDepth(text, nestingLimit) > nestingLimit)
    throw JsonTextError("arrays and objects nest deeper than " + std::to_string(nestingLimit) +
                        " levels");
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors, and numbers beyond the range of a double ("1e400").
    throw JsonTextError(PlainMessage(e.what()));
  }
}

std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxChars) {
  return Excerpt(value, maxChars);
}

std::string JsonExcerpt(const nlohmann::ordered_json& value, std::size_t maxChars) {
  return Excerpt(value, maxChars);
}

}  // namespace ts
