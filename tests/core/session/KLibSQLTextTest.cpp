#include <gtest/gtest.h>

#include <string>

#include "session/KLibSQLText.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatement.h"

TEST(KLibSQLTextTest, EscapeAndUnescape) {
  struct Case {
    std::string plain;
    std::string escaped;
  };
  const Case cases[] = {
      {"", ""}, {"abc", "abc"}, {"l'eau", "l''eau"}, {"''", "''''"}, {"'", "''"}, {"a'b'c", "a''b''c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeSQL(c.plain), c.escaped) << c.plain;
    EXPECT_EQ(UnEscapeSQL(c.escaped), c.plain) << c.escaped;
  }
  EXPECT_EQ(UnEscapeSQL("'''"), "''");  // pairs left to right, a lone one stays
  EXPECT_EQ(UnEscapeSQL("a'b"), "a'b");
  EXPECT_EQ(EscapeSQLWithBornes("l'eau"), "'l''eau'");
  EXPECT_EQ(EscapeSQLWithBornes(""), "''");
}

TEST(KLibSQLTextTest, EscapedTextIsReadBackBySQLite) {
  SQLiteDatabase database(":memory:");
  SQLiteStatement statement(&database);
  for (const std::string text : {"l'eau", "''", "x' OR '1'='1", "Élodie d'Orléans"})
    EXPECT_EQ(statement.FirstValueString("SELECT " + EscapeSQLWithBornes(text), "<none>"), text);
}

TEST(KLibSQLTextTest, PrefixAndSuffix) {
  struct Case {
    const char* text;
    const char* affix;
    bool ignoreCase;
    bool prefix;
    bool suffix;
  };
  const Case cases[] = {
      {"abc", "", false, true, true},       {"", "", true, true, true},
      {"abc", "abcd", false, false, false}, {"abc", "abcd", true, false, false},
      {"abc", "abc", false, true, true},    {"Abc", "a", false, false, false},
      {"Abc", "a", true, true, false},      {"abC", "c", true, false, true},
      {"d'", "'", false, false, true},      {"Éloi", "él", true, true, false},
      {"Éloi", "el", true, false, false},   {"Éloi", "OI", true, false, true},
      {"chaîne", "ÎNE", true, false, true}, {"chaîne", "îne", false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasPrefix(c.text, c.affix, c.ignoreCase), c.prefix) << c.text << " / " << c.affix;
    EXPECT_EQ(HasSuffix(c.text, c.affix, c.ignoreCase), c.suffix) << c.text << " / " << c.affix;
  }
}

TEST(KLibSQLTextTest, SpacesAndPunctuation) {
  EXPECT_EQ(ReplaceNonAlphanumericBySpaces("O'NEIL-SMITH (DIT X)"), "O NEIL SMITH  DIT X ");
  EXPECT_EQ(ReplaceNonAlphanumericBySpaces("abc9"), "   9");
  EXPECT_EQ(ReplaceNonAlphanumericBySpaces("É"), "  ");  // each byte of a multi-byte character
  const std::pair<std::string, std::string> cases[] = {
      {"   ", " "}, {"a  b", "a b"}, {"a     b  c", "a b c"}, {"a\t\tb", "a\t\tb"}, {"", ""}, {" a ", " a "},
  };
  for (const auto& [input, expected] : cases) {
    std::string text = input;
    RemoveDoubleSpaces(text);
    EXPECT_EQ(text, expected) << "[" << input << "]";
  }
}

TEST(KLibSQLTextTest, TableExistsOnAConnection) {
  SQLiteDatabase database(":memory:");
  SQLiteStatement(&database).SqlStatement("CREATE TABLE Preferences(x)");
  EXPECT_TRUE(TableExists(&database, "Preferences"));
  EXPECT_FALSE(TableExists(&database, "FavoriAD"));
  EXPECT_FALSE(TableExists(nullptr, "Preferences"));
}
