// Geodimeter label files: one "label=value" a line. The job file (.job, and
// the .raw some downloads are named) holds the observations: 2 a station (the
// labels after it are the station's until the first 5), 3 its instrument
// height, 5 a point (the labels after it are the point's until the next 5 or
// 2), 4 its code, 6 the target height (in force until changed), 7 the
// horizontal reading, 8 the zenith angle, 9 the slope, 10 the vertical and 11
// the horizontal distance, 17 and 24 the horizontal readings on face I and
// face II; 37, 38 and 39 a point's north, east and height. The area file
// beside it (.are) holds such coordinates alone. 23 states the units: its
// first digit the angle (1 gon, 2 degrees written ddd.mmss, 3 decimal
// degrees, 4 mil), its second the length (1 metre, 2 foot).
//
// A station is oriented on the first point of known coordinates it sights,
// else on the first station of an earlier set-up it sights.
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/lines.h"
#include "core/messages.h"
#include "import/readers.h"
#include "import/record_reader.h"

namespace kavu {
namespace {

struct Label {
  int number = -1;
  std::string_view value;
};

bool Blank(std::string_view line) {
  return line.find_first_not_of(" \t\x1a") == std::string_view::npos;
}

// "37=92.482" -> 37 and "92.482"; nothing for a line of another form.
std::optional<Label> LabelOf(std::string_view line) {
  while (!line.empty() && line.back() == '\x1a') line.remove_suffix(1);
  line = WithoutBlanks(line);
  const std::size_t equals = line.find('=');
  if (equals == 0 || equals == std::string_view::npos || equals > 3) return std::nullopt;
  Label label;
  label.number = 0;
  for (char c : line.substr(0, equals)) {
    if (c < '0' || c > '9') return std::nullopt;
    label.number = label.number * 10 + (c - '0');
  }
  label.value = WithoutBlanks(line.substr(equals + 1));
  return label;
}

// The labels of one point (after its 5=), or of a station (after its 2=).
struct PointLabels {
  std::string name;
  std::string code;
  std::optional<double> plain, faceOne, faceTwo;  // 7, 17, 24
  std::optional<double> zenith, slope, vertical, horizontal;
  std::optional<double> north, east, height;
  std::size_t line = 0;
  bool station = false;
};

constexpr std::string_view kKind = "Geodimeter ";

class Reader final : public RecordReader {
 public:
  Reader(std::string_view job, std::string_view area) : RecordReader(job), area_(area) {}

  // The area file first: its coordinates are known before the job's sights.
  Recording ReadBoth() {
    LineReader lines(area_);
    for (std::string_view line; lines.Next(line);) {
      if (Blank(line)) continue;
      const std::optional<Label> label = LabelOf(line);
      if (!label) {
        recording_.PassOver(".are", lines.Number());
        continue;
      }
      TakeArea(*label, lines.Number());
    }
    Flush();
    angle_ = AngleUnit::PackedDms;
    length_ = LengthUnit::Metre;
    return Read();
  }

 private:
  void Take(std::string_view line) override {
    if (Blank(line)) return;
    const std::optional<Label> label = LabelOf(line);
    if (!label) return recording_.PassOver(std::string(kKind), LineNumber());
    TakeJob(*label, LineNumber());
  }

  void Finish() override {
    Flush();
    Orient();
    for (const auto& [name, at] : known_) recording_.known.push_back({name, at});
  }

  std::string Kind(const Label& label) const {
    return std::string(kKind) + std::to_string(label.number) + "=";
  }

  std::optional<double> AngleOf(const Label& label) {
    return Angle(label.value, Kind(label), msg::kBadAngle);
  }

