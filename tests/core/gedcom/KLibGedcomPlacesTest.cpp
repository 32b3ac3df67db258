// Places of events in the GEDCOM import: the three ways of cutting a PLAC value, the reuse of
// equal places (of the import and of the family file), MAP and _SUBMAP coordinates, notes,
// unknown tags and the failures of the place handlers.

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "../sqlite/SQLiteTestSupport.h"
#include "KLibGedcomParserTestSupport.h"
#include "KLibTestApplicationCallback.h"
#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibSharedData.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibEvenement.h"
#include "model/KLibLieu.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatement.h"

// A family file in memory and a small reference gazetteer; the PLAC lines are read under the
// birth events of person records.
class KLibGedcomPlacesTest : public KLibRequeteFileTest {
 protected:
  static void RunSql(SQLiteDatabase& database, const std::string& sql, std::initializer_list<std::string> values) {
    SQLiteStatement statement(&database);
    statement.Sql(sql);
    int index = 0;
    for (const std::string& value : values) statement.BindString(++index, value);
    statement.ExecuteAndFinalize();
  }

  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    const std::string lieuxPath = mGazetteerDir.File("dataLieuxKelvora.sqlite");
    const std::string dataPath = mGazetteerDir.File("dataKelvora.sqlite");
    {
      SQLiteDatabase lieux(lieuxPath);
      SQLiteStatement(&lieux).SqlStatement(KLibTestCallback().GetResourceText("referenceSchemaLieux", "sql"));
      SQLiteDatabase data(dataPath);
      SQLiteStatement(&data).SqlStatement(KLibTestCallback().GetResourceText("referenceSchemaData", "sql"));
      auto form = [](const char* name) { return StrToUCD(name, ucdLieuReference); };
      RunSql(lieux, "INSERT INTO pays VALUES (?, 0, ?, ?, ?, ?)", {"FR", "France", form("France"), "46.6", "2.2"});
      RunSql(lieux, "INSERT INTO lieuxAdmin1 VALUES (?, ?, ?, ?, 1.0, 1.0)",
             {"FR", "84", "Auvergne-Rhône-Alpes", form("Auvergne-Rhône-Alpes")});
      RunSql(lieux, "INSERT INTO lieuxAdmin2 VALUES (?, ?, ?, ?, ?, 2.0, 2.0)",
             {"FR", "84", "69", "Rhône", form("Rhône")});
      RunSql(lieux, "INSERT INTO lieuxAdmin2 VALUES (?, ?, ?, ?, ?, 2.0, 2.0)",
             {"FR", "53", "35", "Ille-et-Vilaine", form("Ille-et-Vilaine")});
      RunSql(lieux, "INSERT INTO communes VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, 0)",
             {"1", "Lyon", form("Lyon"), "69001", "FR", "84", "69", "45.75", "4.85"});
      RunSql(lieux, "INSERT INTO communes VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, 0)",
             {"2", "Saint-Malo", form("Saint-Malo"), "35400", "FR", "53", "35", "48.65", "-2.01"});
    }
    ASSERT_TRUE(KLibSharedData::OpenDatabases(dataPath, lieuxPath));
    KLibSharedData::LoadExceptions();
  }

  void TearDown() override {
    mParser.reset();  // before the connection closes
    KLibSharedData::CloseDatabases();
    KLibRequeteFileTest::TearDown();
  }

  // Pre-parses and parses the lines after a header (naming program when given): each level-1
  // PLAC line, with the lines under it, becomes the place of the birth of a person record of
  // its own (one level deeper). 0 when the input was read to its end, otherwise the failing
  // step's answer. The events of this parse are then counted in mEventCount and read in file
  // order by LieuOf and SubdivisionOf.
  int Parse(const std::vector<std::string>& lines, const std::string& program = "") {
    std::vector<std::string> all = {"0 HEAD", "1 CHAR UTF-8"};
    if (!program.empty()) all.push_back("1 SOUR " + program);
    int person = 0;
    for (const std::string& line : lines) {
      if (line.rfind("1 PLAC", 0) == 0) {
        all.push_back("0 @P" + std::to_string(++person) + "@ INDI");
        all.push_back("1 BIRT");
      }
      const size_t blank = line.find(' ');
      all.push_back(std::to_string(std::stoi(line.substr(0, blank)) + 1) + line.substr(blank));
    }
    all.push_back("0 TRLR");
    mFirstEvent = Int("SELECT ifnull(max(CodeID), 0) FROM Evenements") + 1;
    mParser = std::make_unique<KLibGedcomParser>(mDir.Write("places.ged", KLibGedcomTestLines(all, "\n")), Db());
    mParser->SetPlaceParams(&mParams);
    if (KLibGedcomTestPreparse(*mParser) != 0) return -1;
    const int answer = KLibGedcomTestParse(*mParser);
    // Every place handler took off the stack what it put there.
    EXPECT_EQ(mParser->ContextCount(), 0);
    mEventCount = Int("SELECT count(*) FROM Evenements WHERE CodeID >= " + std::to_string(mFirstEvent));
    return answer;
  }

  int EventColumn(int event, const char* column) {
    return Int(std::string("SELECT ifnull(") + column + ", 0) FROM Evenements WHERE CodeID >= " +
               std::to_string(mFirstEvent) + " ORDER BY CodeID LIMIT 1 OFFSET " + std::to_string(event));
  }
  int LieuOf(int event) { return EventColumn(event, "XrefLieu"); }
  int SubdivisionOf(int event) { return EventColumn(event, "XrefSubdivision"); }
  // "town|code|department|region|country" of the place row.
  std::string Levels(int codeId) {
    return Text("SELECT Ville || '|' || CodeLieu || '|' || Departement || '|' || Region || '|' || Pays FROM Lieux "
                "WHERE CodeID = " +
                std::to_string(codeId));
  }
  std::string SubdivisionTitle(int event) {
    return Text("SELECT Titre FROM Subdivisions WHERE CodeID = " + std::to_string(SubdivisionOf(event)) +
                " AND XrefLieu = " + std::to_string(LieuOf(event)));
  }
  double Real(const std::string& sql) {
    SQLiteStatement statement(Db());
    statement.Sql(sql);
    double value = -1.0;
    if (statement.FetchRow()) value = statement.GetColumnDouble(0);
    statement.Finalize();
    return value;
  }
  double PlaceLatitude(int codeId) {
    return Real("SELECT Latitude FROM Lieux WHERE CodeID = " + std::to_string(codeId));
  }
  double PlaceLongitude(int codeId) {
    return Real("SELECT Longitude FROM Lieux WHERE CodeID = " + std::to_string(codeId));
  }
  // A place of the family file, saved before the import.
  int StorePlace(const std::string& ville, const std::string& pays, double latitude, double longitude) {
    KLibLieu lieu(Db());
    lieu.SetVille(ville);
    lieu.SetPays(pays);
    lieu.SetLatitude(latitude);
    lieu.SetLongitude(longitude);
    EXPECT_TRUE(lieu.SaveLieu(false));
    return lieu.GetCodeId();
  }

  SQLiteTestTempDir mGazetteerDir;
  KLibGedcomTestDir mDir;
  KLibGedcomTestLog mLog;
  KLibGedcomParamsLieux mParams;
  std::unique_ptr<KLibGedcomParser> mParser;
  int mFirstEvent = 0;
  int mEventCount = 0;
};

