// Person records of the GEDCOM import: the person's own fields and flags, the Sosa root,
// parent links written while the record is open, notes, tags without a rule, labels, _IMG
// media, and what the end of the record adds (default name, main events, first-name sexes of
// alternate names, shared-source citation).

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "KLibGedcomParserTestSupport.h"
#include "KLibGedcomRecordsTestSupport.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParamsSource.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibSource.h"
#include "queries/KLibRequetePreference.h"
#include "sqlite/SQLiteStatement.h"
#include "KLibStatementLog.h"

class KLibGedcomPersonsTest : public KLibGedcomRecordsTest {
 protected:
  int PersonInt(const std::string& xref, const std::string& column) {
    return Int("SELECT ifnull(" + column + ", 0) FROM Individus WHERE CodeID = " + std::to_string(Id(xref)));
  }
  std::string PersonText(const std::string& xref, const std::string& column) {
    return Text("SELECT ifnull(" + column + ", '') FROM Individus WHERE CodeID = " + std::to_string(Id(xref)));
  }
};

TEST_F(KLibGedcomPersonsTest, FieldsAndFlagsOfTheRecordAreSaved) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 SEX f", "1 SIGN yes", "1 _FIL NATURAL_CHILD", "1 RESN privacy", "1 REFN 12-A",
                    "2 TYPE user", "1 TITL Dr", "2 DATE 1900", "1 OCCU Baker", "1 OCCU Miller", "2 DATE 1910",
                    "1 _CLS Y", "1 _ULS N", "1 _FNF Y", "1 _MNF Y", "1 _SEC Y", "1 FAMS @F9@", "2 _X y",
                    "0 @I2@ INDI", "1 RESN", "1 SIGN No", "1 _FIL SOMETHING_ELSE"}),
            0);
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 'f');
  EXPECT_EQ(PersonInt("@I1@", "Signature"), 1);
  EXPECT_EQ(PersonInt("@I1@", "Filiation"), 1);
  EXPECT_EQ(PersonInt("@I1@", "Confidentiel"), 1);
  EXPECT_EQ(PersonText("@I1@", "Numero"), "12-A");
  EXPECT_EQ(PersonText("@I1@", "Titre"), "Dr");
  EXPECT_EQ(PersonText("@I1@", "Profession"), "Baker Miller");
  EXPECT_EQ(PersonInt("@I1@", "SansPosterite"), 1);
  EXPECT_EQ(PersonInt("@I1@", "SansAlliance"), 0);
  EXPECT_EQ(PersonInt("@I1@", "PereIntrouvable"), 1);
  EXPECT_EQ(PersonInt("@I1@", "MereIntrouvable"), 1);
  EXPECT_EQ(PersonInt("@I1@", "Secondaire"), 1);
  // FAMS changes nothing: no union is made for it.
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 0);
  EXPECT_EQ(PersonInt("@I2@", "Confidentiel"), 1);
  EXPECT_EQ(PersonInt("@I2@", "Signature"), 2);
  EXPECT_EQ(PersonInt("@I2@", "Filiation"), 8);
  EXPECT_EQ(PersonInt("@I2@", "Sexe"), '?');
  EXPECT_EQ(mParser->GetIndividuCount(), 2);
  // Known tags and their skipped sub-lines are not logged as ignored.
  EXPECT_EQ(mLog.Count("beginParseUnknownIndi"), 0) << mLog.Text();
}

