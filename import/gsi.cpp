// Leica GSI: one block a line, words of a two-digit word index, four
// information characters (the sixth character of the word is its unit), a
// sign and 8 (GSI-8) or 16 (GSI-16, the line starts with "*") data
// characters. 11 point, 21 horizontal reading, 22 zenith, 31 slope and 32
// horizontal distance, 81-83 the target's east, north and height as the
// instrument computed them, 84-86 the station's, 87 target and 88 instrument
// height, 71 a remark (the code), 41-49 code blocks (41 = 2 or 21: a station,
// 42 its name, 43 its instrument height, 44 the target height).
//
// A station record (84-86) orients the circle: the readings after it are
// azimuths. A station of a code block has no coordinates: its first target
// orients it. Shots that follow no station record belong to a set-up the
// recording does not give and are reported, never computed; so are shots
// after a station record that its coordinates do not reproduce (the
// instrument was set up elsewhere without a record). A shot with a distance
// named like a point of known coordinates (a coordinate record, a station)
// gives no second point of that name: it is a check on that point, reported
// with how far the instrument put it from it.
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lines.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "import/readers.h"
#include "import/record_reader.h"

namespace kavu {
namespace {

// The instrument's coordinates of a target must agree with ours this well,
// or the shot was not taken from the station the record gives.
constexpr double kSameStationMetres = 0.02;

struct Word {
  std::string_view index;  // "21"
  char unit = 0;           // the sixth character
  char sign = '+';
  std::string_view data;
};

std::optional<Word> WordOf(std::string_view text) {
  if (text.size() < 8) return std::nullopt;
  Word w;
  w.index = text.substr(0, 2);
  w.unit = text[5];
  w.sign = text[6];
  w.data = text.substr(7);
  if (w.sign != '+' && w.sign != '-') return std::nullopt;
  return w;
}

// The words of a line by index (the first of an index counts).
using Block = std::map<std::string, Word, std::less<>>;

Block BlockOf(std::string_view line) {
  Block block;
  if (!line.empty() && line.front() == '*') line.remove_prefix(1);
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (end > at) {
      if (const std::optional<Word> w = WordOf(line.substr(at, end - at))) {
        block.try_emplace(std::string(w->index), *w);
      }
    }
    at = end;
  }
  return block;
}

// The data as a whole number, nothing for dashes or any other character.
std::optional<double> Digits(const Word& w) {
  if (w.data.empty()) return std::nullopt;
  double value = 0;
  for (char c : w.data) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return w.sign == '-' ? -value : value;
}

// A name: the data without the zeros that fill it ("00STAZ02" is STAZ02).
std::string NameOf(const Word& w) {
  std::string_view data = w.data;
  while (data.size() > 1 && data.front() == '0') data.remove_prefix(1);
  return BookWord(data);
}

// Every word states its own unit: the lengths and angles are read here, not
// in units in force.
class Reader final : public RecordReader {
 public:
  using RecordReader::RecordReader;

 private:
  std::optional<double> Length(const Block& b, std::string_view index) {
    const auto it = b.find(index);
    if (it == b.end()) return std::nullopt;
    const std::optional<double> value = Digits(it->second);
    if (!value) return std::nullopt;
    switch (it->second.unit) {
      case '0':
      case '.':
        return *value / 1000;
      case '1':
        return Metres(*value / 1000, LengthUnit::Foot);
      case '6':
        return *value / 10000;
      case '7':
        return Metres(*value / 10000, LengthUnit::Foot);
      case '8':
        return *value / 100000;
      default:
        recording_.PassOver(std::string(msg::kUnitUnknown) + "WI " + std::string(index),
                            LineNumber());
        return std::nullopt;
    }
  }

  std::optional<double> Angle(const Block& b, std::string_view index) {
    const auto it = b.find(index);
    if (it == b.end()) return std::nullopt;
    const std::optional<double> value = Digits(it->second);
    if (!value) return std::nullopt;
    switch (it->second.unit) {
      case '2':
        return AngleDegrees(*value / 1e5, AngleUnit::Gon);
      case '3':
        return *value / 1e5;
      case '4': {  // DDDMMSSs
        const double v = std::fabs(*value);
        const double tenths = std::fmod(v, 10), seconds = std::fmod(std::trunc(v / 10), 100);
        const double minutes = std::fmod(std::trunc(v / 1000), 100);
        if (minutes >= 60 || seconds >= 60) return std::nullopt;
        return DmsDegrees(std::trunc(v / 100000), minutes, seconds + tenths / 10);
      }
      case '5':
        return AngleDegrees(*value / 1e4, AngleUnit::Mil);
      default:
        recording_.PassOver(std::string(msg::kUnitUnknown) + "WI " + std::string(index),
                            LineNumber());
        return std::nullopt;
    }
  }

  std::string Name(const Block& b, std::string_view index) {
    const auto it = b.find(index);
    return it == b.end() ? std::string() : NameOf(it->second);
  }

