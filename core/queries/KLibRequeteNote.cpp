#include "queries/KLibRequeteNote.h"

#include <tuple>

#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibNote.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibStringEncoding.h"
#include "session/KLibStringSQL.h"
#include "session/KLibStringUTF8.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kRequeteNoteSaveInsert =
    "INSERT INTO Notes ( DateCreation,DateModification,Note,NoteRTF,Private) VALUES ( CASE WHEN ? THEN "
    "datetime('now') ELSE datetime( ? , 'utc' ) END, CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) "
    "END,  ?,?,? ) ";
const char* const kRequeteNoteSaveUpsert =
    "INSERT INTO Notes ( CodeID,DateCreation,DateModification,Note,NoteRTF,Private) VALUES ( ?, CASE WHEN ? THEN "
    "datetime('now') ELSE datetime( ? , 'utc' ) END, CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) "
    "END,  ?,?,? ) ON CONFLICT ( CodeID ) DO UPDATE SET DateCreation = excluded.DateCreation,DateModification = "
    "excluded.DateModification,Note = excluded.Note,NoteRTF = excluded.NoteRTF,Private = excluded.Private ;";

// Owner table and note column of a kind of note owner; false for a kind without table.
bool RequeteNoteOwnerColumn(int kind, std::string& table, std::string& column) {
  switch (kind) {
    case eNoteOwnerIndividu:
      table = "Individus";
      column = "XrefNote";
      return true;
    case eNoteOwnerUnion:
      table = "Unions";
      column = "XrefNote";
      return true;
    case eNoteOwnerEvenement:
      table = "Evenements";
      column = "XrefNote";
      return true;
    case eNoteOwnerIndividuRecherche:
      table = "Individus";
      column = "XrefNoteRecherche";
      return true;
    default:
      return false;
  }
}

// The values of the five columns after CodeID of the two saves, in their order. A timestamp
// takes the current time when the note has none (the modification date also when the
// connection stamps modification dates), else the note's local date converted to UTC.
auto RequeteNoteColumnValues(const KLibNote& note, bool stampModification) {
  const std::string creation = note.GetDateCreation();
  const std::string modification = note.GetDateModification();
  return std::make_tuple(creation.empty(), creation, stampModification || modification.empty(), modification,
                         note.GetNotePlain(), note.GetNoteRTF(), note.GetPrivate());
}

}  // namespace

