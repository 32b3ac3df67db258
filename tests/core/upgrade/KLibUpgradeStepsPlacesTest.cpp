#include <gtest/gtest.h>

#include <string>

#include "../queries/KLibRequeteTestSupport.h"
#include "../database/DatabaseTestSupport.h"
#include "database/KLibUpgradeStep.h"
#include "upgrade/KLibLastVersionSteps.h"
#include "KLibUpgradeStepGate.h"

// A new family file in memory on which the place, note and label steps run directly.
class UpgradeStepsPlacesTest : public KLibRequeteFileTest {
 protected:
  bool Run(KLibUpgradeStepFunction step, int fromVersion, bool& applied) {
    applied = false;
    return step(Db(), fromVersion, 2610, nullptr, nullptr, applied);
  }
  void Place(int id, double latitude, double longitude, const std::string& ville = "Ville") {
    Exec("INSERT INTO Lieux ( CodeID, Ville, Latitude, Longitude ) VALUES ( " + std::to_string(id) + ", '" + ville +
         "', " + std::to_string(latitude) + ", " + std::to_string(longitude) + " )");
  }
  void Subdivision(int id, const std::string& xrefLieu, const std::string& titre = "Hameau") {
    Exec("INSERT INTO Subdivisions ( CodeID, Titre, XrefLieu ) VALUES ( " + std::to_string(id) + ", '" + titre +
         "', " + xrefLieu + " )");
  }
  void Event(int id, const std::string& xrefLieu, const std::string& xrefSubdivision) {
    Exec("INSERT INTO Evenements ( CodeID, EventType, XrefLieu, XrefSubdivision ) VALUES ( " + std::to_string(id) +
         ", 4, " + xrefLieu + ", " + xrefSubdivision + " )");
  }
  void BreakWritesOf(const std::string& table) {
    for (const char* operation : {"INSERT", "UPDATE", "DELETE"})
      Exec(std::string("CREATE TEMP TRIGGER UpgradeStepsPlacesBreak") + operation + " BEFORE " + operation + " ON " +
           table + " BEGIN SELECT RAISE(ABORT, 'broken'); END");
  }
};

TEST_F(UpgradeStepsPlacesTest, GatesRunBelowTheirBoundOnly) {
  const KLibUpgradeStepGate gates[] = {
      {CorrectionLieuxNonGeolocalises, "CorrectionLieuxNonGeolocalises", 605},
      {SupprimeElementsObsoletes, "SupprimeElementsObsoletes", 2301},
      {CorrigeIntegriteSubdivisions, "CorrigeIntegriteSubdivisions", 2304},
  };
  for (const auto& gate : gates) {
    bool applied = true;
    EXPECT_TRUE(Run(gate.step, gate.bound, applied)) << gate.name;
    EXPECT_FALSE(applied) << gate.name;
    EXPECT_TRUE(Run(gate.step, gate.bound - 1, applied)) << gate.name;
    EXPECT_TRUE(applied) << gate.name;
  }
  // The note step runs from 801 to 803 only.
  for (int version : {800, 801, 802, 803, 804}) {
    bool applied = true;
    EXPECT_TRUE(Run(CorrigeNoteFullText22, version, applied)) << version;
    EXPECT_EQ(applied, version >= 801 && version <= 803) << version;
  }
}

TEST_F(UpgradeStepsPlacesTest, OldNoCoordinateMarkerIsReplaced) {
  Place(1, 0.0, 0.0);
  Place(2, 0.0, 5.5);
  Subdivision(3, "1");
  Exec("UPDATE Subdivisions SET Latitude = 0.0, Longitude = 0.0 WHERE CodeID = 3");
  Subdivision(4, "1");
  Exec("UPDATE Subdivisions SET Latitude = 12.0, Longitude = 0.0 WHERE CodeID = 4");
  bool applied = false;
  EXPECT_TRUE(Run(CorrectionLieuxNonGeolocalises, 604, applied));
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT Latitude = 2000000.0 AND Longitude = 2000000.0 FROM Lieux WHERE CodeID = 1"), 1);
  EXPECT_EQ(Int("SELECT Latitude = 0.0 AND Longitude = 5.5 FROM Lieux WHERE CodeID = 2"), 1);
  EXPECT_EQ(Int("SELECT Latitude = 2000000.0 AND Longitude = 2000000.0 FROM Subdivisions WHERE CodeID = 3"), 1);
  EXPECT_EQ(Int("SELECT Latitude = 12.0 AND Longitude = 0.0 FROM Subdivisions WHERE CodeID = 4"), 1);
}

