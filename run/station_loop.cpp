#include "run/station_loop.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/control_points.h"
#include "core/lines.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/station.h"
#include "core/survey_math.h"
#include "core/tcvn3.h"
#include "core/text.h"
#include "import/observations.h"

namespace kavu {
namespace {

using Name = FixedText<kNameWidth>;

// A name field in its 12 columns.
Name NameOf(std::string_view field) {
  Name name;
  name = field;
  return name;
}

// A station or orientation point as its record names it and the lookup
// found it.
struct Located {
  Name name;  // in its 12 columns
  double x = 0, y = 0, h = 0;
  std::string textX, textY, textZ;  // the coordinate texts the field sketch shows
};

// A station block's station and orientation records, looked up.
struct StationHeader {
  Located station, orientation;
  std::string instrumentHeight;  // as the station record gives it
  bool byAzimuth = false;        // the orientation record gives an azimuth, not a point
};

class StationLoop {
 public:
  StationLoop(Survey& survey, PointLookup& lookup, SplitMix64& rng,
              const StationLoopSettings& settings, std::size_t workingLines)
      : survey_(survey),
        lookup_(lookup),
        rng_(rng),
        settings_(settings),
        reader_(survey.book),
        workingLines_(workingLines) {}

  StationCounts Run(Host& host) {
    ReadLine();
    while (!AtEnd() && !host.Cancelled()) {
      host.Progress(static_cast<long long>(read_), static_cast<long long>(workingLines_));
      const std::size_t stationLine = current_.number;
      const std::optional<StationHeader> header = ReadStationHeader();
      if (header) {
        ComputeStation(*header, host, stationLine);
      } else {
        SkipStation(stationLine);
      }
    }
    return counts_;
  }

 private:
  // The working copy, read strictly forward from the field book's bytes.
  // Reading past its end gives an empty line.
  bool AtEnd() const { return read_ >= workingLines_; }
  void ReadLine() {
    current_.placed = false;
    std::string_view raw;
    bool found = false;
    while (!AtEnd() && !found && reader_.Next(raw)) {
      found = WorkingLine(raw, current_.text, current_.fields);
    }
    if (!found) {
      current_.number = 0;
      current_.text.clear();
      current_.fields.clear();
      read_ = workingLines_;
      return;
    }
    ++read_;
    current_.number = reader_.Number();
    // A line that stands in the field book as it reads, up to its line end,
    // is not kept again.
    const std::string_view standing = TrimView(raw);
    if (standing == current_.text && standing.data() + standing.size() == raw.data() + raw.size()) {
      current_.at = static_cast<std::uint64_t>(standing.data() - survey_.book.data());
      current_.placed = true;
    }
  }
  std::string_view Field(std::size_t i) const { return current_.Field(i); }

  // A report line about the current record, and one about a point in it.
  void ReportLine(const std::string& text, std::string_view point) {
    survey_.AddReport(text, point, current_.number);
  }
  void ReportPoint(std::string_view name, std::string_view message) {
    survey_.ReportPoint(name, message, current_.number, &current_);
  }
  // An entry error of a body record, against its point's name.
  void EntryError(std::string_view message) {
    ReportPoint(Field(0).substr(0, kNameWidth), message);
  }
  // A name longer than its 12-character field is reported (in full) before
  // the field cuts it.
  void ReportLongName(std::string_view name) {
    if (name.size() > kNameWidth) ReportPoint(name, msg::kNameTooLong);
  }

  // The point a station or orientation record names, when it is found.
  bool Locate(std::string_view field, Located& point) {
    const LookedUp found = lookup_.Find(field, survey_);
    ReportLookup(survey_, field, found, current_.number);
    point.name = field;
    if (!found.found()) return false;
    point.x = found.x;
    point.y = found.y;
    point.h = found.h;
    point.textX = found.textX;
    point.textY = found.textY;
    point.textZ = found.textZ;
    return true;
  }

