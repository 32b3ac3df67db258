// Decimal arithmetic of LargeNumber and the Sosa values built on it, including numbers far
// beyond 64 bits, and the text conversions of Sosa numbers.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model/KLibSosaValue.h"
#include "model/LargeNumber.h"

namespace {

LargeNumber SosaTestNumber(const std::string& text) { return LargeNumber(text, ""); }

}  // namespace

struct SosaArithmeticCase {
  const char* number;
  const char* doubled;     // 2n
  const char* doubledOne;  // 2n + 1
  const char* half;        // n / 2
  const char* plusOne;
  const char* minusOne;
};

TEST(LargeNumberTest, ArithmeticTable) {
  const SosaArithmeticCase cases[] = {
      {"0", "0", "1", "", "1", "0"},
      {"1", "2", "3", "", "2", "0"},
      {"7", "14", "15", "3", "8", "6"},
      {"10", "20", "21", "5", "11", "9"},
      {"19", "38", "39", "9", "20", "18"},
      {"99", "198", "199", "49", "100", "98"},
      {"100", "200", "201", "50", "101", "99"},
      {"999", "1998", "1999", "499", "1000", "998"},
      {"5000", "10000", "10001", "2500", "5001", "4999"},
      // Beyond 64 bits: 2^64, 2^70, 10^30 - 1, and a number of 30 digits.
      {"18446744073709551616", "36893488147419103232", "36893488147419103233", "9223372036854775808",
       "18446744073709551617", "18446744073709551615"},
      {"1180591620717411303424", "2361183241434822606848", "2361183241434822606849", "590295810358705651712",
       "1180591620717411303425", "1180591620717411303423"},
      {"999999999999999999999999999999", "1999999999999999999999999999998", "1999999999999999999999999999999",
       "499999999999999999999999999999", "1000000000000000000000000000000", "999999999999999999999999999998"},
      {"123456789012345678901234567890", "246913578024691357802469135780", "246913578024691357802469135781",
       "61728394506172839450617283945", "123456789012345678901234567891", "123456789012345678901234567889"},
  };
  for (const SosaArithmeticCase& c : cases) {
    SCOPED_TRACE(c.number);
    const LargeNumber n = SosaTestNumber(c.number);
    EXPECT_EQ(n.ToString(), c.number);
    EXPECT_EQ(n.Double(0).ToString(), c.doubled);
    EXPECT_EQ(n.Double(1).ToString(), c.doubledOne);
    EXPECT_EQ(n.Half().ToString(), c.half);
    LargeNumber up(n);
    ++up;
    EXPECT_EQ(up.ToString(), c.plusOne);
    LargeNumber down(n);
    --down;
    EXPECT_EQ(down.ToString(), c.minusOne);
  }
}

TEST(LargeNumberTest, EmptyNumber) {
  const LargeNumber empty;
  EXPECT_EQ(empty.ToString(), "");
  EXPECT_FALSE(empty.IsOdd());
  EXPECT_EQ(empty.GetGeneration(), -1);
  EXPECT_EQ(empty.Double(0).ToString(), "");
  EXPECT_EQ(empty.Double(1).ToString(), "1");
  EXPECT_EQ(empty.Half().ToString(), "");
  LargeNumber down(empty);
  --down;
  EXPECT_EQ(down.ToString(), "");
  LargeNumber up(empty);
  ++up;
  EXPECT_EQ(up.ToString(), "1");
}

TEST(LargeNumberTest, PostfixOperatorsReturnTheOldValue) {
  LargeNumber n = SosaTestNumber("10");
  EXPECT_EQ((n++).ToString(), "10");
  EXPECT_EQ(n.ToString(), "11");
  EXPECT_EQ((n--).ToString(), "11");
  EXPECT_EQ(n.ToString(), "10");
}

