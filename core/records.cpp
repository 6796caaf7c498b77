/*
 * Splits a field book into one Record per line, types each line, and writes records back out as
 * text. ReadRecords keeps every field as a view into the book, so the book must outlive its
 * records. Control-point lines are typed as soon as they are read. The other non-blank lines are
 * gathered with their fields, and StationWalk then types them as station, orientation and body
 * records in book order. FormatRecord and FormatBook either give a record back its own bytes or
 * lay its texts out in a layout's columns; MadeRecords builds records that no book holds.
 */
#include "core/records.h"

#include <algorithm>
#include <span>

#include "core/control_points.h"
#include "core/lines.h"
#include "core/numbers.h"
#include "core/station.h"
#include "core/text.h"

namespace kavu {
namespace {

using Fields = std::span<const std::string_view>;

// The fields of a normalised copy of raw, as views into raw: every field
// stands there unchanged, after the one before it.
void IntoLine(std::string_view raw, std::vector<std::string_view>& fields) {
  // Each search starts where the previous field ended, so a repeated text lands on its own place.
  // For raw "TR  A1 1.5" the fields land at 0, 4 and 7. Fields then point into raw rather than
  // into the normalised copy, which the next line overwrites.
  std::size_t at = 0;
  for (std::string_view& field : fields) {
    at = raw.find(field, at);
    field = raw.substr(at, field.size());
    at += field.size();
  }
}

// Missing trailing fields read as empty, so optional columns need no size check.
std::string_view FieldOf(const Fields& fields, std::size_t k) {
  return k < fields.size() ? fields[k] : std::string_view();
}

// Fields k and later as they stand in the line.
std::string_view FieldsFrom(const Fields& fields, std::size_t k) {
  if (k >= fields.size()) return {};
  // This spans from the start of field k to the end of the last field, and keeps the separators
  // between them. For "P 1 2 3 4 a b" with k 5 it gives "a b". It only works because IntoLine has
  // made every field a view into the same line.
  const char* end = fields.back().data() + fields.back().size();
  return {fields[k].data(), static_cast<std::size_t>(end - fields[k].data())};
}

// An unreadable text gives no value rather than zero, so callers can tell a missing number from 0.
std::optional<double> NumberOf(std::string_view text) {
  double value = 0;
  if (!ReadNumber(text, value)) return std::nullopt;
  return value;
}

// Fields 0 to 3 are read without a size check, so a control line must have at least four fields.
void TypeControl(Record& r, const Fields& f) {
  r.kind = RecordKind::Control;
  r.word = f[0];
  r.name = f[1];
  r.x = f[2];
  r.y = f[3];
  r.h = FieldOf(f, 4);
  r.note = FieldOf(f, 5);
  r.extra = FieldsFrom(f, 6);
  r.xValue = NumberOf(r.x);
  r.yValue = NumberOf(r.y);
  r.hValue = NumberOf(r.h);
}

// A station record only needs its word to begin with "TR", but only an exact "TR" ends a body
// (EndsBody). A line starting "TR5" is therefore a station where one is expected, and a plain body
// line everywhere else.
bool IsStation(const Fields& f) { return f.size() >= 2 && f[0].starts_with("TR"); }
bool IsOrientation(const Fields& f) { return f.size() >= 2 && f[0].starts_with("DKD"); }
// The record that ends a station body.
bool EndsBody(const Fields& f) { return f[0] == "TR"; }

void TypeStation(Record& r, const Fields& f) {
  r.kind = RecordKind::Station;
  r.word = f[0];
  r.name = f[1];
  r.instrumentHeight = FieldOf(f, 2);
  r.instrumentHeightValue = NumberOf(r.instrumentHeight);
  r.extra = FieldsFrom(f, 3);
}

void TypeOrientation(Record& r, const Fields& f) {
  r.kind = RecordKind::Orientation;
  r.word = f[0];
  r.name = f[1];
  r.extra = FieldsFrom(f, 2);
}

void TypeMalformed(Record& r, const Fields& f) {
  r.kind = RecordKind::Malformed;
  r.name = f[0];
}

// Names of a block as the run compares them: their first 12 characters.
bool SameName(std::string_view a, std::string_view b) {
  return a.substr(0, kNameWidth) == b.substr(0, kNameWidth);
}

// BodyRecordOf decides the kind from the fields. A lone "DKD" with too few fields is ignored
// rather than reported as malformed. Peg and check records read field 5 directly, and every kept
// kind reads fields 1 to 4.
void TypeBody(Record& r, const Fields& f, std::string_view station, std::string_view orientation) {
  r.name = f[0];
  switch (BodyRecordOf(f)) {
    case BodyRecord::TooFew:
      r.kind = f[0] == "DKD" ? RecordKind::Ignored : RecordKind::Malformed;
      return;
    case BodyRecord::TooMany:
      r.kind = RecordKind::Ignored;
      return;
    case BodyRecord::Detail:
      r.kind = RecordKind::Detail;
      r.code = FieldOf(f, 5);
      break;
    case BodyRecord::Peg:
      r.kind = RecordKind::Peg;
      r.peg = f[5];
      break;
    case BodyRecord::Check:
      r.kind = RecordKind::Check;
      r.checkPoint = f[5];
      break;
  }
  r.reading = f[1];
  r.distance = f[2];
  r.zenith = f[3];
  r.prismHeight = f[4];
  r.note = FieldOf(f, 6);
  r.distanceValue = NumberOf(r.distance);
  r.prismHeightValue = NumberOf(r.prismHeight);
  // When a block has no valid station or orientation, the matching name is empty, and a non-empty
  // field 5 never matches it.
  r.namesBlockPoint =
      f.size() > 5 && !f[5].empty() && (SameName(f[5], station) || SameName(f[5], orientation));
  // A peg named like the block's own station or orientation is a distance to that point, not a new
  // peg.
  if (r.kind == RecordKind::Peg && r.namesBlockPoint) r.kind = RecordKind::OrientationDistance;
}

// The station loop over the working copy (the lines that are neither blank
// nor control points), as the run walks it: a station record, the next line
// as its orientation record, then the body up to a line whose field 0 is
// "TR". A block whose station or orientation record is not one is skipped by
// the run up to the same line; its body lines keep their kinds.
class StationWalk {
 public:
  // The fields of working line k are fields[starts[k]] to fields[starts[k + 1]].
  StationWalk(std::vector<Record>& records, const std::vector<std::size_t>& working,
              const std::vector<std::string_view>& fields, const std::vector<std::size_t>& starts)
      : records_(records), working_(working), fields_(fields), starts_(starts) {}

