// GEDCOM files in the styles other genealogy programs write (fixtures/programs/): each one is
// imported into a new family file the way a new user does it (pre-parse, the treatments the
// pre-parse proposes for unknown tags, the places read in the order town, department, region,
// country as the user sets it in the import window, import), and everything the file holds
// must arrive:
// persons, families, events, places, sources, repositories, notes, media, citations and names,
// with a few values per file checked where each style differs (character set, line ends,
// record order, calendars, vendor tags).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "KLibGedcomParserTestSupport.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParamsLieux.h"
#include "gedcom/KLibGedcomPreparseResults.h"
#include "gedcom/KLibImportGedcom.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

// Rows a fixture must add to the family file.
struct KLibGedcomProgramFileRows {
  int persons = 0;
  int unions = 0;
  int events = 0;
  int places = 0;
  int sources = 0;
  int repositories = 0;
  int notes = 0;
  int medias = 0;
  int eventCitations = 0;
  int personCitations = 0;
  int alternateNames = 0;
  int personLinks = 0;
};

inline bool operator==(const KLibGedcomProgramFileRows& a, const KLibGedcomProgramFileRows& b) {
  return a.persons == b.persons && a.unions == b.unions && a.events == b.events && a.places == b.places &&
         a.sources == b.sources && a.repositories == b.repositories && a.notes == b.notes && a.medias == b.medias &&
         a.eventCitations == b.eventCitations && a.personCitations == b.personCitations &&
         a.alternateNames == b.alternateNames && a.personLinks == b.personLinks;
}

inline std::ostream& operator<<(std::ostream& out, const KLibGedcomProgramFileRows& rows) {
  return out << "persons " << rows.persons << ", unions " << rows.unions << ", events " << rows.events << ", places "
             << rows.places << ", sources " << rows.sources << ", repositories " << rows.repositories << ", notes "
             << rows.notes << ", medias " << rows.medias << ", event citations " << rows.eventCitations
             << ", person citations " << rows.personCitations << ", alternate names " << rows.alternateNames
             << ", person links " << rows.personLinks;
}

class KLibGedcomProgramFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mConnection = std::make_unique<KLibDatabaseFiler>(mTestSession.GetSession());
    const std::string path = mDir.File("Family.kelvora");
    ASSERT_TRUE(mConnection->CreateDBWithPath(path, path));
  }
  void TearDown() override {
    mImport.reset();  // before the connection closes
    if (mConnection) mConnection->CloseDatabase();
  }

  // Copies the fixture next to the family file and imports it: pre-parse, every listed tag
  // with the treatment the pre-parse proposes (the import window's defaults), the place
  // positions as town, department, region, country (the rest a subdivision), import.
  // Answers the import's answer (the pre-parse's when that one failed); mLog then holds the
  // import log.
  int ImportFixture(const std::string& name) {
    const std::string source =
        std::string(KELVORA_TEST_SOURCE_DIR) + "/tests/core/gedcom/fixtures/programs/" + name;
    std::ifstream in(source, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_FALSE(bytes.str().empty()) << source;
    const std::string path = mDir.Write(name, bytes.str());

    mBefore = Rows();
    mImport = std::make_unique<KLibImportGedcom>(path, mConnection.get());
    int answer = mImport->Preparse(nullptr);
    if (answer == 0) {
      for (const auto& entry : mImport->GetPreparseResults()->tags)
        mImport->GetTagParams()->push_back(
            KLibGedcomParamsTags{entry.first.first, entry.second.tag, entry.second.label, entry.second.action});
      mImport->GetPlaceParams()->Automatic = false;
      mImport->GetPlaceParams()->Levels = {kGedcomPlaceTown,    kGedcomPlaceDepartment,  kGedcomPlaceRegion,
                                           kGedcomPlaceCountry, kGedcomPlaceSubdivision, kGedcomPlaceSubdivision};
      answer = mImport->Import(nullptr);
    }
    // The import log: "import_" + the file name without its extension + ".gedcom.log", in the
    // family file's folder.
    const std::string stem = std::filesystem::path(name).stem().string();
    std::ifstream log(mDir.File("import_" + stem + ".gedcom.log"), std::ios::binary);
    std::stringstream text;
    text << log.rdbuf();
    mLog = text.str();
    return answer;
  }

  KLibGedcomProgramFileRows Rows() {
    KLibGedcomProgramFileRows rows;
    rows.persons = Int("SELECT count(*) FROM Individus");
    rows.unions = Int("SELECT count(*) FROM Unions");
    rows.events = Int("SELECT count(*) FROM Evenements");
    rows.places = Int("SELECT count(*) FROM Lieux");
    rows.sources = Int("SELECT count(*) FROM Sources");
    rows.repositories = Int("SELECT count(*) FROM Repositories");
    rows.notes = Int("SELECT count(*) FROM Notes");
    rows.medias = Int("SELECT count(*) FROM Medias");
    rows.eventCitations = Int("SELECT count(*) FROM LiensSourceEvenement");
    rows.personCitations = Int("SELECT count(*) FROM LiensSourceIndividu");
    rows.alternateNames = Int("SELECT count(*) FROM AlternateNames");
    rows.personLinks = Int("SELECT count(*) FROM LienIndividuIndividu");
    return rows;
  }
  KLibGedcomProgramFileRows AddedRows() {
    const KLibGedcomProgramFileRows after = Rows();
    KLibGedcomProgramFileRows added;
    added.persons = after.persons - mBefore.persons;
    added.unions = after.unions - mBefore.unions;
    added.events = after.events - mBefore.events;
    added.places = after.places - mBefore.places;
    added.sources = after.sources - mBefore.sources;
    added.repositories = after.repositories - mBefore.repositories;
    added.notes = after.notes - mBefore.notes;
    added.medias = after.medias - mBefore.medias;
    added.eventCitations = after.eventCitations - mBefore.eventCitations;
    added.personCitations = after.personCitations - mBefore.personCitations;
    added.alternateNames = after.alternateNames - mBefore.alternateNames;
    added.personLinks = after.personLinks - mBefore.personLinks;
    return added;
  }

  // The first value of a query; a query that fails is a test failure naming its SQL.
  int Int(const std::string& sql, int fallback = -1) {
    try {
      SQLiteStatement statement(mConnection.get());
      return statement.FirstValueInt(sql, fallback);
    } catch (const SQLiteException& exception) {
      ADD_FAILURE() << exception.GetErrorDescription() << " in " << sql;
      return fallback;
    }
  }
  double Real(const std::string& sql) {
    try {
      SQLiteStatement statement(mConnection.get());
      return statement.FirstValueDouble(sql, -1.0);
    } catch (const SQLiteException& exception) {
      ADD_FAILURE() << exception.GetErrorDescription() << " in " << sql;
      return -1.0;
    }
  }
  std::string Text(const std::string& sql) {
    try {
      SQLiteStatement statement(mConnection.get());
      return statement.FirstValueString(sql, "<none>");
    } catch (const SQLiteException& exception) {
      ADD_FAILURE() << exception.GetErrorDescription() << " in " << sql;
      return "<error>";
    }
  }
  static std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
  }

  // The person whose given names are exactly these (-1: none or several).
  int Person(const std::string& prenoms) {
    if (Int("SELECT count(*) FROM Individus WHERE Prenoms = " + Quoted(prenoms)) != 1) return -1;
    return Int("SELECT CodeID FROM Individus WHERE Prenoms = " + Quoted(prenoms));
  }
  std::string PersonText(int person, const std::string& column) {
    return Text("SELECT ifnull(" + column + ", '') FROM Individus WHERE CodeID = " + std::to_string(person));
  }
  int PersonInt(int person, const std::string& column) {
    return Int("SELECT ifnull(" + column + ", 0) FROM Individus WHERE CodeID = " + std::to_string(person));
  }
  // The person's surnames in their order, joined by "|".
  std::string Surnames(int person) {
    return Text("SELECT ifnull(group_concat(Nom, '|'), '') FROM (SELECT n.Nom FROM LiensIndividuNom l JOIN Noms n "
                "ON n.CodeID = l.XrefNom WHERE l.XrefIndividu = " +
                std::to_string(person) + " ORDER BY l.Ordre, l.rowid)");
  }
  // The text of the person's note.
  std::string PersonNote(int person) {
    return Text("SELECT ifnull(n.Note, '') FROM Individus i JOIN Notes n ON n.CodeID = i.XrefNote WHERE i.CodeID = " +
                std::to_string(person));
  }
  // How many events of the person have exactly this GEDCOM date.
  int EventsDated(int person, const std::string& dateGed) {
    return Int("SELECT count(*) FROM Evenements WHERE XrefIndividuProprio = " + std::to_string(person) +
               " AND DateGed = " + Quoted(dateGed));
  }
  std::string EventTown(const std::string& where) {
    return Text("SELECT ifnull(l.Ville, '') FROM Evenements e LEFT JOIN Lieux l ON l.CodeID = e.XrefLieu WHERE " +
                where);
  }
  int UnionOf(int husband, int wife) {
    return Int("SELECT CodeID FROM Unions WHERE XrefEpoux = " + std::to_string(husband) +
               " AND XrefEpouse = " + std::to_string(wife));
  }

  void ExpectCleanImport(int answer) {
    EXPECT_EQ(answer, 0) << mLog;
    EXPECT_FALSE(mLog.empty()) << "no import log";
    EXPECT_EQ(mLog.find("<fatal error>"), std::string::npos) << mLog;
    EXPECT_EQ(mLog.find("Invalid date"), std::string::npos) << mLog;
    EXPECT_EQ(mLog.find("Invalid reference"), std::string::npos) << mLog;
  }

  KLibTestSession mTestSession;
  KLibGedcomTestDir mDir;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
  std::unique_ptr<KLibImportGedcom> mImport;
  KLibGedcomProgramFileRows mBefore;
  std::string mLog;
};

