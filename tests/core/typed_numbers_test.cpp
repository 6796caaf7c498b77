/*
 * Tests how numbers typed into boxes are read. ReadTypedNumber accepts one decimal written with a
 * point or a comma. ReadTypedScale accepts a map scale as a bare denominator or in the forms "1:n"
 * and "1/n". ReadRunNumbers reads the scale, the text height and the height decimals together, and
 * names the first box it refuses. TypedRefusalMessage turns that refusal into a message that
 * quotes the text as typed.
 */
#include "core/typed_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kavu {
namespace {

// Marks a case whose reader must return no value.
constexpr std::optional<double> kRefused = std::nullopt;

TEST(TypedNumber, ReadsPointOrCommaDecimalsAndNothingElse) {
  // Blanks and tabs around the number are trimmed, but a trailing newline is not: "2.5\n" is
  // refused. A second separator of either kind is also refused.
  const std::vector<std::pair<std::string, std::optional<double>>> cases = {
      {"2.5", 2.5},        {"2,5", 2.5},        {" \t2,5 ", 2.5},  {"-1,25", -1.25},
      {"+3", 3},           {",5", 0.5},         {"5.", 5},         {"0012", 12},
      {"2,5,0", kRefused}, {"2.5,0", kRefused}, {"2 5", kRefused}, {"1e3", kRefused},
      {"", kRefused},      {" ", kRefused},     {".", kRefused},   {"-", kRefused},
      {"2mm", kRefused},   {"nan", kRefused},   {"inf", kRefused}, {"0x10", kRefused},
      {"--2", kRefused},   {"2.5\n", kRefused}};
  // Streams the text so that a failing case names its input.
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadTypedNumber(text), value) << text;
}

TEST(TypedNumber, ReadsAScaleAsMapsAreLabelled) {
  // Only a numerator of 1 is accepted, and zero or negative denominators are refused.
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
  // "2.5" gives 2 and "3,5" gives 4, so ties round to even. "-4" is clamped to 0 and "99" to 10.
  // Heights of 0 or -2 are refused.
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
    // When no refusal is expected, value_or compares read.refused with itself, so the field is
    // checked only on refused cases.
    EXPECT_EQ(read.refused, c.refused.value_or(read.refused));
    if (!read.numbers) continue;
    EXPECT_EQ(
        std::tuple(read.numbers->scale, read.numbers->textHeight, read.numbers->heightDecimals),
        std::tuple(c.wantScale, c.wantHeight, c.wantDecimals));
  }
  EXPECT_EQ(TypedRefusalMessage(ReadRunNumbers("1:5OO", "2", "2")),
            "Tỷ lệ bản đồ không đọc được: 1:5OO");
  // The leading blank of " 2,5,0" survives into the message, which leaves two spaces after the
  // colon.
  EXPECT_EQ(TypedRefusalMessage(ReadRunNumbers("500", " 2,5,0", "2")),
            "Chiều cao chữ không đọc được:  2,5,0");
}

}  // namespace
}  // namespace kavu
