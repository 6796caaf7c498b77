// The content test of the SDR family: records of two digits and a derivation
// code of a capital and a capital or digit ("02TP", "09F1"), never a GSI
// word ("110001+").
#include <cctype>
#include <string_view>

#include "core/lines.h"
#include "import/readers.h"

namespace kavu {
namespace {

// A line of nothing but blanks and control bytes (the STX some downloads
// start with, the ^Z they end with).
bool Empty(std::string_view line) {
  for (unsigned char c : line) {
    if (c > ' ') return false;
  }
  return true;
}

// The second character of a record's derivation code ("TP", "F1").
bool Upper(unsigned char c) { return std::isupper(c) || std::isdigit(c); }

}  // namespace

bool LooksLikeSdr(std::string_view content) {
  LineReader lines(content);
  std::size_t records = 0, others = 0;
  for (std::string_view line; lines.Next(line) && records + others < 50;) {
    if (Empty(line)) continue;
    const bool record = line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                        std::isdigit(static_cast<unsigned char>(line[1])) &&
                        std::isupper(static_cast<unsigned char>(line[2])) &&
                        Upper(line[3]) && line.find(',') > 4;
    ++(record ? records : others);
  }
  return records > 0 && records >= others;
}

}  // namespace kavu
