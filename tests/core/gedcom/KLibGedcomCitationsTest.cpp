// Source citations of the GEDCOM import: citations of persons, names and events with their
// text, qualities, note, transcription and media; SOUR lines met inside other structures and in
// skipped sections; the shared source of an import and its link modes; failures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "KLibGedcomParserTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibEvenement.h"
#include "database/KLibEvenementTypes.h"
#include "model/KLibIndividu.h"
#include "model/KLibSource.h"
#include "session/KLibSession.h"

class KLibGedcomCitationsTest : public KLibRequeteFileTest {
 protected:
  void TearDown() override {
    mParser.reset();  // before the connection closes
    KLibRequeteFileTest::TearDown();
  }

  // Parses the records after the header lines (the trailer added): 0 when the input was read
  // to its end, 2 when a handler failed. A finished parse leaves both stacks empty.
  int Import(const std::vector<std::string>& records, const std::vector<std::string>& header = {}) {
    std::vector<std::string> lines = {"0 HEAD", "1 CHAR UTF-8"};
    lines.insert(lines.end(), header.begin(), header.end());
    lines.insert(lines.end(), records.begin(), records.end());
    lines.push_back("0 TRLR");
    mParser = std::make_unique<KLibGedcomParser>(mDir.Write("cite.ged", KLibGedcomTestLines(lines, "\n")),
                                                 mConnection.get());
    mParser->SetImportOptions(&mOptions);
    mParser->SetSharedSource(&mShared);
    EXPECT_TRUE(KLibGedcomTestOpenInput(*mParser));
    const int answer = KLibGedcomTestParse(*mParser);
    if (answer == 0) {
      EXPECT_EQ(mParser->ContextCount(), 0);
      EXPECT_EQ(mParser->GetStateDepth(), 0u);
    }
    return answer;
  }

  int Id(const std::string& xref, const std::string& table = "Individus") {
    return mParser->GetCodeIdForXref(xref, table);
  }
  std::string Where(const std::string& xref) {
    return " FROM LiensSourceIndividu WHERE XrefIndividu = " + std::to_string(Id(xref));
  }
  int PersonCitations(const std::string& xref) { return Int("SELECT count(*)" + Where(xref)); }
  // A column of the person's only (or first) citation.
  int CiteInt(const std::string& xref, const std::string& column) {
    return Int("SELECT ifnull(" + column + ", 0)" + Where(xref) + " ORDER BY CodeID LIMIT 1");
  }
  std::string CiteText(const std::string& xref, const std::string& column) {
    return Text("SELECT ifnull(" + column + ", '')" + Where(xref) + " ORDER BY CodeID LIMIT 1");
  }
  std::string NoteText(int codeId) { return Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(codeId)); }
  // The qualities (source, information, evidence) of the person's first citation.
  std::vector<int> Qualities(const std::string& xref) {
    return {CiteInt(xref, "Quality_Source"), CiteInt(xref, "Quality_Info"), CiteInt(xref, "Quality_Evidence")};
  }

  KLibGedcomTestDir mDir;
  KLibGedcomTestLog mLog;
  KLibGedcomParamsOthers mOptions;
  KLibGedcomParamsSource mShared;
  std::unique_ptr<KLibGedcomParser> mParser;
};

