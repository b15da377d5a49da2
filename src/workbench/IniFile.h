#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "workbench/ISettingsStore.h"

namespace kestrel {

// The settings file in the INI form that Windows programs write. Unlike a
// parse-and-rewrite INI library this changes only the line a write touches:
// every other line, its comments, letter case and line ends stay byte for byte.
// Sections and keys match without regard to case; a written key is replaced in
// place, a new key goes at the end of its section, a new section at the end of
// the file; nothing is ever removed. Each call reads the file afresh and each
// write is in the file when it returns.
class IniFile : public ISettingsStore {
 public:
  void SetFileName(const std::filesystem::path& fileName) { fileName_ = fileName; }
  const std::filesystem::path& FileName() const { return fileName_; }

  void SetSection(const std::string& section) override { section_ = section; }

  std::string ReadString(const std::string& key, const std::string& def) override;
  void WriteString(const std::string& key, const std::string& value) override;
  int ReadInteger(const std::string& key, int def) override;
  void WriteInteger(const std::string& key, int value) override;
  bool ReadBool(const std::string& key, bool def) override;
  void WriteBool(const std::string& key, bool value) override;

  // A whole decimal number in int range, or def.
  static int ParseInteger(const std::string& text, int def);

 private:
  struct Line {
    std::string text;  // without its line end
    std::string eol;   // "\r\n", "\n" or empty for a last line without one
  };

  // The file's lines (none when there is no file); nullopt when a file is
  // there but cannot be read.
  std::optional<std::vector<Line>> Load() const;
  // As Load, but raises ESettingsWrite where Load gives nullopt.
  std::vector<Line> LoadForWrite() const;
  void Store(const std::vector<Line>& lines) const;
  bool Find(const std::string& key, std::string& value) const;

  std::filesystem::path fileName_;
  std::string section_;
};

}  // namespace kestrel
