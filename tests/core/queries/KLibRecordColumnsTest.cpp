// Column descriptors of a simple table: the load reads every described column with the
// timestamps in local time, the save writes them in one insert-or-update, references store
// NULL for 0, and a failed save leaves the record as it was.

#include <gtest/gtest.h>

#include <string>

#include "KLibRequeteTestSupport.h"
#include "model/KLibObjetDb.h"
#include "queries/KLibRecordColumns.h"
#include "queries/KLibRequete.h"

namespace {

enum class ToolkitColour { kRed = 1, kGreen = 7 };

class ToolkitRecord : public KLibObjetDb {
 public:
  ToolkitRecord() : KLibObjetDb(nullptr, 0) {}
  void Load(int) override {}
  bool Save() override { return true; }

  std::string title;
  int count = 0;
  bool done = false;
  int person = 0;
  ToolkitColour colour = ToolkitColour::kRed;
  std::string computed;

  const std::string& GetTitle() const { return title; }
  void SetTitle(const std::string& value) { title = value; }
};

const KLibRecordColumns<ToolkitRecord>& ToolkitColumns() {
  using Columns = KLibRecordColumns<ToolkitRecord>;
  static const Columns columns(
      "ToolkitRows",
      {Columns::Text("Titre", &ToolkitRecord::GetTitle, &ToolkitRecord::SetTitle),
       Columns::Integer("Nombre", &ToolkitRecord::count, [](ToolkitRecord& r, int v) { r.count = v; }),
       Columns::Flag("Fait", &ToolkitRecord::done, [](ToolkitRecord& r, bool v) { r.done = v; }),
       Columns::Reference("XrefIndividu", &ToolkitRecord::person, [](ToolkitRecord& r, int v) { r.person = v; }),
       Columns::Enum<ToolkitColour>("Couleur", &ToolkitRecord::colour,
                                    [](ToolkitRecord& r, ToolkitColour v) { r.colour = v; }),
       Columns::ReadOnly(Columns::Text("Calcul", &ToolkitRecord::computed,
                                       [](ToolkitRecord& r, const std::string& v) { r.computed = v; }))});
  return columns;
}

class KLibRecordColumnsTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    Exec("CREATE TABLE ToolkitRows (CodeID INTEGER PRIMARY KEY AUTOINCREMENT, DateCreation TEXT, "
         "DateModification TEXT, Titre TEXT DEFAULT '', Nombre INTEGER DEFAULT 0, Fait INTEGER DEFAULT 0, "
         "XrefIndividu INTEGER REFERENCES Individus ( CodeID ), Couleur INTEGER DEFAULT 1, "
         "Calcul TEXT DEFAULT 'kept')");
    Exec("INSERT INTO Individus (CodeID) VALUES (12)");
  }
};

TEST_F(KLibRecordColumnsTest, LoadSqlNamesEveryColumnAndTheLocalTimestamps) {
  EXPECT_EQ(ToolkitColumns().LoadSql(),
            "SELECT CodeID, Titre, Nombre, Fait, XrefIndividu, Couleur, Calcul, "
            "datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, "
            "datetime( substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal "
            "FROM ToolkitRows WHERE CodeID = ?");
}

TEST_F(KLibRecordColumnsTest, LoadByAnotherWhereReadsTheFirstRowItSelects) {
  EXPECT_EQ(ToolkitColumns().LoadSqlWhere("Nombre = ? ORDER BY CodeID DESC"),
            ToolkitColumns().LoadSql().substr(0, ToolkitColumns().LoadSql().rfind("CodeID = ?")) +
                "Nombre = ? ORDER BY CodeID DESC");
  Exec("INSERT INTO ToolkitRows (CodeID, Titre, Nombre, XrefIndividu) VALUES (1, 'one', 5, 12), "
       "(2, 'two', 5, NULL), (3, 'three', 6, NULL)");
  KLibRequete requete(Db(), true);
  ToolkitRecord record;
  ASSERT_TRUE(requete.LoadRecordWhere(ToolkitColumns(), record, "Nombre = ? ORDER BY CodeID DESC", 5));
  EXPECT_EQ(record.GetCodeId(), 2);
  EXPECT_EQ(record.title, "two");
  ASSERT_TRUE(requete.LoadRecordWhere(ToolkitColumns(), record, "XrefIndividu = ? AND Titre = ?", 12, "one"));
  EXPECT_EQ(record.GetCodeId(), 1);
  EXPECT_EQ(record.person, 12);

  // No row: the record stays as it was.
  EXPECT_FALSE(requete.LoadRecordWhere(ToolkitColumns(), record, "Nombre = ?", 99));
  EXPECT_EQ(record.GetCodeId(), 1);
  EXPECT_EQ(record.title, "one");
  // A WHERE that fails follows the error policy.
  EXPECT_THROW((void)requete.LoadRecordWhere(ToolkitColumns(), record, "NoSuchColumn = ?", 1), SQLiteException);
  KLibRequete quiet(Db(), false);
  EXPECT_FALSE(quiet.LoadRecordWhere(ToolkitColumns(), record, "NoSuchColumn = ?", 1));
}