TEST_F(KLibGedcomPlacesTest, UserOrderFillsTheChosenLevels) {
  const struct {
    std::array<EKLibGedcomPlaceLevel, 6> order;
    const char* value;
    const char* levels;
    const char* subdivision;
  } cases[] = {
      {{kGedcomPlaceCountry, kGedcomPlaceTown, kGedcomPlaceCode, kGedcomPlaceDepartment, kGedcomPlaceRegion,
        kGedcomPlaceSubdivision},
       "France, Lyon, 69001", "Lyon|69001|||France", ""},
      // Two commas in a row give that position's level an empty text; an empty town is "?".
      {{kGedcomPlaceCountry, kGedcomPlaceTown, kGedcomPlaceCode, kGedcomPlaceDepartment, kGedcomPlaceRegion,
        kGedcomPlaceSubdivision},
       "France,,69001", "?|69001|||France", ""},
      // The sixth position is the last one read: the seventh part is dropped.
      {{kGedcomPlaceTown, kGedcomPlaceCode, kGedcomPlaceDepartment, kGedcomPlaceRegion, kGedcomPlaceCountry,
        kGedcomPlaceSubdivision},
       "Rennes,35000,Ille-et-Vilaine,Bretagne,France,Le Colombier,Extra",
       "Rennes|35000|Ille-et-Vilaine|Bretagne|France", "Le Colombier"},
      // A code outside the levels leaves its position out; a later position of the same level
      // wins.
      {{kGedcomPlaceTown, static_cast<EKLibGedcomPlaceLevel>(9), kGedcomPlaceCountry, kGedcomPlaceCountry,
        kGedcomPlaceDepartment, kGedcomPlaceSubdivision},
       "Brest,29200,Old,Bretagne", "Brest||||Bretagne", ""},
      // Blanks are trimmed and inner runs of blanks reduced to one.
      {{kGedcomPlaceTown, kGedcomPlaceDepartment, kGedcomPlaceCountry, kGedcomPlaceSubdivision,
        kGedcomPlaceSubdivision, kGedcomPlaceSubdivision},
       "  Saint   Briac ,  Ille-et-Vilaine  ,France, Le   Bourg ", "Saint Briac||Ille-et-Vilaine||France", "Le Bourg"},
  };
  mParams.Automatic = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    mParams.Levels = c.order;
    ASSERT_EQ(Parse({std::string("1 PLAC ") + c.value}), 0) << mLog.Text();
    ASSERT_EQ(mEventCount, 1);
    ASSERT_GT(LieuOf(0), 0);
    EXPECT_EQ(Levels(LieuOf(0)), c.levels);
    if (*c.subdivision != '\0') {
      EXPECT_EQ(SubdivisionTitle(0), c.subdivision);
    } else {
      EXPECT_EQ(SubdivisionOf(0), 0);
    }
  }
}

