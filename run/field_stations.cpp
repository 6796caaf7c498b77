/*
 * Adjusts the stations the field book does not give, reports in the survey what the adjustment
 * finds, and feeds the accepted stations back into the run. ComputeFieldStations reads the
 * records, builds a network and adjusts it. For each part it reports blunders, unexplained
 * misclosures, traverses over their limit, doubtful heights and stations held back, then appends
 * the accepted non-tie stations to the known points and to survey.adjusted. FieldStationsSummary
 * counts the returned result and WriteFieldStationsReport writes it; the summary is empty when
 * Any() is false.
 */
#include "run/field_stations.h"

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

std::string_view KindWord(adjust::Kind kind) {
  switch (kind) {
    case adjust::Kind::Direction:
      return msg::kKindDirection;
    case adjust::Kind::Distance:
      return msg::kKindDistance;
    case adjust::Kind::HeightDifference:
      return msg::kKindHeight;
  }
  // A kind outside the cases gives an empty word.
  return {};
}

// A report line about a station of the step, against its field-book line.
void Report(Survey& survey, const std::string& station, std::size_t line, const std::string& text) {
  // The message begins with the station's word and name; the station and line tie it to its
  // field-book line.
  survey.AddReport(std::string(msg::kStation) + station + text, station, line);
}

std::string Suspect(const adjust::Observation& o) {
  // The message is the suspect word, the observation's kind word and target, then the book-line
  // words, a space and the line number.
  return std::string(msg::kSuspect) + std::string(KindWord(o.kind)) + o.to +
         std::string(msg::kAtBookLine) + " " + std::to_string(o.line);
}

void ReportPart(Survey& survey, const adjust::Network& network, const adjust::Part& part) {
  // The part must hold at least one set-up; its first one gives the station and line for part-wide
  // messages.
  const adjust::SetUp& first = network.setUps[part.setUps.front()];
  for (const std::size_t k : part.blunder) {
    const adjust::Observation& o = part.observations[k];
    Report(survey, o.from, o.line,
           Suspect(o) + std::string(o.leftOut ? msg::kLeftOutAgree : msg::kOneOf));
  }
  // The misclosure is called unexplained only when no blunder was named for it.
  if (part.unresolved && part.blunder.empty()) {
    Report(survey, first.station, first.line, std::string(msg::kUnexplained));
  }
  for (const adjust::Traverse& t : part.traverses) {
    if (!t.overLimit) continue;
    std::string names;
    // The points are joined by "-": A, B, C gives "A-B-C".
    for (const std::string& p : t.points) names += (names.empty() ? "" : "-") + p;
    survey.AddReport(std::string(msg::kTraverse) + names + std::string(msg::kMisclosureOver),
                     t.points.front(), first.line);
  }
  if (part.heightsDoubtful) {
    Report(survey, first.station, first.line, std::string(msg::kHeightsDoubtful));
  }
  if (!part.accepted) {
    for (const adjust::Station& s : part.stations) {
      // Tie stations are never reported as held back.
      if (s.tie) continue;
      Report(survey, s.name, first.line, std::string(msg::kNotForDetail));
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

FieldStations ComputeFieldStations(Survey& survey, std::vector<KnownPoint>& known, bool heights,
                                   adjust::Options options) {
  FieldStations result;
  // Heights are adjusted only when both the options and the run ask for them.
  options.heights = options.heights && heights;
  result.options = options;
  // When the book cannot hold new stations, the network stays empty and Any() is false.
  if (!MayHoldNewStations(survey.book, known)) return result;
  const std::vector<Record> records = ReadRecords(std::string_view(survey.book));
  result.network = ReadFieldNetwork(records, known);
  // Without set-ups nothing is adjusted or reported.
  if (!result.Any()) return result;
  result.adjustment = adjust::Adjust(result.network, options);
  for (const adjust::Unsolved& u : result.adjustment.unsolved) {
    Report(survey, u.station, u.line, std::string(TroubleWords(u.why)));
  }
  for (const adjust::Part& part : result.adjustment.parts) {
    ReportPart(survey, result.network, part);
    if (!part.accepted) continue;
    for (const adjust::Station& s : part.stations) {
      if (s.tie) continue;  // the run computes it as the detail point it is
      // A station gets a height only when it has one, heights are on and its part's heights are
      // not doubtful; otherwise its height text is empty.
      const bool height = s.h && options.heights && !part.heightsDoubtful;
      // Appended to the caller's known points, so later steps treat the station as given.
      known.push_back(
          {s.name, NorthingText(s.x), EastingText(s.y), height ? HeightText(*s.h) : std::string()});
      survey.adjusted.push_back(
          {s.name, s.x, s.y, s.ellipse.major, s.ellipse.minor, s.ellipse.bearing});
    }
  }
  return result;
}

std::string FieldStationsSummary(const FieldStations& stations) {
  if (!stations.Any()) return {};
  // Each unsolved station counts as not computed.
  std::size_t computed = 0, not_computed = stations.adjustment.unsolved.size(), doubtful = 0;
  for (const adjust::Part& part : stations.adjustment.parts) {
    doubtful += part.flagged.size();
    for (const adjust::Station& s : part.stations) {
      // Non-tie stations of a part not accepted also count as not computed; tie stations are never
      // counted.
      if (!s.tie) ++(part.accepted ? computed : not_computed);
    }
  }
  return std::string(msg::kAdjSummary) + std::to_string(computed) +
         std::string(msg::kAdjSummaryComputed) + std::to_string(not_computed) +
         std::string(msg::kAdjSummaryNot) + std::to_string(doubtful) +
         std::string(msg::kAdjSummaryDoubtful);
}

void WriteFieldStationsReport(TextOut& out, std::string_view stem, const FieldStations& stations) {
  // The job name is the last component of the stem, taken through a path and back to UTF-8, then
  // converted to TCVN3 for the report.
  const std::string job = Utf8FromPath(PathFromUtf8(std::string(stem)).filename());
  WriteAdjustmentReport(out, Utf8ToTcvn3(job), stations.network, stations.adjustment,
                        stations.options);
}

}  // namespace kavu
