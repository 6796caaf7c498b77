// SDR-family field books: fixed-column records with 4-character point
// identifiers and 10-character numbers, or 16-character identifiers and
// numbers (the Sokkia layout), as the header declares. The first pass writes
// every point of known coordinates the recording holds, set-ups included, as
// control points; the second walks the set-ups in file order.

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/angles.h"
#include "core/lines.h"
#include "core/numbers.h"
#include "core/records.h"
#include "core/text.h"
#include "import/converters.h"
#include "import/instrument_common.h"
#include "import/sdr_records.h"

namespace kavu {
namespace {

// The names of the points: one per identifier through the whole recording.
// In the wide layout a point is named by its identifier. In the narrow one a
// point with coordinates is named by the first description of 3 characters
// or more that its "08" records give it, else "DKC" + its identifier. A
// set-up's own description names its point only when no "08" record lists
// it: the set-up's description says what the station is, and it may well be
// the name of another point.
class Names {
 public:
  Names(const std::vector<std::string>& lines, const SdrLayout& layout)
      : wide_(layout.width == 16) {
    if (wide_) return;
    std::unordered_map<std::string, std::string> set_ups;
    for (const std::string& line : lines) {
      const std::string_view code = RecordCode(line);
      if (!IsCoordinateCode(code)) continue;
      if (TrimView(layout.x.Of(line)).empty() || TrimView(layout.y.Of(line)).empty()) continue;
      const bool set_up = IsSetUpCode(code);
      const std::string_view description =
          set_up ? layout.description.Of(line) : ColumnsFrom(line, 49);
      auto [it, fresh] = (set_up ? set_ups : labels_).try_emplace(Identifier(line, layout.id));
      if (fresh || it->second.empty()) {
        const std::string_view text = TrimView(description);
        it->second = text.size() < 3 ? std::string() : Trim(FixedWidth(text, kNameWidth));
      }
    }
    labels_.merge(set_ups);  // keeps the name an "08" record gives
    for (auto& [id, label] : labels_) {
      label = BlankFreeName(label.empty() ? "DKC" + id : label);
    }
  }

  std::string Identifier(std::string_view line, Span span) const {
    return wide_ ? Trim(span.Of(line)) : FixedWidth(span.Of(line), 4);
  }
  // The name of a point with coordinates, or nullptr.
  const std::string* Known(const std::string& id) const {
    const auto it = labels_.find(id);
    return it == labels_.end() ? nullptr : &it->second;
  }
  // Any point named in a set-up or backsight record.
  std::string Of(const std::string& id) const {
    if (wide_) return BlankFreeName(id);
    if (const std::string* label = Known(id)) return *label;
    return BlankFreeName("DKC" + id);
  }

 private:
  bool wide_;
  std::unordered_map<std::string, std::string> labels_;
};

struct Observation {
  std::string name;
  Shot shot;
  std::string prism_height;
  // What follows the prism height: the code or the name of a known point;
  // the orientation point's name on the shots of it, a known point's name on
  // a free station's check of it ("KT" after it).
  std::string description;
  RecordKind kind = RecordKind::Detail;
};

class SdrWriter {
 public:
  SdrWriter(MadeRecords& book, const Names& names, const SdrHeader& header, const SdrLayout& layout,
            int kind)
      : book_(book),
        names_(names),
        header_(header),
        layout_(layout),
        wide_(layout.width == 16),
        setups_(kind == 1 || kind == 2 || kind == 7 || kind == 8),
        keyed_only_(kind == 8) {}

  bool IsStation(std::string_view code) const {
    return setups_ && (code == "02KI" || (!keyed_only_ && code == "02TP"));
  }
  bool IsBacksight(std::string_view code) const {
    return setups_ && (code == "07KI" || (!keyed_only_ && code == "07TP"));
  }

  // A set-up record that starts a free station (one without a backsight
  // record whose shots reach known points): its block is written once its
  // shots are read.
  void Line(std::string_view line, bool freeSetUp = false) {
    const std::string_view code = RecordCode(line);
    if (free_ && !IsStation(code) && !IsBacksight(code)) {
      if (code == "09F1" || code == "09F2") {
        pointings_.push_back({std::string(line), prism_height_});
        return;
      }
    } else if (free_) {
      WriteFreeStation();
    }
    if (IsStation(code)) {
      Station(line);
      if (freeSetUp) {
        free_ = true;
        station_id_ = names_.Identifier(line, layout_.id);
      }
    } else if (IsBacksight(code)) {
      Backsight(line);
    } else if (code == "03NM") {
      const std::string height = Trim(layout_.prism.Of(line));
      prism_height_ = height.empty() ? "0.0" : header_.units.LengthText(height);
    } else if (code == "09F1") {
      Observe(line);
    }
  }

