// The record cache of a custom-list element: records built once per slot, reloaded row after
// row, and destroyed with the cache.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../queries/KLibEvenementTestSupport.h"
#include "model/KLibListePersoCacheObjets.h"
#include "model/KLibNote.h"

// A record that counts its destructions.
class KLibListePersoCacheTestRecord : public KLibObjetDb {
 public:
  KLibListePersoCacheTestRecord(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, codeId) {}
  ~KLibListePersoCacheTestRecord() override { ++sDestroyed; }
  void Load(int codeId) override { SetCodeId(codeId); }
  bool Save() override { return true; }
  static int sDestroyed;
};
int KLibListePersoCacheTestRecord::sDestroyed = 0;

class KLibListePersoCacheObjetsTest : public KLibEvenementFileTest {
 protected:
  int AddNoteRow(const std::string& text) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Notes ( Note, NoteRTF, Private ) VALUES ( ?, '', 0 )");
    statement.BindString(1, text);
    statement.ExecuteAndFinalize();
    return LastId();
  }
};

TEST_F(KLibListePersoCacheObjetsTest, RowsReuseOneRecordPerSlot) {
  const int first = AddNoteRow("first row");
  const int second = AddNoteRow("second row");
  KLibListePersoCacheObjets cache;
  for (int slot = 0; slot < KLibListePersoCacheObjets::kNombreSlots; ++slot) EXPECT_EQ(cache.GetObjet(slot), nullptr);

  KLibNote* note = cache.LoadObjet<KLibNote>(KLibListePersoCacheObjets::kSlotSource, Db(), first);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetNotePlain(), "first row");
  KLibNote* again = cache.LoadObjet<KLibNote>(KLibListePersoCacheObjets::kSlotSource, Db(), second);
  EXPECT_EQ(again, note);
  EXPECT_EQ(again->GetCodeId(), second);
  EXPECT_EQ(again->GetNotePlain(), "second row");
  EXPECT_EQ(cache.GetObjet(KLibListePersoCacheObjets::kSlotSource), note);
  EXPECT_EQ(cache.GetObjet(KLibListePersoCacheObjets::kSlotIndividu), nullptr);

  // Slot numbers outside the sixteen slots are refused.
  EXPECT_EQ(cache.LoadObjet<KLibNote>(KLibListePersoCacheObjets::kNombreSlots, Db(), first), nullptr);
  EXPECT_EQ(cache.LoadObjet<KLibNote>(-1, Db(), first), nullptr);
  EXPECT_EQ(cache.GetObjet(-1), nullptr);
  EXPECT_FALSE(cache.SetObjet(16, std::make_unique<KLibNote>(Db(), 0)));
}

TEST_F(KLibListePersoCacheObjetsTest, DestroysWhatItOwnsAndNothingElse) {
  KLibListePersoCacheTestRecord::sDestroyed = 0;
  { KLibListePersoCacheObjets empty; }
  EXPECT_EQ(KLibListePersoCacheTestRecord::sDestroyed, 0);

  KLibListePersoCacheTestRecord notOwned(Db(), 0);
  {
    KLibListePersoCacheObjets cache;
    cache.SetReference(&notOwned);
    ASSERT_TRUE(cache.SetObjet(0, std::make_unique<KLibListePersoCacheTestRecord>(Db(), 0)));
    ASSERT_TRUE(cache.SetObjet(15, std::make_unique<KLibListePersoCacheTestRecord>(Db(), 0)));
    // Another kind asked for in slot 15 replaces its record.
    cache.LoadObjet<KLibNote>(15, Db(), 0);
    EXPECT_EQ(KLibListePersoCacheTestRecord::sDestroyed, 1);
    // The same kind is reused and reloaded.
    auto* reused = cache.LoadObjet<KLibListePersoCacheTestRecord>(0, Db(), 8);
    EXPECT_EQ(reused, cache.GetObjet(0));
    EXPECT_EQ(reused->GetCodeId(), 8);
  }
  EXPECT_EQ(KLibListePersoCacheTestRecord::sDestroyed, 2);
}
