#pragma once
// The engine layers of one run, installed in frame order (input first), and what the frame
// loop asks of them: a window's frame pacing and screenshots.
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Options.h"

namespace ts {
class AssetStore;
class ComponentRegistry;
class Engine;
}  // namespace ts

namespace ts::app {

// An option whose value the layers cannot use (an unreadable input script, say): exit status 1.
class LayerOptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No display to open a window on: the run cannot start (the message names --headless).
class WindowUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Layers {
 public:
  virtual ~Layers() = default;
  virtual AssetStore& Assets() = 0;
  virtual bool HasWindow() const = 0;
  // Seconds since the previous frame of a window run, after pacing to the target frame rate;
  // the first frame starts at once with one frame's time at that rate.
  virtual float WaitForNextFrame() = 0;
  // A PNG of this frame's drawing, written at the end of the frame.
  virtual void RequestScreenshot(const std::string& file) = 0;
  // A PNG of the last drawn state, now.
  virtual void ScreenshotNow(const std::string& file) = 0;
  // Whether a screenshot could not be written (already logged).
  virtual bool ScreenshotFailed() const = 0;
  // After the engine's shutdown: flush recordings, close devices.
  virtual void Finish() = 0;
};

void RegisterLayerComponents(ComponentRegistry& registry);
std::unique_ptr<Layers> InstallLayers(Engine& engine, const Options& options,
                                      const std::string& contentDir);

}  // namespace ts::app