TEST_F(KLibGedcomCitationsTest, PersonCitationWithItsFields) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 SOUR @S1@", "2 PAGE Folio 12,", "3 CONT act 34", "2 RESN locked", "2 QUAY 2",
                    "2 DATA", "3 DATE 1850", "3 TEXT Born the", "4 CONT tenth", "2 _FOOT Footnote text",
                    "1 SEX F", "0 @S1@ SOUR", "1 TITL Parish register"}),
            0);
  ASSERT_EQ(PersonCitations("@I1@"), 1);
  EXPECT_EQ(CiteInt("@I1@", "XrefSource"), Id("@S1@", "Sources"));
  EXPECT_EQ(CiteText("@I1@", "Citation"), "Folio 12, act 34");
  EXPECT_EQ(CiteInt("@I1@", "Private"), 1);
  EXPECT_EQ(CiteInt("@I1@", "Quality_Evidence"), 1);
  const int transcription = CiteInt("@I1@", "XrefNoteTranscription");
  ASSERT_GT(transcription, 0);
  EXPECT_NE(NoteText(transcription).find("Born the"), std::string::npos);
  EXPECT_NE(NoteText(transcription).find("tenth"), std::string::npos);
  const int note = CiteInt("@I1@", "XrefNote");
  ASSERT_GT(note, 0);
  EXPECT_EQ(NoteText(note), "Footnote text");
  // The person's own lines after the citation still reach it; the source record filled its row.
  EXPECT_EQ(Int("SELECT Sexe FROM Individus WHERE CodeID = " + std::to_string(Id("@I1@"))), 'f');
  EXPECT_EQ(Text("SELECT Titre FROM Sources WHERE CodeID = " + std::to_string(Id("@S1@", "Sources"))),
            "Parish register");
}

TEST_F(KLibGedcomCitationsTest, QualityLines) {
  const struct {
    std::vector<std::string> lines;
    std::vector<int> qualities;
  } cases[] = {
      {{"2 _QUAL", "3 _SOUR O", "3 _INFO S", "3 _EVID N"}, {0, 1, 2}},
      {{"2 _QUAL"}, {2, 2, 3}},
      {{"2 _QUAL", "3 _SOUR D", "3 _INFO P", "3 _EVID I"}, {1, 0, 1}},
      {{"2 _QUAL", "3 _SOUR 1", "3 _INFO 2", "3 _EVID 3"}, {0, 1, 2}},
      {{"2 _EVID 2"}, {0, 0, 1}},
      {{"2 _INFO S", "2 _SOUR D"}, {1, 1, 0}},
      // Values that name no quality change nothing.
      {{"2 _QUAL", "3 _SOUR X", "3 _INFO 7", "3 _EVID", "3 _OTHER 1"}, {2, 2, 3}},
      {{"2 QUAY 0"}, {0, 0, 3}},
      {{"2 QUAY 1"}, {0, 0, 2}},
      {{"2 QUAY 2"}, {0, 0, 1}},
      {{"2 QUAY 3"}, {0, 0, 0}},
      {{"2 QUAY 9"}, {0, 0, 0}},
      {{"2 QUAY"}, {0, 0, 3}},
      {{"2 _QUAL", "2 QUAY -1"}, {2, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.front() + " ... " + c.lines.back());
    Exec("DELETE FROM LiensSourceIndividu");
    std::vector<std::string> records = {"0 @I1@ INDI", "1 SOUR @S1@"};
    records.insert(records.end(), c.lines.begin(), c.lines.end());
    ASSERT_EQ(Import(records), 0);
    EXPECT_EQ(Qualities("@I1@"), c.qualities);
  }
}

TEST_F(KLibGedcomCitationsTest, EverySourLineMakesItsOwnCitationAndMissingSourcesGetARow) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 SOUR @S1@", "2 PAGE p. 3", "1 SOUR @S1@", "2 PAGE p. 3", "1 SOUR @S9@"}), 0);
  EXPECT_EQ(Int("SELECT count(*)" + Where("@I1@") + " AND XrefSource = " + std::to_string(Id("@S1@", "Sources"))), 2);
  // No record of @S9@ in the file: the row holding only its CodeID stays.
  const int missing = Id("@S9@", "Sources");
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE CodeID = " + std::to_string(missing)), 1);
  EXPECT_EQ(Int("SELECT count(*)" + Where("@I1@") + " AND XrefSource = " + std::to_string(missing)), 1);
}

