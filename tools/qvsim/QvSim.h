#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qvsim/BlankCard.h"
#include "qvsim/ICardModel.h"

namespace kestrel::qvsim {

inline constexpr int kForever = -1;

// The programmer as the link sees it. Fault switches that take a count apply to
// that many next events; kForever applies to all of them.
struct SimConfig {
  std::string model = "QV2000 Smartcard Programmer";
  std::string info = "Quorvalis Systems";
  std::string serial = "00001234";
  // Stamp of the firmware it runs; the carried image has 10 10 04.
  std::array<std::uint8_t, 3> stamp{0x10, 0x10, 0x03};
  // When set, the whole firmware query reply line (without its CR LF) in place
  // of the one built from the stamp: for malformed or short stamp fields.
  std::string queryLine;

  bool silent = false;                 // answers nothing at all
  int silentAfterCommands = kForever;  // answers this many commands, then nothing
  int silentAfterUploadLines = kForever;
  int missKeepAlives = 0;  // keep-alives left unanswered
  int shortReplies = 0;    // replies that lose the second half of their payload
  int nonHexReplies = 0;   // replies whose payload is not hexadecimal
  int wrongReplies = 0;    // replies of the right length with a different value
  bool portGone = false;   // the port has disappeared (read by the ports)
  // A USB serial adapter's latency timer: each reply becomes readable this
  // long after it was produced (applied by the ports).
  int replyLatencyMs = 0;
};

enum class SimMode { Text, Binary };

// A binary command as it reached the programmer, with the time it arrived.
struct TimedCommand {
  std::int64_t us;
  std::string command;
};
enum class UploadStatus { None, Receiving, Good, BadLength, BadChecksum };

// Bytes of each binary command after "@", by its first letter; 0 for an
// unknown letter.
int CommandLength(char first);

class QvSim {
 public:
  static constexpr int kBaud = 115200;
  static constexpr int kBitsPerByte = 10;  // start, 8 data, stop

  explicit QvSim(SimConfig config = {});
  // The slot points into the object itself, so a copy would share a dangling card.
  QvSim(const QvSim&) = delete;
  QvSim& operator=(const QvSim&) = delete;

  // The time source of the programmer's log and of its chips' write times; the
  // in-process port hands it the virtual clock. Unset, the time stands at 0.
  void SetClock(std::function<std::int64_t()> nowUs) { nowUs_ = std::move(nowUs); }
  std::int64_t NowUs() const { return nowUs_ ? nowUs_() : 0; }

  SimConfig& Config() { return config_; }
  const SimConfig& Config() const { return config_; }
  // The card in the slot; nullptr puts the blank stand-in back.
  void SetCard(ICardModel* card) { card_ = card ? card : &blank_; }
  BlankCard& Blank() { return blank_; }

  // Bytes from the host; replies queue up in the output.
  void Receive(std::string_view bytes);
  int PopOutput();  // -1 when empty
  std::string TakeOutput();
  void DiscardOutput() { out_.clear(); }
  // The host dropped RTS and closed: text mode again, as on power-up.
  void Reset();

  SimMode Mode() const { return mode_; }
  std::array<std::uint8_t, 3> Stamp() const { return config_.stamp; }
  // None before any upload line; while lines come, how what came so far reads.
  UploadStatus Upload() const;
  int UploadLines() const { return uploadLines_; }
  const std::vector<std::string>& TextCommands() const { return textLog_; }
  const std::vector<std::string>& BinaryCommands() const { return binLog_; }
  // The same commands, each with its arrival time.
  const std::vector<TimedCommand>& TimedCommands() const { return timedLog_; }
  int KeepAlives() const { return keepAlives_; }
  std::string DisplayText() const { return display_; }

  // Traffic in both directions and the time it takes on the line.
  std::uint64_t BytesIn() const { return bytesIn_; }
  std::uint64_t BytesOut() const { return bytesOut_; }
  static double ByteTimeUs() { return 1e6 * kBitsPerByte / kBaud; }
  double WireTimeUs() const { return static_cast<double>(bytesIn_ + bytesOut_) * ByteTimeUs(); }
  // Time the card's chips were busy (their WorkTimeUs), counted apart.
  std::int64_t ChipTimeUs() const { return chipUs_; }
  // Chip time not yet waited out by a paced port; taking it clears it.
  std::int64_t TakeWorkTimeUs() {
    const std::int64_t us = pendingWorkUs_;
    pendingWorkUs_ = 0;
    return us;
  }
  void ResetCounters() {
    bytesIn_ = bytesOut_ = 0;
    chipUs_ = 0;
  }

 private:
  void TextLine(const std::string& line);
  void UploadLine(const std::string& hex);
  void FinishUpload();
  UploadStatus Evaluate() const;
  void BinaryCommand(const std::string& cmd);
  void Send(std::string_view bytes);
  bool Answering();
  static bool Take(int& counter);

  SimConfig config_;
  BlankCard blank_;
  ICardModel* card_ = &blank_;
  SimMode mode_ = SimMode::Text;
  std::string pending_;
  std::string noise_;
  bool inCommand_ = false;
  std::deque<std::uint8_t> out_;
  int commands_ = 0;
  int keepAlives_ = 0;
  std::string display_;
  std::vector<std::string> textLog_;
  std::vector<std::string> binLog_;
  std::vector<TimedCommand> timedLog_;
  std::function<std::int64_t()> nowUs_;
  std::vector<std::uint8_t> memory_;
  std::vector<bool> written_;
  std::size_t highest_ = 0;
  UploadStatus upload_ = UploadStatus::None;
  int uploadLines_ = 0;
  std::uint64_t bytesIn_ = 0;
  std::uint64_t bytesOut_ = 0;
  std::int64_t chipUs_ = 0;
  std::int64_t pendingWorkUs_ = 0;
};

}  // namespace kestrel::qvsim
