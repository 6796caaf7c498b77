// The files for other programs, end to end through the batch command: each
// opened again by GDAL with its layers, counts, Unicode names and reference
// system; the WGS 84 coordinates of the points it gives in the plane; what is
// refused, and the drawing by code.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/lines.h"
#include "core/messages.h"
#include "core/tcvn3.h"
#include "products/geodesy.h"
#include "tests/cli/cli_support.h"
#include "tests/products/proj_data.h"
#include "tests/support.h"

#ifdef KAVU_HAVE_GDAL
#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#endif

namespace kavu {
namespace {

namespace fs = std::filesystem;

using testing::Cli, testing::FileBytes, testing::FreshFolder, testing::Outcome;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

// The example with its point 1 named "Đ1" (TCVN3), in a folder of its own.
fs::path Example(const fs::path& dir) {
  std::string book = FileBytes(fs::path(KAVU_EXAMPLES) / "job1.asc");
  book.replace(book.find("\r\n1       0774422"), 10, "\r\n" + Utf8ToTcvn3("Đ1") + "      ");
  testing::WriteBytes(dir / "job1.asc", book);
  return dir / "job1.asc";
}

// A run with seed 1 and the options of the example in dir, with its exit.
Outcome RunOk(const fs::path& dir, std::vector<std::string> options, int code = kExitOk) {
  options.insert(options.begin(), {"--seed", "1"});
  options.push_back(Example(dir).string());
  const Outcome o = Cli(options);
  EXPECT_EQ(o.code, code) << o.out << o.err;
  return o;
}

// Point counts of the example: 100 detail points (each with its sight line),
// 4 stations, 4 control points used and 2 pegs set out.
constexpr int kDetails = 100, kStations = 4, kKnown = 6;

TEST(GisCli, RefusedBeforeTheRun) {
  const fs::path dir = FreshFolder();
  const std::string book = Example(dir).string();
  const std::string out = (dir / "out").string();
  testing::ExpectRefused({{"--crs", "EPSG:4326", book},   // not a VN-2000 plane
                          {"--kml", out + ".kml", book},  // WGS 84 needs the system
                          {"--crs", "none", "--geojson", out + ".geojson", book}},
                         "--crs");
  // A build without GDAL or PROJ (the Windows cross build) refuses the files
  // it cannot write; the point file needs neither.
  std::vector<std::vector<std::string>> unbuilt;
#ifndef KAVU_HAVE_GDAL
  unbuilt.push_back({"--gpkg", out, book});
  unbuilt.push_back({"--shp", out, book});
#endif
#ifndef KAVU_HAVE_PROJ
  unbuilt.push_back({"--crs", "EPSG:9210", "--kml", out, book});
  unbuilt.push_back({"--crs", "EPSG:9210", "--geojson", out, book});
#endif
  testing::ExpectRefused(unbuilt, "built without");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

#ifdef KAVU_HAVE_PROJ
// An installation without PROJ's database computes nothing when KML or
// GeoJSON is asked, and says why; the point file is still written without it.
TEST(GisCli, MissingDatabaseStopsBeforeTheRun) {
  const fs::path dir = FreshFolder();
  const std::string book = Example(dir).string();
  const std::string out = (dir / "out").string();
  fs::create_directory(dir / "proj");
  const testing::ProjDataSet empty((dir / "proj").string());
  for (const char* option : {"--kml", "--geojson"}) {
    const Outcome o = Cli({"--crs", "EPSG:9210", "--txt", option, out, book});
    EXPECT_EQ(o.code, kExitStopped) << option;
    EXPECT_TRUE(Contains(o.err, std::string(option) + ": " + std::string(msg::kNoProjDatabase)))
        << o.err;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2);
  EXPECT_EQ(Cli({"--seed", "1", "--crs", "EPSG:9210", "--csv", out + ".csv", book}).code, kExitOk);
}
#endif

// A file for other programs never goes over a file the run reads; the run's
// other products are written.
TEST(GisCli, NeverOverAnInput) {
  const fs::path dir = FreshFolder();
  const fs::path book = Example(dir);
  const std::string before = FileBytes(book);
  const Outcome o = Cli({"--seed", "1", "--txt", "--csv", book.string(), book.string()});
  EXPECT_EQ(o.code, kExitDataErrors) << o.err;
  EXPECT_TRUE(Contains(o.out, std::string(msg::kCannotWrite) + book.string())) << o.out;
  EXPECT_EQ(FileBytes(book), before);
  EXPECT_TRUE(fs::exists(dir / "job1.txt"));
}

// The point file quotes a field with a comma, a quote or a line end, its
// quotes doubled; other fields stand as they are. (PROJ writes the KML.)
TEST(GisCli, PointFileFieldsInQuotes) {
  const fs::path dir = FreshFolder();
  testing::WriteBytes(dir / "job.asc",
                      "TR A 1000 1000 10\r\nTR B 900 1000 10\r\nTR A 1.5\r\nDKD B\r\n"
                      "P1 0900000 10.000 0900000 1.5 NH ghi,\"chu\"\r\n"
                      "P2 0900000 20.000 0900000 1.5 NH a\"b\r\n"
                      "P3 0900000 30.000 0900000 1.5 NH pl\x01"
                      "ain\r\n");
  const Outcome o = Cli({"--seed", "1", "--csv", (dir / "job.csv").string(), "--crs", "EPSG:9210",
                         "--kml", (dir / "job.kml").string(), (dir / "job.asc").string()});
  ASSERT_EQ(o.code, kExitOk) << o.out << o.err;
  const std::string csv = FileBytes(dir / "job.csv");
  for (const char* line : {"P1,1000.000,990.000,10.000,NH,\"ghi,\"\"chu\"\"\"\r\n",
                           "P2,1000.000,980.000,10.000,NH,\"a\"\"b\"\r\n",
                           "P3,1000.000,970.000,10.000,NH,pl\x01"
                           "ain\r\n"})
    EXPECT_NE(csv.find(line), std::string::npos) << line << "\n" << csv;
  // The KML says the same in XML: the note after the coordinates, its
  // quotes as entities, no control character.
  const std::string kml = FileBytes(dir / "job.kml");
  for (const char* description : {"X 1000.000, Y 990.000, H 10.000, ghi,&quot;chu&quot;<",
                                  "X 1000.000, Y 970.000, H 10.000, plain<"})
    EXPECT_NE(kml.find(description), std::string::npos) << description << "\n" << kml;
}

// The files for other programs leave the drawing as it has always been; a
// code table that cannot be read gives no drawing, and the summary says why.
// (The drawing by code itself is read back in gis_files_check.py.)
TEST(GisCli, DrawingByCode) {
  const fs::path plain = FreshFolder("plain"), gis = FreshFolder("gis"), coded = FreshFolder();
  RunOk(plain, {"--dxf"});
  RunOk(gis, {"--dxf", "--csv", (gis / "p.csv").string(), "--crs", "EPSG:9210"});
  EXPECT_EQ(FileBytes(gis / "job1.dxf"), FileBytes(plain / "job1.dxf"));

  const fs::path table = coded / "codes.txt";
  testing::WriteBytes(table, "*KHONGCHE KC 1 6\n");
  const Outcome broken =
      RunOk(coded, {"--dxf-layers", "--code-table", table.string()}, kExitDataErrors);
  EXPECT_TRUE(Contains(broken.out, "*TRAM")) << broken.out;
}

#ifdef KAVU_HAVE_GDAL

// A feature of a file GDAL opens: its layer, the layer's system ("EPSG:9210",
// or the name of a system without a code), its name ("ten", or the "name" of
// KML and GeoJSON), the first and second axis of a point, every real column
// that holds a value (x the northing, y the easting, h...).
struct Placed {
  std::string layer, srs, name = {};
  double first = 0, second = 0;
  std::map<std::string, double> reals = {};
};

std::vector<Placed> Read(const fs::path& path) {
  GDALAllRegister();
  std::vector<Placed> features;
  GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                                 nullptr, nullptr, nullptr));
  EXPECT_TRUE(dataset) << path;
  if (!dataset) return features;
  for (OGRLayer* layer : dataset->GetLayers()) {
    std::string srs;
    if (const OGRSpatialReference* reference = layer->GetSpatialRef()) {
      OGRSpatialReference copy(*reference);
      copy.AutoIdentifyEPSG();
      const char* authority = copy.GetAuthorityName(nullptr);
      const char* code = copy.GetAuthorityCode(nullptr);
      srs = authority != nullptr && code != nullptr ? std::string(authority) + ":" + code
                                                    : std::string(copy.GetName());
    }
    for (const auto& feature : *layer) {
      Placed p{layer->GetName(), srs};
      for (const char* name : {"ten", "name", "Name"})
        if (feature->GetFieldIndex(name) >= 0) p.name = feature->GetFieldAsString(name);
      for (int i = 0; i < feature->GetFieldCount(); ++i) {
        const OGRFieldDefn* field = feature->GetFieldDefnRef(i);
        if (field->GetType() == OFTReal && feature->IsFieldSetAndNotNull(i))
          p.reals[field->GetNameRef()] = feature->GetFieldAsDouble(i);
      }
      const OGRGeometry* geometry = feature->GetGeometryRef();
      if (geometry != nullptr && wkbFlatten(geometry->getGeometryType()) == wkbPoint) {
        p.first = geometry->toPoint()->getX();
        p.second = geometry->toPoint()->getY();
      }
      features.push_back(p);
    }
  }
  return features;
}

// The files in the job's system; the KML and GeoJSON in WGS 84: each point
// where the job's system puts what the GeoJSON gives as its plane coordinates
// (the KML's by name), to a tenth of a millimetre.
TEST(GisCli, EveryFileInTheJobsSystemOrInWgs84) {
  const fs::path dir = FreshFolder();
  const Outcome o =
      RunOk(dir, {"--crs", "tm3:105-45", "--gpkg", (dir / "job1.gpkg").string(), "--shp",
                  (dir / "job1-shp").string(),
#ifdef KAVU_HAVE_PROJ
                  "--kml", (dir / "job1.kml").string(), "--geojson", (dir / "job1.geojson").string()
#endif
                 });
  EXPECT_TRUE(
      Contains(o.out, std::string(msg::kReferenceSystem) + "EPSG:9210 VN-2000 / TM-3 105-45"))
      << o.out;
  const std::map<std::string, long long> counts = {
      {"diem", kDetails}, {"tram", kStations}, {"khong_che", kKnown}, {"tia_ngam", kDetails}};
  std::vector<Placed> shp;
  for (const auto& [name, count] : counts) {
    for (const Placed& p : Read(dir / "job1-shp" / (name + ".shp"))) shp.push_back(p);
    EXPECT_EQ(FileBytes(dir / "job1-shp" / (name + ".cpg")), "UTF-8") << name;
  }
  for (const std::vector<Placed>& file : {Read(dir / "job1.gpkg"), shp}) {
    std::map<std::string, long long> features;
    std::set<std::string> names;
    for (const Placed& p : file) {
      ++features[p.layer];
      names.insert(p.layer + " " + p.name);
      EXPECT_EQ(p.srs, "EPSG:9210") << p.layer;
      if (p.layer == "tia_ngam") continue;
      EXPECT_NEAR(p.first, p.reals.at("y"), 1e-6) << p.name;  // the easting first
      EXPECT_NEAR(p.second, p.reals.at("x"), 1e-6) << p.name;
    }
    EXPECT_EQ(features, counts);
    for (const char* name : {"diem Đ1", "khong_che DC01", "khong_che CP1"})
      EXPECT_TRUE(names.contains(name)) << name;
  }
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_FALSE(entry.path().string().ends_with(kTempSuffix)) << entry.path();
#ifdef KAVU_HAVE_PROJ
  const std::vector<Placed> json = Read(dir / "job1.geojson"), kml = Read(dir / "job1.kml");
  const std::size_t all = kKnown + kStations + kDetails;
  ASSERT_EQ(std::pair(json.size(), kml.size()), std::pair(all, all));
  std::map<std::string, std::pair<double, double>> plane;  // name -> north, east
  for (const Placed& p : json) plane[p.name] = {p.reals.at("x"), p.reals.at("y")};
  const std::optional<WgsTransform> wgs = WgsTransform::Of(ReferenceSystem{9210, 0, false});
  ASSERT_TRUE(wgs && plane.count("Đ1"));
  for (const std::vector<Placed>* file : {&json, &kml}) {
    for (const Placed& p : *file) {
      ASSERT_TRUE(plane.count(p.name)) << p.name;
      const LonLat want = (*wgs)(plane[p.name].first, plane[p.name].second);
      EXPECT_NEAR(p.first, want.lon, 1e-9) << p.name;
      EXPECT_NEAR(p.second, want.lat, 1e-9) << p.name;
    }
  }
#endif
}

// Without a system the layers are in the local plane; with heights off no
// layer has a height and the point file's H column stays empty; the
// station's check residual (270 degrees 10 seconds read where the check
// point lies at 270 degrees) is in arc seconds.
TEST(GisCli, LocalPlaneNoHeightsAndTheCheckResidualInSeconds) {
  const fs::path dir = FreshFolder();
  testing::WriteBytes(dir / "job.asc",
                      "TR A 1000 1000 10\r\nTR B 900 1000 10\r\nTR C 1000 1100 10\r\n"
                      "TR A 1.5\r\nDKD B\r\nP1 0900000 10.000 0900000 1.5 NH\r\n"
                      "K1 2700010 100.000 0900000 1.5 C kt\r\n");
  const Outcome o = Cli({"--seed", "1", "--no-heights", "--gpkg", (dir / "job.gpkg").string(),
                         "--csv", (dir / "job.csv").string(), (dir / "job.asc").string()});
  ASSERT_EQ(o.code, kExitOk) << o.out << o.err;
  EXPECT_FALSE(Contains(o.out, msg::kReferenceSystem));
  EXPECT_EQ(FileBytes(dir / "job.csv"),
            "name,X_north_local,Y_east_local,H,code,note\r\nP1,1000.000,990.000,,NH,\r\n");
  std::vector<double> residuals;
  for (const Placed& p : Read(dir / "job.gpkg")) {
    EXPECT_FALSE(Contains(p.srs, "EPSG") || p.reals.contains("h")) << p.layer << " " << p.name;
    if (p.layer == "tram") residuals.push_back(p.reals.at("sai_so_kt"));
  }
  EXPECT_EQ(residuals, std::vector<double>{10});
}

#endif

}  // namespace
}  // namespace kavu
