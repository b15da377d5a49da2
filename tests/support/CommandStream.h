#pragma once

// The programmer's command log condensed into one line that reads as the steps
// of an operation: per-element commands fold into runs such as
// "(R04 I) x 1024", each pause of 1 ms or more shows as "+200ms" after the
// command it follows, display addresses inside a run are counted ("D x 65"),
// keep-alives are left out and blanks show as "_" ("d____").

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qvsim/QvSim.h"

namespace kestrel::stream {

// Commands whose tail is an address or a value that changes per element:
// inside a run only this prefix is shown.
inline std::string Key(const std::string& c) {
  static const char* const perElement[] = {"L00", "L01", "R04", "R05", "Y40", "Y48", "Y28", "Y20",
                                           "YC0", "YA0", "X",   "Q",   "W",   "G",   "w",   "g"};
  for (const char* p : perElement) {
    if (c.rfind(p, 0) == 0) return p;
  }
  return c;
}

// "D" and four hexadecimal digits: the programmer's display address.
inline bool IsDisplayAddress(const std::string& c) {
  if (c.size() != 5 || c[0] != 'D') return false;
  for (std::size_t i = 1; i < 5; ++i) {
    const char h = c[i];
    if (!((h >= '0' && h <= '9') || (h >= 'A' && h <= 'F'))) return false;
  }
  return true;
}

struct Token {
  std::string text;
  std::string key;
  std::int64_t gapMs = 0;  // to the next command
  int displaysBefore = 0;  // display addresses folded into this token
  std::vector<std::string> displays;
};

inline std::string Visible(std::string s) {
  for (char& ch : s) {
    if (ch == ' ') ch = '_';
  }
  return s;
}

inline std::string Gap(std::int64_t ms) { return ms >= 1 ? " +" + std::to_string(ms) + "ms" : ""; }

inline std::vector<Token> Tokens(const std::vector<qvsim::TimedCommand>& log, std::size_t from,
                                 std::int64_t endUs) {
  std::vector<qvsim::TimedCommand> cmds;
  for (std::size_t i = from; i < log.size(); ++i) {
    if (log[i].command != "*") cmds.push_back(log[i]);
  }
  std::vector<Token> out;
  std::vector<std::string> pendingDisplays;
  for (std::size_t i = 0; i < cmds.size(); ++i) {
    const std::int64_t next = i + 1 < cmds.size() ? cmds[i + 1].us : endUs;
    const std::int64_t gapUs = next >= cmds[i].us ? next - cmds[i].us : 0;
    const std::int64_t gap = (gapUs + 500) / 1000;
    if (IsDisplayAddress(cmds[i].command)) {
      // Its pause belongs to the command before it.
      if (!out.empty()) out.back().gapMs += gap;
      pendingDisplays.push_back(cmds[i].command);
      continue;
    }
    Token t{cmds[i].command, Key(cmds[i].command), gap, static_cast<int>(pendingDisplays.size()),
            pendingDisplays};
    pendingDisplays.clear();
    out.push_back(std::move(t));
  }
  for (const std::string& d : pendingDisplays) out.push_back({d, d, 0, 0, {}});
  return out;
}

inline bool SameStep(const Token& a, const Token& b) {
  return a.key == b.key && a.gapMs == b.gapMs;
}

// Repetitions of tokens [i, i + p) from i on. The last one may end in a
// longer pause when the group ends without one: the pause after the run.
inline int Repeats(const std::vector<Token>& t, std::size_t i, std::size_t p) {
  int reps = 1;
  for (std::size_t j = i + p; j + p <= t.size(); j += p) {
    for (std::size_t k = 0; k < p; ++k) {
      const bool lastOfGroup = k + 1 == p;
      if (t[i + k].key != t[j + k].key) return reps;
      if (t[i + k].gapMs == t[j + k].gapMs) continue;
      if (!lastOfGroup || t[i + k].gapMs != 0) return reps;
      return reps + 1;  // ends the run
    }
    ++reps;
  }
  return reps;
}

// The condensed line of the commands logged from index from on; with endUs,
// the time it ends, the pause after the last command shows too.
inline std::string Condensed(const std::vector<qvsim::TimedCommand>& log, std::size_t from = 0,
                             std::int64_t endUs = -1) {
  const std::vector<Token> t = Tokens(log, from, endUs);
  std::string out;
  auto add = [&out](const std::string& s) {
    if (!out.empty()) out += ' ';
    out += s;
  };
  for (std::size_t i = 0; i < t.size();) {
    std::size_t bestP = 0;
    int bestReps = 1;
    for (std::size_t p = 1; p <= 6 && i + 2 * p <= t.size(); ++p) {
      const int reps = Repeats(t, i, p);
      if (reps >= 2 && p * reps > bestP * bestReps) {
        bestP = p;
        bestReps = reps;
      }
    }
    if (bestP == 0) {
      for (const std::string& d : t[i].displays) add(d);
      add(Visible(t[i].text) + Gap(t[i].gapMs));
      ++i;
      continue;
    }
    std::string group;
    for (std::size_t k = 0; k < bestP; ++k) {
      if (k > 0) group += ' ';
      group += Visible(t[i + k].key) + Gap(t[i + k].gapMs);
    }
    int displays = 0;
    for (std::size_t k = i; k < i + bestP * bestReps; ++k) displays += t[k].displaysBefore;
    const std::size_t end = i + bestP * static_cast<std::size_t>(bestReps);
    add((bestP > 1 ? "(" + group + ")" : group) + " x " + std::to_string(bestReps));
    if (displays > 0) add("D x " + std::to_string(displays));
    if (t[end - 1].gapMs != t[i + bestP - 1].gapMs) out += Gap(t[end - 1].gapMs);
    i = end;
  }
  return out;
}

}  // namespace kestrel::stream
