#pragma once

#include <stdexcept>
#include <string>

namespace kestrel {

// Raised when the settings file cannot be written; what() names the file.
class ESettingsWrite : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A store of string values by section and key. Every write is in the file when
// the call returns; reads never fail and fall back to the default.
class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;
  // The section that the following calls address.
  virtual void SetSection(const std::string& section) = 0;
  virtual std::string ReadString(const std::string& key, const std::string& def) = 0;
  virtual void WriteString(const std::string& key, const std::string& value) = 0;
  virtual int ReadInteger(const std::string& key, int def) = 0;
  virtual void WriteInteger(const std::string& key, int value) = 0;
  virtual bool ReadBool(const std::string& key, bool def) = 0;
  virtual void WriteBool(const std::string& key, bool value) = 0;
};

}  // namespace kestrel