  void Take(std::string_view line) override {
    const Block b = BlockOf(line);
    if (b.empty()) return;
    if (const std::optional<double> th = Length(b, "87")) targetHeight_ = th;
    if (b.contains("41")) return CodeBlock(b);
    if (b.contains("84") && b.contains("85")) return StationRecord(b);
    if (b.contains("21")) return ShotRecord(b);
    if (b.contains("81") && b.contains("82")) {
      const std::optional<double> e = Length(b, "81"), n = Length(b, "82");
      if (e && n) recording_.known.push_back({Name(b, "11"), {*n, *e, Length(b, "83")}});
      return;
    }
    recording_.PassOver("GSI", LineNumber());
  }

  void CodeBlock(const Block& b) {
    const std::optional<double> code = Digits(b.at("41"));
    if (code != 2.0 && code != 21.0) {
      if (code == 3.0 && Length(b, "42")) targetHeight_ = Length(b, "42");
      if (code != 3.0) recording_.PassOver("GSI 41", LineNumber());
      return;
    }
    StartSetUp(Name(b, "42"));
    Open().instrumentHeight = Length(b, "43");
    if (const std::optional<double> th = Length(b, "44")) targetHeight_ = th;
    oriented_ = false;
  }

  void StationRecord(const Block& b) {
    const std::optional<double> e = Length(b, "84"), n = Length(b, "85");
    const std::string name = Name(b, "11");
    if (!e || !n || name.empty()) return recording_.PassOver("GSI 84", LineNumber());
    // A station recorded again before any shot replaces the first record.
    if (!(setUp_ && Open().shots.empty() && Open().station == name)) StartSetUp(name);
    Open().instrumentHeight = Length(b, "88");
    Open().backsightAzimuth = 0;
    Open().backsightCircle = 0;
    station_ = Coordinates{*n, *e, Length(b, "86")};
    recorded_[*setUp_] = *station_;
    last_[name] = *station_;
    oriented_ = true;
  }

  void StartSetUp(const std::string& name) {
    CloseOrphans();
    setUps_.emplace_back();
    setUp_ = setUps_.size() - 1;
    Open().station = name;
    Open().line = LineNumber();
    station_.reset();
    misfit_ = false;
  }

  // The set-up the shots go to.
  SetUp& Open() { return setUps_[*setUp_]; }

  void ShotRecord(const Block& b) {
    Sight shot;
    shot.line = LineNumber();
    shot.target = Name(b, "11");
    const std::optional<double> reading = Angle(b, "21");
    if (!reading) return recording_.PassOver(std::string(msg::kBadAngle) + "WI 21", LineNumber());
    shot.reading = *reading;
    shot.zenith = Angle(b, "22");
    shot.slope = Length(b, "31");
    if (!shot.slope || !shot.zenith) shot.horizontal = Length(b, "32");
    if (shot.slope == 0.0) shot.slope.reset();
    if (shot.horizontal == 0.0) shot.horizontal.reset();
    shot.targetHeight = targetHeight_;
    shot.code = Name(b, "71");
    const std::optional<double> e = Length(b, "81"), n = Length(b, "82");
    // 0/0/0 is what the instrument writes where it computed nothing.
    if (e && n && (*e != 0 || *n != 0))
      shot.instrumentResult = Coordinates{*n, *e, Length(b, "83")};

    if (!setUp_ || misfit_ || !Fits(shot, Length(b, "88"))) {
      Orphan(shot);
      return;
    }
    // An instrument height that changes without a record: the same set-up
    // goes on with the new height.
    if (const std::optional<double> ih = Length(b, "88");
        ih && Open().instrumentHeight && std::fabs(*ih - *Open().instrumentHeight) > 5e-4) {
      SetUp next = Open();
      next.shots.clear();
      next.instrumentHeight = ih;
      next.line = LineNumber();
      setUps_.push_back(next);
      if (recorded_.contains(*setUp_)) recorded_[setUps_.size() - 1] = recorded_[*setUp_];
      setUp_ = setUps_.size() - 1;
    }
    if (!oriented_ && Open().backsight.empty()) {
      Open().backsight = shot.target;
      Open().backsightCircle = shot.reading;
    }
    Open().shots.push_back(std::move(shot));
  }

