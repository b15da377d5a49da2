#pragma once

// Checks of unwritable and unreadable files mean nothing to root, who may
// write anywhere, and the tests often run as root. This runs a check in a
// child process as the user "nobody" instead. Include with the tests folder
// on the include path; POSIX only.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace kestrel::testing_support {

// Hands folder (and everything in it) to that user, then runs body, which
// returns what went wrong or "" when all is well. Run as an ordinary user
// already, body simply runs in the child.
inline void ExpectAsOrdinaryUser(const std::filesystem::path& folder,
                                 const std::function<std::string()>& body) {
  EXPECT_EXIT(
      {
        if (geteuid() == 0) {
          constexpr uid_t kNobody = 65534;
          for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
            (void)lchown(e.path().c_str(), kNobody, kNobody);
          }
          if (chown(folder.c_str(), kNobody, kNobody) != 0 || setgid(kNobody) != 0 ||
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

}  // namespace kestrel::testing_support
