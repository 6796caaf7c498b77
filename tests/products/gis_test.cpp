// The code table, the drawing by code, and the VN-2000 systems and their
// transformation to WGS 84 checked against PROJ's own registry.
#include "products/gis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/crs.h"
#include "core/lines.h"
#include "core/text.h"
#include "products/codes.h"
#include "products/dxf.h"
#include "products/geodesy.h"
#include "tests/products/product_files.h"

#ifdef KAVU_HAVE_PROJ
#include <proj.h>
#endif

namespace kavu {
namespace {

using testing::FileBytes;
using testing::FreshFolder;

constexpr std::string_view kSpecial =
    "*KHONGCHE KC 1 6\n*TRAM TRAM 1 8\n*NHAN TEN 7 9\n*KHAC KHAC 3 8\n";

TEST(CodeTable, EntriesAndTheLinesThatCannotBeRead) {
  const CodeTableRead good = ReadCodeTable(std::string(kSpecial) +
                                           "# a comment\r\n\r\n"
                                           "R\tRANH  2 10 # boundary\r\n"
                                           "\xad\xea RANH 2 10\n"  // a TCVN3 code, same layer
                                           "N NHA 255 63\n");
  ASSERT_TRUE(good.table);
  EXPECT_EQ(good.table->Of("R").layer, "RANH");
  EXPECT_EQ(good.table->Of("R").level, 10);
  EXPECT_EQ(good.table->Of("\xad\xea").layer, "RANH");
  EXPECT_EQ(good.table->Of("N").colour, 255);
  EXPECT_EQ(good.table->Of("").layer, "KHAC");   // no code
  EXPECT_EQ(good.table->Of("r").layer, "KHAC");  // codes are exact
  std::vector<std::string> layers;
  for (const CodeStyle* style : good.table->Layers()) layers.push_back(style->layer);
  EXPECT_EQ(layers, (std::vector<std::string>{"KC", "TRAM", "TEN", "KHAC", "RANH", "NHA"}));

  const struct {
    std::string line;
  } bad[] = {{"R RANH 0 10"},  {"R RANH 256 10"},
             {"R RANH 2 0"},   {"R RANH 2 64"},
             {"R RANH 2"},     {"R RANH 2 10 11"},
             {"R RA;NH 2 10"}, {"R RANH 2x 10"},
             {"R RANH -2 10"}, {"R " + std::string(32, 'L') + " 2 10"}};
  for (const auto& c : bad) {
    const CodeTableRead read = ReadCodeTable(std::string(kSpecial) + "\n" + c.line + "\n");
    EXPECT_FALSE(read.table) << c.line;
    EXPECT_EQ(read.badLine, 6u) << c.line;
  }
  const CodeTableRead lacking = ReadCodeTable("*KHONGCHE KC 1 6\n*TRAM TRAM 1 8\n*KHAC K 3 8\n");
  EXPECT_FALSE(lacking.table);
  EXPECT_EQ(lacking.missing, "*NHAN");
}

// The table installed with the program reads.
TEST(CodeTable, TheInstalledTableReads) {
  const CodeTableLoad installed =
      LoadCodeTable((std::filesystem::path(KAVU_SOURCE) / "products" / "dxf_codes.txt").string());
  ASSERT_TRUE(installed.table) << installed.why;
  EXPECT_EQ(installed.table->Of("R").level, 10);
  EXPECT_FALSE(LoadCodeTable((FreshFolder() / "none.txt").string()).table);
}

#ifndef _WIN32
// The user's configuration folder is XDG_CONFIG_HOME here (APPDATA on Windows).
TEST(CodeTable, TheUsersCopyComesFirst) {
  const std::filesystem::path config = FreshFolder();
  std::filesystem::create_directories(config / "kavu");
  testing::WriteBytes(config / "kavu" / "dxf_codes.txt", std::string(kSpecial) + "R MINE 5 10\n");
  const char* before = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = before ? before : "";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const std::string found = FindCodeTable();
  const CodeTableLoad mine = LoadCodeTable("");
  testing::WriteBytes(config / "kavu" / "dxf_codes.txt", std::string(kSpecial).substr(17));
  const CodeTableLoad broken = LoadCodeTable("");
  if (before) {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  EXPECT_EQ(found, (config / "kavu" / "dxf_codes.txt").string());
  ASSERT_TRUE(mine.table) << mine.why;
  EXPECT_EQ(mine.table->Of("R").layer, "MINE");
  EXPECT_FALSE(broken.table);
  EXPECT_NE(broken.why.find("*KHONGCHE"), std::string::npos) << broken.why;
}
#endif

// The drawing's entities as (layer, kind) in order, and its layer table with
// the colours.
struct Drawing {
  std::map<std::string, int> layerColours;
  std::vector<std::pair<std::string, std::string>> entities;  // kind, layer
};

Drawing ReadDrawing(const std::string& bytes) {
  std::vector<std::string> lines;
  LineReader reader(bytes);
  std::string_view line;
  while (reader.Next(line)) lines.emplace_back(line);
  Drawing drawing;
  std::string section, kind, layer;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string code = Trim(lines[i]);
    const std::string& value = lines[i + 1];
    if (code == "0") {
      if (section == "ENTITIES" && !kind.empty()) drawing.entities.emplace_back(kind, layer);
      kind = value == "POINT" || value == "TEXT" ? value : "";
      if (value == "LAYER") kind = "LAYER";
    } else if (code == "2" && (value == "TABLES" || value == "ENTITIES")) {
      section = value;
    } else if (code == "2" && kind == "LAYER") {
      layer = value;
    } else if (code == "62" && kind == "LAYER") {
      drawing.layerColours[layer] = std::stoi(value);
    } else if (code == "8") {
      layer = value;
    }
  }
  return drawing;
}

TEST(CodedDrawing, PointsOnTheirCodesLayersAndLabelsOnTheirOwn) {
  Survey survey;
  survey.known = {{"DC01", "2345678.123", "567890.456", "12.5"},
                  {"DC02", "2345600", "567800.5", ""}};
  survey.knownRead = 2;
  StationResult station;
  station.station.name = "DC01";
  survey.stations.push_back(station);
  for (const char* record :
       {"1 0 1 900000 1 R", "2 0 1 900000 1 N nh\xb5", "3 0 1 900000 1", "4 0 1 900000 1 Q"}) {
    ComputedPoint& point = survey.AddPoint(record, PointKind::Detail, 2345670, 567880);
    point.words = std::string_view(record).size() > 14 ? 1 : 0;
  }
  const CodeTableRead table = ReadCodeTable(std::string(kSpecial) + "R RANH 2 10\nN NHA 4 8\n");
  ASSERT_TRUE(table.table);
  const auto path = FreshFolder() / "JOB1.dxf";
  TextOut out(path);
  WriteCodedDrawing(out, survey, 2, *table.table);
  ASSERT_TRUE(out.commit());
  const std::string bytes = FileBytes(path);
  const Drawing drawing = ReadDrawing(bytes);
  EXPECT_EQ(drawing.layerColours,
            (std::map<std::string, int>{
                {"KC", 1}, {"TRAM", 1}, {"TEN", 7}, {"KHAC", 3}, {"RANH", 2}, {"NHA", 4}}));
  using Entity = std::pair<std::string, std::string>;
  EXPECT_EQ(drawing.entities, (std::vector<Entity>{{"POINT", "TRAM"},
                                                   {"TEXT", "TEN"},  // the station
                                                   {"POINT", "KC"},
                                                   {"TEXT", "TEN"},  // a control point
                                                   {"POINT", "RANH"},
                                                   {"TEXT", "TEN"},  // R
                                                   {"POINT", "NHA"},
                                                   {"TEXT", "TEN"},  // N and its note
                                                   {"POINT", "KHAC"},
                                                   {"TEXT", "TEN"},  // no code
                                                   {"POINT", "KHAC"},
                                                   {"TEXT", "TEN"}}))  // a code not in the table
      << bytes;
  // The levels go along for the drawing offices.
  EXPECT_NE(bytes.find("999\r\nkavu layer RANH level 10\r\n"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "EOF\r\n");
}

// A build without GDAL or PROJ (the Windows cross build) refuses, as bad
// usage and before any run, the files it cannot write; the point file needs
// neither.
TEST(GisBuild, WhatTheBuildCannotWriteIsRefused) {
#ifdef KAVU_HAVE_GDAL
  EXPECT_TRUE(CanWrite(ExportKind::GeoPackage) && CanWrite(ExportKind::Shapefiles));
#else
  EXPECT_FALSE(CanWrite(ExportKind::GeoPackage) || CanWrite(ExportKind::Shapefiles));
#endif
#ifdef KAVU_HAVE_PROJ
  EXPECT_TRUE(CanWrite(ExportKind::Kml) && CanWrite(ExportKind::GeoJson));
#else
  EXPECT_FALSE(CanWrite(ExportKind::Kml) || CanWrite(ExportKind::GeoJson));
#endif
  EXPECT_TRUE(CanWrite(ExportKind::Csv));
  const std::filesystem::path dir = FreshFolder();
  const std::string book = (dir / "job1.asc").string();
  std::filesystem::copy_file(std::filesystem::path(KAVU_EXAMPLES) / "job1.asc", book);
  const std::pair<ExportKind, const char*> options[] = {{ExportKind::GeoPackage, "--gpkg"},
                                                        {ExportKind::Shapefiles, "--shp"},
                                                        {ExportKind::Kml, "--kml"},
                                                        {ExportKind::GeoJson, "--geojson"}};
  for (const auto& [kind, option] : options) {
    if (CanWrite(kind)) continue;
    const std::string target = (dir / "out").string();
    const std::vector<std::string_view> args = {"--crs", "EPSG:9210", option, target, book};
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(args, out, err, false), kExitUsage) << option;
    EXPECT_NE(err.str().find("built without"), std::string::npos) << err.str();
  }
}

#ifdef KAVU_HAVE_PROJ

// The registry's VN-2000 zones are the table's, meridians in decimal degrees.
TEST(Geodesy, DatabaseZonesAreTheTable) {
  const std::vector<DatabaseZone> zones = DatabaseZones();
  ASSERT_EQ(zones.size(), VnZones().size());
  for (const DatabaseZone& zone : zones) {
    const VnZone* known = ZoneOfCode(zone.epsg);
    ASSERT_NE(known, nullptr) << zone.epsg;
    EXPECT_NEAR(zone.centralMeridian, known->centralMeridian, 1e-9) << zone.epsg;
    EXPECT_EQ(zone.scale, known->scale) << zone.epsg;
    EXPECT_EQ(zone.name, known->name) << zone.epsg;
    EXPECT_FALSE(zone.area.empty()) << zone.epsg;
  }
  const VnZone* hcmc = ZoneOfCode(9210);
  for (const DatabaseZone& zone : zones) {
    if (zone.epsg == hcmc->epsg) {
      EXPECT_NE(zone.area.find("Ho Chi Minh"), std::string::npos) << zone.area;
    }
  }
}

struct ProjDeleter {
  void operator()(PJ* p) const { proj_destroy(p); }
};
using Pj = std::unique_ptr<PJ, ProjDeleter>;

// Metres between two longitude, latitude pairs a few metres apart.
double Apart(double lon1, double lat1, double lon2, double lat2) {
  constexpr double kDegree = 6378137 * M_PI / 180;
  return std::hypot((lon1 - lon2) * kDegree * std::cos(lat1 * M_PI / 180), (lat1 - lat2) * kDegree);
}

// Through PROJ: easting, northing of `from` to WGS 84 longitude, latitude by
// the operation PROJ chooses, or by EPSG:6960 after the zone's inverse
// projection.
LonLat ByProj(PJ_CONTEXT* context, const char* from, bool official, double e, double n) {
  if (!official) {
    Pj op(proj_create_crs_to_crs(context, from, "EPSG:4326", nullptr));
    Pj normal(proj_normalize_for_visualization(context, op.get()));
    const PJ_COORD c = proj_trans(normal.get(), PJ_FWD, proj_coord(e, n, 0, 0));
    return {c.v[0], c.v[1]};
  }
  Pj inverse(proj_create_crs_to_crs(context, from, "EPSG:4756", nullptr));
  Pj helmert(proj_create(context, "urn:ogc:def:coordinateOperation:EPSG::6960"));
  const PJ_COORD latlon = proj_trans(inverse.get(), PJ_FWD, proj_coord(e, n, 0, 0));
  const PJ_COORD c = proj_trans(helmert.get(), PJ_FWD, latlon);
  return {c.v[1], c.v[0]};
}

// A point near Ho Chi Minh City: the pinned pipeline gives what EPSG:6960
// gives, to a millimetre, where PROJ's own choice is the Mekong research set
// 0.8 m away; a zone by hand (+towgs84) lands on the same place.
TEST(Geodesy, PinnedTransformationIsTheDecrees) {
  PJ_CONTEXT* context = proj_context_create();
  const double e = 600000, n = 1190000;
  const std::optional<WgsTransform> wgs = WgsTransform::Of(ReferenceSystem{9210, 0, false});
  ASSERT_TRUE(wgs);
  const LonLat ours = (*wgs)(n, e);
  const LonLat official = ByProj(context, "EPSG:9210", true, e, n);
  const LonLat chosen = ByProj(context, "EPSG:9210", false, e, n);
  const LonLat byHand =
      ByProj(context, ProjCrsText(ReferenceSystem{0, 105.75, true}).c_str(), false, e, n);
  proj_context_destroy(context);
  EXPECT_NEAR(ours.lon, 106.666128, 1e-6);
  EXPECT_NEAR(ours.lat, 10.759446, 1e-6);
  EXPECT_LT(Apart(ours.lon, ours.lat, official.lon, official.lat), 0.001);
  EXPECT_LT(Apart(ours.lon, ours.lat, byHand.lon, byHand.lat), 0.001);
  const double automatic = Apart(ours.lon, ours.lat, chosen.lon, chosen.lat);
  EXPECT_GT(automatic, 0.5);
  RecordProperty("automatic_choice_apart_m", std::to_string(automatic));
}

#endif

}  // namespace
}  // namespace kavu