KLibRequeteNote::KLibRequeteNote(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteNote::KLibRequeteNote(KLibDatabaseFiler* connexion) : KLibRequete(connexion, false) {}

KLibRequeteNote::~KLibRequeteNote() = default;

void KLibRequeteNote::Load(KLibNote& note) {
  static const std::string sql = "SELECT *, " + LocalTimestampColumns() + " FROM Notes WHERE CodeID = ?";
  Guard([&] {
    KLibRequeteRows rows = Select(sql, note.GetCodeId());
    if (!rows.Next()) return;
    note.SetCodeId(rows->GetColumnInt("CodeID"));
    note.SetDateCreation(rows->GetColumnString("DateCreationLocal"));
    note.SetDateModification(rows->GetColumnString("DateModificationLocal"));
    // Texts are bound on write and so stored as they are: read them back as they are.
    note.SetNotePlain(rows->GetColumnString("Note"));
    note.SetNoteRTF(rows->GetColumnString("NoteRTF"));
    note.SetPrivate(rows->GetColumnBool("Private"));
  });
  if (!IsValidUTF8(note.GetNotePlain()))
    note.SetNotePlain(StrConvertEncoding(note.GetNotePlain(), "UTF-8", "CP1252"));
}

// Rows are keyed: the row's rowid (the docid of the full-text table) is the note's CodeID
// (XrefNote holds it too, for the searches), so that a save reaches its row without scanning
// the index. A row that is not keyed (written before the index was keyed, or by other means)
// is found by XrefNote. A new note has no row yet.
void KLibRequeteNote::WriteFullText(int codeId, const std::string& plainText, bool isNew) {
  const std::string noteUCD = StrToUCD(plainText, ucdStandard);
  if (!isNew) {
    if (Execute("UPDATE NotesFullText SET NoteUCD = ?2 WHERE rowid = ?1 AND XrefNote = ?1", codeId, noteUCD) > 0)
      return;
    Execute("DELETE FROM NotesFullText WHERE XrefNote = ?", codeId);
  }
  // Under the note's CodeID; when that rowid holds another row, under a rowid of its own.
  if (Execute("INSERT OR IGNORE INTO NotesFullText ( rowid, XrefNote, NoteUCD ) VALUES ( ?1, ?1, ?2 )", codeId,
              noteUCD) > 0)
    return;
  Execute("INSERT INTO NotesFullText ( XrefNote, NoteUCD ) VALUES ( ?, ? )", codeId, noteUCD);
}

bool KLibRequeteNote::Save(KLibNote& note) {
  if (note.GetCodeId() == 0) return SaveInsert(note);
  // The row and its full-text row, both or neither.
  return GuardSave(note, [&] {
    std::apply([&](const auto&... values) { Execute(kRequeteNoteSaveUpsert, note.GetCodeId(), values...); },
               RequeteNoteColumnValues(note, Connection()->IsModificationDateUpdateEnabled()));
    if (mConnexion->HandlesFullTextNote()) WriteFullText(note.GetCodeId(), note.GetNotePlain(), false);
  });
}

bool KLibRequeteNote::SaveInsert(KLibNote& note) {
  // The row and its full-text row, both or neither: a failure leaves the note at CodeID 0.
  return GuardSave(note, [&] {
    std::apply([&](const auto&... values) { Execute(kRequeteNoteSaveInsert, values...); },
               RequeteNoteColumnValues(note, Connection()->IsModificationDateUpdateEnabled()));
    note.SetCodeId(GetLastInsertId());
    if (mConnexion->HandlesFullTextNote()) WriteFullText(note.GetCodeId(), note.GetNotePlain(), true);
  });
}

bool KLibRequeteNote::Delete(int codeId) {
  return Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM Notes WHERE CodeID = ?", codeId);
    // The search table has no trigger of its own: its row goes with the note.
    // The keyed row first; a row that is not keyed is looked for by XrefNote.
    if (Execute("DELETE FROM NotesFullText WHERE rowid = ?1 AND XrefNote = ?1", codeId) == 0)
      Execute("DELETE FROM NotesFullText WHERE XrefNote = ?", codeId);
  });
}

void KLibRequeteNote::DeleteEmptyNotes(int afterCodeId) {
  // A failure is logged, never rethrown.
  GuardLogOnly([&] {
    Execute(
        "DELETE FROM NotesFullText WHERE XrefNote IN ( SELECT CodeID FROM Notes WHERE Note = '' AND CodeID > ? )",
        afterCodeId);
    Execute("DELETE FROM Notes WHERE Note = '' AND CodeID > ?", afterCodeId);
  });
}

void KLibRequeteNote::GetOrphanNotes(std::vector<int>& ids) {
  ids.clear();
  static const std::string sql = [] {
    static const char* const kReferences[][3] = {
        {"I", "Individus", "XrefNote"},
        {"I2", "Individus", "XrefNoteRecherche"},
        {"E", "Evenements", "XrefNote"},
        {"U", "Unions", "XrefNote"},
        {"S", "Sources", "XrefNote"},
        {"S2", "Sources", "XrefNoteTranscription"},
        {"L", "Lieux", "XrefNote"},
        {"N", "Noms", "XrefNote"},
        {"P", "Prenoms", "XrefNote"},
        {"P2", "Professions", "XrefNote"},
        {"LSE", "LiensSourceEvenement", "XrefNote"},
        {"LSE2", "LiensSourceEvenement", "XrefNoteTranscription"},
        {"LSI", "LiensSourceIndividu", "XrefNote"},
        {"LSI2", "LiensSourceIndividu", "XrefNoteTranscription"},
        {"M", "Medias", "XrefNote"},
        {"R", "Repositories", "XrefNote"},
        {"A", "Adresses", "XrefNote"},
        {"RE", "RechercheEvenement", "XrefNote"},
    };
    std::string text = "SELECT CodeID FROM\t( SELECT CodeID FROM Notes  ) WHERE CodeID NOT IN\t(";
    bool first = true;
    for (const auto& reference : kReferences) {
      if (!first) text += "\t\tUNION";
      first = false;
      const std::string alias = reference[0];
      text += "\t\tSELECT " + alias + "." + reference[2] + " FROM " + reference[1] + " " + alias + " WHERE " +
              alias + "." + reference[2] + " IS NOT NULL";
    }
    return text + "\t)";
  }();
  // A failure is logged, never rethrown; the list keeps what was read.
  GuardLogOnly([&] { AppendIds(ids, sql); });
}

