#include "queries/KLibRequeteLienIndividuEvenement.h"

#include <algorithm>
#include <map>

#include "model/KLibLienIndividuEvenement.h"
#include "queries/KLibRecordColumns.h"
#include "session/KLibConstants.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The columns of a link, for its load and its save.
const KLibRecordColumns<KLibLienIndividuEvenement>& LienIndividuEvenementColumns() {
  using Link = KLibLienIndividuEvenement;
  using Columns = KLibRecordColumns<Link>;
  static const Columns columns(
      "LienIndividuEvenement",
      {Columns::Reference("XrefEvenement", &Link::GetXrefEvenement, &Link::SetXrefEvenement),
       Columns::Reference("XrefIndividuOrig", &Link::GetXrefIndividuOrig, &Link::SetXrefIndividuOrig),
       Columns::Enum<EKLibTypeLienIndiEvent>("TypeLienIndividu", &Link::GetTypeLienIndividu,
                                             &Link::SetTypeLienIndividu),
       Columns::Text("Commentaire", &Link::GetCommentaire, &Link::SetCommentaire),
       Columns::Text("Age", &Link::GetAge, &Link::SetAge),
       Columns::Text("Titre", &Link::GetTitre, &Link::SetTitre)});
  return columns;
}

// The suggested roles of an event type; empty for a type without a list.
const std::vector<int>& RequeteLienIndiEvtSuggested(int eventType) {
  static const std::map<int, std::vector<int>> suggestions = {
      {2, {121, 122}},
      {3, {121, 122}},
      {10, {121, 122}},
      {4, {106, 102, 101, 105, 110, 113, 121, 122}},
      {6, {106, 103, 105, 110, 121, 122, 123, 124}},
      {7, {120, 121, 122, 123, 124, 125, 114}},
      {8, {106, 103, 104, 105, 110, 113, 121, 122}},
      {12, {106, 102, 101, 105, 110, 121, 122, 123, 124}},
      {13, {114}},
      {17, {114}},
      {19, {103, 105}},
      {32, {103, 105}},
      {24, {117, 116, 108, 123}},
      {28, {117, 116, 108, 123}},
      {29, {114, 115}},
      {39, {114, 115}},
      {30, {114, 125}},
      {31, {108, 112, 111, 123, 124}},
      {34, {118, 119}},
      {66, {118, 119}},
      {35, {121, 122, 123, 124}},
      {38, {108, 105, 110, 123, 124}},
      {56, {105, 110, 121, 122}},
      {58, {103, 102}},
      {67, {103, 102}},
      {59, {106, 108, 121, 122}},
      {69, {106, 108, 121, 122}},
      {61, {106, 102, 110, 121, 122}},
      {68, {106, 103, 110, 121, 122}},
  };
  static const std::vector<int> none;
  const auto found = suggestions.find(eventType);
  return found != suggestions.end() ? found->second : none;
}

}  // namespace

KLibRequeteLienIndividuEvenement::KLibRequeteLienIndividuEvenement(bool forwardException)
    : KLibRequete(forwardException) {}