// Every file: the import answers 0, logs nothing fatal and no bad date or reference, and adds
// exactly the rows the file describes. Events include the facts that the proposed treatment
// makes of a person's unknown tag with a value (_UID, _AKA) and the generic event made of a
// person's ADDR line. Notes are one per owner: a note record cited by two persons gives each
// its own note; a source's PUBL, a media's TITL and the tags the proposed treatment imports as
// notes (an event's ADDR, a source's _UID) go to their owner's note.
TEST_F(KLibGedcomProgramFilesTest, EveryRecordOfEachFileArrives) {
  const struct {
    const char* file;
    KLibGedcomProgramFileRows rows;
  } cases[] = {
      // persons, unions, events, places, sources, repositories, notes, medias, event citations,
      // person citations, alternate names, person links
      {"desktop-55-ansel-cr.ged", {6, 2, 15, 6, 2, 1, 4, 0, 3, 0, 0, 0}},
      {"online-551-utf8bom-lf.ged", {4, 1, 14, 5, 1, 0, 3, 1, 1, 1, 2, 0}},
      {"families-first-ansi-crlf.ged", {6, 2, 12, 3, 1, 1, 4, 0, 1, 0, 0, 1}},
      {"classic-mac-macintosh-cr.ged", {5, 2, 10, 3, 2, 0, 3, 1, 2, 0, 0, 0}},
      {"windows-utf16le-crlf.ged", {4, 1, 10, 3, 1, 1, 1, 2, 1, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ExpectCleanImport(ImportFixture(c.file));
    EXPECT_EQ(AddedRows(), c.rows) << "notes: " << Text("SELECT group_concat(Note, ' | ') FROM Notes");
    // Nobody is left without a given name or a surname, and no person row is empty.
    EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE Prenoms = '' OR CodeID NOT IN "
                  "(SELECT XrefIndividu FROM LiensIndividuNom)"),
              0);
    // A new family file per file.
    TearDown();
    mConnection.reset();
    std::filesystem::remove(mDir.File("Family.kelvora"));
    SetUp();
  }
}