TEST_F(KLibGedcomPersonsTest, SexValues) {
  const struct {
    const char* value;
    int sexe;
  } cases[] = {{"1 SEX f", 'f'}, {"1 SEX M", 'm'}, {"1 SEX U", '?'}, {"1 SEX", '?'}, {"1 SEX  m ", 'm'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Exec("DELETE FROM Individus");
    ASSERT_EQ(Import({"0 @I1@ INDI", c.value}), 0);
    EXPECT_EQ(PersonInt("@I1@", "Sexe"), c.sexe);
  }
}

TEST_F(KLibGedcomPersonsTest, FirstPersonOfTheFileIsTheSosaRoot) {
  ASSERT_EQ(Import({"0 @I7@ INDI", "1 SEX M", "0 @I3@ INDI", "1 SEX F"}), 0);
  KLibRequetePreference preferences(Db(), false);
  EXPECT_EQ(preferences.GetNum1Sosa(), Id("@I7@"));
  EXPECT_NE(Id("@I7@"), Id("@I3@"));
}

TEST_F(KLibGedcomPersonsTest, ParentsWrittenWhileTheRecordIsOpenAreKept) {
  // The family comes first: the FAMC of the open record writes the parents into the stored row.
  ASSERT_EQ(Import({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "0 @I3@ INDI", "1 FAMC @F1@",
                    "1 SEX M", "0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 SEX F"}),
            0);
  EXPECT_EQ(PersonInt("@I3@", "XrefPere"), Id("@I1@"));
  EXPECT_EQ(PersonInt("@I3@", "XrefMere"), Id("@I2@"));
  EXPECT_EQ(PersonInt("@I3@", "XrefUnionParents"), Id("@F1@", "Unions"));
  EXPECT_EQ(PersonInt("@I3@", "Sexe"), 'm');
  // The spouses' own records, read after the family, keep the union's spouses.
  EXPECT_EQ(Int("SELECT XrefEpoux FROM Unions WHERE CodeID = " + std::to_string(Id("@F1@", "Unions"))), Id("@I1@"));
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 'm');
}

TEST_F(KLibGedcomPersonsTest, FamcWithoutPointerStopsTheImport) {
  EXPECT_EQ(Import({"0 @I1@ INDI", "1 FAMC F1"}), 2);
}

TEST_F(KLibGedcomPersonsTest, NotesOfThePerson) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NOTE First line", "2 CONT second", "1 _RECH Look in the archives", "1 SEX M"}),
            0);
  const int note = PersonInt("@I1@", "XrefNote");
  const int recherche = PersonInt("@I1@", "XrefNoteRecherche");
  ASSERT_GT(note, 0);
  ASSERT_GT(recherche, 0);
  EXPECT_NE(note, recherche);
  EXPECT_NE(Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(note)).find("second"), std::string::npos);
  EXPECT_NE(Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(recherche)).find("archives"),
            std::string::npos);
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 'm');
}

TEST_F(KLibGedcomPersonsTest, TagsWithoutRuleAreLoggedAndSkippedOrImportedAsNotes) {
  mTagParams.push_back({kPreparseTypeUnion, "_HOBBY", "Wrong kind", kGedcomTagActionNote});
  mTagParams.push_back({kPreparseTypePerson, "_HOBBY", "Hobby", kGedcomTagActionNote});
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 _MILT Navy", "2 SEX F", "1 _HOBBY Chess", "1 SEX M"}), 0);
  EXPECT_TRUE(mLog.Has("[Ligne 4] : Ignored tag _MILT -> beginParseUnknownIndi ( 1 _MILT Navy )")) << mLog.Text();
  EXPECT_FALSE(mLog.Has("Ignored tag _HOBBY"));
  // The sub-line of the skipped tag did not reach the person.
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 'm');
  const int note = PersonInt("@I1@", "XrefNote");
  ASSERT_GT(note, 0);
  const std::string text = Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(note));
  EXPECT_NE(text.find("Hobby Chess"), std::string::npos) << text;
  EXPECT_EQ(text.find("Wrong kind"), std::string::npos) << text;
}

