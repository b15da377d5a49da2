#include "common/SafeFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace kestrel {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(int err) { throw std::system_error(err, std::generic_category()); }

// Pushes the file's data to the disk, so the rename never publishes a file
// whose contents are still only in the cache. 0 or an error number.
int FlushToDisk(std::FILE* file) {
#if defined(_WIN32)
  return _commit(_fileno(file)) == 0 ? 0 : errno;
#else
  return fsync(fileno(file)) == 0 ? 0 : errno;
#endif
}

// Creates a file that did not exist before, next to target.
std::FILE* CreateTemporary(const fs::path& target, fs::path& tempPath) {
  static std::minstd_rand random{std::random_device{}()};
  int lastError = EEXIST;
  for (int attempt = 0; attempt < 100 && lastError == EEXIST; ++attempt) {
    tempPath = target;
    tempPath += ".~" + std::to_string(random() % 1000000) + ".tmp";
    errno = 0;
    if (std::FILE* f = std::fopen(tempPath.string().c_str(), "wbx")) return f;
    lastError = errno;
  }
  Fail(lastError);
}

}  // namespace

void ReplaceFileContents(const std::string& path, const std::uint8_t* data, std::size_t size) {
  fs::path target(path);
  std::error_code ec;
  // Write through a link to the file it names, as opening it would.
  if (fs::is_symlink(target, ec)) {
    fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  bool exists = fs::exists(target, ec);
  if (exists) {
    // Opening for update fails where replacing the contents would: a
    // read-only file, a folder.
    std::FILE* probe = std::fopen(target.string().c_str(), "r+b");
    if (probe == nullptr) Fail(errno);
    std::fclose(probe);
  }

  fs::path tempPath;
  std::FILE* file = CreateTemporary(target, tempPath);
  int err = 0;
  if (size > 0 && std::fwrite(data, 1, size, file) != size) err = errno != 0 ? errno : EIO;
  if (err == 0 && std::fflush(file) != 0) err = errno != 0 ? errno : EIO;
  if (err == 0) err = FlushToDisk(file);
  if (std::fclose(file) != 0 && err == 0) err = errno != 0 ? errno : EIO;
  if (err == 0 && exists) {
    fs::permissions(tempPath, fs::status(target, ec).permissions(), ec);
    ec.clear();
  }
  if (err == 0) {
    fs::rename(tempPath, target, ec);
    if (!ec) return;
  }
  std::error_code ignored;
  fs::remove(tempPath, ignored);
  if (err != 0) Fail(err);
  Fail(ec.value());
}

}  // namespace kestrel
