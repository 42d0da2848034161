/*
 * Gives tests a readable order of engine callbacks across objects. Each callback of a Recorder
 * appends its label and the event, with the frame number where it matters for timing, as in
 * "r.start@3". The journal belongs to the process and not to a world, so entries stay until a test
 * clears them.
 */
#pragma once
// Test components that write what happens to them into a shared journal.
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"

namespace ts::testing {

// Inline with a local static, so all test files that include it share one vector.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Component {
 public:
  std::string label = "r";
  int counter = 0;
  Ref<GameObject> target;
  std::vector<float> numbers;

  // Without this description, scene files could not set the fields and "Bump" could not be called
  // by name.
  static void Describe(TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label)
        .Field("target", &Recorder::target)
        .Field("numbers", &Recorder::numbers)
        .State("counter", &Recorder::counter)
        .Operation("Bump", &Recorder::Bump);
  }
  void Bump() {
    Journal().push_back(label + ".bump@" + std::to_string(GetEngine().FrameCount()));
    ++counter;
  }
  void OnCreate() override { Journal().push_back(label + ".create"); }
  void OnStart() override {
    Journal().push_back(label + ".start@" + std::to_string(GetEngine().FrameCount()));
  }
  void OnFrame() override {
    Journal().push_back(label + ".frame@" + std::to_string(GetEngine().FrameCount()));
  }
  void OnPhysicsStep() override {
    Journal().push_back(label + ".step@" + std::to_string(GetEngine().FrameCount()));
  }
  void OnQuit() override { Journal().push_back(label + ".quit"); }
  void OnDestroy() override { Journal().push_back(label + ".destroy"); }
};

inline void RegisterRecorder(ComponentRegistry& r) {
  r.Add<Recorder>("Recorder");
}

}  // namespace ts::testing
