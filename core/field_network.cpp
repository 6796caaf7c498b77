#include "core/field_network.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "core/angles.h"
#include "core/lines.h"
#include "core/numbers.h"
#include "core/station.h"
#include "core/survey_math.h"
#include "core/text.h"

namespace kavu {
namespace {

// A name as the run compares it: its first 12 characters, trimmed.
std::string NameOf(std::string_view text) { return Trim(text.substr(0, kNameWidth)); }

std::unordered_set<std::string> KnownNames(std::span<const KnownPoint> known) {
  std::unordered_set<std::string> names;
  for (const KnownPoint& k : known) names.insert(NameOf(k[0]));
  return names;
}

// A packed angle in degrees; none when the text holds no number.
std::optional<double> Angle(std::string_view packed) {
  double value = 0;
  if (!ReadNumber(packed, value)) return std::nullopt;
  return DecodePacked(value).degrees;
}

std::optional<adjust::Sight> SightOf(const Record& r, std::string_view target) {
  adjust::Sight s;
  s.target = NameOf(target);
  s.reading = Angle(r.reading);
  if (!s.reading) return std::nullopt;
  const auto zenith = Angle(r.zenith);
  if (zenith && *zenith > 0) s.zenith = zenith;
  if (r.distanceValue && *r.distanceValue > 0) s.distance = r.distanceValue;
  s.targetHeight = r.prismHeightValue.value_or(0);
  s.line = r.line;
  return s;
}

struct Block {
  adjust::SetUp setUp;
  std::string orientation;
  std::optional<adjust::Sight> bare;   // the orientation point at reading zero
  bool measured = false;               // an orientation distance record sights it
  bool firstBody = true;               // no body record read yet
  std::vector<adjust::Sight> details;  // tie a new station to others that shot them too
};

}  // namespace

bool MayHoldNewStations(std::string_view book, std::span<const KnownPoint> known) {
  const auto names = KnownNames(known);
  std::unordered_set<std::string> unknown;
  std::string line;
  std::vector<std::string_view> fields;
  LineReader reader(book);
  for (std::string_view raw; reader.Next(raw);) {
    const std::string_view trimmed = TrimView(raw);
    if (!trimmed.starts_with("TR")) continue;
    line.assign(trimmed);
    SplitFields(line, fields);
    if (fields.size() < 2 || (fields.size() >= 4 && fields[0] == "TR")) continue;
    const std::string name = NameOf(fields[1]);
    if (!names.contains(name) && !name.starts_with("DKC")) unknown.insert(name);
  }
  if (unknown.empty()) return false;
  // A peg set out in the book is known by the time its station is reached.
  LineReader again(book);
  for (std::string_view raw; again.Next(raw) && !unknown.empty();) {
    line.assign(TrimView(raw));
    SplitFields(line, fields);
    if (fields.size() >= 6 && BodyRecordOf(fields) == BodyRecord::Peg) {
      unknown.erase(NameOf(fields[5]));
    }
  }
  return !unknown.empty();
}

adjust::Network ReadFieldNetwork(std::span<const Record> records,
                                 std::span<const KnownPoint> known) {
  adjust::Network network;
  std::unordered_set<std::string> names;
  for (const KnownPoint& k : known) {
    const std::string name = NameOf(k[0]);
    if (!names.insert(name).second) continue;
    adjust::ControlPoint c{name, RoundEven(Val(k[1]), 3), RoundEven(Val(k[2]), 3), std::nullopt};
    if (!TrimView(k[3]).empty()) c.h = RoundEven(Val(k[3]), 3);
    network.known.push_back(std::move(c));
  }
  std::unordered_set<std::string> pegs;
  for (const Record& r : records) {
    if (r.kind == RecordKind::Peg) pegs.insert(NameOf(r.peg));
  }
  const auto isNew = [&](const std::string& name) {
    return !names.contains(name) && !pegs.contains(name) && !name.starts_with("DKC");
  };

  // The blocks as the run walks them: a station record, the orientation
  // record next, the body up to the next "TR" line.
  std::vector<Block> blocks;
  std::optional<Block> open;
  bool awaitingOrientation = false;
  const auto close = [&] {
    if (open && !awaitingOrientation) {
      if (!open->measured && open->bare)
        open->setUp.sights.insert(open->setUp.sights.begin(), *open->bare);
      blocks.push_back(std::move(*open));
    }
    open.reset();
  };
  for (const Record& r : records) {
    if (r.kind == RecordKind::Blank || r.kind == RecordKind::Control) continue;
    if (r.kind == RecordKind::Station) {
      close();
      open = Block{};
      open->setUp.station = NameOf(r.name);
      open->setUp.instrumentHeight = r.instrumentHeightValue.value_or(0);
      open->setUp.line = r.line;
      awaitingOrientation = true;
      continue;
    }
    if (awaitingOrientation) {
      awaitingOrientation = false;
      if (r.kind != RecordKind::Orientation) {
        open.reset();
        continue;
      }
      // Oriented by an azimuth ("DKD PV=..."): the circle's zero is given,
      // and no point is sighted at reading zero.
      if (const auto zero = AzimuthOfWord(TrimView(r.name))) {
        open->setUp.zero = *zero;
        continue;
      }
      open->orientation = NameOf(r.name);
      adjust::Sight bare;
      bare.target = open->orientation;
      bare.reading = 0;
      bare.line = r.line;
      open->bare = bare;
      continue;
    }
    if (!open) continue;
    if (r.name == "TR") {  // a block the run skips
      open.reset();
      continue;
    }
    const bool first = std::exchange(open->firstBody, false);
    if (r.kind == RecordKind::Check) {
      if (auto s = SightOf(r, r.checkPoint)) {
        // A check on the orientation point first in the block is its
        // orientation distance (a name too short for a peg's).
        open->measured =
            open->measured || (first && s->distance && NameOf(r.checkPoint) == open->orientation);
        open->setUp.sights.push_back(std::move(*s));
      }
    } else if ((r.kind == RecordKind::OrientationDistance && NameOf(r.peg) == open->orientation) ||
               (r.kind == RecordKind::Detail && r.namesBlockPoint &&
                NameOf(r.code) == open->orientation)) {
      // A name of two characters makes the orientation distance record a
      // detail whose code names the point (as books of earlier versions
      // wrote it; they now write a check).
      if (auto s = SightOf(r, open->orientation)) {
        open->setUp.sights.push_back(std::move(*s));
        open->measured = true;
      }
    } else if (r.kind == RecordKind::Detail) {
      if (auto s = SightOf(r, r.name)) open->details.push_back(std::move(*s));
    }
  }
  close();

  // New stations whose blocks sight more than their orientation point, or
  // that another block sights; known stations' blocks that sight them.
  std::unordered_set<std::string> sighted, fresh;
  for (const Block& b : blocks) {
    for (const adjust::Sight& s : b.setUp.sights) {
      if (!(b.bare && s.line == b.bare->line && !b.measured)) sighted.insert(s.target);
    }
  }
  const auto takesPart = [&](const Block& b) {
    bool distance = false;
    for (const adjust::Sight& s : b.setUp.sights) distance = distance || s.distance.has_value();
    return b.setUp.sights.size() >= 2 || distance || sighted.contains(b.setUp.station);
  };
  for (const Block& b : blocks) {
    if (isNew(b.setUp.station) && takesPart(b)) fresh.insert(b.setUp.station);
  }
  for (Block& b : blocks) {
    bool sightsNew = false;
    for (const adjust::Sight& s : b.setUp.sights) sightsNew = sightsNew || fresh.contains(s.target);
    if (fresh.contains(b.setUp.station)) {
      b.setUp.sights.insert(b.setUp.sights.end(), b.details.begin(), b.details.end());
      network.setUps.push_back(std::move(b.setUp));
    } else if (names.contains(b.setUp.station) && sightsNew) {
      network.setUps.push_back(std::move(b.setUp));
    }
  }
  return network;
}

}  // namespace kavu
