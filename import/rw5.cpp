// Carlson RW5: one record a line, a two-letter record type and its fields,
// each a two-letter prefix and its value, set off by commas; "--" starts a
// comment line or the note of a record. MO units (UN0 feet, UN1 metres, UN2
// US survey feet; AU0 ddd.mmss, AU1 gon); SP a point of known coordinates
// (N, E, EL); OC a set-up (OP, and the controller's coordinates of it); BK
// its backsight (BP the point, BS its azimuth, BC the circle reading on it);
// LS instrument and target heights in force (HI, HR); SS / TR / BD / BR /
// FD / FR a shot (OP, FP, the angle right AR, left AL, deflection DR / DL or
// azimuth AZ, the zenith ZE, vertical angle VA or change of height CE, the
// slope SD or horizontal distance HD); B.. sight the backsight, F.. the
// foresight, ..R on face II.
//
// The controller's own coordinates of a set-up are taken only for a station
// that the recording reaches in no other way: a traverse's next station is
// computed from its foresight.
//
// A shot whose note reads "CK.,<point>" is a check shot: it has a number of
// its own and sights the point named (a traverse's closing point, the station
// before); "CK.,BS", a check on the backsight, stays the shot it is.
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

struct Record {
  std::string_view type;
  std::map<std::string, std::string_view, std::less<>> fields;
  std::string_view note;
};

Record Split(std::string_view line) {
  Record r;
  const std::size_t noteAt = line.find(",--");
  if (noteAt != std::string_view::npos) {
    r.note = line.substr(noteAt + 3);
    line = line.substr(0, noteAt);
  }
  const std::size_t comma = line.find(',');
  r.type = WithoutBlanks(line.substr(0, comma));
  std::string_view rest = comma == std::string_view::npos ? "" : line.substr(comma + 1);
  while (!rest.empty()) {
    const std::size_t next = rest.find(',');
    const std::string_view field = rest.substr(0, next);
    if (field.size() >= 2) {
      r.fields.try_emplace(std::string(WithoutBlanks(field.substr(0, 2))),
                           WithoutBlanks(field.substr(2)));
    }
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next + 1);
  }
  return r;
}

// The point a check shot's note names: "CK.,103" (or "CK,103") checks 103.
std::string Checked(std::string_view note) {
  const std::size_t comma = note.find(',');
  if (comma == std::string_view::npos) return {};
  const std::string_view word = WithoutBlanks(note.substr(0, comma));
  if (word != "CK." && word != "CK") return {};
  std::string_view point = WithoutBlanks(note.substr(comma + 1));
  point = WithoutBlanks(point.substr(0, point.find(',')));
  if (point.empty() || point == "BS") return {};
  return BookWord(point);
}

bool IsShot(std::string_view type) {
  return type == "SS" || type == "TR" || type == "BD" || type == "BR" || type == "FD" ||
         type == "FR";
}

class Reader final : public RecordReader {
 public:
  using RecordReader::RecordReader;

 private:
  void Take(std::string_view line) override {
    line = WithoutBlanks(line);
    if (line.empty()) return;
    // The mode record some controllers leave as a comment still states
    // the units, when no other does.
    if (line.starts_with("--")) {
      if (line.starts_with("--MO,") && !moded_) Mode(Split(line.substr(2)));
      return;
    }
    Take(Split(line));
  }

  std::string_view Field(const Record& r, std::string_view prefix) const {
    const auto it = r.fields.find(prefix);
    return it == r.fields.end() ? std::string_view() : it->second;
  }
  std::optional<double> Length(const Record& r, std::string_view prefix) const {
    return RecordReader::Length(Field(r, prefix));
  }
  std::optional<double> Angle(const Record& r, std::string_view prefix) {
    return RecordReader::Angle(Field(r, prefix), msg::kBadAngle, prefix);
  }

  void Mode(const Record& r) {
    moded_ = true;
    const std::string_view un = Field(r, "UN");
    length_ = un == "0" ? LengthUnit::Foot : un == "2" ? LengthUnit::UsFoot : LengthUnit::Metre;
    angle_ = Field(r, "AU") == "1" ? AngleUnit::Gon : AngleUnit::PackedDms;
    const std::optional<double> scale = NumberIn(Field(r, "SF"));
    if (scale && *scale != 1) {
      recording_.report.push_back(std::string(msg::kScaleNotApplied) + std::string(Field(r, "SF")));
    }
  }

