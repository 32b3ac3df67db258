#pragma once
// Query object of the historical facts database: built on the stack for the work at hand,
// on the database's instance, with a rethrow flag. Every value travels as a bound parameter.

#include <string>
#include <utility>
#include <vector>

class KLibHistoryCategorie;
class KLibHistoryDatabase;
class KLibHistoryFact;
class SQLiteException;

class KLibHistoryRequete {
 public:
  KLibHistoryRequete(KLibHistoryDatabase* database, bool rethrow);

  // Throws a copy when the rethrow flag is set, else logs it under "KompexSQLiteException".
  void HandleException(const SQLiteException& exception);

  // Fills the fact from the row of its CodeId in the language (the database's language when
  // empty, compared without case); no row leaves the fact as it was.
  void LoadFact(KLibHistoryFact& fact, const std::string& language);
  // Clears the fact, then fills it from the row with that UUID, whatever its language.
  void LoadFactByUUID(const std::string& uuid, KLibHistoryFact& fact);
  // Updates the fact's row, or inserts a new one; true only when a new row was inserted.
  // A fact without UUID receives one first. The stored thumbnail is replaced by the fact's.
  bool SaveFact(KLibHistoryFact& fact);
  void DeleteFact(int codeId);
  void DeleteFacts(const std::vector<int>& codeIds);

  void LoadCategorie(KLibHistoryCategorie& categorie, const std::string& language);
  void LoadCategorieByUUID(const std::string& uuid, KLibHistoryCategorie& categorie);
  bool SaveCategorie(KLibHistoryCategorie& categorie);
  void DeleteCategorie(int codeId);

  // Links a fact to a category; an existing link is left as it is.
  void AddLink(int factId, int categorieId);
  void RemoveLink(int factId, int categorieId);

  // The categories (CodeId, Nom) of the fact in the language, ordered by name; the number of
  // them. The list is emptied first.
  int GetCategoriesOfFact(int factId, std::vector<std::pair<int, std::string>>& categories,
                          const std::string& language);

 private:
  std::string LanguageOrDefault(const std::string& language) const;

  KLibHistoryDatabase* mDatabase;
  bool mRethrow;
};
