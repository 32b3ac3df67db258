#include "queries/KLibRequeteLienIndividuIndividu.h"

#include "model/KLibLienIndividuIndividu.h"
#include "queries/KLibRecordColumns.h"
#include "session/KLibConstants.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The columns of a link, for its load and its save.
const KLibRecordColumns<KLibLienIndividuIndividu>& LienIndividuIndividuColumns() {
  using Link = KLibLienIndividuIndividu;
  using Columns = KLibRecordColumns<Link>;
  static const Columns columns(
      "LienIndividuIndividu",
      {Columns::Reference("XrefIndividuOrig", &Link::GetXrefOrigine, &Link::SetXrefOrigine),
       Columns::Reference("XrefIndividuDest", &Link::GetXrefIndiDestination, &Link::SetXrefIndiDestination),
       Columns::Enum<EKLibTypeLienIndiIndi>("TypeLienIndividu", &Link::GetTypeLienIndividu,
                                            &Link::SetTypeLienIndividu),
       Columns::Text("Commentaire", &Link::GetCommentaire, &Link::SetCommentaire),
       Columns::Text("Titre", &Link::GetTitre, &Link::SetTitre)});
  return columns;
}

}  // namespace

KLibRequeteLienIndividuIndividu::KLibRequeteLienIndividuIndividu(bool forwardException)
    : KLibRequete(forwardException) {}

KLibRequeteLienIndividuIndividu::KLibRequeteLienIndividuIndividu(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteLienIndividuIndividu::~KLibRequeteLienIndividuIndividu() = default;

// ---------------------------------------------------------------------------------------------
// One link

void KLibRequeteLienIndividuIndividu::Load(KLibLienIndividuIndividu& lien) {
  LoadRecord(LienIndividuIndividuColumns(), lien);
}

bool KLibRequeteLienIndividuIndividu::Save(KLibLienIndividuIndividu& lien) {
  return SaveRecord(LienIndividuIndividuColumns(), lien);
}

bool KLibRequeteLienIndividuIndividu::Delete(int codeId) {
  return Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM LienIndividuIndividu WHERE CodeID = ?", codeId);
  });
}

// ---------------------------------------------------------------------------------------------
// Lookups

int KLibRequeteLienIndividuIndividu::FindLien(const KLibLienIndividuIndividu& lien) {
  return Guard(0, [&] {
    return QueryInt("SELECT CodeID FROM LienIndividuIndividu WHERE XrefIndividuOrig = ?1 AND XrefIndividuDest = ?2 "
                    "LIMIT 1",
                    lien.GetXrefOrigine(), lien.GetXrefIndiDestination());
  });
}

void KLibRequeteLienIndividuIndividu::GetLiensOfIndividu(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  Guard([&] {
    AppendIds(out, "SELECT CodeID FROM LienIndividuIndividu WHERE XrefIndividuOrig = ?1 OR XrefIndividuDest = ?1",
              xrefIndividu);
  });
}

void KLibRequeteLienIndividuIndividu::GetLiensOfOrigine(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  Guard([&] { AppendIds(out, "SELECT CodeID FROM LienIndividuIndividu WHERE XrefIndividuOrig = ?1", xrefIndividu); });
}

void KLibRequeteLienIndividuIndividu::GetLiensOfDestination(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  Guard([&] { AppendIds(out, "SELECT CodeID FROM LienIndividuIndividu WHERE XrefIndividuDest = ?1", xrefIndividu); });
}

void KLibRequeteLienIndividuIndividu::GetLiensBetween(std::vector<int>& out, int xrefIndividuA, int xrefIndividuB) {
  out.clear();
  Guard([&] {
    AppendIds(out,
              "SELECT CodeID FROM LienIndividuIndividu WHERE (XrefIndividuOrig = ?1 AND XrefIndividuDest = ?2) OR "
              "(XrefIndividuOrig = ?2 AND XrefIndividuDest = ?1)",
              xrefIndividuA, xrefIndividuB);
  });
}

void KLibRequeteLienIndividuIndividu::GetAllLiens(std::vector<int>& out) {
  out.clear();
  Guard([&] { AppendIds(out, "SELECT CodeID FROM LienIndividuIndividu"); });
}

// ---------------------------------------------------------------------------------------------
// Relations and titles

void KLibRequeteLienIndividuIndividu::GetRoles(std::vector<KLibRelationEntry>& relations,
                                               std::vector<KLibRelationEntry>& titres) {
  relations.clear();
  titres.clear();
  KLibSession* session = GetSession();
  // Family, then parents by law, then others; separators between the groups.
  static const int kMenu[] = {1, 8, 3, 9, 11, 4, 12, 6, 5, 19, 17, 16, 13, 19, 10, 14, 2, 18, 19, 7, 15};
  for (int code : kMenu) {
    const std::string label =
        code == kLienIndiSeparateur ? std::string() : KLibLienIndividuIndividu::StrRole(session, code);
    relations.emplace_back(static_cast<EKLibTypeLienIndiIndi>(code), label);
  }
  GetTitres(titres);
}

void KLibRequeteLienIndividuIndividu::GetTitres(std::vector<KLibRelationEntry>& out) {
  out.clear();
  Guard([&] {
    KLibRequeteRows rows = Select(
        "SELECT DISTINCT Titre, TypeLienIndividu FROM LienIndividuIndividu WHERE length(Titre) > 0 ORDER BY Titre");
    while (rows.Next())
      out.emplace_back(static_cast<EKLibTypeLienIndiIndi>(rows->GetColumnInt(1)), rows->GetColumnString(0));
  });
}

void KLibRequeteLienIndividuIndividu::FindTitres(std::vector<std::string>& out, const std::string& typed, int limit) {
  FindDistinctBeginning("LienIndividuIndividu", "Titre", out, typed, limit);
}
