// The Geodimeter label reader and the JobXML reader on short recordings for
// the corners the real files miss, and on the real recordings beside the
// tree; a GSI shot named like a known point.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "import/readers.h"
#include "tests/import/instrument_test_util.h"

namespace kavu::testing {
namespace {

namespace fs = std::filesystem;

// Whether the book converted holds every one of the lines.
bool HasAll(const Conversion& c, std::initializer_list<const char*> lines) {
  return std::ranges::all_of(lines,
                             [&](const char* l) { return std::ranges::count(BookLines(c), l); });
}

constexpr double kDms = 84 + 4 / 60.0 + 59 / 3600.0;  // 84.0459 as ddd.mmss

// A set-up on S1 oriented on K1 (faces at 0 and 180), A on each face at 100,
// the prism 1.7 up; the area file of K1 and S1.
std::string GeoJob(const std::string& units, const std::string& one, const std::string& two) {
  return units + "\r\n2=S1\r\n3=1.500\r\n6=1.700\r\n5=K1\r\n17=0\r\n24=180\r\n5=A\r\n17=" + one +
         "\r\n24=" + two + "\r\n11=100\r\n";
}
const std::string kArea = "5=K1\r\n37=100\r\n38=200\r\n5=S1\r\n37=0\r\n38=0\r\n";

// The units of 23, each face's reading, one distance for the pair, the
// target height in force, the backsight on the first known point sighted.
TEST(GeodimeterLabels, UnitsFacesAndBacksight) {
  const struct {
    const char *units, *faceOne, *faceTwo;  // the 23 label, each face's reading
    double reading, metre;                  // degrees, face I; a length of 1 as written, in m
  } cases[] = {
      {"", "84.0459", "264.0449", kDms, 1},  // ddd.mmss and metres unless stated
      {"23=2112", "84.0459", "264.0449", kDms, 1},
      {"23=1111", "100.0000", "300.0000", 90, 1},  // gon
      {"23=3111", "84.5", "264.5", 84.5, 1},       // decimal degrees
      {"23=2211", "84.0459", "264.0449", kDms, 0.3048},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    const Recording r = ReadGeodimeter(GeoJob(c.units, c.faceOne, c.faceTwo), kArea);
    ASSERT_EQ(r.setUps.size(), 1u);
    const kavu::SetUp& su = r.setUps[0];
    EXPECT_EQ(su.backsight, "K1");
    EXPECT_DOUBLE_EQ(*su.instrumentHeight, 1.5 * c.metre);
    ASSERT_EQ(su.shots.size(), 4u);  // each face of each point
    const Sight &one = su.shots[2], &two = su.shots[3];
    EXPECT_EQ(std::pair(one.face, two.face), std::pair(Face::One, Face::Two));
    EXPECT_NEAR(one.reading, c.reading, 1e-9);
    EXPECT_NEAR(*one.horizontal, 100 * c.metre, 1e-9);
    EXPECT_FALSE(two.horizontal);
    EXPECT_NEAR(*two.targetHeight, 1.7 * c.metre, 1e-12);
    EXPECT_EQ(r.known.size(), 2u);
  }
}

// 7 beside 17 is the other face when half a turn away and the same reading
// otherwise; the zenith goes with the face it was read on and the slope
// distance with it; a point without readings is reported.
TEST(GeodimeterLabels, TheReadingOfSevenAndTheZenith) {
  const Recording r = ReadGeodimeter(
      "2=GP1\r\n5=3059\r\n17=174.0749\r\n7=354.0755\r\n8=89.1805\r\n"
      "5=P3\r\n7=10.0000\r\n8=271.0000\r\n9=50.000\r\n5=H5\r\n5=P4\r\n17=20.0000\r\n7=20.0000\r\n"
      "5=P5\r\n7=30\r\n9=20\r\n10=0\r\n",
      "");
  ASSERT_EQ(r.setUps.size(), 1u);
  const std::vector<Sight>& shots = r.setUps[0].shots;
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_EQ(shots[1].face, Face::Two);
  EXPECT_NEAR(*shots[0].zenith, 89 + 18 / 60.0 + 5 / 3600.0, 1e-9);
  EXPECT_FALSE(shots[1].zenith);
  EXPECT_EQ(shots[2].face, Face::Unknown);  // by its zenith
  EXPECT_NEAR(*shots[2].slope, 50, 1e-12);
  EXPECT_EQ(shots[3].target, "P4");         // the same reading twice: one sight
  EXPECT_NEAR(*shots[4].zenith, 90, 1e-9);  // from the vertical distance
  EXPECT_NEAR(*shots[4].slope, 20, 1e-12);
  const std::vector<std::string> report = r.Report();
  ASSERT_EQ(report.size(), 1u);
  EXPECT_NE(report[0].find("5= khong co so do"), std::string::npos) << report[0];
}

// The area file beside the job, or none (said first); a .raw of labels is
// read as Geodimeter, one of Nikon records as Nikon.
TEST(GeodimeterLabels, TheAreaFileAndTheRawOfEachFamily) {
  const std::string job = GeoJob("", "90.0000", "270.0000");
  const Conversion with = ConvertRaw({job, 4, kArea});
  EXPECT_TRUE(HasAll(with, {"TR K1 100.000 200.000", "DKD K1", "A 900000 100.000 0 1.700"}))
      << with.book;
  EXPECT_EQ(Joined(with.report).find("Khong co File toa do"), std::string::npos);
  const Conversion without = ConvertGeodimeter({job, 13, {}});
  ASSERT_FALSE(without.report.empty());
  EXPECT_TRUE(without.report[0].starts_with("Khong co File toa do .are")) << without.report[0];
  EXPECT_TRUE(without.refusal.empty());
  const std::string raw =
      "CO,Nikon RAW data format V2.00\r\nST,1,,2,,1.286,45.0000,0.0000\r\n"
      "SS,3,1.800,30.188,10.0000,88.5655,16:21:20,HC\r\n";
  const Conversion nikon = ConvertRaw({raw, 4, {}});
  EXPECT_TRUE(HasAll(nikon, {"DKD PV=0450000 2"})) << nikon.book;
  EXPECT_TRUE(LooksLikeRaw(job));
  EXPECT_FALSE(LooksLikeRaw("Pt,E,N\r\n1,2,3\r\n"));
}

std::string JobXml(const std::string& fieldBook) {
  return "<?xml version=\"1.0\"?>\n<JOBFile><FieldBook>\n" + fieldBook +
         "</FieldBook><Reductions><Point><Name>1</Name><Grid><North>4900</North><East>500</East>"
         "</Grid></Point></Reductions></JOBFile>\n";
}
// Station 1 (with more of its elements) and its back bearing on 4: each
// face's circle reading (empty: none), and a correction that orients nothing.
std::string StationOn4(const std::string& one, const std::string& two,
                       const std::string& more = "") {
  return "<StationRecord ID=\"s1\"><StationName>1</StationName>" + more +
         "</StationRecord>\n<BackBearingRecord><StationRecordID>s1</StationRecordID><BackSight>4"
         "</BackSight><Face1HorizontalCircle>" +
         one + "</Face1HorizontalCircle><Face2HorizontalCircle>" + two +
         "</Face2HorizontalCircle><OrientationCorrection>0.5</OrientationCorrection>"
         "</BackBearingRecord>\n";
}

std::string Observation(const std::string& name, const std::string& classification,
                        const std::string& hz, const std::string& v, const std::string& edm,
                        const std::string& face, const std::string& deleted = "false") {
  return "<PointRecord ID=\"p" + name + hz + "\"><Name>" + name + "</Name><Code>C</Code>" +
         "<Method>AverageMeasurements</Method><Classification>" + classification +
         "</Classification><Deleted>" + deleted + "</Deleted><Circle><HorizontalCircle>" + hz +
         "</HorizontalCircle><VerticalCircle>" + v + "</VerticalCircle><EDMDistance>" + edm +
         "</EDMDistance><Face>" + face + "</Face></Circle><StationID>s1</StationID>" +
         "<TargetID>t1</TargetID><ComputedGrid><North>1</North><East>2</East></ComputedGrid>" +
         "</PointRecord>\n";
}

// The distance is the raw EDM distance with the PPM when the atmosphere
// applies it to raw distances, and the prism constant; faces as recorded;
// the observations classified BackSight the sights on the backsight, a
// Check round on it a check of the point; deleted records, the collector's
// means and its reductions read as nothing.
TEST(JobXmlRecords, DistancesFacesAndWhatIsNoObservation) {
  if (!ReadsJobXml()) GTEST_SKIP() << "this build reads no JobXML";
  const struct {
    const char* applied;
    double slope;
  } cases[] = {{"true", 100 * (1 + 20e-6) - 0.035}, {"false", 100 - 0.035}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.applied);
    const std::string book =
        "<PointRecord ID=\"k\"><Name>4</Name><Method>Coordinates</Method><Deleted>false</Deleted>"
        "<Grid><North>5000</North><East>500</East><Elevation>10</Elevation></Grid></PointRecord>\n"
        "<AtmosphereRecord ID=\"a1\"><PPM>20</PPM><ApplyPPMToRawDistances>" +
        std::string(c.applied) + "</ApplyPPMToRawDistances></AtmosphereRecord>\n" +
        StationOn4("", "190",
                   "<TheodoliteHeight>1.2</TheodoliteHeight><AtmosphereID>a1</AtmosphereID>") +
        "<TargetRecord ID=\"t1\"><PrismConstant>-0.035</PrismConstant><TargetHeight>1.5"
        "</TargetHeight></TargetRecord>\n" +
        Observation("4", "BackSight", "10", "90", "", "Face1") +
        Observation("4", "Check", "10.002", "90", "50", "Face1") +
        Observation("7", "Normal", "40", "88", "100", "Face1") +
        Observation("7", "Normal", "220", "272", "100", "Face2") +
        Observation("8", "Normal", "50", "88", "100", "Face1", "true") +
        "<PointRecord><Name>7</Name><Method>MeanTurnedAngle</Method></PointRecord>\n"
        "<PointRecord><Name>4</Name><Method>Coordinates</Method><Classification>Averaged"
        "</Classification><Grid><North>4999</North><East>499</East></Grid></PointRecord>\n"
        "<InstrumentRecord ID=\"i\"/><LaserRecord ID=\"l\"/>\n";
    const Recording r = ReadJobXml(JobXml(book));
    ASSERT_EQ(r.setUps.size(), 1u);
    const kavu::SetUp& su = r.setUps[0];
    EXPECT_EQ(su.station + " on " + su.backsight, "1 on 4");
    EXPECT_NEAR(*su.backsightCircle, 10, 1e-12);  // face II less half a turn
    ASSERT_EQ(su.shots.size(), 4u);
    EXPECT_TRUE(su.shots[0].backsight && !su.shots[0].slope);
    EXPECT_FALSE(su.shots[1].backsight);
    EXPECT_EQ(su.shots[1].checks, "4");
    EXPECT_NEAR(*su.shots[2].slope, c.slope, 1e-9);
    EXPECT_EQ(su.shots[3].face, Face::Two);
    EXPECT_DOUBLE_EQ(*su.shots[2].targetHeight, 1.5);
    EXPECT_DOUBLE_EQ(su.shots[2].instrumentResult->y, 2);
    ASSERT_EQ(r.known.size(), 1u);  // the keyed point, as keyed
    EXPECT_DOUBLE_EQ(r.known[0].at.x, 5000);
    const std::string report = Joined(r.Report());
    for (const char* passed : {"(da xoa)", "MeanTurnedAngle (trung binh cua may",
                               "Coordinates (trung binh cua may", "LaserRecord"})
      EXPECT_NE(report.find(passed), std::string::npos) << passed << "\n" << report;
    EXPECT_EQ(report.find("InstrumentRecord"), std::string::npos) << report;
  }
}

// Each face oriented on its own backsight reading: with both faces of the
// back bearing, a face II reading turned by their difference (the wrap at
// 0/360 included); with one face, every reading as read.
TEST(JobXmlRecords, FaceTwoIsOrientedOnItsOwnBacksightReading) {
  if (!ReadsJobXml()) GTEST_SKIP() << "this build reads no JobXML";
  const struct {
    const char *faceOne, *faceTwo;  // the back bearing's readings
    double two, one;                // a face II reading 180.0 read as; the face I 40 as
  } cases[] = {
      {"10", "190.002", 180 - 0.002, 40},
      {"359.999", "180.001", 180 - 0.002, 40},
      {"0.001", "179.998", 180 + 0.003, 40},
      {"10", "", 180, 40},
      {"", "190.002", 180, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.faceOne) + " / " + c.faceTwo);
    const Recording r =
        ReadJobXml(JobXml(StationOn4(c.faceOne, c.faceTwo) +
                          Observation("7", "Normal", "180.0", "272", "100", "Face2") +
                          Observation("7", "Normal", "40", "88", "100", "Face1")));
    ASSERT_EQ(r.setUps.size(), 1u);
    const std::vector<Sight>& shots = r.setUps[0].shots;
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(std::remainder(shots[0].reading - c.two, 360), 0, 1e-9) << shots[0].reading;
    EXPECT_NEAR(shots[1].reading, c.one, 1e-12);
    EXPECT_DOUBLE_EQ(*shots[0].zenith, 272);
  }
}

