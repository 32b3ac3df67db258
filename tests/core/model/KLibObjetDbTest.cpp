// The persistent record base: construction and clear, copies and assignments with their
// mix-ins, and timestamps that keep their value across load and save in a local time zone
// that is not UTC.

#include <gtest/gtest.h>

#include <string>

#include "../queries/KLibRequeteTestSupport.h"
#include "model/KLibNote.h"
#include "model/KLibObjetDb.h"
#include "model/KLibPropertyEtiquette.h"
#include "model/KLibPropertyGeolocalized.h"
#include "model/KLibPropertyMedias.h"
#include "model/KLibPropertyNote.h"
#include "model/KLibPropertyRattachement.h"
#include "model/KLibPropertyTranscription.h"
#include "queries/KLibRequete.h"
#include "sqlite/SQLiteStatement.h"

// A record of table Notes written through the query base's column maps, with a note and a
// variant attachment (the attachment kept in column Private for the test).
class KLibObjetDbTestRecord : public KLibObjetDb, public KLibPropertyNote, public KLibPropertyRattachement {
 public:
  KLibObjetDbTestRecord(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, codeId) {
    KLibObjetDbTestRecord::Clear();
    if (codeId != 0) KLibObjetDbTestRecord::Load(codeId);
  }
  void Clear() override {
    mText.clear();
    KLibPropertyNote::Clear();
    KLibPropertyRattachement::Clear();
    KLibObjetDb::Clear();
  }
  void Load(int codeId) override {
    Clear();
    mCodeID = codeId;
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT Note, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, "
        "datetime( substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM Notes WHERE "
        "CodeID = ?");
    statement.BindInt(1, codeId);
    if (statement.FetchRow()) {
      mText = statement.GetColumnString("Note");
      SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      SetDateModification(statement.GetColumnString("DateModificationLocal"));
    }
  }
  bool Save() override {
    KLibRequete requete(mConnexion, false);
    KLibRequeteColumnMap columns;
    columns["Note"] = mText;
    requete.AddDateModification(this, columns);
    if (mCodeID > 0 && requete.Exists("Notes", mCodeID)) return requete.Update("Notes", columns, mCodeID);
    if (!requete.Insert("Notes", columns)) return false;
    mCodeID = requete.GetLastInsertId();
    return true;
  }
  std::string mText;
};

// A record without mix-ins.
class KLibObjetDbTestBare : public KLibObjetDb {
 public:
  KLibObjetDbTestBare() : KLibObjetDb(nullptr, 5) {}
  void Load(int) override {}
  bool Save() override { return true; }
};

class KLibObjetDbTest : public KLibRequeteFileTest {};

TEST_F(KLibObjetDbTest, ConstructionAndBaseClear) {
  KLibObjetDbTestBare bare;
  EXPECT_EQ(bare.GetCodeId(), 5);
  EXPECT_EQ(bare.GetDateCreation(), "");
  bare.SetDateCreation("2020-01-01 00:00:00");
  bare.Clear();
  EXPECT_EQ(bare.GetCodeId(), 0);
  EXPECT_EQ(bare.GetDateCreation(), "2020-01-01 00:00:00");
  EXPECT_EQ(bare.GetPropertyNote(), nullptr);
  EXPECT_EQ(bare.GetPropertyEtiquette(), nullptr);
  EXPECT_EQ(bare.GetPropertyTranscription(), nullptr);
  EXPECT_EQ(bare.GetPropertyGeolocalized(), nullptr);
  EXPECT_EQ(bare.GetPropertyMedias(), nullptr);
  EXPECT_EQ(bare.GetPropertyRattachement(), nullptr);

  KLibObjetDbTestRecord fresh(Db(), 0);
  EXPECT_EQ(fresh.GetCodeId(), 0);
  EXPECT_EQ(fresh.GetSession(), mTestSession.GetSession());
  // A code id without a row: the cleared record keeps the code id.
  KLibObjetDbTestRecord missing(Db(), 1234);
  EXPECT_EQ(missing.GetCodeId(), 1234);
  EXPECT_EQ(missing.mText, "");
  EXPECT_EQ(missing.GetDateCreation(), "");
}