TEST_F(KLibGedcomCitationsTest, NoteOfACitationByFileVersion) {
  const std::vector<std::string> records = {"0 @I1@ INDI", "1 SOUR @S1@", "2 PAGE page", "2 NOTE First line",
                                            "3 CONT second line"};
  // Early files of this program: the NOTE's first line is the citation text.
  ASSERT_EQ(Import(records, {"1 SOUR KELVORA", "2 VERS 17"}), 0);
  EXPECT_EQ(CiteText("@I1@", "Citation"), "First line");
  EXPECT_EQ(CiteInt("@I1@", "XrefNote"), 0);

  Exec("DELETE FROM LiensSourceIndividu");
  ASSERT_EQ(Import(records, {"1 SOUR KELVORA", "2 VERS 18"}), 0);
  EXPECT_EQ(CiteText("@I1@", "Citation"), "page");
  const int note = CiteInt("@I1@", "XrefNote");
  ASSERT_GT(note, 0);
  EXPECT_NE(NoteText(note).find("First line"), std::string::npos);
  EXPECT_NE(NoteText(note).find("second line"), std::string::npos);

  // A note record given by pointer.
  Exec("DELETE FROM LiensSourceIndividu");
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 SOUR @S1@", "2 NOTE @N1@", "0 @N1@ NOTE Kept apart"}), 0);
  EXPECT_EQ(CiteInt("@I1@", "XrefNote"), Id("@N1@", "Notes"));
  EXPECT_EQ(NoteText(Id("@N1@", "Notes")), "Kept apart");
}

TEST_F(KLibGedcomCitationsTest, MediaOfACitation) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 SOUR @S1@", "2 OBJE", "3 FILE scan.jpg", "2 OBJE @M1@", "0 @M1@ OBJE",
                    "1 FILE other.jpg"}),
            0);
  const int citation = CiteInt("@I1@", "CodeID");
  ASSERT_GT(citation, 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaLiensSourceIndividu WHERE XrefSourceIndividu = " +
                std::to_string(citation)),
            2);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaLiensSourceIndividu WHERE XrefMedia = " +
                std::to_string(Id("@M1@", "Medias"))),
            1);
}

TEST_F(KLibGedcomCitationsTest, NameAndEventCitations) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NAME John /Smith/", "2 SOUR @S1@", "3 PAGE name page", "1 BIRT",
                    "2 DATE 1900", "2 SOUR @S2@", "3 PAGE birth page", "3 QUAY 3", "2 SOUR @S2@"}),
            0);
  ASSERT_EQ(PersonCitations("@I1@"), 1);
  EXPECT_EQ(CiteText("@I1@", "Citation"), "name page");
  EXPECT_EQ(CiteInt("@I1@", "XrefSource"), Id("@S1@", "Sources"));
  const int birth = Int("SELECT CodeID FROM Evenements WHERE EventType = " + std::to_string(kEvtBIRT) +
                        " AND XrefIndividuProprio = " + std::to_string(Id("@I1@")));
  ASSERT_GT(birth, 0);
  const std::string events = " FROM LiensSourceEvenement WHERE XrefEvenement = " + std::to_string(birth);
  EXPECT_EQ(Int("SELECT count(*)" + events + " AND XrefSource = " + std::to_string(Id("@S2@", "Sources"))), 2);
  EXPECT_EQ(Text("SELECT Citation" + events + " ORDER BY CodeID LIMIT 1"), "birth page");
  EXPECT_EQ(Int("SELECT Quality_Evidence" + events + " ORDER BY CodeID LIMIT 1"), 0);
}

