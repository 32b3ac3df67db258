// The state machine of the GEDCOM parse pass: top level, header, unknown sections, the level
// rule, the stacks, fatal lines and cross-reference identifiers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLibGedcomParserTestSupport.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibNote.h"
#include "model/KLibObjetDb.h"
#include "model/KLibSource.h"
#include "sqlite/SQLiteStatement.h"

class KLibGedcomStateMachineTest : public ::testing::Test {
 protected:
  KLibGedcomTestDir mDir;
  KLibGedcomTestLog mLog;

  // A parser on the lines, input opened and the parse started (no pre-parse).
  std::unique_ptr<KLibGedcomParser> Start(const std::vector<std::string>& lines, const std::string& eol = "\n") {
    auto parser = std::make_unique<KLibGedcomParser>(mDir.Write("sm.ged", KLibGedcomTestLines(lines, eol)), nullptr);
    EXPECT_TRUE(KLibGedcomTestOpenInput(*parser));
    parser->StartParsing();
    return parser;
  }
  static int Run(KLibGedcomParser& parser) {
    EKLibGedcomStep answer;
    while ((answer = parser.ParseStep()) == kGedcomStepGoOn) {
    }
    return answer;
  }
};

TEST_F(KLibGedcomStateMachineTest, RecordsWithoutHandlersAreSkippedAsUnknownTags) {
  auto parser = Start({"0 HEAD", "1 CHAR UTF-8", "0 @U1@ _UNK", "1 BIRT", "2 DATE 1900", "3 XYZ a", "0 @SUB1@ SUBM",
                       "1 NAME Someone", "2 _X deep", "0 _PLAC Paris", "1 MAP", "0 TRLR"});
  EXPECT_EQ(Run(*parser), 0);
  EXPECT_TRUE(parser->IsTrailerReached());
  EXPECT_EQ(mLog.Count("Ignored tag"), 3);
  EXPECT_TRUE(mLog.Has("[Ligne 3] : Ignored tag _UNK -> EndStateGoToUnknownSection ( 0 @U1@ _UNK )"));
  EXPECT_TRUE(mLog.Has("[Ligne 7] : Ignored tag SUBM -> EndStateGoToUnknownSection ( 0 @SUB1@ SUBM )"));
  EXPECT_TRUE(mLog.Has("[Ligne 10] : Ignored tag _PLAC -> EndStateGoToUnknownSection ( 0 _PLAC Paris )"));
  // Back at the top level with empty stacks.
  EXPECT_EQ(parser->GetStateDepth(), 0u);
  EXPECT_EQ(parser->GetExpectedLevel(), 0);
  EXPECT_TRUE(parser->GetCurrentState() == &KLibGedcomParser::OnTopLevel);
}

TEST_F(KLibGedcomStateMachineTest, FatalLinesNameTheirLine) {
  struct Case {
    std::vector<std::string> lines;
    std::string message;
    int fatalError;
  };
  const std::vector<Case> cases = {
      {{"0 HEAD", "0 @S1@ SUBM", "1NAME x", "0 TRLR"}, "[Ligne 3] : <fatal error> malformed GEDCOM ( 1NAME x ) ", 1},
      {{"0 HEAD", "0001 X", "0 TRLR"}, "[Ligne 2] : <fatal error> malformed GEDCOM ( 0001 X ) ", 1},
      {{"0 HEAD", "1 CHAR ANSI", "  ", "0 TRLR"}, "[Ligne 3] : <fatal error> malformed GEDCOM (    ) ", 1},
      {{"1 HEAD", "0 TRLR"}, "[Ligne 1] : <internal error> Reached toplevel with a non-zero level ( 1 HEAD )", 0},
      {{"0 HEAD", "0 @X1@ SUBM", "1 NAME", "3 DEEP", "2 _X", "0 TRLR", "0 TRLR"}, "", 0},
  };
  for (const Case& c : cases) {
    KLibGedcomTestLog log;
    auto parser = Start(c.lines);
    const int answer = Run(*parser);
    if (c.message.empty()) {
      EXPECT_EQ(answer, 0);
      continue;
    }
    EXPECT_EQ(answer, 2) << c.message;
    EXPECT_TRUE(log.Has(c.message)) << log.Text();
    EXPECT_EQ(parser->GetFatalError(), c.fatalError);
  }
}