  void Take(const Record& r) {
    if (r.type == "MO") return Mode(r);
    if (r.type == "JB") return;  // the job's name and date
    if (r.type == "SP") {
      const std::optional<double> n = Length(r, "N"), e = Length(r, "E");
      if (n && e) {
        recording_.known.push_back({BookWord(Field(r, "PN")), {*n, *e, Length(r, "EL")}});
        spNames_.insert(BookWord(Field(r, "PN")));
      }
      return;
    }
    if (r.type == "OC") {
      SetUp& su = recording_.setUps.emplace_back();
      su.station = BookWord(Field(r, "OP"));
      su.line = LineNumber();
      su.instrumentHeight = instrumentHeight_;
      const std::optional<double> n = Length(r, "N"), e = Length(r, "E");
      if (n && e) occupied_.try_emplace(su.station, Coordinates{*n, *e, Length(r, "EL")});
      return;
    }
    if (r.type == "LS") {
      if (const std::optional<double> hi = Length(r, "HI")) {
        instrumentHeight_ = hi;
        if (Current() != nullptr && Current()->shots.empty()) Current()->instrumentHeight = hi;
      }
      if (const std::optional<double> hr = Length(r, "HR")) targetHeight_ = hr;
      return;
    }
    if (r.type == "BK" && Current() != nullptr) {
      // A new backsight after shots: the same station turned anew.
      if (!Current()->shots.empty()) {
        SetUp next;
        next.station = Current()->station;
        next.instrumentHeight = instrumentHeight_;
        next.line = LineNumber();
        recording_.setUps.push_back(std::move(next));
      }
      Current()->backsight = BookWord(Field(r, "BP"));
      Current()->backsightAzimuth = Angle(r, "BS");
      Current()->backsightCircle = Angle(r, "BC");
      return;
    }
    if (IsShot(r.type) && Current() != nullptr) return ShotRecord(r);
    recording_.PassOver(std::string(r.type), LineNumber());
  }

  void ShotRecord(const Record& r) {
    SetUp& su = *Current();
    Sight shot;
    shot.line = LineNumber();
    shot.target = BookWord(Field(r, "FP"));
    shot.targetHeight = targetHeight_;
    shot.code = BookWord(r.note);
    shot.checks = Checked(r.note);
    shot.face = r.type.ends_with('R') && r.type != "TR" ? Face::Two
                : r.type == "SS" || r.type == "TR"      ? Face::Unknown
                                                        : Face::One;
    std::optional<double> reading;
    if (const auto ar = Angle(r, "AR")) {
      reading = ar;
    } else if (const auto al = Angle(r, "AL")) {
      reading = 360 - *al;
    } else if (const auto dr = Angle(r, "DR")) {
      reading = 180 + *dr;
    } else if (const auto dl = Angle(r, "DL")) {
      reading = 180 - *dl;
    } else if (const auto az = Angle(r, "AZ"); az && su.backsightAzimuth) {
      reading = *az - *su.backsightAzimuth + su.backsightCircle.value_or(0);
    }
    if (!reading) return recording_.PassOver(std::string(r.type) + " (Hz)", LineNumber());
    shot.reading = *reading;
    shot.slope = Length(r, "SD");
    shot.horizontal = Length(r, "HD");
    if (const auto ze = Angle(r, "ZE")) {
      shot.zenith = ze;
    } else if (const auto va = Angle(r, "VA")) {
      shot.zenith = 90 - *va;
    } else if (const auto ce = Length(r, "CE")) {
      if (shot.horizontal) shot.zenith = DegreesOf(std::atan2(*shot.horizontal, *ce));
      if (shot.slope && std::fabs(*ce) <= *shot.slope && *shot.slope > 0) {
        shot.zenith = DegreesOf(std::acos(*ce / *shot.slope));
      }
    }
    if (shot.slope == 0.0) shot.slope.reset();
    if (shot.horizontal == 0.0) shot.horizontal.reset();
    su.shots.push_back(std::move(shot));
  }

  // The controller's coordinates of the stations reached no other way.
  void Finish() override {
    std::set<std::string> sighted, taken;
    for (const SetUp& su : recording_.setUps) {
      const auto it = occupied_.find(su.station);
      if (it != occupied_.end() && !spNames_.contains(su.station) &&
          !sighted.contains(su.station) && !taken.contains(su.station)) {
        recording_.known.push_back({su.station, it->second});
        taken.insert(su.station);
      }
      for (const Sight& shot : su.shots) {
        if (shot.slope || shot.horizontal) sighted.insert(shot.target);
      }
    }
  }

  bool moded_ = false;
  std::optional<double> instrumentHeight_, targetHeight_;
  std::map<std::string, Coordinates> occupied_;  // the controller's
  std::set<std::string> spNames_;
};

}  // namespace

bool LooksLikeRw5(std::string_view content) {
  LineReader lines(content);
  std::size_t records = 0, others = 0;
  bool setUp = false;
  for (std::string_view line; lines.Next(line) && records + others < 80;) {
    line = WithoutBlanks(line);
    if (line.empty() || line.starts_with("--")) continue;
    const Record r = Split(line);
    // Record types of two capitals, and the GPS and other longer ones of
    // newer controllers, each followed by a comma.
    const bool rw5 =
        r.type.size() >= 2 && r.type.size() <= 4 && line.size() > r.type.size() &&
        line[r.type.size()] == ',' &&
        r.type.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
    ++(rw5 ? records : others);
    setUp = setUp || r.type == "OC" || r.type == "SP" || r.type == "MO" || r.type == "JB";
  }
  return setUp && records >= others * 3;
}

Recording ReadRw5(std::string_view content) { return Reader(content).Read(); }

Conversion ConvertRw5(const InstrumentFile& file) { return BookOf(ReadRw5(file.content)); }

}  // namespace kavu