  // The end of the file closes the last set-up.
  void Finish() {
    if (free_) WriteFreeStation();
    CloseSetUp();
  }

 private:
  void Station(std::string_view line) {
    CloseSetUp();
    const std::string id = names_.Identifier(line, layout_.id);
    instrument_height_ = header_.units.LengthText(Trim(layout_.height.Of(line)));
    if (instrument_height_.empty()) instrument_height_ = "0.0";
    const std::string_view description = TrimView(layout_.description.Of(line));
    if (!wide_ && names_.Known(id) == nullptr && description.size() > 2) {
      station_name_ = BlankFreeName(Trim(FixedWidth(Columns(line, 49, 60), kNameWidth)));
    } else {
      station_name_ = names_.Of(id);
    }
    station_open_ = true;
  }

  void Backsight(std::string_view line) {
    CloseSetUp();
    book_.Station(station_name_, instrument_height_);
    station_open_ = false;
    backsight_id_ = names_.Identifier(line, layout_.target);
    backsight_name_ = names_.Of(backsight_id_);
    backsight_found_ = wide_ || names_.Known(backsight_id_) != nullptr;
    circle_.reset();
    const std::string_view circle = layout_.circle.Of(line);
    if (HasNumber(circle)) circle_ = header_.units.Reading(Val(circle));
    reference_ = 0;
    have_backsight_ = true;
    oriented_ = false;
    held_.Await();
  }

  void Observe(std::string_view line) {
    // A set-up without backsight record: its points follow its station
    // record with no orientation, so the run reports them instead of
    // computing them from the set-up before.
    if (station_open_) {
      book_.Station(station_name_, instrument_height_);
      station_open_ = false;
      have_backsight_ = false;
      reference_ = 0;
    }
    const std::string id = names_.Identifier(line, layout_.target);
    Observation obs = ShotOf(line, id, prism_height_);

    if (have_backsight_ && id == backsight_id_) {
      // The shot on the backsight carries its name after the prism height,
      // as the narrow layout's description does: the run then reads it as
      // the orientation distance to check, not as a point to compute.
      if (wide_) {
        obs.description = backsight_name_;
        obs.kind = RecordKind::OrientationDistance;
      }
      reference_ = obs.shot.reading;
      if (!oriented_) {
        const std::string note = Trim(layout_.note.Of(line));
        if (!backsight_found_ && note.size() > 2) {
          backsight_name_ = BlankFreeName(Trim(FixedWidth(note, kNameWidth)));
        }
        Orient();
      }
    } else if (held_.awaiting()) {
      held_.Hold(std::move(obs));
      return;
    }
    Write(obs);
  }

  Observation ShotOf(std::string_view line, const std::string& id, const std::string& prism) const {
    Observation obs;
    obs.shot = ReadShot(line, layout_, header_.units);
    obs.prism_height = prism;
    const std::string* known = names_.Known(id);
    if (wide_) {
      obs.name = BlankFreeName(id);
    } else {
      obs.name = known != nullptr ? *known : PointNumberText(id).substr(0, 4);
      obs.description = known != nullptr ? *known : Trim(layout_.note.Of(line));
    }
    return obs;
  }

