#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <string>

#include "session/KLibColor.h"

static ::testing::AssertionResult KLibColorTestIs(const KLibColor& color, int r, int g, int b, int a) {
  if (color.Red() == r && color.Green() == g && color.Blue() == b && color.Alpha() == a)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(color.Red()) << ", " << int(color.Green()) << ", "
                                       << int(color.Blue()) << ", " << int(color.Alpha()) << ")";
}

TEST(KLibColorTest, DefaultsAndIntegerForms) {
  EXPECT_TRUE(KLibColorTestIs(KLibColor(), 255, 255, 255, 255));
  EXPECT_TRUE(KLibColorTestIs(KLibColor::Black(), 0, 0, 0, 255));
  EXPECT_TRUE(KLibColorTestIs(KLibColor(300, -1, 256, 128), 44, 255, 0, 128));
  const KLibColor color(1, 2, 3, 4);
  EXPECT_EQ(color.GetRGBA(), 16909060u);
  EXPECT_EQ(color.GetRGB(), 66051u);
  EXPECT_TRUE(KLibColorTestIs(KLibColor(color.GetRGBA()), 1, 2, 3, 4));
  EXPECT_FALSE(KLibColor(1, 2, 3, 4) == KLibColor(1, 2, 3, 5));
  EXPECT_TRUE(KLibColor(1, 2, 3, 4) == color);
}

TEST(KLibColorTest, FourTextsAreReadAsDecimalKeptIn8Bits) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {{" 12", 12}, {"abc", 0}, {"300", 44}, {"-1", 255}, {"", 0},
                        {"7px", 7},  {"+9", 9},  {"256", 0},  {"0x10", 0}, {"\t200", 200}};
  for (const Case& c : cases) {
    const KLibColor color(c.text, "0", "0", "0");
    EXPECT_EQ(color.Red(), c.value) << "[" << c.text << "]";
  }
  EXPECT_TRUE(KLibColorTestIs(KLibColor(" 12", "abc", "300", "-1"), 12, 0, 44, 255));
}

TEST(KLibColorTest, TwelveDigitText) {
  EXPECT_TRUE(KLibColorTestIs(KLibColor(std::string("255000000128")), 255, 0, 0, 128));
  EXPECT_EQ(KLibColor(10, 20, 30, 255).StrDigits(), "010020030255");
  EXPECT_THROW(KLibColor(std::string("#FF0000")), KLibInvalidColorException);
}

TEST(KLibColorTest, HexadecimalText) {
  KLibColor color;
  EXPECT_EQ(color.StrHexa(), "#FFFFFFFF");
  color.SetFromHexa("#FFFFFFFF");
  EXPECT_TRUE(KLibColorTestIs(color, 255, 255, 255, 255));
  color.SetFromHexa("#102030");  // alpha kept
  EXPECT_TRUE(KLibColorTestIs(color, 16, 32, 48, 255));
  color.SetFromHexa("#0a0B0c0D");
  EXPECT_TRUE(KLibColorTestIs(color, 10, 11, 12, 13));
  EXPECT_EQ(color.StrHexa(), "#0A0B0C0D");
  for (const char* wrongLength : {"#10203", "#1020304", "", "#102030405"}) {
    color.SetFromHexa(wrongLength);
    EXPECT_TRUE(KLibColorTestIs(color, 10, 11, 12, 13)) << wrongLength;
  }
  color.SetFromHexa("#G11G00");
  EXPECT_TRUE(KLibColorTestIs(color, 0, 1, 0, 13));
}

TEST(KLibColorTest, RgbaText) {
  EXPECT_EQ(KLibColor(255, 0, 0, 255).StrRGBA(), "rgba(255, 0, 0, 1.000000)");
  EXPECT_EQ(KLibColor(1, 2, 3, 128).StrRGBA(), "rgba(1, 2, 3, 0.501961)");
  EXPECT_EQ(KLibColor(1, 2, 3, 0).ToRgbaString(), "rgba(1, 2, 3, 0.000000)");
}

TEST(KLibColorTest, JsonForms) {
  EXPECT_EQ(KLibColor(1, 2, 3, 255).StrJson(), "{\"r\":1,\"g\":2,\"b\":3,\"a\":1.0}");
  for (int alpha = 0; alpha < 256; ++alpha) {
    const KLibColor color(9, 8, 7, alpha);
    json_t* object = color.ToJson();
    EXPECT_TRUE(KLibColor(object) == color) << alpha;
    json_decref(object);
  }
  json_error_t error;
  json_t* mistyped = json_loads("{\"r\": 5, \"g\": \"6\", \"a\": 1}", 0, &error);
  ASSERT_NE(mistyped, nullptr);
  EXPECT_TRUE(KLibColorTestIs(KLibColor(mistyped), 5, 0, 0, 0));  // wrong types and missing members read 0
  json_decref(mistyped);
}

TEST(KLibColorTest, HsvToRgbTruncatesEachChannel) {
  struct Case {
    float hue, saturation, value;
    int red, green, blue;
  };
  const Case cases[] = {{0, 100, 100, 255, 0, 0},     {15, 100, 100, 255, 63, 0},   {120, 100, 100, 0, 255, 0},
                        {210, 100, 100, 0, 127, 255}, {345, 100, 100, 255, 0, 63},  {0, 0, 100, 255, 255, 255},
                        {60, 50, 50, 127, 127, 63},   {360, 100, 100, 255, 0, 0}};
  for (const Case& c : cases) {
    int red = -1, green = -1, blue = -1;
    HsvToRgb(red, green, blue, c.hue, c.saturation, c.value);
    EXPECT_EQ(red, c.red) << c.hue;
    EXPECT_EQ(green, c.green) << c.hue;
    EXPECT_EQ(blue, c.blue) << c.hue;
  }
}