TEST_F(KLibGedcomPersonsTest, OneOutsideReferencePerPerson) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 _FSFTID A", "1 _FID B", "0 @I2@ INDI", "1 _FSID C"}), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividusExternes WHERE XrefIndividu = " + std::to_string(Id("@I1@"))), 1);
  EXPECT_EQ(Text("SELECT XternalRef FROM LiensIndividusExternes WHERE XrefIndividu = " + std::to_string(Id("@I1@"))),
            "B");
  EXPECT_EQ(Text("SELECT XternalRef FROM LiensIndividusExternes WHERE XrefIndividu = " + std::to_string(Id("@I2@"))),
            "C");
}

TEST_F(KLibGedcomPersonsTest, MediaPointerLinksTheMediaToThePerson) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 OBJE @M1@", "2 _X y", "1 SEX F"}), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaIndividu WHERE XrefIndividu = " + std::to_string(Id("@I1@")) +
                " AND XrefMedia = " + std::to_string(Id("@M1@", "Medias"))),
            1);
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 'f');
}

TEST_F(KLibGedcomPersonsTest, LabelsAreFoundByTitleAndLinkedOnce) {
  Exec("INSERT INTO Etiquettes ( Titre ) VALUES ( 'Friends' )");
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 _ETI Cousins", "1 _ETI Cousins", "1 _ETI  Cousins ", "1 SEX M", "0 @I2@ INDI",
                    "1 _ETI Cousins", "1 _ETI Friends", "1 _ETI", "0 @M1@ OBJE", "1 FILE photo.jpg", "1 _ETI Friends",
                    "1 _ETI Friends"}),
            0);
  EXPECT_EQ(Int("SELECT count(*) FROM Etiquettes"), 2);
  const int cousins = Int("SELECT CodeID FROM Etiquettes WHERE Titre = 'Cousins'");
  const int friends = Int("SELECT CodeID FROM Etiquettes WHERE Titre = 'Friends'");
  ASSERT_GT(cousins, 0);
  const auto links = [this](const std::string& table, const std::string& column, int owner) {
    return Text("SELECT group_concat(XrefEtiquette) FROM ( SELECT XrefEtiquette FROM " + table + " WHERE " + column +
                " = " + std::to_string(owner) + " ORDER BY XrefEtiquette )");
  };
  EXPECT_EQ(links("LiensEtiquetteIndividu", "XrefIndividu", Id("@I1@")), std::to_string(cousins));
  EXPECT_EQ(links("LiensEtiquetteIndividu", "XrefIndividu", Id("@I2@")),
            std::to_string(std::min(cousins, friends)) + "," + std::to_string(std::max(cousins, friends)));
  EXPECT_EQ(links("LiensEtiquetteMedia", "XrefMedia", Id("@M1@", "Medias")), std::to_string(friends));
  // A label without title is not made.
  EXPECT_TRUE(mLog.Has("[Ligne 11] : <warning> label not linked")) << mLog.Text();
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 'm');
}

TEST_F(KLibGedcomPersonsTest, ImageStructureMakesAMediaOfThePerson) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 _IMG", "2 OBJE", "3 FILE portrait.jpg", "2 OBJE @M9@", "3 FILE other.jpg",
                    "2 FORM jpg", "1 SEX F"}),
            0);
  EXPECT_EQ(Int("SELECT count(*) FROM Medias"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaIndividu WHERE XrefIndividu = " + std::to_string(Id("@I1@")) +
                " AND XrefMedia = ( SELECT CodeID FROM Medias WHERE FilePath LIKE '%portrait.jpg' )"),
            1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaIndividu"), 1);
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 'f');
}

