// Topcon GTS-7 text, which South's NTS instruments write as .dat too: a
// keyword, blanks, then comma-separated values. STN station, instrument
// height, code; XYZ east, north, height of the point of the record before
// (a station or a backsight); BKB backsight, its azimuth, the circle reading
// on it; BS backsight and target height; SS / FS point, target height,
// code; each followed by its observation: HV reading and zenith, SD reading,
// zenith and slope distance (1 mm or less: none), HD reading, horizontal and
// height distance. UNITS length (M metres, F feet) and angle (D ddd.mmss,
// G gon).
//
// Some instruments keep the first station's coordinates for every later
// one: a station whose XYZ is that of another point is reported and given
// no coordinates, so that nothing is computed from it.
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/lines.h"
#include "core/messages.h"
#include "import/readers.h"
#include "import/record_reader.h"

namespace kavu {
namespace {

constexpr std::string_view kKeywords[] = {
    "JOB", "DATE", "NAME", "INST", "UNITS", "SCALE", "ATMOS", "TEMP",   "STN",     "XYZ",  "BKB",
    "BS",  "FS",   "SS",   "CTL",  "HV",    "SD",    "HD",    "OFFSET", "PTL_OFF", "NOTE", "MLM"};
constexpr std::string_view kHeader[] = {"JOB",   "DATE",  "NAME", "INST",
                                        "SCALE", "ATMOS", "TEMP", "NOTE"};

bool IsOneOf(std::string_view word, std::span<const std::string_view> words) {
  for (std::string_view w : words) {
    if (w == word) return true;
  }
  return false;
}

struct Line {
  std::string_view keyword;
  std::vector<std::string_view> values;
};

Line Split(std::string_view text) {
  Line line;
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  std::size_t end = at;
  while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != ',') ++end;
  line.keyword = text.substr(at, end - at);
  std::string_view rest = end < text.size() ? text.substr(end) : std::string_view();
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    line.values.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return line;
}

std::string_view At(const Line& line, std::size_t k) {
  return k < line.values.size() ? line.values[k] : std::string_view();
}

class Reader final : public RecordReader {
 public:
  using RecordReader::RecordReader;

 private:
  void Take(std::string_view text) override {
    const Line line = Split(text);
    if (!line.keyword.empty()) Take(line);
  }

  std::optional<double> Angle(std::string_view text) {
    return RecordReader::Angle(text, msg::kBadAngle);
  }

  void Take(const Line& line) {
    const std::string_view k = line.keyword;
    if (k == "UNITS") {
      length_ = BookWord(At(line, 0)) == "F" ? LengthUnit::Foot : LengthUnit::Metre;
      angle_ = BookWord(At(line, 1)) == "G" ? AngleUnit::Gon : AngleUnit::PackedDms;
    } else if (k == "STN") {
      SetUp& su = recording_.setUps.emplace_back();
      su.station = BookWord(At(line, 0));
      su.instrumentHeight = Length(At(line, 1));
      su.line = LineNumber();
      coordinatesOf_ = su.station;
      target_.clear();
    } else if (k == "XYZ") {
      const std::optional<double> e = Length(At(line, 0)), n = Length(At(line, 1));
      if (e && n && !coordinatesOf_.empty()) {
        xyz_.push_back({coordinatesOf_,
                        {*n, *e, Length(At(line, 2))},
                        Current() != nullptr && coordinatesOf_ == Current()->station
                            ? recording_.setUps.size() - 1
                            : kNone});
      }
    } else if (k == "BKB" && Current() != nullptr) {
      Current()->backsight = BookWord(At(line, 0));
      Current()->backsightAzimuth = Angle(At(line, 1));
      Current()->backsightCircle = Angle(At(line, 2));
      coordinatesOf_ = Current()->backsight;
    } else if ((k == "BS" || k == "SS" || k == "FS") && Current() != nullptr) {
      target_ = BookWord(At(line, 0));
      targetHeight_ = Length(At(line, 1));
      code_ = k == "BS" ? std::string() : BookWord(At(line, 2));
      if (k == "BS") {
        if (Current()->backsight.empty()) Current()->backsight = target_;
        coordinatesOf_ = target_;
      }
    } else if ((k == "HV" || k == "SD" || k == "HD") && Current() != nullptr && !target_.empty()) {
      Observation(line);
    } else if (!IsOneOf(k, kHeader)) {
      recording_.PassOver(std::string(k), LineNumber());
    }
  }

  void Observation(const Line& line) {
    Sight shot;
    shot.line = LineNumber();
    shot.target = target_;
    shot.targetHeight = targetHeight_;
    shot.code = code_;
    const std::optional<double> reading = Angle(At(line, 0));
    if (!reading) return;
    shot.reading = *reading;
    if (line.keyword == "HD") {
      shot.horizontal = Length(At(line, 1));
      const std::optional<double> vd = Length(At(line, 2));
      if (shot.horizontal && vd && *shot.horizontal > 0) {
        shot.zenith = DegreesOf(std::atan2(*shot.horizontal, *vd));
      }
    } else {
      shot.zenith = Angle(At(line, 1));
      if (line.keyword == "SD") shot.slope = Length(At(line, 2));
    }
    // A distance of a millimetre or less is no distance.
    if (shot.slope && *shot.slope <= 0.001) shot.slope.reset();
    if (shot.horizontal && *shot.horizontal <= 0.001) shot.horizontal.reset();
    Current()->shots.push_back(std::move(shot));
    target_.clear();
  }

  // The coordinates the recording gives, unless they are another point's.
  void Finish() override {
    for (const Xyz& xyz : xyz_) {
      const GivenPoint* same = nullptr;
      bool again = false;
      for (const GivenPoint& point : recording_.known) {
        if (point.name == xyz.name) again = true;
        if (point.name != xyz.name &&
            std::hypot(point.at.x - xyz.at.x, point.at.y - xyz.at.y) < 1e-3) {
          same = &point;
        }
      }
      if (again) continue;
      if (same == nullptr || xyz.setUp == kNone) {
        recording_.known.push_back({xyz.name, xyz.at});
        continue;
      }
      const SetUp& su = recording_.setUps[xyz.setUp];
      recording_.report.push_back(
          std::string(msg::kStation) + xyz.name +
          std::string(same->name == su.backsight ? msg::kSameAsBacksight : msg::kSameAsStation) +
          same->name + std::string(msg::kNotComputed));
    }
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Xyz {
    std::string name;
    Coordinates at;
    std::size_t setUp = kNone;  // the set-up whose station it is
  };

  std::string coordinatesOf_;  // the point an XYZ record gives
  std::string target_, code_;
  std::optional<double> targetHeight_;
  std::vector<Xyz> xyz_;
};

}  // namespace

bool LooksLikeGts7(std::string_view content) {
  return LooksLikeRecords(content, 3, [](std::string_view text) {
    const Line line = Split(text);
    if (line.keyword.empty()) return LineKind::Blank;
    if (!IsOneOf(line.keyword, kKeywords) || line.values.empty()) return LineKind::Other;
    const bool telling = line.keyword == "STN" || line.keyword == "SD" || line.keyword == "HV";
    return telling ? LineKind::Telling : LineKind::Ours;
  });
}

Recording ReadGts7(std::string_view content) { return Reader(content).Read(); }

Conversion ConvertGts7(const InstrumentFile& file) { return BookOf(ReadGts7(file.content)); }

}  // namespace kavu