  // The loop body runs only while a line follows hand, so the orientation read just after is
  // always in range.
  void Run() {
    std::size_t hand = Read();
    while (!AtEnd()) {
      const Fields station = FieldsOf(hand);
      const bool isStation = IsStation(station);
      if (isStation) {
        TypeStation(At(hand), station);
      } else {
        TypeMalformed(At(hand), station);
      }
      hand = Read();
      const Fields orientation = FieldsOf(hand);
      const bool isOrientation = IsOrientation(orientation);
      if (isOrientation) {
        TypeOrientation(At(hand), orientation);
      } else if (!EndsBody(orientation) || AtEnd()) {
        TypeMalformed(At(hand), orientation);
      }
      // A station record where the orientation should stand starts the next
      // block; on the last line it is only the missing orientation.
      if (EndsBody(orientation)) continue;
      const std::string_view stationName = isStation ? station[1] : std::string_view();
      const std::string_view orientationName = isOrientation ? orientation[1] : std::string_view();
      // On breaking at "TR", hand holds that line, and the next pass takes it as the next block's
      // station.
      while (!AtEnd()) {
        hand = Read();
        if (EndsBody(FieldsOf(hand))) break;
        TypeBody(At(hand), FieldsOf(hand), stationName, orientationName);
      }
    }
  }

 private:
  bool AtEnd() const { return next_ >= working_.size(); }
  // The index of the next working line.
  std::size_t Read() { return next_++; }
  Record& At(std::size_t k) { return records_[working_[k]]; }
  Fields FieldsOf(std::size_t k) const {
    // starts has one more entry than there are working lines, so starts_[k + 1] exists for every
    // working line k.
    return Fields(fields_).subspan(starts_[k], starts_[k + 1] - starts_[k]);
  }

