#include "imagefiles/ByteSource.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "imagefiles/ImageTypes.h"

namespace kestrel {

void IByteSource::ReadExact(std::uint8_t* buf, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    std::size_t part = Read(buf + got, n - got);
    if (part == 0) throw ReadPastEndError();
    got += part;
  }
}

void MemorySource::Seek(std::int64_t pos) {
  if (pos < 0) throw SystemIoError(EINVAL);
  pos_ = pos;
}

std::size_t MemorySource::Read(std::uint8_t* buf, std::size_t n) {
  auto size = static_cast<std::int64_t>(bytes_.size());
  if (pos_ >= size) return 0;
  auto part = static_cast<std::size_t>(size - pos_);
  if (part > n) part = n;
  std::memcpy(buf, bytes_.data() + pos_, part);
  pos_ += static_cast<std::int64_t>(part);
  return part;
}

std::FILE* FileSource::File() {
  if (file_ == nullptr) {
    // Some systems open a folder for reading; it is no image file.
    std::error_code ec;
    if (std::filesystem::is_directory(path_, ec)) throw SystemIoError(EISDIR);
    errno = 0;
    file_ = std::fopen(path_.c_str(), "rb");
    if (file_ == nullptr) throw SystemIoError(errno);
  }
  return file_;
}

FileSource::~FileSource() {
  if (file_ != nullptr) std::fclose(file_);
}

std::int64_t FileSource::Size() {
  std::FILE* f = File();
  long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) throw SystemIoError(errno);
  long end = std::ftell(f);
  if (end < 0) throw SystemIoError(errno);
  if (std::fseek(f, here, SEEK_SET) != 0) throw SystemIoError(errno);
  return end;
}

std::int64_t FileSource::Position() {
  long here = std::ftell(File());
  if (here < 0) throw SystemIoError(errno);
  return here;
}

void FileSource::Seek(std::int64_t pos) {
  if (pos < 0 || pos > static_cast<std::int64_t>(LONG_MAX)) throw SystemIoError(EINVAL);
  if (std::fseek(File(), static_cast<long>(pos), SEEK_SET) != 0) throw SystemIoError(errno);
}

std::size_t FileSource::Read(std::uint8_t* buf, std::size_t n) {
  std::FILE* f = File();
  errno = 0;
  std::size_t got = std::fread(buf, 1, n, f);
  if (got < n && std::ferror(f)) throw SystemIoError(errno);
  return got;
}

}  // namespace kestrel
