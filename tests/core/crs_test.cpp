#include "core/crs.h"

#include <gtest/gtest.h>

#include <string>

namespace kavu {
namespace {

// What the batch command and the window accept as a job's system, and how a
// 3-degree zone given by hand is held: by its EPSG code whenever the
// registry has that meridian. The projection's meridian is decimal where the
// registry names it in degrees and minutes (105-45); UTM's scale is 0.9996,
// the 3-degree zones' 0.9999.
TEST(ReferenceSystem, TextsReadAsTheirSystem) {
  struct Case {
    const char* text;
    int epsg;
    double meridian;  // of the projection, 0 for none
    const char* written;
  };
  // EPSG:3405 is UTM 48N; 5899 (107°45') a code of the older series;
  // TM3:105-45 in degrees and minutes as the registry names it; tm3:105 the
  // TM-3 zone, never UTM 48N on the same meridian; no registry zone at 104.1.
  const Case cases[] = {{"", 0, 0, ""},
                        {"none", 0, 0, ""},
                        {"NONE", 0, 0, ""},
                        {"EPSG:9210", 9210, 105.75, "EPSG:9210"},
                        {"epsg:9205", 9205, 103, "EPSG:9205"},
                        {"EPSG:3405", 3405, 105, "EPSG:3405"},
                        {"EPSG:5899", 5899, 107.75, "EPSG:5899"},
                        {"EPSG:9208", 9208, 104.75, "EPSG:9208"},
                        {"tm3:105.75", 9210, 105.75, "EPSG:9210"},
                        {"TM3:105-45", 9210, 105.75, "EPSG:9210"},
                        {"tm3:105", 5897, 105, "EPSG:5897"},
                        {"tm3:107.75", 5899, 107.75, "EPSG:5899"},
                        {"tm3:104.1", 0, 104.1, "tm3:104.1"},
                        {"tm3:100", 0, 100, "tm3:100"},
                        {"tm3:112", 0, 112, "tm3:112"}};
  for (const Case& c : cases) {
    const std::optional<ReferenceSystem> crs = ParseReferenceSystem(c.text);
    ASSERT_TRUE(crs) << c.text;
    EXPECT_EQ(
        std::tuple(crs->epsg, crs->zone, crs->centralMeridian, ReferenceSystemText(*crs)),
        std::tuple(c.epsg, c.epsg == 0 && c.meridian != 0, c.epsg == 0 ? c.meridian : 0, c.written))
        << c.text;
    EXPECT_EQ(ParseReferenceSystem(ReferenceSystemText(*crs)), crs) << c.text;
    const std::optional<Projection> projection = ProjectionOf(*crs);
    ASSERT_EQ(projection.has_value(), c.meridian != 0) << c.text;
    if (!projection) continue;
    EXPECT_EQ(std::pair(projection->centralMeridian, projection->scale),
              std::pair(c.meridian, c.epsg == 3405 ? 0.9996 : 0.9999))
        << c.text;
  }
  EXPECT_EQ(ReferenceSystemLabel(ReferenceSystem{9210, 0, false}),
            "EPSG:9210 VN-2000 / TM-3 105-45");
  EXPECT_EQ(ReferenceSystemLabel(ReferenceSystem{}), "");
}

TEST(ReferenceSystem, UnknownSystemsAreRefused) {
  for (const char* text : {"EPSG:4326",  // WGS 84 is not a plane
                           "EPSG:4756",  // VN-2000 geographic
                           "EPSG:6956",  // deprecated: false easting and northing swapped
                           "EPSG:32648", "EPSG:",    "EPSG:9210x", "EPSG: 9210", "EPSG:-9210",
                           "9210",       "tm3:",     "tm3:99.99",  "tm3:112.01", "tm3:105-60",
                           "tm3:105-5",  "tm3:-105", "tm3:+105",   "tm3:nan",    "tm3:inf",
                           "tm3:105,75", "tm6:105",  "utm:48",     "VN-2000"}) {
    EXPECT_FALSE(ParseReferenceSystem(text)) << text;
  }
}

}  // namespace
}  // namespace kavu