  std::vector<Record>& records_;
  const std::vector<std::size_t>& working_;
  const std::vector<std::string_view>& fields_;
  const std::vector<std::size_t>& starts_;
  std::size_t next_ = 0;
};

}  // namespace

std::vector<Record> ReadRecords(std::string_view book) {
  std::vector<Record> records;
  // Sized for one record per line feed plus a final line without one.
  records.reserve(static_cast<std::size_t>(std::count(book.begin(), book.end(), '\n')) + 1);
  std::vector<std::size_t> working;      // positions in records
  std::vector<std::string_view> fields;  // of the working lines, one after the other
  std::vector<std::size_t> starts{0};    // where each line's fields start
  // The station loop reads the working copy only when a station record
  // stands on a line of it that another line follows.
  bool stationSeen = false, reachable = false;
  std::string normalised;
  std::vector<std::string_view> split;
  LineReader reader(book);
  for (std::string_view raw; reader.Next(raw);) {
    Record& record = records.emplace_back();
    // Line numbers count from 1 and include blank lines; place is the line's byte offset in book.
    record.line = records.size();
    record.place = static_cast<std::size_t>(raw.data() - book.data());
    record.bytes = raw;
    // Blank lines keep their raw bytes but are given no kind and no fields.
    if (TrimView(raw).empty()) continue;
    // WorkingLine tells control lines from working lines and fills split from its normalised copy.
    // The copy and the split vector are both reused for every line.
    const bool workingLine = WorkingLine(raw, normalised, split);
    IntoLine(raw, split);
    record.fieldCount = split.size();
    if (!workingLine) {
      TypeControl(record, split);
      continue;
    }
    record.kind = RecordKind::Unread;
    record.name = split[0];
    // This is updated before stationSeen, so reachable turns true only on a working line after one
    // that starts with "TR". For "TR A" then "DKD B", it turns true on the second line. A lone "TR
    // A" on the last line never sets it, and its lines stay Unread.
    reachable = reachable || stationSeen;
    stationSeen = stationSeen || IsStation(split);
    working.push_back(records.size() - 1);
    fields.insert(fields.end(), split.begin(), split.end());
    starts.push_back(fields.size());
  }
  if (reachable) StationWalk(records, working, fields, starts).Run();
  return records;
}

namespace {

void AppendFitted(std::string& out, std::string_view text, const Column& column) {
  switch (column.fit) {
    case Fit::AsIs:
      out += text;
      break;
    case Fit::Left:
      out += LString(text, column.width);
      break;
    case Fit::Right:
      out += RString(text, column.width);
      break;
    case Fit::Apart:
      out += NumberColumn(text, column.width);
      break;
    case Fit::Cut:
      AppendFixed(out, text, column.width);
      break;
    case Fit::Signed:
      // A number without a minus sign gets a leading space, so signs and digits line up from row
      // to row.
      if (!text.starts_with('-')) out += ' ';
      out += text;
      out += ' ';
      break;
    case Fit::Padded:
      out += NumberWidth(text, column.width);
      break;
    case Fit::CutSpaced:
      AppendFixed(out, text, column.width);
      // A separating space is always kept after a cut field, even one that fills its whole width.
      if (!out.empty() && out.back() != ' ') out += ' ';
      break;
  }
}

bool IsBody(RecordKind kind) {
  return kind == RecordKind::Detail || kind == RecordKind::Peg ||
         kind == RecordKind::OrientationDistance || kind == RecordKind::Check;
}

// The code, the peg or the check point.
std::string_view FifthField(const Record& r) {
  if (r.kind == RecordKind::Detail) return r.code;
  return r.kind == RecordKind::Check ? r.checkPoint : r.peg;
}

// True means the line is written back byte for byte. This covers Unread, Malformed and Ignored
// records, and body shots whose reading, distance, zenith and prism height are not all numbers.
// Made records have no bytes, so their body shots are always laid out.
bool AsRead(const Record& r) {
  if (!IsBody(r.kind)) {
    return r.kind != RecordKind::Control && r.kind != RecordKind::Station &&
           r.kind != RecordKind::Orientation;
  }
  return !r.bytes.empty() &&
         !(HasNumber(r.reading) && r.distanceValue && HasNumber(r.zenith) && r.prismHeightValue);
}

using Texts = std::array<std::string_view, 7>;

// The texts of a record in the order of its layout's columns.
Texts TextsOf(const Record& r) {
  switch (r.kind) {
    case RecordKind::Control:
      return {r.word, r.name, r.x, r.y, r.h, r.note, r.extra};
    case RecordKind::Station:
      return {r.word, r.name, r.instrumentHeight, r.extra};
    case RecordKind::Orientation:
      return {r.word, r.name, r.extra};
    default:
      // Body shots of every kind share one column order; the fifth text depends on the kind.
      return {r.name, r.reading, r.distance, r.zenith, r.prismHeight, FifthField(r), r.note};
  }
}

std::string Lay(const Texts& texts, const RecordLayout& columns, bool tabsAtEmptyEnds) {
  // Optional columns at the end with nothing to write are left out.
  std::size_t end = columns.count;
  while (end > 0 && columns.columns[end - 1].optional && texts[end - 1].empty()) --end;
  std::string out;
  for (std::size_t k = 0; k < end; ++k) {
    const Column& column = columns.columns[k];
    std::string joined;
    std::string_view text = texts[k];
    // A rest column joins its own text and every later non-empty text with single spaces, and
    // nothing is laid out after it. For example, note "a" and extra "b c" become "a b c".
    if (column.rest) {
      for (std::size_t j = k; j < texts.size(); ++j) {
        if (texts[j].empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += texts[j];
      }
      text = joined;
    }
    // When the layout asks for it, a tab replaces the column's own prefix before an empty last
    // column, and before column 1 when column 0 is empty.
    const bool emptyEnd = (k == 1 && texts[0].empty()) || (k + 1 == end && text.empty());
    out += tabsAtEmptyEnds && k > 0 && emptyEnd ? "\t" : column.before;
    AppendFitted(out, text, column);
    if (column.rest) break;
  }
  return out;
}

}  // namespace

std::string FormatRecord(const Record& r, const BookLayout& layout) {
  if (AsRead(r)) return std::string(r.bytes);
  const RecordLayout* columns = &layout.body;
  if (r.kind == RecordKind::Control) {
    columns = &layout.control;
  } else if (r.kind == RecordKind::Station) {
    columns = &layout.station;
  } else if (r.kind == RecordKind::Orientation) {
    columns = &layout.orientation;
  } else if (r.namesBlockPoint) {
    columns = &layout.shotOnBlockPoint;
  }
  return Lay(TextsOf(r), *columns, layout.tabsAtEmptyEnds);
}

// This overload always lays the record out, even one read from a book, and never uses tabs.
std::string FormatRecord(const Record& record, const RecordLayout& columns) {
  return Lay(TextsOf(record), columns, false);
}

// The record holds views, so the texts passed in must outlive it.
Record ControlRecord(std::string_view name, std::string_view x, std::string_view y,
                     std::string_view h) {
  Record r;
  r.kind = RecordKind::Control;
  r.word = "TR";
  r.name = name;
  r.x = x;
  r.y = y;
  r.h = h;
  r.xValue = NumberOf(x);
  r.yValue = NumberOf(y);
  r.hValue = NumberOf(h);
  return r;
}

Record& MadeRecords::Add(RecordKind kind) {
  Record& r = records_.emplace_back();
  r.kind = kind;
  // Lines count from 1 by position, as they do in ReadRecords.
  r.line = records_.size();
  return r;
}

Record& MadeRecords::Control(std::string name, std::string x, std::string y, std::string h) {
  Record& r = records_.emplace_back(ControlRecord(Keep(std::move(name)), Keep(std::move(x)),
                                                  Keep(std::move(y)), Keep(std::move(h))));
  // ControlRecord sets no line number, so it is set here.
  r.line = records_.size();
  return r;
}

Record& MadeRecords::Station(std::string name, std::string instrumentHeight) {
  Record& r = Add(RecordKind::Station);
  r.word = "TR";
  r.name = Keep(std::move(name));
  r.instrumentHeight = Keep(std::move(instrumentHeight));
  r.instrumentHeightValue = NumberOf(r.instrumentHeight);
  return r;
}

Record& MadeRecords::Orientation(std::string name) {
  Record& r = Add(RecordKind::Orientation);
  r.word = "DKD";
  r.name = Keep(std::move(name));
  return r;
}

Record& MadeRecords::Body(RecordKind kind, std::string name, std::string reading,
                          std::string distance, std::string zenith, std::string prismHeight) {
  Record& r = Add(kind);
  r.name = Keep(std::move(name));
  r.reading = Keep(std::move(reading));
  r.distance = Keep(std::move(distance));
  r.zenith = Keep(std::move(zenith));
  r.prismHeight = Keep(std::move(prismHeight));
  r.distanceValue = NumberOf(r.distance);
  r.prismHeightValue = NumberOf(r.prismHeight);
  return r;
}

std::string FormatBook(std::span<const Record> records, const BookLayout& layout) {
  std::string book;
  for (const Record& record : records) {
    book += FormatRecord(record, layout);
    // Every record, the last one included, ends with CR LF.
    book += "\r\n";
  }
  return book;
}

}  // namespace kavu