TEST_F(KLibGedcomStateMachineTest, HeaderSettings) {
  {
    // GSP without CHAR: CP1252 at the end of the header, and the missing CHAR is logged.
    auto parser = Start({"0 HEAD", "1 SOUR GSP", "2 VERS 5", "0 TRLR"});
    EXPECT_EQ(Run(*parser), 0);
    EXPECT_EQ(parser->GetEncoding(), "CP1252");
    EXPECT_EQ(parser->GetSourceProgram(), "GSP");
    EXPECT_EQ(parser->GetSourceVersion(), 5);
    EXPECT_TRUE(mLog.Has("[Ligne 4] : Gedcom with no CHAR encoding defined"));
    EXPECT_TRUE(mLog.Has("[Ligne 2] : Gedcom generated with : GSP"));
  }
  {
    auto parser = Start({"0 HEAD", "1 SOUR Kelvorá", "2 VERS 2017", "2 CORP Team", "2 NAME Other", "1 CHAR ansel",
                         "0 TRLR"});
    EXPECT_EQ(Run(*parser), 0);
    EXPECT_TRUE(parser->IsFromKelvora());
    EXPECT_TRUE(parser->AbbrHoldsTitle());
    EXPECT_EQ(parser->GetSourceVersion(), 17);
    EXPECT_EQ(parser->GetSourceCorporation(), "Team");
    EXPECT_EQ(parser->GetSourceProgram(), "KELVORA");  // NAME fills only an empty value
    // The parse compares CHAR exactly: lower case is not in the table.
    EXPECT_EQ(parser->GetCharsetName(), "ansel");
    EXPECT_EQ(parser->GetEncoding(), "");
  }
  {
    auto parser = Start({"0 HEAD", "1 SOUR RootsMagic", "1 CHAR   IBM    WINDOWS ", "0 TRLR"});
    EXPECT_EQ(Run(*parser), 0);
    EXPECT_FALSE(parser->IsFromKelvora());
    EXPECT_TRUE(parser->AbbrHoldsTitle());
    EXPECT_EQ(parser->GetCharsetName(), "IBM WINDOWS");
    EXPECT_EQ(parser->GetEncoding(), "CP1252");
  }
}

TEST_F(KLibGedcomStateMachineTest, LevelRuleAndStacks) {
  auto parser = Start({"0 HEAD", "0 @S@ SUBM", "3 DEEP", "0 TRLR"});
  ASSERT_EQ(parser->ParseStep(), kGedcomStepGoOn);  // HEAD
  ASSERT_EQ(parser->ParseStep(), kGedcomStepGoOn);  // SUBM: unknown section at level 1
  EXPECT_TRUE(parser->GetCurrentState() == &KLibGedcomParser::OnUnknownSection);
  EXPECT_EQ(parser->GetExpectedLevel(), 1);

  // A deeper line: the caller is pushed and the unknown section takes the line at its level.
  ASSERT_TRUE(parser->ReadLine());
  KLibGedcomParser::HandlerResult result = KLibGedcomParser::kFatal;
  EXPECT_TRUE(parser->HandleLevelChange(&KLibGedcomParser::OnUnknownSection, nullptr, result));
  EXPECT_EQ(result, KLibGedcomParser::kHandled);
  EXPECT_EQ(parser->GetExpectedLevel(), 3);
  EXPECT_EQ(parser->GetStateDepth(), 2u);  // OnTopLevel and the caller

  // A higher line (handed back by the value reading) pops one state per handler and reaches
  // the top level.
  ASSERT_TRUE(parser->ReadLine());
  EXPECT_EQ(parser->GetLine(), "0 TRLR");
  result = KLibGedcomParser::kFatal;
  EXPECT_TRUE(parser->HandleLevelChange(&KLibGedcomParser::OnUnknownSection, nullptr, result));
  EXPECT_EQ(result, KLibGedcomParser::kHandled);
  EXPECT_TRUE(parser->IsTrailerReached());
  EXPECT_EQ(parser->GetStateDepth(), 0u);

  // Empty stacks: warnings, and failure answers.
  EXPECT_FALSE(parser->PopState(false));
  EXPECT_TRUE(mLog.Has("[Ligne 4] : <warning> StateStack.Pop() on empty storage ( 0 TRLR )"));
  EXPECT_EQ(parser->PopContext().kind, KLibGedcomParser::ContextEntry::kNull);
  EXPECT_EQ(parser->TopContext().kind, KLibGedcomParser::ContextEntry::kNull);
  EXPECT_TRUE(mLog.Has("<warning> ContextStack.Pop() on empty storage ( 0 TRLR )"));
  EXPECT_TRUE(mLog.Has("<warning> ContextStack.Top() on empty storage ( 0 TRLR )"));

  parser->PushContext(KLibGedcomParser::ContextEntry::Flag(true));
  EXPECT_EQ(parser->ContextCount(), 1);
  EXPECT_TRUE(parser->TopContext().flag);
}

TEST_F(KLibGedcomStateMachineTest, UnknownSectionValuesAndContinuations) {
  // A skipped line's continuations are consumed with it: nothing of them reaches the top level.
  auto parser = Start({"0 HEAD", "0 @N1@ _NOTE Hello", "1 CONC world", "1 CONT next", "1 SOUR @S1@", "2 PAGE 3",
                       "0 TRLR"},
                      "\r\n");
  EXPECT_EQ(Run(*parser), 0);
  EXPECT_EQ(mLog.Count("Ignored tag"), 1);
  EXPECT_EQ(parser->GetStateDepth(), 0u);
}

