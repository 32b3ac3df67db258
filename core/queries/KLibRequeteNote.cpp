#include "queries/KLibRequeteNote.h"

#include "database/KLibCachedStatement.h"
#include "database/KLibComparisonForms.h"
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

// Binds the two timestamps of a save from parameter first on (four parameters) and records the
// connection's last update time.
void RequeteNoteBindDates(SQLiteStatement& statement, int first, const KLibNote& note, KLibDatabaseFiler* connexion) {
  const std::string creation = note.GetDateCreation();
  const std::string modification = note.GetDateModification();
  const bool stampModification =
      modification.empty() || connexion == nullptr || connexion->IsModificationDateUpdateEnabled();
  statement.BindBool(first, creation.empty());
  statement.BindString(first + 1, creation);
  statement.BindBool(first + 2, stampModification);
  statement.BindString(first + 3, modification);
  if (connexion != nullptr) connexion->SetLastUpdateTimeToNow();
}

// Rows changed by the last statement of the connection.
int RequeteNoteChangedRows(KLibDatabaseFiler* connexion) {
  return connexion->GetDatabaseHandle() != nullptr ? sqlite3_changes(connexion->GetDatabaseHandle()) : 0;
}

// Writes the full-text row of a note (any older row of the note replaced). Rows are keyed: the
// row's rowid (the docid of the full-text table) is the note's CodeID (XrefNote holds it too,
// for the searches), so that a save reaches its row without scanning the index. A row that is
// not keyed (written before the index was keyed, or by other means) is found by XrefNote. A
// new note has no row yet.
void RequeteNoteWriteFullText(KLibDatabaseFiler* connexion, int codeId, const std::string& plainText, bool isNew) {
  const std::string noteUCD = StrToUCD(plainText, ucdStandard);
  if (!isNew) {
    {
      KLibCachedStatement cached = connexion->GetStatement(
          "rqtNoteSaveFulltextUpdateKeyed", "UPDATE NotesFullText SET NoteUCD = ?2 WHERE rowid = ?1 AND XrefNote = ?1");
      SQLiteStatement& statement = *cached.GetStatement();
      statement.BindInt(1, codeId);
      statement.BindString(2, noteUCD);
      while (statement.FetchRow()) {
      }
      if (RequeteNoteChangedRows(connexion) > 0) return;
    }
    SQLiteStatement statement(connexion);
    statement.Sql("DELETE FROM NotesFullText WHERE XrefNote = ?");
    statement.BindInt(1, codeId);
    while (statement.FetchRow()) {
    }
    statement.Finalize();
  }
  {
    // Under the note's CodeID; when that rowid holds another row, under a rowid of its own.
    KLibCachedStatement cached = connexion->GetStatement(
        "rqtNoteSaveFulltextInsertKeyed",
        "INSERT OR IGNORE INTO NotesFullText ( rowid, XrefNote, NoteUCD ) VALUES ( ?1, ?1, ?2 )");
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, codeId);
    statement.BindString(2, noteUCD);
    while (statement.FetchRow()) {
    }
    if (RequeteNoteChangedRows(connexion) > 0) return;
  }
  KLibCachedStatement cached = connexion->GetStatement("rqtNoteSaveFulltextInsert",
                                                       "INSERT INTO NotesFullText ( XrefNote, NoteUCD ) VALUES ( ?, ? )");
  SQLiteStatement& statement = *cached.GetStatement();
  statement.BindInt(1, codeId);
  statement.BindString(2, noteUCD);
  while (statement.FetchRow()) {
  }
}

}  // namespace

