/*
 * Implements the column access, record code, distance reduction, reading turn and field texts
 * declared in the header; each function works on its arguments alone and shares no state.
 */
#include "import/instrument_common.h"

#include <cmath>

#include "core/angles.h"
#include "core/numbers.h"
#include "core/text.h"

namespace kavu {

std::string_view Columns(std::string_view line, std::size_t from, std::size_t to) {
  // Column 0, a reversed range or a start past the end gives an empty view; substr clips a range
  // that runs too far, so Columns("ABC", 2, 9) gives "BC".
  if (from == 0 || to < from || from > line.size()) return {};
  return line.substr(from - 1, to - from + 1);
}

std::string_view ColumnsFrom(std::string_view line, std::size_t from) {
  if (from == 0 || from > line.size()) return {};
  return line.substr(from - 1);
}

std::string_view RecordCode(std::string_view line) {
  if (TrimView(line).empty()) return "AAAA";
  return line.substr(0, 4);
}

double HorizontalDistance(double slope, double zenith_degrees) {
  return RoundEven(slope * std::sin(zenith_degrees * kPi / 180.0000001), 3);
}

double TurnReading(double reading, double backsight_reading) {
  if (backsight_reading == 0) return reading;
  double turned = reading - backsight_reading;
  // A reading of 10 with a backsight of 350 gives -340, then 20.
  if (turned < 0) turned += 360;
  return turned;
}

std::string AngleField(double degrees) {
  std::string text;
  AppendAngle(text, degrees, "", 0);
  return text;
}

std::string DistanceField(double distance) { return Mask(distance, "####0.000"); }

std::string PointNumberText(std::string_view identifier) { return NumberText(Val(identifier)); }

}  // namespace kavu
