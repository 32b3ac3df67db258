// What the parse pass writes for events, citations and the CodeIDs of identifiers: each row
// once, the same number of lookups whatever the number of records, and the rows unchanged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibGedcomRecordsTestSupport.h"
#include "KLibStatementLog.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibNote.h"

class KLibGedcomImportWritesTest : public KLibGedcomRecordsTest {
 protected:
  // persons persons, each with a birth (date, place, then a citation of a source record read
  // last) and a death.
  static std::vector<std::string> Persons(int persons) {
    std::vector<std::string> lines;
    for (int i = 1; i <= persons; ++i) {
      const std::string n = std::to_string(i);
      for (const std::string& line : {"0 @I" + n + "@ INDI", std::string("1 BIRT"), "2 DATE " + n + " JAN 1900",
                                      std::string("2 PLAC Brest"), std::string("2 SOUR @S1@"), "3 PAGE folio " + n,
                                      std::string("1 DEAT"), std::string("2 DATE 1980")})
        lines.push_back(line);
    }
    lines.insert(lines.end(), {"0 @S1@ SOUR", "1 TITL Register"});
    return lines;
  }
};

TEST_F(KLibGedcomImportWritesTest, EventsAndCitationsAreWrittenOnceAndLookupsDoNotGrowWithRecords) {
  // Two imports into the same family file, of 2 then 5 persons.
  int nextIdsOfFirst = 0;
  for (const int persons : {2, 5}) {
    KLibStatementLog statements(Db()->GetDatabaseHandle());
    ASSERT_EQ(Import(Persons(persons)), 0) << mLog.Text();
    // One statement per event and per citation, with their final fields.
    EXPECT_EQ(statements.CountStartingWith("INSERT INTO Evenements ("), 2 * persons);
    EXPECT_EQ(statements.CountStartingWith("INSERT INTO Evenements ( CodeID"), 0);
    EXPECT_EQ(statements.CountStartingWith("INSERT INTO \"LiensSourceEvenement\""), persons);
    EXPECT_EQ(statements.CountStartingWith("UPDATE \"LiensSourceEvenement\""), 0);
    // The source's row is known from the import's memory.
    EXPECT_EQ(statements.CountStartingWith("SELECT CodeID FROM \"Sources\""), 0);
    // The largest CodeID of a table is read once per import, not once per record.
    if (persons == 2)
      nextIdsOfFirst = statements.CountStartingWith("SELECT max(CodeID)");
    else
      EXPECT_EQ(statements.CountStartingWith("SELECT max(CodeID)"), nextIdsOfFirst);
  }
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE DateGed = '1 JAN 1900' AND XrefLieu > 0"), 2);
  EXPECT_EQ(Text("SELECT group_concat(l.Citation, '|') FROM ( SELECT Citation, XrefEvenement FROM "
                 "LiensSourceEvenement ORDER BY CodeID ) l JOIN Evenements e ON e.CodeID = l.XrefEvenement "
                 "WHERE e.EventType = 4"),
            "folio 1|folio 2|folio 1|folio 2|folio 3|folio 4|folio 5");
  EXPECT_EQ(Text("SELECT group_concat(Titre) FROM Sources"), "Register,Register");
}

TEST_F(KLibGedcomImportWritesTest, EventNamedBeforeItsEndKeepsItsLaterLines) {
  // The citation, the witness and the label need the event's row before its date, type and
  // place are read: the row is written then and takes the later lines at the event's end.
  KLibStatementLog statements(Db()->GetDatabaseHandle());
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 EVEN", "2 SOUR @S1@", "3 PAGE early", "2 DATE 3 MAR 1903", "2 TYPE Late type",
                    "2 PLAC Paris", "1 CENS", "2 ASSO @I2@", "3 RELA Witness", "2 DATE 1911",
                    "1 BURI", "2 _ETI Label", "2 CAUS After the label",
                    "0 @I2@ INDI", "0 @S1@ SOUR", "1 TITL Register"}),
            0)
      << mLog.Text();
  // Each of the three events: its row, then the columns its later lines changed.
  EXPECT_EQ(statements.CountStartingWith("INSERT INTO Evenements ("), 6);
  EXPECT_EQ(statements.CountStartingWith("INSERT INTO Evenements ( CodeID"), 3);
  EXPECT_EQ(Text("SELECT DateGed || '/' || Titre || '/' || (XrefLieu > 0) FROM Evenements e JOIN "
                 "LiensSourceEvenement l ON l.XrefEvenement = e.CodeID WHERE l.Citation = 'early'"),
            "3 MAR 1903/Late type/1");
  EXPECT_EQ(Text("SELECT e.DateGed FROM Evenements e JOIN LienIndividuEvenement l ON l.XrefEvenement = e.CodeID"),
            "1911");
  EXPECT_EQ(Text("SELECT e.Cause FROM Evenements e JOIN LiensEtiquetteEvenement l ON l.XrefEvenement = e.CodeID"),
            "After the label");
}