TEST_F(KLibGedcomPlacesTest, OwnFormatReadsTheFixedOrder) {
  // Automatic identification is asked, but the program's own files are read in their order.
  ASSERT_EQ(Parse({"1 PLAC Lyon", "1 PLAC Lyon,69001,Rhône,Auvergne-Rhône-Alpes,France,Croix-Rousse,Rue Neuve",
                   "1 PLAC ,,,,France"},
                  "Kelvora"),
            0)
      << mLog.Text();
  ASSERT_EQ(mEventCount, 3);
  EXPECT_EQ(Levels(LieuOf(0)), "Lyon||||");
  EXPECT_EQ(SubdivisionOf(0), 0);
  EXPECT_EQ(Levels(LieuOf(1)), "Lyon|69001|Rhône|Auvergne-Rhône-Alpes|France");
  EXPECT_EQ(SubdivisionTitle(1), "Croix-Rousse,Rue Neuve");
  EXPECT_EQ(Levels(LieuOf(2)), "?||||France");
}

TEST_F(KLibGedcomPlacesTest, AutomaticIdentificationThroughTheGazetteer) {
  ASSERT_TRUE(mParams.Automatic);
  ASSERT_EQ(Parse({"1 PLAC Lyon, Rhône, Auvergne-Rhône-Alpes, France",
                   "1 PLAC Saint-Servan, Saint-Malo, 35400, Ille-et-Vilaine, France",
                   "1 PLAC Hameau Perdu, 12345, Quelque Part", "1 PLAC 75001"}),
            0)
      << mLog.Text();
  ASSERT_EQ(mEventCount, 4);
  EXPECT_EQ(Levels(LieuOf(0)), "Lyon||Rhône|Auvergne-Rhône-Alpes|France");
  EXPECT_EQ(SubdivisionOf(0), 0);
  // A new place without coordinates takes the gazetteer's.
  EXPECT_DOUBLE_EQ(PlaceLatitude(LieuOf(0)), 45.75);
  EXPECT_DOUBLE_EQ(PlaceLongitude(LieuOf(0)), 4.85);
  // The town's postal code is the place code; the part before the town is the subdivision.
  EXPECT_EQ(Levels(LieuOf(1)), "Saint-Malo|35400|Ille-et-Vilaine||France");
  EXPECT_EQ(SubdivisionTitle(1), "Saint-Servan");
  // Nothing known: the town is "?", the part with a digit the code, the rest the subdivision.
  EXPECT_EQ(Levels(LieuOf(2)), "?|12345|||");
  EXPECT_EQ(SubdivisionTitle(2), "Hameau Perdu,Quelque Part");
  // A lone number is no town: the splitter keeps it as the place code.
  EXPECT_EQ(Levels(LieuOf(3)), "?|75001|||");
}

