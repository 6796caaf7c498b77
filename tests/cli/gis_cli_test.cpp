// The files for other programs, end to end through the batch command: each
// opened again by GDAL with its layers, counts, Unicode names and reference
// system; the WGS 84 coordinates against PROJ's cct with the decree's
// parameters written out here; what is refused, and the drawing by code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/lines.h"
#include "core/messages.h"
#include "core/tcvn3.h"
#include "tests/cli/cli_support.h"
#include "tests/support.h"

#ifdef KAVU_HAVE_GDAL
#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#endif

namespace kavu {
namespace {

namespace fs = std::filesystem;

using testing::Cli;
using testing::FileBytes;
using testing::FreshFolder;
using testing::Outcome;

// The example with its point 1 named "Đ1" (TCVN3), in a folder of its own.
fs::path Example(const fs::path& dir) {
  std::string book = FileBytes(fs::path(KAVU_EXAMPLES) / "job1.asc");
  const std::string first = "\r\n1       0774422";
  const std::size_t at = book.find(first);
  EXPECT_NE(at, std::string::npos);
  book.replace(at, first.size(), "\r\n" + Utf8ToTcvn3("Đ1") + "      0774422");
  testing::WriteBytes(dir / "job1.asc", book);
  return dir / "job1.asc";
}

// Point counts of the example: 100 detail points (each with its sight line),
// 4 stations, 4 control points used and 2 pegs set out.
constexpr int kDetails = 100, kStations = 4, kKnown = 6;

TEST(GisCli, RefusedBeforeTheRun) {
  const fs::path dir = FreshFolder();
  const std::string book = Example(dir).string();
  const std::string out = (dir / "out").string();
  const std::vector<std::vector<std::string>> bad = {
      {"--crs", "EPSG:4326", book},   // not a VN-2000 plane
      {"--crs", "tm3:99", book},      // no meridian of the country
      {"--kml", out + ".kml", book},  // WGS 84 needs the system
      {"--crs", "none", "--geojson", out + ".geojson", book},
  };
  for (const auto& args : bad) {
    const Outcome o = Cli(args);
    EXPECT_EQ(o.code, kExitUsage) << ::testing::PrintToString(args);
    EXPECT_TRUE(o.out.empty()) << o.out;
    EXPECT_NE(o.err.find("--crs"), std::string::npos) << o.err;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

// A file for other programs never goes over a file the run reads; the run's
// other products are written.
TEST(GisCli, NeverOverAnInput) {
  const fs::path dir = FreshFolder();
  const fs::path book = Example(dir);
  const std::string before = FileBytes(book);
  const Outcome o = Cli({"--seed", "1", "--txt", "--csv", book.string(), book.string()});
  EXPECT_EQ(o.code, kExitDataErrors) << o.err;
  EXPECT_NE(o.out.find(std::string(msg::kCannotWrite) + book.string()), std::string::npos) << o.out;
  EXPECT_EQ(FileBytes(book), before);
  EXPECT_TRUE(fs::exists(dir / "job1.txt"));
}

// Without --dxf-layers the drawing is the one it has always been; with it, the
// points stand on their codes' layers and the names on their own.
TEST(GisCli, DrawingByCode) {
  const fs::path plain = FreshFolder("plain"), gis = FreshFolder("gis"), coded = FreshFolder();
  ASSERT_EQ(Cli({"--seed", "1", "--dxf", Example(plain).string()}).code, kExitOk);
  ASSERT_EQ(Cli({"--seed", "1", "--dxf", "--csv", (gis / "p.csv").string(), "--crs", "EPSG:9210",
                 Example(gis).string()})
                .code,
            kExitOk);
  EXPECT_EQ(FileBytes(gis / "job1.dxf"), FileBytes(plain / "job1.dxf"));

  const fs::path table = coded / "codes.txt";
  testing::WriteBytes(table,
                      "*KHONGCHE KC 1 6\n*TRAM TRAM 1 8\n*NHAN TEN 7 9\n*KHAC KHAC 3 8\n"
                      "D DUONG 6 8\nR RANH 2 10\n");
  const Outcome o =
      Cli({"--seed", "1", "--dxf-layers", "--code-table", table.string(), Example(coded).string()});
  ASSERT_EQ(o.code, kExitOk) << o.out << o.err;
  const std::string drawing = FileBytes(coded / "job1.dxf");
  EXPECT_NE(drawing, FileBytes(plain / "job1.dxf"));
  std::map<std::string, int> layers;
  LineReader reader(drawing);
  std::string_view code, value;
  while (reader.Next(code) && reader.Next(value)) {
    if (code == "  8") ++layers[std::string(value)];
  }
  // Each point and each label once, the stations' among the known points.
  EXPECT_EQ(layers["TEN"], layers["KC"] + layers["TRAM"] + kDetails) << drawing.substr(0, 600);
  EXPECT_GT(layers["DUONG"], 0);
  EXPECT_GT(layers["RANH"], 0);
  EXPECT_EQ(layers["DUONG"] + layers["RANH"] + layers["KHAC"], kDetails);

  // A table that cannot be read: no drawing, and the summary says why.
  testing::WriteBytes(table, "*KHONGCHE KC 1 6\n");
  const Outcome broken =
      Cli({"--seed", "1", "--dxf-layers", "--code-table", table.string(), Example(coded).string()});
  EXPECT_EQ(broken.code, kExitDataErrors);
  EXPECT_NE(broken.out.find("*TRAM"), std::string::npos) << broken.out;
}

#ifdef KAVU_HAVE_GDAL

struct Layer {
  long long features = 0;
  std::string srs;  // "EPSG:9210", or the name of a system without a code
  std::vector<std::string> names;
};

// Each layer of a file GDAL opens: its features, its system, the names.
std::map<std::string, Layer> Layers(const fs::path& path) {
  GDALAllRegister();
  std::map<std::string, Layer> layers;
  GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                                 nullptr, nullptr, nullptr));
  EXPECT_TRUE(dataset) << path;
  if (!dataset) return layers;
  for (OGRLayer* layer : dataset->GetLayers()) {
    Layer& l = layers[layer->GetName()];
    if (const OGRSpatialReference* srs = layer->GetSpatialRef()) {
      OGRSpatialReference copy(*srs);
      copy.AutoIdentifyEPSG();
      const char* authority = copy.GetAuthorityName(nullptr);
      const char* code = copy.GetAuthorityCode(nullptr);
      l.srs = authority != nullptr && code != nullptr ? std::string(authority) + ":" + code
                                                      : std::string(copy.GetName());
    }
    const int field = layer->GetLayerDefn()->GetFieldIndex("ten") >= 0
                          ? layer->GetLayerDefn()->GetFieldIndex("ten")
                          : layer->GetLayerDefn()->GetFieldIndex("name");
    for (const auto& feature : *layer) {
      ++l.features;
      if (field >= 0) l.names.emplace_back(feature->GetFieldAsString(field));
    }
  }
  return layers;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(GisCli, GeoPackageAndShapefilesInTheJobsSystem) {
  const fs::path dir = FreshFolder();
  const Outcome o =
      Cli({"--seed", "1", "--crs", "tm3:105-45", "--gpkg", (dir / "job1.gpkg").string(), "--shp",
           (dir / "job1-shp").string(), Example(dir).string()});
  ASSERT_EQ(o.code, kExitOk) << o.out << o.err;
  EXPECT_NE(o.out.find(std::string(msg::kReferenceSystem) + "EPSG:9210 VN-2000 / TM-3 105-45"),
            std::string::npos)
      << o.out;
  const std::map<std::string, long long> counts = {
      {"diem", kDetails}, {"tram", kStations}, {"khong_che", kKnown}, {"tia_ngam", kDetails}};
  std::map<std::string, Layer> shp;
  for (const auto& [name, count] : counts) {
    shp[name] = Layers(dir / "job1-shp" / (name + ".shp"))[name];
    EXPECT_EQ(FileBytes(dir / "job1-shp" / (name + ".cpg")), "UTF-8") << name;
  }
  for (const auto& layers : {Layers(dir / "job1.gpkg"), shp}) {
    ASSERT_EQ(layers.size(), counts.size());
    for (const auto& [name, count] : counts) {
      EXPECT_EQ(layers.at(name).features, count) << name;
      EXPECT_EQ(layers.at(name).srs, "EPSG:9210") << name;
    }
    EXPECT_TRUE(Has(layers.at("diem").names, "Đ1"));
    EXPECT_TRUE(Has(layers.at("khong_che").names, "DC01"));
    EXPECT_TRUE(Has(layers.at("khong_che").names, "CP1"));
  }
  // Nothing is left beside the files.
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST(GisCli, WithoutASystemInTheLocalPlane) {
  const fs::path dir = FreshFolder();
  const Outcome o = Cli({"--seed", "1", "--gpkg", (dir / "job1.gpkg").string(), "--csv",
                         (dir / "job1.csv").string(), Example(dir).string()});
  ASSERT_EQ(o.code, kExitOk) << o.out << o.err;
  EXPECT_EQ(o.out.find(msg::kReferenceSystem), std::string::npos);
  const std::map<std::string, Layer> layers = Layers(dir / "job1.gpkg");
  EXPECT_EQ(layers.at("diem").features, kDetails);
  EXPECT_EQ(layers.at("diem").srs.find("EPSG"), std::string::npos) << layers.at("diem").srs;
  EXPECT_TRUE(
      FileBytes(dir / "job1.csv").starts_with("name,X_north_local,Y_east_local,H,code,note\r\n"))
      << FileBytes(dir / "job1.csv").substr(0, 80);
}

#endif

#if defined(KAVU_HAVE_GDAL) && defined(KAVU_HAVE_PROJ)

struct Placed {
  std::string name;
  double x = 0, y = 0;      // north, east as the file gives them
  double lon = 0, lat = 0;  // as the file gives them
};

// The points of a KML or GeoJSON file as GDAL reads them.
std::vector<Placed> Points(const fs::path& path) {
  GDALAllRegister();
  std::vector<Placed> points;
  GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                                 nullptr, nullptr, nullptr));
  EXPECT_TRUE(dataset) << path;
  if (!dataset) return points;
  for (OGRLayer* layer : dataset->GetLayers()) {
    for (const auto& feature : *layer) {
      const OGRGeometry* geometry = feature->GetGeometryRef();
      if (geometry == nullptr || wkbFlatten(geometry->getGeometryType()) != wkbPoint) continue;
      Placed p;
      const int name =
          feature->GetFieldIndex(feature->GetFieldIndex("name") >= 0 ? "name" : "Name");
      p.name = feature->GetFieldAsString(name);
      if (feature->GetFieldIndex("x") >= 0) {
        p.x = feature->GetFieldAsDouble("x");
        p.y = feature->GetFieldAsDouble("y");
      }
      p.lon = geometry->toPoint()->getX();
      p.lat = geometry->toPoint()->getY();
      points.push_back(p);
    }
  }
  return points;
}

// Easting, northing to longitude, latitude by PROJ's cct and the 2007
// decree's parameters (EPSG:6960, coordinate frame), or nothing without cct.
std::optional<std::vector<std::pair<double, double>>> Cct(
    const std::vector<std::pair<double, double>>& en, const fs::path& dir) {
  if (std::system("command -v cct >/dev/null 2>&1") != 0) return std::nullopt;
  std::string input;
  for (const auto& [e, n] : en) input += std::to_string(e) + " " + std::to_string(n) + " 0 0\n";
  testing::WriteBytes(dir / "cct.in", input);
  const std::string pipeline =
      "+proj=pipeline +step +inv +proj=tmerc +lat_0=0 +lon_0=105.75 +k=0.9999 +x_0=500000 +y_0=0 "
      "+ellps=WGS84 +step +proj=cart +ellps=WGS84 +step +proj=helmert +x=-191.90441429 "
      "+y=-39.30318279 +z=-111.45032835 +rx=-0.00928836 +ry=0.01975479 +rz=-0.00427372 "
      "+s=0.252906278 +convention=coordinate_frame +step +inv +proj=cart +ellps=WGS84 "
      "+step +proj=unitconvert +xy_in=rad +xy_out=deg";
  const std::string command = "cct -d 10 " + pipeline + " <" + (dir / "cct.in").string() + " >" +
                              (dir / "cct.out").string();
  if (std::system(command.c_str()) != 0) return std::nullopt;
  std::vector<std::pair<double, double>> out;
  std::istringstream lines(FileBytes(dir / "cct.out"));
  double lon = 0, lat = 0, h = 0, t = 0;
  while (lines >> lon >> lat >> h >> t) out.emplace_back(lon, lat);
  return out;
}

double Apart(double lon1, double lat1, double lon2, double lat2) {
  constexpr double kDegree = 6378137 * M_PI / 180;
  return std::hypot((lon1 - lon2) * kDegree * std::cos(lat1 * M_PI / 180), (lat1 - lat2) * kDegree);
}

TEST(GisCli, KmlAndGeoJsonAgreeWithCct) {
  const fs::path dir = FreshFolder();
  const Outcome o = Cli({"--seed", "1", "--crs", "EPSG:9210", "--kml", (dir / "job1.kml").string(),
                         "--geojson", (dir / "job1.geojson").string(), Example(dir).string()});
  ASSERT_EQ(o.code, kExitOk) << o.out << o.err;
  const std::vector<Placed> json = Points(dir / "job1.geojson");
  const std::vector<Placed> kml = Points(dir / "job1.kml");
  const std::size_t all = kKnown + kStations + kDetails;
  ASSERT_EQ(json.size(), all);
  ASSERT_EQ(kml.size(), all);
  std::map<std::string, std::pair<double, double>> plane;  // name -> east, north
  for (const Placed& p : json) plane[p.name] = {p.y, p.x};
  EXPECT_TRUE(plane.count("Đ1"));
  // The GeoJSON's points by the cct, then the KML's by name.
  std::vector<std::pair<double, double>> en;
  for (const Placed& p : json) en.emplace_back(p.y, p.x);
  for (const Placed& p : kml) {
    ASSERT_TRUE(plane.count(p.name)) << p.name;
    en.push_back(plane[p.name]);
  }
  const auto expected = Cct(en, dir);
  if (!expected) GTEST_SKIP() << "PROJ's cct is not installed (Debian: proj-bin)";
  ASSERT_EQ(expected->size(), en.size());
  double worst = 0;
  for (std::size_t i = 0; i < en.size(); ++i) {
    const Placed& p = i < json.size() ? json[i] : kml[i - json.size()];
    worst = std::max(worst, Apart(p.lon, p.lat, (*expected)[i].first, (*expected)[i].second));
  }
  EXPECT_LT(worst, 0.001);
  RecordProperty("worst_apart_m", std::to_string(worst));
}

#endif

}  // namespace
}  // namespace kavu
