/*
 * Carries the file, object path and field of a content failure both as separate strings and folded
 * into one what() message.
 */
#pragma once
// A content file that cannot be used: names the file, the object path and the field.
#include <stdexcept>
#include <string>

namespace ts {

class ContentError : public std::runtime_error {
 public:
  // The base is initialised first, so Compose reads the strings before they are moved into the
  // members.
  ContentError(std::string file, std::string objectPath, std::string field,
               const std::string& message)
      : std::runtime_error(Compose(file, objectPath, field, message)),
        file_(std::move(file)),
        objectPath_(std::move(objectPath)),
        field_(std::move(field)) {}
  const std::string& File() const { return file_; }
  const std::string& ObjectPath() const { return objectPath_; }
  const std::string& Field() const { return field_; }

 private:
  // An empty path or field prints as a dash: "a.txt", "", "", "bad" gives "a.txt: object '-':
  // field '-': bad".
  static std::string Compose(const std::string& file, const std::string& path,
                             const std::string& field, const std::string& message) {
    std::string s = file;
    s += ": object '" + (path.empty() ? std::string("-") : path) + "'";
    s += ": field '" + (field.empty() ? std::string("-") : field) + "'";
    s += ": " + message;
    return s;
  }
  std::string file_, objectPath_, field_;
};

}  // namespace ts
