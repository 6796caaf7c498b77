/*
 * Turns SDR records into field-book values. ReadSdrHeader scans the lines once, keeping the first
 * "00NM" and first "10NM" records. From them it picks the identifier width and reads the units,
 * coordinate order and circle direction from the trailing six digits of "00NM". AddKnownPoint and
 * ReadShot then apply that header or its Units to each record, so the header must be read before
 * any record is converted. Unrecognised unit digits never stop reading; they only add a line to
 * the header's report.
 */
#include "import/sdr_records.h"

#include <cmath>
#include <utility>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/text.h"

namespace kavu {

std::string UnreadableDeclaration(std::string_view record) {
  return std::string(msg::kUnreadableDeclaration) + Trim(record);
}

// Counter-clockwise readings are mirrored, so 90 becomes 270, and 0 stays 0 because fmod(360, 360)
// is 0. A degree value above 360 gives a negative fmod result, which is lifted by 360: 370 gives
// -10, then 350.
double Units::Reading(double value) const {
  const double degrees = Angle(value);
  if (!counter_clockwise) return degrees;
  const double clockwise = std::fmod(360 - degrees, 360.0);
  return clockwise < 0 ? clockwise + 360 : clockwise;
}

std::string Units::LengthText(std::string_view text) const {
  // In metres, or for a blank text, the text comes back untouched with its spacing. Feet are
  // parsed, scaled and rewritten, so "10" becomes 3.048 under the mask "0.000".
  if (metres_per_unit == 1 || TrimView(text).empty()) return std::string(text);
  return Mask(Length(Val(text)), "0.000");
}

namespace {

// The unit digits close the "00NM" record: angle, distance, pressure,
// temperature, coordinate order, direction. False when a digit that matters
// is not one the program knows.
bool ReadUnitDigits(std::string_view digits, SdrHeader& header) {
  // digits holds exactly six characters, which the caller checks. digits[2] and digits[3] are
  // never read. Units are assigned before validation, so a recognised angle unit sticks even when
  // another digit fails. The digit '1' leaves degrees and metres at their defaults.
  const char angle = digits[0], length = digits[1], order = digits[4], direction = digits[5];
  if (angle == '2') header.units.degrees_per_unit = 0.9;
  if (angle == '3') header.units.degrees_per_unit = 360.0 / 6400;
  if (length == '2') header.units.metres_per_unit = 0.3048;
  header.east_north = order == '2';
  header.units.counter_clockwise = direction == '2';
  // Accepts only '1' through last, so an angle digit '4', or a '0' in any checked position, makes
  // the result false.
  auto one_of = [](char digit, char last) { return digit >= '1' && digit <= last; };
  return one_of(angle, '3') && one_of(length, '2') && one_of(order, '2') && one_of(direction, '2');
}

}  // namespace

SdrHeader ReadSdrHeader(const std::vector<std::string>& lines, int width_default) {
  SdrHeader header;
  header.width = width_default;
  const std::string* instrument = nullptr;
  const std::string* job = nullptr;
  for (const std::string& line : lines) {
    const std::string_view code = RecordCode(line);
    // The nullptr checks keep only the first occurrence of each code.
    if (code == "00NM" && instrument == nullptr) instrument = &line;
    if (code == "10NM" && job == nullptr) job = &line;
  }
  if (job != nullptr) {
    // A job record decides the width even when the instrument names SDR33: "1" in column 21 gives
    // 16, anything else gives 4.
    header.width = Columns(*job, 21, 21) == "1" ? 16 : 4;
  } else if (instrument != nullptr && instrument->find("SDR33") != std::string::npos) {
    header.width = 16;
  }
  if (instrument != nullptr) {
    // Trailing blanks are dropped so the six digits are the last non-blank characters.
    std::string_view text = *instrument;
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Shorter records, and records whose last six characters are not all digits, keep the default
    // units and add nothing to the report.
    if (text.size() >= 10) {
      const std::string_view digits = text.substr(text.size() - 6);
      bool all_digits = true;
      for (const char c : digits) all_digits = all_digits && c >= '0' && c <= '9';
      if (all_digits && !ReadUnitDigits(digits, header)) {
        header.report.push_back(UnreadableDeclaration(*instrument));
      }
    }
  }
  return header;
}

bool IsCoordinateCode(std::string_view code) {
  return code == "08KI" || code == "08CO" || code == "08TP" || IsSetUpCode(code);
}

bool IsSetUpCode(std::string_view code) { return code == "02TP" || code == "02KI"; }

void AddKnownPoint(MadeRecords& book, std::string_view name, std::string_view record,
                   const SdrLayout& layout, const SdrHeader& header) {
  // When the record is east first, the swap leaves x holding north.
  std::string_view x = TrimView(layout.x.Of(record));
  std::string_view y = TrimView(layout.y.Of(record));
  if (header.east_north) std::swap(x, y);
  // A missing name or coordinate writes no point; a blank height is still accepted.
  if (name.empty() || x.empty() || y.empty()) return;
  // The narrow layout keeps its height column as it stands.
  const std::string_view h = layout.h.Of(record);
  const Units& units = header.units;
  book.Control(std::string(name), units.LengthText(x), units.LengthText(y),
               units.LengthText(layout.width == 16 ? TrimView(h) : h));
}

Shot ReadShot(std::string_view record, const SdrLayout& layout, const Units& units) {
  Shot shot;
  // Only the horizontal reading is mirrored; the zenith is just scaled. The slope distance is
  // converted to metres before HorizontalDistance reduces it with the zenith in degrees.
  shot.reading = units.Reading(Val(layout.reading.Of(record)));
  shot.zenith = units.Angle(Val(layout.zenith.Of(record)));
  shot.distance = HorizontalDistance(units.Length(Val(layout.slope.Of(record))), shot.zenith);
  return shot;
}

std::string BlankFreeName(std::string_view name) {
  std::string out = Trim(name);
  for (char& c : out) {
    // Only the space character is replaced.
    if (c == ' ') c = '_';
  }
  return out;
}

}  // namespace kavu
