#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrel::qvsim {

// What sits in the programmer's card slot. The engine handles the line, the
// keep-alive, the display ("D", "d") and the card status ("K", through
// CardStatus); every other binary-mode command, the mode commands included,
// goes to Execute. The card models (Cards.h) implement this.
class ICardModel {
 public:
  virtual ~ICardModel() = default;
  // The card-status value the programmer reports for "K".
  virtual int CardStatus() const = 0;
  // A binary-mode command without its "@", already cut to its fixed length.
  // The reply payload (the engine adds the count byte), or nullopt for silence.
  virtual std::optional<std::string> Execute(const std::string& command) = 0;
  // The same with the time the command reached the programmer, in
  // microseconds, when the programmer keeps a clock: a model whose chips need
  // time between writes takes it here. Without it the chips are always ready.
  virtual std::optional<std::string> ExecuteAt(const std::string& command, std::int64_t /*nowUs*/) {
    return Execute(command);
  }
  // How long the chips are busy with a command before the reply can start (a
  // write cycle, an erase), in microseconds. Paced ports hold the reply back
  // that long, and the engine counts it with the line's time.
  virtual std::int64_t WorkTimeUs(const std::string& /*command*/) const { return 0; }
};

}  // namespace kestrel::qvsim
