// The files for other programs, end to end through the batch command, where
// the files themselves are not read: gis_files_check.py reads them with
// Python's csv and GDAL.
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

#ifdef KAVU_HAVE_PROJ
// An installation without PROJ's database computes nothing when KML or
// GeoJSON is asked, and says why; the point file is still written without it.
TEST(GisCli, MissingDatabaseStopsBeforeTheRun) {
  const fs::path dir = FreshFolder();
  const std::string book = testing::CopyExample(dir);
  const std::string out = (dir / "out").string();
  fs::create_directory(dir / "proj");
  const testing::ProjDataSet empty((dir / "proj").string());
  for (const std::string option : {"--kml", "--geojson"}) {
    const Outcome o = Cli({"--crs", "EPSG:9210", "--txt", option, out, book});
    EXPECT_TRUE(o.code == kExitStopped &&
                o.err.find(option + ": " + std::string(msg::kNoProjDatabase)) != std::string::npos)
        << o.code << o.err;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2);
  EXPECT_EQ(Cli({"--seed", "1", "--crs", "EPSG:9210", "--csv", out + ".csv", book}).code, kExitOk);
}
#endif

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