TEST_F(KLibGedcomCitationsTest, SourInsideOtherStructuresCitesTheNearestPersonOrEvent) {
  // Inside the DATE of a CHAN: the person is cited and the next line goes back to the date's
  // handler (which logs the tag it has no rule for).
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 CHAN", "2 DATE 12 MAR 2099", "3 SOUR @S1@", "4 PAGE in the date",
                    "3 _Z after", "3 TIME 10:15:00", "1 SEX M"}),
            0);
  EXPECT_EQ(CiteText("@I1@", "Citation"), "in the date");
  EXPECT_TRUE(mLog.Has("Ignored tag _Z -> EndStateGoToUnknownSection ( 3 _Z after )")) << mLog.Text();
  EXPECT_EQ(Int("SELECT Sexe FROM Individus WHERE CodeID = " + std::to_string(Id("@I1@"))), 'm');

  // Inside an inline note and a media link of the person; the handler that met the SOUR reads
  // the lines after the citation again.
  Exec("DELETE FROM LiensSourceIndividu");
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NOTE A note", "2 SOUR @S1@", "3 PAGE from the note", "2 CONT more",
                    "1 OBJE @M1@", "2 SOUR @S2@", "3 PAGE from the link", "2 _PRIM Y", "0 @M1@ OBJE",
                    "1 FILE a.jpg"}),
            0);
  EXPECT_EQ(PersonCitations("@I1@"), 2);
  EXPECT_EQ(Int("SELECT count(*)" + Where("@I1@") + " AND Citation = 'from the note'"), 1);
  EXPECT_EQ(Int("SELECT count(*)" + Where("@I1@") + " AND Citation = 'from the link'"), 1);
  const int note = Int("SELECT XrefNote FROM Individus WHERE CodeID = " + std::to_string(Id("@I1@")));
  EXPECT_NE(NoteText(note).find("more"), std::string::npos);
  EXPECT_EQ(Int("SELECT MediaPrincipal FROM LiensMediaIndividu WHERE XrefIndividu = " + std::to_string(Id("@I1@"))),
            1);

  // Inside the repository citation of an inline source of the person; the call number after it
  // still reaches the source.
  Exec("DELETE FROM LiensSourceIndividu");
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 SOUR Inline register", "2 REPO @R1@", "3 SOUR @S2@", "4 PAGE from the repo",
                    "3 CALN 5 Mi 12"}),
            0);
  EXPECT_EQ(PersonCitations("@I1@"), 2);
  EXPECT_EQ(Int("SELECT count(*)" + Where("@I1@") + " AND Citation = 'from the repo' AND XrefSource = " +
                std::to_string(Id("@S2@", "Sources"))),
            1);
  EXPECT_EQ(Text("SELECT Cote FROM Sources WHERE Titre = 'Inline register'"), "5 Mi 12");

  // Inside a note of an event: the event is cited, not the person around it.
  Exec("DELETE FROM LiensSourceIndividu");
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 NOTE about the birth", "3 SOUR @S1@", "4 PAGE event page"}), 0);
  EXPECT_EQ(PersonCitations("@I1@"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE Citation = 'event page'"), 1);
}

TEST_F(KLibGedcomCitationsTest, NoteOfACitationInsideANoteKeepsTheTextsApart) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NOTE Person text", "2 SOUR @S1@", "3 NOTE Citation text", "2 CONT end",
                    "1 _X", "2 SOUR @S2@", "3 _FOOT Footnote"}),
            0);
  const int personNote = Int("SELECT XrefNote FROM Individus WHERE CodeID = " + std::to_string(Id("@I1@")));
  const int citationNote = CiteInt("@I1@", "XrefNote");
  ASSERT_GT(citationNote, 0);
  EXPECT_EQ(NoteText(citationNote), "Citation text");
  const std::string text = NoteText(personNote);
  EXPECT_NE(text.find("Person text"), std::string::npos) << text;
  EXPECT_NE(text.find("end"), std::string::npos) << text;
  EXPECT_EQ(text.find("Citation"), std::string::npos) << text;
  EXPECT_EQ(Text("SELECT Note FROM Notes WHERE CodeID = (SELECT XrefNote" + Where("@I1@") +
                 " AND XrefSource = " + std::to_string(Id("@S2@", "Sources")) + ")"),
            "Footnote");
}

