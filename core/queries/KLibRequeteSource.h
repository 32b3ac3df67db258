#pragma once
// Query class of table Sources: load and save of a source, deletion with its citations and
// outside links, use tests and counts, lists of sources, merging of one source into another,
// source signatures and the lookup of an identical source, and the import of the sources of
// another family file.
//
// Every value is bound; texts are stored and read byte for byte.

#include <map>
#include <string>
#include <vector>

#include "model/KLibSourceQueries.h"
#include "queries/KLibRequete.h"

class KLibSource;
class KLibImportExportCallback;

class KLibRequeteSource : public KLibRequete, public KLibSourceQueries {
 public:
  explicit KLibRequeteSource(bool forwardException = false);
  KLibRequeteSource(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteSource() override;

  // Fills the record from the row of its CodeID; nothing changes when there is none.
  void Load(KLibSource& source) override;
  // CodeID 0: SaveInsert; else insert-or-update of row CodeID in one statement (a row deleted
  // meanwhile comes back under its CodeID). False when the write failed.
  [[nodiscard]] bool Save(KLibSource& source) override;
  // Inserts the source; the record takes the new CodeID. False when the insert failed (CodeID
  // unchanged).
  [[nodiscard]] bool SaveInsert(KLibSource& source);
  // Deletes the source's citations, its outside links, then its row. False when a step failed.
  [[nodiscard]] bool Delete(int codeId);

  // A citation of a person or an event refers to the source. A failed read answers true: a
  // source is never taken for unused on an error.
  bool IsUsed(int codeId) override;
  // Number of citations of the source; -1 on failure.
  int CountCitations(int codeId);
  // Every source, in table order (ids emptied first).
  void GetSources(std::vector<int>& ids);
  // The sources that no citation refers to (ids emptied first).
  void GetUnusedSources(std::vector<int>& ids);
  void DeleteUnusedSources();
  // Appends the sources of the repository. Never rethrows.
  void GetSourcesOfRepository(std::vector<int>& ids, int xrefRepository);
  // Re-points every citation of the old source to the new one, then deletes the old source,
  // in one savepoint: when a step fails, nothing changes and the old source keeps its
  // citations. False on failure.
  [[nodiscard]] bool ReplaceSource(int ancienne, int nouvelle);
  // Re-points the citations and the media links of the old source to the new one (a media
  // link the new source already has stays on the old one); the old source stays. Never
  // rethrows; false on failure.
  [[nodiscard]] bool RelinkSource(int ancienne, int nouvelle);

  // "Titre-Document-Cote-Archivage-Numero-Auteur-Email-Url" of the record.
  static std::string GetSourceSignature(const KLibSource& source);
  // Adds signature to CodeID of every source (a signature already present keeps its entry).
  // Never rethrows.
  void GetSourceSignatures(std::map<std::string, int>& signatures);
  // A source whose nine describing texts (the eight of the signature and DateGED) equal the
  // record's; 0 when none or on failure. Never rethrows.
  int FindIdenticalSource(const KLibSource& source);

  // Copies the sources of another family file whose signature this file does not hold, with
  // their notes, their repositories (an equal one is reused) and their media links (a media of
  // the same original path is reused, otherwise the media is copied). The fraction done goes
  // to the callback (may be null) every 0.1 s of processor time.
  void ImportSources(KLibDatabaseFiler* autre, KLibImportExportCallback* callback);
};