TEST_F(KLibObjetDbTest, CopiesAndAssignmentsDesignateTheirOwnMixins) {
  KLibObjetDbTestRecord original(Db(), 0);
  original.SetCodeId(7);
  original.SetDateModification("2022-02-02 02:02:02");
  original.SetXrefNote(3);
  original.SetXrefRattachement(7);
  ASSERT_EQ(original.GetPropertyNote(), static_cast<KLibPropertyNote*>(&original));
  ASSERT_EQ(original.GetPropertyNote()->GetBase(), &original);

  KLibObjetDbTestRecord copy(original);
  EXPECT_EQ(copy.GetCodeId(), 7);
  EXPECT_EQ(copy.GetDateModification(), "2022-02-02 02:02:02");
  EXPECT_EQ(copy.GetConnexion(), Db());
  EXPECT_EQ(copy.GetPropertyNote(), static_cast<KLibPropertyNote*>(&copy));
  EXPECT_EQ(copy.GetPropertyRattachement(), static_cast<KLibPropertyRattachement*>(&copy));
  EXPECT_EQ(copy.GetPropertyNote()->GetBase(), &copy);
  EXPECT_EQ(copy.GetPropertyRattachement()->GetBase(), &copy);
  EXPECT_EQ(copy.GetXrefNote(), 3);
  EXPECT_TRUE(copy.IsPrincipal());

  KLibObjetDbTestRecord target(nullptr, 0);
  target = original;
  EXPECT_EQ(target.GetConnexion(), Db());
  EXPECT_EQ(target.GetCodeId(), 7);
  EXPECT_EQ(target.GetPropertyNote(), static_cast<KLibPropertyNote*>(&target));
  EXPECT_EQ(target.GetPropertyNote()->GetBase(), &target);
  EXPECT_EQ(target.GetXrefRattachement(), 7);
}

TEST_F(KLibObjetDbTest, TimestampsKeepTheirValueAcrossLoadAndSave) {
  KLibRequeteTestTimeZone zone("KLT-4");  // UTC+4
  Db()->DisableDateMajTriggers();         // records keep the modification date they carry
  Exec("INSERT INTO Notes ( CodeID, Note, DateCreation, DateModification ) VALUES "
       "( 9, 'n', '2023-05-06 07:08:09', '2023-06-07 08:09:10' )");

  KLibObjetDbTestRecord record(Db(), 9);
  EXPECT_EQ(record.GetDateCreation(), "2023-05-06 11:08:09");
  EXPECT_EQ(record.GetDateModification(), "2023-06-07 12:09:10");
  for (int round = 0; round < 3; ++round) {
    record.mText = "changed " + std::to_string(round);
    ASSERT_TRUE(record.Save());
    record.Load(9);
  }
  EXPECT_EQ(record.GetDateCreation(), "2023-05-06 11:08:09");
  EXPECT_EQ(record.GetDateModification(), "2023-06-07 12:09:10");
  EXPECT_EQ(Text("SELECT DateCreation || '|' || DateModification FROM Notes WHERE CodeID = 9"),
            "2023-05-06 07:08:09|2023-06-07 08:09:10");

  // The note record (its own statements) keeps them too.
  KLibNote note(Db(), 9);
  EXPECT_EQ(note.GetDateCreation(), "2023-05-06 11:08:09");
  ASSERT_TRUE(note.Save());
  EXPECT_EQ(Text("SELECT DateCreation || '|' || DateModification FROM Notes WHERE CodeID = 9"),
            "2023-05-06 07:08:09|2023-06-07 08:09:10");
  EXPECT_EQ(KLibNote(Db(), 9).GetDateModification(), "2023-06-07 12:09:10");
}

TEST_F(KLibObjetDbTest, NewRecordsAreStampedAndFailedInsertsKeepCodeIdZero) {
  KLibObjetDbTestRecord record(Db(), 0);
  record.mText = "new";
  ASSERT_TRUE(record.Save());
  ASSERT_GT(record.GetCodeId(), 0);
  EXPECT_LE(Int("SELECT abs(strftime('%s', DateCreation) - strftime('%s', 'now')) FROM Notes WHERE CodeID = " +
                std::to_string(record.GetCodeId())),
            5);

  Exec("CREATE TRIGGER KLibObjetDbTestRefuse BEFORE INSERT ON Notes BEGIN SELECT RAISE(ABORT, 'no'); END;");
  KLibObjetDbTestRecord refused(Db(), 0);
  refused.mText = "refused";
  EXPECT_FALSE(refused.Save());
  EXPECT_EQ(refused.GetCodeId(), 0);
}