TEST_F(KLibGedcomPersonsTest, MainEventsAreChosenWhenTheRecordEnds) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT Y", "1 CHR", "2 DATE 1900", "1 DEAT Y", "1 BURI", "2 DATE 1950",
                    "0 @I2@ INDI", "1 CHR", "2 DATE 1 JAN 1900", "1 BIRT", "2 DATE 1910", "1 BIRT", "2 DATE 1905",
                    "1 BURI", "2 DATE 1960", "1 DEAT", "2 DATE 1961", "0 @I3@ INDI", "1 SEX M"}),
            0);
  const auto event = [this](const std::string& xref, int type, const std::string& year) {
    return Int("SELECT CodeID FROM Evenements WHERE XrefIndividuProprio = " + std::to_string(Id(xref)) +
               " AND EventType = " + std::to_string(type) + " AND DateGed LIKE '%" + year + "%'");
  };
  // Dated first: the dated christening wins over the undated birth, the dated burial over the
  // undated death.
  EXPECT_EQ(PersonInt("@I1@", "XrefMainEventNaissance"), event("@I1@", 8, "1900"));
  EXPECT_EQ(PersonInt("@I1@", "XrefMainEventDeces"), event("@I1@", 6, "1950"));
  // Then the birth before the christening, and the earlier of two births; the death before
  // the burial.
  EXPECT_EQ(PersonInt("@I2@", "XrefMainEventNaissance"), event("@I2@", 4, "1905"));
  EXPECT_EQ(PersonInt("@I2@", "XrefMainEventDeces"), event("@I2@", 12, "1961"));
  EXPECT_GT(PersonInt("@I2@", "XrefMainEventNaissance"), 0);
  EXPECT_EQ(PersonInt("@I3@", "XrefMainEventNaissance"), 0);
  EXPECT_EQ(PersonInt("@I3@", "XrefMainEventDeces"), 0);
}