TEST_F(KLibGedcomProgramFilesTest, DesktopFileInAnselWithCarriageReturns) {
  ExpectCleanImport(ImportFixture("desktop-55-ansel-cr.ged"));
  const int thomas = Person("Thomas"), hannah = Person("Hannah"), zoe = Person("Zoë"), renee = Person("Renée");
  ASSERT_GT(thomas, 0);
  ASSERT_GT(hannah, 0);
  ASSERT_GT(zoe, 0);  // ANSEL diaeresis before its letter
  ASSERT_GT(renee, 0);
  EXPECT_GT(Person("Margaret Æthel"), 0);
  EXPECT_EQ(Surnames(renee), "LEFÈVRE");
  EXPECT_EQ(Surnames(thomas), "ASHWORTH");
  EXPECT_EQ(PersonText(thomas, "Prefixe"), "Rev.");
  EXPECT_EQ(PersonText(hannah, "Surnom"), "Nan");
  EXPECT_EQ(PersonText(thomas, "Profession"), "Clergyman");
  // Dates as written, on their places.
  EXPECT_EQ(EventsDated(thomas, "BET 1860 AND 1865"), 1);
  EXPECT_EQ(EventTown("XrefIndividuProprio = " + std::to_string(thomas) + " AND DateGed = 'BET 1860 AND 1865'"),
            "Halifax");
  EXPECT_EQ(EventsDated(thomas, "ABT 1801"), 1);
  EXPECT_EQ(EventsDated(hannah, "EST 1805"), 1);
  // Parents and spouses.
  EXPECT_EQ(PersonInt(zoe, "XrefPere"), thomas);
  EXPECT_EQ(PersonInt(zoe, "XrefMere"), hannah);
  EXPECT_GT(UnionOf(thomas, hannah), 0);
  // The baptism citation: page, quality, transcription.
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE Citation = 'Baptisms 1801, entry 47'"), 1);
  EXPECT_EQ(Int("SELECT Quality_Evidence FROM LiensSourceEvenement WHERE Citation = 'Baptisms 1801, entry 47'"), 0);
  EXPECT_NE(Text("SELECT ifnull(n.Note, '') FROM LiensSourceEvenement l JOIN Notes n ON n.CodeID = "
                 "l.XrefNoteTranscription WHERE l.Citation = 'Baptisms 1801, entry 47'")
                .find("weaver"),
            std::string::npos);
  // The note record at the end of the file reaches its owner, CONC and CONT joined.
  const std::string note = PersonNote(thomas);
  EXPECT_NE(note.find("Thomas kept a diary from 1825"), std::string::npos) << note;
  EXPECT_NE(note.find("by his grand-daughter Margaret in 1902."), std::string::npos) << note;
  EXPECT_NE(note.find("The diary itself is lost."), std::string::npos) << note;
  EXPECT_NE(PersonNote(Person("Joseph")).find("Upper Canada, where he worked as a cooper."), std::string::npos);
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories WHERE Titre = 'Upper Calder Record Office'"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE Titre = 'Heptonstall parish registers'"), 1);
}

TEST_F(KLibGedcomProgramFilesTest, OnlineTreeInUtf8WithByteOrderMark) {
  ExpectCleanImport(ImportFixture("online-551-utf8bom-lf.ged"));
  const int nikolaos = Person("Νικόλαος"), anna = Person("Анна"), maria = Person("Maria");
  ASSERT_GT(nikolaos, 0);
  ASSERT_GT(anna, 0);
  ASSERT_GT(maria, 0);
  EXPECT_EQ(Surnames(nikolaos), "ΠΑΠΑΔΌΠΟΥΛΟΣ");
  EXPECT_EQ(Surnames(anna), "ИВАНОВА");
  // MAP under the birth place gives the place its coordinates.
  const std::string birthPlace = "(SELECT XrefLieu FROM Evenements WHERE XrefIndividuProprio = " +
                                 std::to_string(nikolaos) + " AND DateGed = '6 JAN 1890')";
  EXPECT_NEAR(Real("SELECT Latitude FROM Lieux WHERE CodeID = " + birthPlace), 40.6401, 1e-4);
  EXPECT_NEAR(Real("SELECT Longitude FROM Lieux WHERE CodeID = " + birthPlace), 22.9444, 1e-4);
  // The married name and the birth name are alternate names of Anna.
  EXPECT_EQ(Int("SELECT count(*) FROM AlternateNames WHERE XrefIndividu = " + std::to_string(anna) + " AND Type = 4"),
            1);
  EXPECT_EQ(Int("SELECT count(*) FROM AlternateNames WHERE XrefIndividu = " + std::to_string(anna) +
                " AND Type = 1 AND Prenoms = 'Anna'"),
            1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu WHERE XrefIndividu = " + std::to_string(anna) +
                " AND Citation = 'Ship Athinai, line 18'"),
            1);
  // The adopted child is linked to the family.
  const int family = UnionOf(nikolaos, anna);
  ASSERT_GT(family, 0);
  EXPECT_EQ(PersonInt(maria, "XrefUnionParents"), family);
  EXPECT_EQ(Int("SELECT count(*) FROM Medias WHERE FileName LIKE '%nikolaos-1910.jpg'"), 1);
  EXPECT_NE(PersonNote(nikolaos).find("Atlantic Avenue"), std::string::npos);
}

