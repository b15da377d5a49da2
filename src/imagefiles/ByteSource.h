#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <utility>

namespace kestrel {

// A readable file of single bytes. Failures raise IoError.
class IByteSource {
 public:
  virtual ~IByteSource() = default;
  virtual std::int64_t Size() = 0;
  virtual std::int64_t Position() = 0;
  // A position past the end is allowed; reading there fails.
  virtual void Seek(std::int64_t pos) = 0;
  // Up to n bytes; fewer only at the end of the file.
  virtual std::size_t Read(std::uint8_t* buf, std::size_t n) = 0;

  // Exactly n bytes, or the read-past-end failure.
  void ReadExact(std::uint8_t* buf, std::size_t n);
};

// Bytes held in memory (fuzzers, tests).
class MemorySource : public IByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  MemorySource(const void* data, std::size_t size)
      : bytes_(static_cast<const std::uint8_t*>(data), size) {}

  std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
  std::int64_t Position() override { return pos_; }
  void Seek(std::int64_t pos) override;
  std::size_t Read(std::uint8_t* buf, std::size_t n) override;

 private:
  std::span<const std::uint8_t> bytes_;
  std::int64_t pos_ = 0;
};

// A file on disk, opened for reading on first use (so a failure to open
// surfaces inside the reader) and closed by the destructor.
class FileSource : public IByteSource {
 public:
  explicit FileSource(std::string path) : path_(std::move(path)) {}
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::int64_t Size() override;
  std::int64_t Position() override;
  void Seek(std::int64_t pos) override;
  std::size_t Read(std::uint8_t* buf, std::size_t n) override;

 private:
  std::FILE* File();

  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace kestrel
