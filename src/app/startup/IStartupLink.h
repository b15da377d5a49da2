#pragma once

namespace kestrel {

// The link as start-up and shut-down use it.
class IStartupLink {
 public:
  virtual ~IStartupLink() = default;
  // Runs the whole connection sequence and reports its own failures.
  virtual void Connect() = 0;
  // Never fails.
  virtual void Disconnect() = 0;
  virtual bool Connected() const = 0;
};

}  // namespace kestrel
