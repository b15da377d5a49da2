#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "imagefiles/ByteSource.h"

namespace kestrel {

// Reads the text lines of an image file: a line ends at a carriage return, a
// carriage return and line feed, or a line feed alone (what the tools on Unix
// write), and Ctrl-Z ends the file as its physical end does.
class TextLineReader {
 public:
  explicit TextLineReader(IByteSource& source);

  // True at the physical end and in front of a Ctrl-Z.
  bool Eof();
  // The next line without its line end; empty at the end of the file.
  std::string ReadLine();

 private:
  // True when a byte is buffered (refills the buffer as needed).
  bool Fill();

  IByteSource& source_;
  std::vector<std::uint8_t> buf_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
};

}  // namespace kestrel
