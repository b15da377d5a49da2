#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrel::qvsim {

// The card's microcontroller as the programmer reaches it: a programming
// session that the programmer's mode commands open and close, and the
// memories behind it.
class Controller {
 public:
  virtual ~Controller() = default;

  // The programmer sent "M" + digit: the chip enters or leaves its session.
  virtual void Mode(char digit) = 0;
  // Power is gone (card pulled): the session ends as it would on a reset.
  virtual void EndSession() = 0;
  // A command while the programmer talks to the controller, arrived at nowUs
  // (none when nobody keeps the time: the chip is then always ready). The
  // reply payload, or nullopt for silence; workUs gets how long the chip is
  // busy before the reply can start.
  virtual std::optional<std::string> Execute(const std::string& command,
                                             std::optional<std::int64_t> nowUs,
                                             std::int64_t& workUs) = 0;
  virtual void Erase() = 0;
  // Programs the loader image from word 0 and what the install sets after it.
  virtual void InstallLoader() = 0;
  // The loader in program memory would run and answer "M4".
  virtual bool LoaderRuns() const { return HoldsLoader(); }

  std::vector<std::uint16_t>& Prog() { return prog_; }
  std::vector<std::uint16_t>& Data() { return data_; }
  bool HoldsLoader() const;

 protected:
  Controller(int progWords, int dataBytes, std::uint16_t blankWord, const char* loader);
  // The loader image's words as a fresh install writes them.
  std::span<const std::uint16_t> LoaderWords() const { return loader_; }

  std::vector<std::uint16_t> prog_;
  std::vector<std::uint16_t> data_;

 private:
  std::vector<std::uint16_t> loader_;
};

// The command's hexadecimal field at [pos, pos + len); nullopt when the
// command is too short or the field is not hexadecimal.
std::optional<unsigned> HexField(const std::string& command, std::size_t pos, std::size_t len);

}  // namespace kestrel::qvsim
