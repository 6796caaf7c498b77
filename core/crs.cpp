/*
 * Reads, prints and projects the job's reference system against a fixed table of VN-2000 registry
 * zones. ParseReferenceSystem turns text into a ReferenceSystem and replaces a tm3 meridian with a
 * table code whenever a TM-3 row matches it. ReferenceSystemText and ReferenceSystemLabel print
 * the system back. ProjectionOf, ProjCrsText and WgsPipeline build projection parameters and PROJ
 * strings, taking them from the table row or, for a zone without a code, from its meridian with
 * the 3-degree scale and kVn2000ToWgs84.
 */
#include "core/crs.h"

#include <array>
#include <charconv>
#include <cmath>

#include "core/text.h"

namespace kavu {

namespace {

// kTm3Scale also marks a 3-degree row when ParseReferenceSystem searches the table for a meridian.
constexpr double kTm3Scale = 0.9999;
constexpr double kUtmScale = 0.9996;

// A tm3 meridian matches only TM-3 rows, so 105 gives 5897 rather than 3405, the UTM 48N row on
// the same meridian.
constexpr std::array<VnZone, 20> kZones{{
    {3405, 105, kUtmScale, "VN-2000 / UTM zone 48N"},
    {3406, 111, kUtmScale, "VN-2000 / UTM zone 49N"},
    {5896, 102, kTm3Scale, "VN-2000 / TM-3 zone 481"},
    {9205, 103, kTm3Scale, "VN-2000 / TM-3 103-00"},
    {9206, 104, kTm3Scale, "VN-2000 / TM-3 104-00"},
    {9207, 104.5, kTm3Scale, "VN-2000 / TM-3 104-30"},
    {9208, 104.75, kTm3Scale, "VN-2000 / TM-3 104-45"},
    {5897, 105, kTm3Scale, "VN-2000 / TM-3 zone 482"},
    {9209, 105.5, kTm3Scale, "VN-2000 / TM-3 105-30"},
    {9210, 105.75, kTm3Scale, "VN-2000 / TM-3 105-45"},
    {9211, 106, kTm3Scale, "VN-2000 / TM-3 106-00"},
    {9212, 106.25, kTm3Scale, "VN-2000 / TM-3 106-15"},
    {9213, 106.5, kTm3Scale, "VN-2000 / TM-3 106-30"},
    {9214, 107, kTm3Scale, "VN-2000 / TM-3 107-00"},
    {9215, 107.25, kTm3Scale, "VN-2000 / TM-3 107-15"},
    {9216, 107.5, kTm3Scale, "VN-2000 / TM-3 107-30"},
    {5899, 107.75, kTm3Scale, "VN-2000 / TM-3 107-45"},
    {5898, 108, kTm3Scale, "VN-2000 / TM-3 zone 491"},
    {9217, 108.25, kTm3Scale, "VN-2000 / TM-3 108-15"},
    {9218, 108.5, kTm3Scale, "VN-2000 / TM-3 108-30"},
}};

// The meridians a 3-degree zone by hand may take, degrees east.
constexpr double kWestmost = 100;
constexpr double kEastmost = 112;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return Upper(a) == Upper(b); }

// True only when from_chars consumes all of a non-empty text, so "105x" is refused.
template <typename T>
bool WholeNumber(std::string_view text, T& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size();
}

// A meridian in decimal degrees ("105.75") or in degrees and minutes as the
// registry names its zones ("105-45").
std::optional<double> Meridian(std::string_view text) {
  double degrees = 0;
  const std::size_t dash = text.find('-');
  if (dash != std::string_view::npos) {
    int whole = 0, minutes = 0;
    // Minutes must be exactly two digits below 60: "105-45" gives 105.75, while "105-5" and
    // "105-60" give nothing.
    if (!WholeNumber(text.substr(0, dash), whole) || !WholeNumber(text.substr(dash + 1), minutes) ||
        dash + 3 != text.size() || minutes >= 60) {
      return std::nullopt;
    }
    degrees = whole + minutes / 60.0;
  } else if (text.empty() || !(text[0] >= '0' && text[0] <= '9') || !WholeNumber(text, degrees)) {
    return std::nullopt;
  }
  // Both ends are inclusive.
  if (!(degrees >= kWestmost && degrees <= kEastmost)) return std::nullopt;
  return degrees;
}

void AppendNumber(std::string& out, double x) {
  char text[32];
  // to_chars writes the shortest text that reads back to the same double, so "tm3:105.75" survives
  // a trip through ReferenceSystemText and ParseReferenceSystem.
  const auto result = std::to_chars(text, text + sizeof text, x);
  out.append(text, result.ptr);
}

// The transverse Mercator of a zone on the WGS 84 ellipsoid, false easting
// 500 km.
std::string Tmerc(const Projection& projection) {
  std::string text = "+proj=tmerc +lat_0=0 +lon_0=";
  AppendNumber(text, projection.centralMeridian);
  text += " +k=";
  AppendNumber(text, projection.scale);
  text += " +x_0=500000 +y_0=0 +ellps=WGS84";
  return text;
}

}  // namespace

