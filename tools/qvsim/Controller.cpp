#include "qvsim/Controller.h"

#include <algorithm>
#include <stdexcept>

#include "link/QvCommands.h"
#include "resources/Resources.h"

namespace kestrel::qvsim {

Controller::Controller(int progWords, int dataBytes, std::uint16_t blankWord, const char* loader)
    : prog_(static_cast<std::size_t>(progWords), blankWord),
      data_(static_cast<std::size_t>(dataBytes), 0xFF) {
  const auto bytes = resources::Find(loader);
  if (bytes.empty() || bytes.size() % 2 != 0)
    throw std::logic_error(std::string("no usable loader image ") + loader);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    loader_.push_back(static_cast<std::uint16_t>(bytes[i] | bytes[i + 1] << 8));
}

bool Controller::HoldsLoader() const {
  return loader_.size() <= prog_.size() &&
         std::equal(loader_.begin(), loader_.end(), prog_.begin());
}

std::optional<unsigned> HexField(const std::string& command, std::size_t pos, std::size_t len) {
  if (command.size() < pos + len) return std::nullopt;
  const auto v = qv::HexValue(std::string_view(command).substr(pos, len));
  if (!v || *v < 0) return std::nullopt;
  return static_cast<unsigned>(*v);
}

}  // namespace kestrel::qvsim
