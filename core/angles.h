// Packed angles (DDDMMSS with an optional fraction of a second) and their
// text forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavu {

// pi as the 15-digit decimal every angle conversion of the field book uses.
inline constexpr double kPi = 3.14159265358979;

// Degrees, minutes and whole seconds of an angle, always non-negative.
struct AngleParts {
  double do1 = 0;
  std::int16_t phut = 0;
  double giay = 0;
};

// The shared decomposition of GocStringText and GocSt.
AngleParts DecomposeAngle(double degrees);

// ' 123 45 30': D MM SS, "-" in front of a negative angle, spaces in front up
// to 10 characters.
std::string GocStringText(double degrees);
// '  1234530': DMMSS together, right-aligned in 9.
std::string GocSt(double degrees);

// The angle's text appended to out: D, MM and SS set off by separator, "-" in
// front of a negative angle, spaces in front up to width (GocStringText: " ",
// 10; GocSt: "", 9).
void AppendAngle(std::string& out, double degrees, std::string_view separator, std::size_t width);

// Packed angle text to decimal degrees ('1234530' -> 123.758333...).
double CvGocDbl(std::string_view packed);

// An angle in degrees held to [0, 360).
double Wrap360(double degrees);

// A packed angle DDDMMSS with a tenth of a second when `tenths` (and one is
// there), in [0, 360).
std::string PackedText(double degrees, bool tenths);

// The orientation record's word for an azimuth: "PV=" and the packed angle,
// to the tenth of a second ("PV=3443051", "PV=0185823.5").
std::string AzimuthWord(double degrees);
// The azimuth an orientation record's name gives, in degrees; nothing when
// the name is not "PV=" followed by a packed angle.
std::optional<double> AzimuthOfWord(std::string_view name);

}  // namespace kavu
