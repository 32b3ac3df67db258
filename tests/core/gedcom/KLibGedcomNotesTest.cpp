// Notes of the GEDCOM import: note records at the top level, pointers to them (whatever the
// order of records in the file), inline notes, research notes, private notes and tags imported
// as note text. The owners are persons held by a small owner handler of the test, which does
// what the owner handlers of the importer do when they meet NOTE, _RECH or a tag to import as
// note text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "KLibGedcomParserTestSupport.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibIndividu.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteStatement.h"

// A parser whose top level also knows the test record "0 _OWNER": a person whose level-1
// lines NOTE, _RECH and _TAGNOTE go to the note starts.
class KLibGedcomNotesTestParser : public KLibGedcomParser {
 public:
  using KLibGedcomParser::KLibGedcomParser;

  struct Owner {
    int xrefNote = 0;
    int xrefNoteRecherche = 0;
    std::string dateCreation;
    std::string dateModification;
  };
  std::vector<Owner> mOwners;
  // The owner being read (its context entry owns it).
  KLibIndividu* mOwner = nullptr;

  StateHandler OwnerState() { return static_cast<StateHandler>(&KLibGedcomNotesTestParser::OnTestOwner); }

  void FinishOwner() {
    if (mOwner == nullptr) return;
    ContextEntry entry = PopContext();
    EXPECT_EQ(entry.record, mOwner);
    mOwners.push_back(Owner{mOwner->GetXrefNote(), mOwner->GetXrefNoteRecherche(), mOwner->GetDateCreation(),
                            mOwner->GetDateModification()});
    mOwner = nullptr;
  }

  HandlerResult OnTestOwner() {
    RewindLine();
    ReadLevel();
    SkipSpaces();
    if (GetLevel() == 0) {
      FinishOwner();
      ReadXref();
      SkipSpaces();
      ReadTag();
      if (GetTag() == "_OWNER") {
        auto owner = std::make_unique<KLibIndividu>(GetConnection(), 0);
        owner->SetDateCreation("");
        owner->SetDateModification("");
        mOwner = owner.get();
        PushContext(ContextEntry::Record(std::move(owner)));
        return kHandled;
      }
      RewindLine();
      // The record started here returns to the owner handler, not to OnTopLevel.
      const size_t depth = GetStateDepth();
      const HandlerResult answer = OnTopLevel();
      if (GetStateDepth() == depth + 1) {
        const StateHandler current = GetCurrentState();
        EXPECT_TRUE(PopState(true));
        PushState(OwnerState());
        PushState(current);
        EXPECT_TRUE(PopState(true));
      }
      return answer;
    }
    ReadTag();
    SkipSpaces();
    if (GetTag() == "NOTE") return StartNoteStructure(OwnerState());
    if (GetTag() == "_RECH") return StartNoteRecherche(OwnerState());
    if (GetTag() == "_TAGNOTE") {
      // Goes one level deeper with the owner pushed, as owners do for a tag setting.
      EXPECT_EQ(EndStateGoToUnknownSection(GetLevel(), OwnerState()), kHandled);
      return BeginTagAsNote("Origine");
    }
    if (GetTag() == "CHAN" || GetTag() == "CREA") {
      // One level deeper with the owner pushed, then the change handler.
      EXPECT_EQ(EndStateGoToUnknownSection(GetLevel(), OwnerState()), kHandled);
      PushState(GetTag() == "CHAN" ? &KLibGedcomParser::OnChan : &KLibGedcomParser::OnCrea);
      EXPECT_TRUE(PopState(true));
    }
    return kHandled;
  }
};

class KLibGedcomNotesTest : public KLibRequeteFileTest {
 protected:
  void TearDown() override {
    mParser.reset();  // before the connection closes
    KLibRequeteFileTest::TearDown();
  }

  // Parses the lines (UTF-8, no pre-parse); the owner handler takes the top level back after
  // every record. Answers the last ParseStep answer.
  int Parse(const std::vector<std::string>& lines) {
    mParser = std::make_unique<KLibGedcomNotesTestParser>(mDir.Write("n.ged", KLibGedcomTestLines(lines, "\n")),
                                                          mConnection.get());
    EXPECT_TRUE(KLibGedcomTestOpenInput(*mParser));
    mParser->SetEncoding("UTF-8");
    mParser->StartParsing();
    EKLibGedcomStep answer;
    do {
      if (mParser->GetCurrentState() == &KLibGedcomParser::OnTopLevel) {
        mParser->PushState(mParser->OwnerState());
        EXPECT_TRUE(mParser->PopState(true));
      }
    } while ((answer = mParser->ParseStep()) == kGedcomStepGoOn);
    return answer;
  }
  const KLibGedcomNotesTestParser::Owner& OwnerAt(size_t i) {
    static const KLibGedcomNotesTestParser::Owner none;
    EXPECT_LT(i, mParser->mOwners.size());
    return i < mParser->mOwners.size() ? mParser->mOwners[i] : none;
  }
  std::string Text(int codeId) {
    SQLiteStatement statement(mConnection.get());
    return statement.FirstValueString(StringWithFormat("SELECT Note FROM Notes WHERE CodeID = %d", codeId), "<none>");
  }
  int Int(const std::string& sql) {
    SQLiteStatement statement(mConnection.get());
    return statement.FirstValueInt(sql, -1);
  }

