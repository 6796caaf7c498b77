#include "core/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/typed_numbers.h"

namespace kavu {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The numeric prefix, blanks inside it ignored (value, whether it has a digit).
TEST(Val, ReadsTheNumericPrefixSkippingBlanks) {
  std::vector<std::tuple<std::string, double, bool>> cases = {
      {" -1 2.5e1x", -125, true}, {"\t 3\n4", 34, true}, {"-.5", -0.5, true}, {"1D2", 100, true},
      {"1 e -2", 0.01, true},     {"1e", 1, true},       {"12,5", 12, true},  {"abc", 0, false},
      {"1e400", 0, true},         {".", 0, false},       {"-e5", 0, false},
  };
  cases.insert(cases.end(), {{std::string(400, '9'), 0, true},
                             {"0.9007199254740993", 0.9007199254740993, true}});
  for (const auto& [text, value, digit] : cases) {
    EXPECT_EQ(Val(text), value) << text;
    EXPECT_EQ(HasNumber(text), digit) << text;
  }
}

// Ties to even (RoundEven(x, n) = RoundEvenWhole(x * 10^n) / 10^n), beyond
// 2^52 left unchanged; Fix toward zero.
TEST(Rounding, TiesGoToEven) {
  std::vector<std::tuple<double, int, double>> cases = {
      {2.5, 0, 2},      {3.5, 0, 4},      {-2.5, 0, -2},     {-0.5, 0, 0},
      {0.125, 2, 0.12}, {0.375, 2, 0.38}, {1e300, 2, 1e300}, {2345678.0625, 3, 2345678.062},
  };
  for (const auto& [x, n, rounded] : cases) EXPECT_EQ(RoundEven(x, n), rounded) << x << " " << n;
  EXPECT_EQ(std::pair(Fix(-1.7), Fix(1.7)), std::pair(-1.0, 1.0));
}

// Masks: half away from zero, "0" digits always, "#" only when significant,
// no minus on a zero result; beyond 2^53 the value's own decimal expansion;
// no number at all reads back as none.
TEST(Mask, HalvesAwayFromZeroAndOptionalDigits) {
  std::vector<std::tuple<double, std::string, std::string>> cases = {
      {0.5, "####.000", ".500"}, {-0.0004, "####.000", ".000"},
      {2.5, "##0", "3"},         {-2.5, "##0", "-3"},
      {5, "00", "05"},           {123, "00", "123"},
      {0, "#######", ""},        {kNaN, "##0", "***"},
  };
  cases.insert(cases.end(), {{0.0005, "####0.000", "0.001"},
                             {-9007199254740993.0, "##0", "-9007199254740992"},
                             {0x1p70, "0.00", "1180591620717411303424.00"},
                             {1.5e17, "####.0#", "150000000000000000.0"}});
  for (const auto& [x, mask, text] : cases) EXPECT_EQ(Mask(x, mask), text) << x << " " << mask;
}

TEST(NumberText, FifteenDigitsAndNoLeadingZero) {
  std::vector<std::pair<double, std::string>> cases = {
      {3, "3"},          {0, "0"},          {-0.0, "0"},     {0.05, ".05"},   {-0.12, "-.12"},
      {0.1 + 0.2, ".3"}, {0.0001, ".0001"}, {1e-5, "1E-05"}, {1e15, "1E+15"},
  };
  cases.insert(cases.end(),
               {{1e14, "100000000000000"}, {123456789012345678.0, "1.23456789012346E+17"}});
  for (const auto& [x, text] : cases) EXPECT_EQ(NumberText(x), text) << x;
  EXPECT_EQ(std::tuple(ReportNumber(-0.0), ReportNumber(-0.12)), std::tuple(" 0 ", "-.12 "));
}

// The in-place forms write exactly what the reference rules write: over a
// table of corner values (ties, zeros of both signs, the 2^53 edge, values
// that are no numbers) with every mask the products use, and over a seeded
// sweep of coordinates, heights and angles; plain numbers read as the full
// conversion reads them.
TEST(Mask, InPlaceFormsWriteWhatTheReferenceWrites) {
  constexpr std::string_view kMasks[] = {"#######.000", "######.000", "#####.000", "####.000",
                                         "##0",         "00",         "0000000",   "#######",
                                         "####0.000",   "####.0#",    "0.00"};
  std::vector<double> values = {0,      -0.0,   0.5,          -0.5,      2.5,    -2.5,
                                0.0005, 0.125,  1234.5678,    1e20,      0x1p53, 0x1p53 - 1,
                                1e300,  5e-324, 9999999.9995, 0.1 + 0.2, kNaN,   kInf};
  SplitMix64 rng(2026);
  for (int i = 0; i < 20000; ++i) {
    values.push_back((rng.Next() - 0.3) * (i % 3 == 0 ? 1e7 : i % 3 == 1 ? 1e3 : 400));
    values.push_back(std::round(values.back() * 1000) / 1000);
  }
  for (const double x : values) {
    for (const std::string_view text : kMasks) {
      std::string out = "x";
      AppendMask(out, x, ReadMask(text));
      ASSERT_EQ(out, "x" + Mask(x, text)) << x << " " << text;
    }
    std::string number;
    AppendReportNumber(number, x);
    ASSERT_EQ(number, ReportNumber(x)) << x;
    if (std::isfinite(x)) {
      ASSERT_EQ(MillimetreValue(x), Val(Mask(x, "#.000"))) << x;
    }
    const std::string plain = Mask(x, "0.000");
    double expected = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), expected);
    if (std::isfinite(x) && std::fabs(x) < 1e11) {
      ASSERT_EQ(Val(plain), expected) << plain;
    }
  }
}

