// The writes of an imported event: its row with its final fields, or, when a structure under
// it needed its row first, that row and then the columns its later lines changed. The stored
// rows must be those a save of the whole record writes.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KLibGedcomRecordsTestSupport.h"
#include "model/KLibEvenement.h"
#include "sqlite/SQLiteStatement.h"

class KLibGedcomEventWritesTest : public KLibGedcomRecordsTest {
 protected:
  // Every event row by CodeID, each column as text (quoted by SQLite), without the
  // modification date (a save sets it to now).
  std::map<int, std::map<std::string, std::string>> EventRows() {
    std::map<int, std::map<std::string, std::string>> rows;
    SQLiteStatement statement(Db());
    statement.Sql("SELECT * FROM Evenements ORDER BY CodeID");
    while (statement.FetchRow()) {
      std::map<std::string, std::string>& row = rows[statement.GetColumnInt(0)];
      for (int i = 0; i < statement.GetColumnCount(); ++i) {
        const std::string name = statement.GetColumnName(i);
        if (name == "DateModification") continue;
        row[name] = std::to_string(statement.GetColumnType(i)) + ":" + statement.GetColumnString(i);
      }
    }
    statement.Finalize();
    return rows;
  }
};

TEST_F(KLibGedcomEventWritesTest, StoredEventsAreWhatAWholeSaveWrites) {
  // Each event changes other columns after its start: the date and its sort keys, the title
  // and type text, the cause, the ages, the privacy, the place, the note, the record's own
  // creation date; one changes nothing; one is written early by its citation.
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 DATE 12 MAR 1850", "3 TIME 9:05", "2 PLAC Brest",
                    "1 DEAT Y", "2 CAUS Fever", "2 AGE 70y", "2 RESN privacy",
                    "1 EVEN", "2 TYPE Military service", "2 DATE BET 1870 AND 1871",
                    "1 EVEN Party", "2 NOTE A note", "1 CENS", "1 RESI",
                    "2 _CRE", "3 DATE 2 FEB 2001",
                    "1 GRAD", "2 SOUR @S1@", "2 DATE 1 JUN 1890", "2 PLAC Nantes", "2 TYPE Diploma",
                    "1 FAMS @F1@",
                    "0 @I2@ INDI", "1 FAMS @F1@",
                    "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
                    "1 MARR", "2 DATE ABT 1875", "2 HUSB", "3 AGE 25y", "2 WIFE", "3 AGE 22y", "2 TYPE Civil"},
                   "SYNIUMFAMILYTREE"),
            0)
      << mLog.Text();
  const auto imported = EventRows();
  ASSERT_GE(imported.size(), 6u);
  // The lines reached the rows.
  const auto& birth = imported.begin()->second;
  EXPECT_EQ(birth.at("DateGed"), "3:12 MAR 1850");
  EXPECT_EQ(birth.at("TimeGed"), "3:09:05");
  EXPECT_NE(birth.at("XrefLieu"), "5:");
  EXPECT_NE(birth.at("JourDeLAnnee"), "1:0");

  // A whole save of each stored record changes nothing.
  for (const auto& [codeId, row] : imported) {
    KLibEvenement event(Db(), codeId);
    ASSERT_TRUE(event.SaveImport()) << codeId;
  }
  const auto saved = EventRows();
  for (const auto& [codeId, row] : imported) {
    ASSERT_TRUE(saved.count(codeId)) << codeId;
    for (const auto& [column, value] : row)
      EXPECT_EQ(saved.at(codeId).at(column), value) << "event " << codeId << " column " << column;
  }
}
