#pragma once
// A note of table Notes: a free text kept as plain text and, when formatted, as RTF, with a
// private flag. When NoteRTF is set, Note holds its plain-text form; a text without RTF leaves
// NoteRTF empty. The RTF work (plain text of RTF, joining two texts) is done by the
// application callback. A note whose plain text is empty is never stored: saving it deletes
// its row.

#include <string>

#include "model/KLibObjetDb.h"

class KLibNote : public KLibObjetDb {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibNote(KLibDatabaseFiler* connexion, int codeId);
  KLibNote(const KLibNote& other) = default;
  KLibNote& operator=(const KLibNote& other) = default;
  ~KLibNote() override;

  // Clear; CodeID = codeId; reads the row (a missing row leaves the cleared fields).
  void Load(int codeId) override;
  // Note not empty: the row is inserted (CodeID 0, the note takes the new CodeID) or written.
  // Note empty: the row (if any) is deleted and CodeID becomes 0. False when the write or the
  // delete failed (the CodeID is then unchanged).
  [[nodiscard]] bool Save() override;
  // Note, NoteRTF = "", Private = false, CodeID = 0.
  void Clear() override;
  // A saved copy on connection `to` of note xrefNote of connection `from` (its texts, private
  // flag and timestamps): its CodeID; 0 when xrefNote is 0, the note has no row or no text, or
  // the copy could not be saved.
  [[nodiscard]] static int CopyNote(KLibDatabaseFiler* from, KLibDatabaseFiler* to, int xrefNote);

  const std::string& GetNotePlain() const { return mNote; }
  void SetNotePlain(const std::string& note) { mNote = note; }
  const std::string& GetNoteRTF() const { return mNoteRTF; }
  void SetNoteRTF(const std::string& noteRTF) { mNoteRTF = noteRTF; }
  bool GetPrivate() const { return mPrivate; }
  void SetPrivate(bool isPrivate) { mPrivate = isPrivate; }

  // NoteRTF begins with "{\rtf".
  bool HasRtf() const;
  // NoteRTF or Note is not empty.
  bool HasTexte() const;
  // NoteRTF when not empty, else Note.
  std::string GetTexte() const;
  // Note when NoteRTF is empty, else the application's plain text of NoteRTF.
  std::string GetNotePlainText() const;
  // Note with every "\n" replaced by "<br>".
  std::string GetNoteHtml() const;
  // The first longueur characters of Note followed by "..." when it is longer, else Note.
  std::string GetTexteAbrege(int longueur) const;
  // Replaces the text: a text containing "{\rtf" is RTF (Note = its plain text), otherwise
  // plain (NoteRTF = "").
  void SetTexte(const std::string& texte);
  // Appends a text (the application joins the two; RTF when either is RTF).
  void AjouteTexte(const std::string& texte);
  // Nothing for an empty text; else a line break, then the text.
  void AjouteParagraphe(const std::string& texte);
  // Replaces every occurrence of cherche in Note, then in NoteRTF (replacements are not
  // scanned again). True when at least one replacement was made.
  bool RemplaceTexte(const std::string& cherche, const std::string& remplace);
  std::string StrDebug() const;

 private:
  std::string mNote;
  std::string mNoteRTF;
  bool mPrivate = false;
};
