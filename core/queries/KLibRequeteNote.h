#pragma once
// Query class of table Notes and of its search table NotesFullText: load and save of a note
// with its full-text row, deletes, empty and orphan notes, search in RTF texts, texts added to
// the notes of records, private flags, replacement inside a note.

#include <string>
#include <vector>

#include "model/KLibNoteQueries.h"
#include "queries/KLibRequete.h"

class KLibNote;

// Kinds of note owners of AddNoteToRecords and SetPrivate.
enum EKLibNoteOwnerKind : int {
  eNoteOwnerIndividu = 1,            // Individus.XrefNote
  eNoteOwnerUnion = 2,               // Unions.XrefNote
  eNoteOwnerEvenement = 3,           // Evenements.XrefNote
  eNoteOwnerIndividuRecherche = 12,  // Individus.XrefNoteRecherche
  eNoteOwnerRechercheEvenement = 20, // RechercheEvenement.XrefNote via Evenements (SetPrivate only)
};

class KLibRequeteNote : public KLibRequete, public KLibNoteQueries {
 public:
  explicit KLibRequeteNote(bool forwardException = false);
  // Always with the rethrow flag clear.
  explicit KLibRequeteNote(KLibDatabaseFiler* connexion);
  ~KLibRequeteNote() override;

  // Fills the note of its CodeID (texts as stored; a plain text that is not UTF-8 is taken as
  // CP1252 and converted).
  void Load(KLibNote& note) override;
  // CodeID 0: SaveInsert; else insert-or-update of row CodeID with its full-text row. True
  // when both were written; false when either failed, and then neither was.
  [[nodiscard]] bool Save(KLibNote& note) override;
  // Inserts the note and its full-text row; the note takes the new CodeID. False when either
  // failed (neither written, CodeID unchanged).
  [[nodiscard]] bool SaveInsert(KLibNote& note);
  // Deletes row codeId of Notes (and its full-text row); records the last update time. True
  // when the statement ran.
  [[nodiscard]] bool Delete(int codeId) override;
  // Deletes the notes whose plain text is empty (and their full-text rows); with afterCodeId
  // greater than 0 only those whose CodeID is greater (the notes an import made).
  void DeleteEmptyNotes(int afterCodeId = 0);
  // The notes that no record refers to (ids emptied first).
  void GetOrphanNotes(std::vector<int>& ids);
  // Appends the notes whose RTF text contains text (LIKE, wildcards taken literally).
  void SearchInRtf(std::vector<int>& ids, const std::string& text);
  // Adds text to the note of each record of ids (a note is created where there is none), in
  // one transaction; on failure of the look-ups the transaction is rolled back.
  [[nodiscard]] bool AddNoteToRecords(int kind, const std::string& text, std::vector<int>& ids);
  // Sets the private flag of the notes of the records of ids.
  [[nodiscard]] bool SetPrivate(int kind, bool isPrivate, std::vector<int>& ids);
  // Replaces search in the note's text (RTF or plain) and saves it; a note without CodeID is
  // left alone.
  void ReplaceInNote(KLibNote& note, const std::string& search, const std::string& replacement, bool matchCase,
                     bool wholeWord);

 private:
  // Writes the full-text row of a saved note (any older row of the note replaced); a new note
  // has none yet. Raises SQLiteException.
  void WriteFullText(int codeId, const std::string& plainText, bool isNew);
};