  void Units(const Label& label, std::size_t line) {
    const std::string_view digits = label.value;
    if (digits.size() < 2) return recording_.PassOver(std::string(msg::kUnitUnknown) + "23", line);
    switch (digits[0]) {
      case '1':
        angle_ = AngleUnit::Gon;
        break;
      case '2':
        angle_ = AngleUnit::PackedDms;
        break;
      case '3':
        angle_ = AngleUnit::Degrees;
        break;
      case '4':
        angle_ = AngleUnit::Mil;
        break;
      default:
        recording_.PassOver(std::string(msg::kUnitUnknown) + "23 (goc)", line);
    }
    switch (digits[1]) {
      case '1':
        length_ = LengthUnit::Metre;
        break;
      case '2':
        length_ = LengthUnit::Foot;
        break;
      default:
        recording_.PassOver(std::string(msg::kUnitUnknown) + "23 (canh)", line);
    }
  }

  // The area file: points and their coordinates, nothing else counts.
  void TakeArea(const Label& label, std::size_t line) {
    switch (label.number) {
      case 5:
        Flush();
        point_ = PointLabels{};
        point_->name = BookWord(label.value);
        point_->line = line;
        return;
      case 23:
        return Units(label, line);
      case 4:
      case 37:
      case 38:
      case 39:
        if (point_ && PointLabel(label)) return;
        break;
      default:
        break;
    }
    recording_.PassOver(".are " + std::to_string(label.number) + "=", line);
  }

  void TakeJob(const Label& label, std::size_t line) {
    switch (label.number) {
      case 2:
        Flush();
        recording_.setUps.emplace_back();
        Current()->station = BookWord(label.value);
        Current()->line = line;
        point_ = PointLabels{};
        point_->name = Current()->station;
        point_->line = line;
        point_->station = true;
        return;
      case 3:
        if (Current() != nullptr) Current()->instrumentHeight = Length(label.value);
        return;
      case 5:
        Flush();
        point_ = PointLabels{};
        point_->name = BookWord(label.value);
        point_->line = line;
        return;
      case 6:
        targetHeight_ = Length(label.value);
        return;
      case 23:
        return Units(label, line);
      default:
        break;
    }
    if (point_ && PointLabel(label)) return;
    recording_.PassOver(Kind(label), line);
  }

  // A label of the point being read; false for one that no point has.
  bool PointLabel(const Label& label) {
    PointLabels& p = *point_;
    if (label.number == 4) {
      p.code = BookWord(label.value);
      return true;
    }
    struct Field {
      int number;
      std::optional<double> PointLabels::*value;
      bool angle;  // else a length
    };
    static constexpr Field kFields[] = {
        {7, &PointLabels::plain, true},        {8, &PointLabels::zenith, true},
        {9, &PointLabels::slope, false},       {10, &PointLabels::vertical, false},
        {11, &PointLabels::horizontal, false}, {17, &PointLabels::faceOne, true},
        {24, &PointLabels::faceTwo, true},     {37, &PointLabels::north, false},
        {38, &PointLabels::east, false},       {39, &PointLabels::height, false}};
    for (const Field& field : kFields) {
      if (field.number != label.number) continue;
      p.*field.value = field.angle ? AngleOf(label) : Length(label.value);
      return true;
    }
    return false;
  }

  // The point's coordinates and its readings, once all its labels are read.
  void Flush() {
    if (!point_) return;
    PointLabels p = std::move(*point_);
    point_.reset();
    const bool coordinates = p.north && p.east;
    if (coordinates) known_[p.name] = Coordinates{*p.north, *p.east, p.height};
    if (p.station) return;
    if (!p.plain && !p.faceOne && !p.faceTwo) {
      if (!coordinates && Current() != nullptr) {
        recording_.PassOver(std::string(kKind) + "5=" + std::string(msg::kNoReadings), p.line);
      }
      return;
    }
    if (Current() == nullptr) return recording_.PassOver(std::string(kKind) + "5=", p.line);
    std::vector<Sight> sights = Sights(p);
    for (Sight& s : sights) Current()->shots.push_back(std::move(s));
  }

