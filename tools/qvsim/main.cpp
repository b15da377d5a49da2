// qvsim: the programmer emulator on a pseudo-terminal. Prints the terminal's
// path and lists it where Kestrel's port list looks for extra ports.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "qvsim/PtyServer.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

void Usage() {
  std::cout << "usage: qvsim [options]\n"
               "  --model TEXT            first identity line (a QV2000 when it holds 2000)\n"
               "  --info TEXT             second identity line\n"
               "  --serial TEXT           third identity line\n"
               "  --stamp HHHHHH          firmware stamp it runs (101004 is the carried image's)\n"
               "  --no-pace               answer at once instead of at 115200 baud\n"
               "  --no-card               report an empty card slot\n"
               "  --silent                answer nothing\n"
               "  --silent-after N        answer N commands, then nothing\n"
               "  --miss-keepalives N     leave N keep-alives unanswered\n"
               "  --short-replies N       cut the next N replies short\n"
               "  --nonhex-replies N      make the next N replies non-hexadecimal\n"
               "  --wrong-replies N       change the last digit of the next N replies\n"
               "  --silent-after-lines N  stop answering after N firmware upload lines\n"
               "  --no-registry           do not list the terminal for Kestrel\n";
}

int Count(const char* s) { return std::atoi(s); }

std::filesystem::path RegistryDir() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::filesystem::path base =
      runtime && *runtime ? runtime : std::filesystem::temp_directory_path();
  return base / "kestrel-qvsim";
}

}  // namespace

int main(int argc, char** argv) {
  using kestrel::qvsim::SimConfig;
  SimConfig config;
  bool pace = true;
  bool registry = true;
  bool noCard = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--model") {
      config.model = next();
    } else if (a == "--info") {
      config.info = next();
    } else if (a == "--serial") {
      config.serial = next();
    } else if (a == "--stamp") {
      unsigned long v = std::strtoul(next(), nullptr, 16);
      config.stamp = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                      static_cast<std::uint8_t>(v)};
    } else if (a == "--no-pace") {
      pace = false;
    } else if (a == "--no-card") {
      noCard = true;
    } else if (a == "--silent") {
      config.silent = true;
    } else if (a == "--silent-after") {
      config.silentAfterCommands = Count(next());
    } else if (a == "--miss-keepalives") {
      config.missKeepAlives = Count(next());
    } else if (a == "--short-replies") {
      config.shortReplies = Count(next());
    } else if (a == "--nonhex-replies") {
      config.nonHexReplies = Count(next());
    } else if (a == "--wrong-replies") {
      config.wrongReplies = Count(next());
    } else if (a == "--silent-after-lines") {
      config.silentAfterUploadLines = Count(next());
    } else if (a == "--no-registry") {
      registry = false;
    } else {
      Usage();
      return a == "--help" || a == "-h" ? 0 : 2;
    }
  }

  kestrel::qvsim::PtyServer server(config, pace);
  std::string error;
  if (!server.Open(&error)) {
    std::cerr << "qvsim: " << error << "\n";
    return 1;
  }
  if (noCard) server.WithSim([](kestrel::qvsim::QvSim& s) { s.Blank().SetInserted(false); });

  std::filesystem::path entry;
  if (registry) {
    std::error_code ec;
    std::filesystem::create_directories(RegistryDir(), ec);
    entry = RegistryDir() / ("qvsim-" + std::to_string(getpid()));
    std::ofstream(entry) << server.Path() << "\n";
  }
  std::cout << server.Path() << std::endl;

  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  server.Run(g_stop);

  if (!entry.empty()) {
    std::error_code ec;
    std::filesystem::remove(entry, ec);
  }
  server.WithSim([](kestrel::qvsim::QvSim& s) {
    std::cout << "bytes in " << s.BytesIn() << ", out " << s.BytesOut() << ", wire time "
              << s.WireTimeUs() / 1000.0 << " ms\n";
    return 0;
  });
  return 0;
}
