#include "session/KLibStringSQL.h"

#include "session/KLibLog.h"
#include "session/KLibStringTrim.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

using StringSQLCommands = std::vector<std::string>;

// An in-memory SQLite database for running built conditions and split scripts.
class KLibStringSQLTestDatabase {
 public:
  KLibStringSQLTestDatabase() { sqlite3_open(":memory:", &db_); }
  ~KLibStringSQLTestDatabase() { sqlite3_close(db_); }
  bool Exec(const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (error != nullptr) {
      lastError_ = error;
      sqlite3_free(error);
    }
    return rc == SQLITE_OK;
  }
  // The first column of every row, joined with "|".
  std::string Column(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return "error";
    while (sqlite3_step(statement) == SQLITE_ROW) {
      if (!result.empty()) result += "|";
      result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return result;
  }
  const std::string& LastError() const { return lastError_; }

 private:
  sqlite3* db_ = nullptr;
  std::string lastError_;
};

TEST(KLibStringSQLBuilders, BuildsPrefixRanges) {
  EXPECT_EQ(StrSqlPrefixRange("Dup", "Nom"), "(Nom >= 'Dup' AND Nom < 'Duq')");
  EXPECT_EQ(StrSqlPrefixRange("O''Brien", "Nom"), "(Nom >= 'O''Brien' AND Nom < 'O''Brieo')");
  EXPECT_EQ(StrSqlPrefixRange("O'Brien", "Nom"), "(Nom >= 'O''Brien' AND Nom < 'O''Brieo')");
  EXPECT_EQ(StrSqlPrefixRange("x&", "N"), "(N >= 'x&' AND N < 'x''')");
  // A multi-byte last character: its last byte is raised, so "Ê" (C3 8A) follows "É" (C3 89).
  EXPECT_EQ(StrSqlPrefixRange("É", "N"), "(N >= 'É' AND N < 'Ê')");
  EXPECT_EQ(StrSqlPrefixRange("Hé", "upper(N)"), "(upper(N) >= 'Hé' AND upper(N) < 'Hê')");
  EXPECT_EQ(StrSqlPrefixRange("a\xC3\xBF", "N"), "(N >= 'a\xC3\xBF' AND N < 'a\xC3\xC0')");
  EXPECT_EQ(StrSqlPrefixRange("a\xC3\xFF", "N"), "(N >= 'a\xC3\xFF' AND N < 'a\xC4')");
  EXPECT_EQ(StrSqlPrefixRange("", "Nom"), "");
  EXPECT_EQ(StrSqlPrefixRange("ab\xFF", "Nom"), "");
}

TEST(KLibStringSQLBuilders, PrefixRangeSelectsExactlyThePrefixedRows) {
  KLibStringSQLTestDatabase db;
  ASSERT_TRUE(db.Exec("CREATE TABLE Noms (Nom TEXT);"
                      "INSERT INTO Noms VALUES ('Dupont'),('Dupond'),('Duq'),('Dup'),('Dunand'),"
                      "('O''Brien'),('O''Brieo'),('Émile'),('Éva'),('Ève'),('Ezra'),('Ê'),"
                      "('x&y'),('x'''),('x&');"));
  auto select = [&](const std::string& prefix) {
    return db.Column("SELECT Nom FROM Noms WHERE " + StrSqlPrefixRange(prefix, "Nom") + " ORDER BY Nom");
  };
  EXPECT_EQ(select("Dup"), "Dup|Dupond|Dupont");
  EXPECT_EQ(select("O''Brien"), "O'Brien");
  EXPECT_EQ(select("É"), "Émile|Éva");  // not "Ê", which only shares the lead byte
  EXPECT_EQ(select("Ève"), "Ève");
  EXPECT_EQ(select("x&"), "x&|x&y");
}

TEST(KLibStringSQLBuilders, BuildsListsAndLikePatterns) {
  EXPECT_EQ(StrSqlListFromVector({3, 14, -1}), "(3,14,-1)");
  EXPECT_EQ(StrSqlListFromVector({}), "()");
  EXPECT_EQ(StrSqlListFromVector({-2147483647 - 1}), "(-2147483648)");
  EXPECT_EQ(StrSqlListFromSet({}), "()");
  EXPECT_EQ(StrSqlListFromSet({42}), "(42)");
  const std::string two = StrSqlListFromSet({1, 2});
  EXPECT_TRUE(two == "(1,2)" || two == "(2,1)") << two;

  EXPECT_EQ(StrLikePattern("Du", 0), "%Du%");
  EXPECT_EQ(StrLikePattern("Du", 1), "Du%");
  EXPECT_EQ(StrLikePattern("Du", 3), "%Du");
  EXPECT_EQ(StrLikePattern("Du", 2), "Du");
  EXPECT_EQ(StrLikePattern("Du", -7), "Du");
  EXPECT_EQ(StrLikePattern("l'a_b%", 0), "%l'a_b%%");  // nothing escaped
}

TEST(KLibStringSQLBuilders, DiffTimeIsSeconds) {
  EXPECT_DOUBLE_EQ(DiffTime(1000000, 3500000), 2.5);
  EXPECT_DOUBLE_EQ(DiffTime(7, 7), 0.0);
}

TEST(KLibStringSQLSplit, FindsTheEndOfOneCommand) {
  struct Case {
    std::string script;
    uint64_t start;
    uint64_t expected;
  };
  const uint64_t none = static_cast<uint64_t>(-1);
  const std::vector<Case> cases = {
      {"SELECT 1;", 0, 8},
      {"SELECT 1; SELECT 2;", 9, 18},
      {"SELECT ';';", 0, 10},
      {"SELECT \";\";", 0, 10},
      {"SELECT 'it''s;';", 0, 15},        // a doubled quote closes and reopens
      {"SELECT '\\';", 0, 10},             // a backslash inside quotes escapes nothing
      {"SELECT \\';", 0, 9},              // a backslash before a quote outside quotes
      {"/*/ ; */;", 0, 4},                // "/*/" is a whole comment
      {"-- a;\n;", 0, 6},
      {"-- a;", 0, none},                 // a comment without its line feed never ends
      {"a - b;", 0, 5},
      {"a / b;", 0, 5},
      {"SELECT Bx;", 0, 9},
      {"BEGIN x; y; END;", 0, 15},
      {"AFTERBEGIN x; END; z;", 0, 17},   // "BEGIN" counts inside a longer word
      {"begin x; end;", 0, 7},            // case-sensitive
      {"BEGIN x;", 0, none},
      {"SELECT 1", 0, none},
      {"", 0, none},
      {"SELECT 1;", 42, none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindSqlCommandEnd(c.script, c.start), c.expected) << c.script;
  }
}

TEST(KLibStringSQLSplit, SplitsScripts) {
  struct Case {
    std::string script;
    StringSQLCommands expected;
  };
  const std::vector<Case> cases = {
      {"CREATE TABLE a (x);\nCREATE INDEX i ON a(x);", {"CREATE TABLE a (x);", "\nCREATE INDEX i ON a(x);"}},
      {"INSERT INTO a VALUES('x;y');", {"INSERT INTO a VALUES('x;y');"}},
      {"CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET n=n+1; UPDATE c SET m=0; END;",
       {"CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET n=n+1; UPDATE c SET m=0; END;"}},
      {"/* a; b */ SELECT 1;", {"/* a; b */ SELECT 1;"}},
      {"-- a; b\nSELECT 1;", {"-- a; b\nSELECT 1;"}},
      {"SELECT a/b FROM t;", {"SELECT a/b FROM t;"}},
      {"SELECT 1; SELECT 2", {"SELECT 1;"}},
      {"SELECT 'abc;", {}},
      {"SELECT 1; /* open; comment", {"SELECT 1;"}},
      {"", {}},
      {"SELECT 1;BEGIN TRANSACTION; INSERT INTO a VALUES(1); COMMIT;", {"SELECT 1;"}},
      {"BEGIN TRANSACTION; INSERT INTO a VALUES(1); COMMIT; END; SELECT 2;",
       {"BEGIN TRANSACTION; INSERT INTO a VALUES(1); COMMIT; END;", " SELECT 2;"}},
  };
  for (const Case& c : cases) {
    StringSQLCommands commands = {"stale"};
    SplitCommandesSqlToVector(commands, c.script);
    EXPECT_EQ(commands, c.expected) << c.script;
  }
}

// The shape of the family-file creation scripts: tables, comments, and trigger bodies with
// "BEGIN" and "END;" on lines of their own. Each command is trimmed and run when it holds
// five bytes or more, as the script runners do; the triggers must then work.
TEST(KLibStringSQLSplit, SplitsCreationScriptWithTriggersIntoRunnableCommands) {
  for (const std::string lineBreak : {"\n", "\r\n"}) {
    std::string script =
        "-- Création de la base; version 1\n"
        "CREATE TABLE Individus (CodeID INTEGER PRIMARY KEY, Nom TEXT, NomUCD TEXT);\n"
        "CREATE TABLE Compteurs (Nom TEXT, n INTEGER);\n"
        "CREATE TABLE Journal (Texte TEXT);\n"
        "\n"
        "/* Les compteurs; tenus à jour par les triggers */\n"
        "CREATE TRIGGER IndividuInsert AFTER INSERT ON Individus\n"
        "BEGIN\n"
        "  UPDATE Compteurs SET n = n + 1 WHERE Nom = 'Individus';\n"
        "  INSERT INTO Journal VALUES ('ajout; ' || NEW.Nom);\n"
        "END;\n"
        "\n"
        "CREATE TRIGGER IndividuDelete AFTER DELETE ON Individus\n"
        "BEGIN\n"
        "  UPDATE Compteurs SET n = CASE WHEN n > 0 THEN n - 1 ELSE 0 END WHERE Nom = 'Individus';\n"
        "END;\n"
        "INSERT INTO Compteurs VALUES ('Individus', 0);\n"
        "\n";
    std::string withBreaks;
    for (const char c : script) {
      if (c == '\n') {
        withBreaks += lineBreak;
      } else {
        withBreaks += c;
      }
    }
    StringSQLCommands commands;
    SplitCommandesSqlToVector(commands, withBreaks);
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(StrTrim(commands[0]).rfind("-- Création de la base; version 1", 0), 0u);
    EXPECT_NE(commands[3].find("CREATE TRIGGER IndividuInsert"), std::string::npos);
    EXPECT_NE(commands[3].find("INSERT INTO Journal"), std::string::npos);
    EXPECT_EQ(commands[3].substr(commands[3].size() - 4), "END;");
    EXPECT_NE(commands[4].find("CREATE TRIGGER IndividuDelete"), std::string::npos);
    std::string joined;
    for (const std::string& command : commands) joined += command;
    EXPECT_EQ(joined + lineBreak + lineBreak, withBreaks);  // only the trailing blank lines are left out

    KLibStringSQLTestDatabase db;
    for (const std::string& command : commands) {
      const std::string trimmed = StrTrim(command);
      if (trimmed.size() >= 5) {
        EXPECT_TRUE(db.Exec(trimmed)) << trimmed << " : " << db.LastError();
      }
    }
    ASSERT_TRUE(db.Exec("INSERT INTO Individus (Nom) VALUES ('Dupont'), ('Martin');"));
    ASSERT_TRUE(db.Exec("DELETE FROM Individus WHERE Nom = 'Martin';"));
    EXPECT_EQ(db.Column("SELECT n FROM Compteurs"), "1");
    EXPECT_EQ(db.Column("SELECT Texte FROM Journal ORDER BY rowid"), "ajout; Dupont|ajout; Martin");
  }
}

TEST(KLibStringSQLSplit, LogsTheDuration) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  SetLogCategoryFile("KV_string_utils", file);
  StringSQLCommands commands;
  SplitCommandesSqlToVector(commands, "SELECT 1;");
  SplitCommandesSqlToVectorSTD(commands, "a;b;", "(", ")");
  RemoveLogCategoryFile("KV_string_utils");
  std::fflush(file);
  std::rewind(file);
  char buffer[512] = {0};
  const size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
  std::fclose(file);
  const std::string text(buffer, n);
  size_t count = 0;
  for (size_t p = text.find("Durée  : "); p != std::string::npos; p = text.find("Durée  : ", p + 1)) ++count;
  EXPECT_EQ(count, 2u) << text;
  EXPECT_NE(text.find(" secondes"), std::string::npos);
}

TEST(KLibStringSQLSplit, SplitsByCharactersOutsideMarkedBlocks) {
  struct Case {
    std::string script;
    std::string opening;
    std::string closing;
    StringSQLCommands expected;
  };
  const std::vector<Case> cases = {
      {"a;'b;c';d", "'", "'", {"a", "'b;c'"}},
      {"x(1;2);y;", "(", ")", {"x(1;2)", "y"}},
      {"«a;b»;é;", "«", "»", {"«a;b»", "é"}},
      {";;", "'", "'", {"", ""}},
      {"a'b;", "'", "'", {}},  // the block never closes
      {"", "'", "'", {}},
      {"a;\xFF;", "'", "'", {}},
  };
  for (const Case& c : cases) {
    StringSQLCommands commands = {"stale"};
    SplitCommandesSqlToVectorSTD(commands, c.script, c.opening, c.closing);
    EXPECT_EQ(commands, c.expected) << c.script;
  }
}
