#include "import/observations.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <utility>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/records.h"
#include "core/survey_math.h"
#include "core/text.h"
#include "import/readers.h"

namespace kavu {

namespace {

constexpr double kUsFoot = 1200.0 / 3937.0;
constexpr double kFoot = 0.3048;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The difference a - b held to (-180, 180].
double Turn(double a, double b) {
  double d = Wrap360(a - b);
  return d > 180 ? d - 360 : d;
}

std::string Metric(double value) { return Mask(value, "0.000"); }

}  // namespace

std::string_view WithoutBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<double> NumberIn(std::string_view text) {
  text = WithoutBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

double DmsDegrees(double degrees, double minutes, double seconds) {
  return degrees + minutes / 60 + seconds / 3600;
}

std::optional<double> AngleDegrees(double value, AngleUnit unit) {
  switch (unit) {
    case AngleUnit::Degrees:
      return value;
    case AngleUnit::Gon:
      return value * 0.9;
    case AngleUnit::Mil:
      return value * 360.0 / 6400.0;
    case AngleUnit::PackedDms:
      break;
  }
  const double magnitude = std::fabs(value);
  const double degrees = std::trunc(magnitude);
  // Hundredths of a second, rounded: the decimal digits are DMS digits.
  const double rest = std::round((magnitude - degrees) * 1e6);
  const double minutes = std::trunc(rest / 10000);
  const double seconds = (rest - minutes * 10000) / 100;
  if (minutes >= 60 || seconds >= 60) return std::nullopt;
  const double result = DmsDegrees(degrees, minutes, seconds);
  return value < 0 ? -result : result;
}

std::optional<double> AngleDegrees(std::string_view text, AngleUnit unit) {
  const std::optional<double> value = NumberIn(text);
  if (!value) return std::nullopt;
  if (unit != AngleUnit::PackedDms) return AngleDegrees(*value, unit);
  text = WithoutBlanks(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  if (!AllDigits(whole) || (!fraction.empty() && !AllDigits(fraction))) {
    return AngleDegrees(*value, unit);  // an exponent or the like: by value
  }
  auto digits = [&](std::size_t from, std::size_t count) {
    double v = 0;
    for (std::size_t k = from; k < from + count; ++k) {
      v = v * 10 + (k < fraction.size() ? fraction[k] - '0' : 0);
    }
    return v;
  };
  const double minutes = digits(0, 2);
  double seconds = digits(2, 2);
  double scale = 0.1;
  for (std::size_t k = 4; k < fraction.size(); ++k, scale /= 10) {
    seconds += (fraction[k] - '0') * scale;
  }
  if (minutes >= 60 || seconds >= 60) return std::nullopt;
  double degrees = 0;
  for (char c : whole) degrees = degrees * 10 + (c - '0');
  const double result = DmsDegrees(degrees, minutes, seconds);
  return negative ? -result : result;
}

double RadiansOf(double degrees) { return degrees * std::acos(-1.0) / 180; }
double DegreesOf(double radians) { return radians * 180 / std::acos(-1.0); }

double Metres(double value, LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Metre:
      return value;
    case LengthUnit::Foot:
      return value * kFoot;
    case LengthUnit::UsFoot:
      return value * kUsFoot;
  }
  return value;
}

std::string BookWord(std::string_view text) {
  std::string word;
  for (char c : WithoutBlanks(text)) {
    if (c == '\r' || c == '\n') continue;
    word += IsBlank(c) ? '_' : c;
  }
  return word;
}

double MeanAngle(const std::vector<double>& degrees) {
  if (degrees.empty()) return 0;
  double sum = 0;
  for (double d : degrees) sum += Turn(d, degrees.front());
  return Wrap360(degrees.front() + sum / static_cast<double>(degrees.size()));
}

void Recording::PassOver(std::string_view kind, std::size_t line) {
  for (PassedOver& passed : passedOver_) {
    if (passed.kind == kind) {
      ++passed.count;
      return;
    }
  }
  passedOver_.push_back({std::string(kind), 1, line});
}

std::vector<std::string> Recording::Report() const {
  std::vector<std::string> lines = report;
  for (const PassedOver& passed : passedOver_) {
    lines.push_back(std::string(msg::kRecordsPassedOver) + passed.kind + std::string(msg::kCount) +
                    std::to_string(passed.count) + std::string(msg::kFirstAtLine) +
                    std::to_string(passed.first));
  }
  return lines;
}

namespace {

// The columns of the field books the raw readers write: every field set off
// by a blank, so that no value ever runs into the one before it.
constexpr BookLayout kRawBook = [] {
  using namespace layout;
  constexpr Column kRest{" ", Fit::AsIs, 0, true};
  const RecordLayout shot = MakeRecordLayout({{"", Fit::Left, 8},
                                              {" ", Fit::Right, 10},
                                              {" ", Fit::Right, 9},
                                              {" ", Fit::Right, 10},
                                              {" ", Fit::Right, 6},
                                              kRest,
                                              kRest});
  return Book(
      MakeRecordLayout(
          {kFirst, kSpaced, {" ", Fit::Right, 12}, {" ", Fit::Right, 12}, kRest, kRest, kRest}),
      MakeRecordLayout({kFirst, kSpaced, kRest, kRest}), shot);
}();

// A shot reduced to face I.
struct Reduced {
  const Sight* shot = nullptr;
  double reading = 0;
  std::optional<double> zenith, horizontal;
};

Reduced Reduce(const Sight& shot) {
  Reduced r;
  r.shot = &shot;
  const bool faceTwo =
      shot.face == Face::Two || (shot.face == Face::Unknown && shot.zenith && *shot.zenith > 180);
  r.reading = Wrap360(faceTwo ? shot.reading - 180 : shot.reading);
  if (shot.zenith) r.zenith = faceTwo ? 360 - *shot.zenith : *shot.zenith;
  if (shot.horizontal) {
    r.horizontal = shot.horizontal;
  } else if (shot.slope && r.zenith) {
    r.horizontal = *shot.slope * std::sin(RadiansOf(*r.zenith));
  }
  return r;
}

double SpreadSeconds(const std::vector<double>& angles) {
  double low = 0, high = 0;
  for (double a : angles) {
    const double d = Turn(a, angles.front());
    low = std::min(low, d);
    high = std::max(high, d);
  }
  return (high - low) * 3600;
}

// Rounds on one target: their mean, or nothing when they disagree.
struct Mean {
  double reading = 0;
  std::optional<double> zenith, horizontal;
};

// The values of the rounds on one target, and their means (each over the
// rounds that have it).
struct Rounds {
  std::vector<double> readings, zeniths, distances;
  Mean mean;
};

Rounds Collect(const std::vector<Reduced>& rounds) {
  Rounds all;
  for (const Reduced& r : rounds) {
    all.readings.push_back(r.reading);
    if (r.zenith) all.zeniths.push_back(*r.zenith);
    if (r.horizontal) all.distances.push_back(*r.horizontal);
  }
  all.mean.reading = MeanAngle(all.readings);
  if (!all.zeniths.empty()) all.mean.zenith = MeanAngle(all.zeniths);
  if (!all.distances.empty()) {
    double sum = 0;
    for (double d : all.distances) sum += d;
    all.mean.horizontal = sum / static_cast<double>(all.distances.size());
  }
  return all;
}

class BookWriter {
 public:
  explicit BookWriter(const Recording& recording) : recording_(recording) {
    for (const GivenPoint& point : recording.known) known_[BookWord(point.name)] = point.at;
    for (std::size_t k = 0; k < recording.setUps.size(); ++k) {
      lastSetUp_[BookWord(recording.setUps[k].station)] = k;
    }
    FindClosedTraverses();
  }

  Conversion Write() {
    for (const GivenPoint& point : recording_.known) {
      Record& r = Add(RecordKind::Control);
      r.word = "TR";
      r.name = Keep(BookWord(point.name));
      r.x = Keep(Metric(point.at.x));
      r.y = Keep(Metric(point.at.y));
      if (point.at.h) r.h = Keep(Metric(*point.at.h));
    }
    for (std::size_t k = 0; k < recording_.setUps.size(); ++k) WriteSetUp(k);
    Conversion conversion;
    conversion.book = FormatBook(records_, kRawBook);
    conversion.report = recording_.Report();
    conversion.report.insert(conversion.report.end(), report_.begin(), report_.end());
    return conversion;
  }

 private:
  std::string_view Keep(std::string text) { return texts_.emplace_back(std::move(text)); }
  Record& Add(RecordKind kind) {
    Record& r = records_.emplace_back();
    r.kind = kind;
    return r;
  }

  // The name a point goes by in the book: the peg it was made, or its own.
  std::string Named(std::string_view recorded) const {
    std::string word = BookWord(recorded);
    const auto peg = pegs_.find(word);
    return peg != pegs_.end() ? peg->second : word;
  }
  bool Known(const std::string& named) const {
    return known_.contains(named) || madePegs_.contains(named);
  }

  // The point a recorded name sights in a traverse that closes: the point
  // its check shot names, else its own.
  std::string PointOf(std::string_view recorded) const {
    std::string word = BookWord(recorded);
    const auto check = checked_.find(word);
    return check != checked_.end() ? check->second : word;
  }
  // A point the adjustment knows or computes: a known point, a made peg, a
  // station of a traverse that closes.
  bool Placed(const std::string& point) const { return Known(point) || traverse_.contains(point); }
  static bool Measured(const Sight& shot) {
    return shot.horizontal.value_or(0) > 0 || shot.slope.value_or(0) > 0;
  }

  // The set-ups linked by foresights, and those of them whose new stations
  // close on a known point. A foresight is a measured sight on a point that
  // a later set-up occupies, neither known nor the station itself; the new
  // stations it links make one traverse. It closes when a set-up of one of
  // them sights a known point with a distance that is not a station it was
  // reached from (a closing point, a loop's start; a set-up on a known point
  // that the chain reaches is sighted so too).
  void FindClosedTraverses() {
    const std::vector<SetUp>& setUps = recording_.setUps;
    std::set<std::string> stations;
    for (const SetUp& su : setUps) stations.insert(BookWord(su.station));
    for (const SetUp& su : setUps) {
      for (const Sight& shot : su.shots) {
        if (shot.checks.empty()) continue;
        const std::string own = BookWord(shot.target);
        const std::string& point = shot.checks;
        if (point == own || known_.contains(own)) continue;
        if (!known_.contains(point) && !(stations.contains(point) && !stations.contains(own))) {
          continue;
        }
        if (RepeatsBacksight(su, shot)) {
          Report(std::string(msg::kPoint) + own + std::string(msg::kCheckNames) + point +
                 std::string(msg::kCheckIsBacksight) + BookWord(su.backsight) +
                 std::string(msg::kNotUsedAsCheck));
          continue;
        }
        checked_.try_emplace(own, point);
      }
    }
    std::map<std::string, std::size_t> last;
    for (std::size_t k = 0; k < setUps.size(); ++k) last[PointOf(setUps[k].station)] = k;
    // The traverse of each new station (by its first station), and the
    // stations each was reached from.
    std::map<std::string, std::string> traverseOf;
    std::map<std::string, std::set<std::string>> reachedFrom;
    const auto root = [&](std::string name) {
      while (traverseOf.at(name) != name) name = traverseOf.at(name);
      return name;
    };
    for (std::size_t k = 0; k < setUps.size(); ++k) {
      const std::string station = PointOf(setUps[k].station);
      for (const Sight& shot : setUps[k].shots) {
        const std::string target = PointOf(shot.target);
        const auto later = last.find(target);
        if (!Measured(shot) || target == station || known_.contains(target) ||
            later == last.end() || later->second <= k) {
          continue;
        }
        reachedFrom[target].insert(station);
        traverseOf.try_emplace(target, target);
        if (known_.contains(station)) continue;
        traverseOf.try_emplace(station, station);
        const std::string a = root(station), b = root(target);
        if (a != b) traverseOf[std::max(a, b)] = std::min(a, b);
      }
    }
    std::set<std::string> closed;
    for (const SetUp& su : setUps) {
      const std::string station = PointOf(su.station);
      if (!traverseOf.contains(station)) continue;
      for (const Sight& shot : su.shots) {
        const std::string target = PointOf(shot.target);
        if (Measured(shot) && known_.contains(target) && !reachedFrom[station].contains(target)) {
          closed.insert(root(station));
        }
      }
    }
    // It closes too when its links hold a loop: more pairs of points joined
    // by a measured sight than it has new stations. An open traverse joins
    // each new station to the one before it, however often each leg is
    // measured back and forth; a network whose set-ups sight one another
    // joins more.
    std::map<std::string, std::size_t> stationsOf;
    for (const auto& [station, link] : traverseOf) ++stationsOf[root(station)];
    std::map<std::string, std::set<std::pair<std::string, std::string>>> links;
    for (const SetUp& su : setUps) {
      const std::string station = PointOf(su.station);
      for (const Sight& shot : su.shots) {
        const std::string target = PointOf(shot.target);
        const bool fromNew = traverseOf.contains(station), toNew = traverseOf.contains(target);
        if (!Measured(shot) || target == station || (!fromNew && !toNew) ||
            (!fromNew && !known_.contains(station)) || (!toNew && !known_.contains(target))) {
          continue;
        }
        const std::string traverse = root(fromNew ? station : target);
        if (fromNew && toNew && root(target) != traverse) continue;
        links[traverse].insert(std::minmax(station, target));
      }
    }
    for (const auto& [traverse, pairs] : links) {
      if (pairs.size() > stationsOf[traverse]) closed.insert(traverse);
    }
    for (const auto& [station, link] : traverseOf) {
      if (closed.contains(root(station))) traverse_.insert(station);
    }
    // The set-ups written in the adjustment's form: those of the new
    // stations, and those of known points that sight one or are oriented on
    // one.
    for (std::size_t k = 0; k < setUps.size(); ++k) {
      const SetUp& su = setUps[k];
      bool part = traverse_.contains(PointOf(su.station));
      if (!part && known_.contains(PointOf(su.station))) {
        part = traverse_.contains(PointOf(su.backsight));
        for (const Sight& shot : su.shots) part = part || traverse_.contains(PointOf(shot.target));
      }
      if (part) adjusted_.insert(k);
    }
    // A station recorded under a check shot's name (the closing point as the
    // chain reached it) is that point in each of its set-ups.
    std::set<std::string> closing;
    for (const std::size_t k : adjusted_) {
      const std::string own = BookWord(setUps[k].station);
      if (checked_.contains(own)) closing.insert(own);
    }
    for (std::size_t k = 0; k < setUps.size(); ++k) {
      if (closing.contains(BookWord(setUps[k].station))) adjusted_.insert(k);
    }
  }

  // Whether a shot reads and measures as the set-up's sights on its
  // backsight do: a check on the backsight whatever its note names.
  static bool RepeatsBacksight(const SetUp& su, const Sight& shot) {
    const Reduced r = Reduce(shot);
    const std::string backsight = BookWord(su.backsight);
    if (!r.horizontal || backsight.empty() || BookWord(shot.target) == backsight) return false;
    for (const Sight& other : su.shots) {
      if (BookWord(other.target) != backsight) continue;
      const Reduced b = Reduce(other);
      if (b.horizontal && std::fabs(*b.horizontal - *r.horizontal) <= kDistanceSpreadMetres &&
          std::fabs(Turn(b.reading, r.reading)) * 3600 <= kDirectionSpreadSeconds) {
        return true;
      }
    }
    return false;
  }

  // A peg's name must read as one: more than 2 characters, not all digits;
  // any other name gets the prefix the field book gives computed points.
  static std::string PegName(const std::string& word) {
    if (word.size() > 2 && KTraCCG(word) == 1) return word;
    return "DKC" + word;
  }

  void Report(std::string line) { report_.push_back(std::move(line)); }

  // The backsight reading: the mean of the sights on it, else the recorded one.
  double Reference(const SetUp& su, const std::vector<const Sight*>& sights) {
    if (sights.empty()) return su.backsightCircle.value_or(0);
    std::vector<double> readings;
    for (const Sight* shot : sights) readings.push_back(Reduce(*shot).reading);
    if (SpreadSeconds(readings) > kDirectionSpreadSeconds) {
      Report(std::string(msg::kStation) + Named(su.station) + std::string(msg::kBacksightSpread) +
             Named(su.backsight) + std::string(msg::kSpreadSeconds) +
             NumberText(RoundEven(SpreadSeconds(readings), 1)));
      return su.backsightCircle.value_or(readings.front());
    }
    return MeanAngle(readings);
  }

  std::optional<Mean> MeanOf(const std::vector<Reduced>& rounds) {
    const Rounds all = Collect(rounds);
    if (rounds.size() == 1) return all.mean;
    const auto [low, high] = std::minmax_element(all.distances.begin(), all.distances.end());
    const double distanceSpread = all.distances.empty() ? 0 : *high - *low;
    const double readingSpread = SpreadSeconds(all.readings);
    const double zenithSpread = all.zeniths.empty() ? 0 : SpreadSeconds(all.zeniths);
    const bool apart = readingSpread > kDirectionSpreadSeconds ||
                       zenithSpread > kZenithSpreadSeconds ||
                       distanceSpread > kDistanceSpreadMetres;
    if (!apart) return all.mean;
    Report(std::string(msg::kPoint) + BookWord(rounds.front().shot->target) +
           std::string(msg::kRoundsApart) + NumberText(RoundEven(readingSpread, 1)) +
           std::string(msg::kZenithApart) + NumberText(RoundEven(zenithSpread, 1)) +
           std::string(msg::kDistanceApart) + NumberText(RoundEven(distanceSpread, 3)) +
           std::string(msg::kWrittenOneByOne));
    return std::nullopt;
  }

  // The record's observation; a peg's reading to the whole second, as the
  // run and the peg file take a peg's reading: seven digits, DDDMMSS.
  void Body(Record& r, const Mean& m, double reference, const Sight& shot) {
    r.reading = Keep(PackedText(Wrap360(m.reading - reference), r.kind != RecordKind::Peg));
    r.distance = Keep(Mask(m.horizontal.value_or(0), "0.000"));
    r.zenith = Keep(m.zenith ? PackedText(*m.zenith, true) : std::string("0"));
    r.prismHeight = Keep(Metric(shot.targetHeight.value_or(0)));
  }

  void WriteShot(std::size_t k, const Mean& m, double reference, const Sight& shot) {
    const std::string own = BookWord(shot.target);
    const std::string named = Named(shot.target);
    const bool measured = m.horizontal && *m.horizontal > 0;
    if (adjusted_.contains(k)) {
      // In a traverse that closes, a sight on a known point or on one of its
      // stations is a check that the adjustment takes with its distance.
      const std::string point = PointOf(shot.target);
      if (Placed(point) && point != PointOf(recording_.setUps[k].station)) {
        Record& r = Add(RecordKind::Check);
        r.name = Keep(own);
        Body(r, m, reference, shot);
        r.checkPoint = Keep(point);
        r.note = "KT";
        return;
      }
      return WriteDetail(m, reference, shot, measured);
    }
    const auto later = lastSetUp_.find(own);
    const bool foresight = measured && !Known(named) && later != lastSetUp_.end() &&
                           later->second > k && own != BookWord(recording_.setUps[k].station);
    if (foresight) {
      Record& r = Add(RecordKind::Peg);
      r.name = Keep(own);
      Body(r, m, reference, shot);
      const std::string peg = PegName(own);
      pegs_[own] = peg;
      madePegs_.insert(peg);
      r.peg = Keep(peg);
      return;
    }
    // A sight on a known point, or a shot the recording names as a check on
    // the point of its own name, checks that point: no second point of it.
    if ((!measured || shot.checks == own) && Known(named)) {
      Record& r = Add(RecordKind::Check);
      r.name = Keep(own);
      Body(r, m, reference, shot);
      r.checkPoint = Keep(named);
      r.note = "KT";
      return;
    }
    WriteDetail(m, reference, shot, measured);
  }

  void WriteDetail(const Mean& m, double reference, const Sight& shot, bool measured) {
    const std::string own = BookWord(shot.target);
    Record& r = Add(RecordKind::Detail);
    r.name = Keep(own);
    Body(r, m, reference, shot);
    if (measured) details_.insert(own);
    const std::string code = BookWord(shot.code);
    if (code.empty()) return;
    // A longer word where the code stands would name a new peg: such a code
    // goes to the note, after a dash.
    if (code.size() <= 2 || KTraCCG(code) == 0) {
      r.code = Keep(code);
    } else {
      r.code = "-";
      r.note = Keep(code);
    }
  }

  void WriteSetUp(std::size_t k) {
    const SetUp& su = recording_.setUps[k];
    if (su.shots.empty()) return;
    const bool adjusted = adjusted_.contains(k);
    const auto name = [&](std::string_view recorded) {
      return adjusted ? PointOf(recorded) : Named(recorded);
    };
    const std::string station = name(su.station);
    const std::string sighted = su.backsight.empty() ? std::string() : name(su.backsight);
    std::string backsight = sighted;
    // A backsight on a detail point computed at an earlier set-up: the run
    // finds it under "DKC" and its name.
    if (!backsight.empty() && !Known(backsight) && !(adjusted && Placed(backsight)) &&
        details_.contains(backsight)) {
      backsight = "DKC" + backsight;
    }
    const bool marked =
        std::any_of(su.shots.begin(), su.shots.end(), [](const Sight& s) { return s.backsight; });
    std::vector<const Sight*> sights;
    std::vector<std::string> order;
    std::map<std::string, std::vector<const Sight*>> groups;
    for (const Sight& shot : su.shots) {
      const bool onBacksight =
          marked ? shot.backsight : !sighted.empty() && name(shot.target) == sighted;
      if (onBacksight) {
        sights.push_back(&shot);
        continue;
      }
      std::string key = BookWord(shot.target) + '\n' + Metric(shot.targetHeight.value_or(0));
      auto [group, fresh] = groups.try_emplace(key);
      if (fresh) order.push_back(key);
      group->second.push_back(&shot);
    }

    Record& tr = Add(RecordKind::Station);
    tr.word = "TR";
    tr.name = Keep(station);
    if (su.instrumentHeight) tr.instrumentHeight = Keep(Metric(*su.instrumentHeight));

    const double reference = Reference(su, sights);
    // A traverse's station is oriented on the point: the adjustment needs
    // the direction to it, which an azimuth word does not give.
    const bool classic = !backsight.empty() && (Known(backsight) || !su.backsightAzimuth ||
                                                (adjusted && Placed(backsight)));
    if (classic) {
      Record& dkd = Add(RecordKind::Orientation);
      dkd.word = "DKD";
      dkd.name = Keep(backsight);
      CheckAzimuth(su, station, backsight);
    } else if (su.backsightAzimuth) {
      Record& dkd = Add(RecordKind::Orientation);
      dkd.word = "DKD";
      dkd.name = Keep(AzimuthWord(*su.backsightAzimuth));
      dkd.extra = Keep(backsight);
    } else {
      Report(std::string(msg::kStation) + station + std::string(msg::kNoOrientation));
    }

    // The sights on the backsight give the distance the run checks.
    if (classic && !sights.empty()) {
      std::vector<Reduced> rounds;
      for (const Sight* shot : sights) rounds.push_back(Reduce(*shot));
      Mean mean = Collect(rounds).mean;
      mean.reading = reference;
      // Only a name that reads as a peg's makes the record one (any other
      // would be computed as a detail point of the control point's name).
      // A traverse needs the distance all the same: a check on the point
      // ("KT"), which the adjustment reads as the orientation distance too
      // and the run as a check, never as a detail point.
      if (mean.horizontal && PegName(backsight) == backsight) {
        Record& r = Add(RecordKind::OrientationDistance);
        r.name = Keep(BookWord(sights.front()->target));
        Body(r, mean, reference, *sights.front());
        r.peg = Keep(backsight);
        r.namesBlockPoint = true;
      } else if (mean.horizontal && adjusted) {
        Record& r = Add(RecordKind::Check);
        r.name = Keep(BookWord(sights.front()->target));
        Body(r, mean, reference, *sights.front());
        r.checkPoint = Keep(backsight);
        r.note = "KT";
      }
    }

    for (const std::string& key : order) {
      const std::vector<const Sight*>& group = groups[key];
      std::vector<Reduced> rounds;
      for (const Sight* shot : group) rounds.push_back(Reduce(*shot));
      for (const Reduced& r : rounds) {
        if (r.shot->slope && !r.zenith && !r.shot->horizontal) {
          Report(std::string(msg::kPoint) + BookWord(r.shot->target) +
                 std::string(msg::kSlopeWithoutZenith));
        }
      }
      if (const std::optional<Mean> mean = MeanOf(rounds)) {
        WriteShot(k, *mean, reference, *group.front());
        continue;
      }
      for (const Reduced& r : rounds) {
        WriteShot(k, {r.reading, r.zenith, r.horizontal}, reference, *r.shot);
      }
    }
  }

  // A backsight azimuth that the coordinates of both points contradict.
  void CheckAzimuth(const SetUp& su, const std::string& station, const std::string& backsight) {
    if (!su.backsightAzimuth) return;
    const auto from = known_.find(station);
    const auto to = known_.find(backsight);
    if (from == known_.end() || to == known_.end()) return;
    const double bearing =
        DegreesOf(std::atan2(to->second.y - from->second.y, to->second.x - from->second.x));
    const double off = std::fabs(Turn(*su.backsightAzimuth, bearing)) * 3600;
    if (off > kDirectionSpreadSeconds) {
      Report(std::string(msg::kStation) + station + std::string(msg::kAzimuthDisagrees) +
             backsight + std::string(msg::kSpreadSeconds) + NumberText(RoundEven(off, 1)));
    }
  }

  const Recording& recording_;
  std::map<std::string, Coordinates> known_;
  std::map<std::string, std::size_t> lastSetUp_;
  std::map<std::string, std::string> pegs_;  // recorded name -> peg
  std::set<std::string> madePegs_;
  std::set<std::string> details_;               // detail points written with a distance
  std::map<std::string, std::string> checked_;  // a check shot's name -> the point it sights
  std::set<std::string> traverse_;              // new stations of traverses that close
  std::set<std::size_t> adjusted_;              // their set-ups, and those that sight them
  std::deque<std::string> texts_;
  std::vector<Record> records_;
  std::vector<std::string> report_;
};

}  // namespace

Conversion WriteFieldBook(const Recording& recording) { return BookWriter(recording).Write(); }

}  // namespace kavu

namespace kavu {

Conversion BookOf(const Recording& recording) {
  Conversion conversion = WriteFieldBook(recording);
  const bool shots = std::any_of(recording.setUps.begin(), recording.setUps.end(),
                                 [](const SetUp& su) { return !su.shots.empty(); });
  if (!shots && recording.known.empty()) {
    conversion.refusal = std::string(msg::kNoStationRecords);
    if (!conversion.report.empty()) conversion.refusal += ": " + conversion.report.front();
  }
  return conversion;
}

}  // namespace kavu
