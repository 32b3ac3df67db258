// Edits of unions other than the save of one union: the type of many unions, the batch flag of
// their notes, find-and-replace in unions, moving the media and note of one union to another,
// and the swap of the father and the mother of a couple.
//
// Texts are bound; identifier lists reach SQL as decimal integers. The operations that write
// several statements run them in one savepoint: a failure leaves the family as it was.

#include <sqlite3.h>

#include <string>
#include <vector>

#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibNote.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequeteNote.h"
#include "queries/KLibRequeteUnion.h"
#include "session/KLibSession.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

void RequeteUnionEditionRun(SQLiteStatement& statement) {
  while (statement.FetchRow()) {
  }
  statement.Finalize();
}

// The sort text of a union type as the union's own save writes it: the custom text for type 7
// when it has one, otherwise the localised name of the type.
std::string RequeteUnionEditionTypeUCD(KLibSession* session, int type, const std::string& typeSurcharge) {
  const std::string libelle = (type == eTypeUnionAutre && !typeSurcharge.empty())
                                  ? typeSurcharge
                                  : KLibUnion::StrTypeUnionLibelle(session, type);
  return StrToUCD(libelle, ucdStandard);
}

// The first column of the first row of a query with one or two integer parameters, fallback
// when there is no row.
int RequeteUnionEditionFirstInt(KLibDatabaseFiler* connexion, const char* sql, int a, int b, int fallback) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  statement.BindInt(1, a);
  if (sqlite3_bind_parameter_count(statement.GetStatementHandle()) > 1) statement.BindInt(2, b);
  int value = fallback;
  if (statement.FetchRow()) value = statement.GetColumnInt(0);
  statement.Finalize();
  return value;
}

}  // namespace

bool KLibRequeteUnion::UpdateTypeUnion(int type, const std::string& typeSurcharge, const std::vector<int>& ids) {
  if (ids.empty()) return true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "UPDATE Unions SET DateModification = datetime('now'), TypeUnion = ?, TypeSurcharge = ?, TypeUnionUCD = ? "
        "WHERE CodeID IN " +
        StrSqlListFromVector(ids));
    statement.BindInt(1, type);
    statement.BindString(2, typeSurcharge);
    statement.BindString(3, RequeteUnionEditionTypeUCD(GetSession(), type, typeSurcharge));
    RequeteUnionEditionRun(statement);
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

std::string KLibRequeteUnion::SetFlag(int fieldCode, const KLib::KLibAnyObject& value, const std::vector<int>& ids) {
  if (ids.empty() || fieldCode != 2511) return std::string();
  KLibRequeteNote requeteNote(mConnexion);
  std::vector<int> liste(ids);
  if (requeteNote.SetPrivate(eNoteOwnerUnion, value.BoolValue(), liste)) return std::string();
  // One UPDATE: a failure changed no note.
  KLibSession* session = GetSession();
  return session != nullptr ? session->GetLocalizedString("KVLOC_TRAITEMENT_UNION_ERREUR") : std::string();
}

void KLibRequeteUnion::Remplacer(const std::string& search, const std::string& replacement, int fieldCode,
                                 bool matchCase, bool wholeWord, std::vector<int>& ids) {
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    if (fieldCode == 2510 || fieldCode == 2515) {
      KLibUnion record(mConnexion, 0);
      for (int xrefUnion : ids) {
        // A note created for a union without a row would belong to nobody.
        if (!UnionExists(xrefUnion)) continue;
        record.Load(xrefUnion);
        SQLiteStatement statement(mConnexion);
        if (fieldCode == 2510) {
          const int xrefNote = record.GetXrefNote();
          int nouvelleNote = 0;
          if (xrefNote > 0) {
            KLibNote note(mConnexion, xrefNote);
            KLibRequeteNote requeteNote(mConnexion);
            requeteNote.ReplaceInNote(note, search, replacement, matchCase, wholeWord);
          } else {
            KLibNote note(mConnexion, 0);
            note.SetNotePlain(replacement);
            if (!note.Save()) KLIB_SQLITE_THROW("note not saved", "Unions");
            // An empty replacement makes no note (an empty note is never stored).
            nouvelleNote = note.GetCodeId();
          }
          if (nouvelleNote > 0) {
            statement.Sql("UPDATE Unions SET DateModification = datetime('now'), XrefNote = ? WHERE CodeID = ?");
            statement.BindInt(1, nouvelleNote);
            statement.BindInt(2, xrefUnion);
          } else {
            statement.Sql("UPDATE Unions SET DateModification = datetime('now') WHERE CodeID = ?");
            statement.BindInt(1, xrefUnion);
          }
        } else {
          const std::string texte = search.empty() ? replacement
                                                   : ReplaceInRtf(record.GetTypeSurcharge(), search, replacement,
                                                                  matchCase, wholeWord, false);
          statement.Sql(
              "UPDATE Unions SET TypeSurcharge = ?, TypeUnionUCD = ?, DateModification = datetime('now') WHERE "
              "CodeID = ?");
          statement.BindString(1, texte);
          statement.BindString(2, RequeteUnionEditionTypeUCD(GetSession(), record.GetTypeUnion(), texte));
          statement.BindInt(3, xrefUnion);
        }
        RequeteUnionEditionRun(statement);
      }
    }
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    transaction.RollbackTransactionIfOpen();
    HandleException(exception);
  }
}

