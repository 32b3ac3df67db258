// The query base: column maps written with bound values, SQL expressions that only code can
// make, the LIMIT and ORDER BY options, prefix search with LIKE wildcards, the error policy,
// the date forms and the find-and-replace text operation.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KLibRequeteTestSupport.h"
#include "KLibTestShownCapture.h"
#include "KLibTestSession.h"
#include "session/KLibComparisonForms.h"
#include "model/KLibObjetDb.h"
#include "queries/KLibRequete.h"
#include "queries/KLibSqlExpression.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"

// A record with nothing but the base fields, to feed the timestamp operations.
class KLibRequeteTestRecord : public KLibObjetDb {
 public:
  KLibRequeteTestRecord() : KLibObjetDb(nullptr, 0) {}
  void Load(int) override {}
  bool Save() override { return true; }
};

class KLibRequeteTest : public KLibRequeteFileTest {
 protected:
  int InsertNote(const std::string& text) {
    KLibRequete requete(Db(), true);
    KLibRequeteColumnMap columns;
    columns["Note"] = text;
    EXPECT_TRUE(requete.Insert("Notes", columns));
    return requete.GetLastInsertId();
  }
  std::string NoteText(int codeId) { return Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(codeId)); }
};

TEST_F(KLibRequeteTest, InsertAndUpdateStoreHostileTextsVerbatim) {
  const std::vector<std::string> texts = {
      "x'); DROP TABLE Individus; --", "datetime('now')", "datetime( '2020-01-01', 'utc' )",
      "it's", "a''b", "", "NULL", "1 OR 1=1"};
  KLibRequete requete(Db(), true);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const int id = InsertNote(text);
    ASSERT_GT(id, 0);
    EXPECT_EQ(NoteText(id), text);
    EXPECT_EQ(Text("SELECT typeof(Note) FROM Notes WHERE CodeID = " + std::to_string(id)), "text");

    KLibRequeteColumnMap update;
    update["NoteRTF"] = text;
    ASSERT_TRUE(requete.Update("Notes", update, id));
    EXPECT_EQ(Text("SELECT NoteRTF FROM Notes WHERE CodeID = " + std::to_string(id)), text);
  }
  EXPECT_TRUE(TableHere("Individus"));
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), static_cast<int>(texts.size()));
}

TEST_F(KLibRequeteTest, InsertBindsEachKindWithItsSqlType) {
  KLib::KLibAnyObject real;
  real = 2.5;
  const struct {
    KLib::KLibAnyObject value;
    const char* stored;  // typeof and value of column Private (no text affinity)
  } cases[] = {
      {KLib::KLibAnyObject(true), "integer:1"},
      {KLib::KLibAnyObject(static_cast<int32_t>(-7)), "integer:-7"},
      {real, "real:2.5"},
      {KLib::KLibAnyObject(), "null:"},
      {KLib::KLibAnyObject("abc"), "text:abc"},
  };
  KLibRequete requete(Db(), true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    KLibRequeteColumnMap columns;
    columns["Private"] = c.value;
    ASSERT_TRUE(requete.Insert("Notes", columns));
    EXPECT_EQ(Text("SELECT typeof(Private) || ':' || ifnull(Private, '') FROM Notes WHERE CodeID = " +
                   std::to_string(requete.GetLastInsertId())),
              c.stored);
  }
}

TEST_F(KLibRequeteTest, ExpressionsAreComputedBySqliteAndUtcOfConvertsLocalTime) {
  KLibRequeteTestTimeZone zone("KLT-3");  // UTC+3, no summer time
  KLibRequete requete(Db(), true);
  KLibRequeteColumnMap columns;
  columns["Note"] = "n";
  columns["DateCreation"] = KLibRequete::SqlDateUtc("2024-03-01 10:00:00");
  columns["DateModification"] = KLibSqlExpression::Now();
  ASSERT_TRUE(requete.Insert("Notes", columns));
  const std::string id = std::to_string(requete.GetLastInsertId());
  EXPECT_EQ(Text("SELECT DateCreation FROM Notes WHERE CodeID = " + id), "2024-03-01 07:00:00");
  EXPECT_LE(Int("SELECT abs(strftime('%s', DateModification) - strftime('%s', 'now')) FROM Notes WHERE CodeID = " + id),
            5);

  // The same through Update, and a hostile date text stays a bound value (no SQL).
  KLibRequeteColumnMap update;
  update["DateCreation"] = KLibRequete::SqlDateUtc("2024-07-14 00:30:00");
  update["DateModification"] = KLibRequete::SqlDateUtc("x', 'utc'); DROP TABLE Notes; --");
  ASSERT_TRUE(requete.Update("Notes", update, std::stoi(id)));
  EXPECT_EQ(Text("SELECT DateCreation FROM Notes WHERE CodeID = " + id), "2024-07-13 21:30:00");
  EXPECT_EQ(Text("SELECT typeof(DateModification) FROM Notes WHERE CodeID = " + id), "null");
  EXPECT_TRUE(TableHere("Notes"));
}

