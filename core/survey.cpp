/*
 * The survey's texts form one run of offsets: an offset below book.size() falls in the field
 * book's bytes, and any later one falls in made, which is only ever appended to, so a place once
 * handed out keeps naming the same bytes. A point stores only where its record line stands, and
 * View splits that line on demand into its name, code, note and observation fields. A report entry
 * stores where a point's name stands, plus either a message index or, for a line kept as it
 * stands, that line placed right after the name with its size in the four bytes before it.
 * AppendText rebuilds the text from either form, and Place reuses bytes already standing in the
 * current record, the book or made before keeping a new copy.
 */
#include "core/survey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/survey_math.h"
#include "core/text.h"

namespace kavu {

namespace {

// Where text stands within whole, if it does.
std::optional<std::uint64_t> Within(std::string_view whole, std::string_view text) {
  // std::less_equal gives a total order even on pointers into unrelated buffers, where the
  // built-in <= would be unspecified.
  const std::less_equal<const char*> notAfter;
  if (notAfter(whole.data(), text.data()) &&
      notAfter(text.data() + text.size(), whole.data() + whole.size())) {
    // A text starting 5 bytes into whole gives 5.
    return static_cast<std::uint64_t>(text.data() - whole.data());
  }
  return std::nullopt;
}

}  // namespace

// A million points and their report lines fit in little memory.
static_assert(sizeof(ComputedPoint) <= 40);
static_assert(sizeof(ReportEntry) <= 16);

std::string_view Survey::Record(const ComputedPoint& point) const {
  // The view runs to the end of whichever buffer holds the record, so the scan stops at the line
  // end that follows it there.
  const std::string_view rest = Text(point.record, std::string_view::npos);
  std::size_t end = 0;
  while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n') ++end;
  return rest.substr(0, end);
}

std::uint64_t Survey::KeepRecord(std::string_view record) {
  const std::uint64_t at = Keep(record);
  // The size of a record is not stored, so this '\n' is what lets Record and RecordFields find
  // where a kept line ends.
  made.push_back('\n');
  return at;
}

std::string_view Survey::Text(std::uint64_t at, std::size_t size) const {
  // A text lies wholly in one buffer; offsets from book.size() on index made.
  if (at < book.size()) return std::string_view(book).substr(at, size);
  return std::string_view(made).substr(at - book.size(), size);
}

std::uint64_t Survey::Keep(std::string_view text) {
  // The offset is taken before the append, so it names the text's first byte.
  const std::uint64_t at = book.size() + made.size();
  made.append(text);
  return at;
}

PointView Survey::View(const ComputedPoint& point) const {
  PointView view;
  view.point = &point;
  view.record = Record(point);
  // The record's first fields, in one pass up to its line end.
  std::array<std::string_view, 7> f;
  // Fields past the record's seventh are counted but not kept; missing ones stay empty.
  view.fields = RecordFields(view.record, f);
  const bool peg = point.kind() == PointKind::Peg;
  view.sighted = f[0];
  // A peg's field 0 is the sighted point, so its own name comes from field 5; either is cut to 12
  // characters.
  view.name = (peg ? f[5] : f[0]).substr(0, kNameWidth);
  view.code = point.words ? f[5] : std::string_view();
  view.note = point.words || peg ? f[6] : std::string_view();
  view.sixth = f[5];
  view.seventh = f[6];
  view.reading = f[1];
  view.distance = f[2];
  view.zenith = f[3];
  view.prism = f[4];
  return view;
}

double PointView::ReadingDegrees() const { return DecodePacked(Val(reading)).degrees; }
double PointView::ZenithDegrees() const { return DecodePacked(Val(zenith)).degrees; }
double PointView::DistanceMetres() const { return RoundEven(std::fabs(Val(distance)), 3); }
double PointView::PrismHeight() const { return Val(prism); }

void Survey::AppendText(std::string& out, const ReportEntry& entry) const {
  const std::string_view name = Point(entry);
  // Message 0 marks a line kept as it stands: its size was written in the 4 bytes just before the
  // name, and the line follows the name. memcpy reads them without assuming alignment.
  if (entry.message == 0) {
    std::uint32_t size = 0;
    std::memcpy(&size, Text(entry.at - sizeof size, sizeof size).data(), sizeof size);
    out.append(Text(entry.at + entry.size, size));
    return;
  }
  // Messages are stored as index + 1, so 0 stays free to mark a kept line.
  AppendPointLine(out, name, msg::kPointMessages[entry.message - 1]);
}

void AppendPointLine(std::string& out, std::string_view name, std::string_view message) {
  out.append(msg::kPoint);
  out.append(name);
  // "A1" gets 10 spaces; a name of 12 or more is appended whole, uncut.
  if (name.size() < kNameWidth) out.append(kNameWidth - name.size(), ' ');
  out.append(message);
}

std::string Survey::TextOf(const ReportEntry& entry) const {
  std::string text;
  AppendText(text, entry);
  return text;
}

ComputedPoint& Survey::AddPoint(std::string_view record, PointKind kind, double x, double y) {
  ComputedPoint point;
  point.record = KeepRecord(record);
  point.SetKind(kind);
  point.x = x;
  point.y = y;
  points.push_back(point);
  return points.back();
}

void Survey::AddReport(std::string_view text, std::string_view point, std::size_t line,
                       bool counted) {
  ReportEntry entry;
  const std::string_view name = TrimView(point);
  // The size, the name and the text are kept back to back in this order, which is the layout
  // AppendText reads, so no other Keep may come between them.
  const auto size = static_cast<std::uint32_t>(text.size());
  char sizeBytes[sizeof size];
  std::memcpy(sizeBytes, &size, sizeof size);
  Keep(std::string_view(sizeBytes, sizeof size));
  entry.at = Keep(name);
  Keep(text);
  entry.size = static_cast<std::uint32_t>(name.size());
  entry.line = static_cast<std::uint32_t>(line);
  entry.counted = counted ? 1 : 0;
  report.push_back(entry);
}

std::uint64_t Survey::Place(std::string_view text, RecordLine* current) {
  if (current != nullptr) {
    // A name inside the current record keeps that whole line once, with its line end, and later
    // names from the same line reuse it at their offset within it.
    if (const auto at = Within(current->text, text)) {
      if (!current->placed) {
        current->at = KeepRecord(current->text);
        current->placed = true;
      }
      return current->at + *at;
    }
  }
  // Otherwise reuse bytes already standing in the book or made, and keep a copy only as the last
  // resort.
  if (const auto at = Within(book, text)) return *at;
  if (const auto at = Within(made, text)) return book.size() + *at;
  return Keep(text);
}

void Survey::ReportPoint(std::string_view name, std::string_view message, std::size_t line,
                         RecordLine* current) {
  // Right-trimmed, the name in its 12 columns stands as it was; a name with
  // spaces in front is named trimmed, so its line is kept as it stands.
  const std::string_view shown = name.substr(0, name.find_last_not_of(' ') + 1);
  const auto* const found =
      std::find(std::begin(msg::kPointMessages), std::end(msg::kPointMessages), message);
  // An empty name, a name led by spaces, or a message outside kPointMessages cannot be rebuilt
  // from a name and an index, so the whole line is kept as it stands.
  if (shown.empty() || shown.front() == ' ' || found == std::end(msg::kPointMessages)) {
    std::string text;
    AppendPointLine(text, name, message);
    AddReport(text, name, line);
    return;
  }
  ReportEntry entry;
  entry.at = Place(shown, current);
  entry.size = static_cast<std::uint32_t>(shown.size());
  entry.line = static_cast<std::uint32_t>(line);
  entry.message = static_cast<std::uint8_t>(found - std::begin(msg::kPointMessages) + 1);
  report.push_back(entry);
}

std::int32_t Survey::Errors() const {
  // Entries from ReportPoint keep the default counted of 1; only AddReport calls with counted
  // false are left out.
  return static_cast<std::int32_t>(std::count_if(
      report.begin(), report.end(), [](const ReportEntry& entry) { return entry.counted != 0; }));
}

}  // namespace kavu
