#include "queries/KLibRequeteRechercheEvenement.h"

#include <memory>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibEvenement.h"
#include "model/KLibNote.h"
#include "model/KLibRechercheEvenement.h"
#include "queries/KLibRequeteNote.h"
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

namespace {

// The column of a text field code of the find-and-replace; nullptr for the other codes.
const char* RequeteRechercheEvenementColonne(int fieldCode) {
  switch (fieldCode) {
    case 8201:
      return "Projet";
    case 8202:
      return "TypeActe";
    case 8203:
      return "LieuRecherche";
    case 8206:
      return "Reference";
    case 8207:
      return "URL";
    default:
      return nullptr;
  }
}

// The current text of that column in the entry.
std::string RequeteRechercheEvenementTexte(const KLibRechercheEvenement& entree, int fieldCode) {
  switch (fieldCode) {
    case 8201:
      return entree.GetProjet();
    case 8202:
      return entree.GetTypeActe();
    case 8203:
      return entree.GetLieuRecherche();
    case 8206:
      return entree.GetReference();
    case 8207:
      return entree.GetURL();
    default:
      return std::string();
  }
}

}  // namespace

void KLibRequeteRechercheEvenement::Remplacer(const std::string& search, const std::string& replacement,
                                              int fieldCode, bool matchCase, bool wholeWord, std::vector<int>& ids) {
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    const char* colonne = RequeteRechercheEvenementColonne(fieldCode);
    if (colonne != nullptr || fieldCode == 8209) {
      for (int xrefEvenement : ids) {
        KLibEvenement evenement(mConnexion, 0);
        evenement.Load(xrefEvenement);
        if (evenement.GetXrefInfosRecherche() <= 0) continue;
        std::shared_ptr<KLibRechercheEvenement> entree = evenement.GetRechercheEvenement();
        // An event pointing to an entry without a row: a note made for it would belong to
        // nobody.
        if (!entree || !Exists("RechercheEvenement", entree->GetCodeId())) continue;
        SQLiteStatement statement(mConnexion);
        if (colonne != nullptr) {
          const std::string texte =
              search.empty() ? replacement
                             : ReplaceInRtf(RequeteRechercheEvenementTexte(*entree, fieldCode), search, replacement,
                                            matchCase, wholeWord, false);
          statement.Sql(std::string("UPDATE RechercheEvenement SET ") + colonne +
                        " = ?, DateModification = datetime('now') WHERE CodeID = ?");
          statement.BindString(1, texte);
          statement.BindInt(2, entree->GetCodeId());
        } else {
          std::shared_ptr<KLibNote> note = entree->GetNote();
          int nouvelleNote = 0;
          if (note && note->GetCodeId() > 0) {
            KLibRequeteNote requeteNote(mConnexion);
            requeteNote.ReplaceInNote(*note, search, replacement, matchCase, wholeWord);
          } else {
            KLibNote nouvelle(mConnexion, 0);
            nouvelle.SetNotePlain(replacement);
            if (!nouvelle.Save()) KLIB_SQLITE_THROW("note not saved", "RechercheEvenement");
            // An empty replacement makes no note (an empty note is never stored).
            nouvelleNote = nouvelle.GetCodeId();
          }
          if (nouvelleNote > 0) {
            statement.Sql("UPDATE RechercheEvenement SET DateModification = datetime('now'), XrefNote = ? WHERE "
                          "CodeID = ?");
            statement.BindInt(1, nouvelleNote);
            statement.BindInt(2, entree->GetCodeId());
          } else {
            statement.Sql("UPDATE RechercheEvenement SET DateModification = datetime('now') WHERE CodeID = ?");
            statement.BindInt(1, entree->GetCodeId());
          }
        }
        statement.ExecuteAndFinalize();
      }
    }
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    transaction.RollbackTransactionIfOpen();
    HandleException(exception);
  }
}