TEST_F(KLibGedcomPlacesTest, EqualPlacesShareOneRecord) {
  mParams.Automatic = false;
  mParams.Levels = {kGedcomPlaceTown, kGedcomPlaceDepartment, kGedcomPlaceCode,
                    kGedcomPlaceRegion, kGedcomPlaceCountry, kGedcomPlaceSubdivision};
  ASSERT_EQ(Parse({"1 PLAC Évry, Essonne, 91000, Île-de-France, France",
                   "1 PLAC  EVRY ,essonne,91000,  ile-de-france,FRANCE", "1 PLAC Évry, Essonne, 91001",
                   "1 PLAC Évry, Essonne, 91000, Île-de-France, France, Le Bras de Fer", "1 PLAC", "1 PLAC ,,"}),
            0)
      << mLog.Text();
  ASSERT_EQ(mEventCount, 6);
  EXPECT_GT(LieuOf(0), 0);
  // Case, accents and blanks do not matter; the first text written is kept.
  EXPECT_EQ(LieuOf(1), LieuOf(0));
  EXPECT_EQ(Levels(LieuOf(0)), "Évry|91000|Essonne|Île-de-France|France");
  // Another place code is another place.
  EXPECT_NE(LieuOf(2), LieuOf(0));
  // The subdivision goes to the event; the place is the same.
  EXPECT_EQ(LieuOf(3), LieuOf(0));
  EXPECT_EQ(SubdivisionTitle(3), "Le Bras de Fer");
  // Empty places are never shared.
  EXPECT_EQ(Levels(LieuOf(4)), "?||||");
  EXPECT_EQ(Levels(LieuOf(5)), "?||||");
  EXPECT_NE(LieuOf(4), LieuOf(5));
  EXPECT_EQ(Int("SELECT count(*) FROM Lieux"), 4);
  const auto& keys = mParser->GetLieuKeys();
  ASSERT_EQ(keys.count("EVRY-ESSONNE-91000-ILE-DE-FRANCE-FRANCE"), 1u);
  EXPECT_EQ(keys.at("EVRY-ESSONNE-91000-ILE-DE-FRANCE-FRANCE"), LieuOf(0));
  EXPECT_EQ(keys.size(), 2u);

  // A town of blanks is not made "?" (that test comes before the trimming): its key begins
  // with "-".
  mParams.Levels = {kGedcomPlaceDepartment, kGedcomPlaceTown, kGedcomPlaceNotUsed,
                    kGedcomPlaceNotUsed, kGedcomPlaceNotUsed, kGedcomPlaceNotUsed};
  ASSERT_EQ(Parse({"1 PLAC Essonne,  "}), 0) << mLog.Text();
  ASSERT_EQ(mEventCount, 1);
  ASSERT_EQ(mParser->GetLieuKeys().count("-ESSONNE---"), 1u);
  EXPECT_EQ(mParser->GetLieuKeys().at("-ESSONNE---"), LieuOf(0));
}

TEST_F(KLibGedcomPlacesTest, PlaceOfTheFamilyFileIsReused) {
  const int stored = StorePlace("Quimper", "France", kKLibCoordinateNone, kKLibCoordinateNone);
  ASSERT_GT(stored, 0);
  mParams.Automatic = false;
  mParams.Levels = {kGedcomPlaceTown, kGedcomPlaceCountry, kGedcomPlaceNotUsed,
                    kGedcomPlaceNotUsed, kGedcomPlaceNotUsed, kGedcomPlaceNotUsed};
  ASSERT_EQ(Parse({"1 PLAC QUIMPER, france", "1 PLAC Quimper, France"}), 0) << mLog.Text();
  ASSERT_EQ(mEventCount, 2);
  EXPECT_EQ(LieuOf(0), stored);
  EXPECT_EQ(LieuOf(1), stored);
  EXPECT_EQ(Int("SELECT count(*) FROM Lieux"), 1);
  EXPECT_EQ(Levels(stored), "Quimper||||France");
}

