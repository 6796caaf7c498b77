// The code table of the drawing by code (the drawing itself is read back in
// tests/cli/gis_files_check.py), and the VN-2000 systems and their
// transformation to WGS 84 checked against PROJ's own registry.
#include "products/gis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "core/crs.h"
#include "core/paths.h"
#include "products/codes.h"
#include "products/geodesy.h"
#include "tests/cli/cli_support.h"
#include "tests/products/product_files.h"

#ifdef KAVU_HAVE_PROJ
#include <proj.h>
#endif
#ifdef KAVU_TEST_GDAL
#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#endif

namespace kavu {
namespace {

using testing::FreshFolder;

constexpr std::string_view kSpecial =
    "*KHONGCHE KC 1 6\n*TRAM TRAM 1 8\n*NHAN TEN 7 9\n*KHAC KHAC 3 8\n";

TEST(CodeTable, EntriesAndTheLinesThatCannotBeRead) {
  const CodeTableRead good = ReadCodeTable(std::string(kSpecial) +
                                           "# a comment\r\n\r\n"
                                           "R\tRANH  2 10 # boundary\r\n"
                                           "\xad\xea RANH 2 10\n"  // a TCVN3 code, same layer
                                           "X RANH 5 10\n"  // the layer once, whatever the colour
                                           "N NHA 255 63\n"
                                           "L " +
                                           std::string(31, 'L') + " 2 10\n");
  ASSERT_TRUE(good.table);
  // No code, or a code in other letters (codes are exact), is the others'.
  const CodeTable& t = *good.table;
  EXPECT_EQ(std::tuple(t.Of("R").layer, t.Of("R").level, t.Of("\xad\xea").layer, t.Of("N").colour,
                       t.Of("").layer, t.Of("r").layer),
            std::tuple("RANH", 10, "RANH", 255, "KHAC", "KHAC"));
  std::vector<std::string> layers;
  for (const CodeStyle* style : good.table->Layers()) layers.push_back(style->layer);
  EXPECT_EQ(layers, (std::vector<std::string>{"KC", "TRAM", "TEN", "KHAC", "RANH", "NHA",
                                              std::string(31, 'L')}));

  const std::string bad[] = {"R RANH 0 10",  "R RANH 256 10",
                             "R RANH 2 0",   "R RANH 2 64",
                             "R RANH 2",     "R RANH 2 10 11",
                             "R RA;NH 2 10", "R RANH 2x 10",
                             "R RANH -2 10", "R " + std::string(32, 'L') + " 2 10"};
  for (const std::string& line : bad) {
    const CodeTableRead read = ReadCodeTable(std::string(kSpecial) + "\n" + line + "\n");
    EXPECT_FALSE(read.table) << line;
    EXPECT_EQ(read.badLine, 6u) << line;
  }
  const CodeTableRead lacking = ReadCodeTable("*KHONGCHE KC 1 6\n*TRAM TRAM 1 8\n*KHAC K 3 8\n");
  EXPECT_FALSE(lacking.table);
  EXPECT_EQ(lacking.missing, "*NHAN");
}

#ifndef _WIN32
// The user's configuration folder is XDG_CONFIG_HOME here (APPDATA on Windows).
TEST(CodeTable, TheUsersCopyComesFirst) {
  const std::filesystem::path config = FreshFolder();
  std::filesystem::create_directories(config / "kavu");
  testing::WriteBytes(config / "kavu" / "dxf_codes.txt", std::string(kSpecial) + "R MINE 5 10\n");
  std::optional<std::string> saved;
  if (const char* before = std::getenv("XDG_CONFIG_HOME")) saved = before;
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const std::string found = FindCodeTable();
  const CodeTableLoad mine = LoadCodeTable("");
  saved ? setenv("XDG_CONFIG_HOME", saved->c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(found, (config / "kavu" / "dxf_codes.txt").string());
  ASSERT_TRUE(mine.table) << mine.why;
  EXPECT_EQ(mine.table->Of("R").layer, "MINE");
}
#endif

#ifdef KAVU_TEST_GDAL
// A sight line of the GeoPackage runs from the station A to the point P1 10 m
// west of it, easting first like the points.
TEST(GisLayers, SightLinesEastingFirst) {
  const std::filesystem::path dir = FreshFolder();
  testing::WriteBytes(dir / "job.asc",
                      "TR A 1000 1000 10\r\nTR B 900 1000 10\r\nTR A 1.5\r\nDKD B\r\n"
                      "P1 0900000 10.000 0900000 1.5\r\n");
  testing::Cli({"--seed", "1", "--gpkg", (dir / "job.gpkg").string(), (dir / "job.asc").string()});
  GDALAllRegister();
  GDALDatasetUniquePtr gpkg(GDALDataset::Open((dir / "job.gpkg").c_str(), GDAL_OF_VECTOR));
  OGRLayer* sights = gpkg ? gpkg->GetLayerByName("tia_ngam") : nullptr;
  ASSERT_NE(sights, nullptr);
  const OGRFeatureUniquePtr sight(sights->GetNextFeature());
  ASSERT_TRUE(sight && sight->GetGeometryRef());
  const OGRLineString* line = sight->GetGeometryRef()->toLineString();
  const double expected[] = {1000, 1000, 990, 1000};
  const double got[] = {line->getX(0), line->getY(0), line->getX(1), line->getY(1)};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], expected[k], 1e-6) << k;
}
#endif

#ifdef KAVU_HAVE_PROJ

// The registry's VN-2000 zones are the table's, meridians in decimal degrees.
TEST(Geodesy, DatabaseZonesAreTheTable) {
  const std::vector<DatabaseZone> zones = DatabaseZones();
  ASSERT_EQ(zones.size(), VnZones().size());
  for (const DatabaseZone& zone : zones) {
    const VnZone* known = ZoneOfCode(zone.epsg);
    ASSERT_NE(known, nullptr) << zone.epsg;
    EXPECT_NEAR(zone.centralMeridian, known->centralMeridian, 1e-9) << zone.epsg;
    EXPECT_EQ(std::tuple(zone.scale, zone.name, zone.area.empty()),
              std::tuple(known->scale, known->name, false))
        << zone.epsg;
    if (zone.epsg == 9210) {
      EXPECT_NE(zone.area.find("Ho Chi Minh"), std::string::npos) << zone.area;
    }
  }
}

using Pj = std::unique_ptr<PJ, decltype(&proj_destroy)>;

// Metres between two longitude, latitude pairs a few metres apart.
double Apart(double lon1, double lat1, double lon2, double lat2) {
  constexpr double kDegree = 6378137 * std::numbers::pi / 180;
  return std::hypot((lon1 - lon2) * kDegree * std::cos(lat1 * std::numbers::pi / 180),
                    (lat1 - lat2) * kDegree);
}

// Through PROJ: easting, northing of `from` to WGS 84 longitude, latitude by
// the operation PROJ chooses, or by EPSG:6960 after the zone's inverse
// projection.
LonLat ByProj(PJ_CONTEXT* context, const char* from, bool official, double e, double n) {
  if (!official) {
    Pj op(proj_create_crs_to_crs(context, from, "EPSG:4326", nullptr), proj_destroy);
    Pj normal(proj_normalize_for_visualization(context, op.get()), proj_destroy);
    const PJ_COORD c = proj_trans(normal.get(), PJ_FWD, proj_coord(e, n, 0, 0));
    return {c.v[0], c.v[1]};
  }
  Pj inverse(proj_create_crs_to_crs(context, from, "EPSG:4756", nullptr), proj_destroy);
  Pj helmert(proj_create(context, "urn:ogc:def:coordinateOperation:EPSG::6960"), proj_destroy);
  const PJ_COORD latlon = proj_trans(inverse.get(), PJ_FWD, proj_coord(e, n, 0, 0));
  const PJ_COORD c = proj_trans(helmert.get(), PJ_FWD, latlon);
  return {c.v[1], c.v[0]};
}

// A point near Ho Chi Minh City: the pinned pipeline gives what EPSG:6960
// gives, to a millimetre (PROJ's own choice there is a research set 0.8 m
// away); a zone by hand (+towgs84) lands on the same place.
TEST(Geodesy, PinnedTransformationIsTheDecrees) {
  const ProjContext owned = NewProjContext();
  PJ_CONTEXT* context = owned.get();
  const double e = 600000, n = 1190000;
  const std::optional<WgsTransform> wgs = WgsTransform::Of(ReferenceSystem{9210, 0, false});
  ASSERT_TRUE(wgs);
  const LonLat ours = (*wgs)(n, e);
  const LonLat official = ByProj(context, "EPSG:9210", true, e, n);
  const LonLat byHand =
      ByProj(context, ProjCrsText(ReferenceSystem{0, 105.75, true}).c_str(), false, e, n);
  EXPECT_NEAR(ours.lon, 106.666128, 1e-6);
  EXPECT_NEAR(ours.lat, 10.759446, 1e-6);
  EXPECT_LT(Apart(ours.lon, ours.lat, official.lon, official.lat), 0.001);
  EXPECT_LT(Apart(ours.lon, ours.lat, byHand.lon, byHand.lat), 0.001);
}

// The database is read from share/proj beside the program on Windows (the
// build puts a copy beside the tests), never from where PROJ was built; on
// Linux PROJ's own search stays.
TEST(Geodesy, DatabaseFolder) {
#ifdef _WIN32
  EXPECT_EQ(ProjDataFolder(), Utf8FromPath(ProgramFolder() / "share" / "proj"));
#else
  EXPECT_EQ(ProjDataFolder(), "");
#endif
  EXPECT_TRUE(HaveProjDatabase());
}

#endif

}  // namespace
}  // namespace kavu
