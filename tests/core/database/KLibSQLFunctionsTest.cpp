#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "database/KLibSQLFunctions.h"
#include "session/KLibConstants.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

// One value read back from SQL.
struct KLibSQLFunctionsValue {
  int type = SQLITE_NULL;
  std::string text;
  double real = 0.0;
  long long integer = 0;
};

// An in-memory connection with the connection's SQL functions and collations.
class KLibSQLFunctionsTestDb : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSQLFunctions(mDatabase.GetDatabaseHandle(), mMatchModes); }

  // First column of the first row of sql, the texts bound as ?1, ?2 ... Raises on failure.
  KLibSQLFunctionsValue Query(const std::string& sql, const std::vector<std::string>& texts = {}) {
    SQLiteStatement statement(&mDatabase);
    statement.Sql(sql);
    for (size_t i = 0; i < texts.size(); ++i) statement.BindString(static_cast<int>(i + 1), texts[i]);
    KLibSQLFunctionsValue value;
    if (statement.FetchRow()) {
      value.type = statement.GetColumnType(0);
      value.text = statement.GetColumnString(0);
      value.real = statement.GetColumnDouble(0);
      value.integer = statement.GetColumnInt64(0);
    }
    return value;
  }
  // Whether «a = b COLLATE collation» holds (a as left operand).
  bool Holds(const std::string& a, const std::string& b, const std::string& collation) {
    return Query("SELECT ?1 = ?2 COLLATE " + collation, {a, b}).integer == 1;
  }
  // -1, 0 or 1 as SQL sees the order of a and b under the collation.
  int Order(const std::string& a, const std::string& b, const std::string& collation) {
    const std::string sql = "SELECT CASE WHEN ?1 < ?2 COLLATE " + collation + " THEN -1 WHEN ?1 = ?2 COLLATE " +
                            collation + " THEN 0 WHEN ?1 > ?2 COLLATE " + collation + " THEN 1 ELSE 99 END";
    return static_cast<int>(Query(sql, {a, b}).integer);
  }
  // The column "v" of table t (one text column) in the order given by orderBy.
  std::string Column(const std::string& orderBy, const std::string& where = "") {
    return Query("SELECT group_concat(v, ',') FROM (SELECT v FROM t " + where + " ORDER BY " + orderBy + ")").text;
  }
  void FillTable(const std::vector<std::string>& values) {
    SQLiteStatement statement(&mDatabase);
    statement.SqlStatement("CREATE TABLE t (v TEXT)");
    for (const std::string& value : values) {
      statement.Sql("INSERT INTO t (v) VALUES (?1)");
      statement.BindString(1, value);
      statement.Execute();
    }
  }

  KLibSQLMatchModes mMatchModes = kSQLMatchModesDefault;
  SQLiteDatabase mDatabase{":memory:"};
};

