/*
 * Builds one JSON object per event and gives it to the opened file, the listener or both; with
 * neither it does nothing.
 */
#include "engine/core/Trace.h"

#include <nlohmann/json.hpp>

namespace ts {

bool Trace::Open(const std::string& path) {
  out_.open(path, std::ios::out | std::ios::trunc);
  return out_.is_open();
}

void Trace::Event(const std::string& name) {
  Event(name, nlohmann::json::object());
}

void Trace::Event(const std::string& name, nlohmann::json fields) {
  if (!Enabled()) return;
  nlohmann::json line = nlohmann::json::object();
  line["frame"] = frame_ ? frame_() : 0;
  line["event"] = name;
  // A field named frame or event replaces the value set above.
  for (auto& [k, v] : fields.items()) line[k] = v;
  if (out_.is_open()) {
    out_ << line.dump() << '\n';
    out_.flush();
  }
  if (listener_) listener_(line);
}

}  // namespace ts
