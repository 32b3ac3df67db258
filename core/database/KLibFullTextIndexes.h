#pragma once
// Upkeep of the two full-text indexes of a family file: NotesFullText (the notes) and
// IndividusFullText (the persons' first names and profession). Writers that change many rows
// (an import, a rename of first names) suspend an index, which empties it, and resume it at the
// end, which rebuilds it once from its base table. While an index is suspended the query
// classes leave it alone (Handles* answers false).

#include <memory>

class SQLiteDatabase;
class SQLiteStatement;

class KLibFullTextIndexes {
 public:
  // Both indexes kept up to date; statements are prepared on connection (not owned).
  explicit KLibFullTextIndexes(SQLiteDatabase* connection);
  ~KLibFullTextIndexes();

  KLibFullTextIndexes(const KLibFullTextIndexes&) = delete;
  KLibFullTextIndexes& operator=(const KLibFullTextIndexes&) = delete;

  // Whether the index is kept up to date by the writers (not suspended).
  bool HandlesNotes() const { return !mNotesSuspended; }
  bool HandlesIndividus() const { return !mIndividusSuspended; }

  // Suspends the note index and empties it (nothing when already suspended).
  void SuspendNotes();
  // Suspends the person index and empties it (always, also when already suspended).
  void SuspendIndividus();
  // When suspended: resumes the index and rebuilds it from its base table, every row under the
  // CodeID of its record; a row that cannot be inserted is shown and left out. False when the
  // rebuild could not run (the index is resumed all the same); true when it ran or the index
  // was not suspended.
  [[nodiscard]] bool ResumeNotes();
  [[nodiscard]] bool ResumeIndividus();

  // Deletes the prepared inserts (the connection is about to close); prepared again at the
  // next rebuild.
  void ReleaseStatements();

 private:
  // Rebuild shared by the two indexes; false when it could not run.
  [[nodiscard]] bool Rebuild(bool notes);

  SQLiteDatabase* mConnection;
  // Prepared inserts of the indexes, kept from one rebuild to the next.
  std::unique_ptr<SQLiteStatement> mNotesInsert;
  std::unique_ptr<SQLiteStatement> mIndividusInsert;
  bool mNotesSuspended = false;
  bool mIndividusSuspended = false;
};