TEST_F(KLibGedcomCitationsTest, SourWithoutPersonOrEventIsSkipped) {
  ASSERT_EQ(Import({"0 @N1@ NOTE Top-level note", "1 SOUR @S1@", "2 PAGE skipped", "1 CONT still the note",
                    "0 @R1@ REPO", "1 NAME Archive", "1 _X", "2 SOUR @S2@", "0 @I1@ INDI"}),
            0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement"), 0);
  EXPECT_NE(NoteText(Id("@N1@", "Notes")).find("still the note"), std::string::npos);
}

TEST_F(KLibGedcomCitationsTest, SourInASkippedSection) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 _UNKNOWN value", "2 SOUR @S1@", "3 PAGE in the section", "3 SOUR @S2@",
                    "2 _MORE rest of the section", "3 _DEEP deeper", "1 _OTHER", "2 SOUR Inline title",
                    "3 PAGE inline page", "1 SEX F", "0 @I2@ INDI", "1 SEX M"}),
            0);
  // The citation, the nested SOUR inside it and the inline source all cite the person.
  ASSERT_EQ(PersonCitations("@I1@"), 3);
  EXPECT_EQ(Int("SELECT count(*)" + Where("@I1@") + " AND XrefSource = " + std::to_string(Id("@S1@", "Sources")) +
                " AND Citation = 'in the section'"),
            1);
  EXPECT_EQ(Int("SELECT count(*)" + Where("@I1@") + " AND XrefSource = " + std::to_string(Id("@S2@", "Sources"))), 1);
  EXPECT_EQ(Int("SELECT count(*)" + Where("@I1@") + " AND XrefSource IN (SELECT CodeID FROM Sources WHERE Titre = "
                "'Inline title')"),
            1);
  // The rest of the section is logged and passed over; the records after it are read.
  EXPECT_TRUE(mLog.Has("] : 2 _MORE rest of the section")) << mLog.Text();
  EXPECT_TRUE(mLog.Has("] : 3 _DEEP deeper")) << mLog.Text();
  EXPECT_EQ(Int("SELECT Sexe FROM Individus WHERE CodeID = " + std::to_string(Id("@I1@"))), 'f');
  EXPECT_EQ(Int("SELECT Sexe FROM Individus WHERE CodeID = " + std::to_string(Id("@I2@"))), 'm');
}

TEST_F(KLibGedcomCitationsTest, SourcesSwitchedOff) {
  mOptions.withSources = false;
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 SOUR @S1@", "2 PAGE p", "2 NOTE n", "1 NOTE text", "2 SOUR @S2@",
                    "3 QUAY 1", "1 _X", "2 SOUR @S3@", "3 PAGE q", "1 SEX F", "0 @S1@ SOUR", "1 TITL t"}),
            0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Sources"), 0);
  EXPECT_EQ(Int("SELECT Sexe FROM Individus WHERE CodeID = " + std::to_string(Id("@I1@"))), 'f');
}

TEST_F(KLibGedcomCitationsTest, InvalidPointerStopsTheImport) {
  EXPECT_EQ(Import({"0 @I1@ INDI", "1 SOUR @", "2 PAGE p"}), 2);
  EXPECT_TRUE(mLog.Has("<fatal error> Invalid reference found : '@'")) << mLog.Text();
  EXPECT_EQ(Import({"0 @I1@ INDI", "1 _X", "2 SOUR @", "0 @I2@ INDI"}), 2);
  // A malformed line inside the quality structure is fatal too.
  EXPECT_EQ(Import({"0 @I1@ INDI", "1 SOUR @S1@", "2 _QUAL", "x _SOUR O"}), 2);
  EXPECT_EQ(mParser->GetFatalError(), 1);
}