TEST_F(KLibSQLFunctionsTestDb, TestingCollationsHoldExactlyWhenTheirRelationHolds) {
  struct Case {
    const char* a;
    const char* b;
    const std::string& collation;
    bool holds;
  };
  const Case cases[] = {
      // Comparison form: upper case without diacritics.
      {"Dupont", "DUP", kSql_COMMENCE, true},
      {"Dupont", "dup", kSql_COMMENCE, true},
      {"DUP", "Dupont", kSql_COMMENCE, false},  // A begins with B, not the reverse
      {"Dupont", "pont", kSql_COMMENCE, false},
      {"Hélène", "hel", kSql_COMMENCE, true},
      {"abc", "", kSql_COMMENCE, true},
      {"", "a", kSql_COMMENCE, false},
      {"Hélène", "HELENE", kSql_EGAL, true},
      {"Élodie d'Orléans", "ELODIE D'ORLEANS", kSql_EGAL, true},
      {"Saint-Jean", "SAINT JEAN", kSql_EGAL, false},
      {"abc", "abd", kSql_EGAL, false},
      {"", "", kSql_EGAL, true},
      {"abc", "", kSql_CONTIENT, true},
      {"Dupontel", "PONT", kSql_CONTIENT, true},
      {"Hélène", "lèn", kSql_CONTIENT, true},
      {"Dupont", "x", kSql_CONTIENT, false},
      {"PONT", "Dupontel", kSql_CONTIENT, false},
      {"abc", "", kSql_CONTIENT_PAS, false},
      {"Dupont", "x", kSql_CONTIENT_PAS, true},
      {"Dupont", "PON", kSql_CONTIENT_PAS, false},
      {"Dupont", "ONT", kSql_FINIT, true},
      {"Dupont", "dup", kSql_FINIT, false},
      {"Dupont", "", kSql_FINIT, true},
      {"ont", "Dupont", kSql_FINIT, false},
      // Upper-case form: accents kept.
      {"Hélène", "HELENE", kSql_EGAL_NOCASE, false},
      {"Hélène", "HÉLÈNE", kSql_EGAL_NOCASE, true},
      {"abc", "ABC", kSql_EGAL_NOCASE, true},
      {"Hélène", "élè", kSql_CONTIENT_NOCASE, true},
      {"Hélène", "ELE", kSql_CONTIENT_NOCASE, false},
      {"Dupont", "dup", kSql_COMMENCE_NOCASE, true},
      {"Éloi", "él", kSql_COMMENCE_NOCASE, true},
      {"Éloi", "el", kSql_COMMENCE_NOCASE, false},
      {"Hélène", "ÈNE", kSql_FINIT_NOCASE, true},
      {"Hélène", "ENE", kSql_FINIT_NOCASE, false},
      // Raw bytes.
      {"Dupont", "dup", kSql_COMMENCE_WITHCASE, false},
      {"Dupont", "Dup", kSql_COMMENCE_WITHCASE, true},
      {"Dupont", "pon", kSql_CONTIENT_WITHCASE, true},
      {"Dupont", "PON", kSql_CONTIENT_WITHCASE, false},
      {"Dupont", "ont", kSql_FINIT_WITHCASE, true},
      {"Dupont", "ONT", kSql_FINIT_WITHCASE, false},
      {"Dupont", "", kSql_FINIT_WITHCASE, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Holds(c.a, c.b, c.collation), c.holds) << c.a << " = " << c.b << " COLLATE " << c.collation;
    const long long different = Query("SELECT ?1 <> ?2 COLLATE " + c.collation, {c.a, c.b}).integer;
    EXPECT_EQ(different, c.holds ? 0 : 1) << c.a << " <> " << c.b << " COLLATE " << c.collation;
  }
}

TEST_F(KLibSQLFunctionsTestDb, TestingCollationsFilterRowsAndLeaveNullUnknown) {
  FillTable({"Dupont", "Dupond", "Durand", "Martin", "Hélène Dupuis"});
  EXPECT_EQ(Column("rowid", "WHERE v = 'dup' COLLATE " + kSql_COMMENCE), "Dupont,Dupond");
  EXPECT_EQ(Column("rowid", "WHERE v = 'UP' COLLATE " + kSql_CONTIENT), "Dupont,Dupond,Hélène Dupuis");
  EXPECT_EQ(Column("rowid", "WHERE v = 'UP' COLLATE " + kSql_CONTIENT_PAS), "Durand,Martin");
  EXPECT_EQ(Column("rowid", "WHERE v = 'nd' COLLATE " + kSql_FINIT_WITHCASE), "Dupond,Durand");
  // A NULL operand never reaches a collation: the comparison is unknown.
  EXPECT_EQ(Query("SELECT NULL = 'a' COLLATE " + kSql_CONTIENT).type, SQLITE_NULL);
  EXPECT_EQ(Query("SELECT 'a' = NULL COLLATE " + kSql_EGAL_NOCASE).type, SQLITE_NULL);
}

TEST_F(KLibSQLFunctionsTestDb, CollationsReadTheirModeAtEachComparison) {
  // The connection owns the modes; a collation follows the value behind its pointer.
  EXPECT_TRUE(Holds("Dupont", "DUP", kSql_COMMENCE));
  mMatchModes[1] = kSQLMatchEndsWith;
  EXPECT_FALSE(Holds("Dupont", "DUP", kSql_COMMENCE));
  EXPECT_TRUE(Holds("Dupont", "PONT", kSql_COMMENCE));
}