  KLibGedcomTestDir mDir;
  KLibGedcomTestLog mLog;
  std::unique_ptr<KLibGedcomNotesTestParser> mParser;
};

TEST_F(KLibGedcomNotesTest, NoteRecordAtTopLevel) {
  ASSERT_EQ(Parse({"0 @N1@ NOTE First line", "1 CONC , more", "1 CONT second line", "1 _XYZ skipped", "2 CONT deep",
                   "1 CONT after", "0 NOTE without identifier", "1 CONT x", "0 TRLR"}),
            0);
  EXPECT_TRUE(mParser->IsTrailerReached());
  // CONT lines right after the NOTE line keep their line break; those met after another
  // sub-line are joined with a blank.
  EXPECT_EQ(Text(1), "First line, more\r\nsecond line after");
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), 1);
  EXPECT_TRUE(mLog.Has("[Ligne 4] : Ignored tag _XYZ -> EndStateGoToUnknownSection ( 1 _XYZ skipped )"));
  EXPECT_TRUE(mLog.Has("[Ligne 7] : Ignored tag NOTE"));
  EXPECT_EQ(mParser->GetStateDepth(), 0u);
  EXPECT_EQ(mParser->ContextCount(), 0);
}

TEST_F(KLibGedcomNotesTest, NoteRecordSharedByTwoOwnersWhateverTheOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> record = {"0 @N1@ NOTE Shared", "1 CONT text", "1 RESN privacy"};
  const std::vector<std::string> owners = {"0 _OWNER", "1 NOTE @N1@", "0 _OWNER", "1 NOTE @N1@"};
  std::vector<std::string> before = record, after = owners;
  before.insert(before.end(), owners.begin(), owners.end());
  after.insert(after.end(), record.begin(), record.end());
  for (const Case& c : {Case{"record first", before}, Case{"record last", after}}) {
    SCOPED_TRACE(c.name);
    mParser.reset();
    TearDown();
    SetUp();
    std::vector<std::string> lines = c.lines;
    lines.push_back("0 TRLR");
    ASSERT_EQ(Parse(lines), 0);
    ASSERT_EQ(mParser->mOwners.size(), 2u);
    const int first = OwnerAt(0).xrefNote, second = OwnerAt(1).xrefNote;
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    // The first owner has the record's row, the second its own copy; both hold the text and
    // the private flag, also when the record comes after them.
    EXPECT_NE(first, second);
    EXPECT_EQ(Text(first), "Shared\r\ntext");
    EXPECT_EQ(Text(second), "Shared\r\ntext");
    EXPECT_EQ(Int(StringWithFormat("SELECT count(*) FROM Notes WHERE Private = 1 AND CodeID IN (%d, %d)", first,
                                   second)),
              2);
    EXPECT_EQ(Int("SELECT count(*) FROM Notes"), 2);
  }
}

TEST_F(KLibGedcomNotesTest, OwnTextsOfAnOwnerNeverReachTheOtherOwnersOfItsRecord) {
  // The first owner holds the record's row and then adds a note of its own, before and after
  // the record is read; the second owner's copy holds only the record's text.
  for (const bool recordFirst : {true, false}) {
    SCOPED_TRACE(recordFirst ? "record first" : "record last");
    mParser.reset();
    TearDown();
    SetUp();
    std::vector<std::string> lines = {"0 _OWNER", "1 NOTE @N1@", "1 NOTE own text", "0 _OWNER", "1 NOTE @N1@"};
    lines.insert(recordFirst ? lines.begin() : lines.end(), {"0 @N1@ NOTE Shared"});
    lines.push_back("0 TRLR");
    ASSERT_EQ(Parse(lines), 0);
    ASSERT_EQ(mParser->mOwners.size(), 2u);
    EXPECT_EQ(Text(OwnerAt(1).xrefNote), "Shared");
    const std::string own = Text(OwnerAt(0).xrefNote);
    EXPECT_NE(own.find("Shared"), std::string::npos) << own;
    EXPECT_NE(own.find("own text"), std::string::npos) << own;
  }
}

TEST_F(KLibGedcomNotesTest, InlineNotesOfOneOwnerMakeOneNote) {
  ASSERT_EQ(Parse({"0 _OWNER", "1 NOTE first", "2 CONC part", "2 CONT next", "1 NOTE second", "0 _OWNER",
                   "1 NOTE #G\xC3\xA9n\xC3\xA9rale#", "2 CONT a", "2 CONT b", "0 TRLR"}),
            0);
  EXPECT_EQ(Text(OwnerAt(0).xrefNote), "firstpart\r\nnext\nsecond");
  EXPECT_EQ(Text(OwnerAt(1).xrefNote), "a b");
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), 2);
}

