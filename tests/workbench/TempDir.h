#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

namespace kestrel::testing_files {

// A fresh folder per test, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("kestrel-wb-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

  static void WriteFile(const std::filesystem::path& p, const std::string& data) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << data;
  }
  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Runs body in a child process as an ordinary user (nobody) when the tests
  // run as root, who could write anywhere; body returns what went wrong, or ""
  // when all is well. The test folder and its files are handed to that user.
  void ExpectAsOrdinaryUser(const std::function<std::string()>& body) {
    EXPECT_EXIT(
        {
          if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            for (const auto& e : std::filesystem::recursive_directory_iterator(dir_)) {
              (void)lchown(e.path().c_str(), kNobody, kNobody);
            }
            if (chown(dir_.c_str(), kNobody, kNobody) != 0 || setgid(kNobody) != 0 ||
                setuid(kNobody) != 0) {
              std::fputs("cannot become an ordinary user\n", stderr);
              std::_Exit(2);
            }
          }
          const std::string error = body();
          if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
          std::_Exit(error.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }

  std::filesystem::path dir_;
};

}  // namespace kestrel::testing_files
