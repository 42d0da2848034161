#pragma once
// Records what the game sees of the pointer and the back key into an input script, frame by
// frame, so that playing the file back gives the same phases in the same frames.
//
// The script has one pointer: the recorder follows the first finger that goes down while none is
// followed (the mouse's touch on a desktop) until it ends; other fingers are not recorded. Moves
// are recorded while the pointer is down, once per frame at the frame's position.
//
// The file is written as the run goes (flushed every frame that adds events) and closed by
// Finish, so a run that stops early still leaves every event but the closing brackets.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/detail/InputScriptFormat.h"

namespace ts {

class InputRecorder {
 public:
  // Throws std::runtime_error naming the file when it cannot be created.
  explicit InputRecorder(std::string path);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Called once per frame with the frame's fixed input.
  void Capture(std::uint64_t frame, const Input& input);
  // Closes the file; later captures are dropped. Runs once.
  void Finish();
  const std::string& Path() const { return path_; }

 private:
  void Write(const ScriptEvent& event);

  std::string path_;
  std::ofstream out_;
  bool wroteAny_ = false;
  bool wroteThisFrame_ = false;
  bool finished_ = false;
  std::optional<int> followedFinger_;
  bool background_ = false;  // the app state last written
};

}  // namespace ts
