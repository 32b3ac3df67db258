#include "queries/KLibRequeteLienIndividuEvenement.h"

#include <algorithm>
#include <map>

#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibConstants.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Runs sql with its integer parameters and appends column 0 of each row.
void RequeteLienIndiEvtIds(KLibDatabaseFiler* connexion, const std::string& sql, const std::vector<int>& params,
                           std::vector<int>& out) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  for (size_t i = 0; i < params.size(); ++i) statement.BindInt(static_cast<int>(i) + 1, params[i]);
  while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
  statement.Finalize();
}

KLib::KLibAnyObject RequeteLienIndiEvtRef(int value) {
  return value == 0 ? KLib::KLibAnyObject() : KLib::KLibAnyObject(static_cast<int32_t>(value));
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
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
        "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM LienIndividuEvenement WHERE "
        "CodeID = ?");
    statement.BindInt(1, lien.GetCodeId());
    if (statement.FetchRow()) {
      lien.SetCodeId(statement.GetColumnInt("CodeID"));
      lien.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      lien.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      lien.SetXrefEvenement(statement.GetColumnInt("XrefEvenement"));
      lien.SetXrefIndividuOrig(statement.GetColumnInt("XrefIndividuOrig"));
      lien.SetTypeLienIndividu(static_cast<EKLibTypeLienIndiEvent>(statement.GetColumnInt("TypeLienIndividu")));
      lien.SetCommentaire(statement.GetColumnString("Commentaire"));
      lien.SetAge(statement.GetColumnString("Age"));
      lien.SetTitre(statement.GetColumnString("Titre"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteLienIndividuEvenement::Save(KLibLienIndividuEvenement& lien) {
  if (mConnexion == nullptr) return false;
  KLibRequeteColumnMap columns;
  const int codeId = lien.GetCodeId();
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(&lien, columns);
  columns["XrefEvenement"] = RequeteLienIndiEvtRef(lien.GetXrefEvenement());
  columns["XrefIndividuOrig"] = RequeteLienIndiEvtRef(lien.GetXrefIndividuOrig());
  columns["TypeLienIndividu"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.GetTypeLienIndividu()));
  columns["Commentaire"] = KLib::KLibAnyObject(lien.GetCommentaire());
  columns["Age"] = KLib::KLibAnyObject(lien.GetAge());
  columns["Titre"] = KLib::KLibAnyObject(lien.GetTitre());
  if (codeId != 0 && Exists("LienIndividuEvenement", codeId)) return Update("LienIndividuEvenement", columns, codeId);
  if (!Insert("LienIndividuEvenement", columns)) return false;
  lien.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteLienIndividuEvenement::Delete(int codeId) {
  if (mConnexion == nullptr) return false;
  bool ok = true;
  try {
    SQLiteStatement statement(mConnexion);
    // A shared event owned by the link's person and linked to others passes to another person.
    statement.Sql(
        "UPDATE Evenements SET XrefIndividuProprio = ( SELECT LIE.XrefIndividuOrig FROM LienIndividuEvenement LIE "
        "WHERE LIE.XrefIndividuOrig <> XrefIndividuProprio AND LIE.XrefEvenement = Evenements.CodeID LIMIT 1 ) "
        "WHERE CodeID = ( SELECT XrefEvenement FROM LienIndividuEvenement WHERE CodeID = ?1 ) AND "
        "XrefIndividuProprio =  ( SELECT XrefIndividuOrig FROM LienIndividuEvenement WHERE CodeID = ?1 ) AND "
        "Shared = 1 AND ( SELECT Count() FROM LienIndividuEvenement WHERE XrefEvenement = Evenements.CodeID  ) > 1");
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
    statement.Sql("DELETE FROM LienIndividuEvenement WHERE CodeID = ?");
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
    // Shared events left without any link go.
    statement.Sql(
        "DELETE FROM Evenements WHERE Shared = 1 AND ( SELECT Count() FROM LienIndividuEvenement WHERE "
        "XrefEvenement = Evenements.CodeID  ) = 0 ");
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    ok = false;
    mConnexion->SetLastUpdateTimeToNow();
    HandleException(exception);
    return ok;
  }
  mConnexion->SetLastUpdateTimeToNow();
  return ok;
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
  if (mConnexion == nullptr) return;
  try {
    RequeteLienIndiEvtIds(mConnexion,
                          "SELECT CodeID FROM LienIndividuEvenement WHERE XrefEvenement = ?1 AND XrefIndividuOrig = ?2",
                          {xrefEvenement, xrefIndividu}, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienIndividuEvenement::GetIndividusOfEvenement(std::vector<int>& out, int xrefEvenement) {
  out.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteLienIndiEvtIds(mConnexion, "SELECT XrefIndividuOrig FROM LienIndividuEvenement WHERE XrefEvenement = ?1",
                          {xrefEvenement}, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienIndividuEvenement::GetLiensOfEvenement(std::vector<int>& out, int xrefEvenement,
                                                           int personToLeaveOut, bool sorted) {
  out.clear();
  if (mConnexion == nullptr) return;
  std::string sql = "SELECT li.CodeID FROM LienIndividuEvenement li ";
  if (sorted) sql += "INNER JOIN Individus i ON i.CodeID = li.XrefIndividuOrig ";
  sql += "WHERE XrefEvenement = ?1";
  std::vector<int> params = {xrefEvenement};
  if (personToLeaveOut > 0) {
    sql += " AND li.XrefIndividuOrig != ?2";
    params.push_back(personToLeaveOut);
  }
  if (sorted) sql += " ORDER BY i.NomTri, i.PrenomsUCD, i.MainEventNaissanceTri, i.MainEventDecesTri";
  try {
    RequeteLienIndiEvtIds(mConnexion, sql, params, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienIndividuEvenement::GetLiensOfEvenementsIndividu(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteLienIndiEvtIds(mConnexion,
                          "SELECT LienIndividuEvenement.CodeID, (DateTri = 0.0) hasDate, DateTri FROM Evenements "
                          "INNER JOIN LienIndividuEvenement ON LienIndividuEvenement.XrefEvenement = "
                          "Evenements.CodeID WHERE Evenements.XrefIndividuProprio = ?1 AND +Evenements.Shared = 0 "
                          "ORDER BY hasDate, DateTri",
                          {xrefIndividu}, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienIndividuEvenement::GetLiensOfEvenementsUnion(std::vector<int>& out, int xrefUnion) {
  out.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteLienIndiEvtIds(mConnexion,
                          "SELECT LienIndividuEvenement.CodeID, (DateTri = 0.0) hasDate, DateTri FROM Evenements "
                          "INNER JOIN LienIndividuEvenement ON LienIndividuEvenement.XrefEvenement = "
                          "Evenements.CodeID WHERE Evenements.XrefUnionProprio = ?1  ORDER BY hasDate, DateTri",
                          {xrefUnion}, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienIndividuEvenement::GetLiensOfEvenementsIndividuAndUnions(std::vector<int>& out,
                                                                            int xrefIndividu) {
  out.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteLienIndiEvtIds(mConnexion,
                          "SELECT lie.CodeID, (DateTri = 0.0) hasDate, DateTri FROM Evenements e INNER JOIN "
                          "LienIndividuEvenement lie ON lie.XrefEvenement = e.CodeID WHERE +e.Shared = 0 AND "
                          "e.XrefIndividuProprio = ?1 UNION SELECT lie.CodeID, (DateTri = 0.0) hasDate, DateTri "
                          "FROM Evenements e INNER JOIN LienIndividuEvenement lie ON lie.XrefEvenement = e.CodeID "
                          "INNER JOIN IndividusUnions iu ON iu.XrefUnion = e.XrefUnionProprio WHERE "
                          "iu.XrefIndividu = ?1 ORDER BY hasDate, DateTri",
                          {xrefIndividu}, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienIndividuEvenement::GetLiensOfIndividu(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteLienIndiEvtIds(mConnexion,
                          "SELECT li.CodeID, (DateTri = 0.0) hasDate, DateTri FROM LienIndividuEvenement li INNER "
                          "JOIN Evenements e ON li.XrefEvenement = e.CodeID WHERE li.XrefIndividuOrig = ?1 AND "
                          "+e.Shared = 0 ORDER BY hasDate, DateTri",
                          {xrefIndividu}, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienIndividuEvenement::GetLiensBetween(std::vector<int>& out, int xrefProprietaire, int xrefIndividu,
                                                       bool withShared) {
  out.clear();
  if (mConnexion == nullptr) return;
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
  try {
    RequeteLienIndiEvtIds(mConnexion, sql, {xrefProprietaire, xrefIndividu}, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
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
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT DISTINCT Titre, TypeLienIndividu FROM LienIndividuEvenement WHERE length(Titre) > 0 ORDER BY Titre");
    while (statement.FetchRow())
      out.emplace_back(static_cast<EKLibTypeLienIndiEvent>(statement.GetColumnInt(1)), statement.GetColumnString(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienIndividuEvenement::FindTitres(std::vector<std::string>& out, const std::string& typed, int limit) {
  FindDistinctBeginning("LienIndividuEvenement", "Titre", out, typed, limit);
}
