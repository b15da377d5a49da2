#include "imagefiles/TextLineReader.h"

namespace kestrel {

namespace {
constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kLf = 10;
constexpr std::uint8_t kCtrlZ = 26;
constexpr std::size_t kChunk = 16384;
}  // namespace

TextLineReader::TextLineReader(IByteSource& source) : source_(source), buf_(kChunk) {}

bool TextLineReader::Fill() {
  if (pos_ < len_) return true;
  len_ = source_.Read(buf_.data(), buf_.size());
  pos_ = 0;
  return len_ > 0;
}

bool TextLineReader::Eof() { return !Fill() || buf_[pos_] == kCtrlZ; }

std::string TextLineReader::ReadLine() {
  std::string line;
  while (Fill()) {
    // Take everything up to the next line end or Ctrl-Z in one go.
    std::size_t start = pos_;
    while (pos_ < len_ && buf_[pos_] != kCr && buf_[pos_] != kLf && buf_[pos_] != kCtrlZ) ++pos_;
    line.append(reinterpret_cast<const char*>(buf_.data() + start), pos_ - start);
    if (pos_ == len_) continue;
    if (buf_[pos_] == kCtrlZ) return line;  // left in place: the file ends here
    const std::uint8_t end = buf_[pos_++];
    if (end == kCr && Fill() && buf_[pos_] == kLf) ++pos_;
    return line;
  }
  return line;
}

}  // namespace kestrel