void KLibRequeteNote::SearchInRtf(std::vector<int>& ids, const std::string& text) {
  if (text.empty()) return;
  // A failure is logged, never rethrown; the list keeps what was read.
  GuardLogOnly([&] {
    AppendIds(ids, "SELECT CodeID FROM Notes WHERE NoteRTF LIKE ? escape '|'",
                   StrLikePattern(StrLikeEscape(text, '|'), 0));
  });
}

bool KLibRequeteNote::AddNoteToRecords(int kind, const std::string& text, std::vector<int>& ids) {
  return GuardTransaction([&] {
    std::string table;
    std::string column;
    if (!RequeteNoteOwnerColumn(kind, table, column))
      KLIB_SQLITE_THROW("unknown kind of note owner", std::to_string(kind));
    const std::string select = "SELECT " + column + " FROM " + table + " WHERE CodeID = ?";
    const std::string link = "UPDATE " + table + " SET " + column + " = ? WHERE CodeID = ?";
    for (int recordId : ids) {
      int xrefNote = 0;
      {
        KLibRequeteRows rows = Select(select, recordId);
        if (!rows.Next()) continue;
        xrefNote = rows->GetColumnInt(0);
      }
      if (xrefNote > 0) {
        KLibNote note(mConnexion, xrefNote);
        note.AjouteTexte(text);
        if (!note.Save()) KLIB_SQLITE_THROW("note not saved", table);
      } else {
        KLibNote note(mConnexion, 0);
        note.AjouteTexte(text);
        if (!note.Save() || note.GetCodeId() == 0) KLIB_SQLITE_THROW("note not saved", table);
        Execute(link, note.GetCodeId(), recordId);
      }
    }
  });
}

bool KLibRequeteNote::SetPrivate(int kind, bool isPrivate, std::vector<int>& ids) {
  return Guard([&] {
    std::string sql = "UPDATE Notes SET DateModification = datetime('now'), Private = ? WHERE CodeID IN (";
    std::string table;
    std::string column;
    if (RequeteNoteOwnerColumn(kind, table, column))
      sql += "SELECT " + column + " FROM " + table + " WHERE CodeID " + kSqlInIdList + ")";
    else if (kind == eNoteOwnerRechercheEvenement)
      sql += std::string(
                 "SELECT re.XrefNote FROM RechercheEvenement re INNER JOIN Evenements e ON e.XrefInfosRecherche = "
                 "re.CodeID WHERE e.CodeID ") +
             kSqlInIdList + ")";
    else
      KLIB_SQLITE_THROW("unknown kind of note owner", std::to_string(kind));
    Execute(sql, isPrivate, KLibIdList{ids});
  });
}

void KLibRequeteNote::ReplaceInNote(KLibNote& note, const std::string& search, const std::string& replacement,
                                    bool matchCase, bool wholeWord) {
  if (note.GetCodeId() == 0) return;
  if (note.HasRtf()) {
    note.SetNoteRTF(ReplaceInRtf(note.GetNoteRTF(), search, replacement, matchCase, wholeWord, true));
    KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
    note.SetNotePlain(callback != nullptr ? callback->GetPlainTextFromRTF(note.GetNoteRTF()) : std::string());
  } else {
    note.SetNotePlain(ReplaceInRtf(note.GetNotePlain(), search, replacement, matchCase, wholeWord, false));
  }
  // A failure was shown or forwarded by the error policy.
  static_cast<void>(note.Save());
}
