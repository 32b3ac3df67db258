#include "history/KLibHistoryRequete.h"

#include "history/KLibHistoryCategorie.h"
#include "history/KLibHistoryDatabase.h"
#include "history/KLibHistoryFact.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibLog.h"
#include "sqlite/SQLiteException.h"
#include "session/KLibConstants.h"
#include "sqlite/SQLiteStatement.h"

#include <climits>

namespace {

// Reads the fact's fields from the current row of a fact query.
void HistoryRequeteFillFact(const SQLiteStatement& statement, KLibHistoryFact& fact) {
  fact.SetCodeId(statement.GetColumnInt("CodeId"));
  fact.SetDateGed(statement.GetColumnString("DateGed"));
  fact.SetTitre(statement.GetColumnString("Titre"));
  fact.SetLieu(statement.GetColumnString("Lieu"));
  fact.SetDescription(statement.GetColumnString("Description"));
  fact.SetLanguage(statement.GetColumnString("LanguageIso2"));
  fact.SetUUID(statement.GetColumnString("UUID"));
}

void HistoryRequeteFillCategorie(const SQLiteStatement& statement, KLibHistoryCategorie& categorie) {
  categorie.SetCodeId(statement.GetColumnInt("CodeId"));
  categorie.SetNom(statement.GetColumnString("Nom"));
  categorie.SetLanguage(statement.GetColumnString("LanguageIso2"));
  categorie.SetUUID(statement.GetColumnString("UUID"));
}

// Copies the thumbnail of the prepared query's first row into the fact; nothing when there is
// no row or the column is NULL or empty.
void HistoryRequeteFetchVignette(SQLiteStatement& statement, KLibHistoryFact& fact) {
  if (!statement.FetchRow()) return;
  const void* data = statement.GetColumnBlob("Vignette");
  const int bytes = statement.GetColumnBytes("Vignette");
  if (data != nullptr && bytes > 0) fact.SetVignetteData(data, static_cast<uint64_t>(bytes));
}

// Runs a prepared single-statement change with the integer parameters bound in order.
void HistoryRequeteRunWithInts(SQLiteDatabase* connexion, const char* sql, std::initializer_list<int> values) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  int index = 1;
  for (const int value : values) statement.BindInt(index++, value);
  statement.ExecuteAndFinalize();
}

// After an "INSERT OR IGNORE ... RETURNING CodeId" has been bound: the CodeId of the new row
// (inserted set), or, when the insert met an existing row of the same UUID, that row's CodeId
// (0 when there is none). lookupSql selects the CodeId of the row whose UUID is ?1.
int HistoryRequeteInsertedOrExistingId(SQLiteStatement& insert, SQLiteDatabase* connexion, const char* lookupSql,
                                       const std::string& uuid, bool& inserted) {
  int codeId = 0;
  if (insert.FetchRow()) {
    codeId = insert.GetColumnInt("CodeId");
    inserted = true;
  } else {
    SQLiteStatement lookup(connexion);
    lookup.Sql(lookupSql);
    lookup.BindString(1, uuid);
    if (lookup.FetchRow()) codeId = lookup.GetColumnInt("CodeId");
  }
  insert.Finalize();
  return codeId;
}

}  // namespace

KLibHistoryRequete::KLibHistoryRequete(KLibHistoryDatabase* database, bool rethrow)
    : mDatabase(database), mRethrow(rethrow) {}

void KLibHistoryRequete::HandleException(const SQLiteException& exception) {
  if (mRethrow) throw SQLiteException(exception);
  exception.Show("KompexSQLiteException");
}

std::string KLibHistoryRequete::LanguageOrDefault(const std::string& language) const {
  return language.empty() ? mDatabase->GetLocale() : language;
}