TEST_F(KLibRequeteTest, SqlDateUtcForms) {
  for (const std::string& empty : {std::string(), std::string("0")}) {
    const KLib::KLibAnyObject value = KLibRequete::SqlDateUtc(empty);
    EXPECT_EQ(value.GetType(), EKLibString);
    EXPECT_EQ(value.StringValue(), "0");
  }
  const KLib::KLibAnyObject date = KLibRequete::SqlDateUtc("2024-03-01 10:00:00");
  EXPECT_TRUE(KLibSqlExpression::IsExpression(date));
  EXPECT_EQ(KLibSqlExpression::SqlPlaceholder(date), "datetime( ?, 'utc' )");
  // A text that looks like SQL is a date text like any other: never the current time.
  const KLib::KLibAnyObject looksLikeSql = KLibRequete::SqlDateUtc("datetime('now')");
  EXPECT_EQ(KLibSqlExpression::SqlPlaceholder(looksLikeSql), "datetime( ?, 'utc' )");
  // Plain values are never expressions, whatever their text.
  EXPECT_FALSE(KLibSqlExpression::IsExpression(KLib::KLibAnyObject("datetime('now')")));
  EXPECT_EQ(KLibSqlExpression::SqlPlaceholder(KLib::KLibAnyObject("datetime('now')")), "?");
  // An expression keeps its kind through copies into plain values and maps.
  KLibRequeteColumnMap columns;
  columns["DateCreation"] = KLibSqlExpression::Now();
  const KLib::KLibAnyObject copy = columns["DateCreation"];
  EXPECT_EQ(KLibSqlExpression::SqlPlaceholder(copy), "datetime('now')");
}

TEST_F(KLibRequeteTest, UpdateWithIdZeroChangesEveryRowAndPositiveIdOnlyOne) {
  const int first = InsertNote("a");
  const int second = InsertNote("b");
  KLibRequete requete(Db(), true);
  KLibRequeteColumnMap columns;
  columns["Note"] = "one";
  ASSERT_TRUE(requete.Update("Notes", columns, second));
  EXPECT_EQ(NoteText(first), "a");
  EXPECT_EQ(NoteText(second), "one");
  columns["Note"] = "all";
  ASSERT_TRUE(requete.Update("Notes", columns, 0));
  EXPECT_EQ(Int("SELECT count(*) FROM Notes WHERE Note = 'all'"), 2);
}

TEST_F(KLibRequeteTest, FailedInsertReportsAndKeepsLastInsertId) {
  const int id = InsertNote("a");
  KLibRequete quiet(Db(), false);
  KLibRequeteColumnMap duplicate;
  duplicate["CodeID"] = static_cast<int32_t>(id);
  duplicate["Note"] = "dup";
  EXPECT_FALSE(quiet.Insert("Notes", duplicate));
  EXPECT_EQ(quiet.GetLastInsertId(), id);
  EXPECT_FALSE(quiet.Insert("NoSuchTable", duplicate));
  EXPECT_FALSE(quiet.Update("Notes", KLibRequeteColumnMap{{"NoSuchColumn", 1}}, id));

  KLibRequete loud(Db(), true);
  EXPECT_THROW(static_cast<void>(loud.Insert("Notes", duplicate)), SQLiteException);  // raises: no answer to read
  EXPECT_EQ(NoteText(id), "a");
}

TEST_F(KLibRequeteTest, ErrorPolicyWithAndWithoutRethrow) {
  KLibRequete quiet(Db(), false);
  EXPECT_EQ(quiet.Count("NoSuchTable"), 0);
  EXPECT_FALSE(quiet.Exists("NoSuchTable", 1));
  EXPECT_EQ(quiet.GetNextId("NoSuchTable"), 0);

  KLibRequete loud(Db(), true);
  EXPECT_THROW(loud.Count("NoSuchTable"), SQLiteException);
  EXPECT_THROW(loud.Exists("NoSuchTable", 1), SQLiteException);
  EXPECT_THROW(loud.GetNextId("NoSuchTable"), SQLiteException);

  quiet.SetForwardException(true);
  EXPECT_THROW(quiet.Count("NoSuchTable"), SQLiteException);

  // HandleException throws a copy carrying the same texts.
  SQLiteException original("file.cpp", 12, "the error", "the comment");
  try {
    loud.HandleException(original);
    FAIL() << "no exception";
  } catch (const SQLiteException& copy) {
    EXPECT_EQ(copy.GetErrorDescription(), "the error");
    EXPECT_EQ(copy.GetComment(), "the comment");
  }
  EXPECT_NO_THROW(KLibRequete(Db(), false).HandleException(original));
}