TEST(LargeNumberTest, Generation) {
  const struct {
    const char* number;
    int generation;
  } cases[] = {
      {"1", 1}, {"2", 2}, {"3", 2}, {"4", 3}, {"7", 3}, {"8", 4}, {"1023", 10}, {"1024", 11},
      {"12345", 14},
      {"9223372036854775807", 63},              // 2^63 - 1
      {"18446744073709551616", 65},             // 2^64
      {"1180591620717411303424", 71},           // 2^70
      {"2361183241434822606847", 71},           // 2^71 - 1
      {"1267650600228229401496703205376", 101}, // 2^100
      {"0", -1}, {"007", -1}, {"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(SosaTestNumber(c.number).GetGeneration(), c.generation);
  }
}

TEST(LargeNumberTest, Ordering) {
  const struct {
    const char* smaller;
    const char* larger;
  } cases[] = {
      {"999", "1000"}, {"123", "124"}, {"", "0"}, {"9", "10"},
      {"18446744073709551615", "18446744073709551616"},
      {"99999999999999999999999", "100000000000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.smaller) + " < " + c.larger);
    const LargeNumber a = SosaTestNumber(c.smaller);
    const LargeNumber b = SosaTestNumber(c.larger);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a == b);
  }
  EXPECT_TRUE(SosaTestNumber("12345678901234567890123") == SosaTestNumber("12345678901234567890123"));
  EXPECT_FALSE(SosaTestNumber("42") < SosaTestNumber("42"));
}

TEST(LargeNumberTest, ReadingTexts) {
  // The first character of the separator is skipped, nothing else.
  EXPECT_EQ(LargeNumber("1 234 567", " ").ToString(), "1234567");
  EXPECT_EQ(LargeNumber("1.234.567", ".,").ToString(), "1234567");
  EXPECT_EQ(LargeNumber(std::vector<char>{1, 0, 2}).ToString(), "102");
  EXPECT_EQ(LargeNumber(int64_t{0}).ToString(), "0");
  EXPECT_EQ(LargeNumber(int64_t{INT64_MAX}).ToString(), "9223372036854775807");
  // A text that is not a decimal number reads as the empty number.
  for (const char* bad : {"12a", "1,234", "-5", "+5", "1 234"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(LargeNumber(bad, "").ToString(), "");
    EXPECT_EQ(LargeNumber(bad, "").GetGeneration(), -1);
  }
  EXPECT_EQ(LargeNumber(int64_t{-5}).ToString(), "");
}

TEST(KLibSosaValueTest, RootParentsAndChildren) {
  const KLibSosaValue root("1", " ");
  EXPECT_EQ(root.GetGeneration(), 1);
  EXPECT_EQ(root.GetPere().ToString(), "2");
  EXPECT_EQ(root.GetPere().GetGeneration(), 2);
  EXPECT_EQ(root.GetMere().ToString(), "3");
  EXPECT_EQ(root.GetMere().GetGeneration(), 2);
  EXPECT_EQ(root.GetParent(true).ToString(), "3");
  EXPECT_EQ(root.GetParent(false).ToString(), "2");

  const KLibSosaValue mere("3", " ");
  EXPECT_EQ(mere.GetEnfant().ToString(), "1");
  EXPECT_EQ(mere.GetEnfant().GetGeneration(), 1);
  // Below the root: the empty number at generation 0, then the empty value.
  const KLibSosaValue sousRacine = root.GetEnfant();
  EXPECT_EQ(sousRacine.ToString(), "");
  EXPECT_EQ(sousRacine.GetGeneration(), 0);
  EXPECT_EQ(sousRacine.GetEnfant().ToString(), "");
  EXPECT_EQ(sousRacine.GetEnfant().GetGeneration(), -1);
}

TEST(KLibSosaValueTest, DeepAncestryCarriesTheGeneration) {
  // Seventy fathers up from the root: 2^70 at generation 71; all mothers: 2^71 - 1.
  KLibSosaValue pere(int64_t{1});
  KLibSosaValue mere(int64_t{1});
  for (int i = 0; i < 70; ++i) {
    pere = pere.GetPere();
    mere = mere.GetMere();
  }
  EXPECT_EQ(pere.ToString(), "1180591620717411303424");
  EXPECT_EQ(pere.GetGeneration(), 71);
  EXPECT_EQ(mere.ToString(), "2361183241434822606847");
  EXPECT_EQ(mere.GetGeneration(), 71);
  EXPECT_TRUE(pere.IsEven());
  EXPECT_TRUE(mere.IsOdd());
  EXPECT_TRUE(pere < mere);
  // The carried generation matches the recomputed one.
  EXPECT_EQ(KLibSosaValue(mere.ToString(), " ").GetGeneration(), 71);
  // And back down to the root.
  for (int i = 0; i < 70; ++i) mere = mere.GetEnfant();
  EXPECT_EQ(mere.ToString(), "1");
  EXPECT_EQ(mere.GetGeneration(), 1);
}

TEST(KLibSosaValueTest, EmptyValue) {
  const KLibSosaValue empty;
  EXPECT_EQ(empty.GetGeneration(), -1);
  EXPECT_EQ(empty.GetPere().ToString(), "");
  EXPECT_EQ(empty.GetPere().GetGeneration(), -1);
  EXPECT_EQ(empty.GetMere().ToString(), "1");
  EXPECT_EQ(empty.GetMere().GetGeneration(), -1);
  EXPECT_TRUE(empty.IsEven());
  EXPECT_FALSE(empty.IsOdd());
}

TEST(KLibSosaValueTest, ReadingTexts) {
  const struct {
    const char* text;
    const char* plain;
    int generation;
  } cases[] = {
      {"12 345", "12345", 14},
      {"1 180 591 620 717 411 303 424", "1180591620717411303424", 71},
      {"0", "0", -1},
      {"", "", -1},
      {"12x45", "", -1},
      {"-1", "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Blanks are skipped whatever separator is passed.
    const KLibSosaValue value(c.text, ".");
    EXPECT_EQ(value.ToString(), c.plain);
    EXPECT_EQ(value.GetGeneration(), c.generation);
  }
  EXPECT_EQ(KLibSosaValue(int64_t{1024}).GetGeneration(), 11);
}

TEST(KLibSosaValueTest, GroupingByThree) {
  const struct {
    const char* number;
    const char* grouped;
  } cases[] = {
      {"1", "1"}, {"123", "123"}, {"1234", "1 234"}, {"12345", "12 345"}, {"123456", "123 456"},
      {"1234567", "1 234 567"}, {"1180591620717411303424", "1 180 591 620 717 411 303 424"}, {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const KLibSosaValue value(c.number, " ");
    EXPECT_EQ(value.ToString(" "), c.grouped);
    EXPECT_EQ(value.ToString(""), c.number);
  }
  EXPECT_EQ(KLibSosaValue("1234567", " ").ToString("'"), "1'234'567");
  EXPECT_EQ(KLibSosaValue("1234567", " ").ToString("--"), "1--234--567");
}

TEST(KLibSosaValueTest, CouplesAndOrdering) {
  const KLibSosaValue six(int64_t{6}), sept(int64_t{7}), huit(int64_t{8});
  EXPECT_TRUE(six.IsCouple(sept));
  EXPECT_TRUE(sept.IsCouple(six));
  EXPECT_FALSE(sept.IsCouple(huit));
  EXPECT_FALSE(huit.IsCouple(sept));
  EXPECT_FALSE(six.IsCouple(six));
  const KLibSosaValue grandPere("18446744073709551616", " ");
  EXPECT_TRUE(grandPere.IsCouple(grandPere.GetEnfant().GetMere()));
  // Only the numbers compare, not the generations.
  EXPECT_TRUE(KLibSosaValue(LargeNumber("5", ""), 2) == KLibSosaValue(LargeNumber("5", ""), 9));
  EXPECT_TRUE(KLibSosaValue(LargeNumber("5", ""), 9) < KLibSosaValue(LargeNumber("10", ""), 1));
}

TEST(KLibSosaValueTest, IncrementKeepsTheGeneration) {
  KLibSosaValue value(int64_t{7});
  ASSERT_EQ(value.GetGeneration(), 3);
  EXPECT_EQ((value++).ToString(), "7");
  EXPECT_EQ(value.ToString(), "8");
  EXPECT_EQ(value.GetGeneration(), 3);
  EXPECT_EQ((--value).ToString(), "7");
  EXPECT_EQ((value--).ToString(), "7");
  EXPECT_EQ(value.ToString(), "6");
  EXPECT_EQ(value.GetGeneration(), 3);
}

TEST(SosaNumberTextTest, SosaNumberToLong) {
  const struct {
    const char* text;
    int64_t value;
  } cases[] = {
      {"", 0}, {"0", 0}, {"42", 42}, {"abc", -1}, {"00", -1}, {"12ab", 12}, {"  17", 17},
      {"-3", -3}, {"9223372036854775807", INT64_MAX},
      // Beyond 64 bits the value is clamped.
      {"1180591620717411303424", INT64_MAX}, {"-1180591620717411303424", INT64_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SosaNumberToLong(c.text), c.value);
  }
}

TEST(SosaNumberTextTest, LongToStringRoundTrip) {
  for (int64_t value : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{1234567}, INT64_MAX, INT64_MIN}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(SosaNumberToLong(LongToString(value)), value == 0 ? 0 : value);
  }
  EXPECT_EQ(LongToString(INT64_MIN), "-9223372036854775808");
}

TEST(SosaNumberTextTest, FormatSosaNumber) {
  const struct {
    const char* text;
    bool grouped;
    const char* expected;
  } cases[] = {
      {"1 234 567", false, "1234567"}, {"1234567", true, "1 234 567"}, {"1234", true, "1 234"},
      {"123", true, "123"}, {"12 34 5", true, "12 345"}, {"0", true, "0"}, {"", true, ""},
      {"2361183241434822606847", true, "2 361 183 241 434 822 606 847"},
      {"12ab", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatSosaNumber(c.text, c.grouped), c.expected);
  }
}
