// Nikon RAW V2.00: one record a line, a two-letter code and its fields set
// off by commas. The CO lines are comments, some of which state the units:
// "Dist Units: Metres" (or Feet, US Feet), "Angle Units: DDDMMSS" (or Gons,
// Degrees, Mils), "Zero VA: Zenith" (or Horizon: the vertical angle is an
// elevation), "Coord Order: NEZ" (or ENZ). ST is a set-up: station, its code,
// backsight, its code, instrument height, the backsight's azimuth and the
// circle reading on it. SS is a shot, F1 and F2 a sight on the backsight on
// either face: point, target height, slope distance, horizontal reading,
// vertical angle, then the time (some instruments leave it out) and the code.
// MP, UP, CC and MC are points of known coordinates: name, code, then the
// three coordinates in the stated order. A record written with "*" in front
// was deleted on the instrument.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lines.h"
#include "core/text.h"
#include "import/readers.h"
#include "import/record_reader.h"

namespace kavu {
namespace {

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  return fields;
}

std::string_view At(const std::vector<std::string_view>& f, std::size_t k) {
  return k < f.size() ? f[k] : std::string_view();
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The record codes of the format (deleted ones with a "*" in front).
bool IsCode(std::string_view code) {
  if (code.starts_with('*')) code.remove_prefix(1);
  for (std::string_view c : {"CO", "ST", "SS", "F1", "F2", "MP", "UP", "CC", "MC", "SO",
                             "CP", "KI", "BK", "LS", "HT", "CF", "MS", "LL", "CD", "UC"}) {
    if (code == c) return true;
  }
  return false;
}

class Reader final : public RecordReader {
 public:
  using RecordReader::RecordReader;

 private:
  void Take(std::string_view line) override {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\x1a')) line.remove_suffix(1);
    if (line.find_first_not_of(" \t\x1a") == std::string_view::npos) return;
    Take(Fields(line));
  }

  std::optional<double> Angle(std::string_view text) {
    return RecordReader::Angle(text, "Nikon (goc)");
  }

  void Comment(std::string_view text) {
    if (Contains(text, "Dist Units:")) {
      length_ = Contains(text, "US")                               ? LengthUnit::UsFoot
                : Contains(text, "Feet") || Contains(text, "Foot") ? LengthUnit::Foot
                                                                   : LengthUnit::Metre;
    } else if (Contains(text, "Angle Units:")) {
      angle_ = Contains(text, "Gon")                                ? AngleUnit::Gon
               : Contains(text, "Mil")                              ? AngleUnit::Mil
               : Contains(text, "DDDMMSS") || Contains(text, "DMS") ? AngleUnit::PackedDms
                                                                    : AngleUnit::Degrees;
    } else if (Contains(text, "Zero VA:")) {
      elevation_ = Contains(text, "Horizon");
    } else if (Contains(text, "Coord Order:")) {
      eastFirst_ = Contains(text, "ENZ");
    }
  }

  void Take(const std::vector<std::string_view>& f) {
    const std::string_view code = TrimView(f.front());
    if (code.starts_with('*')) return;  // deleted on the instrument
    if (code == "CO") return Comment(At(f, 1));
    if (code == "MP" || code == "UP" || code == "CC" || code == "MC") {
      const std::optional<double> a = Length(At(f, 3)), b = Length(At(f, 4));
      if (!a || !b) return recording_.PassOver(std::string(code), LineNumber());
      Coordinates at{eastFirst_ ? *b : *a, eastFirst_ ? *a : *b, Length(At(f, 5))};
      recording_.known.push_back({BookWord(At(f, 1)), at});
      return;
    }
    if (code == "ST") {
      SetUp& su = recording_.setUps.emplace_back();
      su.station = BookWord(At(f, 1));
      su.backsight = BookWord(At(f, 3));
      su.instrumentHeight = Length(At(f, 5));
      su.backsightAzimuth = Angle(At(f, 6));
      su.backsightCircle = Angle(At(f, 7));
      su.line = LineNumber();
      return;
    }
    if ((code == "SS" || code == "F1" || code == "F2") && Current() != nullptr) {
      return Shot(f, code);
    }
    recording_.PassOver("Nikon " + std::string(code), LineNumber());
  }

  void Shot(const std::vector<std::string_view>& f, std::string_view code) {
    Sight shot;
    shot.line = LineNumber();
    shot.target = BookWord(At(f, 1));
    shot.targetHeight = Length(At(f, 2));
    shot.slope = Length(At(f, 3));
    const std::optional<double> reading = Angle(At(f, 4));
    if (!reading) return recording_.PassOver("Nikon " + std::string(code), LineNumber());
    shot.reading = *reading;
    if (const std::optional<double> va = Angle(At(f, 5))) {
      shot.zenith = elevation_ ? 90 - *va : *va;
    }
    // The code follows the time, or stands in its place when there is none.
    shot.code = BookWord(Contains(At(f, 6), ":") ? At(f, 7) : At(f, 6));
    if (shot.slope && *shot.slope <= 0) shot.slope.reset();
    if (code != "SS") {
      shot.backsight = true;
      shot.face = code == "F2" ? Face::Two : Face::One;
      if (shot.target.empty()) shot.target = Current()->backsight;
    }
    Current()->shots.push_back(std::move(shot));
  }

  bool elevation_ = false;
  bool eastFirst_ = false;
};

}  // namespace

bool LooksLikeNikon(std::string_view content) {
  return LooksLikeRecords(content, 3, [](std::string_view line) {
    if (line.find_first_not_of(" \t\x1a") == std::string_view::npos) return LineKind::Blank;
    const std::size_t comma = line.find(',');
    const std::string_view code = line.substr(0, comma);
    if (comma == std::string_view::npos || !IsCode(code)) return LineKind::Other;
    const bool telling = code == "ST" || code == "SS" || code == "MP" || code == "MC" ||
                         code == "UP" || code == "CC" || line.starts_with("CO,Nikon RAW");
    return telling ? LineKind::Telling : LineKind::Ours;
  });
}

Recording ReadNikon(std::string_view content) { return Reader(content).Read(); }

Conversion ConvertNikon(const InstrumentFile& file) { return BookOf(ReadNikon(file.content)); }

}  // namespace kavu