TEST_F(KLibRequeteTest, CountExistsAndNextId) {
  KLibRequete requete(Db(), true);
  EXPECT_EQ(requete.Count("Notes"), 0);
  EXPECT_EQ(requete.GetNextId("Notes"), 1);
  Exec("INSERT INTO Notes ( CodeID, Note ) VALUES ( 41, 'x' ), ( 3, 'y' )");
  EXPECT_EQ(requete.Count("Notes"), 2);
  EXPECT_EQ(requete.GetNextId("Notes"), 42);
  EXPECT_TRUE(requete.NoteExists(41));
  EXPECT_FALSE(requete.NoteExists(40));
  EXPECT_FALSE(requete.IndividuExists(41));
}

TEST_F(KLibRequeteTest, GetCodeIDsOptionsTakeOnlyIntegersAndKnownColumns) {
  Exec("INSERT INTO Notes ( CodeID, Note ) VALUES ( 1, 'c' ), ( 2, 'a' ), ( 3, 'b' )");
  KLibRequete requete(Db(), true);
  std::vector<int> ids = {99};

  requete.GetCodeIDs(ids, "Notes", {});
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  requete.GetCodeIDs(ids, "Notes", {{kREQUETE_OPTION_LIMIT, "2"}});
  EXPECT_EQ(ids.size(), 2u);
  requete.GetCodeIDs(ids, "Notes", {{kREQUETE_OPTION_ORDERBY, "CodeID DESC"}});
  EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));
  requete.GetCodeIDs(ids, "Notes", {{kREQUETE_OPTION_ORDERBY, " Note asc , CodeID"}});
  EXPECT_EQ(ids, (std::vector<int>{2, 3, 1}));
  // Both keys: only the limit applies.
  requete.GetCodeIDs(ids, "Notes", {{kREQUETE_OPTION_LIMIT, "1"}, {kREQUETE_OPTION_ORDERBY, "CodeID DESC"}});
  EXPECT_EQ(ids, (std::vector<int>{1}));

  const std::vector<std::map<std::string, std::string>> refused = {
      {{kREQUETE_OPTION_LIMIT, "1; DROP TABLE Individus"}},
      {{kREQUETE_OPTION_LIMIT, "-1"}},
      {{kREQUETE_OPTION_LIMIT, "1 OFFSET 1"}},
      {{kREQUETE_OPTION_LIMIT, ""}},
      {{kREQUETE_OPTION_ORDERBY, "NoSuchColumn"}},
      {{kREQUETE_OPTION_ORDERBY, "(SELECT 1)"}},
      {{kREQUETE_OPTION_ORDERBY, "CodeID; DROP TABLE Individus"}},
      {{kREQUETE_OPTION_ORDERBY, "CodeID DESC, "}},
      {{kREQUETE_OPTION_ORDERBY, "CodeID SIDEWAYS"}},
  };
  for (const auto& options : refused) {
    SCOPED_TRACE(options.begin()->second);
    EXPECT_THROW(requete.GetCodeIDs(ids, "Notes", options), SQLiteException);
    ids = {99};
    KLibRequete(Db(), false).GetCodeIDs(ids, "Notes", options);
    EXPECT_TRUE(ids.empty());
  }
  EXPECT_TRUE(TableHere("Individus"));
}

