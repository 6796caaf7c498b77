/*
 * Byte-wise text helpers: trimming spaces, ASCII upper case, fixed-width and aligned columns, and
 * splitting lines into fields. The padding helpers act in place on the tail of out from a given
 * offset, so a caller can build a line column by column; FixedWidth and NumberWidth run
 * AppendFixed and PadBehind on a fresh string. The view-returning SplitFields gives views into
 * line, which stay valid only while line is unchanged.
 */
#include "core/text.h"

#include <algorithm>

namespace kavu {

std::string_view TrimView(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // An empty or all-space text gives the empty view.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string FixedWidth(std::string_view text, std::size_t width) {
  std::string out;
  AppendFixed(out, text, width);
  return out;
}

std::string NumberWidth(std::string_view text, std::size_t width) {
  std::string out(text);
  PadBehind(out, 0, width);
  return out;
}

void PadBehind(std::string& out, std::size_t from, std::size_t width) {
  // from must not exceed out.size(), or the subtraction wraps.
  const std::size_t size = out.size() - from;
  if (size < width) out.append(width - size, ' ');
}

void PadInFront(std::string& out, std::size_t from, std::size_t width) {
  const std::size_t size = out.size() - from;
  if (size < width) out.insert(from, width - size, ' ');
}

void AppendFixed(std::string& out, std::string_view text, std::size_t width) {
  const std::size_t from = out.size();
  out.append(text.substr(0, width));
  PadBehind(out, from, width);
}

namespace {

// The decision is taken on the untrimmed length, the padding on the trimmed
// text: ' ab ' in 5 gives '   ab'.
std::string Align(std::string_view text, int width, bool right) {
  // A negative width means no alignment. For ' ab ' in 5: the size 4 is below 5, the core is "ab",
  // and the pad is 3.
  if (width < 0 || text.size() >= static_cast<std::size_t>(width)) return std::string(text);
  const std::string_view core = TrimView(text);
  const std::string pad(static_cast<std::size_t>(width) - core.size(), ' ');
  return right ? pad + std::string(core) : std::string(core) + pad;
}

}  // namespace

std::string RString(std::string_view text, int width) { return Align(text, width, true); }

std::string LString(std::string_view text, int width) { return Align(text, width, false); }

std::string NumberColumn(std::string_view text, int width) {
  std::string out = RString(TrimView(text), width);
  // "12345" in 5 comes back unchanged from RString and becomes " 12345"; "12" becomes "   12" and
  // gets no extra space.
  if (out.empty() || out.front() != ' ') out.insert(0, 1, ' ');
  return out;
}

int KTraCCG(std::string_view text) {
  for (const char c : TrimView(text)) {
    // An empty or all-space text gives 0.
    if (!((c >= '0' && c <= '9') || c == '.')) return 1;
  }
  return 0;
}

namespace {

// Tabs turned into spaces and runs of spaces reduced to one, in place.
void Normalise(std::string& line) {
  std::size_t size = 0;
  for (char c : line) {
    if (c == '\t') c = ' ';
    // The comparison is with the last byte already written, so a run collapses to one space;
    // writing at size never overtakes the byte being read.
    if (c == ' ' && size > 0 && line[size - 1] == ' ') continue;
    line[size++] = c;
  }
  line.resize(size);
}

template <typename Add>
void EachField(std::string_view text, Add add) {
  // An empty text gives no fields at all, not one empty field.
  if (text.empty()) return;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') {
      add(text.substr(start, i - start));
      start = i + 1;
    }
  }
  add(text.substr(start));
}

}  // namespace

void SplitFields(std::string& line, std::vector<std::string_view>& fields) {
  fields.clear();
  // Most lines are already normal: split in the pass that finds it out.
  const std::string_view text = line;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // At the first tab or double space, Normalise moves bytes, so the views found so far would
    // point at the wrong places; they are dropped and the line is split again.
    if (c == '\t' || (c == ' ' && i > 0 && text[i - 1] == ' ')) {
      Normalise(line);
      fields.clear();
      EachField(line, [&](std::string_view field) { fields.push_back(field); });
      return;
    }
    if (c == ' ') {
      fields.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // An empty line gives no fields.
  if (!text.empty()) fields.push_back(text.substr(start));
}

std::vector<std::string> SplitFields(std::string& line) {
  Normalise(line);
  std::vector<std::string> fields;
  EachField(line, [&](std::string_view field) { fields.emplace_back(field); });
  return fields;
}

std::string_view RecordField(std::string_view record, std::size_t k) {
  std::size_t start = 0;
  for (; k > 0; --k) {
    const std::size_t space = record.find(' ', start);
    // With fewer than k spaces, there is no field k.
    if (space == std::string_view::npos) return {};
    start = space + 1;
  }
  if (start > record.size()) return {};
  // Past the last space, find gives npos and substr clamps the count to the end of the record.
  return record.substr(start, record.find(' ', start) - start);
}

}  // namespace kavu