  // A free station: oriented on the first known point it shot, its shots on
  // each known point meaned over the faces (a face II reading turned to face
  // I) and written once, the orientation point's as its distance record, the
  // others' as sights on known points ("KT"); the detail points of face I
  // turned to read zero on the orientation point.
  void WriteFreeStation() {
    free_ = false;
    station_open_ = false;
    struct Mean {
      std::vector<double> readings;
      double zenith = 0, distance = 0;
      int count = 0;
      std::string prism;
    };
    std::vector<std::string> order;
    std::unordered_map<std::string, Mean> means;
    for (const auto& [line, prism] : pointings_) {
      const std::string id = names_.Identifier(line, layout_.target);
      if (!known_ids_.contains(id) || id == station_id_) continue;
      Shot shot = FaceOne(ReadShot(line, layout_, header_.units));
      auto [it, fresh] = means.try_emplace(id);
      if (fresh) {
        order.push_back(id);
        it->second.prism = prism;
      }
      Mean& m = it->second;
      m.readings.push_back(shot.reading);
      m.zenith += shot.zenith;
      m.distance += shot.distance;
      ++m.count;
    }
    const auto meanReading = [](const std::vector<double>& readings) {
      double sum = 0;
      for (const double r : readings) sum += std::remainder(r - readings.front(), 360.0);
      const double mean = std::fmod(readings.front() + sum / readings.size() + 360, 360);
      return mean >= 360 ? mean - 360 : mean;
    };
    book_.Station(station_name_, instrument_height_);
    if (order.empty()) return;
    const std::string& orientation = order.front();
    book_.Orientation(names_.Of(orientation));
    reference_ = meanReading(means[orientation].readings);
    std::unordered_set<std::string> written;
    for (const auto& [line, prism] : pointings_) {
      const std::string id = names_.Identifier(line, layout_.target);
      Observation obs = ShotOf(line, id, prism);
      if (means.contains(id)) {
        if (!written.insert(id).second) continue;
        const Mean& m = means[id];
        obs.shot = {meanReading(m.readings), m.zenith / m.count,
                    RoundEven(m.distance / m.count, 3)};
        obs.prism_height = m.prism;
        obs.description = names_.Of(id);
        obs.kind = id == orientation ? RecordKind::OrientationDistance : RecordKind::Check;
      } else if (RecordCode(line) != "09F1") {
        continue;  // details are written from face I, as every set-up's
      }
      Write(obs);
    }
    pointings_.clear();
  }

  static Shot FaceOne(Shot shot) {
    if (shot.zenith > 180) {
      shot.zenith = 360 - shot.zenith;
      shot.reading = std::fmod(shot.reading + 180, 360);
    }
    shot.distance = std::fabs(shot.distance);
    return shot;
  }

 public:
  void KnownIds(std::unordered_set<std::string> ids) { known_ids_ = std::move(ids); }

 private:
  // The orientation record, then the points that waited for it.
  void Orient() {
    book_.Orientation(backsight_name_);
    oriented_ = true;
    held_.Release();
  }

  // A set-up whose backsight was never observed is turned by the circle
  // reading its backsight record holds; without one it gets no orientation
  // record, and the run reports its points as not computed.
  void CloseSetUp() {
    if (!held_.awaiting()) return;
    if (circle_) {
      reference_ = *circle_;
      Orient();
    } else {
      held_.Release();
    }
  }

  void Write(const Observation& obs) {
    const Shot& shot = obs.shot;
    Record& r = book_.Body(obs.kind, obs.name, AngleField(TurnReading(shot.reading, reference_)),
                           DistanceField(shot.distance), AngleField(shot.zenith), obs.prism_height);
    const std::string_view description = book_.Keep(obs.description);
    // The 4-column book carries a description; the 16-column one none but
    // the name of a known point on the shots of it, as on the shots of a
    // block's own points.
    r.namesBlockPoint = obs.kind != RecordKind::Detail && !description.empty();
    if (obs.kind == RecordKind::Check) {
      r.checkPoint = description;
      r.note = "KT";
      if (description.empty()) {
        // A point of blank identifier: its blank stays before "KT".
        r.checkPoint = " KT";
        r.note = {};
        r.namesBlockPoint = true;
      }
    } else if (obs.kind == RecordKind::OrientationDistance) {
      r.peg = description;
    } else {
      r.code = description;
    }
  }

  MadeRecords& book_;
  const Names& names_;
  const SdrHeader& header_;
  const SdrLayout& layout_;
  bool wide_;
  bool setups_;      // kinds whose set-up records are read
  bool keyed_only_;  // only the keyed-in set-up codes