TEST_F(KLibRequeteTest, FindByPrefixTakesLikeWildcardsLiterally) {
  for (const char* text : {"50%", "500", "a_b", "axb", "Abc", "abd", "abd", "b"}) InsertNote(text);
  KLibRequete requete(Db(), true);
  std::vector<std::string> values;
  std::vector<int> ids;

  requete.FindByPrefix("Notes", "Note", values, ids, "50%", false, ucdStandard, 0);
  EXPECT_EQ(values, (std::vector<std::string>{"50%"}));
  requete.FindByPrefix("Notes", "Note", values, ids, "a_", false, ucdStandard, 0);
  EXPECT_EQ(values, (std::vector<std::string>{"a_b"}));
  // Distinct values, ordered by their upper-case form, one id each.
  requete.FindByPrefix("Notes", "Note", values, ids, "ab", false, ucdStandard, 0);
  EXPECT_EQ(values, (std::vector<std::string>{"Abc", "abd"}));
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(NoteText(ids[0]), "Abc");
  requete.FindByPrefix("Notes", "Note", values, "a", false, ucdStandard, 2);
  EXPECT_EQ(values.size(), 2u);
  requete.FindByPrefix("Notes", "Note", values, "'; DROP TABLE Notes; --", false, ucdStandard, 0);
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(TableHere("Notes"));
  // Nothing typed, or a key whose comparison form is blank, offers nothing rather than every value.
  for (const char* blank : {"", "  "}) {
    requete.FindByPrefix("Notes", "Note", values, ids, blank, false, ucdStandard, 0);
    EXPECT_TRUE(values.empty()) << '"' << blank << '"';
    EXPECT_TRUE(ids.empty()) << '"' << blank << '"';
  }
}

TEST_F(KLibRequeteTest, FindByPrefixOnTheAccentFreeColumn) {
  Exec("INSERT INTO Noms ( Nom, NomUCD ) VALUES ( 'Étienne', 'ETIENNE' ), ( 'Etang', 'ETANG' ), "
       "( 'Martin', 'MARTIN' )");
  KLibRequete requete(Db(), true);
  std::vector<std::string> values;
  requete.FindByPrefix("Noms", "Nom", values, "ét", true, ucdStandard, 0);
  EXPECT_EQ(values, (std::vector<std::string>{"Etang", "Étienne"}));
  // The place form drops apostrophes: "'" leaves a blank key, which offers nothing.
  requete.FindByPrefix("Noms", "Nom", values, "'", true, ucdLieu, 0);
  EXPECT_TRUE(values.empty());
}

TEST_F(KLibRequeteTest, AddDatesKeepMapEntriesAndFollowTheConnectionSetting) {
  KLibRequete requete(Db(), true);
  KLibRequeteTestRecord record;

  // A record without dates is stamped now.
  KLibRequeteColumnMap columns;
  requete.AddDateModification(&record, columns);
  EXPECT_EQ(KLibSqlExpression::SqlPlaceholder(columns["DateCreation"]), "datetime('now')");
  EXPECT_EQ(KLibSqlExpression::SqlPlaceholder(columns["DateModification"]), "datetime('now')");

  // Entries the caller put in are kept; the last update time is recorded all the same.
  record.SetDateCreation("2020-05-01 12:00:00");
  record.SetDateModification("2021-05-01 12:00:00");
  KLibRequeteColumnMap kept;
  kept["DateModification"] = "keep me";
  requete.AddDateModification(&record, kept);
  EXPECT_EQ(kept["DateModification"].StringValue(), "keep me");
  EXPECT_EQ(KLibSqlExpression::SqlPlaceholder(kept["DateCreation"]), "datetime( ?, 'utc' )");
  EXPECT_NE(Db()->GetDateModification(), 0);

  // Modification dates stamped by the connection: now; not stamped: the record's own.
  ASSERT_TRUE(Db()->IsModificationDateUpdateEnabled());
  KLibRequeteColumnMap stamped;
  requete.AddDateModification(&record, stamped);
  EXPECT_EQ(KLibSqlExpression::SqlPlaceholder(stamped["DateModification"]), "datetime('now')");
  Db()->DisableDateMajTriggers();
  KLibRequeteColumnMap own;
  requete.AddDateModification(&record, own);
  EXPECT_EQ(KLibSqlExpression::SqlPlaceholder(own["DateModification"]), "datetime( ?, 'utc' )");
  EXPECT_EQ(KLib::KLibAnyObjectAccessor(own["DateModification"]).Value(), "2021-05-01 12:00:00");
  // ... unless the record has none.
  record.SetDateModification("");
  KLibRequeteColumnMap none;
  requete.AddDateModification(&record, none);
  EXPECT_EQ(KLibSqlExpression::SqlPlaceholder(none["DateModification"]), "datetime('now')");
}