// The main events written for all the records at the end of the file equal what the lookups
// of one record at a time chose when each record ended (the statements below are theirs), ties
// and undated events included: equal keys, records read twice, merged couples, a single-parent
// family whose events go, persons and unions without events.
TEST_F(KLibGedcomPersonsTest, MainEventsWrittenAtTheEndEqualThoseOfOneRecordAtATime) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT Y", "1 BIRT Y", "1 CHR Y", "1 DEAT Y", "1 BURI Y",
                    "0 @I2@ INDI", "1 CHR", "2 DATE 1890", "1 BIRT", "2 DATE 1900", "1 BIRT", "2 DATE 1900",
                    "1 DEAT", "2 DATE 1950", "1 DEAT", "2 DATE 1940", "1 BURI", "2 DATE 1930",
                    "0 @I3@ INDI", "1 BURI Y", "1 DEAT Y", "1 BURI", "2 DATE 1960", "1 BURI", "2 DATE 1960",
                    "0 @I4@ INDI", "1 SEX M",
                    "0 @I5@ INDI", "1 BIRT", "2 DATE ABT 1800",
                    "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR Y", "1 MARR Y", "1 ENGA", "2 DATE 1899",
                    "1 MARB", "2 DATE 1899",
                    "0 @F2@ FAM", "1 HUSB @I4@", "1 WIFE @I3@", "1 MARR", "2 DATE 1900", "1 MARR", "2 DATE 1900",
                    "0 @F3@ FAM", "1 HUSB @I4@", "1 WIFE @I3@", "1 MARR", "2 DATE 1850",
                    "0 @F4@ FAM", "1 WIFE @I5@", "1 MARR", "2 DATE 1820",
                    "0 @F5@ FAM", "1 HUSB @I1@", "1 WIFE @I3@",
                    // The same person read again: its later events count too.
                    "0 @I1@ INDI", "1 BIRT", "2 DATE 1880", "1 BURI", "2 DATE 1930"}),
            0)
      << mLog.Text();
  const auto rows = [this](const std::string& sql) {
    std::vector<int> ids;
    SQLiteStatement statement(mConnection.get());
    statement.Sql(sql);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
    return ids;
  };
  const auto birthOf = [this](int codeId) {
    return Int("SELECT CodeID , (DateTri = 0.0) hasDate FROM  Evenements e WHERE e.XrefIndividuProprio = " +
                   std::to_string(codeId) + " AND EventType IN (4,8) ORDER BY hasDate, EventType, DateTri LIMIT 1",
               0);
  };
  const auto deathOf = [this](int codeId) {
    return Int("SELECT CodeID , (DateTri = 0.0) hasDate FROM Evenements e WHERE e.XrefIndividuProprio = " +
                   std::to_string(codeId) + " AND EventType IN (12,6) ORDER BY hasDate, EventType DESC LIMIT 1",
               0);
  };
  const auto marriageOf = [this](int codeId) {
    return Int("SELECT CodeID , (DateTri = 0.0) hasDate, (EventType != 61)isMar, (EventType != 68)isMarReli, "
               "(EventType != 69)isMain FROM Evenements e WHERE e.XrefUnionProprio = " +
                   std::to_string(codeId) +
                   " AND EventType IN (59,61,68,69) ORDER BY hasDate, isMar, isMarReli, isMain, DateTri LIMIT 1",
               0);
  };
  const std::vector<int> persons = rows("SELECT CodeID FROM Individus ORDER BY CodeID");
  ASSERT_EQ(persons.size(), 5u);
  for (const int person : persons) {
    SCOPED_TRACE("person " + std::to_string(person));
    EXPECT_EQ(Int("SELECT ifnull(XrefMainEventNaissance, 0) FROM Individus WHERE CodeID = " + std::to_string(person)),
              birthOf(person));
    EXPECT_EQ(Int("SELECT ifnull(XrefMainEventDeces, 0) FROM Individus WHERE CodeID = " + std::to_string(person)),
              deathOf(person));
  }
  // The single-parent family lost its events, and so its main marriage. The record merged into
  // a union of the same couple left its events on a row without partners, which keeps none.
  const std::vector<int> unions = rows("SELECT CodeID FROM Unions WHERE XrefEpoux > 0 OR XrefEpouse > 0");
  ASSERT_EQ(unions.size(), 4u);
  for (const int unionId : unions) {
    SCOPED_TRACE("union " + std::to_string(unionId));
    EXPECT_EQ(Int("SELECT ifnull(XrefMainEventMariage, 0) FROM Unions WHERE CodeID = " + std::to_string(unionId)),
              marriageOf(unionId));
  }
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE XrefEpoux IS NULL AND XrefEpouse IS NULL AND "
                "XrefMainEventMariage IS NOT NULL"),
            0);
  // The ties were real: two candidates of equal keys, the one written first chosen.
  const auto firstDated = [this](const std::string& xref, const std::string& table, const std::string& column,
                                 int type) {
    return Int("SELECT min(CodeID) FROM Evenements WHERE " + column + " = " + std::to_string(Id(xref, table)) +
               " AND EventType = " + std::to_string(type) + " AND DateTri <> 0.0");
  };
  EXPECT_EQ(PersonInt("@I2@", "XrefMainEventNaissance"), firstDated("@I2@", "Individus", "XrefIndividuProprio", 4));
  EXPECT_EQ(PersonInt("@I2@", "XrefMainEventDeces"), firstDated("@I2@", "Individus", "XrefIndividuProprio", 12));
  EXPECT_EQ(PersonInt("@I3@", "XrefMainEventDeces"), firstDated("@I3@", "Individus", "XrefIndividuProprio", 6));
  EXPECT_EQ(Int("SELECT XrefMainEventMariage FROM Unions WHERE CodeID = " + std::to_string(Id("@F2@", "Unions"))),
            firstDated("@F2@", "Unions", "XrefUnionProprio", 61));
  // The person read twice: the dated birth of its second record.
  EXPECT_EQ(Text("SELECT DateGed FROM Evenements WHERE CodeID = " +
                 std::to_string(PersonInt("@I1@", "XrefMainEventNaissance"))),
            "1880");
  EXPECT_EQ(PersonInt("@I4@", "XrefMainEventNaissance"), 0);
  EXPECT_EQ(PersonInt("@I4@", "XrefMainEventDeces"), 0);
  EXPECT_EQ(Int("SELECT ifnull(XrefMainEventMariage, 0) FROM Unions WHERE CodeID = " +
                std::to_string(Id("@F5@", "Unions"))),
            0);
}

