/*
 * Writes the run's text reports from a computed Survey: the error report, a map from each of its
 * lines to a field-book line, the station listing, the control-point listing, the station records
 * and the coordinate text file. Each writer walks survey.report, survey.stations, survey.points or
 * survey.controlListing in order and lays out fixed-width columns, either as whole lines or by
 * appending to TextOut's buffer and then ending the line. ErrorReportBookLines must follow
 * WriteErrorReport's layout line for line, so a change to one needs the same change in the other.
 */
#include "products/reports.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "core/angles.h"
#include "core/lookup.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/station.h"
#include "core/text.h"

namespace kavu {

void WriteErrorReport(TextOut& out, const Survey& survey) {
  out.Line(msg::kErrHeader1);
  out.Line(msg::kErrHeader2);
  for (const ReportEntry& entry : survey.report) {
    // A counted entry gets an empty line before it; ErrorReportBookLines pushes a 0 for that same
    // line.
    if (entry.counted) out.EndLine();
    // The text goes straight into the buffer, and a line break inside it becomes more than one
    // line of the file.
    survey.AppendText(out.Buffer(), entry);
    out.EndLine();
  }
}

std::vector<std::uint32_t> ErrorReportBookLines(const Survey& survey) {
  std::vector<std::uint32_t> lines(2, 0);  // the two lines of the head
  // The reserve covers about two lines an entry (the empty line and the text); a longer text only
  // makes the vector grow.
  lines.reserve(2 + 2 * survey.report.size());
  std::string text;
  for (const ReportEntry& entry : survey.report) {
    if (entry.counted) lines.push_back(0);
    text.clear();
    survey.AppendText(text, entry);
    // CR LF, a lone CR and a lone LF each end a line of the text.
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // A CR followed by LF skips the CR, so the pair is counted once at the LF. For example,
      // "a\r\nb" counts 1 break and "a\rb" counts 1 break, both giving 2 lines.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (text[i] == '\r' || text[i] == '\n') ++breaks;
    }
    // A text with n breaks fills n + 1 lines, and each is mapped to the entry's line; a trailing
    // break therefore adds an empty line that is mapped too.
    lines.insert(lines.end(), breaks + 1, entry.line);
  }
  return lines;
}

void WriteStationListingHeader(TextOut& out) {
  for (std::string_view line : msg::kCpvHeader) out.Line(line);
}

std::string OrientationDistanceText(std::optional<double> distance) {
  // Eight blanks keep the columns after it aligned.
  if (!distance) return std::string(8, ' ');
  return NumberWidth(RString(Mask(*distance, "####.000"), 8), 8);
}

void WriteStationListing(TextOut& out, const Survey& survey) {
  // The first and last detail point of each station.
  struct Ends {
    const ComputedPoint* first = nullptr;
    const ComputedPoint* last = nullptr;
  };
  // There is one Ends for each station, indexed by point.station, which must be below
  // stations.size().
  std::vector<Ends> ends(survey.stations.size());
  for (const ComputedPoint& point : survey.points) {
    if (point.kind() != PointKind::Detail) continue;
    Ends& e = ends[point.station];
    // first is set only by the station's first detail point in survey order, while last is
    // overwritten by each one. A station with no detail point keeps both null.
    if (e.first == nullptr) e.first = &point;
    e.last = &point;
  }
  const auto name = [&](const ComputedPoint* point) {
    // A null point gives an empty name padded to 5 blanks.
    return FixedWidth(point != nullptr ? survey.Name(*point) : std::string_view(), 5);
  };
  for (std::size_t i = 0; i < survey.stations.size(); ++i) {
    const StationResult& s = survey.stations[i];
    out.Line(FixedWidth(s.station.name, kNameWidth) + FixedWidth(s.orientation.name, kNameWidth) +
             " " + GocStringText(s.backBearing) + " " +
             OrientationDistanceText(s.orientationDistance) + "    " + name(ends[i].first) +
             " -  " + name(ends[i].last));
  }
}

namespace {

// A number of its mask in a column of width, set off by at least one space.
void AppendColumn(std::string& out, double x, const NumberMask& mask, std::size_t width) {
  // The space sets the column off even when the number fills it; PadInFront then right-aligns the
  // number in the remaining width - 1 columns.
  out.push_back(' ');
  const std::size_t from = out.size();
  AppendMask(out, x, mask);
  PadInFront(out, from, width - 1);
}

}  // namespace

