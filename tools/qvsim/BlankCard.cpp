#include "qvsim/BlankCard.h"

namespace kestrel::qvsim {

std::optional<std::string> BlankCard::Execute(const std::string& c) {
  if (c.empty()) return std::nullopt;
  switch (c[0]) {
    case 'L':  // the word or byte as written
      return c.substr(3, 4);
    case 'R':
      return c == "R05" ? std::string("00FF") : std::string("3FFF");
    case 'Y': {
      const std::string b2 = c.substr(3, 2);
      if (c.compare(1, 4, "AC53") == 0) return std::string("5300");
      const std::string op = c.substr(1, 2);
      if (op == "20" || op == "28" || op == "A0" || op == "58") return b2 + "FF";
      if (op == "30") return b2 + "00";
      return b2 + c.substr(7, 2);
    }
    case 'X':
      return c.substr(5, 2);
    case 'Q':
    case 'G':
    case 'g':
      return std::string("FF");
    default:  // modes, erase, address moves, direct writes: a bare count of 0
      return std::string();
  }
}

}  // namespace kestrel::qvsim
