#include "queries/KLibRequeteRedaction.h"

#include <string>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibRedaction.h"
#include "sqlite/SQLiteStatement.h"

KLibRequeteRedaction::KLibRequeteRedaction(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteRedaction::KLibRequeteRedaction(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteRedaction::~KLibRequeteRedaction() = default;

void KLibRequeteRedaction::Load(KLibRedaction& redaction, const char* whereColumn, int value) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(std::string("SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, "
                              "datetime( substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal "
                              "FROM Redactions WHERE ") +
                  whereColumn + " = ? ORDER BY CodeID LIMIT 1");
    statement.BindInt(1, value);
    if (statement.FetchRow()) {
      redaction.SetCodeId(statement.GetColumnInt("CodeID"));
      redaction.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      redaction.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      redaction.SetXrefEvenement(statement.GetColumnInt("XrefEvenement"));
      redaction.SetRedaction(statement.GetColumnString("Redaction"));
      redaction.SetType(static_cast<EKLibRedactionType>(statement.GetColumnInt("Type")));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteRedaction::LoadById(KLibRedaction& redaction) { Load(redaction, "CodeID", redaction.GetCodeId()); }

void KLibRequeteRedaction::LoadByEvenement(KLibRedaction& redaction) {
  Load(redaction, "XrefEvenement", redaction.GetXrefEvenement());
}

bool KLibRequeteRedaction::Save(KLibRedaction& redaction) {
  if (mConnexion == nullptr) return false;
  KLibRequeteColumnMap columns;
  const int codeId = redaction.GetCodeId();
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(&redaction, columns);
  // A missing event is stored as NULL (the column references Evenements).
  columns["XrefEvenement"] = redaction.GetXrefEvenement() != 0
                                 ? KLib::KLibAnyObject(static_cast<int32_t>(redaction.GetXrefEvenement()))
                                 : KLib::KLibAnyObject();
  columns["Redaction"] = KLib::KLibAnyObject(redaction.GetRedaction());
  columns["Type"] = KLib::KLibAnyObject(static_cast<int32_t>(redaction.GetType()));
  if (codeId != 0 && Exists("Redactions", codeId)) return Update("Redactions", columns, codeId);
  if (!Insert("Redactions", columns)) return false;
  redaction.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteRedaction::Delete(const char* whereColumn, int value) {
  if (mConnexion == nullptr) return false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(std::string("DELETE FROM Redactions WHERE ") + whereColumn + " = ?");
    statement.BindInt(1, value);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  mConnexion->SetLastUpdateTimeToNow();
  return true;
}

bool KLibRequeteRedaction::DeleteById(int codeId) { return Delete("CodeID", codeId); }

bool KLibRequeteRedaction::DeleteByEvenement(int xrefEvenement) { return Delete("XrefEvenement", xrefEvenement); }
