// qvsim: the programmer emulator on a pseudo-terminal. Prints the terminal's
// path and lists it where Kestrel's port list looks for extra ports.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "qvsim/Cards.h"
#include "qvsim/PtyServer.h"

namespace {

std::atomic<bool> g_stop{false};
// Set by SIGUSR1 (pull the card) and SIGUSR2 (put it back); applied by the main loop.
std::atomic<int> g_slot{0};

void OnSignal(int) { g_stop = true; }
void OnPull(int) { g_slot = 1; }
void OnInsert(int) { g_slot = 2; }

void Usage() {
  std::cout
      << "usage: qvsim [options]\n"
         "  --model TEXT            first identity line (a QV2000 when it holds 2000)\n"
         "  --info TEXT             second identity line\n"
         "  --serial TEXT           third identity line\n"
         "  --stamp HHHHHH          firmware stamp it runs (101004 is the carried image's)\n"
         "  --no-pace               answer at once instead of at 115200 baud\n"
         "  --reply-latency MS      hold each reply MS milliseconds after it is produced,\n"
         "                          as a USB serial adapter's latency timer does (16 is\n"
         "                          the usual default, 1 the low-latency setting)\n"
         "  --card CODE             a card of that type in the slot (10, 11, 12, 15, 20 to 25);\n"
         "                          without it an erased stand-in that answers every command\n"
         "  --image MEM=FILE        start the card's memory from a binary file: MEM is prog\n"
         "                          (little-endian words), data or eep (one byte each)\n"
         "  --config-word HHHH      start a PIC card with this configuration word\n"
         "  --locked                start an AVR card with both lock bits programmed\n"
         "  --loader                start the card with its EEPROM loader installed\n"
         "  --no-card               start with the card slot empty\n"
         "  --silent                answer nothing\n"
         "  --silent-after N        answer N commands, then nothing\n"
         "  --miss-keepalives N     leave N keep-alives unanswered\n"
         "  --short-replies N       cut the next N replies short\n"
         "  --nonhex-replies N      make the next N replies non-hexadecimal\n"
         "  --wrong-replies N       change the last digit of the next N replies\n"
         "  --silent-after-lines N  stop answering after N firmware upload lines\n"
         "  --no-registry           do not list the terminal for Kestrel\n"
         "  --command-log FILE      write each binary command to FILE as it arrives, one a line\n"
         "While it runs, the card is pulled by a line \"remove\" on standard input or by\n"
         "SIGUSR1, and put back by a line \"insert\" or by SIGUSR2.\n";
}

struct ImageArg {
  kestrel::qvsim::CardMemory memory;
  std::string file;
};

bool ParseImage(const std::string& arg, ImageArg& out) {
  const auto eq = arg.find('=');
  if (eq == std::string::npos) return false;
  const std::string mem = arg.substr(0, eq);
  using kestrel::qvsim::CardMemory;
  if (mem == "prog")
    out.memory = CardMemory::Prog;
  else if (mem == "data")
    out.memory = CardMemory::Data;
  else if (mem == "eep")
    out.memory = CardMemory::Eep;
  else
    return false;
  out.file = arg.substr(eq + 1);
  return !out.file.empty();
}

// Builds the card the options ask for; exits with a message on bad input.
std::unique_ptr<kestrel::qvsim::SimCard> BuildCard(int code, const std::vector<ImageArg>& images,
                                                   const char* configWord, bool locked,
                                                   bool loader) {
  auto fail = [](const std::string& why) {
    std::cerr << "qvsim: " << why << "\n";
    std::exit(2);
  };
  auto card = kestrel::qvsim::MakeCard(code);
  if (!card) fail("no card type " + std::to_string(code));
  if (configWord && !card->IsPic()) fail("--config-word needs a PIC card");
  if (locked && card->IsPic()) fail("--locked needs an AVR card");
  try {
    if (loader) card->InstallLoader();
    for (const ImageArg& image : images) {
      std::ifstream in(image.file, std::ios::binary);
      if (!in) fail("cannot read " + image.file);
      const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
      card->LoadImage(image.memory, bytes);
    }
    if (configWord) {
      char* end = nullptr;
      const unsigned long v = std::strtoul(configWord, &end, 16);
      if (!*configWord || *end || v > 0x3FFF) fail("configuration word must be 0 to 3FFF");
      card->ConfigWord() = static_cast<std::uint16_t>(v);
    }
    if (locked) card->SetLockBits(true, true);
  } catch (const std::length_error& e) {
    fail(e.what());
  }
  return card;
}

void SetInserted(kestrel::qvsim::PtyServer& server, kestrel::qvsim::SimCard* card, bool in) {
  server.WithSim([&](kestrel::qvsim::QvSim& s) {
    if (card)
      card->SetInserted(in);
    else
      s.Blank().SetInserted(in);
    return 0;
  });
  std::cout << (in ? "card inserted" : "card removed") << std::endl;
}

int Count(const char* s) { return std::atoi(s); }

// The binary commands from index from on, one a line; bytes outside printable
// ASCII as \xNN, so that a line is always one command.
std::size_t LogCommands(kestrel::qvsim::PtyServer& server, std::ofstream& log, std::size_t from) {
  return server.WithSim([&](kestrel::qvsim::QvSim& s) {
    const auto& all = s.BinaryCommands();
    for (std::size_t i = from; i < all.size(); ++i) {
      for (const char c : all[i]) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && u != '\\') {
          log << c;
        } else {
          static const char* const kDigits = "0123456789ABCDEF";
          log << "\\x" << kDigits[u >> 4] << kDigits[u & 0xF];
        }
      }
      log << '\n';
    }
    log.flush();
    return all.size();
  });
}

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
  int cardCode = 0;
  std::vector<ImageArg> images;
  const char* configWord = nullptr;
  bool locked = false;
  bool loader = false;
  const char* commandLog = nullptr;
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
    } else if (a == "--reply-latency") {
      const char* ms = next();
      char* end = nullptr;
      const long v = std::strtol(ms, &end, 10);
      if (!*ms || *end || v < 0 || v > 10000) {
        std::cerr << "qvsim: reply latency must be 0 to 10000 ms\n";
        return 2;
      }
      config.replyLatencyMs = static_cast<int>(v);
    } else if (a == "--no-card") {
      noCard = true;
    } else if (a == "--card") {
      const char* code = next();
      char* end = nullptr;
      cardCode = static_cast<int>(std::strtol(code, &end, 10));
      if (!*code || *end || cardCode == 0) {
        std::cerr << "qvsim: no card type " << code << "\n";
        return 2;
      }
    } else if (a == "--image") {
      ImageArg image;
      if (!ParseImage(next(), image)) {
        Usage();
        return 2;
      }
      images.push_back(image);
    } else if (a == "--config-word") {
      configWord = next();
    } else if (a == "--locked") {
      locked = true;
    } else if (a == "--loader") {
      loader = true;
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
    } else if (a == "--command-log") {
      commandLog = next();
    } else {
      Usage();
      return a == "--help" || a == "-h" ? 0 : 2;
    }
  }

  if (cardCode == 0 && (!images.empty() || configWord || locked || loader)) {
    std::cerr << "qvsim: --image, --config-word, --locked and --loader need --card\n";
    return 2;
  }
  std::unique_ptr<kestrel::qvsim::SimCard> card;
  if (cardCode != 0) card = BuildCard(cardCode, images, configWord, locked, loader);

  std::ofstream log;
  if (commandLog) {
    log.open(commandLog, std::ios::trunc);
    if (!log) {
      std::cerr << "qvsim: cannot write " << commandLog << "\n";
      return 2;
    }
  }
  std::size_t logged = 0;

  kestrel::qvsim::PtyServer server(config, pace);
  std::string error;
  if (!server.Open(&error)) {
    std::cerr << "qvsim: " << error << "\n";
    return 1;
  }
  server.WithSim([&](kestrel::qvsim::QvSim& s) {
    s.SetCard(card.get());
    return 0;
  });
  if (noCard) SetInserted(server, card.get(), false);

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
  sa.sa_handler = OnPull;
  sigaction(SIGUSR1, &sa, nullptr);
  sa.sa_handler = OnInsert;
  sigaction(SIGUSR2, &sa, nullptr);
  server.Start();

  bool readStdin = true;
  std::string line;
  while (!g_stop) {
    if (log.is_open()) logged = LogCommands(server, log, logged);
    if (const int slot = g_slot.exchange(0)) SetInserted(server, card.get(), slot == 2);
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (!readStdin || poll(&p, 1, 100) <= 0) {
      if (!readStdin) usleep(100000);
      continue;
    }
    char buf[256];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      readStdin = false;  // no input (or closed): signals still work
      continue;
    }
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] != '\n') {
        if (line.size() < 64) line += buf[i];
        continue;
      }
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line == "remove")
        SetInserted(server, card.get(), false);
      else if (line == "insert")
        SetInserted(server, card.get(), true);
      else if (!line.empty())
        std::cerr << "qvsim: say \"remove\" or \"insert\"\n";
      line.clear();
    }
  }
  server.Stop();
  if (log.is_open()) LogCommands(server, log, logged);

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
