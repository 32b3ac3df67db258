#pragma once
// Query class of table Repositories: load, save and delete one repository, find an existing
// repository before a new one is made, find and delete the repositories that no source uses,
// move every source of one repository to another, and the composite keys by which file
// imports recognise the repositories they already have.
//
// Every value is bound; texts are stored and read byte for byte.

#include <map>
#include <string>
#include <vector>

#include "model/KLibRepositoryQueries.h"
#include "queries/KLibRequete.h"

class KLibRepository;

class KLibRequeteRepository : public KLibRequete, public KLibRepositoryQueries {
 public:
  explicit KLibRequeteRepository(bool forwardException = false);
  KLibRequeteRepository(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteRepository() override;

  // Fills the record from the row of its CodeID; nothing changes when there is none.
  void Load(KLibRepository& repository) override;
  // Updates the row when CodeID names one, else inserts a row (under CodeID when not 0) and
  // gives the record the new CodeID. False when the write failed (CodeID unchanged).
  [[nodiscard]] bool Save(KLibRepository& repository) override;
  // Deletes the row (the sources of the repository lose it), then records the last update
  // time (also after a failure). False when the statement failed.
  [[nodiscard]] bool Delete(int codeId);

  // The repository of that title and no address, telephone, e-mail or web address (the title
  // compared in its upper-case form); with create, such a repository is made when none
  // exists. 0 for a blank title (nothing made) or when none.
  int FindByTitre(const std::string& titre, bool create);
  // A repository whose upper-case title equals the record's and whose address, telephone,
  // e-mail and web address equal the record's under the collation _EGAL; with create, the
  // record is saved (and its new CodeID returned) when none matched. 0 when none.
  int FindDoublon(KLibRepository& repository, bool create);
  // A repository whose five texts equal the record's exactly; 0 when none. Never rethrows.
  int FindIdentique(KLibRepository& repository);

  // The repositories that no source refers to (ids emptied first).
  void GetUnused(std::vector<int>& ids);
  // Deletes every repository of GetUnused.
  void DeleteUnused();
  // Moves every source of the old repository to the new one, then deletes the old one. When
  // the move fails, nothing is deleted. False on failure.
  [[nodiscard]] bool ReplaceRepository(int ancien, int nouveau);
  // A source of the repository (the last row read); 0 when none. Never rethrows.
  int GetSourceOfRepository(int codeId);

  // Adds "Titre-Adresse-Telephone-Email-Url" to CodeID of every repository to the map (an
  // existing key keeps its entry; the map is not emptied). Never rethrows.
  void GetKeyMap(std::map<std::string, int>& keys);
  // The composite key of the record.
  static std::string GetKey(const KLibRepository& repository);
};