TEST_F(KLibGedcomImportWritesTest, CitationsGetTheirRowsInTheOrderTheyStart) {
  // The second citation starts while the first is open (under a tag of its own): the first
  // is written first all the same.
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 SOUR @S1@", "3 PAGE outer", "3 _XYZ", "3 SOUR @S2@",
                    "4 PAGE inner", "3 QUAY 1", "0 @S1@ SOUR", "0 @S2@ SOUR"}),
            0)
      << mLog.Text();
  EXPECT_EQ(Text("SELECT group_concat(Citation, '|') FROM ( SELECT Citation FROM LiensSourceEvenement ORDER BY "
                 "CodeID )"),
            "outer|inner");
}

TEST_F(KLibGedcomImportWritesTest, CodeIdsOfNewIdentifiersFollowTheRowsWithoutQueries) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NOTE @N1@", "0 @N1@ NOTE First"}), 0) << mLog.Text();
  const int largest = Int("SELECT max(CodeID) FROM Notes");
  ASSERT_GT(largest, 0);
  // After the parse the table is read again: the family file may have changed since.
  const int first = Id("@Z1@", "Notes");
  EXPECT_EQ(first, largest + 1);
  Exec("INSERT INTO Notes ( CodeID, Note ) VALUES ( " + std::to_string(first) + ", 'record' )");
  KLibStatementLog statements(Db()->GetDatabaseHandle());
  // A row written without a CodeID takes the next one; the next identifier comes after it,
  // without reading the table.
  KLibNote note(Db(), 0);
  note.SetNotePlain("inline");
  ASSERT_TRUE(note.Save());
  EXPECT_EQ(note.GetCodeId(), first + 1);
  const int second = Id("@Z2@", "Notes");
  EXPECT_EQ(second, first + 2);
  // A CodeID handed out is taken before its row is written.
  const int third = Id("@Z3@", "Notes");
  EXPECT_EQ(third, first + 3);
  EXPECT_EQ(statements.CountStartingWith("SELECT max(CodeID)"), 0);
  // The same identifier keeps its CodeID.
  EXPECT_EQ(Id("@Z2@", "Notes"), second);
  // The largest row deleted: the table is read again, and the CodeIDs handed out whose rows
  // are not written stay taken.
  Exec("INSERT INTO Notes ( CodeID, Note ) VALUES ( " + std::to_string(third) + ", 'third' )");
  Exec("DELETE FROM Notes WHERE CodeID = " + std::to_string(third));
  EXPECT_EQ(Id("@Z4@", "Notes"), third);
  EXPECT_EQ(statements.CountStartingWith("SELECT max(CodeID)"), 1);
}

TEST_F(KLibGedcomImportWritesTest, SourceRemovedDuringTheImportGetsItsRowAgainWhenCitedLater) {
  // The family file removes the source when the first citation is written (as a merge of
  // sources does): the next citation of the identifier finds no row and writes one again.
  mBeforeParse = [this] {
    Exec("CREATE TEMP TRIGGER dropSource AFTER INSERT ON LiensSourceIndividu WHEN NEW.Citation = 'drop' BEGIN "
         "DELETE FROM Sources WHERE CodeID = NEW.XrefSource; END");
  };
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 SOUR @S1@", "2 PAGE drop", "1 SOUR @S1@", "2 PAGE kept"}), 0) << mLog.Text();
  EXPECT_EQ(Text("SELECT group_concat(Citation) FROM LiensSourceIndividu"), "kept");
  EXPECT_EQ(Int("SELECT count(*) FROM Sources s JOIN LiensSourceIndividu l ON l.XrefSource = s.CodeID"), 1);
}