void KLibRequeteUnion::MoveMediasAndNoteSansTransaction(int source, int cible) {
  std::vector<int> medias;
  {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT XrefMedia FROM LiensMediaUnion WHERE XrefUnion = ?");
    statement.BindInt(1, source);
    while (statement.FetchRow()) medias.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  }
  {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM LiensMediaUnion WHERE XrefUnion = ?");
    statement.BindInt(1, source);
    RequeteUnionEditionRun(statement);
    for (int media : medias) {
      // The pair (media, union) is unique: a media already linked to the target stays once.
      statement.Sql(
          "INSERT OR IGNORE INTO LiensMediaUnion( DateCreation, DateModification, XrefMedia, XrefUnion ) VALUES ( "
          "datetime('now'), datetime('now'), ?, ? )");
      statement.BindInt(1, media);
      statement.BindInt(2, cible);
      RequeteUnionEditionRun(statement);
    }
  }

  const int xrefNoteSource =
      RequeteUnionEditionFirstInt(mConnexion, "SELECT XrefNote FROM Unions WHERE CodeID = ?", source, 0, -1);
  if (xrefNoteSource <= 0) return;
  KLibNote noteSource(mConnexion, xrefNoteSource);
  const int xrefNoteCible =
      RequeteUnionEditionFirstInt(mConnexion, "SELECT XrefNote FROM Unions WHERE CodeID = ?", cible, 0, 0);
  KLibNote noteCible(mConnexion, xrefNoteCible > 0 ? xrefNoteCible : 0);
  // Joined after a line feed when the target's note has text.
  noteCible.AjouteTexte(noteSource.GetTexte());
  if (!noteCible.Save()) KLIB_SQLITE_THROW("note not saved", "Unions");
  KLibRequeteNote requeteNote(mConnexion);
  if (!requeteNote.Delete(xrefNoteSource)) KLIB_SQLITE_THROW("note not deleted", "Notes");
  SQLiteStatement statement(mConnexion);
  statement.Sql("UPDATE Unions SET XrefNote = ? WHERE CodeID = ?");
  if (noteCible.GetCodeId() > 0)
    statement.BindInt(1, noteCible.GetCodeId());
  else
    statement.BindNull(1);
  statement.BindInt(2, cible);
  RequeteUnionEditionRun(statement);
  // The source no longer names the note it gave away.
  statement.Sql("UPDATE Unions SET XrefNote = NULL WHERE CodeID = ?");
  statement.BindInt(1, source);
  RequeteUnionEditionRun(statement);
}

bool KLibRequeteUnion::MoveMediasAndNote(int source, int cible) {
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    MoveMediasAndNoteSansTransaction(source, cible);
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    transaction.RollbackTransactionIfOpen();
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteUnion::InverserParents(int a, int b) {
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    const char* const couple = "SELECT CodeID FROM Unions WHERE XrefEpoux = ? AND XrefEpouse = ?";
    const int u1 = RequeteUnionEditionFirstInt(mConnexion, couple, a, b, 0);
    const int u2 = RequeteUnionEditionFirstInt(mConnexion, couple, b, a, 0);

    int cible = u2;
    if (u2 == 0 || u1 == 0) {
      KLibUnion record(mConnexion, u2 != 0 ? u2 : u1);
      record.SetXrefEpoux(b).SetXrefEpouse(a);
      if (!record.Save() || record.GetCodeId() == 0) KLIB_SQLITE_THROW("union not saved", "Unions");
      cible = record.GetCodeId();
    }

    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "UPDATE Individus SET XrefUnionParents = ? WHERE (XrefPere = ? AND XrefMere = ?) OR (XrefPere = ? AND "
        "XrefMere = ?)");
    statement.BindInt(1, cible);
    statement.BindInt(2, b);
    statement.BindInt(3, a);
    statement.BindInt(4, a);
    statement.BindInt(5, b);
    RequeteUnionEditionRun(statement);

    statement.Sql("UPDATE Individus SET XrefPere = ?, XrefMere = ? WHERE XrefUnionParents = ?");
    statement.BindInt(1, b);
    statement.BindInt(2, a);
    statement.BindInt(3, cible);
    RequeteUnionEditionRun(statement);

    if (u1 != 0 && u1 != cible) {
      statement.Sql("UPDATE LiensIndividuParents SET XrefUnionParents = ? WHERE XrefUnionParents = ?");
      statement.BindInt(1, cible);
      statement.BindInt(2, u1);
      RequeteUnionEditionRun(statement);
    }

    if (u2 > 0 && u1 > 0) {
      MoveMediasAndNoteSansTransaction(u1, u2);
      statement.Sql("UPDATE Evenements SET XrefUnionProprio = ? WHERE XrefUnionProprio = ?");
      statement.BindInt(1, cible);
      statement.BindInt(2, u1);
      RequeteUnionEditionRun(statement);
      // Its children, links, events, media and note have moved: only its row goes.
      KLibRequeteUnion requete(mConnexion, true);
      if (!requete.Delete(u1, 0)) KLIB_SQLITE_THROW("union not deleted", "Unions");
    }
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    transaction.RollbackTransactionIfOpen();
    HandleException(exception);
    return false;
  }
  return true;
}
