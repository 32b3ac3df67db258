#include "queries/KLibRequeteLienIndividuIndividu.h"

#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibConstants.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Runs sql with its integer parameters and appends column 0 of each row.
void RequeteLienIndiIndiIds(KLibDatabaseFiler* connexion, const std::string& sql, const std::vector<int>& params,
                            std::vector<int>& out) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  for (size_t i = 0; i < params.size(); ++i) statement.BindInt(static_cast<int>(i) + 1, params[i]);
  while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
  statement.Finalize();
}

KLib::KLibAnyObject RequeteLienIndiIndiRef(int value) {
  return value == 0 ? KLib::KLibAnyObject() : KLib::KLibAnyObject(static_cast<int32_t>(value));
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
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
        "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM LienIndividuIndividu WHERE "
        "CodeID = ?");
    statement.BindInt(1, lien.GetCodeId());
    if (statement.FetchRow()) {
      lien.SetCodeId(statement.GetColumnInt("CodeID"));
      lien.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      lien.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      lien.SetXrefOrigine(statement.GetColumnInt("XrefIndividuOrig"));
      lien.SetXrefIndiDestination(statement.GetColumnInt("XrefIndividuDest"));
      lien.SetTypeLienIndividu(static_cast<EKLibTypeLienIndiIndi>(statement.GetColumnInt("TypeLienIndividu")));
      lien.SetCommentaire(statement.GetColumnString("Commentaire"));
      lien.SetTitre(statement.GetColumnString("Titre"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteLienIndividuIndividu::Save(KLibLienIndividuIndividu& lien) {
  if (mConnexion == nullptr) return false;
  KLibRequeteColumnMap columns;
  const int codeId = lien.GetCodeId();
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(&lien, columns);
  columns["XrefIndividuOrig"] = RequeteLienIndiIndiRef(lien.GetXrefOrigine());
  columns["XrefIndividuDest"] = RequeteLienIndiIndiRef(lien.GetXrefIndiDestination());
  columns["TypeLienIndividu"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.GetTypeLienIndividu()));
  columns["Commentaire"] = KLib::KLibAnyObject(lien.GetCommentaire());
  columns["Titre"] = KLib::KLibAnyObject(lien.GetTitre());
  if (codeId != 0 && Exists("LienIndividuIndividu", codeId)) return Update("LienIndividuIndividu", columns, codeId);
  if (!Insert("LienIndividuIndividu", columns)) return false;
  lien.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteLienIndividuIndividu::Delete(int codeId) {
  if (mConnexion == nullptr) return false;
  bool ok = true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM LienIndividuIndividu WHERE CodeID = ?");
    statement.BindInt(1, codeId);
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

int KLibRequeteLienIndividuIndividu::FindLien(const KLibLienIndividuIndividu& lien) {
  if (mConnexion == nullptr) return 0;
  std::vector<int> ids;
  try {
    RequeteLienIndiIndiIds(mConnexion,
                           "SELECT CodeID FROM LienIndividuIndividu WHERE XrefIndividuOrig = ?1 AND XrefIndividuDest = "
                           "?2 LIMIT 1",
                           {lien.GetXrefOrigine(), lien.GetXrefIndiDestination()}, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return ids.empty() ? 0 : ids.front();
}

void KLibRequeteLienIndividuIndividu::GetLiensOfIndividu(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteLienIndiIndiIds(mConnexion,
                           "SELECT CodeID FROM LienIndividuIndividu WHERE XrefIndividuOrig = ?1 OR XrefIndividuDest = ?1",
                           {xrefIndividu}, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienIndividuIndividu::GetLiensOfOrigine(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteLienIndiIndiIds(mConnexion, "SELECT CodeID FROM LienIndividuIndividu WHERE XrefIndividuOrig = ?1",
                           {xrefIndividu}, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienIndividuIndividu::GetLiensOfDestination(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteLienIndiIndiIds(mConnexion, "SELECT CodeID FROM LienIndividuIndividu WHERE XrefIndividuDest = ?1",
                           {xrefIndividu}, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienIndividuIndividu::GetLiensBetween(std::vector<int>& out, int xrefIndividuA, int xrefIndividuB) {
  out.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteLienIndiIndiIds(mConnexion,
                           "SELECT CodeID FROM LienIndividuIndividu WHERE (XrefIndividuOrig = ?1 AND XrefIndividuDest "
                           "= ?2) OR (XrefIndividuOrig = ?2 AND XrefIndividuDest = ?1)",
                           {xrefIndividuA, xrefIndividuB}, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienIndividuIndividu::GetAllLiens(std::vector<int>& out) {
  out.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteLienIndiIndiIds(mConnexion, "SELECT CodeID FROM LienIndividuIndividu", {}, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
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
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT DISTINCT Titre, TypeLienIndividu FROM LienIndividuIndividu WHERE length(Titre) > 0 ORDER BY Titre");
    while (statement.FetchRow())
      out.emplace_back(static_cast<EKLibTypeLienIndiIndi>(statement.GetColumnInt(1)), statement.GetColumnString(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienIndividuIndividu::FindTitres(std::vector<std::string>& out, const std::string& typed, int limit) {
  FindDistinctBeginning("LienIndividuIndividu", "Titre", out, typed, limit);
}