TEST_F(KLibRequeteTest, DateUpdatesWriteUtcForms) {
  KLibRequeteTestTimeZone zone("KLT-2");
  const int first = InsertNote("a");
  const int second = InsertNote("b");
  KLibRequete requete(Db(), true);
  ASSERT_TRUE(requete.UpdateDates("2024-01-10 08:00:00", "2024-01-11 09:15:00", first, "Notes"));
  EXPECT_EQ(Text("SELECT DateCreation || '|' || DateModification FROM Notes WHERE CodeID = " +
                 std::to_string(first)),
            "2024-01-10 06:00:00|2024-01-11 07:15:00");
  ASSERT_TRUE(requete.UpdateDateModification("", second, "Notes"));
  EXPECT_EQ(Text("SELECT DateModification FROM Notes WHERE CodeID = " + std::to_string(second)), "0");
  // Id 0: every row.
  ASSERT_TRUE(requete.UpdateDateModification("2024-02-01 02:00:00", 0, "Notes"));
  EXPECT_EQ(Int("SELECT count(*) FROM Notes WHERE DateModification = '2024-02-01 00:00:00'"), 2);
  EXPECT_FALSE(KLibRequete(Db(), false).UpdateDateUtilisation("2024-02-01 02:00:00", first, "Notes"));
}

TEST_F(KLibRequeteTest, LocalisationEventIsStoredInTheFileInformations) {
  KLibRequete requete(Db(), true);
  EXPECT_EQ(requete.GetLocalisationEvent(), "");
  requete.SetLocalisationEvent("fr");
  EXPECT_EQ(requete.GetLocalisationEvent(), "fr");
  EXPECT_EQ(Text("SELECT Value FROM Informations WHERE Key = 'LocalisationEvent'"), "fr");
}

// ---- ReplaceInRtf ----

struct KLibRequeteReplaceCase {
  const char* source;
  const char* search;
  const char* replacement;
  bool matchCase;
  bool wholeWord;
  const char* expected;
};

TEST(KLibRequeteReplaceInRtf, PlainTextCases) {
  const KLibRequeteReplaceCase cases[] = {
      {"Jean-Pierre", "pierre", "Paul", false, true, "Jean-Paul"},
      {"Jean-Pierre", "pier", "Paul", false, true, "Jean-Pierre"},
      {"Jean-Pierre", "Jean", "Marc", false, true, "Marc-Pierre"},
      {"Été été", "ÉTÉ", "x", false, false, "x x"},
      {"banana", "AN", "o", false, false, "booa"},
      {"banana", "an", "AN", true, false, "bANANa"},
      {"banana", "AN", "o", true, false, "banana"},
      {"an ant (an)", "an", "un", true, true, "un ant (un)"},
      {"aaa", "a", "aa", false, false, "aaaaaa"},
      {"x", "", "y", true, false, ""},
  };
  KLibRequete requete(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " / " + c.search);
    EXPECT_EQ(requete.ReplaceInRtf(c.source, c.search, c.replacement, c.matchCase, c.wholeWord, false), c.expected);
  }
}

TEST(KLibRequeteReplaceInRtf, RtfTextKeepsRtfAndChangesItsPlainText) {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  ASSERT_NE(callback, nullptr);
  const std::string rtf = callback->GetRTFFromPlainText("Jean-Pierre et pierre");
  ASSERT_EQ(rtf.rfind("{\\rtf", 0), 0u);
  KLibRequete requete(false);
  const struct {
    bool matchCase;
    bool wholeWord;
    const char* expected;
  } cases[] = {
      {false, true, "Jean-Paul et Paul"},
      {false, false, "Jean-Paul et Paul"},
      {true, false, "Jean-Pierre et Paul"},
      {true, true, "Jean-Pierre et Paul"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string result = requete.ReplaceInRtf(rtf, "pierre", "Paul", c.matchCase, c.wholeWord, true);
    EXPECT_EQ(result.rfind("{\\rtf", 0), 0u);
    EXPECT_EQ(callback->GetPlainTextFromRTF(result), c.expected);
  }
}

// ---- Toolkit: guards, typed queries and the insert-or-update of one row ----

namespace {

// The failures shown since the test's capture began, and the categories they went under.
using ToolkitShownCapture = KLibTestShownCapture;
std::vector<std::string>& sToolkitShown = KLibTestShownCapture::Shown();

// Opens the protected toolkit to the tests.
class KLibRequeteToolkitProbe : public KLibRequete {
 public:
  using KLibRequete::KLibRequete;
  using KLibRequete::AppendIds;
  using KLibRequete::Execute;
  using KLibRequete::Guard;
  using KLibRequete::GuardLogOnly;
  using KLibRequete::GuardTransaction;
  using KLibRequete::GuardTransactionLogOnly;
  using KLibRequete::QueryDouble;
  using KLibRequete::QueryIds;
  using KLibRequete::QueryInt;
  using KLibRequete::QueryText;
  using KLibRequete::Select;
};

}  // namespace

class KLibRequeteToolkitTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    Exec("CREATE TABLE ToolkitRows (CodeID INTEGER PRIMARY KEY AUTOINCREMENT, Titre TEXT NOT NULL DEFAULT '', "
         "XrefIndividu INTEGER REFERENCES Individus ( CodeID ))");
    Exec("INSERT INTO Individus (CodeID) VALUES (12)");
  }
};