std::span<const VnZone> VnZones() { return kZones; }

const VnZone* ZoneOfCode(int epsg) {
  for (const VnZone& zone : kZones) {
    if (zone.epsg == epsg) return &zone;
  }
  return nullptr;
}

std::optional<ReferenceSystem> ParseReferenceSystem(std::string_view text) {
  // Empty or "none" yields the default system, for which None() is true.
  if (text.empty() || EqualsIgnoringCase(text, "none")) return ReferenceSystem{};
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view scheme = text.substr(0, colon);
  const std::string_view value = text.substr(colon + 1);
  if (EqualsIgnoringCase(scheme, "EPSG")) {
    int code = 0;
    // Only codes held in the table are accepted, so "EPSG:4326" gives nothing.
    if (!WholeNumber(value, code) || ZoneOfCode(code) == nullptr) return std::nullopt;
    return ReferenceSystem{code, 0, false};
  }
  if (!EqualsIgnoringCase(scheme, "tm3")) return std::nullopt;
  const std::optional<double> meridian = Meridian(value);
  if (!meridian) return std::nullopt;
  for (const VnZone& zone : kZones) {
    if (zone.scale == kTm3Scale && std::abs(zone.centralMeridian - *meridian) < 1e-9) {
      return ReferenceSystem{zone.epsg, 0, false};
    }
  }
  // A meridian in range that has no registry row is kept by value, as "tm3:104.1" is.
  return ReferenceSystem{0, *meridian, true};
}

std::string ReferenceSystemText(const ReferenceSystem& crs) {
  if (crs.epsg != 0) return "EPSG:" + std::to_string(crs.epsg);
  if (!crs.zone) return {};
  std::string text = "tm3:";
  AppendNumber(text, crs.centralMeridian);
  return text;
}

std::string ReferenceSystemLabel(const ReferenceSystem& crs) {
  if (const VnZone* zone = ZoneOfCode(crs.epsg)) {
    return ReferenceSystemText(crs) + " " + std::string(zone->name);
  }
  return crs.zone ? ReferenceSystemText(crs) + " VN-2000 / TM-3" : std::string();
}

std::optional<Projection> ProjectionOf(const ReferenceSystem& crs) {
  if (const VnZone* zone = ZoneOfCode(crs.epsg))
    return Projection{zone->centralMeridian, zone->scale};
  // A zone without a code always takes the 3-degree scale.
  if (crs.zone) return Projection{crs.centralMeridian, kTm3Scale};
  return std::nullopt;
}

std::string ProjCrsText(const ReferenceSystem& crs) {
  // A registry zone is returned as its "EPSG:n" text; only a zone without a code is spelled out.
  if (crs.epsg != 0) return ReferenceSystemText(crs);
  if (!crs.zone) return {};
  // A position-vector +towgs84: the decree's rotations with their signs
  // turned.
  const SevenParameters& p = kVn2000ToWgs84;
  std::string text = Tmerc({crs.centralMeridian, kTm3Scale}) + " +towgs84=";
  for (const double value : {p.dx, p.dy, p.dz, -p.rx, -p.ry, -p.rz, p.ppm}) {
    AppendNumber(text, value);
    text += ',';
  }
  // Turns the comma after the last parameter into the space before the units.
  text.back() = ' ';
  text += "+units=m +no_defs +type=crs";
  return text;
}

std::string WgsPipeline(const ReferenceSystem& crs) {
  const std::optional<Projection> projection = ProjectionOf(crs);
  if (!projection) return {};
  // The inverse projection gives geodetic coordinates, and cart makes them geocentric for the
  // Helmert step before the later steps return to geodetic degrees.
  std::string text = "+proj=pipeline +step +inv " + Tmerc(*projection) +
                     " +step +proj=cart +ellps=WGS84 +step +proj=helmert";
  const SevenParameters& p = kVn2000ToWgs84;
  const std::pair<const char*, double> terms[] = {{" +x=", p.dx},  {" +y=", p.dy},  {" +z=", p.dz},
                                                  {" +rx=", p.rx}, {" +ry=", p.ry}, {" +rz=", p.rz},
                                                  {" +s=", p.ppm}};
  // The rotations keep their signs here, matching +convention=coordinate_frame, unlike the negated
  // ones in ProjCrsText's +towgs84.
  for (const auto& [name, value] : terms) {
    text += name;
    AppendNumber(text, value);
  }
  text +=
      " +convention=coordinate_frame +step +inv +proj=cart +ellps=WGS84"
      " +step +proj=unitconvert +xy_in=rad +xy_out=deg";
  return text;
}

}  // namespace kavu