// The main events of all the persons take one statement, those of all the unions another,
// however many records the file holds.
TEST_F(KLibGedcomPersonsTest, MainEventsTakeTwoStatementsWhateverTheNumberOfRecords) {
  for (const int families : {1, 7}) {
    SCOPED_TRACE(std::to_string(families) + " families");
    std::vector<std::string> records;
    for (int i = 0; i < families; ++i) {
      const std::string n = std::to_string(i);
      for (const char* role : {"H", "W"})
        records.insert(records.end(), {"0 @" + std::string(role) + n + "@ INDI", "1 BIRT", "2 DATE 1900", "1 CHR",
                                       "2 DATE 1901", "1 DEAT", "2 DATE 1950", "1 BURI"});
      records.insert(records.end(),
                     {"0 @F" + n + "@ FAM", "1 HUSB @H" + n + "@", "1 WIFE @W" + n + "@", "1 MARR", "2 DATE 1920"});
    }
    KLibStatementLog log(mConnection->GetDatabaseHandle());
    ASSERT_EQ(Import(records), 0) << mLog.Text();
    // The statements that write or look up main events (an UPDATE holds its lookup).
    const auto mainEvents = std::count_if(log.Statements().begin(), log.Statements().end(), [](const std::string& sql) {
      return sql.find("SET XrefMainEvent") != std::string::npos ||
             sql.find("FROM Evenements e WHERE e.Xref") != std::string::npos;
    });
    EXPECT_EQ(mainEvents, 2);
    EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE XrefMainEventNaissance > 0 AND XrefMainEventDeces > 0"),
              2 * families);
    EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE XrefMainEventMariage > 0"), families);
    for (const char* table : {"Evenements", "Unions", "Individus"}) Exec(std::string("DELETE FROM ") + table);
  }
}

