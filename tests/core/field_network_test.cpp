// The network the adjustment reads from a field book: which books may hold
// new stations, and the set-ups of those that do.
#include "core/field_network.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/records.h"

namespace kavu {
namespace {

const std::vector<KnownPoint> kKnown = {{"G1", "1000", "1000", "10"},
                                        {"G2", "900", "1000", "12"},
                                        {"LONGNAME1234", "1000", "1100", ""}};

// A station is new unless a known point (as its first 12 characters), a peg
// set out in the book or a "DKC" name gives it.
TEST(FieldNetwork, BooksThatMayHoldNewStations) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"TR G1 1.5\r\nDKD G2\r\n", false},
      {"TR ST1 1.5\r\nDKD G2\r\n", true},
      {"TR DKC5 1.5\r\nDKD G2\r\n", false},
      {"TR LONGNAME12345 1.5\r\nDKD G1\r\n", false},
      {"TR G1 1.5\r\nDKD G2\r\nP 0 10 900000 1.5 NEWPEG\r\nTR NEWPEG 1.5\r\nDKD G1\r\n", false},
  };
  for (const auto& [book, expected] : cases)
    EXPECT_EQ(MayHoldNewStations(book, kKnown), expected) << book;
}

// A new station's block: its instrument height, the orientation point at
// reading zero unless a record measures it, each sight with the zenith and
// distance it has (a zenith of 0 is none). Two sights without a distance are
// enough for the block to take part.
TEST(FieldNetwork, SetUpsOfNewStations) {
  struct Case {
    std::string book;
    const char* station;
    double instrumentHeight;
    std::optional<double> orientationDistance;
    std::optional<double> checkZenith;
  };
  const Case cases[] = {
      {"TR ST1 1.62\r\nDKD G1\r\nK1 450000 0 0 1.5 G2 KT\r\n", "ST1", 1.62, std::nullopt,
       std::nullopt},
      {"TR ST2 1.5\r\nDKD G1\r\nG1 0 100.000 900000 1.5 G1\r\nK1 900000 0 850000 1.5 G2 KT\r\n",
       "ST2", 1.5, 100, 85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.book);
    const std::vector<Record> records = ReadRecords(std::string_view(c.book));
    const adjust::Network network = ReadFieldNetwork(records, kKnown);
    ASSERT_EQ(network.known.size(), 3u);
    EXPECT_EQ(network.known[0].h, 10);
    EXPECT_EQ(network.known[1].x, 900);
    EXPECT_EQ(network.known[2].h, std::nullopt);
    ASSERT_EQ(network.setUps.size(), 1u);
    const adjust::SetUp& setUp = network.setUps[0];
    EXPECT_EQ(setUp.station, c.station);
    EXPECT_EQ(setUp.instrumentHeight, c.instrumentHeight);
    ASSERT_EQ(setUp.sights.size(), 2u);
    EXPECT_EQ(setUp.sights[0].target, "G1");
    EXPECT_EQ(setUp.sights[0].reading, 0);
    EXPECT_EQ(setUp.sights[0].distance, c.orientationDistance);
    EXPECT_EQ(setUp.sights[1].target, "G2");
    if (c.checkZenith) {
      ASSERT_TRUE(setUp.sights[1].zenith);
      EXPECT_NEAR(*setUp.sights[1].zenith, *c.checkZenith, 1e-9);
    } else {
      EXPECT_FALSE(setUp.sights[1].zenith);
    }
    EXPECT_FALSE(setUp.sights[1].distance);
  }
}

}  // namespace
}  // namespace kavu
