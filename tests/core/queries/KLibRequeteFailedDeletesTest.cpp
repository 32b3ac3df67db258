// Deletions of places, subdivisions, notes, sources, citations, repositories, tasks and outside
// ties record the connection's last update time also when their statement fails; the failure
// still reaches a caller whose query forwards it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "KLibRequeteTestSupport.h"
#include "queries/KLibRequeteLienSource.h"
#include "queries/KLibRequeteLiensExternes.h"
#include "queries/KLibRequeteLiensSourcesExternes.h"
#include "queries/KLibRequeteLieu.h"
#include "queries/KLibRequeteNote.h"
#include "queries/KLibRequeteRepository.h"
#include "queries/KLibRequeteSource.h"
#include "queries/KLibRequeteSubdivision.h"
#include "queries/KLibRequeteTache.h"
#include "sqlite/SQLiteException.h"

namespace {

struct KLibFailedDelete {
  const char* label;
  // The table set aside so that the delete fails.
  const char* table;
  std::function<bool(KLibDatabaseFiler*, bool forward)> run;
};

}  // namespace

class KLibRequeteFailedDeletesTest : public KLibRequeteFileTest {};

TEST_F(KLibRequeteFailedDeletesTest, AFailedDeleteStillRecordsTheLastUpdateTime) {
  const KLibFailedDelete cases[] = {
      {"place", "Lieux", [](KLibDatabaseFiler* db, bool f) { return KLibRequeteLieu(db, f).DeleteLieu(1); }},
      {"subdivision", "Subdivisions",
       [](KLibDatabaseFiler* db, bool f) { return KLibRequeteSubdivision(db, f).Delete(1); }},
      {"note", "Notes",
       [](KLibDatabaseFiler* db, bool f) {
         KLibRequeteNote requete(f);
         requete.SetConnexion(db);
         return requete.Delete(1);
       }},
      {"source", "Sources", [](KLibDatabaseFiler* db, bool f) { return KLibRequeteSource(db, f).Delete(1); }},
      {"person citation", "LiensSourceIndividu",
       [](KLibDatabaseFiler* db, bool f) { return KLibRequeteLienSource(db, f).DeleteLienIndividu(1); }},
      {"event citation", "LiensSourceEvenement",
       [](KLibDatabaseFiler* db, bool f) { return KLibRequeteLienSource(db, f).DeleteLienEvenement(1); }},
      {"repository", "Repositories",
       [](KLibDatabaseFiler* db, bool f) { return KLibRequeteRepository(db, f).Delete(1); }},
      {"task", "Taches", [](KLibDatabaseFiler* db, bool f) { return KLibRequeteTache(db, f).Delete(1); }},
      {"person tie", "LiensIndividusExternes",
       [](KLibDatabaseFiler* db, bool f) { return KLibRequeteLiensExternes(db, f).Delete(1); }},
      {"source tie", "LiensSourcesExternes",
       [](KLibDatabaseFiler* db, bool f) { return KLibRequeteLiensSourcesExternes(db, f).Delete(1); }},
  };
  for (const KLibFailedDelete& item : cases) {
    for (const bool forward : {false, true}) {
      SCOPED_TRACE(std::string(item.label) + (forward ? ", forwarded" : ", logged"));
      // A file of its own, with no modification date yet: nothing has recorded an update on it.
      std::unique_ptr<KLibDatabaseFiler> db(KLibDatabaseFiler::CreateMemoryDB(mTestSession.GetSession()));
      ASSERT_NE(db, nullptr);
      SQLiteStatement(db.get()).SqlStatement("UPDATE Informations SET Value = '0' WHERE Key = 'DateModification'");
      SQLiteStatement(db.get()).SqlStatement("PRAGMA foreign_keys = off");
      SQLiteStatement(db.get()).SqlStatement(std::string("ALTER TABLE ") + item.table + " RENAME TO SetAside");
      ASSERT_EQ(db->GetDateModification(), 0);
      if (forward)
        EXPECT_THROW(item.run(db.get(), true), SQLiteException);
      else
        EXPECT_FALSE(item.run(db.get(), false));
      EXPECT_NE(db->GetDateModification(), 0);
      db->CloseDatabase();
    }
  }
}