// The book of a set-up on 1 oriented on 4: the rounds on the backsight
// classified BackSight orient it and a Check round is a check on the point;
// without classes every sight named like the backsight orients; rounds on
// the backsight that disagree are reported; a keyed azimuth orients the
// set-up that sights its point.
TEST(JobXmlRecords, WhatOrientsTheBooksSetUp) {
  if (!ReadsJobXml()) GTEST_SKIP() << "this build reads no JobXML";
  const std::string keyed =
      "<PointRecord ID=\"k\"><Name>4</Name><Method>Coordinates</Method><Grid><North>0</North>"
      "<East>20</East></Grid></PointRecord>";
  const struct {
    std::string point, rounds;        // before the station, and its rounds on 4
    std::vector<const char*> starts;  // heads of lines the book holds
    const char* reported = nullptr;
  } cases[] = {
      {keyed,
       Observation("4", "BackSight", "10", "90", "", "Face1") +
           Observation("4", "Check", "9.9998888889", "90", "20", "Face1"),
       {"7 300000 10.000", "4 3595959.6 20.000"}},
      {keyed,
       Observation("4", "", "10", "90", "", "Face1") +
           Observation("4", "", "9.9998888889", "90", "20", "Face1"),
       {"7 300000.2 10.000"}},  // off the mean of both
      {keyed,
       Observation("4", "BackSight", "10", "90", "", "Face1") +
           Observation("4", "BackSight", "190.02", "270", "", "Face2"),
       {},
       "Tram 1 cac lan ngam dinh huong 4 lech nhau (giay): 72"},
      {"<PointRecord><Name>4</Name><Method>AzimuthOnly</Method><Azimuth>90</Azimuth>"
       "</PointRecord>",
       "",
       {"DKD PV=0900000 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rounds);
    const Conversion book =
        ConvertJobXml({JobXml(c.point + StationOn4("10", "") + c.rounds +
                              Observation("7", "Normal", "40", "90", "10", "Face1")),
                       14,
                       {}});
    const std::vector<std::string> lines = BookLines(book);
    for (const char* head : c.starts) {
      EXPECT_TRUE(
          std::ranges::any_of(lines, [&](const std::string& l) { return l.starts_with(head); }))
          << head << "\n"
          << book.book;
    }
    const std::string report = Joined(book.report);
    EXPECT_TRUE(!c.reported || report.find(c.reported) != std::string::npos) << report;
  }
}

// Broken XML and a job without stations are refused with the reason, as is
// every job by a build that reads no JobXML.
TEST(JobXmlRecords, Refusals) {
  if (!ReadsJobXml()) {
    EXPECT_NE(ConvertJobXml({"<JOBFile/>", 14, {}}).refusal.find("JobXML"), std::string::npos);
    GTEST_SKIP() << "this build reads no JobXML";
  }
  const char* refused[][2] = {{"<?xml version=\"1.0\"?><JOBFile><FieldBook><StationRecord", "XML"},
                              {"<?xml version=\"1.0\"?><JOBFile><Other/></JOBFile>", "ghi"}};
  for (const auto& [content, reason] : refused) {
    const Conversion conversion = ConvertJobXml({content, 14, {}});
    EXPECT_NE(conversion.refusal.find(reason), std::string::npos) << conversion.refusal;
  }
}

// The real recordings: the Geodimeter jobs with their area files, the JobXML
// job against the collector's own grid of every observation.
using RealLabelAndXml = RealRecordingTest;

// From P100, oriented on F1, the shots on the other points of the area
// file come out where it puts them.
TEST_F(RealLabelAndXml, GeodimeterDtShotsOnKnownPointsAgreeWithTheAreaFile) {
  const Recording r =
      ReadGeodimeter(Real("geoeasy-geodimeter-DT.job"), Real("geoeasy-geodimeter-DT.are"));
  std::map<std::string, Xy> known;
  for (const GivenPoint& p : r.known) known[p.name] = {p.at.x, p.at.y};
  ASSERT_EQ(known.size(), 6u);
  ASSERT_EQ(r.setUps.size(), 9u);
  const kavu::SetUp& su = r.setUps[0];
  ASSERT_EQ(su.station + " on " + su.backsight, "P100 on F1");
  const double zero = su.shots[0].reading;
  std::size_t compared = 0;
  double largest = 0;
  for (const Sight& shot : su.shots) {
    if (!shot.horizontal || !known.contains(shot.target) || shot.target == "F1") continue;
    const Xy at = Polar(known.at("P100"), known.at("F1"), shot.reading - zero, *shot.horizontal);
    const double off = std::hypot(at.x - known.at(shot.target).x, at.y - known.at(shot.target).y);
    EXPECT_LE(off, 0.02) << shot.target;
    largest = std::max(largest, off);
    ++compared;
  }
  EXPECT_EQ(compared, 4u);
  RecordProperty("largest_difference_m", std::to_string(largest));
  // The stations H1-H8, reached from P100, are each oriented on a point of
  // the area file.
  for (std::size_t k = 1; k < r.setUps.size(); ++k)
    EXPECT_TRUE(known.contains(r.setUps[k].backsight)) << r.setUps[k].station;
}

// The traverse GP1 - P3 ... P8 - GP3 is adjusted: its stations in the
// control points used, the known ones as the area file gives them.
TEST_F(RealLabelAndXml, GeodimeterUlloTraverseIsComputed) {
  for (const char* name : {"geoeasy-geodimeter-ullo.job", "geoeasy-geodimeter-ullo.are"})
    fs::copy_file(kReal / name, dir_ / name);
  Cli({"--kc", "--seed", "1", (dir_ / "geoeasy-geodimeter-ullo.job").string()});
  const auto control = Control("geoeasy-geodimeter-ullo.kc");
  ExpectNear(control, "GP3", {12056.64, -23512.63}, 0.0005);
  ExpectNear(control, "3059", {11157.43, -27436.44}, 0.0005);
  // P3 polar from GP1 oriented on 3059 (17=174.0749; P3 17=43.1337, 85.921 m).
  const double reading = 43 + 13 / 60.0 + 37 / 3600.0 - (174 + 7 / 60.0 + 49 / 3600.0) + 360;
  ExpectNear(control, "P3", Polar({12273.89, -23779.46}, {11157.43, -27436.44}, reading, 85.921),
             0.02);
  for (const char* station : {"P4", "P5", "P6", "P7", "P8"})
    EXPECT_TRUE(control.contains(station)) << station;
}

// The collector's computed grid of every observation, by target and zenith
// (its means, with no zenith of their own, are no observations).
std::map<std::pair<std::string, double>, Xy> PointRecordGrids() {
  std::map<std::pair<std::string, double>, Xy> grids;
  for (const auto& row :
       Table(kReal / "expected" / "vargiattila-jobxml-APT_0321_V3.pointrecords.csv")) {
    if (!row.at("v_deg").empty() && !row.at("computed_N").empty())
      grids[{row.at("name"), Val(row.at("v_deg"))}] = {Val(row.at("computed_N")),
                                                       Val(row.at("computed_E"))};
  }
  return grids;
}

// The field book written from the job: every record with a distance, put
// from its station's reduced coordinates along its reading turned onto the
// azimuth of its orientation point (or the azimuth its orientation record
// gives), lands within 2 mm of the collector's grid of the rounds it was
// written from (their mean, or the one round it is).
TEST_F(RealLabelAndXml, JobXmlBookPutsEveryRecordOnTheCollectorsGrid) {
  if (!ReadsJobXml()) GTEST_SKIP() << "this build reads no JobXML";
  const std::string jxl = Real("vargiattila-jobxml-APT_0321_V3.jxl");
  const Recording r = ReadJobXml(jxl);
  ASSERT_EQ(r.setUps.size(), 24u);
  EXPECT_EQ(r.known.size(), 1u);  // the keyed 4; the collector's averages are none
  const std::map<std::string, Xy> reduced = JobXmlReductions();
  const auto grids = PointRecordGrids();
  const auto point = [&](const std::string& name) {
    return reduced.at(name.starts_with("DKC") ? name.substr(3) : name);
  };
  const double rad = std::acos(-1.0) / 180;
  std::size_t block = 0, compared = 0;
  double largest = 0, zero = 0;
  Xy station;
  std::vector<std::string> lines = BookLines(ConvertJobXml({jxl, 14, {}}));
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::vector<std::string> f = SplitFields(lines[k]);
    if (f[0] == "TR" && f.size() <= 3) {  // a station, its orientation record next
      ASSERT_LT(k + 1, lines.size());
      station = point(f[1]);
      const std::string on = SplitFields(lines[++k]).at(1);
      const Xy b = AzimuthOfWord(on) ? Xy{} : point(on);
      zero = AzimuthOfWord(on).value_or(std::atan2(b.y - station.y, b.x - station.x) / rad);
      ASSERT_LT(block++, r.setUps.size());
    }
    if (f[0] == "TR" || f.size() < 5 || Val(f[2]) <= 0) continue;
    const double az = (zero + *AzimuthOfWord("PV=" + f[1])) * rad, hd = Val(f[2]);
    const Xy at{station.x + hd * std::cos(az), station.y + hd * std::sin(az)};
    // The rounds of the target in the set-up, and their mean.
    std::vector<Xy> rounds;
    Xy mean;
    for (const Sight& shot : r.setUps[block - 1].shots) {
      if (shot.target != f[0] || !shot.slope) continue;
      const auto grid = grids.find({shot.target, *shot.zenith});
      ASSERT_NE(grid, grids.end()) << shot.target << " line " << shot.line;
      rounds.push_back(grid->second);
    }
    ASSERT_FALSE(rounds.empty()) << lines[k];
    for (const Xy& g : rounds) mean = {mean.x + g.x / rounds.size(), mean.y + g.y / rounds.size()};
    rounds.push_back(mean);
    double off = 1e9;
    for (const Xy& g : rounds) off = std::min(off, std::hypot(at.x - g.x, at.y - g.y));
    EXPECT_LE(off, 0.002) << lines[k] << " from " << r.setUps[block - 1].station;
    largest = std::max(largest, off);
    ++compared;
  }
  EXPECT_EQ(block, r.setUps.size());
  EXPECT_GT(compared, 80u);
  RecordProperty("largest_difference_m", std::to_string(largest));
}

}  // namespace
}  // namespace kavu::testing