TEST_F(KLibGedcomProgramFilesTest, FamiliesBeforePersonsInWindowsCharacterSet) {
  ExpectCleanImport(ImportFixture("families-first-ansi-crlf.ged"));
  const int jeanBaptiste = Person("Jean-Baptiste"), marie = Person("Marie-Françoise"), etienne = Person("Étienne"),
            francoise = Person("Françoise"), claude = Person("Claude"), jeanne = Person("Jeanne-Claude");
  ASSERT_GT(jeanBaptiste, 0);
  ASSERT_GT(marie, 0);
  ASSERT_GT(etienne, 0);
  ASSERT_GT(francoise, 0);
  ASSERT_GT(claude, 0);
  ASSERT_GT(jeanne, 0);
  EXPECT_EQ(Surnames(jeanne), "BÔLE");
  // The families came first: parents and spouses are still linked.
  EXPECT_EQ(PersonInt(etienne, "XrefPere"), jeanBaptiste);
  EXPECT_EQ(PersonInt(etienne, "XrefMere"), marie);
  EXPECT_EQ(PersonInt(francoise, "XrefMere"), marie);
  const int parents = UnionOf(jeanBaptiste, marie);
  ASSERT_GT(parents, 0);
  EXPECT_GT(UnionOf(etienne, jeanne), 0);
  // Ages of the spouses at the marriage.
  EXPECT_EQ(Text("SELECT AgeLui || '/' || AgeElle FROM Evenements WHERE XrefUnionProprio = " + std::to_string(parents) +
                 " AND DateGed = '12 JAN 1779'"),
            "26y/22y");
  // A French republican date is kept.
  EXPECT_NE(Text("SELECT DateGed FROM Evenements WHERE XrefUnionProprio = " +
                 std::to_string(UnionOf(etienne, jeanne)) + " AND DateGed LIKE '%FRENCH%'"),
            "<none>");
  // The godfather link, privacy and reference number.
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuIndividu WHERE XrefIndividuOrig = " + std::to_string(etienne) +
                " AND XrefIndividuDest = " + std::to_string(claude)),
            1);
  EXPECT_EQ(PersonInt(claude, "Confidentiel"), 1);
  EXPECT_EQ(PersonText(claude, "Numero"), "1234");
  // Occupation with details and a typed generic event with its note.
  EXPECT_EQ(PersonText(jeanBaptiste, "Profession"), "cultivateur");
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE XrefIndividuProprio = " + std::to_string(jeanBaptiste) +
                " AND Titre = 'cultivateur' AND DateGed = '1780'"),
            1);
  EXPECT_NE(Text("SELECT ifnull(n.Note, '') FROM Evenements e JOIN Notes n ON n.CodeID = e.XrefNote WHERE "
                 "e.Titre = 'Service militaire'")
                .find("grenadiers"),
            std::string::npos);
  // Note records after their owners.
  const std::string note = PersonNote(jeanBaptiste);
  EXPECT_NE(note.find("Famille établie à Ornans depuis le XVIIe siècle, d'après les"), std::string::npos) << note;
  EXPECT_NE(note.find("rôles de taille."), std::string::npos) << note;
  // Jean-Baptiste's own inline note joins his note; the note record, cited by two persons
  // before it was read, reaches Étienne too, without Jean-Baptiste's own note.
  EXPECT_NE(note.find("Signait d'une croix."), std::string::npos) << note;
  const std::string etienneNote = PersonNote(etienne);
  EXPECT_NE(etienneNote.find("rôles de taille."), std::string::npos) << etienneNote;
  EXPECT_EQ(etienneNote.find("Signait"), std::string::npos) << etienneNote;
  EXPECT_NE(Text("SELECT ifnull(n.Note, '') FROM Unions u JOIN Notes n ON n.CodeID = u.XrefNote WHERE u.CodeID = " +
                 std::to_string(parents))
                .find("Pourcheresse"),
            std::string::npos);
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories WHERE Titre = 'Archives départementales du Doubs'"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE Citation = 'f° 12 v°'"), 1);
}