TEST(SplitMix64, MatchesTheReferenceSequence) {
  // First output of SplitMix64 seeded with 0 is 0xE220A8397B1DCDAF.
  SplitMix64 rng(0);
  EXPECT_EQ(rng.Next(), static_cast<double>(0xE220A8397B1DCDAFULL >> 11) * 0x1.0p-53);
}

constexpr std::optional<double> kRefused = std::nullopt;

TEST(TypedNumber, ReadsPointOrCommaDecimalsAndNothingElse) {
  const std::vector<std::pair<std::string, std::optional<double>>> cases = {
      {"2.5", 2.5},        {"2,5", 2.5},        {" \t2,5 ", 2.5},  {"-1,25", -1.25},
      {"+3", 3},           {",5", 0.5},         {"5.", 5},         {"0012", 12},
      {"2,5,0", kRefused}, {"2.5,0", kRefused}, {"2 5", kRefused}, {"1e3", kRefused},
      {"", kRefused},      {" ", kRefused},     {".", kRefused},   {"-", kRefused},
      {"2mm", kRefused},   {"nan", kRefused},   {"inf", kRefused}, {"0x10", kRefused},
      {"--2", kRefused},   {"2.5\n", kRefused}};
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadTypedNumber(text), value) << text;
}

TEST(TypedNumber, ReadsAScaleAsMapsAreLabelled) {
  const std::vector<std::pair<std::string, std::optional<double>>> cases = {
      {"500", 500},         {"1:500", 500},          {"1/500", 500},
      {" 1 : 2000 ", 2000}, {"1000.5", 1000.5},      {"1:5OO", kRefused},
      {"2:500", kRefused},  {":500", kRefused},      {"1:", kRefused},
      {"1::500", kRefused}, {"0", kRefused},         {"-500", kRefused},
      {"1:0", kRefused},    {"1.000", kRefused},     {"1:2,000", kRefused},
      {"1,5", 1.5},         {"1:500 000", kRefused}, {"1", 1}};
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadTypedScale(text), value) << text;
}

// The first box that cannot be read is named, with its text as typed; the
// decimals are rounded ties to even and held to 0-10.
TEST(TypedNumber, ReadsTheRunsNumbersOrNamesTheFirstRefusedBox) {
  // The texts; the box refused, or the scale, height and decimals read.
  struct Case {
    std::string scale, height, decimals;
    std::optional<TypedBox> refused;
    double wantScale = 0, wantHeight = 0;
    int wantDecimals = 0;
  };
  const std::vector<Case> cases = {{"1:500", "2,5", "3", std::nullopt, 500, 2.5, 3},
                                   {"1000", "2.0", "2", std::nullopt, 1000, 2, 2},
                                   {"500", "1", "2.5", std::nullopt, 500, 1, 2},
                                   {"500", "1", "3,5", std::nullopt, 500, 1, 4},
                                   {"500", "1", "-4", std::nullopt, 500, 1, 0},
                                   {"500", "1", "99", std::nullopt, 500, 1, 10},
                                   {"1:5OO", "x", "y", TypedBox::Scale},
                                   {"500", "0", "y", TypedBox::TextHeight},
                                   {"500", "-2", "2", TypedBox::TextHeight},
                                   {"500", "2", "two", TypedBox::HeightDecimals}};
  for (const Case& c : cases) {
    const TypedRunNumbersRead read = ReadRunNumbers(c.scale, c.height, c.decimals);
    SCOPED_TRACE(c.scale + ' ' + c.height + ' ' + c.decimals);
    ASSERT_EQ(read.numbers.has_value(), !c.refused);
    EXPECT_EQ(read.refused, c.refused.value_or(read.refused));
    if (!read.numbers) continue;
    EXPECT_EQ(
        std::tuple(read.numbers->scale, read.numbers->textHeight, read.numbers->heightDecimals),
        std::tuple(c.wantScale, c.wantHeight, c.wantDecimals));
  }
  EXPECT_EQ(TypedRefusalMessage(ReadRunNumbers("1:5OO", "2", "2")),
            "Tỷ lệ bản đồ không đọc được: 1:5OO");
  EXPECT_EQ(TypedRefusalMessage(ReadRunNumbers("500", " 2,5,0", "2")),
            "Chiều cao chữ không đọc được:  2,5,0");
}

}  // namespace
}  // namespace kavu
