/*
 * Converts angles between decimal degrees and the field book's text forms. DecomposeAngle splits
 * an angle into rounded, non-negative degrees, minutes and seconds, and AppendAngle prints those
 * parts for both GocStringText and GocSt. CvGocDbl reads packed DDDMMSS text back to degrees.
 * PackedText wraps an angle into [0, 360) through Wrap360 and counts it in tenths of a second, and
 * AzimuthWord and AzimuthOfWord put that packed form into, and take it out of, the "PV=" word.
 */
#include "core/angles.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/survey_math.h"
#include "core/text.h"

namespace kavu {

AngleParts DecomposeAngle(double degrees) {
  // The angle in seconds with one decimal; a half second later goes to the
  // even whole second.
  const double seconds = RoundEven(degrees * 3600, 1);
  // The remainder after whole minutes, keeping the sign of seconds: 123.758333 degrees gives
  // 445530.0 seconds, 30 here and 445500 in minutes_in_seconds, hence 45 minutes and 123 degrees.
  double giay = seconds - 60 * Fix(seconds / 60);
  const double minutes_in_seconds = std::fabs(seconds - giay);
  // Rounded only here, so 59.5 becomes 60 and is carried into the minutes below.
  giay = RoundEven(std::fabs(giay), 0);

  AngleParts parts;
  // Whole minutes, reduced mod 60 after rounding to even like every integer
  // remainder of the field book arithmetic.
  const double minutes = RoundEvenWhole(minutes_in_seconds / 60);
  // Below 2^53 a whole double converts to int64 exactly and takes the integer remainder; fmod
  // handles larger values.
  double phut = std::fabs(minutes) < 9007199254740992.0
                    ? static_cast<double>(static_cast<std::int64_t>(minutes) % 60)
                    : std::fmod(minutes, 60.0);
  if (!std::isfinite(phut)) phut = 0;
  parts.phut = static_cast<std::int16_t>(phut);
  parts.do1 = Fix(minutes_in_seconds / 3600);
  parts.giay = giay;

  if (parts.giay >= 60) {
    parts.giay -= 60;
    ++parts.phut;
  }
  if (parts.phut >= 60) {
    parts.phut = static_cast<std::int16_t>(parts.phut - 60);
    parts.do1 += 1;
  }
  if (parts.do1 >= 360) parts.do1 -= 360;  // once only: 1000 degrees prints as 640
  return parts;
}

void AppendAngle(std::string& out, double degrees, std::string_view separator, std::size_t width) {
  static constexpr NumberMask kDegrees = ReadMask("##0");
  static constexpr NumberMask kTwoDigits = ReadMask("00");
  const AngleParts p = DecomposeAngle(degrees);
  // Where this angle's text starts, so the padding counts only the text appended here.
  const std::size_t from = out.size();
  if (degrees < 0) out.push_back('-');
  AppendMask(out, p.do1, kDegrees);
  out.append(separator);
  AppendMask(out, p.phut, kTwoDigits);
  out.append(separator);
  AppendMask(out, p.giay, kTwoDigits);
  PadInFront(out, from, width);
}

namespace {

std::string AngleText(double degrees, std::string_view separator, std::size_t width) {
  std::string text;
  AppendAngle(text, degrees, separator, width);
  return text;
}

}  // namespace

std::string GocStringText(double degrees) { return AngleText(degrees, " ", 10); }

std::string GocSt(double degrees) { return AngleText(degrees, "", 9); }

double CvGocDbl(std::string_view packed) {
  const std::string t = Mask(Val(packed), "0000000");
  const std::string_view view(t);
  auto column = [&](std::size_t from, std::size_t count) {
    // A start past the end of the masked text gives 0, so a missing column reads as zero.
    return from < view.size() ? Val(view.substr(from, count)) : 0.0;
  };
  const double degrees = column(0, 3);
  const double minutes = column(3, 2);
  const double seconds = column(5, std::string_view::npos);
  return (minutes / 60 + degrees) + seconds / 3600;
}

double Wrap360(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0) wrapped += 360;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which is folded back to 0.
  return wrapped >= 360 ? wrapped - 360 : wrapped;
}

namespace {

void AppendTwo(std::string& out, long long value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string PackedText(double degrees, bool tenths) {
  const long long full = 360LL * 36000;
  // 123.758333 degrees becomes 4455300 tenths of a second and prints as 123, 45, 30.
  long long units = static_cast<long long>(RoundEvenWhole(Wrap360(degrees) * 36000));
  if (!tenths) units = static_cast<long long>(RoundEvenWhole(units / 10.0)) * 10;
  // Rounding can reach a full turn, as 359.999999 degrees does, and this folds it to 0.
  units %= full;
  std::string text = std::to_string(units / 36000);
  AppendTwo(text, units / 600 % 60);
  AppendTwo(text, units / 10 % 60);
  if (tenths && units % 10 != 0) {
    text += '.';
    text += static_cast<char>('0' + units % 10);
  }
  return text;
}

std::string AzimuthWord(double degrees) {
  std::string packed = PackedText(degrees, true);
  // Three digits of degrees, so that the word reads the same at every azimuth.
  const std::size_t whole = std::min(packed.find('.'), packed.size());
  // 185823.5 has six digits before its point and becomes 0185823.5.
  if (whole < 7) packed.insert(0, 7 - whole, '0');
  return "PV=" + packed;
}

std::optional<double> AzimuthOfWord(std::string_view name) {
  if (!name.starts_with("PV=")) return std::nullopt;
  const std::string_view packed = name.substr(3);
  const std::size_t point = packed.find('.');
  if (!AllDigits(packed.substr(0, point)) ||
      (point != std::string_view::npos && !AllDigits(packed.substr(point + 1)))) {
    return std::nullopt;
  }
  const DecodedAngle angle = DecodePacked(Val(packed));
  if (angle.degreesOver || angle.minutesOver || angle.secondsOver) return std::nullopt;
  return angle.degrees;
}

}  // namespace kavu
