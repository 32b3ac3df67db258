#include "queries/KLibRequeteLiensSourcesExternes.h"

#include "model/KLibLienSourceExterne.h"
#include "queries/KLibRecordColumns.h"
#include "session/KLibLog.h"

namespace {

const KLibRecordColumns<KLibLienSourceExterne>& RequeteLiensSourcesExternesColumns() {
  using Columns = KLibRecordColumns<KLibLienSourceExterne>;
  static const Columns columns(
      "LiensSourcesExternes",
      {// The source is always written as held (a tie has one).
       Columns::Integer("XrefSource", &KLibLienSourceExterne::GetXrefSource, &KLibLienSourceExterne::SetXrefSource),
       Columns::Text("XternalRef", &KLibLienSourceExterne::GetXternalRef, &KLibLienSourceExterne::SetXternalRef),
       Columns::Text("XternalVersion", &KLibLienSourceExterne::GetXternalVersion,
                     &KLibLienSourceExterne::SetXternalVersion),
       Columns::Text("DateConsultation", &KLibLienSourceExterne::GetDateConsultation,
                     &KLibLienSourceExterne::SetDateConsultation)});
  return columns;
}

}  // namespace

KLibRequeteLiensSourcesExternes::KLibRequeteLiensSourcesExternes(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteLiensSourcesExternes::KLibRequeteLiensSourcesExternes(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteLiensSourcesExternes::~KLibRequeteLiensSourcesExternes() = default;

void KLibRequeteLiensSourcesExternes::Load(KLibLienSourceExterne& lien) {
  LoadRecord(RequeteLiensSourcesExternesColumns(), lien);
}

bool KLibRequeteLiensSourcesExternes::SaveLienSourceExterne(KLibLienSourceExterne& lien) {
  return Guard(false, [&] {
    // A source has one tie: the tie of another CodeID, or a missing source, refuses the save.
    // The tie itself may be saved again.
    const int holder = GetLienOfSource(lien.GetXrefSource());
    // A failed check counts as a missing source, logged whatever the rethrow flag.
    const bool sourceExists = GuardLogOnly(false, [&] { return SourceExists(lien.GetXrefSource()); });
    if (!sourceExists || (holder != 0 && holder != lien.GetCodeId())) {
      KLIB_LOG(1, "errorLienSourceExterne", "codeID not valid or codeID already bind");
      return false;
    }
    return SaveRecord(RequeteLiensSourcesExternesColumns(), lien);
  });
}

bool KLibRequeteLiensSourcesExternes::Delete(int codeId) {
  return Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM LiensSourcesExternes WHERE CodeID = ?", codeId);
  });
}

void KLibRequeteLiensSourcesExternes::GetLiensOfSource(std::vector<int>& ids, int xrefSource) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT CodeID FROM LiensSourcesExternes WHERE XrefSource = ?", xrefSource); });
}

int KLibRequeteLiensSourcesExternes::GetLienOfSource(int xrefSource) {
  return Guard(0, [&] { return QueryInt("SELECT CodeID FROM LiensSourcesExternes WHERE XrefSource = ?", xrefSource); });
}

std::string KLibRequeteLiensSourcesExternes::GetXternalRefOfSource(int xrefSource) {
  return Guard(std::string(), [&] {
    return QueryText("SELECT XternalRef FROM LiensSourcesExternes WHERE XrefSource = ?", xrefSource);
  });
}

int KLibRequeteLiensSourcesExternes::GetSourceOfXternalRef(const std::string& xternalRef) {
  return Guard(0, [&] {
    return QueryInt("SELECT XrefSource FROM LiensSourcesExternes WHERE XternalRef = ?", xternalRef);
  });
}

bool KLibRequeteLiensSourcesExternes::DeleteLiensOfSource(int xrefSource) {
  std::vector<int> ids;
  GetLiensOfSource(ids, xrefSource);
  bool done = true;
  for (int codeId : ids) done = Delete(codeId) && done;
  return done;
}
