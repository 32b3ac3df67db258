#include "session/KLibStringTrim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(KLibStringTrim, TrimsAndCollapsesWhiteSpace) {
  struct Case {
    std::string text;
    std::string left;      // TrimLeftSpaces
    std::string right;     // TrimWhiteSpaces
    std::string collapsed; // TrimAndCollapseSpaces
  };
  const std::string nbsp = "\xC2\xA0";
  const std::vector<Case> cases = {
      {"  a b  ", "a b  ", "  a b", "a b"},
      {"a   b\t\tc", "a   b\t\tc", "a   b\t\tc", "a b\t\tc"},
      {" \t\n\v\f\r", "", "", ""},
      {"", "", "", ""},
      {nbsp + "a ", nbsp + "a ", nbsp + "a", nbsp + "a"},
      {"\tÉlise  Dupont\n", "Élise  Dupont\n", "\tÉlise  Dupont", "Élise Dupont"},
      {"a \n b", "a \n b", "a \n b", "a \n b"},
      {std::string("\0 a", 3), std::string("\0 a", 3), std::string("\0 a", 3), std::string("\0 a", 3)},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    TrimLeftSpaces(text);
    EXPECT_EQ(text, c.left) << "[" << c.text << "]";
    text = c.text;
    TrimWhiteSpaces(text);
    EXPECT_EQ(text, c.right) << "[" << c.text << "]";
    text = c.text;
    TrimAndCollapseSpaces(text);
    EXPECT_EQ(text, c.collapsed) << "[" << c.text << "]";
  }
}

TEST(KLibStringTrim, StrTrimReturnsATrimmedCopy) {
  const std::string text = " \r\n 255 \t";
  EXPECT_EQ(StrTrim(text), "255");
  EXPECT_EQ(text, " \r\n 255 \t");
  EXPECT_EQ(StrTrim(" \v\f "), "");
  EXPECT_EQ(StrTrim(""), "");
  EXPECT_EQ(StrTrim("a  b"), "a  b");
}