TEST_F(KLibGedcomPlacesTest, CoordinatesOfMap) {
  const struct {
    const char* lati;
    const char* longi;
    double latitude;
    double longitude;
  } cases[] = {
      {"S12,5", "W1.5", -12.5, -1.5},
      {"N48.8566", "E2.3522", 48.8566, 2.3522},
      {"-3.2", "12.5E", -3.2, 12.5},
      // Only an upper-case letter in first position is a hemisphere.
      {"s12.5", "  7", 0.0, 7.0},
      {"N", "+1e1", 0.0, 10.0},
  };
  mParams.Automatic = false;
  mParams.Levels = {kGedcomPlaceTown, kGedcomPlaceNotUsed, kGedcomPlaceNotUsed,
                    kGedcomPlaceNotUsed, kGedcomPlaceNotUsed, kGedcomPlaceNotUsed};
  std::vector<std::string> lines;
  int n = 0;
  for (const auto& c : cases) {
    lines.push_back("1 PLAC Map" + std::to_string(++n));
    lines.push_back("2 MAP");
    lines.push_back(std::string("3 LATI ") + c.lati);
    lines.push_back(std::string("3 LONG ") + c.longi);
  }
  // An empty LATI changes nothing; with one coordinate set, the gazetteer gives none (Lyon is
  // known to it); an unknown tag under MAP and its sub-lines are passed over quietly.
  lines.insert(lines.end(), {"1 PLAC Lyon", "2 MAP", "3 LATI", "3 _ALT 120", "4 _UNIT m", "3 LONG E4.9"});
  ASSERT_EQ(Parse(lines), 0) << mLog.Text();
  ASSERT_EQ(mEventCount, static_cast<int>(std::size(cases)) + 1);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].lati);
    EXPECT_DOUBLE_EQ(PlaceLatitude(LieuOf(i)), cases[i].latitude);
    EXPECT_DOUBLE_EQ(PlaceLongitude(LieuOf(i)), cases[i].longitude);
  }
  const int lyon = LieuOf(static_cast<int>(std::size(cases)));
  EXPECT_DOUBLE_EQ(PlaceLatitude(lyon), kKLibCoordinateNone);
  EXPECT_DOUBLE_EQ(PlaceLongitude(lyon), 4.9);
  EXPECT_FALSE(mLog.Has("_ALT")) << mLog.Text();
}

TEST_F(KLibGedcomPlacesTest, KnownPlaceKeepsStoredCoordinatesAndTakesMissingOnes) {
  const int located = StorePlace("Vannes", "", 47.65, -2.76);
  const int unlocated = StorePlace("Auray", "", kKLibCoordinateNone, kKLibCoordinateNone);
  mParams.Automatic = false;
  mParams.Levels = {kGedcomPlaceTown, kGedcomPlaceNotUsed, kGedcomPlaceNotUsed,
                    kGedcomPlaceNotUsed, kGedcomPlaceNotUsed, kGedcomPlaceNotUsed};
  ASSERT_EQ(Parse({"1 PLAC Vannes", "2 MAP", "3 LATI N1", "3 LONG E1",
                   "1 PLAC Auray", "2 MAP", "3 LATI N47.67", "3 LONG W2.98",
                   // Met a second time with other coordinates: the first ones stay.
                   "1 PLAC Auray", "2 MAP", "3 LATI N5", "3 LONG E5",
                   // Saved by this import without coordinates, located by a later PLAC.
                   "1 PLAC Locmaria", "1 PLAC Locmaria", "2 MAP", "3 LATI N47.5", "3 LONG W3.1"}),
            0)
      << mLog.Text();
  ASSERT_EQ(mEventCount, 5);
  EXPECT_EQ(LieuOf(0), located);
  EXPECT_DOUBLE_EQ(PlaceLatitude(located), 47.65);
  EXPECT_DOUBLE_EQ(PlaceLongitude(located), -2.76);
  EXPECT_EQ(LieuOf(1), unlocated);
  EXPECT_EQ(LieuOf(2), unlocated);
  EXPECT_DOUBLE_EQ(PlaceLatitude(unlocated), 47.67);
  EXPECT_DOUBLE_EQ(PlaceLongitude(unlocated), -2.98);
  EXPECT_EQ(LieuOf(4), LieuOf(3));
  EXPECT_DOUBLE_EQ(PlaceLatitude(LieuOf(3)), 47.5);
  EXPECT_DOUBLE_EQ(PlaceLongitude(LieuOf(3)), -3.1);
  EXPECT_EQ(Int("SELECT count(*) FROM Lieux"), 3);
}

