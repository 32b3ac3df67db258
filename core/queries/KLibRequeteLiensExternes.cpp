#include "queries/KLibRequeteLiensExternes.h"

#include "model/KLibLienExterne.h"
#include "queries/KLibRecordColumns.h"

namespace {

const KLibRecordColumns<KLibLienExterne>& RequeteLiensExternesColumns() {
  using Columns = KLibRecordColumns<KLibLienExterne>;
  static const Columns columns(
      "LiensIndividusExternes",
      {Columns::Reference("XrefIndividu", &KLibLienExterne::GetXrefIndividu, &KLibLienExterne::SetXrefIndividu),
       Columns::Text("XternalRef", &KLibLienExterne::GetXternalRef, &KLibLienExterne::SetXternalRef),
       Columns::Text("XternalVersion", &KLibLienExterne::GetXternalVersion, &KLibLienExterne::SetXternalVersion),
       // A text of the outside service, stored as it comes.
       Columns::Text("DateConsultation", &KLibLienExterne::GetDateConsultation,
                     &KLibLienExterne::SetDateConsultation)});
  return columns;
}

}  // namespace

KLibRequeteLiensExternes::KLibRequeteLiensExternes(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteLiensExternes::KLibRequeteLiensExternes(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteLiensExternes::~KLibRequeteLiensExternes() = default;

void KLibRequeteLiensExternes::Load(KLibLienExterne& lien) { LoadRecord(RequeteLiensExternesColumns(), lien); }

bool KLibRequeteLiensExternes::Save(KLibLienExterne& lien) { return SaveRecord(RequeteLiensExternesColumns(), lien); }

int KLibRequeteLiensExternes::GetLienOfIndividu(int xrefIndividu) {
  return Guard(0, [&] {
    return QueryInt("SELECT CodeID FROM LiensIndividusExternes WHERE XrefIndividu = ? ORDER BY CodeID LIMIT 1",
                    xrefIndividu);
  });
}

bool KLibRequeteLiensExternes::Delete(int codeId) {
  return Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM LiensIndividusExternes WHERE CodeID = ?", codeId);
  });
}

void KLibRequeteLiensExternes::GetLiensOfIndividu(std::vector<int>& ids, int xrefIndividu) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT CodeID FROM LiensIndividusExternes WHERE XrefIndividu = ?", xrefIndividu); });
}

std::string KLibRequeteLiensExternes::GetXternalRefOfIndividu(int xrefIndividu) {
  return Guard(std::string(), [&] {
    return QueryText("SELECT XternalRef FROM LiensIndividusExternes WHERE XrefIndividu = ? ORDER BY CodeID LIMIT 1",
                     xrefIndividu);
  });
}

int KLibRequeteLiensExternes::GetIndividuOfXternalRef(const std::string& xternalRef) {
  return Guard(0, [&] {
    return QueryInt("SELECT XrefIndividu FROM LiensIndividusExternes WHERE XternalRef = ? ORDER BY CodeID LIMIT 1",
                    xternalRef);
  });
}

bool KLibRequeteLiensExternes::DeleteLiensOfIndividu(int xrefIndividu) {
  bool ok = true;
  const bool ran = Guard([&] {
    std::vector<int> ids;
    GetLiensOfIndividu(ids, xrefIndividu);
    for (int id : ids) ok = Delete(id) && ok;
    // Recorded also when the person had no tie.
    Connection()->SetLastUpdateTimeToNow();
  });
  return ran && ok;
}