// What the import wrote and remembers is not read back: the parents given while a record is
// open (written with its row), whether a person is somebody's parent, the union rows it made;
// the alternate names are read only for the persons that have some.
TEST_F(KLibGedcomPersonsTest, WhatTheImportWroteIsNotReadBack) {
  // @F1@ ends before its children's records (their FAMC writes their parents while their
  // record is open); @F2@ comes after the records of its members; @I3@ is a parent in both.
  // @F3@, of a mother alone, ends before the record of its child.
  const std::vector<std::string> records = {
      "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "1 CHIL @I4@",
      "0 @F3@ FAM", "1 WIFE @I5@", "1 CHIL @I7@", "0 @I7@ INDI", "1 FAMC @F3@", "2 PEDI Guardian",
      "0 @I1@ INDI", "1 SEX M", "1 FAMS @F1@",
      "0 @I2@ INDI", "1 SEX F", "1 NAME Anne /Roux/", "1 NAME Annette /Roux/",
      "0 @I3@ INDI", "1 SEX M", "1 FAMC @F1@", "1 FAMS @F2@",
      "0 @I4@ INDI", "1 FAMC @F1@", "2 PEDI adopted",
      "0 @I5@ INDI", "1 SEX F", "0 @I6@ INDI", "1 FAMC @F2@",
      "0 @F2@ FAM", "1 HUSB @I3@", "1 WIFE @I5@", "1 CHIL @I6@"};
  const std::string parentsRead = "SELECT CodeID,XrefUnionParents,XrefPere,XrefMere FROM";
  const std::string isParent = "SELECT 1 FROM Individus WHERE XrefPere";
  const std::string alternateNames = "FROM AlternateNames WHERE XrefIndividu";
  const std::string parentWrites = "UPDATE Individus SET XrefPere";
  const std::string unionLoads = "FROM Unions WHERE CodeID = ?";
  KLibStatementLog counter(mConnection->GetDatabaseHandle());
  ASSERT_EQ(Import(records), 0) << mLog.Text();
  EXPECT_EQ(counter.CountContaining(parentsRead), 0);
  EXPECT_EQ(counter.CountContaining(isParent), 0);
  EXPECT_EQ(counter.CountContaining(alternateNames), 1);
  // The parents read in an open record go with its row; only @I6@, whose record ended before
  // its family, gets them by a write of their own.
  EXPECT_EQ(counter.CountContaining(parentWrites), 1);
  // Each family record loads its union; the parent couples take the spouses the import knows.
  EXPECT_EQ(counter.CountContaining(unionLoads), 3);
  const auto parents = [this](const std::string& xref) {
    return std::to_string(PersonInt(xref, "XrefPere")) + "/" + std::to_string(PersonInt(xref, "XrefMere")) + "/" +
           std::to_string(PersonInt(xref, "XrefUnionParents"));
  };
  const std::string f1 = "/" + std::to_string(Id("@F1@", "Unions"));
  EXPECT_EQ(parents("@I3@"), std::to_string(Id("@I1@")) + "/" + std::to_string(Id("@I2@")) + f1);
  EXPECT_EQ(parents("@I4@"), std::to_string(Id("@I1@")) + "/" + std::to_string(Id("@I2@")) + f1);
  EXPECT_EQ(parents("@I6@"), std::to_string(Id("@I3@")) + "/" + std::to_string(Id("@I5@")) + "/" +
                                 std::to_string(Id("@F2@", "Unions")));
  EXPECT_EQ(parents("@I7@"), "0/" + std::to_string(Id("@I5@")) + "/" + std::to_string(Id("@F3@", "Unions")));
  EXPECT_EQ(parents("@I1@"), "0/0/0");
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuParents"), 4);
  EXPECT_EQ(Int("SELECT count(*) FROM Unions"), 3);
  // The kinds of the parent couples: adopted by both spouses; the side without a spouse reset.
  const auto kinds = [this](const std::string& xref) {
    return Text("SELECT TypePere || '|' || SurchargePere || '|' || TypeMere || '|' || SurchargeMere FROM "
                "LiensIndividuParents WHERE XrefIndividu = " +
                std::to_string(Id(xref)));
  };
  EXPECT_EQ(kinds("@I4@"), "1||1|");
  EXPECT_EQ(kinds("@I7@"), "0||2|Guardian");
}

// The parents given in a record that the end of the input leaves open (no trailer) are written
// all the same, as they were before the end of the record saved them.
TEST_F(KLibGedcomPersonsTest, ParentsOfARecordLeftOpenByTheEndOfTheInputAreWritten) {
  mParser = std::make_unique<KLibGedcomParser>(
      mDir.Write("open.ged", KLibGedcomTestLines({"0 HEAD", "1 CHAR UTF-8", "0 @F1@ FAM", "1 HUSB @I1@",
                                                  "1 CHIL @I2@", "0 @I2@ INDI", "1 FAMC @F1@", "1 SEX M"},
                                                 "\n")),
      mConnection.get());
  ASSERT_TRUE(KLibGedcomTestOpenInput(*mParser));
  ASSERT_EQ(KLibGedcomTestParse(*mParser), 0) << mLog.Text();
  EXPECT_EQ(PersonInt("@I2@", "XrefPere"), Id("@I1@"));
  EXPECT_EQ(PersonInt("@I2@", "XrefUnionParents"), Id("@F1@", "Unions"));
}