TEST_F(KLibRecordColumnsTest, SavedRecordLoadsBackEqual) {
  KLibRequeteTestTimeZone zone("UTC");
  KLibRequete requete(Db(), true);
  ToolkitRecord record;
  record.title = "x'); DROP TABLE Individus; --";
  record.count = 42;
  record.done = true;
  record.person = 12;
  record.colour = ToolkitColour::kGreen;
  record.computed = "never written";
  record.SetDateCreation("2001-02-03 04:05:06");
  ASSERT_TRUE(requete.SaveRecord(ToolkitColumns(), record));
  ASSERT_GT(record.GetCodeId(), 0);
  EXPECT_EQ(Text("SELECT Calcul FROM ToolkitRows"), "kept");
  EXPECT_EQ(Text("SELECT DateCreation FROM ToolkitRows"), "2001-02-03 04:05:06");

  ToolkitRecord loaded;
  loaded.SetCodeId(record.GetCodeId());
  ASSERT_TRUE(requete.LoadRecord(ToolkitColumns(), loaded));
  EXPECT_EQ(loaded.title, record.title);
  EXPECT_EQ(loaded.count, 42);
  EXPECT_TRUE(loaded.done);
  EXPECT_EQ(loaded.person, 12);
  EXPECT_EQ(loaded.colour, ToolkitColour::kGreen);
  EXPECT_EQ(loaded.computed, "kept");
  EXPECT_EQ(loaded.GetDateCreation(), "2001-02-03 04:05:06");
  EXPECT_FALSE(loaded.GetDateModification().empty());
  EXPECT_TRUE(TableHere("Individus"));
}

TEST_F(KLibRecordColumnsTest, ReferenceZeroIsStoredAsNullAndReadAsZero) {
  KLibRequete requete(Db(), true);
  ToolkitRecord record;
  record.person = 0;
  ASSERT_TRUE(requete.SaveRecord(ToolkitColumns(), record));
  EXPECT_EQ(Text("SELECT typeof(XrefIndividu) FROM ToolkitRows"), "null");
  ToolkitRecord loaded;
  loaded.person = 99;
  loaded.SetCodeId(record.GetCodeId());
  ASSERT_TRUE(requete.LoadRecord(ToolkitColumns(), loaded));
  EXPECT_EQ(loaded.person, 0);
}

TEST_F(KLibRecordColumnsTest, SecondSaveUpdatesTheSameRow) {
  KLibRequete requete(Db(), true);
  ToolkitRecord record;
  record.title = "first";
  ASSERT_TRUE(requete.SaveRecord(ToolkitColumns(), record));
  const int id = record.GetCodeId();
  record.title = "second";
  ASSERT_TRUE(requete.SaveRecord(ToolkitColumns(), record));
  EXPECT_EQ(record.GetCodeId(), id);
  EXPECT_EQ(Int("SELECT count(*) FROM ToolkitRows"), 1);
  EXPECT_EQ(Text("SELECT Titre FROM ToolkitRows"), "second");
}

TEST_F(KLibRecordColumnsTest, MissingRowAndMissingConnectionLoadNothing) {
  KLibRequete requete(Db(), true);
  ToolkitRecord record;
  record.SetCodeId(404);
  record.title = "unchanged";
  EXPECT_FALSE(requete.LoadRecord(ToolkitColumns(), record));
  EXPECT_EQ(record.title, "unchanged");

  KLibRequete closed(nullptr, true);
  EXPECT_FALSE(closed.LoadRecord(ToolkitColumns(), record));
  EXPECT_FALSE(closed.SaveRecord(ToolkitColumns(), record));
  EXPECT_EQ(record.GetCodeId(), 404);
}

TEST_F(KLibRecordColumnsTest, FailedSaveKeepsTheRecordNew) {
  KLibRequete requete(Db(), false);
  ToolkitRecord record;
  record.person = 777;  // no such person: the foreign key refuses the row
  EXPECT_FALSE(requete.SaveRecord(ToolkitColumns(), record));
  EXPECT_EQ(record.GetCodeId(), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM ToolkitRows"), 0);
}

}  // namespace
