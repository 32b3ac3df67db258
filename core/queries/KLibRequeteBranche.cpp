#include "queries/KLibRequeteBranche.h"

#include "model/KLibBranche.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Writes a branch: a new row for a NULL CodeID, else the row of that CodeID inserted or
// replaced.
const char* const kRequeteBrancheUpsert =
    "INSERT INTO BranchesMemorisees ( CodeID, XrefIndividu, TypeBranche ) VALUES ( ?, ?, ? ) ON CONFLICT ( CodeID ) "
    "DO UPDATE SET XrefIndividu = excluded.XrefIndividu, TypeBranche = excluded.TypeBranche";

}  // namespace

KLibRequeteBranche::KLibRequeteBranche(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteBranche::KLibRequeteBranche(KLibDatabaseFiler* connexion) : KLibRequete(connexion, false) {}

KLibRequeteBranche::~KLibRequeteBranche() = default;

void KLibRequeteBranche::Load(KLibBranche& branche) {
  Guard([&] {
    KLibRequeteRows rows = Select("SELECT CodeID, XrefIndividu, TypeBranche FROM BranchesMemorisees WHERE CodeID = ?",
                                  branche.GetCodeId());
    if (!rows.Next()) return;
    branche.SetCodeId(rows->GetColumnInt(0));
    branche.SetXrefProprietaire(rows->GetColumnInt(1));
    branche.SetTypeBranche(rows->GetColumnInt(2));
  });
}

bool KLibRequeteBranche::Save(KLibBranche& branche) {
  // A saved branch is no change of the family: the write runs to its end without Execute,
  // which would record the connection's last update time.
  return Guard(false, [&] {
    const int codeId = branche.GetCodeId();
    Select(kRequeteBrancheUpsert, NullIfZero(codeId), NullIfZero(branche.GetXrefProprietaire()),
           branche.GetTypeBranche())
        .RunToEnd();
    if (codeId == 0) branche.SetCodeId(GetLastInsertId());
    return true;
  });
}

int KLibRequeteBranche::GetBranchePour(int xrefIndividu) {
  return Guard(0,
               [&] { return QueryInt("SELECT CodeID FROM BranchesMemorisees WHERE XrefIndividu = ?", xrefIndividu); });
}

bool KLibRequeteBranche::OublierBranche(int codeId) {
  return Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM BranchesMemorisees WHERE CodeID = ?", codeId);
  });
}

void KLibRequeteBranche::GetBranches(std::vector<int>& ids) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT CodeID FROM BranchesMemorisees"); });
}
