#include "core/crs.h"

#include <gtest/gtest.h>

#include <string>

namespace kavu {
namespace {

// What the batch command and the window accept as a job's system, and how a
// 3-degree zone given by hand is held: by its EPSG code whenever the
// registry has that meridian.
TEST(ReferenceSystem, TextsReadAsTheirSystem) {
  struct Case {
    const char* text;
    int epsg;
    double meridian;  // of a zone without a code
    const char* written;
  };
  const Case cases[] = {
      {"", 0, 0, ""},
      {"none", 0, 0, ""},
      {"NONE", 0, 0, ""},
      {"EPSG:9210", 9210, 0, "EPSG:9210"},
      {"epsg:9205", 9205, 0, "EPSG:9205"},
      {"EPSG:3405", 3405, 0, "EPSG:3405"},  // UTM 48N
      {"EPSG:5899", 5899, 0, "EPSG:5899"},  // 107°45', a code of the older series
      {"tm3:105.75", 9210, 0, "EPSG:9210"},
      {"TM3:105-45", 9210, 0, "EPSG:9210"},  // degrees and minutes as the registry names it
      {"tm3:105", 5897, 0, "EPSG:5897"},     // the TM-3 zone, never UTM 48N on the same meridian
      {"tm3:107.75", 5899, 0, "EPSG:5899"},
      {"tm3:104.1", 0, 104.1, "tm3:104.1"},  // no registry zone there
      {"tm3:100", 0, 100, "tm3:100"},
      {"tm3:112", 0, 112, "tm3:112"},
  };
  for (const Case& c : cases) {
    const std::optional<ReferenceSystem> crs = ParseReferenceSystem(c.text);
    ASSERT_TRUE(crs) << c.text;
    EXPECT_EQ(crs->epsg, c.epsg) << c.text;
    EXPECT_EQ(crs->zone, c.meridian != 0) << c.text;
    EXPECT_EQ(crs->centralMeridian, c.meridian) << c.text;
    EXPECT_EQ(ReferenceSystemText(*crs), c.written) << c.text;
    EXPECT_EQ(ParseReferenceSystem(ReferenceSystemText(*crs)), crs) << c.text;
  }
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

// The meridians the registry stores as sexagesimal degrees (104.45 for
// 104°45') are decimal here; the scales are those of the zones' kind.
TEST(ReferenceSystem, ZonesHaveDecimalMeridians) {
  const struct {
    int epsg;
    double meridian, scale;
  } cases[] = {{3405, 105, 0.9996},    {3406, 111, 0.9996},    {9208, 104.75, 0.9999},
               {9210, 105.75, 0.9999}, {9212, 106.25, 0.9999}, {9218, 108.5, 0.9999}};
  for (const auto& c : cases) {
    const std::optional<Projection> projection = ProjectionOf(ReferenceSystem{c.epsg, 0, false});
    ASSERT_TRUE(projection) << c.epsg;
    EXPECT_EQ(projection->centralMeridian, c.meridian) << c.epsg;
    EXPECT_EQ(projection->scale, c.scale) << c.epsg;
  }
  EXPECT_FALSE(ProjectionOf(ReferenceSystem{}));
  EXPECT_EQ(ReferenceSystemLabel(ReferenceSystem{9210, 0, false}),
            "EPSG:9210 VN-2000 / TM-3 105-45");
  EXPECT_EQ(ReferenceSystemLabel(ReferenceSystem{}), "");
}

// A zone by hand carries the official parameters as a position-vector
// +towgs84: the decree's rotations (coordinate frame) with their signs turned.
TEST(ReferenceSystem, ZoneByHandTurnsTheRotationSigns) {
  const std::string text = ProjCrsText(ReferenceSystem{0, 104.1, true});
  EXPECT_NE(text.find("+lon_0=104.1 +k=0.9999 +x_0=500000 +y_0=0 +ellps=WGS84"), std::string::npos)
      << text;
  EXPECT_NE(text.find("+towgs84=-191.90441429,-39.30318279,-111.45032835,0.00928836,-0.01975479,"
                      "0.00427372,0.252906278 "),
            std::string::npos)
      << text;
  EXPECT_EQ(ProjCrsText(ReferenceSystem{9210, 0, false}), "EPSG:9210");
  EXPECT_EQ(WgsPipeline(ReferenceSystem{}), "");
  EXPECT_NE(WgsPipeline(ReferenceSystem{9210, 0, false}).find("+convention=coordinate_frame"),
            std::string::npos);
}

}  // namespace
}  // namespace kavu