  // The station and orientation records of a block; none when the block
  // cannot be computed.
  std::optional<StationHeader> ReadStationHeader() {
    StationHeader header;
    bool computable = true;
    if (Field(0).starts_with("TR") && current_.Count() >= 2) {
      ReportLongName(Field(1));
      header.instrumentHeight = std::string(Field(2));
      // A height that is no number is as good as none: computed with 0.
      if (!HasNumber(header.instrumentHeight)) {
        const Name name = NameOf(Field(1));
        ReportLine(std::string(msg::kPoint) + name.str() + std::string(msg::kNoInstrumentHeight),
                   name.str());
      }
      computable = Locate(Field(1), header.station);
    } else {
      computable = false;
      ReportLine(std::string(msg::kPointColon) + std::string(Field(0)) +
                     Utf8ToTcvn3(msg::kStationRunTogether),
                 Field(0));
    }
    ReadLine();
    const std::optional<double> azimuth =
        current_.Count() >= 2 ? AzimuthOfWord(TrimView(Field(1))) : std::nullopt;
    if (Field(0).starts_with("DKD") && azimuth) {
      // Oriented by an azimuth ("DKD PV=..."): the circle's zero points that
      // way from the station. No point is looked up, listed or made for it.
      const double a = Radians(*azimuth);
      header.orientation.name = TrimView(Field(1));
      header.orientation.x = header.station.x + std::cos(a);
      header.orientation.y = header.station.y + std::sin(a);
      header.orientation.h = header.station.h;
      header.byAzimuth = true;
    } else if (Field(0).starts_with("DKD") && current_.Count() >= 2) {
      ReportLongName(Field(1));
      computable = Locate(Field(1), header.orientation) && computable;
    } else {
      computable = false;
      ReportLine(std::string(msg::kPointColon) + std::string(Field(0)) +
                     std::string(msg::kOrientationRunTogether),
                 Field(0));
    }
    if (!computable) return std::nullopt;
    return header;
  }

  // The station and its orientation point too far apart to be true.
  void CheckOrientation(const Orientation& orientation, const Name& other) {
    if (!orientation.tooFar) return;
    ReportLine(std::string(msg::kPointColon) + station_.name.str() + std::string(msg::kOr) +
                   other.str() + std::string(msg::kWrongCoordinates),
               station_.name.str());
  }

  void ComputeStation(const StationHeader& header, Host& host, std::size_t stationLine) {
    station_ = header.station;
    orientation_ = header.orientation;
    host.SetTitle(std::string(msg::kStationTitle) + Tcvn3ToUtf8(station_.name.str()));
    ++counts_.stations;
    const Orientation orientation = Orient(station_.x, station_.y, orientation_.x, orientation_.y);
    CheckOrientation(orientation, orientation_.name);
    setup_ =
        SetUpStation(station_.x, station_.y, station_.h, Val(header.instrumentHeight), orientation);
    const bool heights = settings_.heights;
    StationResult station;
    station.station = {Trim(station_.name.str()), station_.x, station_.y, std::nullopt};
    if (!Trim(station_.textZ).empty() && heights) station.station.h = station_.h;
    station.orientation = {Trim(orientation_.name.str()), orientation_.x, orientation_.y,
                           std::nullopt};
    if (!Trim(orientation_.textZ).empty() && heights) station.orientation.h = orientation_.h;
    const double back = orientation.backBearing;
    station.bearing = back >= 180 ? back - 180 : back + 180;
    if (!header.byAzimuth) station.orientationDistance = setup_.orientationDistance;
    station.line = stationLine;
    station.instrumentHeight = header.instrumentHeight;
    station.backBearing = back;
    if (settings_.sketch) {
      station.sketch = {station_.textX,
                        station_.textY,
                        station_.textZ,
                        orientation_.textX,
                        orientation_.textY,
                        orientation_.textZ,
                        std::string(kNameWidth, ' '),
                        {},
                        {},
                        0};
    }
    survey_.stations.push_back(std::move(station));
    // An orientation record on the last line leaves the station without a body.
    const bool hasBody = !AtEnd();
    ReadLine();
    pointName_ = Field(0);
    skippedFirst_ = "";
    skippedLast_ = "";
    firstComputed_ = true;
    const std::size_t firstPoint = survey_.points.size();
    while (hasBody && Trim(pointName_.str()) != "TR") {
      ++counts_.bodyRecords;
      ComputeBodyRecord();
      if (AtEnd()) break;
      ReadLine();
      pointName_ = Field(0);
    }
    // The reading on the orientation point that the field sketch shows: 0 00
    // and a few seconds drawn at random, as the printed form has always shown.
    if (settings_.sketch) survey_.stations.back().sketch.orientationReading = rng_.Next() * 0.025;
    if (settings_.pegs) {
      if (const ComputedPoint* peg = FirstPegWithLongReading(survey_, firstPoint)) {
        survey_.ReportPoint(RecordField(survey_.Record(*peg), 5).substr(0, kNameWidth),
                            msg::kWrongDegrees, peg->line);
      }
    }
  }

