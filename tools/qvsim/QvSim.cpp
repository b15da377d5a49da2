#include "qvsim/QvSim.h"

#include "link/QvCommands.h"

namespace kestrel::qvsim {

namespace {

constexpr std::size_t kMemorySize = 0x8000;
constexpr unsigned kMemoryBase = 0x8000;
constexpr std::size_t kStampOffset = 19;
// The query reply carries the stamp from character 39.
constexpr std::size_t kStampColumn = 38;

}  // namespace

int CommandLength(char first) {
  switch (first) {
    case '*':
    case 'K':
    case 'I':
      return 1;
    case 'M':
      return 2;
    case 'E':  // "ErA"
    case 'R':
      return 3;
    case 'D':
    case 'd':
    case 'Q':
    case 'G':
    case 'g':
      return 5;
    case 'L':
    case 'P':
    case 'X':
    case 'W':
    case 'w':
      return 7;
    case 'Y':
      return 9;
    default:
      return 0;
  }
}

QvSim::QvSim(SimConfig config)
    : config_(std::move(config)), memory_(kMemorySize, 0xFF), written_(kMemorySize, false) {}

bool QvSim::Take(int& counter) {
  if (counter == kForever) return true;
  if (counter > 0) {
    --counter;
    return true;
  }
  return false;
}

bool QvSim::Answering() {
  if (config_.silent) return false;
  ++commands_;
  if (config_.silentAfterCommands != kForever && commands_ > config_.silentAfterCommands) {
    config_.silent = true;
    return false;
  }
  return true;
}

void QvSim::Send(std::string_view bytes) {
  for (char c : bytes) out_.push_back(static_cast<std::uint8_t>(c));
  bytesOut_ += bytes.size();
}

int QvSim::PopOutput() {
  if (out_.empty()) return -1;
  int c = out_.front();
  out_.pop_front();
  return c;
}

std::string QvSim::TakeOutput() {
  std::string s(out_.begin(), out_.end());
  out_.clear();
  return s;
}

void QvSim::Reset() {
  if (upload_ == UploadStatus::Receiving) FinishUpload();
  mode_ = SimMode::Text;
  noise_.clear();
  pending_.clear();
  inCommand_ = false;
  out_.clear();
}

void QvSim::Receive(std::string_view bytes) {
  bytesIn_ += bytes.size();
  for (char c : bytes) {
    if (mode_ == SimMode::Text) {
      if (c == '\r') {
        std::string line;
        line.swap(pending_);
        TextLine(line);
      } else if (static_cast<unsigned char>(c) >= 32) {
        // Keep a runaway line from growing without end.
        if (pending_.size() < 256) pending_ += c;
      }
      continue;
    }
    if (!inCommand_) {
      // Between commands only "@" starts one. A text command there means the
      // host has started over (a new connection): back to text mode.
      if (c == '@') {
        inCommand_ = true;
        pending_.clear();
        noise_.clear();
      } else if (c == '\r') {
        std::string line;
        line.swap(noise_);
        if (line.rfind("QVAT", 0) == 0) {
          mode_ = SimMode::Text;
          TextLine(line);
        }
      } else if (static_cast<unsigned char>(c) >= 32 && noise_.size() < 256) {
        noise_ += c;
      }
      continue;
    }
    if (pending_.empty() && CommandLength(c) == 0) {
      inCommand_ = c == '@';
      continue;
    }
    pending_ += c;
    if (static_cast<int>(pending_.size()) == CommandLength(pending_[0])) {
      inCommand_ = false;
      std::string cmd;
      cmd.swap(pending_);
      BinaryCommand(cmd);
    }
  }
}

void QvSim::TextLine(const std::string& line) {
  if (line.rfind("QVAT", 0) != 0) return;
  textLog_.push_back(line);
  const bool uploading = line.rfind("QVATU", 0) == 0;
  // Any command but a poll after the upload lines ends the upload.
  if (!uploading && upload_ == UploadStatus::Receiving && line != "QVAT") FinishUpload();
  if (!Answering()) return;
  if (line == "QVAT") {
    Send(">");
  } else if (line == "QVAT!V#") {
    Send(config_.model + "\r\n" + config_.info + "\r\n" + config_.serial + "\r\n");
  } else if (line == "QVATQ") {
    std::string reply = config_.queryLine;
    if (reply.empty()) {
      reply = "Quorvalis QV2000 firmware, version stamp";
      reply.resize(kStampColumn, ' ');
      reply += qv::Hex4(config_.stamp[0] * 256u + config_.stamp[1]) + qv::Hex2(config_.stamp[2]);
    }
    Send(reply + "\r\n");
  } else if (uploading) {
    UploadLine(line.substr(5));
    ++uploadLines_;
    if (config_.silentAfterUploadLines != kForever &&
        uploadLines_ >= config_.silentAfterUploadLines)
      config_.silent = true;
  } else if (line == "QVAT%") {
    mode_ = SimMode::Binary;
    pending_.clear();
    inCommand_ = false;
  } else {
    Send("?\r\n");
  }
}

void QvSim::UploadLine(const std::string& hex) {
  if (upload_ != UploadStatus::Receiving) {
    upload_ = UploadStatus::Receiving;
    std::fill(written_.begin(), written_.end(), false);
    highest_ = 0;
  }
  auto address =
      qv::HexValue(std::string_view(hex).substr(0, std::min<std::size_t>(4, hex.size())));
  if (!address || hex.size() < 4 || hex.size() % 2 != 0 ||
      *address < static_cast<int>(kMemoryBase)) {
    upload_ = UploadStatus::BadLength;
    return;
  }
  std::size_t at = static_cast<std::size_t>(*address) - kMemoryBase;
  for (std::size_t k = 4; k + 1 < hex.size(); k += 2, ++at) {
    auto byte = qv::HexValue(std::string_view(hex).substr(k, 2));
    if (!byte || at >= kMemorySize) {
      upload_ = UploadStatus::BadLength;
      return;
    }
    memory_[at] = static_cast<std::uint8_t>(*byte);
    written_[at] = true;
    highest_ = std::max(highest_, at + 1);
  }
}

UploadStatus QvSim::Evaluate() const {
  // The header says how much follows it and what it sums to; the image is good
  // only when exactly that much came and the sum holds.
  const std::size_t length = memory_[2] | (memory_[3] << 8);
  const std::size_t total = length + 4;
  bool complete = total == highest_ && total > kStampOffset + 2;
  for (std::size_t i = 0; complete && i < total; ++i) complete = written_[i];
  if (!complete) return UploadStatus::BadLength;
  unsigned sum = 0;
  for (std::size_t i = 2; i < total; ++i) sum = (sum + memory_[i]) & 0xFFFF;
  if (sum != static_cast<unsigned>(memory_[0] | (memory_[1] << 8)))
    return UploadStatus::BadChecksum;
  return UploadStatus::Good;
}

UploadStatus QvSim::Upload() const {
  return upload_ == UploadStatus::Receiving ? Evaluate() : upload_;
}

void QvSim::FinishUpload() {
  upload_ = Evaluate();
  // The new firmware runs from here on.
  if (upload_ == UploadStatus::Good)
    config_.stamp = {memory_[kStampOffset], memory_[kStampOffset + 1], memory_[kStampOffset + 2]};
}

void QvSim::BinaryCommand(const std::string& cmd) {
  binLog_.push_back(cmd);
  timedLog_.push_back({NowUs(), cmd});
  if (cmd == "*") {
    ++keepAlives_;
    if (config_.silent) return;
    if (Take(config_.missKeepAlives)) return;
    if (Answering()) Send("!");
    return;
  }
  if (!Answering()) return;
  std::optional<std::string> payload;
  if (cmd[0] == 'D' || cmd[0] == 'd') {
    if (cmd[0] == 'D') display_ = cmd.substr(1);
    payload = std::string();
  } else if (cmd == "K") {
    payload = std::to_string(card_->CardStatus());
  } else {
    payload = nowUs_ ? card_->ExecuteAt(cmd, nowUs_()) : card_->Execute(cmd);
    const std::int64_t work = card_->WorkTimeUs(cmd);
    if (work > 0) {
      chipUs_ += work;
      pendingWorkUs_ += work;
    }
  }
  if (!payload) return;
  std::string p = *payload;
  if (!p.empty() && Take(config_.wrongReplies)) {
    char& last = p.back();
    last = last == '0' ? '1' : '0';
  }
  if (!p.empty() && Take(config_.nonHexReplies)) p.assign(p.size(), 'Z');
  std::size_t count = p.size();
  if (!p.empty() && Take(config_.shortReplies)) p.resize(p.size() / 2);
  Send(std::string(1, static_cast<char>(count)) + p);
}

}  // namespace kestrel::qvsim
