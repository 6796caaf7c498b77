// The job's reference system: none (the local plane of the field book, as
// the products have always been), a projected VN-2000 system of the EPSG
// registry, or a provincial 3-degree transverse Mercator zone given by its
// central meridian. A zone that the registry has is always held by its EPSG
// code, however it was given.
//
// Cadastral maps are drawn on the province's 3-degree zone (scale 0.9999,
// false easting 500 km); the 6-degree UTM zones 48N and 49N (scale 0.9996)
// serve the smaller scales. The zone belongs to the job: provinces have been
// merged, and a merged province may span two meridians.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kavu {

struct ReferenceSystem {
  int epsg = 0;                // the EPSG code, 0 when none
  double centralMeridian = 0;  // degrees east, decimal, of a zone without a code
  bool zone = false;           // a 3-degree zone without an EPSG code

  bool None() const { return epsg == 0 && !zone; }
  bool operator==(const ReferenceSystem&) const = default;
};

// A projected VN-2000 system of the registry: its code, central meridian in
// decimal degrees and scale on it; false easting 500 km, no false northing.
struct VnZone {
  int epsg = 0;
  double centralMeridian = 0;
  double scale = 0;
  std::string_view name;  // as the registry names it
};

// The projected VN-2000 systems of the EPSG registry (version 10.076), the
// deprecated ones left out: UTM 48N and 49N, then the 3-degree zones by
// meridian.
std::span<const VnZone> VnZones();
const VnZone* ZoneOfCode(int epsg);

// The system a text names: "" or "none" (none), "EPSG:9210" (a code of
// VnZones, "EPSG" in any case), "tm3:105.75" (a 3-degree zone by its central
// meridian in decimal degrees, from 100 to 112, written as the EPSG zone of
// that meridian when there is one). Nothing for any other text.
std::optional<ReferenceSystem> ParseReferenceSystem(std::string_view text);
// The text ParseReferenceSystem reads back: "", "EPSG:9210", "tm3:105.75".
std::string ReferenceSystemText(const ReferenceSystem& crs);

// The system as the summary names it: "EPSG:9210 VN-2000 / TM-3 105-45",
// "tm3:104.1 VN-2000 / TM-3"; empty for none.
std::string ReferenceSystemLabel(const ReferenceSystem& crs);

// The central meridian and scale of the projection; for none, nothing.
struct Projection {
  double centralMeridian = 0;
  double scale = 0;
};
std::optional<Projection> ProjectionOf(const ReferenceSystem& crs);

// The system as a PROJ text: "EPSG:9210", or for a zone without a code
// "+proj=tmerc ... +towgs84=... +type=crs" (easting first); empty for none.
std::string ProjCrsText(const ReferenceSystem& crs);

// The official transformation of VN-2000 to WGS 84 (QĐ 05/2007/QĐ-BTNMT,
// EPSG:6960): the shifts in metres, the rotations in arc seconds in the
// coordinate-frame convention, the scale difference in parts per million.
struct SevenParameters {
  double dx, dy, dz;
  double rx, ry, rz;
  double ppm;
};
inline constexpr SevenParameters kVn2000ToWgs84{
    -191.90441429, -39.30318279, -111.45032835, -0.00928836, 0.01975479, -0.00427372, 0.252906278};

// The PROJ pipeline from a system's (easting, northing) in metres to WGS 84
// longitude and latitude in degrees through kVn2000ToWgs84 (heights taken as
// 0 on the ellipsoid); empty for none.
std::string WgsPipeline(const ReferenceSystem& crs);

}  // namespace kavu
