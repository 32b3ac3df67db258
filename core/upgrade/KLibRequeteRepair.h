#pragma once
// Finds and repairs, with SQL, the inconsistencies a family file can carry: couples and parent
// links that disagree, duplicate couples, missing or foreign main marriage events, derived sort
// values and ages that no longer match their dates, attachment groups without a head, stored
// counters that disagree with the link tables, literal timestamps, work tables left by searches,
// GEDCOM date texts not in the formatter's form, and notes that nothing references.
//
// The object is short-lived (build it on the stack, call a few operations). It follows the
// error policy of KLibRequete: with the rethrow flag an SQLiteException leaves the operation,
// without it the exception is shown under "KompexSQLiteException". Every repair answers
// whether it completed: false when a database error stopped it, so that a caller never takes a
// failed repair for a success. RebuildIndividusUnions, HasLiteralTimestamps,
// RepairLiteralTimestamps, DropObjectsLike, DropTemporaryObjects, RepairDatesWithPoint,
// DeleteOrphanNotes and RepairDatesGed show their failures whatever the flag and never throw.
// RecomputeCounters, DropObjectsLike and DeleteOrphanNotes hold a savepoint of their own
// (RecomputeCounters and DeleteOrphanNotes roll it back on failure); the other repairs take
// effect statement by statement inside the caller's transaction, if any.
//
// Repairs are set-based: each finds its rows with one query and rewrites only what differs;
// where a repair re-sets a person's parents it does so for the faulty persons only.
//
// Nothing the user entered is lost: duplicate couples are merged with their events, media
// links, parent links and note moved to the kept union; events of a one-partner union that is
// somebody's parents' union are kept; every column that references a note (the schema's
// foreign keys to Notes) keeps its note; a date text that does not read as a date is kept as
// a GEDCOM date phrase "(text)", which CheckDatesGed accepts.

#include <string>
#include <vector>

#include "queries/KLibRequete.h"

class KLibDatabaseFiler;
class KLibProgressCallback;

class KLibRequeteRepair : public KLibRequete {
 public:
  KLibRequeteRepair(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteRepair() override;

  // ---- Couples, parents and main events ----
  // The twelve repairs of couples and parents below, in order; stops at the first failure.
  // The steps that delete unions or their events leave alone the unions whose CodeID is
  // below firstUnionId (an import repairs only the unions it wrote).
  [[nodiscard]] bool RepairAll(KLibProgressCallback* progress, int firstUnionId = 0);
  [[nodiscard]] bool RebuildIndividusUnions();
  [[nodiscard]] bool ClearUnionParentsWithoutParents();
  [[nodiscard]] bool RemoveEmptyUnions(int firstUnionId = 0);
  [[nodiscard]] bool RemoveHalfEmptyUnions(int firstUnionId = 0);
  [[nodiscard]] bool LinkIndividusToParentsUnion(KLibProgressCallback* progress);
  [[nodiscard]] bool FixWrongUnionParents(KLibProgressCallback* progress);
  [[nodiscard]] bool MergeDuplicateCouples(KLibProgressCallback* progress);
  [[nodiscard]] bool FixMissingUnionParents(KLibProgressCallback* progress);
  [[nodiscard]] bool SetMissingMainMarriages(KLibProgressCallback* progress);
  [[nodiscard]] bool ResetForeignMainMarriages(KLibProgressCallback* progress);
  [[nodiscard]] bool RecomputeUnionAges(KLibProgressCallback* progress);
  [[nodiscard]] bool DeleteEventsOfHalfEmptyUnions(int firstUnionId = 0);
  [[nodiscard]] bool RecomputeBirthDeathSortKeys(KLibProgressCallback* progress);
  [[nodiscard]] bool RecomputeAgesAtDeath(KLibProgressCallback* progress);

  // ---- Attachments, counters, timestamps, leftovers, dates, notes ----
  [[nodiscard]] bool RepairRattachements();
  [[nodiscard]] bool RecomputeCounters(KLibProgressCallback* progress);
  // Writes into column of table, in one statement, the count that select gives for each row it
  // names (select answers "id" and "cnt", the rows whose stored count is wrong). Raises on
  // failure: for callers inside a guard.
  void WriteCounts(const std::string& select, const std::string& table, const std::string& column);
  int CountUnions(int xrefIndividu);
  int CountMedias(const std::string& kind, int codeId);
  int CountSources(const std::string& kind, int codeId);
  int CountTemoins(int xrefEvenement);
  [[nodiscard]] bool UpdateNombreUnionsIndividu(int codeId, int count);
  [[nodiscard]] bool UpdateNombreMediasIndividu(int codeId, int count);
  [[nodiscard]] bool UpdateNombreSourcesIndividu(int codeId, int count);
  [[nodiscard]] bool UpdateNombreMediasEvenement(int codeId, int count);
  [[nodiscard]] bool UpdateNombreTemoinsEvenement(int codeId, int count);
  [[nodiscard]] bool UpdateNombreSourcesEvenement(int codeId, int count);
  [[nodiscard]] bool UpdateNombreMediasUnion(int codeId, int count);
  // True when a DateCreation or DateModification holds the text "datetime('now')" itself;
  // false also when the search failed (shown).
  bool HasLiteralTimestamps();
  [[nodiscard]] bool RepairLiteralTimestamps();
  // Drops the work tables and views of every known name pattern; false when any drop failed
  // (the other patterns still run).
  [[nodiscard]] bool DropTemporaryObjects(KLibProgressCallback* progress);
  [[nodiscard]] bool DropObjectsLike(const std::string& pattern, KLibProgressCallback* progress, bool views);
  [[nodiscard]] bool RepairDatesWithPoint(const std::string& table, const std::string& column);
  [[nodiscard]] bool DeleteOrphanNotes();
  [[nodiscard]] bool RepairDatesGed(KLibProgressCallback* progress);
  // True when every GEDCOM date text reads back unchanged (a whole-text phrase "(...)" counts
  // as unchanged); false when the query fails (error policy).
  [[nodiscard]] bool CheckDatesGed();

 private:
  // Sends the localised text of key, filled with first (and second when it is not -1), to
  // the callback with value and maximum; nothing without a callback.
  void NotifyRepairProgress(KLibProgressCallback* progress, const char* key, int first, int second, int value,
                            int maximum);
  // Sets again the parents of every person that sql selects (its columns: the person, the
  // father, the mother): SetParents finds or makes their union. The progress text of key
  // follows every `every` persons, with the total when withTotal. False after a database error.
  [[nodiscard]] bool ResetParentsOfRows(const std::string& sql, int every, const char* key, bool withTotal,
                                        KLibProgressCallback* progress);
  // Moves to the kept union what references the unions deleted with it (events, media links,
  // order rows, parents' unions, the note and main marriage event when the kept union lacks
  // them); the foreign keys to Unions are read from the schema.
  void MoveUnionReferences(int keptUnion, const std::vector<int>& deletedUnions);
  // Lists (table, column, parent column) of every foreign key of the schema whose parent
  // table is parentTable.
  std::vector<std::vector<std::string>> ForeignKeysTo(const std::string& parentTable);
};
