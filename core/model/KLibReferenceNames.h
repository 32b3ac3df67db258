#pragma once
// First-name and profession records made from the reference data (database/KLibSharedData):
// a reference first name or profession as an unsaved record, and a reference first name
// imported in a family file.
//
// Like the shared data, everything is class-wide and no lookup ever raises to its caller: a
// closed database gives the empty result (failures are shown under "KompexSQLiteException").

#include <memory>
#include <string>

class KLibDatabaseFiler;
class KLibPrenom;
class KLibProfession;
class KLibSession;

class KLibReferenceNames {
 public:
  KLibReferenceNames() = delete;

  // The reference first name of that index (code id 0, not saved); empty text and sex '?'
  // when the index is unknown. Never null.
  static std::shared_ptr<KLibPrenom> GetPrenomById(int index, KLibDatabaseFiler* connexion);
  // The reference first name whose search form is that of the text; null when none.
  static std::shared_ptr<KLibPrenom> FindPrenom(const std::string& text, KLibDatabaseFiler* connexion);
  // The code id of the family file's first name of that reference first name, created when
  // missing.
  static int ImportPrenom(int index, KLibDatabaseFiler* connexion);
  // The reference profession of that index in the application language (code id 0, not
  // saved); empty when unknown. Never null.
  static std::shared_ptr<KLibProfession> GetProfessionById(KLibSession* session, int index,
                                                           KLibDatabaseFiler* connexion);
};