TEST_F(UpgradeStepsPlacesTest, SubdivisionsTakeThePlaceOfTheirEvents) {
  Place(1, 1.0, 1.0, "Alpha");
  Subdivision(10, "NULL", "Shared");  // named by an event with a place and two without
  Subdivision(11, "NULL", "Orphan");  // named by events without a place only
  Subdivision(12, "NULL", "Unused");  // named by nothing
  Subdivision(13, "0", "NoPlace");    // named by nothing, "no place" written as 0
  Event(100, "1", "10");
  Event(101, "NULL", "10");
  Event(102, "NULL", "11");
  Event(103, "NULL", "11");
  const int subdivisionsNamed = Int("SELECT count(*) FROM Evenements WHERE XrefSubdivision NOT NULL");
  bool applied = true;
  EXPECT_TRUE(Run(FillSubdivisionXrefLieu, 801, applied));
  EXPECT_FALSE(applied);  // this step is never recorded

  EXPECT_EQ(Int("SELECT XrefLieu FROM Subdivisions WHERE CodeID = 10"), 1);
  EXPECT_EQ(Int("SELECT XrefSubdivision FROM Evenements WHERE CodeID = 100"), 10);
  // Each event without a place has its own new place and its own copy of the subdivision.
  for (int event : {101, 102, 103}) {
    const std::string where = " WHERE e.CodeID = " + std::to_string(event);
    EXPECT_EQ(Int("SELECT count(*) FROM Evenements e INNER JOIN Subdivisions s ON s.CodeID = e.XrefSubdivision AND "
                  "s.XrefLieu = e.XrefLieu INNER JOIN Lieux l ON l.CodeID = e.XrefLieu" +
                  where),
              1)
        << event;
    EXPECT_EQ(Int("SELECT XrefSubdivision > 13 FROM Evenements e" + where), 1) << event;
  }
  EXPECT_EQ(Text("SELECT s.Titre FROM Evenements e INNER JOIN Subdivisions s ON s.CodeID = e.XrefSubdivision WHERE "
                 "e.CodeID = 102"),
            "Orphan");
  EXPECT_EQ(Int("SELECT count(DISTINCT XrefLieu) FROM Evenements WHERE CodeID IN (101, 102, 103)"), 3);
  EXPECT_EQ(Int("SELECT count(DISTINCT XrefSubdivision) FROM Evenements WHERE CodeID IN (101, 102, 103)"), 3);
  // Subdivisions without a place go, and no event loses its subdivision.
  EXPECT_EQ(Int("SELECT count(*) FROM Subdivisions WHERE CodeID IN (11, 12)"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Subdivisions WHERE CodeID = 13"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE XrefSubdivision NOT NULL"), subdivisionsNamed);
  EXPECT_EQ(Int("SELECT count(*) FROM Subdivisions WHERE XrefLieu IS NULL"), 0);
}

TEST_F(UpgradeStepsPlacesTest, SubdivisionStepFailsWhenANewPlaceCannotBeWritten) {
  Subdivision(10, "NULL");
  Event(100, "NULL", "10");
  BreakWritesOf("Lieux");
  bool applied = true;
  EXPECT_FALSE(Run(FillSubdivisionXrefLieu, 801, applied));
  EXPECT_FALSE(applied);
  EXPECT_EQ(Int("SELECT XrefSubdivision FROM Evenements WHERE CodeID = 100"), 10);
}

