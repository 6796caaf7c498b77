// The files for other programs, end to end through the batch command: what is
// refused, the point file's quoting, the drawing by code. (The files are opened
// again by GDAL in gis_files_check.py.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/messages.h"
#include "tests/cli/cli_support.h"
#include "tests/products/proj_data.h"

namespace kavu {
namespace {

namespace fs = std::filesystem;

using testing::Cli, testing::FileBytes, testing::FreshFolder, testing::Outcome;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

#ifdef KAVU_HAVE_PROJ
// An installation without PROJ's database computes nothing when KML or
// GeoJSON is asked, and says why; the point file is still written without it.
TEST(GisCli, MissingDatabaseStopsBeforeTheRun) {
  const fs::path dir = FreshFolder();
  const std::string book = testing::CopyExample(dir);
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

// The files for other programs leave the drawing as it has always been. (The
// drawing by code is read back in gis_files_check.py.)
TEST(GisCli, TheDrawingStaysAsItWas) {
  const fs::path plain = FreshFolder("plain"), gis = FreshFolder("gis");
  ASSERT_EQ(Cli({"--seed", "1", "--dxf", testing::CopyExample(plain)}).code, kExitOk);
  ASSERT_EQ(Cli({"--seed", "1", "--dxf", "--csv", (gis / "p.csv").string(), "--crs", "EPSG:9210",
                 testing::CopyExample(gis)})
                .code,
            kExitOk);
  EXPECT_EQ(FileBytes(gis / "job1.dxf"), FileBytes(plain / "job1.dxf"));
}

}  // namespace
}  // namespace kavu
