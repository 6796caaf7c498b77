#include "run/field_stations.h"

#include <charconv>
#include <filesystem>
#include <string>

#include "core/field_network.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/station.h"
#include "core/tcvn3.h"
#include "products/adjustment_report.h"

namespace kavu {
namespace {

std::string LineNumber(std::size_t n) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, n).ptr;
  return std::string(text, end);
}

std::string_view KindWord(adjust::Kind kind) {
  switch (kind) {
    case adjust::Kind::Direction:
      return msg::kKindDirection;
    case adjust::Kind::Distance:
      return msg::kKindDistance;
    case adjust::Kind::HeightDifference:
      return msg::kKindHeight;
  }
  return {};
}

// A report line about a station of the step, against its field-book line.
void Report(RunState& st, const std::string& station, std::size_t line, const std::string& text) {
  st.line = line;
  ReportError(st, std::string(msg::kStation) + station + text, station);
  st.line = 0;
}

std::string Suspect(const adjust::Observation& o) {
  return std::string(msg::kSuspect) + std::string(KindWord(o.kind)) + o.to +
         std::string(msg::kAtBookLine) + " " + LineNumber(o.line);
}

void ReportPart(RunState& st, const adjust::Network& network, const adjust::Part& part) {
  const adjust::SetUp& first = network.setUps[part.setUps.front()];
  for (const std::size_t k : part.blunder) {
    const adjust::Observation& o = part.observations[k];
    Report(st, o.from, o.line,
           Suspect(o) + std::string(o.leftOut ? msg::kLeftOutAgree : msg::kOneOf));
  }
  if (part.unresolved && part.blunder.empty()) {
    Report(st, first.station, first.line, std::string(msg::kUnexplained));
  }
  for (const adjust::Traverse& t : part.traverses) {
    if (!t.overLimit) continue;
    std::string names;
    for (const std::string& p : t.points) names += (names.empty() ? "" : "-") + p;
    st.line = first.line;
    ReportError(st, std::string(msg::kTraverse) + names + std::string(msg::kMisclosureOver),
                t.points.front());
    st.line = 0;
  }
  if (part.heightsDoubtful) {
    Report(st, first.station, first.line, std::string(msg::kHeightsDoubtful));
  }
  if (!part.accepted) {
    for (const adjust::Station& s : part.stations) {
      if (s.tie) continue;
      Report(st, s.name, first.line, std::string(msg::kNotForDetail));
    }
  }
}

std::string_view TroubleWords(adjust::Trouble why) {
  switch (why) {
    case adjust::Trouble::TooFewObservations:
      return msg::kTooFewObservations;
    case adjust::Trouble::Singular:
      return msg::kCannotAdjust;
    case adjust::Trouble::NoConvergence:
      return msg::kNoConvergence;
  }
  return {};
}

}  // namespace

FieldStations ComputeFieldStations(RunState& st, adjust::Options options) {
  FieldStations result;
  options.heights = options.heights && Ticked(st.fdc);
  result.options = options;
  if (!MayHoldNewStations(st.survey.book, st.MangKhongChe)) return result;
  const std::vector<Record> records = ReadRecords(std::string_view(st.survey.book));
  result.network = ReadFieldNetwork(records, st.MangKhongChe);
  if (!result.Any()) return result;
  result.adjustment = adjust::Adjust(result.network, options);
  for (const adjust::Unsolved& u : result.adjustment.unsolved) {
    Report(st, u.station, u.line, std::string(TroubleWords(u.why)));
  }
  for (const adjust::Part& part : result.adjustment.parts) {
    ReportPart(st, result.network, part);
    if (!part.accepted) continue;
    for (const adjust::Station& s : part.stations) {
      if (s.tie) continue;  // the run computes it as the detail point it is
      const bool height = s.h && options.heights && !part.heightsDoubtful;
      st.MangKhongChe.push_back(
          {s.name, NorthingText(s.x), EastingText(s.y), height ? HeightText(*s.h) : std::string()});
    }
  }
  return result;
}

void WriteFieldStationsReport(TextOut& out, const RunState& st, const FieldStations& stations) {
  const std::string job = Utf8FromPath(PathFromUtf8(st.daufile).filename());
  WriteAdjustmentReport(out, Utf8ToTcvn3(job), stations.network, stations.adjustment,
                        stations.options);
}

}  // namespace kavu