// A parent link that would make a person its own ancestor is still refused when the tree is
// known only from what this import wrote.
TEST_F(KLibGedcomPersonsTest, AncestryLoopsAreFoundFromTheParentsTheImportWrote) {
  ASSERT_EQ(Import({"0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I2@", "0 @F2@ FAM", "1 HUSB @I2@", "1 CHIL @I3@",
                    "0 @F3@ FAM", "1 HUSB @I3@", "1 CHIL @I1@", "0 @I1@ INDI", "1 FAMC @F3@", "0 @I2@ INDI",
                    "1 FAMC @F1@", "0 @I3@ INDI", "1 FAMC @F2@"}),
            0)
      << mLog.Text();
  // @I1@ and @I2@ get their fathers; @I3@, the father of @I1@, would become its own
  // grandson's son.
  EXPECT_EQ(PersonInt("@I1@", "XrefPere"), Id("@I3@"));
  EXPECT_EQ(PersonInt("@I2@", "XrefPere"), Id("@I1@"));
  EXPECT_EQ(PersonInt("@I3@", "XrefPere"), 0);
  EXPECT_TRUE(mLog.Has("ancestry loop")) << mLog.Text();
}

TEST_F(KLibGedcomPersonsTest, FirstNamesOfAlternateNamesTakeThePersonsSex) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NAME Camille /Martin/", "1 NAME Dominique /Durand/", "1 SEX F", "0 @I2@ INDI",
                    "1 NAME Claude /Petit/", "1 NAME Alix /Petit/", "1 SEX U"}),
            0);
  EXPECT_EQ(Int("SELECT SexeDefaut FROM Prenoms WHERE Prenom = 'Dominique'"), 'f');
  // A person of unknown sex gives none.
  EXPECT_EQ(Int("SELECT SexeDefaut FROM Prenoms WHERE Prenom = 'Alix'"), '?');
}

TEST_F(KLibGedcomPersonsTest, PersonWithoutNameGetsTheDefaultName) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 NAME Jean /Dupont/"}), 0);
  const std::string others =
      "SELECT CodeID FROM Noms WHERE CodeID NOT IN ( SELECT XrefNom FROM LiensIndividuNom WHERE XrefIndividu = " +
      std::to_string(Id("@I2@")) + " )";
  const int defaultName = Int(others);
  ASSERT_GT(defaultName, 0) << "the import made no default name record";
  EXPECT_EQ(Text("SELECT group_concat(XrefNom) FROM LiensIndividuNom WHERE XrefIndividu = " +
                 std::to_string(Id("@I1@"))),
            std::to_string(defaultName));
  EXPECT_EQ(PersonText("@I1@", "Noms"), Text("SELECT Nom FROM Noms WHERE CodeID = " + std::to_string(defaultName)));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuNom WHERE XrefNom = " + std::to_string(defaultName)), 1);
}

TEST_F(KLibGedcomPersonsTest, SharedSourceIsCitedForPersonsByItsLinkMode) {
  KLibSource source(Db(), 0);
  source.SetTitre("Parish registers");
  ASSERT_TRUE(source.Save());
  const struct {
    EKLibGedcomSharedSourceLink mode;
    int citations;
  } cases[] = {{kGedcomSharedSourcePersons, 1},
               {kGedcomSharedSourceEvents, 0},
               {kGedcomSharedSourcePersonsAndEvents, 1},
               {kGedcomSharedSourceEverything, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Exec("DELETE FROM Individus");
    KLibGedcomParamsSource shared;
    shared.enabled = true;
    shared.source = &source;
    shared.linkMode = c.mode;
    mBeforeParse = [this, &shared] { mParser->SetSharedSource(&shared); };
    ASSERT_EQ(Import({"0 @I1@ INDI", "1 SEX M"}), 0);
    EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu WHERE XrefSource = " + std::to_string(source.GetCodeId()) +
                  " AND XrefIndividu = " + std::to_string(Id("@I1@"))),
              c.citations);
    mParser.reset();
  }
  mBeforeParse = nullptr;
}

TEST_F(KLibGedcomPersonsTest, EndingWithoutAPersonFails) {
  ASSERT_EQ(Import({}), 0);
  EXPECT_FALSE(mParser->EndIndividu());
}