TEST_F(UpgradeStepsPlacesTest, NotesOfTheDamagedWeeksAreWrittenAgain) {
  Exec("INSERT INTO Notes ( CodeID, DateCreation, DateModification, Note ) VALUES ( 1, '2021-01-01 00:00:00', "
       "'2021-08-15 10:00:00', 'Une note abimee' )");
  Exec("INSERT INTO Notes ( CodeID, DateCreation, DateModification, Note ) VALUES ( 2, '2021-01-01 00:00:00', "
       "'2021-09-12 10:00:00', 'Une note saine' )");
  Exec("INSERT INTO Notes ( CodeID, DateCreation, DateModification, Note, NoteRTF ) VALUES ( 3, '2021-01-01 "
       "00:00:00', '2021-08-20 10:00:00', '', '{\\rtf1 x}' )");
  Exec("DELETE FROM NotesFullText");
  bool applied = false;
  EXPECT_TRUE(Run(CorrigeNoteFullText22, 802, applied));
  EXPECT_TRUE(applied);
  // The rewritten note is dated now; the other keeps its date.
  const std::string rewritten = Text("SELECT DateModification FROM Notes WHERE CodeID = 1");
  EXPECT_TRUE(DatabaseTestIsDatetimeText(rewritten)) << rewritten;
  EXPECT_GT(rewritten, "2021-09-11");
  EXPECT_EQ(Text("SELECT DateModification FROM Notes WHERE CodeID = 2"), "2021-09-12 10:00:00");
  // The full-text index was rebuilt for every note.
  EXPECT_EQ(Int("SELECT count(*) FROM NotesFullText WHERE XrefNote = 1"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM NotesFullText WHERE XrefNote = 2"), 1);
  // A note without plain text is not deleted by the rewrite.
  EXPECT_EQ(Int("SELECT count(*) FROM Notes WHERE CodeID = 3"), 1);
  EXPECT_TRUE(Db()->HandlesFullTextNote());
}

TEST_F(UpgradeStepsPlacesTest, ObsoleteElementsAreRemoved) {
  Exec("INSERT OR REPLACE INTO Informations ( Key, Value ) VALUES ( 'NextID', 42 )");
  bool applied = false;
  // Without the obsolete column only the key goes.
  EXPECT_TRUE(Run(SupprimeElementsObsoletes, 2300, applied));
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT count(*) FROM Informations WHERE Key = 'NextID'"), 0);

  Exec("INSERT INTO Informations ( Key, Value ) VALUES ( 'NextID', 42 )");
  Exec("ALTER TABLE NumerosSosa ADD COLUMN FirstSosaNumStr TEXT DEFAULT ''");
  EXPECT_TRUE(Run(SupprimeElementsObsoletes, 2300, applied));
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT count(*) FROM Informations WHERE Key = 'NextID'"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM pragma_table_info('NumerosSosa') WHERE name = 'FirstSosaNumStr'"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM pragma_table_info('NumerosSosa') WHERE name = 'SosaNumStr'"), 1);
}

TEST_F(UpgradeStepsPlacesTest, ObsoleteElementsStepFailsUnrecorded) {
  Exec("INSERT OR REPLACE INTO Informations ( Key, Value ) VALUES ( 'NextID', 42 )");
  BreakWritesOf("Informations");
  bool applied = true;
  EXPECT_FALSE(Run(SupprimeElementsObsoletes, 2300, applied));
  EXPECT_FALSE(applied);
}

TEST_F(UpgradeStepsPlacesTest, EventsTakeThePlaceOfTheirSubdivision) {
  Place(1, 1.0, 1.0, "Alpha");
  Place(2, 2.0, 2.0, "Beta");
  Subdivision(10, "2");
  Subdivision(11, "0");  // belongs to no place
  Subdivision(12, "1");
  Event(100, "1", "10");
  Event(101, "1", "11");
  Event(102, "1", "12");
  bool applied = false;
  EXPECT_TRUE(Run(CorrigeIntegriteSubdivisions, 2303, applied));
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT XrefLieu FROM Evenements WHERE CodeID = 100"), 2);
  EXPECT_EQ(Int("SELECT XrefSubdivision FROM Evenements WHERE CodeID = 100"), 10);
  // A subdivision without a place does not take the event's place away.
  EXPECT_EQ(Int("SELECT XrefLieu FROM Evenements WHERE CodeID = 101"), 1);
  EXPECT_EQ(Int("SELECT XrefLieu FROM Evenements WHERE CodeID = 102"), 1);

  Exec("UPDATE Subdivisions SET XrefLieu = 1 WHERE CodeID = 10");
  BreakWritesOf("Evenements");
  EXPECT_FALSE(Run(CorrigeIntegriteSubdivisions, 2303, applied));
  EXPECT_TRUE(applied);
}

TEST_F(UpgradeStepsPlacesTest, DefaultLabelsAreAddedBelow2500) {
  const int before = Int("SELECT count(*) FROM Etiquettes");
  const int firstBefore = Int("SELECT count(*) FROM Etiquettes WHERE Titre = 'Label 1'");
  const int secondBefore = Int("SELECT count(*) FROM Etiquettes WHERE Titre = 'Label 2'");
  bool applied = true;
  EXPECT_TRUE(Run(AddDefaultEtiquettes, 2500, applied));
  EXPECT_FALSE(applied);
  EXPECT_EQ(Int("SELECT count(*) FROM Etiquettes"), before);

  EXPECT_TRUE(Run(AddDefaultEtiquettes, 2499, applied));
  EXPECT_TRUE(applied);
  EXPECT_EQ(Int("SELECT count(*) FROM Etiquettes"), before + 2);
  EXPECT_EQ(Int("SELECT count(*) FROM Etiquettes WHERE Titre = 'Label 1'"), firstBefore + 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Etiquettes WHERE Titre = 'Label 2'"), secondBefore + 1);

  BreakWritesOf("Etiquettes");
  EXPECT_FALSE(Run(AddDefaultEtiquettes, 2499, applied));
  EXPECT_TRUE(applied);
}