  std::string station_name_;
  std::string instrument_height_;
  std::string backsight_id_;
  std::string backsight_name_;
  bool backsight_found_ = false;
  bool station_open_ = false;    // a set-up record waits for its backsight record
  bool have_backsight_ = false;  // no observation is the backsight before one is named
  bool oriented_ = false;
  std::optional<double> circle_;  // circle reading on the backsight, as recorded
  double reference_ = 0;
  std::string prism_height_ = "0.0";
  bool free_ = false;  // a free station's shots are being gathered
  std::string station_id_;
  std::vector<std::pair<std::string, std::string>> pointings_;  // shot, prism height
  std::unordered_set<std::string> known_ids_;
  HeldObservations<Observation> held_{[this](const Observation& obs) { Write(obs); }};
};

// The points whose coordinates an "08" record gives (the first of an
// identifier), in the recording's order of its two columns.
using KnownCoordinates = std::unordered_map<std::string, std::array<double, 2>>;

KnownCoordinates KnownIdentifiers(const std::vector<std::string>& lines, const SdrLayout& layout,
                                  const Names& names, const Units& units) {
  KnownCoordinates known;
  for (const std::string& line : lines) {
    const std::string_view code = RecordCode(line);
    if (!IsCoordinateCode(code) || IsSetUpCode(code)) continue;
    const std::string_view x = TrimView(layout.x.Of(line)), y = TrimView(layout.y.Of(line));
    if (x.empty() || y.empty()) continue;
    known.try_emplace(names.Identifier(line, layout.id),
                      std::array<double, 2>{units.Length(Val(x)), units.Length(Val(y))});
  }
  return known;
}

// A measured distance that the coordinates a station was given miss by more
// than this shows them a stand-in (the instrument was told 0,0 or the like
// before it computed the station).
constexpr double kStandInMetres = 0.3;

// Set-ups without a backsight record whose shots reach known points besides
// their own: free stations, when they reach two or more, or one and their
// station has no coordinates or coordinates its measured distances deny.
// Their set-up records by line, and their identifiers.
struct FreeSetUps {
  std::unordered_set<std::size_t> setUps;
  std::unordered_set<std::string> stations;
};

FreeSetUps FindFreeSetUps(const std::vector<std::string>& lines, const SdrLayout& layout,
                          const Names& names, const KnownCoordinates& known, const Units& units,
                          int kind) {
  FreeSetUps free;
  if (kind != 1 && kind != 2 && kind != 7) return free;
  std::optional<std::size_t> open;
  std::string station;
  std::unordered_set<std::string> reached;
  bool denied = false;
  const auto close = [&] {
    const bool placed = known.contains(station) && !denied;
    if (open && (reached.size() >= 2 || (reached.size() == 1 && !placed))) {
      free.setUps.insert(*open);
      free.stations.insert(station);
    }
    open.reset();
    reached.clear();
    denied = false;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view code = RecordCode(lines[i]);
    if (code == "02TP" || code == "02KI") {
      close();
      open = i;
      station = names.Identifier(lines[i], layout.id);
    } else if (code == "07TP" || code == "07KI") {
      open.reset();
      reached.clear();
    } else if (open && (code == "09F1" || code == "09F2")) {
      const std::string id = names.Identifier(lines[i], layout.target);
      const auto target = known.find(id);
      if (id == station || target == known.end()) continue;
      reached.insert(id);
      const auto at = known.find(station);
      const double measured = std::fabs(ReadShot(lines[i], layout, units).distance);
      if (at != known.end() && measured > 0) {
        const double given =
            std::hypot(target->second[0] - at->second[0], target->second[1] - at->second[1]);
        denied = denied || std::fabs(given - measured) > kStandInMetres;
      }
    }
  }
  close();
  return free;
}

Conversion ConvertSdrFamily(std::string_view content, int kind, int width_default) {
  const std::vector<std::string> lines = SplitLines(content);
  Conversion result;
  const SdrHeader header = ReadSdrHeader(lines, width_default);
  result.report = header.report;
  const SdrLayout& layout = header.width == 16 ? kWideLayout : kNarrowLayout;
  const Names names(lines, layout);
  MadeRecords book;

  const KnownCoordinates known = KnownIdentifiers(lines, layout, names, header.units);
  const FreeSetUps free = FindFreeSetUps(lines, layout, names, known, header.units, kind);

  // Pass 1: every coordinate record, set-ups included, in file order; not
  // those of a free station, which hold what the instrument was given before
  // it computed the station.
  for (const std::string& line : lines) {
    if (!IsCoordinateCode(RecordCode(line))) continue;
    if (free.stations.contains(names.Identifier(line, layout.id))) continue;
    AddKnownPoint(book, names.Of(names.Identifier(line, layout.id)), line, layout, header);
  }

  // Pass 2: the set-ups.
  SdrWriter writer(book, names, header, layout, kind);
  std::unordered_set<std::string> knownIds;
  for (const auto& [id, xy] : known) knownIds.insert(id);
  writer.KnownIds(std::move(knownIds));
  for (std::size_t i = 0; i < lines.size(); ++i) writer.Line(lines[i], free.setUps.contains(i));
  writer.Finish();
  result.book = book.Book(header.width == 16 ? kSokkiaBook : kSdrBook);
  return result;
}

}  // namespace

Conversion ConvertSdr(std::string_view content, int kind) {
  return ConvertSdrFamily(content, kind, 4);
}

Conversion ConvertObs(std::string_view content, int kind) {
  return ConvertSdrFamily(content, kind, 16);
}

}  // namespace kavu
