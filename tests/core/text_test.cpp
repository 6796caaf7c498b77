#include "core/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>

#include "core/angles.h"
#include "core/lines.h"
#include "core/messages.h"
#include "core/tcvn3.h"
#include "tests/support.h"

namespace kavu {
namespace {

TEST(Text, TrimTouchesOnlySpaces) {
  EXPECT_EQ(Trim("  \ta b\t  "), "\ta b\t");
  EXPECT_EQ(Upper("akt\xB5z"), "AKT\xB5Z");
  FixedText<12> name;
  name = "DC05";
  EXPECT_EQ(name.str(), "DC05        ");
}

// RString and LString decide on the untrimmed length and pad the trimmed
// text; a text as long as the width or longer is returned as it stands.
TEST(Text, AlignDecidesOnUntrimmedLengthAndNeverCuts) {
  const std::tuple<const char*, int, const char*, const char*> cases[] = {
      {"ab", 5, "   ab", "ab   "},       {" ab ", 5, "   ab", "ab   "}, {"ab  ", 4, "ab  ", "ab  "},
      {"abcdef", 4, "abcdef", "abcdef"}, {"", 3, "   ", "   "},         {"ab", -1, "ab", "ab"},
  };
  for (const auto& [text, width, right, left] : cases) {
    EXPECT_EQ(RString(text, width), right) << "'" << text << "' " << width;
    EXPECT_EQ(LString(text, width), left) << "'" << text << "' " << width;
  }
}

TEST(Text, KTraCCGFlagsOtherCharactersThanDigitsAndPoint) {
  for (const char* t : {" 1.55 ", "", "007"}) EXPECT_EQ(KTraCCG(t), 0) << t;
  for (const char* t : {"1,55", "-1", "M12", "1 2"}) EXPECT_EQ(KTraCCG(t), 1) << t;
}

TEST(Angles, TextFormsRoundTheHalfSecondToEven) {
  EXPECT_EQ(GocStringText(123.7584722), " 123 45 30");
  EXPECT_EQ(GocStringText(-12.5), " -12 30 00");
  EXPECT_EQ(GocStringText(-(12 + 30 / 60.0 + 30 / 3600.0)), " -12 30 30");  // minutes toward 0
  EXPECT_EQ(GocStringText(359.99999), "   0 00 00");                        // carry wraps 360 to 0
  EXPECT_EQ(GocStringText(1000), " 640 00 00");  // 360 taken off once only
  EXPECT_EQ(GocStringText(-0.00001), "  -0 00 00");
  // Rounded twice: to a tenth, then to the even second (31.46 -> 31.5 -> 32).
  EXPECT_EQ(GocStringText(123 + 45 / 60.0 + 31.46 / 3600), " 123 45 32");
  EXPECT_EQ(GocStringText(123 + 45 / 60.0 + 30.46 / 3600), " 123 45 30");
  EXPECT_EQ(GocStringText(-(5 + 59 / 60.0 + 59.96 / 3600)), "  -6 00 00");
  EXPECT_EQ(GocStringText(5 + 59 / 60.0 + 59.5 / 3600), "   6 00 00");  // 60" then 60'

  EXPECT_EQ(std::tuple(GocSt(359.99999), GocSt(-12.5)), std::tuple("    00000", "  -123000"));
}

TEST(Lines, EveryLineEndCounts) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\n\nb\n"), (V{"a", "", "b"}));
  EXPECT_EQ(SplitLines("a\r\r\n"), (V{"a", ""}));
  EXPECT_EQ(SplitLines("\r\n"), (V{""}));
  EXPECT_TRUE(SplitLines("").empty());
}

// Nothing is in place before commit; an output abandoned, or dropped
// unfinished, leaves the earlier file and no temporary one; a file that cannot
// be made swallows its lines and fails.
TEST(Lines, TextOutWritesCrLfAndReportsFailure) {
  const auto dir = testing::FreshFolder();
  TextOut out(dir / "a.txt");
  out.Line("x");
  out.Buffer() += "y";
  out.EndLine();
  EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
  EXPECT_TRUE(out.commit());
  EXPECT_EQ(ReadLines(dir / "a.txt"), (std::optional<std::vector<std::string>>({"x", "y"})));
  EXPECT_FALSE(ReadFileBytes(dir));
  for (bool explicitly : {true, false}) {
    TextOut half(dir / "a.txt");
    half.Line("half");
    EXPECT_TRUE(half.finish());
    if (explicitly) half.abandon();
  }
  EXPECT_EQ(ReadFileBytes(dir / "a.txt"), std::optional<std::string>("x\r\ny\r\n"));
  EXPECT_FALSE(std::filesystem::exists(TempPathOf(dir / "a.txt")));
  TextOut bad(dir / "no" / "such" / "b.txt");
  bad.Line("swallowed");
  EXPECT_FALSE(bad.commit());
}

// The letters of TCVN 5712:1993 (VN3) by the standard's rows, written here as
// the letters themselves: the vowels with grave, hook, tilde, acute and dot
// below, and the letters without tone. Both directions.
TEST(Tcvn3, LettersOfTheStandard) {
  struct Row {
    unsigned first;
    const char* letters;  // UTF-8, one letter per consecutive byte
  };
  const Row rows[] = {
      {0xA1, "ĂÂÊÔƠƯĐăâêôơưđ"},  {0xB5, "àảãáạ"},          {0xBB, "ằẳẵắ"},
      {0xC6, "ặầẩẫấậè"},         {0xCE, "ẻẽéẹềểễếệìỉ"},    {0xDC, "ĩíịò"},
      {0xE1, "ỏõóọồổỗốộờởỡớợù"}, {0xF1, "ủũúụừửữứựỳỷỹýỵ"},
  };
  int count = 0;
  for (const Row& row : rows) {
    std::string_view letters = row.letters;
    for (unsigned byte = row.first; !letters.empty(); ++byte, ++count) {
      const std::size_t size = static_cast<unsigned char>(letters[0]) >= 0xE0 ? 3 : 2;
      const std::string letter(letters.substr(0, size));
      letters.remove_prefix(size);
      const std::string code(1, static_cast<char>(byte));
      EXPECT_EQ(Utf8ToTcvn3(letter), code) << letter;
      EXPECT_EQ(Tcvn3ToUtf8(code), letter) << std::hex << byte;
    }
  }
  EXPECT_EQ(count, 74);
  // A capital with a tone mark has no code: the lowercase one stands for it.
  EXPECT_EQ(Utf8ToTcvn3("ÀẢÃÁẠỲỶỸÝỴỔẮĨŨ"),
            "\xB5\xB6\xB7\xB8\xB9\xFA\xFB\xFC\xFD\xFE\xE6\xBE\xDC\xF2");
}

TEST(Tcvn3, ProgramTextsAndDecomposedMarks) {
  EXPECT_EQ(Utf8ToTcvn3(msg::kTotalErrors), "T\xE6ng s\xE8 l\xE7i: ");
  EXPECT_EQ(Tcvn3ToUtf8(Utf8ToTcvn3(msg::kProgramTitle)), msg::kProgramTitle);
  // A vowel and its combining marks are joined; a stray mark is unknown.
  EXPECT_EQ(Utf8ToTcvn3("To\u0302\u0309ng A\u0301 U\u031B \u0301 e\u0303"),
            "T\xE6ng \xB8 \xA6 ? \xCF");
  EXPECT_EQ(Utf8ToTcvn3("a\u0302\u0303a\u0302\u0301o\u031Ba\u0306\u0323"), "\xC9\xCA\xAC\xC6");
}

TEST(Tcvn3, OtherBytesAndInvalidText) {
  // A byte that is no VN3 letter travels as a private-use character and back.
  for (const char* raw : {"\xAF", "\xB0", "\x80"}) EXPECT_EQ(Utf8ToTcvn3(Tcvn3ToUtf8(raw)), raw);
  EXPECT_EQ(Tcvn3ToUtf8("\xAF"), "\uF7AF");
  EXPECT_EQ(Tcvn3ToUtf8("A\x01"), "A\x01");
  EXPECT_EQ(Utf8ToTcvn3("€ ñ"), "? ?");
  EXPECT_EQ(Utf8ToTcvn3("a\xFF"
                        "b\xC3"),
            "a?b?");
  EXPECT_EQ(Utf8ToTcvn3("\xED\xA0\x80"), "???");  // a surrogate is not UTF-8
  EXPECT_EQ(Utf8ToTcvn3("\xC0\xAF"), "??");       // overlong
}

}  // namespace
}  // namespace kavu