TEST_F(KLibGedcomProgramFilesTest, ClassicMacintoshFileWithInlineSources) {
  ExpectCleanImport(ImportFixture("classic-mac-macintosh-cr.ged"));
  const int jorg = Person("Jörg"), anna = Person("Anna Maria");
  ASSERT_GT(jorg, 0);
  ASSERT_GT(anna, 0);
  EXPECT_EQ(Surnames(jorg), "GRÄF");
  EXPECT_EQ(Surnames(anna), "STRAUß");
  EXPECT_EQ(Surnames(Person("Dorothea")), "MÜLLER");
  EXPECT_NE(Text("SELECT DateGed FROM Evenements WHERE XrefIndividuProprio = " + std::to_string(jorg) +
                 " AND DateGed LIKE '%JULIAN%1701%'"),
            "<none>");
  EXPECT_NE(Text("SELECT DateGed FROM Evenements WHERE XrefIndividuProprio = " + std::to_string(jorg) +
                 " AND DateGed LIKE 'INT 1770%'"),
            "<none>");
  // A word cut by CONC is whole again.
  EXPECT_NE(PersonNote(jorg).find("in der Schmiedgasse."), std::string::npos) << PersonNote(jorg);
  // Sources written inline under the events become sources cited by those events.
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE Titre LIKE 'Kirchenbuch Rothenburg%'"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement l JOIN Sources s ON s.CodeID = l.XrefSource WHERE "
                "s.Titre = 'Trauregister St. Sebald'"),
            1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaIndividu WHERE XrefIndividu = " + std::to_string(jorg)), 1);
  EXPECT_EQ(EventTown("XrefIndividuProprio = " + std::to_string(Person("Hans")) + " AND DateGed = '1761'"), "Fürth");
}

TEST_F(KLibGedcomProgramFilesTest, WindowsFileInUtf16WithMediaRecords) {
  ExpectCleanImport(ImportFixture("windows-utf16le-crlf.ged"));
  const int william = Person("William Henry"), eliza = Person("Eliza"), robert = Person("Robert");
  ASSERT_GT(william, 0);
  ASSERT_GT(eliza, 0);
  ASSERT_GT(robert, 0);
  EXPECT_EQ(PersonText(william, "Suffixe"), "Jr.");
  EXPECT_EQ(PersonText(william, "Titre"), "Judge");
  EXPECT_EQ(Surnames(william), "CARTER");
  // West longitude is negative.
  const std::string birthPlace = "(SELECT XrefLieu FROM Evenements WHERE XrefIndividuProprio = " +
                                 std::to_string(william) + " AND DateGed = '4 JUL 1850')";
  EXPECT_NEAR(Real("SELECT Latitude FROM Lieux WHERE CodeID = " + birthPlace), 39.7817, 1e-4);
  EXPECT_NEAR(Real("SELECT Longitude FROM Lieux WHERE CodeID = " + birthPlace), -89.6501, 1e-4);
  EXPECT_EQ(Int("SELECT count(*) FROM AlternateNames WHERE XrefIndividu = " + std::to_string(eliza) +
                " AND Type = 4 AND Prenoms = 'Lizzie'"),
            1);
  // Media records linked from a person and from an event.
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaIndividu WHERE XrefIndividu = " + std::to_string(william)), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaEvenement m JOIN Evenements e ON e.CodeID = m.XrefEvenement WHERE "
                "e.XrefIndividuProprio = " +
                std::to_string(robert)),
            1);
  EXPECT_EQ(Text("SELECT Telephone || ' ' || Url FROM Repositories WHERE Titre = 'Fayette County Clerk'"),
            "859-555-0142 https://clerk.example.gov");
  EXPECT_NE(Text("SELECT ifnull(n.Note, '') FROM Sources s JOIN Notes n ON n.CodeID = s.XrefNote WHERE s.Titre = "
                 "'Fayette County marriage records'")
                .find("county clerk"),
            std::string::npos);
  EXPECT_EQ(PersonInt(robert, "XrefPere"), william);
}