  void ComputeBodyRecord() {
    const BodyRecord kind = BodyRecordOf(current_.fields);
    switch (kind) {
      case BodyRecord::Detail:
        ComputeDetailRecord();
        break;
      case BodyRecord::Peg:
        ComputePegRecord();
        break;
      case BodyRecord::Check:
        ComputeCheckRecord();
        break;
      case BodyRecord::TooFew:
      case BodyRecord::TooMany:
        break;
    }
    const std::string_view name = TrimView(pointName_.str());
    if (kind == BodyRecord::TooFew && name != "TR" && name != "DKD") {
      ReportPoint(Field(0).substr(0, kNameWidth), msg::kRunTogether);
    }
  }

  // The shot of the current detail or peg record radiated, its entry errors
  // reported; none when it cannot be computed.
  std::optional<RadiatedShot> Radiate() {
    const ShotRead read = ReadShot(current_.fields, settings_.heights);
    if (!read.shot) {
      EntryError(read.refusal);
      return std::nullopt;
    }
    RadiatedShot point = RadiateShot(setup_, *read.shot);
    for (const std::string_view error : point.errors.List()) EntryError(error);
    return point;
  }

  // A computed detail point or peg of the current record, its name, code and
  // note within its record line.
  void NotePoint(const RadiatedShot& shot, PointKind kind, bool words, bool listed) {
    ComputedPoint point;
    point.x = shot.x;
    point.y = shot.y;
    point.z = shot.z;
    point.record = survey_.Place(current_.text, &current_) & ((std::uint64_t{1} << 61) - 1);
    point.line = static_cast<std::uint32_t>(current_.number);
    point.station = static_cast<std::uint32_t>(survey_.stations.size() - 1);
    point.SetKind(kind);
    point.listed = listed;
    point.words = words;
    survey_.points.push_back(point);
  }

  // A detail point radiated.
  void ComputeDetailRecord() {
    ReportLongName(Field(0));
    const std::optional<RadiatedShot> shot = Radiate();
    if (!shot) return;
    skippedLast_ = pointName_.str();
    if (firstComputed_) skippedFirst_ = pointName_.str();
    firstComputed_ = false;
    // Descriptive words are the code; a record without them is listed too.
    const std::size_t fields = current_.Count();
    const bool words = (fields == 6 || fields == 7) && DescriptiveWords(current_.fields);
    NotePoint(*shot, PointKind::Detail, words, fields == 5 || words);
  }

  // A peg radiated and made a known point, or an orientation distance
  // checked.
  void ComputePegRecord() {
    const Name peg = NameOf(Field(5));
    if (peg == station_.name || peg == orientation_.name) {
      // An orientation distance record: only the distance counts.
      if (peg != orientation_.name) return;
      const std::optional<double> off =
          OrientationDistanceOff(Field(2), setup_.orientationDistance, settings_.tolerance);
      if (off) {
        ReportLine(std::string(msg::kStation) + station_.name.str() +
                       Utf8ToTcvn3(msg::kOrientation) + orientation_.name.str() +
                       std::string(msg::kWrongOrientationDistance) + std::string(msg::kDS) +
                       ReportNumber(*off),
                   station_.name.str());
      }
      return;
    }
    ReportLongName(Field(5));
    const std::optional<RadiatedShot> shot = Radiate();
    if (!shot) return;
    NotePoint(*shot, PointKind::Peg, false, false);
    // The peg becomes a known point for the rest of the run.
    lookup_.AddPeg(Field(5), survey_.points.size() - 1, survey_);
  }