TEST_F(KLibSQLFunctionsTestDb, OrderingCollations) {
  FillTable({"Zoé", "élodie", "abbé", "Eloise", "Abel", "Émile"});
  EXPECT_EQ(Column("v COLLATE " + kSql_TRI_UCD), "abbé,Abel,élodie,Eloise,Émile,Zoé");
  EXPECT_TRUE(Holds("Hélène", "helene", kSql_TRI_UCD));
  EXPECT_FALSE(Holds("Hélène", "heleme", kSql_TRI_UCD));

  SQLiteStatement(&mDatabase).SqlStatement("DELETE FROM t");
  for (const char* number : {"10", "9", "11", "2", "100", "1", "123456789012345678901234567890", "99999999999999999999"}) {
    SQLiteStatement statement(&mDatabase);
    statement.Sql("INSERT INTO t (v) VALUES (?1)");
    statement.BindString(1, number);
    statement.Execute();
  }
  EXPECT_EQ(Column("v COLLATE " + kSql_TRI_SOSA),
            "1,2,9,10,11,100,99999999999999999999,123456789012345678901234567890");
  EXPECT_EQ(Column("rowid", "WHERE v COLLATE " + kSql_TRI_SOSA + " < '10'"), "9,2,1");
  EXPECT_EQ(Column("rowid", "WHERE v COLLATE " + kSql_TRI_SOSA + " >= '11'"),
            "11,100,123456789012345678901234567890,99999999999999999999");
}

TEST_F(KLibSQLFunctionsTestDb, OrderingAndEqualityCollationsAreConsistentOrders) {
  const std::vector<std::string> words = {
      "",       "a",     "A",      "à",      "Hélène", "HELENE", "HÉLÈNE", "helene", "Hélèna",  "Zoé",
      "zoe",    "9",     "10",     "11",     "09",     "100",    "d'Orléans", "D'ORLEANS", "Saint-Jean",
      "北京",   "ß",     "ae",     "æ",      "\xC3",   "ab\xFF", "\xE2\x82", std::string("a\0b", 3),
  };
  for (const std::string& collation : {kSql_TRI_UCD, kSql_TRI_SOSA, kSql_EGAL, kSql_EGAL_NOCASE}) {
    const size_t n = words.size();
    std::vector<std::vector<int>> order(n, std::vector<int>(n));
    for (size_t i = 0; i < n; ++i)
      for (size_t j = 0; j < n; ++j) order[i][j] = Order(words[i], words[j], collation);
    for (size_t i = 0; i < n; ++i) {
      EXPECT_EQ(order[i][i], 0) << collation << " reflexive: " << words[i];
      for (size_t j = 0; j < n; ++j) {
        ASSERT_NE(order[i][j], 99) << collation;
        EXPECT_EQ(order[i][j], -order[j][i]) << collation << " antisymmetric: " << words[i] << " / " << words[j];
        for (size_t k = 0; k < n; ++k) {
          if (order[i][j] <= 0 && order[j][k] <= 0) {
            EXPECT_LE(order[i][k], 0) << collation << " transitive: " << words[i] << " / " << words[j] << " / "
                                      << words[k];
          }
        }
      }
    }
  }
}