void AppendCoordinateTextLine(std::string& out, const Survey& survey, const ComputedPoint& p,
                              int decimals) {
  const PointView texts = survey.View(p);
  AppendFixed(out, texts.name, 5);
  out.push_back(' ');
  std::size_t from = out.size();
  // The northing is left-aligned in 11 columns and the easting in 10.
  AppendMask(out, p.x, kNorthingMask);
  PadBehind(out, from, 11);
  out.push_back(' ');
  from = out.size();
  AppendMask(out, p.y, kEastingMask);
  PadBehind(out, from, 10);
  out.append("  ");
  from = out.size();
  // The height is taken through MillimetreValue, rounded by RoundEven to the run's decimals, then
  // right-aligned in 9 columns.
  AppendNumberText(out, RoundEven(MillimetreValue(p.z), decimals));
  PadInFront(out, from, 9);
  out.push_back(' ');
  out.append(texts.code);
  out.push_back(' ');
  out.append(texts.note);
}

std::string ControlListingLine(const Survey& survey, const ControlListing& entry) {
  // An entry with no computed point prints its own x and y; a null z pointer leaves the height
  // out.
  if (!entry.point) {
    return ControlLine(FixedWidth(entry.name, kNameWidth), entry.x, entry.y,
                       entry.height ? &entry.z : nullptr);
  }
  // entry.point indexes survey.points.
  const ComputedPoint& point = survey.points[*entry.point];
  const std::string z = NumberWidth(HeightText(point.z), 10);
  std::string line =
      ControlLine(FixedWidth(entry.name, kNameWidth), NumberWidth(NorthingText(point.x), 11),
                  NumberWidth(EastingText(point.y), 10), entry.height ? &z : nullptr);
  // Only a peg carries its note on its control line.
  if (point.kind() == PointKind::Peg && !survey.Note(point).empty()) {
    line += " ";
    line += survey.Note(point);
  }
  return line;
}

void AppendCoordinateListingLine(std::string& out, const Survey& survey, const ComputedPoint& p) {
  const PointView view = survey.View(p);
  const std::size_t from = out.size();
  // The name is cut to kNameWidth and padded to at least 5 columns, so a longer name widens this
  // column.
  out.append(view.sighted.substr(0, kNameWidth));
  PadBehind(out, from, 5);
  AppendColumn(out, p.x, kNorthingMask, 12);
  AppendColumn(out, p.y, kEastingMask, 12);
  AppendColumn(out, p.z, kHeightMask, 12);
  AppendColumn(out, view.PrismHeight(), kPrismMask, 10);
  // A point without words ends at the prism height.
  if (!p.words) return;
  // Each word keeps its blank, an empty one too: a record whose line ended in
  // a tab has an empty last field.
  out.append(" ").append(view.sixth);
  if (view.fields == 7) out.append(" ").append(view.seventh);
}

void WriteControlListing(TextOut& out, const Survey& survey) {
  for (const ControlListing& entry : survey.controlListing) {
    out.Line(ControlListingLine(survey, entry));
  }
  // In the TRIDO book and the .td1 this empty line also separates the listing from the station
  // records.
  out.Line("");
}

void WriteStationRecords(TextOut& out, const Survey& survey, bool coordinates) {
  std::optional<std::size_t> station;
  for (const ComputedPoint& point : survey.points) {
    // The first point always differs from the empty optional, so the first head is always written,
    // and a new head follows whenever the station index changes.
    if (point.station != station) {
      station = point.station;
      const StationResult& s = survey.stations[point.station];
      out.Line("TR " + FixedWidth(s.station.name, kNameWidth) + " " + s.instrumentHeight);
      out.Line("DKD " + FixedWidth(s.orientation.name, kNameWidth));
    }
    // Without coordinates each record is written as read. With coordinates only listed points get
    // a line, but unlisted ones still bring their station's head.
    if (!coordinates) {
      out.Line(survey.Record(point));
    } else if (point.listed) {
      AppendCoordinateListingLine(out.Buffer(), survey, point);
      out.EndLine();
    }
  }
}

void WriteCoordinateText(TextOut& out, const Survey& survey, int decimals) {
  for (const ComputedPoint& point : survey.points) {
    // Only detail points get a line.
    if (point.kind() != PointKind::Detail) continue;
    AppendCoordinateTextLine(out.Buffer(), survey, point, decimals);
    out.EndLine();
  }
}

}  // namespace kavu
