#include "queries/KLibRequeteRechercheEvenement.h"

#include "database/KLibDatabaseFiler.h"
#include "model/KLibRechercheEvenement.h"
#include "sqlite/SQLiteStatement.h"

KLibRequeteRechercheEvenement::KLibRequeteRechercheEvenement(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteRechercheEvenement::KLibRequeteRechercheEvenement(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteRechercheEvenement::~KLibRequeteRechercheEvenement() = default;

void KLibRequeteRechercheEvenement::Load(KLibRechercheEvenement& entree) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, ifnull(XrefNote, 0) refNote, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS "
        "DateCreationLocal, datetime( substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM "
        "RechercheEvenement WHERE CodeID = ?");
    statement.BindInt(1, entree.GetCodeId());
    if (statement.FetchRow()) {
      entree.SetCodeId(statement.GetColumnInt("CodeID"));
      entree.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      entree.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      entree.SetProjet(statement.GetColumnString("Projet"));
      entree.SetTypeActe(statement.GetColumnString("TypeActe"));
      entree.SetLieuRecherche(statement.GetColumnString("LieuRecherche"));
      entree.SetDateGed(statement.GetColumnString("DateGed"));
      entree.SetDateTri(statement.GetColumnDouble("DateTri"));
      entree.SetReference(statement.GetColumnString("Reference"));
      entree.SetURL(statement.GetColumnString("URL"));
      entree.SetXrefNote(statement.GetColumnInt("refNote"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteRechercheEvenement::Save(KLibRechercheEvenement& entree) {
  if (mConnexion == nullptr) return false;
  const int codeId = entree.GetCodeId();
  if (entree.IsEmpty()) {
    if (codeId == 0) return true;
    if (!Delete(codeId)) return false;
    entree.SetCodeId(0);
    return true;
  }
  KLibRequeteColumnMap columns;
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(&entree, columns);
  columns["Projet"] = KLib::KLibAnyObject(entree.GetProjet());
  columns["TypeActe"] = KLib::KLibAnyObject(entree.GetTypeActe());
  columns["LieuRecherche"] = KLib::KLibAnyObject(entree.GetLieuRecherche());
  columns["DateGed"] = KLib::KLibAnyObject(entree.GetDateGed());
  KLib::KLibAnyObject dateTri;
  dateTri = entree.GetDateTri();
  columns["DateTri"] = dateTri;
  columns["Reference"] = KLib::KLibAnyObject(entree.GetReference());
  columns["URL"] = KLib::KLibAnyObject(entree.GetURL());
  columns["XrefNote"] = entree.GetXrefNote() != 0 ? KLib::KLibAnyObject(static_cast<int32_t>(entree.GetXrefNote()))
                                                 : KLib::KLibAnyObject();
  if (codeId != 0 && Exists("RechercheEvenement", codeId)) return Update("RechercheEvenement", columns, codeId);
  if (!Insert("RechercheEvenement", columns)) return false;
  entree.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteRechercheEvenement::Delete(int codeId) {
  if (mConnexion == nullptr) return false;
  bool ok = true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM RechercheEvenement WHERE CodeID = ?");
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