void KLibHistoryRequete::LoadFact(KLibHistoryFact& fact, const std::string& language) {
  const std::string lang = LanguageOrDefault(language);
  try {
    SQLiteStatement statement(mDatabase->GetConnexion());
    statement.Sql(
        "SELECT CodeId, DateGed, Titre, Lieu, Description, LanguageIso2, UUID FROM Histoire "
        "WHERE CodeID = ?1 AND LanguageIso2 = ?2 COLLATE NOCASE ");
    statement.BindInt(1, fact.GetCodeId());
    statement.BindString(2, lang);
    if (statement.FetchRow()) HistoryRequeteFillFact(statement, fact);
    statement.Finalize();
    statement.Sql("SELECT Vignette FROM Histoire WHERE CodeID = ?1 AND LanguageIso2 = ?2 COLLATE NOCASE ");
    statement.BindInt(1, fact.GetCodeId());
    statement.BindString(2, lang);
    HistoryRequeteFetchVignette(statement, fact);
  } catch (const SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibHistoryRequete::LoadFactByUUID(const std::string& uuid, KLibHistoryFact& fact) {
  fact.Clear();
  try {
    SQLiteStatement statement(mDatabase->GetConnexion());
    statement.Sql(
        "SELECT CodeId, DateGed, Titre, Lieu, Description, LanguageIso2, UUID FROM Histoire WHERE UUID = ?1");
    statement.BindString(1, uuid);
    if (statement.FetchRow()) HistoryRequeteFillFact(statement, fact);
    statement.Finalize();
    statement.Sql("SELECT Vignette FROM Histoire WHERE CodeID = ?1 ");
    statement.BindInt(1, fact.GetCodeId());
    HistoryRequeteFetchVignette(statement, fact);
  } catch (const SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibHistoryRequete::SaveFact(KLibHistoryFact& fact) {
  bool inserted = false;
  if (fact.GetUUID().empty()) fact.SetUUID(KLibComApplication::GetApplicationCallback()->NewUUID());
  SQLiteDatabase* connexion = mDatabase->GetConnexion();
  try {
    if (fact.GetCodeId() != 0) {
      SQLiteStatement statement(connexion);
      statement.Sql(
          "UPDATE Histoire SET DateGed = ?1, Titre = ?2, Lieu = ?3, Description = ?4, LanguageIso2 = ?5, "
          "UUID = ?6 WHERE CodeId = ?7");
      statement.BindString(1, fact.GetDateGed());
      statement.BindString(2, fact.GetTitre());
      statement.BindString(3, fact.GetLieu());
      statement.BindString(4, fact.GetDescription());
      statement.BindString(5, fact.GetLanguage());
      statement.BindString(6, fact.GetUUID());
      statement.BindInt(7, fact.GetCodeId());
      statement.ExecuteAndFinalize();
    } else {
      int codeId = 0;
      SQLiteStatement statement(connexion);
      statement.Sql(
          "INSERT OR IGNORE INTO Histoire (DateGed, Titre, Lieu, Description, LanguageIso2, UUID) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6) RETURNING CodeId");
      statement.BindString(1, fact.GetDateGed());
      statement.BindString(2, fact.GetTitre());
      statement.BindString(3, fact.GetLieu());
      statement.BindString(4, fact.GetDescription());
      statement.BindString(5, fact.GetLanguage());
      statement.BindString(6, fact.GetUUID());
      // An existing row of the same UUID: the fact takes that row.
      codeId = HistoryRequeteInsertedOrExistingId(statement, connexion, "SELECT CodeId FROM Histoire WHERE UUID = ?1",
                                                  fact.GetUUID(), inserted);
      fact.SetCodeId(codeId);
    }
  } catch (const SQLiteException& exception) {
    HandleException(exception);
  }
  if (fact.GetCodeId() == 0)
    KLIB_LOG(1, "KLibHistory", "Insersion du fait historique %s échouée", fact.GetTitre().c_str());

  try {
    SQLiteStatement statement(connexion);
    statement.Sql("UPDATE Histoire SET Vignette=@Vignette WHERE CodeId=@CodeId");
    const uint64_t size = fact.GetVignetteSize();
    if (fact.GetVignetteData() != nullptr && size <= static_cast<uint64_t>(INT_MAX)) {
      statement.BindBlob(1, fact.GetVignetteData(), static_cast<int>(size));
    } else {
      if (fact.GetVignetteData() != nullptr)
        KLIB_LOG(1, "KLibHistory", "Vignette of %s too large to store", fact.GetTitre().c_str());
      statement.BindNull(1);
    }
    statement.BindInt(2, fact.GetCodeId());
    statement.ExecuteAndFinalize();
  } catch (const SQLiteException& exception) {
    HandleException(exception);
  }
  return inserted;
}

void KLibHistoryRequete::DeleteFact(int codeId) {
  try {
    HistoryRequeteRunWithInts(mDatabase->GetConnexion(), "DELETE FROM Histoire WHERE CodeID = ?1", {codeId});
  } catch (const SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibHistoryRequete::DeleteFacts(const std::vector<int>& codeIds) {
  if (codeIds.empty()) return;
  try {
    std::string placeholders;
    for (size_t index = 0; index < codeIds.size(); ++index) placeholders += index == 0 ? "?" : ",?";
    SQLiteStatement statement(mDatabase->GetConnexion());
    statement.Sql("DELETE FROM Histoire WHERE CodeID IN (" + placeholders + ")");
    for (size_t index = 0; index < codeIds.size(); ++index)
      statement.BindInt(static_cast<int>(index + 1), codeIds[index]);
    statement.ExecuteAndFinalize();
  } catch (const SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibHistoryRequete::LoadCategorie(KLibHistoryCategorie& categorie, const std::string& language) {
  try {
    SQLiteStatement statement(mDatabase->GetConnexion());
    statement.Sql("SELECT * FROM Categorie WHERE CodeID = ?1 AND LanguageIso2 = ?2 COLLATE NOCASE ");
    statement.BindInt(1, categorie.GetCodeId());
    statement.BindString(2, LanguageOrDefault(language));
    if (statement.FetchRow()) HistoryRequeteFillCategorie(statement, categorie);
  } catch (const SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibHistoryRequete::LoadCategorieByUUID(const std::string& uuid, KLibHistoryCategorie& categorie) {
  categorie.Clear();
  try {
    SQLiteStatement statement(mDatabase->GetConnexion());
    statement.Sql("SELECT * FROM Categorie WHERE UUID = ?1");
    statement.BindString(1, uuid);
    if (statement.FetchRow()) HistoryRequeteFillCategorie(statement, categorie);
  } catch (const SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibHistoryRequete::SaveCategorie(KLibHistoryCategorie& categorie) {
  bool inserted = false;
  if (categorie.GetUUID().empty()) categorie.SetUUID(KLibComApplication::GetApplicationCallback()->NewUUID());
  SQLiteDatabase* connexion = mDatabase->GetConnexion();
  try {
    if (categorie.GetCodeId() != 0) {
      SQLiteStatement statement(connexion);
      statement.Sql("UPDATE Categorie SET Nom = ?1, LanguageIso2 = ?2, UUID = ?3 WHERE CodeId = ?4");
      statement.BindString(1, categorie.GetNom());
      statement.BindString(2, categorie.GetLanguage());
      statement.BindString(3, categorie.GetUUID());
      statement.BindInt(4, categorie.GetCodeId());
      statement.ExecuteAndFinalize();
    } else {
      int codeId = 0;
      SQLiteStatement statement(connexion);
      statement.Sql(
          "INSERT OR IGNORE INTO Categorie (Nom, LanguageIso2, UUID) VALUES (?1, ?2, ?3) RETURNING CodeId");
      statement.BindString(1, categorie.GetNom());
      statement.BindString(2, categorie.GetLanguage());
      statement.BindString(3, categorie.GetUUID());
      codeId = HistoryRequeteInsertedOrExistingId(statement, connexion, "SELECT CodeId FROM Categorie WHERE UUID = ?1",
                                                  categorie.GetUUID(), inserted);
      categorie.SetCodeId(codeId);
    }
  } catch (const SQLiteException& exception) {
    HandleException(exception);
  }
  if (categorie.GetCodeId() == 0)
    KLIB_LOG(1, "KLibHistory", "Insersion de la catégorie historique %s échouée", categorie.GetNom().c_str());
  return inserted;
}

void KLibHistoryRequete::DeleteCategorie(int codeId) {
  try {
    HistoryRequeteRunWithInts(mDatabase->GetConnexion(), "DELETE FROM Categorie WHERE CodeId = ?1", {codeId});
  } catch (const SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibHistoryRequete::AddLink(int factId, int categorieId) {
  try {
    HistoryRequeteRunWithInts(mDatabase->GetConnexion(),
                              "INSERT OR IGNORE INTO Liens (Histoire, Categorie) VALUES ( ?1, ?2 )",
                              {factId, categorieId});
  } catch (const SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibHistoryRequete::RemoveLink(int factId, int categorieId) {
  try {
    HistoryRequeteRunWithInts(mDatabase->GetConnexion(), "DELETE FROM Liens WHERE Histoire = ?1 AND Categorie = ?2",
                              {factId, categorieId});
  } catch (const SQLiteException& exception) {
    HandleException(exception);
  }
}

int KLibHistoryRequete::GetCategoriesOfFact(int factId, std::vector<std::pair<int, std::string>>& categories,
                                            const std::string& language) {
  categories.clear();
  try {
    SQLiteStatement statement(mDatabase->GetConnexion());
    statement.Sql(
        "SELECT c.CodeId, c.Nom FROM Categorie c INNER JOIN Liens l ON c.CodeId = l.Categorie "
        "INNER JOIN Histoire h ON h.CodeId = l.Histoire WHERE h.CodeId = ?1 AND c.LanguageIso2 = ?2 "
        "ORDER BY c.Nom COLLATE " + kSql_TRI_UCD);
    statement.BindInt(1, factId);
    statement.BindString(2, LanguageOrDefault(language));
    while (statement.FetchRow())
      categories.emplace_back(statement.GetColumnInt("CodeId"), statement.GetColumnString("Nom"));
  } catch (const SQLiteException& exception) {
    HandleException(exception);
  }
  return static_cast<int>(categories.size());
}