TEST_F(KLibGedcomPlacesTest, NoteUnderAKnownPlaceReachesThePlace) {
  const int stored = StorePlace("Vannes", "", kKLibCoordinateNone, kKLibCoordinateNone);
  mParams.Automatic = false;
  mParams.Levels = {kGedcomPlaceTown, kGedcomPlaceNotUsed, kGedcomPlaceNotUsed,
                    kGedcomPlaceNotUsed, kGedcomPlaceNotUsed, kGedcomPlaceNotUsed};
  ASSERT_EQ(Parse({"1 PLAC Vannes", "2 NOTE Walled town", "1 PLAC Vannes", "2 NOTE Port on the gulf"}), 0)
      << mLog.Text();
  ASSERT_EQ(LieuOf(0), stored);
  ASSERT_EQ(LieuOf(1), stored);
  // The first note becomes the place's note, the second is added to it.
  const std::string note = Text("SELECT n.Note FROM Notes n JOIN Lieux l ON l.XrefNote = n.CodeID WHERE l.CodeID = " +
                                std::to_string(stored));
  EXPECT_NE(note.find("Walled town"), std::string::npos) << note;
  EXPECT_NE(note.find("Port on the gulf"), std::string::npos) << note;
}

TEST_F(KLibGedcomPlacesTest, SubmapLocatesTheSubdivision) {
  mParams.Automatic = false;
  mParams.Levels = {kGedcomPlaceTown, kGedcomPlaceSubdivision, kGedcomPlaceNotUsed,
                    kGedcomPlaceNotUsed, kGedcomPlaceNotUsed, kGedcomPlaceNotUsed};
  ASSERT_EQ(Parse({"1 PLAC Dinan, Le Jerzual", "2 _SUBMAP", "3 LATI N48.45", "3 LONG W2.04", "2 MAP", "3 LATI N48.4",
                   "3 LONG W2.05"}),
            0)
      << mLog.Text();
  ASSERT_EQ(mEventCount, 1);
  EXPECT_EQ(SubdivisionTitle(0), "Le Jerzual");
  const std::string subdivision = std::to_string(SubdivisionOf(0));
  EXPECT_DOUBLE_EQ(Real("SELECT Latitude FROM Subdivisions WHERE CodeID = " + subdivision), 48.45);
  EXPECT_DOUBLE_EQ(Real("SELECT Longitude FROM Subdivisions WHERE CodeID = " + subdivision), -2.04);
  EXPECT_DOUBLE_EQ(PlaceLatitude(LieuOf(0)), 48.4);
  EXPECT_DOUBLE_EQ(PlaceLongitude(LieuOf(0)), -2.05);
}

TEST_F(KLibGedcomPlacesTest, ValueWithContinuationNoteAndUnknownTag) {
  mParams.Automatic = false;
  mParams.Levels = {kGedcomPlaceTown, kGedcomPlaceCountry, kGedcomPlaceNotUsed,
                    kGedcomPlaceNotUsed, kGedcomPlaceNotUsed, kGedcomPlaceNotUsed};
  ASSERT_EQ(Parse({"1 PLAC Saint-", "2 CONC Malo, France", "2 _FOO bar", "3 _BAZ", "2 NOTE Near the ramparts",
                   "3 CONT second line", "2 MAP", "3 LATI N48.65"}),
            0)
      << mLog.Text();
  ASSERT_EQ(mEventCount, 1);
  const int place = LieuOf(0);
  EXPECT_EQ(Levels(place), "Saint-Malo||||France");
  EXPECT_DOUBLE_EQ(PlaceLatitude(place), 48.65);
  const int note = Int("SELECT ifnull(XrefNote, 0) FROM Lieux WHERE CodeID = " + std::to_string(place));
  ASSERT_GT(note, 0);
  const std::string text = Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(note));
  EXPECT_NE(text.find("Near the ramparts"), std::string::npos) << text;
  EXPECT_NE(text.find("second line"), std::string::npos) << text;
  EXPECT_TRUE(mLog.Has("Ignored tag _FOO")) << mLog.Text();
  EXPECT_FALSE(mLog.Has("Ignored tag _BAZ")) << mLog.Text();
}