TEST_F(KLibSQLFunctionsTestDb, RegexpRequiresAFullMatch) {
  struct Case {
    const char* text;
    const char* pattern;
    long long expected;
  };
  const Case cases[] = {
      {"abc", "b", 0},
      {"abc", ".*b.*", 1},
      {"ABC", "abc", 0},
      {"abc", "abc", 1},
      {"12 mai 1850", "([^a-z]*[a-z].*)", 1},
      {"12 MAY 1850", "([^a-z]*[a-z].*)", 0},
      {"photo.jpg", "(photo)\\.[^.]*", 1},
      {"photo.tar.gz", "(photo)\\.[^.]*", 0},
      {"myphoto.jpg", "(photo)\\.[^.]*", 0},
      {"Hélène", "H.*ne", 1},
      {"", "", 1},
      // Date texts without a complete day, month and year.
      {"MAY 1850", "(?!(.* )?[0-9]{1,2} [A-Z]{3,4} -?[0-9an]{1,4}).*", 1},
      {"12 MAY 1850", "(?!(.* )?[0-9]{1,2} [A-Z]{3,4} -?[0-9an]{1,4}).*", 0},
      {"ABT 12 MAY 1850", "(?!(.* )?[0-9]{1,2} [A-Z]{3,4} -?[0-9an]{1,4}).*", 0},
      {"1850", "(?!(.* )?[0-9]{1,2} [A-Z]{3,4} -?[0-9an]{1,4}).*", 1},
  };
  for (const Case& c : cases) {
    const KLibSQLFunctionsValue value = Query("SELECT ?1 REGEXP ?2", {c.text, c.pattern});
    EXPECT_EQ(value.type, SQLITE_INTEGER) << c.text << " REGEXP " << c.pattern;
    EXPECT_EQ(value.integer, c.expected) << c.text << " REGEXP " << c.pattern;
  }
  EXPECT_EQ(Query("SELECT NULL REGEXP 'a'").type, SQLITE_NULL);
  EXPECT_EQ(Query("SELECT 'a' REGEXP NULL").type, SQLITE_NULL);
  // Numbers are matched through their text.
  EXPECT_EQ(Query("SELECT 1850 REGEXP '18[0-9]{2}'").integer, 1);
  // A text too long for the matcher's stack is left unknown, whatever the expression.
  EXPECT_EQ(Query("SELECT ?1 REGEXP '.*'", {std::string(1024, 'a')}).integer, 1);
  EXPECT_EQ(Query("SELECT ?1 REGEXP '.*'", {std::string(100000, 'a')}).type, SQLITE_NULL);
  // An invalid expression fails the statement instead of escaping from SQLite.
  EXPECT_THROW(Query("SELECT 'abc' REGEXP '(a'"), SQLiteException);
  EXPECT_THROW(Query("SELECT 'abc' REGEXP '[a'"), SQLiteException);
}

TEST_F(KLibSQLFunctionsTestDb, Min0KeepsTheSmallestNonZeroNumber) {
  SQLiteStatement(&mDatabase)
      .SqlStatement(
          "CREATE TABLE m (g INTEGER, x);"
          "INSERT INTO m VALUES (1, 0.0), (1, 1850.5), (1, 0), (1, 1720.25),"
          " (2, 0), (2, NULL), (2, 'abc'), (2, '5'), (2, x'01'), (2, 0.0),"
          " (3, -3), (3, 12), (3, 7.5),"
          " (4, 4294967296), (4, 5000000000), (4, 2147483648), (4, 0),"
          " (5, 1900);");
  struct Case {
    int group;
    double expected;
  };
  const Case cases[] = {{1, 1720.25}, {2, 0.0}, {3, -3.0}, {4, 2147483648.0}, {5, 1900.0}, {6, 0.0}};
  for (const Case& c : cases) {
    const KLibSQLFunctionsValue value = Query("SELECT _MIN0(x) FROM m WHERE g = " + std::to_string(c.group));
    EXPECT_EQ(value.type, SQLITE_FLOAT) << "group " << c.group;
    EXPECT_DOUBLE_EQ(value.real, c.expected) << "group " << c.group;
  }
  // Each group starts afresh.
  EXPECT_EQ(Query("SELECT group_concat(v, ';') FROM (SELECT _MIN0(x) AS v FROM m GROUP BY g ORDER BY g)").text,
            "1720.25;0.0;-3.0;2147483648.0;1900.0");
  // No argument and extra arguments: the first argument only, a missing one never read.
  EXPECT_DOUBLE_EQ(Query("SELECT _MIN0() FROM m").real, 0.0);
  EXPECT_DOUBLE_EQ(Query("SELECT _MIN0(x, 1) FROM m WHERE g = 1").real, 1720.25);
}

TEST_F(KLibSQLFunctionsTestDb, RegisteringTwiceOrOnNoConnectionIsHarmless) {
  RegisterSQLFunctions(nullptr, mMatchModes);
  RegisterSQLFunctions(mDatabase.GetDatabaseHandle(), mMatchModes);
  EXPECT_TRUE(Holds("Hélène", "HELENE", kSql_EGAL));
  EXPECT_EQ(Query("SELECT 'abc' REGEXP 'a.c'").integer, 1);
}
