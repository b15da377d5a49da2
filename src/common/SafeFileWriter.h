#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrel {

// Replaces the file at path with the given bytes, or leaves it as it was: the
// bytes go to a new file in the same folder, which is then renamed over the
// target. An existing target that may not be written fails as it would if it
// were opened for writing. Failures raise std::system_error with the system's
// error number; the temporary file is removed then.
void ReplaceFileContents(const std::string& path, const std::uint8_t* data, std::size_t size);

}  // namespace kestrel