KLibRequeteNote::KLibRequeteNote(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteNote::KLibRequeteNote(KLibDatabaseFiler* connexion) : KLibRequete(connexion, false) {}

KLibRequeteNote::~KLibRequeteNote() = default;

void KLibRequeteNote::Load(KLibNote& note) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
        "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM Notes WHERE CodeID = ?");
    statement.BindInt(1, note.GetCodeId());
    if (statement.FetchRow()) {
      note.SetCodeId(statement.GetColumnInt("CodeID"));
      note.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      note.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      // Texts are bound on write and so stored as they are: read them back as they are.
      note.SetNotePlain(statement.GetColumnString("Note"));
      note.SetNoteRTF(statement.GetColumnString("NoteRTF"));
      note.SetPrivate(statement.GetColumnBool("Private"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  if (!IsValidUTF8(note.GetNotePlain()))
    note.SetNotePlain(StrConvertEncoding(note.GetNotePlain(), "UTF-8", "CP1252"));
}

bool KLibRequeteNote::Save(KLibNote& note) {
  if (note.GetCodeId() == 0) return SaveInsert(note);
  try {
    if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", "rqtNoteSaveUpsert");
    KLibCachedStatement cached = mConnexion->GetStatement("rqtNoteSaveUpsert", kRequeteNoteSaveUpsert);
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, note.GetCodeId());
    RequeteNoteBindDates(statement, 2, note, mConnexion);
    statement.BindString(6, note.GetNotePlain());
    statement.BindString(7, note.GetNoteRTF());
    statement.BindBool(8, note.GetPrivate());
    while (statement.Step_TRV()) {
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  if (mConnexion->HandlesFullTextNote()) {
    try {
      RequeteNoteWriteFullText(mConnexion, note.GetCodeId(), note.GetNotePlain(), false);
    } catch (SQLiteException& exception) {
      HandleException(exception);
    }
  }
  return true;
}

bool KLibRequeteNote::SaveInsert(KLibNote& note) {
  int newId = 0;
  try {
    if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", "rqtNoteSaveInsert");
    KLibCachedStatement cached = mConnexion->GetStatement("rqtNoteSaveInsert", kRequeteNoteSaveInsert);
    SQLiteStatement& statement = *cached.GetStatement();
    RequeteNoteBindDates(statement, 1, note, mConnexion);
    statement.BindString(5, note.GetNotePlain());
    statement.BindString(6, note.GetNoteRTF());
    statement.BindBool(7, note.GetPrivate());
    while (statement.Step_TRV()) {
    }
    newId = GetLastInsertId();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  note.SetCodeId(newId);
  if (mConnexion->HandlesFullTextNote()) {
    try {
      RequeteNoteWriteFullText(mConnexion, newId, note.GetNotePlain(), true);
    } catch (SQLiteException& exception) {
      HandleException(exception);
    }
  }
  return true;
}

bool KLibRequeteNote::Delete(int codeId) {
  try {
    if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", "rqtNoteDeleteNote");
    {
      KLibCachedStatement cached = mConnexion->GetStatement("rqtNoteDeleteNote", "DELETE FROM Notes WHERE CodeID = ?");
      SQLiteStatement& statement = *cached.GetStatement();
      statement.BindInt(1, codeId);
      while (statement.Step_TRV()) {
      }
    }
    // The search table has no trigger of its own: its row goes with the note.
    // The keyed row first; a row that is not keyed is looked for by XrefNote.
    SQLiteStatement fullText(mConnexion);
    fullText.Sql("DELETE FROM NotesFullText WHERE rowid = ?1 AND XrefNote = ?1");
    fullText.BindInt(1, codeId);
    while (fullText.FetchRow()) {
    }
    fullText.Finalize();
    if (RequeteNoteChangedRows(mConnexion) == 0) {
      fullText.Sql("DELETE FROM NotesFullText WHERE XrefNote = ?");
      fullText.BindInt(1, codeId);
      while (fullText.FetchRow()) {
      }
      fullText.Finalize();
    }
  } catch (SQLiteException& exception) {
    if (mConnexion != nullptr) mConnexion->SetLastUpdateTimeToNow();
    HandleException(exception);
    return false;
  }
  mConnexion->SetLastUpdateTimeToNow();
  return true;
}

void KLibRequeteNote::DeleteEmptyNotes(int afterCodeId) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "DELETE FROM NotesFullText WHERE XrefNote IN ( SELECT CodeID FROM Notes WHERE Note = '' AND CodeID > ? )");
    statement.BindInt(1, afterCodeId);
    statement.ExecuteAndFinalize();
    statement.Sql("DELETE FROM Notes WHERE Note = '' AND CodeID > ?");
    statement.BindInt(1, afterCodeId);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

void KLibRequeteNote::GetOrphanNotes(std::vector<int>& ids) {
  ids.clear();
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
  std::string sql = "SELECT CodeID FROM\t( SELECT CodeID FROM Notes  ) WHERE CodeID NOT IN\t(";
  bool first = true;
  for (const auto& reference : kReferences) {
    if (!first) sql += "\t\tUNION";
    first = false;
    const std::string alias = reference[0];
    sql += "\t\tSELECT " + alias + "." + reference[2] + " FROM " + reference[1] + " " + alias + " WHERE " + alias +
           "." + reference[2] + " IS NOT NULL";
  }
  sql += "\t)";
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

void KLibRequeteNote::SearchInRtf(std::vector<int>& ids, const std::string& text) {
  if (text.empty()) return;
  const std::string pattern = StrLikePattern(StrLikeEscape(text, '|'), 0);
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM Notes WHERE NoteRTF LIKE ? escape '|'");
    statement.BindString(1, pattern);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

bool KLibRequeteNote::AddNoteToRecords(int kind, const std::string& text, std::vector<int>& ids) {
  SQLiteStatement statement(mConnexion);
  try {
    std::string table;
    std::string column;
    if (!RequeteNoteOwnerColumn(kind, table, column))
      KLIB_SQLITE_THROW("unknown kind of note owner", std::to_string(kind));
    statement.BeginTransaction();
    SQLiteStatement writer(mConnexion);
    for (int recordId : ids) {
      statement.Sql("SELECT " + column + " FROM " + table + " WHERE CodeID = ?");
      statement.BindInt(1, recordId);
      int xrefNote = 0;
      const bool found = statement.FetchRow();
      if (found) xrefNote = statement.GetColumnInt(0);
      statement.Finalize();
      if (!found) continue;
      if (xrefNote > 0) {
        KLibNote note(mConnexion, xrefNote);
        note.AjouteTexte(text);
        note.Save();
      } else {
        KLibNote note(mConnexion, 0);
        note.AjouteTexte(text);
        if (!note.Save() || note.GetCodeId() == 0) KLIB_SQLITE_THROW("note not saved", table);
        writer.Sql("UPDATE " + table + " SET " + column + " = ? WHERE CodeID = ?");
        writer.BindInt(1, note.GetCodeId());
        writer.BindInt(2, recordId);
        while (writer.FetchRow()) {
        }
        writer.Finalize();
      }
    }
    statement.CommitTransaction();
  } catch (SQLiteException& exception) {
    statement.RollbackTransactionIfOpen();
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteNote::SetPrivate(int kind, bool isPrivate, std::vector<int>& ids) {
  try {
    std::string sql = "UPDATE Notes SET DateModification = datetime('now'), Private = ? WHERE CodeID IN (";
    std::string table;
    std::string column;
    if (RequeteNoteOwnerColumn(kind, table, column))
      sql += "SELECT " + column + " FROM " + table + " WHERE CodeID IN " + StrSqlListFromVector(ids) + ")";
    else if (kind == eNoteOwnerRechercheEvenement)
      sql +=
          "SELECT re.XrefNote FROM RechercheEvenement re INNER JOIN Evenements e ON e.XrefInfosRecherche = "
          "re.CodeID WHERE e.CodeID IN " +
          StrSqlListFromVector(ids) + ")";
    else
      KLIB_SQLITE_THROW("unknown kind of note owner", std::to_string(kind));
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, isPrivate ? 1 : 0);
    while (statement.FetchRow()) {
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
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
  note.Save();
}
