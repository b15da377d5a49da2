#pragma once

#include "link/TCom.h"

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

// The programmer link itself in that role.
class ComStartupLink : public IStartupLink {
 public:
  explicit ComStartupLink(TCom& com) : com_(com) {}
  void Connect() override { com_.Connect(); }
  void Disconnect() override { com_.Disconnect(); }
  bool Connected() const override { return com_.CPort.Connected(); }

 private:
  TCom& com_;
};

}  // namespace kestrel