TEST_F(KLibGedcomCitationsTest, SharedSourceAndItsRepository) {
  KLibSource shared(nullptr, 0);
  shared.SetTitre("My own research");
  shared.SetDocument("Typed in the window");
  mShared.enabled = true;
  mShared.source = &shared;
  mShared.origin = "Family papers";
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 SEX M"}), 0);
  const int sourceId = shared.GetCodeId();
  ASSERT_GT(sourceId, 0);
  const std::string row = " FROM Sources WHERE CodeID = " + std::to_string(sourceId);
  EXPECT_EQ(Text("SELECT Titre" + row), "My own research");
  EXPECT_EQ(Int("SELECT TypeSource" + row), 6);
  EXPECT_EQ(Int("SELECT NatureActe" + row), 0);
  EXPECT_EQ(Text("SELECT Titre FROM Repositories WHERE CodeID = (SELECT XrefRepository" + row + ")"),
            "Family papers");
  // Link mode 0: the person is cited by the shared source, with the values of a new citation.
  EXPECT_EQ(Int("SELECT count(*)" + Where("@I1@") + " AND XrefSource = " + std::to_string(sourceId)), 1);
  EXPECT_EQ(CiteText("@I1@", "Citation"), "");

  // An empty origin gives the repository its default title.
  mShared.origin.clear();
  ASSERT_EQ(Import({"0 @I1@ INDI"}), 0);
  EXPECT_EQ(Text("SELECT Titre FROM Repositories WHERE CodeID = (SELECT XrefRepository FROM Sources WHERE CodeID = " +
                 std::to_string(shared.GetCodeId()) + ")"),
            Db()->GetSession()->GetLocalizedString("KVLOC_REPO_NOM_VIDE"));

  // Switched off: nothing is written.
  mShared.enabled = false;
  const int sources = Int("SELECT count(*) FROM Sources");
  const int repositories = Int("SELECT count(*) FROM Repositories");
  ASSERT_EQ(Import({"0 @I1@ INDI"}), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Sources"), sources);
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories"), repositories);
}

TEST_F(KLibGedcomCitationsTest, SharedSourceLinkModes) {
  const struct {
    EKLibGedcomSharedSourceLink mode;
    int person, event, fact;
  } cases[] = {{kGedcomSharedSourcePersons, 1, 0, 0},
               {kGedcomSharedSourceEvents, 0, 1, 0},
               {kGedcomSharedSourcePersonsAndEvents, 1, 1, 0},
               {kGedcomSharedSourceEverything, 1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Exec("DELETE FROM LiensSourceEvenement");
    Exec("DELETE FROM Evenements");
    KLibSource shared(nullptr, 0);
    shared.SetTitre("Shared");
    mShared = KLibGedcomParamsSource();
    mShared.enabled = true;
    mShared.source = &shared;
    mShared.linkMode = c.mode;
    ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 DATE 1900", "1 RELI Catholic"}), 0);
    const std::string cited = " AND XrefSource = " + std::to_string(shared.GetCodeId());
    EXPECT_EQ(Int("SELECT count(*)" + Where("@I1@") + cited), c.person);
    const std::string byType = "SELECT count(*) FROM LiensSourceEvenement JOIN Evenements ON Evenements.CodeID = "
                               "XrefEvenement WHERE EventType = ";
    ASSERT_EQ(Int("SELECT count(*) FROM Evenements WHERE EventType > 85"), 1);  // the religion is a fact
    EXPECT_EQ(Int(byType + std::to_string(kEvtBIRT) + cited), c.event);
    EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement JOIN Evenements ON Evenements.CodeID = XrefEvenement "
                  "WHERE EventType > 85" + cited),
              c.fact);
  }
}

TEST_F(KLibGedcomCitationsTest, SharedSourceDirectCalls) {
  // The steps the person's and the event's ends call, on records of the family file.
  mParser = std::make_unique<KLibGedcomParser>(mDir.Write("none.ged", "0 HEAD\n0 TRLR\n"), mConnection.get());
  KLibSource shared(nullptr, 0);
  KLibGedcomParamsSource params;
  params.enabled = true;
  params.source = &shared;
  params.linkMode = kGedcomSharedSourceEvents;
  mParser->SetSharedSource(&params);
  ASSERT_TRUE(mParser->SaveSharedSource());
  KLibIndividu person(Db(), 0);
  ASSERT_TRUE(person.Save());
  KLibEvenement fact(Db(), 0);
  fact.SetEventType(static_cast<EKLibTypeEvenements>(kFactRESI));
  fact.SetXrefIndividuProprio(person.GetCodeId());
  ASSERT_TRUE(fact.Save());
  KLibEvenement event(Db(), 0);
  event.SetEventType(static_cast<EKLibTypeEvenements>(kEvtBIRT));
  event.SetXrefIndividuProprio(person.GetCodeId());
  ASSERT_TRUE(event.Save());
  mParser->CiteSharedSourceForIndividu(person.GetCodeId());
  mParser->CiteSharedSourceForEvenement(fact);
  mParser->CiteSharedSourceForEvenement(event);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE XrefEvenement = " + std::to_string(event.GetCodeId())),
            1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE XrefEvenement = " + std::to_string(fact.GetCodeId())),
            0);
  // Without a source record the shared source cannot be written.
  params.source = nullptr;
  EXPECT_FALSE(mParser->SaveSharedSource());
}