  // A check sight on another known point: the residual of its reading, the
  // record the peg file repeats.
  void ComputeCheckRecord() {
    for (const std::size_t i : {1, 2}) {
      if (!HasNumber(Field(i))) {
        EntryError(msg::kNotANumber);
        return;
      }
    }
    const Name check = NameOf(Field(5));
    StationResult& station = survey_.stations.back();
    SketchTexts& sketch = station.sketch;
    sketch.checkName = check.str();
    std::string& checkRecord = station.checkRecord;
    checkRecord = "DKD2 " + check.str();
    // The record's own distance is the one checked.
    const CheckedAngle reading = CheckAngle(Val(Field(1)), Val(Field(2)));
    for (const std::string_view error : reading.errors.List()) EntryError(error);
    const LookedUp found = lookup_.Find(Field(5), survey_);
    ReportLookup(survey_, Field(5), found, current_.number);
    double residual = 0;
    if (found.found()) {
      sketch.checkX = found.textX;
      sketch.checkY = found.textY;
      const Orientation orientation = Orient(station_.x, station_.y, found.x, found.y);
      CheckOrientation(orientation, check);
      residual = CheckResidual(reading.degrees, orientation.backBearing, setup_.backBearing);
      station.check = SurveyPoint{Trim(check.str()), found.x, found.y, std::nullopt};
      station.checkResidual = residual;
    }
    const double draw = rng_.Next();
    if (!found.found()) {
      // Without the check point nothing can be computed: keep the reading as
      // written rather than make one up.
      sketch.checkX.clear();
      sketch.checkY.clear();
      checkRecord += " ";
      checkRecord += Field(1);
    } else if (Val(TrimView(Field(1))) != 0) {
      checkRecord += " ";
      checkRecord += Field(1);
    } else {
      // No reading was recorded: make one from the computed angle, within half
      // a minute of it.
      checkRecord += " " + MadeUpCheckReading(residual, draw);
    }
    checkRecord += " ";
    checkRecord += Field(2);
  }

  // A block that cannot be computed: its records from the one after the
  // orientation record up to the next station are named in the report.
  void SkipStation(std::size_t stationLine) {
    bool first = true;
    while (Field(0) != "TR" && !AtEnd()) {
      ReadLine();
      if (first) {
        skippedFirst_ = Field(0);
        skippedLast_ = Field(0);
        first = false;
      } else {
        // The record before the next station: the last one skipped.
        skippedLast_ = pointName_.str();
      }
      pointName_ = Field(0);
    }
    const std::string line = std::string(msg::kSkippedFrom) + skippedFirst_.str() +
                             std::string(msg::kSkippedTo) + skippedLast_.str() +
                             std::string(msg::kSkippedEnd);
    survey_.AddReport(line, {}, stationLine, false);
  }

  Survey& survey_;
  PointLookup& lookup_;
  SplitMix64& rng_;
  const StationLoopSettings& settings_;
  LineReader reader_;
  const std::size_t workingLines_;
  std::size_t read_ = 0;  // working lines read
  RecordLine current_;
  StationCounts counts_;

  // The station being computed.
  Located station_, orientation_;
  StationSetup setup_;
  // The first field of the record last read, in its 12 columns.
  Name pointName_;
  // The first and last point named in the report of a block not computed:
  // those of the block itself, or, when it has none, those of the last
  // station computed before it.
  FixedText<5> skippedFirst_, skippedLast_;
  bool firstComputed_ = true;  // no detail point of the station computed yet
};

}  // namespace

StationCounts ComputeStations(Survey& survey, PointLookup& lookup, SplitMix64& rng,
                              const StationLoopSettings& settings, std::size_t workingLines,
                              Host& host) {
  StationLoop loop(survey, lookup, rng, settings, workingLines);
  StationCounts counts = loop.Run(host);
  counts.cancelled = host.Cancelled();
  return counts;
}

}  // namespace kavu