  // One sight a face read; the zenith and the distances go with the face
  // they were read on.
  std::vector<Sight> Sights(const PointLabels& p) const {
    Sight base;
    base.target = p.name;
    base.code = p.code;
    base.targetHeight = targetHeight_;
    base.line = p.line;
    std::vector<Sight> sights;
    const auto add = [&](double reading, Face face) {
      Sight& s = sights.emplace_back(base);
      s.reading = reading;
      s.face = face;
    };
    if (p.faceOne) add(*p.faceOne, Face::One);
    if (p.faceTwo) add(*p.faceTwo, Face::Two);
    // 7 beside a face I reading is the other face when it is half a turn
    // from it, and the same reading again otherwise.
    if (p.plain) {
      const double apart = std::fabs(std::remainder(*p.plain - p.faceOne.value_or(*p.plain), 360));
      if (!p.faceOne) add(*p.plain, Face::Unknown);
      if (p.faceOne && apart > 90 && !p.faceTwo) add(*p.plain, Face::Two);
    }
    std::optional<double> zenith = p.zenith;
    if (!zenith && p.horizontal && p.vertical) {
      zenith = DegreesOf(std::atan2(*p.horizontal, *p.vertical));
    } else if (!zenith && p.slope && p.vertical && *p.slope > 0 &&
               std::fabs(*p.vertical) <= *p.slope) {
      zenith = DegreesOf(std::acos(*p.vertical / *p.slope));
    }
    Sight* measured = &sights.front();
    if (zenith) {
      const Face face = *zenith > 180 ? Face::Two : Face::One;
      for (Sight& s : sights) {
        if (s.face == face || s.face == Face::Unknown) {
          measured = &s;
          break;
        }
      }
    }
    measured->zenith = zenith;
    if (p.slope && *p.slope > 0 && zenith) measured->slope = p.slope;
    if (!measured->slope && p.horizontal && *p.horizontal > 0) measured->horizontal = p.horizontal;
    return sights;
  }

  // Each set-up's backsight: the first known point it sights, else the first
  // station of an earlier set-up.
  void Orient() {
    std::set<std::string> stations;
    for (SetUp& su : recording_.setUps) {
      std::string earlier;
      for (const Sight& shot : su.shots) {
        if (shot.target == su.station) continue;
        if (known_.contains(shot.target)) {
          su.backsight = shot.target;
          break;
        }
        if (earlier.empty() && stations.contains(shot.target)) earlier = shot.target;
      }
      if (su.backsight.empty()) su.backsight = earlier;
      stations.insert(su.station);
    }
  }

  std::string_view area_;
  std::map<std::string, Coordinates> known_;
  std::optional<PointLabels> point_;
  std::optional<double> targetHeight_;
};

}  // namespace

bool LooksLikeGeodimeter(std::string_view content) {
  return LooksLikeRecords(content, 4, [](std::string_view line) {
    if (Blank(line)) return LineKind::Blank;
    const std::optional<Label> label = LabelOf(line);
    if (!label) return LineKind::Other;
    return label->number == 2 || label->number == 5 ? LineKind::Telling : LineKind::Ours;
  });
}

Recording ReadGeodimeter(std::string_view job, std::string_view area) {
  return Reader(job, area).ReadBoth();
}

Conversion ConvertGeodimeter(const InstrumentFile& file) {
  Recording recording = ReadGeodimeter(file.content, file.companion);
  if (file.companion.empty()) {
    recording.report.insert(recording.report.begin(), std::string(msg::kNoAreaFile));
  }
  return BookOf(recording);
}

bool LooksLikeRaw(std::string_view content) {
  return LooksLikeGeodimeter(content) || LooksLikeNikon(content);
}

Conversion ConvertRaw(const InstrumentFile& file) {
  return LooksLikeGeodimeter(file.content) ? ConvertGeodimeter(file) : ConvertNikon(file);
}

}  // namespace kavu