KLibRequeteLienIndividuEvenement::KLibRequeteLienIndividuEvenement(KLibDatabaseFiler* connexion,
                                                                   bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteLienIndividuEvenement::~KLibRequeteLienIndividuEvenement() = default;

// ---------------------------------------------------------------------------------------------
// One link

void KLibRequeteLienIndividuEvenement::Load(KLibLienIndividuEvenement& lien) {
  LoadRecord(LienIndividuEvenementColumns(), lien);
}

bool KLibRequeteLienIndividuEvenement::Save(KLibLienIndividuEvenement& lien) {
  return SaveRecord(LienIndividuEvenementColumns(), lien);
}

bool KLibRequeteLienIndividuEvenement::Delete(int codeId) {
  return Guard([&] {
    // A shared event owned by the link's person and linked to others passes to another person.
    Execute(
        "UPDATE Evenements SET XrefIndividuProprio = ( SELECT LIE.XrefIndividuOrig FROM LienIndividuEvenement LIE "
        "WHERE LIE.XrefIndividuOrig <> XrefIndividuProprio AND LIE.XrefEvenement = Evenements.CodeID LIMIT 1 ) "
        "WHERE CodeID = ( SELECT XrefEvenement FROM LienIndividuEvenement WHERE CodeID = ?1 ) AND "
        "XrefIndividuProprio =  ( SELECT XrefIndividuOrig FROM LienIndividuEvenement WHERE CodeID = ?1 ) AND "
        "Shared = 1 AND ( SELECT Count() FROM LienIndividuEvenement WHERE XrefEvenement = Evenements.CodeID  ) > 1",
        codeId);
    Execute("DELETE FROM LienIndividuEvenement WHERE CodeID = ?", codeId);
    // Shared events left without any link go.
    Execute(
        "DELETE FROM Evenements WHERE Shared = 1 AND ( SELECT Count() FROM LienIndividuEvenement WHERE "
        "XrefEvenement = Evenements.CodeID  ) = 0 ");
  });
}

// ---------------------------------------------------------------------------------------------
// Lookups

int KLibRequeteLienIndividuEvenement::GetLien(int xrefEvenement, int xrefIndividu) {
  std::vector<int> ids;
  GetLiens(ids, xrefEvenement, xrefIndividu);
  return ids.empty() ? 0 : ids.back();
}

int KLibRequeteLienIndividuEvenement::FindLien(const KLibLienIndividuEvenement& lien) {
  std::vector<int> ids;
  GetLiens(ids, lien.GetXrefEvenement(), lien.GetXrefIndividuOrig());
  return ids.empty() ? 0 : ids.front();
}

void KLibRequeteLienIndividuEvenement::GetLiens(std::vector<int>& out, int xrefEvenement, int xrefIndividu) {
  out.clear();
  Guard([&] {
    AppendIds(out, "SELECT CodeID FROM LienIndividuEvenement WHERE XrefEvenement = ?1 AND XrefIndividuOrig = ?2",
              xrefEvenement, xrefIndividu);
  });
}

void KLibRequeteLienIndividuEvenement::GetIndividusOfEvenement(std::vector<int>& out, int xrefEvenement) {
  out.clear();
  Guard([&] {
    AppendIds(out, "SELECT XrefIndividuOrig FROM LienIndividuEvenement WHERE XrefEvenement = ?1", xrefEvenement);
  });
}

void KLibRequeteLienIndividuEvenement::GetLiensOfEvenement(std::vector<int>& out, int xrefEvenement,
                                                           int personToLeaveOut, bool sorted) {
  out.clear();
  std::string sql = "SELECT li.CodeID FROM LienIndividuEvenement li ";
  if (sorted) sql += "INNER JOIN Individus i ON i.CodeID = li.XrefIndividuOrig ";
  sql += "WHERE XrefEvenement = ?1";
  if (personToLeaveOut > 0) sql += " AND li.XrefIndividuOrig != ?2";
  if (sorted) sql += " ORDER BY i.NomTri, i.PrenomsUCD, i.MainEventNaissanceTri, i.MainEventDecesTri";
  Guard([&] {
    if (personToLeaveOut > 0)
      AppendIds(out, sql, xrefEvenement, personToLeaveOut);
    else
      AppendIds(out, sql, xrefEvenement);
  });
}

void KLibRequeteLienIndividuEvenement::GetLiensOfEvenementsIndividu(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  Guard([&] {
    AppendIds(out,
              "SELECT LienIndividuEvenement.CodeID, (DateTri = 0.0) hasDate, DateTri FROM Evenements "
              "INNER JOIN LienIndividuEvenement ON LienIndividuEvenement.XrefEvenement = "
              "Evenements.CodeID WHERE Evenements.XrefIndividuProprio = ?1 AND +Evenements.Shared = 0 "
              "ORDER BY hasDate, DateTri",
              xrefIndividu);
  });
}

void KLibRequeteLienIndividuEvenement::GetLiensOfEvenementsUnion(std::vector<int>& out, int xrefUnion) {
  out.clear();
  Guard([&] {
    AppendIds(out,
              "SELECT LienIndividuEvenement.CodeID, (DateTri = 0.0) hasDate, DateTri FROM Evenements "
              "INNER JOIN LienIndividuEvenement ON LienIndividuEvenement.XrefEvenement = "
              "Evenements.CodeID WHERE Evenements.XrefUnionProprio = ?1  ORDER BY hasDate, DateTri",
              xrefUnion);
  });
}

void KLibRequeteLienIndividuEvenement::GetLiensOfEvenementsIndividuAndUnions(std::vector<int>& out,
                                                                            int xrefIndividu) {
  out.clear();
  Guard([&] {
    AppendIds(out,
              "SELECT lie.CodeID, (DateTri = 0.0) hasDate, DateTri FROM Evenements e INNER JOIN "
              "LienIndividuEvenement lie ON lie.XrefEvenement = e.CodeID WHERE +e.Shared = 0 AND "
              "e.XrefIndividuProprio = ?1 UNION SELECT lie.CodeID, (DateTri = 0.0) hasDate, DateTri "
              "FROM Evenements e INNER JOIN LienIndividuEvenement lie ON lie.XrefEvenement = e.CodeID "
              "INNER JOIN IndividusUnions iu ON iu.XrefUnion = e.XrefUnionProprio WHERE "
              "iu.XrefIndividu = ?1 ORDER BY hasDate, DateTri",
              xrefIndividu);
  });
}

void KLibRequeteLienIndividuEvenement::GetLiensOfIndividu(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  Guard([&] {
    AppendIds(out,
              "SELECT li.CodeID, (DateTri = 0.0) hasDate, DateTri FROM LienIndividuEvenement li INNER "
              "JOIN Evenements e ON li.XrefEvenement = e.CodeID WHERE li.XrefIndividuOrig = ?1 AND "
              "+e.Shared = 0 ORDER BY hasDate, DateTri",
              xrefIndividu);
  });
}

void KLibRequeteLienIndividuEvenement::GetLiensBetween(std::vector<int>& out, int xrefProprietaire, int xrefIndividu,
                                                       bool withShared) {
  out.clear();
  std::string sql =
      "SELECT lie.CodeID FROM Evenements e INNER JOIN LienIndividuEvenement lie ON lie.XrefEvenement = e.CodeID "
      "WHERE e.XrefIndividuProprio = ?1 AND XrefIndividuOrig = ?2";
  if (!withShared) sql += " AND e.Shared = 0";
  sql +=
      " UNION SELECT lie.CodeID FROM Evenements e INNER JOIN LienIndividuEvenement lie ON e.CodeID = "
      "lie.XrefEvenement INNER JOIN Unions u ON e.XrefUnionProprio = u.CodeID INNER JOIN Individus indi ON "
      "lie.XrefIndividuOrig = indi.CodeID WHERE (u.XrefEpoux = ?1 OR u.XrefEpouse = ?1) AND XrefIndividuOrig = ?2";
  if (withShared)
    sql +=
        " UNION SELECT DISTINCT CodeID FROM LienIndividuEvenement WHERE XrefEvenement IN (SELECT XrefEvenement FROM "
        "LienIndividuEvenement lie INNER JOIN Evenements e ON lie.XrefEvenement = e.CodeID WHERE e.Shared = 1 AND "
        "XrefIndividuOrig = ?1) AND XrefIndividuOrig = ?2";
  Guard([&] { AppendIds(out, sql, xrefProprietaire, xrefIndividu); });
}

// ---------------------------------------------------------------------------------------------
// Roles and titles

void KLibRequeteLienIndividuEvenement::GetRoles(std::vector<KLibRoleEntry>& suggested,
                                                std::vector<KLibRoleEntry>& others, std::vector<KLibRoleEntry>& titles,
                                                int eventType) {
  suggested.clear();
  others.clear();
  titles.clear();
  KLibSession* session = GetSession();
  static const int kOffered[] = {106, 101, 105, 102, 110, 126, 104, 103, 126, 108, 112, 111, 113, 126, 114, 118,
                                 119, 117, 116, 115, 126, 120, 121, 122, 123, 124, 125, 126, 107};
  for (int code : kOffered) {
    const std::string label =
        code == kRoleSeparateur ? std::string() : KLibLienIndividuEvenement::StrRole(session, code);
    others.emplace_back(static_cast<EKLibTypeLienIndiEvent>(code), label);
  }
  const std::vector<int>& list = RequeteLienIndiEvtSuggested(eventType);
  if (list.empty()) {
    suggested.swap(others);
  } else {
    for (int code : list) {
      const KLibRoleEntry entry(static_cast<EKLibTypeLienIndiEvent>(code),
                                KLibLienIndividuEvenement::StrRole(session, code));
      const auto found = std::find(others.begin(), others.end(), entry);
      if (found == others.end()) continue;
      suggested.push_back(*found);
      others.erase(found);
    }
  }
  GetTitres(titles);
}

void KLibRequeteLienIndividuEvenement::GetTitres(std::vector<KLibRoleEntry>& out) {
  out.clear();
  Guard([&] {
    KLibRequeteRows rows = Select(
        "SELECT DISTINCT Titre, TypeLienIndividu FROM LienIndividuEvenement WHERE length(Titre) > 0 ORDER BY Titre");
    while (rows.Next())
      out.emplace_back(static_cast<EKLibTypeLienIndiEvent>(rows->GetColumnInt(1)), rows->GetColumnString(0));
  });
}

void KLibRequeteLienIndividuEvenement::FindTitres(std::vector<std::string>& out, const std::string& typed, int limit) {
  FindDistinctBeginning("LienIndividuEvenement", "Titre", out, typed, limit);
}