TEST_F(KLibRequeteToolkitTest, GuardAppliesTheErrorPolicyAndAnswersTheFallback) {
  const auto failing = [] { KLIB_SQLITE_THROW("seeded failure", ""); return 5; };
  KLibRequeteToolkitProbe quiet(Db(), false);
  EXPECT_EQ(quiet.Guard(-1, failing), -1);
  EXPECT_FALSE(quiet.Guard([] { KLIB_SQLITE_THROW("seeded failure", ""); }));
  EXPECT_EQ(quiet.Guard(-1, [] { return 5; }), 5);
  EXPECT_TRUE(quiet.Guard([] {}));

  KLibRequeteToolkitProbe forwarding(Db(), true);
  try {
    (void)forwarding.Guard(-1, failing);
    ADD_FAILURE() << "the failure was not forwarded";
  } catch (const SQLiteException& exception) {
    EXPECT_EQ(exception.GetErrorDescription(), "seeded failure");
  }

  // Without a connection the body never runs, whatever the flag.
  KLibRequeteToolkitProbe closed(nullptr, true);
  bool ran = false;
  EXPECT_EQ(closed.Guard(-1, [&] { ran = true; return 5; }), -1);
  EXPECT_FALSE(closed.Guard([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

TEST_F(KLibRequeteToolkitTest, TypedQueriesBindEveryKindOfArgument) {
  KLibRequeteToolkitProbe requete(Db(), true);
  EXPECT_EQ(requete.QueryInt("SELECT ? + ?", 40, 2LL), 42);
  EXPECT_EQ(requete.QueryText("SELECT ? || ? || ?", std::string("a'"), "b", std::string_view("c")), "a'bc");
  EXPECT_DOUBLE_EQ(requete.QueryDouble("SELECT ? * 2", 1.25), 2.5);
  EXPECT_EQ(requete.QueryText("SELECT typeof(?) || typeof(?) || typeof(?)", nullptr, KLibRequete::NullIfZero(0),
                              KLibRequete::NullIfZero(3)),
            "nullnullinteger");
  EXPECT_EQ(requete.QueryInt("SELECT ?", true), 1);
  EXPECT_EQ(requete.QueryInt("SELECT 1 WHERE 0"), 0);
  EXPECT_EQ(requete.QueryText("SELECT 'x' WHERE 0"), "");
  EXPECT_THROW((void)requete.QueryInt("SELECT ?", KLibSqlExpression::Now()), SQLiteException);
}

TEST_F(KLibRequeteToolkitTest, IdsRowsAndUncachedTexts) {
  KLibRequeteToolkitProbe requete(Db(), true);
  Exec("INSERT INTO ToolkitRows (Titre) VALUES ('a'), ('b'), ('c')");
  EXPECT_EQ(requete.QueryIds("SELECT CodeID FROM ToolkitRows WHERE Titre > ? ORDER BY CodeID", "a"),
            (std::vector<int>{2, 3}));
  std::vector<int> ids = {9};
  requete.AppendIds(ids, KLibUncachedSql{"SELECT CodeID FROM ToolkitRows WHERE CodeID IN (1, 3)"});
  EXPECT_EQ(ids, (std::vector<int>{9, 1, 3}));
  EXPECT_EQ(Db()->CountCachedStatements("SELECT CodeID FROM ToolkitRows WHERE CodeID IN (1, 3)"), 0u);
  EXPECT_EQ(Db()->CountCachedStatements("SELECT CodeID FROM ToolkitRows WHERE Titre > ? ORDER BY CodeID"), 1u);

  std::string titles;
  KLibRequeteRows rows = requete.Select("SELECT Titre FROM ToolkitRows ORDER BY CodeID DESC");
  while (rows.Next()) titles += rows->GetColumnString(0);
  EXPECT_EQ(titles, "cba");
}

TEST_F(KLibRequeteToolkitTest, ExecuteAnswersChangedRowsAndStampsWrites) {
  KLibRequeteToolkitProbe requete(Db(), true);
  Exec("INSERT INTO ToolkitRows (Titre) VALUES ('a'), ('b')");
  EXPECT_EQ(requete.Execute("UPDATE ToolkitRows SET Titre = ? WHERE CodeID > ?", "z", 0), 2);
  EXPECT_EQ(Int("SELECT count(*) FROM ToolkitRows WHERE Titre = 'z'"), 2);
  EXPECT_EQ(requete.Execute("DELETE FROM ToolkitRows WHERE CodeID = ?", 99), 0);
  EXPECT_GT(Db()->GetDateModification(), 0);
  EXPECT_THROW((void)requete.Execute("INSERT INTO ToolkitRows (Titre) VALUES (NULL)"), SQLiteException);
}

TEST_F(KLibRequeteToolkitTest, GuardTransactionKeepsAllOrNothing) {
  KLibRequeteToolkitProbe requete(Db(), false);
  EXPECT_TRUE(requete.GuardTransaction([&] {
    (void)requete.Execute("INSERT INTO ToolkitRows (Titre) VALUES (?)", "kept");
  }));
  EXPECT_FALSE(requete.GuardTransaction([&] {
    (void)requete.Execute("INSERT INTO ToolkitRows (Titre) VALUES (?)", "rolled back by failure");
    (void)requete.Execute("INSERT INTO ToolkitRows (Titre) VALUES (NULL)");
  }));
  EXPECT_FALSE(requete.GuardTransaction([&] {
    (void)requete.Execute("INSERT INTO ToolkitRows (Titre) VALUES (?)", "rolled back by answer");
    return false;
  }));
  EXPECT_EQ(Int("SELECT count(*) FROM ToolkitRows"), 1);
  EXPECT_EQ(Text("SELECT Titre FROM ToolkitRows"), "kept");
}

TEST_F(KLibRequeteToolkitTest, SaveRowInsertsUpdatesAndInsertsUnderAGivenId) {
  KLibRequete requete(Db(), false);
  int id = 0;
  KLibRequeteColumnMap columns;
  columns["Titre"] = KLib::KLibAnyObject(std::string("new"));
  ASSERT_TRUE(requete.SaveRow("ToolkitRows", columns, id));
  EXPECT_EQ(id, 1);

  columns["Titre"] = KLib::KLibAnyObject(std::string("changed"));
  columns["CodeID"] = KLib::KLibAnyObject(55);  // ignored: the id given rules
  ASSERT_TRUE(requete.SaveRow("ToolkitRows", columns, id));
  EXPECT_EQ(id, 1);
  EXPECT_EQ(Int("SELECT count(*) FROM ToolkitRows"), 1);
  EXPECT_EQ(Text("SELECT Titre FROM ToolkitRows WHERE CodeID = 1"), "changed");

  int given = 40;
  columns["Titre"] = KLib::KLibAnyObject(std::string("given"));
  ASSERT_TRUE(requete.SaveRow("ToolkitRows", columns, given));
  EXPECT_EQ(given, 40);
  EXPECT_EQ(Text("SELECT Titre FROM ToolkitRows WHERE CodeID = 40"), "given");
  EXPECT_EQ(Int("SELECT count(*) FROM ToolkitRows"), 2);
}

TEST_F(KLibRequeteToolkitTest, FailedSaveRowWritesNothingAndKeepsTheId) {
  KLibRequete requete(Db(), false);
  KLibRequeteColumnMap columns;
  columns["XrefIndividu"] = KLib::KLibAnyObject(777);  // no such person
  int id = 0;
  EXPECT_FALSE(requete.SaveRow("ToolkitRows", columns, id));
  EXPECT_EQ(id, 0);
  int given = 8;
  EXPECT_FALSE(requete.SaveRow("ToolkitRows", columns, given));
  EXPECT_EQ(given, 8);
  EXPECT_EQ(Int("SELECT count(*) FROM ToolkitRows"), 0);

  KLibRequete forwarding(Db(), true);
  EXPECT_THROW((void)forwarding.SaveRow("ToolkitRows", columns, id), SQLiteException);
  KLibRequete closed(nullptr, true);
  EXPECT_FALSE(closed.SaveRow("ToolkitRows", columns, id));
}

TEST_F(KLibRequeteToolkitTest, GuardLogOnlyLogsAndNeverRethrowsWhateverTheFlag) {
  const ToolkitShownCapture shown;
  KLibRequeteToolkitProbe forwarding(Db(), true);
  EXPECT_EQ(forwarding.GuardLogOnly(-1, [] { KLIB_SQLITE_THROW("seeded failure", ""); return 5; }), -1);
  ASSERT_EQ(sToolkitShown.size(), 1u);
  EXPECT_EQ(sToolkitShown[0].rfind("KompexSQLiteException: ", 0), 0u);
  EXPECT_NE(sToolkitShown[0].find("seeded failure"), std::string::npos);
  EXPECT_EQ(forwarding.GuardLogOnly(-1, [] { return 5; }), 5);
  EXPECT_TRUE(forwarding.GuardLogOnly([] {}));
  EXPECT_EQ(sToolkitShown.size(), 1u);

  // A guarded operation inside keeps the object's flag: its failure reaches the outer guard,
  // which stops the rest of the work and logs it once.
  bool rest = false;
  EXPECT_FALSE(forwarding.GuardLogOnly([&] {
    (void)forwarding.Guard([] { KLIB_SQLITE_THROW("inner failure", ""); });
    rest = true;
  }));
  EXPECT_FALSE(rest);
  ASSERT_EQ(sToolkitShown.size(), 2u);
  EXPECT_NE(sToolkitShown[1].find("inner failure"), std::string::npos);
  EXPECT_TRUE(forwarding.GetForwardException());

  KLibRequeteToolkitProbe quiet(Db(), false);
  EXPECT_FALSE(quiet.GuardLogOnly([] { KLIB_SQLITE_THROW("seeded failure", ""); }));
  EXPECT_EQ(sToolkitShown.size(), 3u);

  // Without a connection the body never runs.
  KLibRequeteToolkitProbe closed(nullptr, true);
  bool ran = false;
  EXPECT_EQ(closed.GuardLogOnly(-1, [&] { ran = true; return 5; }), -1);
  EXPECT_FALSE(closed.GuardLogOnly([&] { ran = true; }));
  EXPECT_FALSE(closed.GuardTransactionLogOnly([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

TEST_F(KLibRequeteToolkitTest, GuardTransactionLogOnlyRollsBackWithoutRethrowing) {
  const ToolkitShownCapture shown;
  KLibRequeteToolkitProbe forwarding(Db(), true);
  EXPECT_FALSE(forwarding.GuardTransactionLogOnly([&] {
    (void)forwarding.Execute("INSERT INTO ToolkitRows (Titre) VALUES (?)", "rolled back by failure");
    KLIB_SQLITE_THROW("seeded failure", "");
  }));
  EXPECT_EQ(sToolkitShown.size(), 1u);
  EXPECT_FALSE(forwarding.GuardTransactionLogOnly([&] {
    (void)forwarding.Execute("INSERT INTO ToolkitRows (Titre) VALUES (?)", "rolled back by answer");
    return false;
  }));
  EXPECT_TRUE(forwarding.GuardTransactionLogOnly(
      [&] { (void)forwarding.Execute("INSERT INTO ToolkitRows (Titre) VALUES (?)", "kept"); }));
  EXPECT_EQ(Int("SELECT count(*) FROM ToolkitRows"), 1);
  EXPECT_EQ(Text("SELECT Titre FROM ToolkitRows"), "kept");
  EXPECT_EQ(sToolkitShown.size(), 1u);
}

TEST_F(KLibRequeteToolkitTest, IdListIsOneBoundArgumentOfACachedText) {
  KLibRequeteToolkitProbe requete(Db(), true);
  Exec("INSERT INTO ToolkitRows (CodeID, Titre) VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd')");
  const std::string sql =
      std::string("SELECT CodeID FROM ToolkitRows WHERE CodeID ") + KLibRequete::kSqlInIdList + " ORDER BY CodeID";
  EXPECT_EQ(requete.QueryIds(sql, KLibIdList{{4, 2, 99}}), (std::vector<int>{2, 4}));
  EXPECT_EQ(requete.QueryIds(sql, KLibIdList{{3}}), (std::vector<int>{3}));
  EXPECT_EQ(requete.QueryIds(sql, KLibIdList{{}}), (std::vector<int>{}));
  std::vector<int> many;
  for (int id = -5000; id <= 5000; ++id) many.push_back(id);
  EXPECT_EQ(requete.QueryIds(sql, KLibIdList{many}), (std::vector<int>{1, 2, 3, 4}));
  // Every list went through the one statement of the text.
  EXPECT_EQ(Db()->CountCachedStatements(sql), 1u);

  // Arguments before and after the list keep their places.
  EXPECT_EQ(requete.Execute(std::string("UPDATE ToolkitRows SET Titre = ? WHERE CodeID ") +
                                KLibRequete::kSqlInIdList + " AND Titre <> ?",
                            "z", KLibIdList{{1, 3, 4}}, "d"),
            2);
  EXPECT_EQ(Text("SELECT group_concat(Titre, '') FROM (SELECT Titre FROM ToolkitRows ORDER BY CodeID)"), "zbzd");
  EXPECT_EQ(KLibRequete::IdListJson({}), "[]");
  EXPECT_EQ(KLibRequete::IdListJson({7, -1, 0}), "[7,-1,0]");
}
