#pragma once

namespace kestrel {

// The stored sounds of the main window (WaveList).
class ISoundList {
 public:
  virtual ~ISoundList() = default;
  // Starts the first sound and returns at once; silent where there is no audio.
  virtual void PlayFirst() = 0;
};

}  // namespace kestrel