TEST_F(KLibGedcomNotesTest, PointerFromOwnerWithANoteAppendsTheRecord) {
  ASSERT_EQ(Parse({"0 _OWNER", "1 NOTE inline", "1 NOTE @N1@", "0 @N1@ NOTE Record text", "0 TRLR"}), 0);
  const int kept = OwnerAt(0).xrefNote;
  // The owner keeps its inline note; the pointer's end and the record's end each append a
  // line break, the record's end then its text; the record's own row is left empty.
  EXPECT_EQ(Text(kept), "inline\n\n\n\n\nRecord text");
  ASSERT_EQ(mParser->GetNoteMerge().size(), 1u);
  const int record = mParser->GetNoteMerge().begin()->first;
  EXPECT_EQ(mParser->GetNoteMerge().begin()->second, kept);
  EXPECT_NE(record, kept);
  EXPECT_EQ(Text(record), "");
}

TEST_F(KLibGedcomNotesTest, ResearchNotesOfAPerson) {
  ASSERT_EQ(Parse({"0 @N1@ NOTE To search", "0 _OWNER", "1 NOTE plain", "1 _RECH @N1@", "0 _OWNER",
                   "1 _RECH inline research", "2 CONT more", "0 TRLR"}),
            0);
  EXPECT_EQ(Text(OwnerAt(0).xrefNoteRecherche), "To search");
  EXPECT_EQ(Text(OwnerAt(0).xrefNote), "plain");
  EXPECT_EQ(OwnerAt(1).xrefNote, 0);
  EXPECT_EQ(Text(OwnerAt(1).xrefNoteRecherche), "inline research\r\nmore");
}

TEST_F(KLibGedcomNotesTest, TagImportedAsNoteText) {
  ASSERT_EQ(Parse({"0 _OWNER", "1 NOTE before", "1 _TAGNOTE X", "2 _ABC Y", "3 CONC z", "3 CONT w", "1 NOTE after",
                   "0 TRLR"}),
            0);
  EXPECT_EQ(Text(OwnerAt(0).xrefNote), "before\nOrigine X\n_ABC Yz\nw\nafter");
}

TEST_F(KLibGedcomNotesTest, FailuresStopTheImportAndNameTheLine) {
  struct Case {
    std::vector<std::string> lines;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"0 _OWNER", "1 NOTE @", "0 TRLR"}, "[Ligne 2] : <fatal error> Invalid reference found : '@'"},
      {{"0 _OWNER", "1 _TAGNOTE X", "2x bad", "0 TRLR"}, "[Ligne 3] : <fatal error> malformed GEDCOM ( 2x bad ) "},
      {{"0 @N1@ NOTE a", "1 RESN", "1x bad", "0 TRLR"}, "[Ligne 3] : <fatal error> malformed GEDCOM ( 1x bad ) "},
  };
  for (const Case& c : cases) {
    KLibGedcomTestLog log;
    EXPECT_EQ(Parse(c.lines), 2) << c.message;
    EXPECT_TRUE(log.Has(c.message)) << log.Text();
  }
}

TEST_F(KLibGedcomNotesTest, ChangeAndCreationDatesLaterWins) {
  ASSERT_EQ(Parse({"0 _OWNER", "1 CHAN", "2 DATE 12 MAR 2019", "3 TIME 10:15:00", "3 _X y", "1 CREA",
                   "2 DATE 1 JAN 2001", "2 NOTE ignored", "0 _OWNER", "1 CHAN", "2 DATE not a date", "0 _OWNER",
                   "1 CHAN", "2 DATE 5 MAY 2019", "1 CHAN", "2 DATE 4 MAY 2019", "3 TIME 23:59", "1 CREA",
                   "2 DATE 2 FEB 2002", "1 CREA", "2 DATE 3 MAR 2003", "0 TRLR"}),
            0)
      << mLog.Text();
  ASSERT_EQ(mParser->mOwners.size(), 3u);
  EXPECT_EQ(OwnerAt(0).dateModification, "2019-03-12 10:15:00");
  EXPECT_EQ(OwnerAt(0).dateCreation, "2001-01-01 00:00:00");
  EXPECT_TRUE(mLog.Has("[Ligne 5] : Ignored tag _X"));
  EXPECT_TRUE(mLog.Has("[Ligne 8] : Ignored tag NOTE"));
  // An unreadable date is reported and changes nothing.
  EXPECT_TRUE(mLog.Has("[Ligne 11] : Invalid date : 'not a date'"));
  EXPECT_EQ(OwnerAt(1).dateModification, "");
  // The later date stays, whatever the order.
  EXPECT_EQ(OwnerAt(2).dateModification, "2019-05-05 00:00:00");
  EXPECT_EQ(OwnerAt(2).dateCreation, "2003-03-03 00:00:00");
  EXPECT_EQ(mParser->GetStateDepth(), 0u);
}