  // Whether the instrument's own coordinates of the target come out of the
  // station record; a shot that they do not is the first of a set-up the
  // recording does not give.
  bool Fits(const Sight& shot, std::optional<double> ih) {
    if (!station_ || !shot.instrumentResult) return true;
    std::optional<double> hd = shot.horizontal;
    if (shot.slope && shot.zenith) hd = *shot.slope * std::sin(RadiansOf(*shot.zenith));
    if (!hd) return true;
    const double az = RadiansOf(shot.reading);
    const double dx = station_->x + *hd * std::cos(az) - shot.instrumentResult->x;
    const double dy = station_->y + *hd * std::sin(az) - shot.instrumentResult->y;
    const bool fits = std::hypot(dx, dy) <= kSameStationMetres;
    const auto off = [&] {
      return std::string(msg::kPoint) + shot.target + std::string(msg::kOffInstrumentResult) +
             std::string(msg::kDX) + ReportNumber(RoundEven(dx, 3)) + std::string(msg::kDY) +
             ReportNumber(RoundEven(dy, 3));
    };
    if (!fits) {
      misfit_ = true;
      recording_.report.push_back(off());
      return false;
    }
    const std::optional<double> height = ih ? ih : Open().instrumentHeight;
    if (station_->h && shot.instrumentResult->h && height && shot.slope && shot.zenith) {
      const double h = *station_->h + *height + *shot.slope * std::cos(RadiansOf(*shot.zenith)) -
                       shot.targetHeight.value_or(0);
      const double dh = h - *shot.instrumentResult->h;
      if (std::fabs(dh) > kSameStationMetres) {
        recording_.report.push_back(off() + std::string(msg::kDH) + ReportNumber(RoundEven(dh, 3)));
      }
    }
    return true;
  }

  void Orphan(const Sight& shot) {
    if (orphans_ == 0) firstOrphan_ = shot.target;
    lastOrphan_ = shot.target;
    ++orphans_;
  }

  void CloseOrphans() {
    if (orphans_ == 0) return;
    recording_.report.push_back(std::string(msg::kShotsFrom) + firstOrphan_ +
                                std::string(msg::kSkippedTo) + lastOrphan_ +
                                std::string(msg::kWithoutStation));
    orphans_ = 0;
  }

  // A set-up whose station was computed again later with other coordinates
  // was shot from a station the book no longer holds.
  void Finish() override {
    CloseOrphans();
    for (const auto& [name, at] : last_) recording_.known.push_back({name, at});
    std::map<std::string, Coordinates, std::less<>> known;
    for (const GivenPoint& point : recording_.known) known.insert_or_assign(point.name, point.at);
    for (std::size_t k = 0; k < setUps_.size(); ++k) {
      SetUp& su = setUps_[k];
      const auto record = recorded_.find(k);
      if (record != recorded_.end() && !su.shots.empty()) {
        const Coordinates& final = last_[su.station];
        if (std::hypot(final.x - record->second.x, final.y - record->second.y) > 0.001) {
          recording_.report.push_back(std::string(msg::kShotsFrom) + su.shots.front().target +
                                      std::string(msg::kSkippedTo) + su.shots.back().target + ": " +
                                      std::string(msg::kStation) + su.station +
                                      std::string(msg::kRecomputedStation));
          continue;
        }
      }
      CheckKnownNames(su, known);
      recording_.setUps.push_back(std::move(su));
    }
  }

  void CheckKnownNames(SetUp& su, const std::map<std::string, Coordinates, std::less<>>& known) {
    for (Sight& shot : su.shots) {
      const auto it = known.find(shot.target);
      if (it == known.end() || shot.target == su.station || shot.target == su.backsight ||
          !(shot.slope || shot.horizontal)) {
        continue;
      }
      shot.checks = shot.target;
      std::string line = std::string(msg::kPoint) + shot.target + std::string(msg::kNamedLikeKnown);
      if (shot.instrumentResult) {
        line += std::string(msg::kInstrumentPutIt) + std::string(msg::kDX) +
                ReportNumber(RoundEven(shot.instrumentResult->x - it->second.x, 3)) +
                std::string(msg::kDY) +
                ReportNumber(RoundEven(shot.instrumentResult->y - it->second.y, 3));
      }
      recording_.report.push_back(std::move(line));
    }
  }

  std::vector<SetUp> setUps_;
  std::optional<std::size_t> setUp_;
  std::map<std::size_t, Coordinates> recorded_;  // set-up -> its station record
  std::map<std::string, Coordinates> last_;      // station -> its last record
  std::optional<Coordinates> station_;
  std::optional<double> targetHeight_;
  bool oriented_ = false;
  bool misfit_ = false;
  std::size_t orphans_ = 0;
  std::string firstOrphan_, lastOrphan_;
};

}  // namespace

bool LooksLikeGsi(std::string_view content) {
  LineReader lines(content);
  std::size_t blocks = 0, others = 0;
  for (std::string_view line; lines.Next(line) && blocks + others < 50;) {
    if (line.find_first_not_of(" \t\x1a") == std::string_view::npos) continue;
    const Block block = BlockOf(line);
    const bool gsi = !block.empty() && (block.contains("11") || block.contains("41") ||
                                        block.contains("21") || block.contains("81"));
    ++(gsi ? blocks : others);
  }
  return blocks > 0 && blocks >= others * 4;
}

Recording ReadGsi(std::string_view content) { return Reader(content).Read(); }

Conversion ConvertGsi(const InstrumentFile& file) { return BookOf(ReadGsi(file.content)); }

}  // namespace kavu
