#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/AsOrdinaryUser.h"
#include "support/TempDir.h"

namespace kestrel::testing_files {

// A fresh folder per test, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

  static void WriteFile(const std::filesystem::path& p, const std::string& data) {
    TempDir::WriteTo(p, data);
  }
  static std::string ReadFile(const std::filesystem::path& p) { return TempDir::Read(p.string()); }

  // Runs body as the user "nobody" when the tests run as root.
  void ExpectAsOrdinaryUser(const std::function<std::string()>& body) {
    testing_support::ExpectAsOrdinaryUser(dir_, body);
  }

  TempDir temp_;
  std::filesystem::path dir_ = temp_.Path;
};

}  // namespace kestrel::testing_files
