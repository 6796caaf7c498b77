#include "products/pegs.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "core/station.h"
#include "core/text.h"

namespace kavu {

namespace {

// The observation columns of a peg line are 8 characters wide; a value never
// runs into the one before it, so the line can still be read back as a field
// book.
constexpr int kColumn = 8;

}  // namespace

void WritePegFileHead(TextOut& out, const Survey& survey, bool heights) {
  for (std::size_t i = 0; i < survey.knownRead; ++i) {
    const KnownPoint& point = survey.known[i];
    out.Line(FormatRecord(ControlRecord(point[0], point[1], point[2], point[3]),
                          layout::ControlColumns(layout::kPegControl, heights)));
  }
}

void WritePegBlocks(TextOut& out, const Survey& survey) {
  std::optional<std::size_t> station;
  bool ended = false;
  for (const ComputedPoint& point : survey.points) {
    if (point.kind() != PointKind::Peg) continue;
    if (point.station != station) {
      station = point.station;
      ended = false;
      const StationResult& s = survey.stations[point.station];
      out.Line("TR " + FixedWidth(s.station.name, kNameWidth));
      out.Line("DKD1 " + FixedWidth(s.orientation.name, kNameWidth));
      if (!s.checkRecord.empty()) out.Line(s.checkRecord);
    }
    if (ended) continue;
    // The peg's name, its observation as entered and its note.
    const PointView peg = survey.View(point);
    ended = ReadingTooLong(peg.reading);
    if (ended) continue;
    out.Line(" " + FixedWidth(peg.sixth, kNameWidth) + RString(peg.reading, kColumn) +
             NumberColumn(peg.distance, kColumn) + NumberColumn(peg.zenith, kColumn) + " " +
             std::string(peg.prism) + " " + std::string(peg.seventh));
  }
}

}  // namespace kavu