TEST_F(KLibGedcomPlacesTest, HandlersFailWithoutTheirRecords) {
  mParser = std::make_unique<KLibGedcomParser>(
      mDir.Write("broken.ged", KLibGedcomTestLines({"2 NOTE x", "3 LATI N1"}, "\n")), Db());
  ASSERT_TRUE(mParser->OpenInput());
  // Lines under PLAC with nothing on the context stack.
  ASSERT_TRUE(mParser->ReadLine());
  ASSERT_EQ(mParser->EndStateGoToUnknownSection(1, &KLibGedcomParser::OnTopLevel), KLibGedcomParser::kHandled);
  EXPECT_NE(mParser->OnLieu(), KLibGedcomParser::kHandled);
  // MAP over a record without coordinates.
  ASSERT_TRUE(mParser->ReadLine());
  ASSERT_EQ(mParser->EndStateGoToUnknownSection(2, &KLibGedcomParser::OnTopLevel), KLibGedcomParser::kHandled);
  mParser->PushContext(KLibGedcomParser::ContextEntry::Record(std::make_unique<KLibEvenement>(Db(), 0)));
  EXPECT_NE(mParser->OnLieuMap(), KLibGedcomParser::kHandled);
  // The end of a PLAC without its place, or without the subdivision and event under it.
  EXPECT_FALSE(mParser->EndLieu());
  EXPECT_EQ(mParser->ContextCount(), 1);
  EXPECT_TRUE(mParser->PopContext().OwnsRecord());
  EXPECT_FALSE(mParser->EndLieu());
  mParser->PushContext(KLibGedcomParser::ContextEntry::Record(std::make_unique<KLibLieu>(Db())));
  EXPECT_FALSE(mParser->EndLieu());
}

// The places of a whole file, reached through the person and family events.
TEST_F(KLibGedcomPlacesTest, PlacesOfEventsInAWholeFile) {
  const int quimper = StorePlace("Quimper", "France", kKLibCoordinateNone, kKLibCoordinateNone);
  mParams.Automatic = false;
  mParams.Levels = {kGedcomPlaceTown, kGedcomPlaceCountry, kGedcomPlaceSubdivision,
                    kGedcomPlaceNotUsed, kGedcomPlaceNotUsed, kGedcomPlaceNotUsed};
  const std::vector<std::string> lines = {
      "0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 BIRT", "2 DATE 1900", "2 PLAC Quimper, France, Locmaria", "3 MAP",
      "4 LATI N47.99", "4 LONG W4.1", "2 NOTE Born at home", "1 DEAT", "2 PLAC Brest, France", "3 SOUR @S1@",
      "4 PAGE folio 12", "2 DATE 1950", "0 @S1@ SOUR", "1 TITL Parish register", "0 @I2@ INDI",
      "1 BIRT", "2 PLAC BREST ,  FRANCE", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 PLAC Brest, France",
      "2 DATE 1925", "0 TRLR"};
  mParser = std::make_unique<KLibGedcomParser>(mDir.Write("whole.ged", KLibGedcomTestLines(lines, "\r\n")), Db());
  mParser->SetPlaceParams(&mParams);
  ASSERT_EQ(KLibGedcomTestPreparse(*mParser), 0);
  ASSERT_EQ(KLibGedcomTestParse(*mParser), 0) << mLog.Text();
  EXPECT_EQ(mParser->ContextCount(), 0);

  EXPECT_EQ(Int("SELECT count(*) FROM Lieux"), 2);
  const int brest = Int("SELECT CodeID FROM Lieux WHERE Ville = 'Brest' AND Pays = 'France'");
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE XrefLieu = " + std::to_string(brest)), 3);
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements e JOIN Subdivisions s ON s.CodeID = e.XrefSubdivision WHERE "
                "e.XrefLieu = " +
                std::to_string(quimper) + " AND s.XrefLieu = e.XrefLieu AND s.Titre = 'Locmaria'"),
            1);
  // The family file's place had no coordinates: it takes those of the MAP.
  EXPECT_DOUBLE_EQ(PlaceLatitude(quimper), 47.99);
  EXPECT_DOUBLE_EQ(PlaceLongitude(quimper), -4.1);
  // SOUR under PLAC cites the source for the event.
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement l JOIN Evenements e ON e.CodeID = l.XrefEvenement "
                "WHERE e.DateGed = '1950' AND e.XrefLieu = " +
                std::to_string(brest)),
            1);
  // The note after the PLAC belongs to the event again.
  EXPECT_GT(Int("SELECT count(*) FROM Evenements e JOIN Notes n ON n.CodeID = e.XrefNote WHERE e.XrefLieu = " +
                std::to_string(quimper) + " AND n.Note LIKE '%Born at home%'"),
            0);
}