TEST_F(KLibGedcomStateMachineTest, ContextStackOwnsItsRecords) {
  // Records left on the stack are freed with the parser, once each, whatever references to
  // them stand above (ASan checks the leak and the double free).
  using ContextEntry = KLibGedcomParser::ContextEntry;
  auto parser = Start({"0 HEAD", "0 TRLR"});
  parser->PushContext(ContextEntry::Record(std::make_unique<KLibNote>(nullptr, 0)));
  parser->PushContext(parser->TopContext().Reference());
  parser->PushContext(ContextEntry::Null());
  parser->PushContext(ContextEntry::Flag(false));
  EXPECT_EQ(parser->ContextCount(), 4);
  EXPECT_EQ(parser->PopContext().kind, ContextEntry::kFlag);
}

TEST_F(KLibGedcomStateMachineTest, ContextEntriesGiveTheirRecordsOnlyWhenTheyOwnThem) {
  using ContextEntry = KLibGedcomParser::ContextEntry;
  auto owned = std::make_unique<KLibSource>(nullptr, 0);
  KLibSource* source = owned.get();
  ContextEntry entry = ContextEntry::Record(std::move(owned));
  ContextEntry reference = entry.Reference();
  EXPECT_EQ(reference.kind, ContextEntry::kRecord);
  EXPECT_EQ(reference.As<KLibSource>(), source);
  EXPECT_FALSE(reference.OwnsRecord());
  // A reference gives nothing away, and a record of another kind stays its entry's.
  EXPECT_EQ(reference.TakeAs<KLibSource>(), nullptr);
  EXPECT_EQ(entry.TakeAs<KLibNote>(), nullptr);
  ASSERT_TRUE(entry.OwnsRecord());
  const std::unique_ptr<KLibSource> taken = entry.TakeAs<KLibSource>();
  EXPECT_EQ(taken.get(), source);
  EXPECT_FALSE(entry.OwnsRecord());
  EXPECT_EQ(ContextEntry::Record(nullptr).kind, ContextEntry::kNull);
}

class KLibGedcomXrefTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mConnection = KLibDatabaseFiler::CreateMemoryDB(mTestSession.GetSession());
    ASSERT_NE(mConnection, nullptr);
  }
  void TearDown() override {
    if (mConnection) mConnection->CloseDatabase();
  }
  int Int(const std::string& sql) {
    SQLiteStatement statement(mConnection.get());
    return statement.FirstValueInt(sql, -1);
  }

  KLibTestSession mTestSession;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
  KLibGedcomTestDir mDir;
  KLibGedcomTestLog mLog;
};

TEST_F(KLibGedcomXrefTest, IdentifiersGetCodeIdsPerTable) {
  SQLiteStatement(mConnection.get()).SqlStatement("INSERT INTO Individus ( CodeID, Sexe ) VALUES ( 7, 1 )");
  KLibGedcomParser parser(mDir.Write("x.ged", "0 HEAD\n0 TRLR\n"), mConnection.get());
  EXPECT_EQ(parser.GetLogPath(), "");  // a family file in memory has no package folder

  const int i9 = parser.GetCodeIdForXref("@I9@", "Individus");
  EXPECT_EQ(i9, 8);
  EXPECT_EQ(parser.GetCodeIdForXref("@I9@", "Individus"), 8);
  // A new CodeID is not a row yet: the caller makes it before the next one is asked.
  EXPECT_TRUE(parser.CreateEmptyIndividu(i9));
  EXPECT_FALSE(parser.CreateEmptyIndividu(i9));
  EXPECT_EQ(Int("SELECT Sexe FROM Individus WHERE CodeID = 8"), 63);
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE CodeID = 8 AND DateCreation IS NOT NULL"), 1);
  EXPECT_EQ(parser.GetPersonDefined().at(8), false);
  EXPECT_EQ(parser.GetCodeIdForXref("@I10@", "Individus"), 9);

  // The same identifier in two tables: two records.
  const int source = parser.GetCodeIdForXref("@S1@", "Sources");
  const int note = parser.GetCodeIdForXref("@S1@", "Notes");
  EXPECT_EQ(source, 1);
  EXPECT_EQ(note, 1);
  SQLiteStatement(mConnection.get()).SqlStatement("INSERT INTO Notes ( CodeID ) VALUES ( 1 )");
  EXPECT_EQ(parser.GetCodeIdForXref("@N2@", "Notes"), 2);
  EXPECT_EQ(parser.GetCodeIdForXref("@S1@", "Notes"), 1);

  for (const char* bad : {"@", "@@", "I1", "@I1", "I1@"}) EXPECT_EQ(parser.GetCodeIdForXref(bad, "Individus"), 0);
  EXPECT_TRUE(mLog.Has("] : <fatal error> Invalid reference found : '@'"));
  EXPECT_EQ(mLog.Count("Invalid reference found"), 5);
}
