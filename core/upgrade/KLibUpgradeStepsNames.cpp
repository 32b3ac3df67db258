// Upgrade steps of the last-version table that deal with person names: the upper-case first
// names of persons whose first names hold "M.", the surname links kept aside while the link
// tables were rebuilt, surnames written with a slash, and the persons' surname columns.
//
// Every value reaches SQL as a bound parameter; table and column names are program constants.
// A database error of a step's own work ends it with false, so that the conversion rolls back.

#include <string>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibIndividu.h"
#include "model/KLibNom.h"
#include "model/KLibNote.h"
#include "queries/KLibRequete.h"
#include "queries/KLibRequeteNom.h"
#include "session/KLibLog.h"
#include "session/KLibProgressCallback.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"
#include "upgrade/KLibLastVersionSteps.h"

namespace {

// The localised progress format of key, or "" without a session.
std::string StepsNamesFormat(KLibDatabaseFiler* filer, const char* key) {
  KLibSession* session = filer->GetSession();
  return session != nullptr ? session->GetLocalizedString(key) : std::string();
}

// Copies the surname links kept in a work table into their link table (Ordre 0), then drops
// the work table. Every 100 rows read the progress is reported. Rows without a surname (the
// work table holds every owner, also those that had none) make no link: a link must name a
// surname. A missing work table is a database error.
void StepsNamesMoveKeptLinks(KLibDatabaseFiler* filer, KLibProgressCallback* progressCallback,
                             const std::string& keptTable, const std::string& linkTable,
                             const std::string& ownerColumn) {
  SQLiteStatement reader(filer);
  reader.Sql("SELECT DateCreation, DateModification, " + ownerColumn + ", XrefNom FROM " + keptTable);
  SQLiteStatement insert(filer);
  insert.Prepare(("INSERT INTO " + linkTable + " ( DateCreation, DateModification, " + ownerColumn +
                  ", XrefNom, Ordre ) VALUES ( ?, ?, ?, ?, 0 )")
                     .c_str());
  const std::string format = progressCallback != nullptr
                                 ? StepsNamesFormat(filer, "KVLOC_KELVORA_FICHIER_MAJ_NOMS_BUNDLE")
                                 : std::string();
  int count = 0;
  while (reader.FetchRow()) {
    ++count;
    const int xrefNom = reader.GetColumnInt(3);
    if (xrefNom > 0) {
      for (int column = 0; column < 2; ++column) {
        if (reader.GetColumnType(column) == SQLITE_NULL) {
          insert.BindNull(column + 1);
        } else {
          insert.BindString(column + 1, reader.GetColumnString(column));
        }
      }
      insert.BindInt(3, reader.GetColumnInt(2));
      insert.BindInt(4, xrefNom);
      insert.Execute();
      insert.ClearBindings();
      insert.Reset();
    }
    if (progressCallback != nullptr && count % 100 == 0) {
      progressCallback->NotifyProgress(StringWithFormat(format.c_str(), count), count, 0);
    }
  }
  reader.Finalize();
  insert.Finalize();
  SQLiteStatement drop(filer);
  drop.SqlStatement("DROP TABLE IF EXISTS " + keptTable);
}

// What the surname `from` carries besides its person and alternate-name links goes to `to`,
// which takes its place: its note (appended to the note of `to` when both have one), its media
// links (those `to` does not have already) and its variant group (when `to` is in none).
// Raises SQLiteException on a database error.
void StepsNamesMoveSurnameBelongings(KLibDatabaseFiler* filer, KLibNom& from, KLibNom& to) {
  SQLiteStatement statement(filer);
  const int fromNote = from.GetXrefNote();
  if (fromNote > 0 && fromNote != to.GetXrefNote()) {
    if (to.GetXrefNote() <= 0) {
      statement.Sql("UPDATE Noms SET XrefNote = ? WHERE CodeID = ?");
      statement.BindInt(1, fromNote);
      statement.BindInt(2, to.GetCodeId());
      statement.ExecuteAndFinalize();
      to.SetXrefNote(fromNote);
    } else {
      KLibNote kept(filer, to.GetXrefNote());
      const KLibNote added(filer, fromNote);
      if (added.HasTexte()) {
        kept.AjouteParagraphe(added.GetTexte());
        if (added.GetPrivate()) kept.SetPrivate(true);
        if (!kept.Save()) KLIB_SQLITE_THROW("note of the surname not saved", to.GetNom());
      }
    }
  }

  statement.Sql(
      "UPDATE LiensMediaNom SET XrefNom = ? WHERE XrefNom = ? AND XrefMedia NOT IN "
      "( SELECT XrefMedia FROM LiensMediaNom WHERE XrefNom = ? AND XrefMedia IS NOT NULL )");
  statement.BindInt(1, to.GetCodeId());
  statement.BindInt(2, from.GetCodeId());
  statement.BindInt(3, to.GetCodeId());
  statement.ExecuteAndFinalize();

  const int group = from.GetXrefRattachement();
  if (group > 0 && to.GetXrefRattachement() <= 0) {
    if (group == from.GetCodeId()) {
      // `from` heads its group: `to` heads it instead.
      statement.Sql("UPDATE Noms SET XrefRattachementNom = ? WHERE XrefRattachementNom = ? OR CodeID = ?");
      statement.BindInt(1, to.GetCodeId());
      statement.BindInt(2, group);
      statement.BindInt(3, to.GetCodeId());
      statement.ExecuteAndFinalize();
      from.SetXrefRattachement(to.GetCodeId());
      to.SetXrefRattachement(to.GetCodeId());
    } else {
      statement.Sql("UPDATE Noms SET XrefRattachementNom = ? WHERE CodeID = ?");
      statement.BindInt(1, group);
      statement.BindInt(2, to.GetCodeId());
      statement.ExecuteAndFinalize();
      to.SetXrefRattachement(group);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

bool CorrigePrenomUCD_MARIE(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                            KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                            bool& applied) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 614) return true;
  applied = true;
  std::vector<int> ids;
  try {
    SQLiteStatement statement(filer);
    statement.ArrayOfCodeID_TRV(&ids, "SELECT CodeId FROM Individus WHERE Prenoms LIKE '%M.%'");
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  // Saving a person recomputes the upper-case forms of its texts.
  KLibIndividu individu(filer, 0);
  for (int id : ids) {
    individu.Load(id);
    if (!individu.Save()) {
      KLIB_LOG(1, "KLibDatabaseFiler", "person %d not saved", id);
      return false;
    }
  }
  return true;
}

bool AfterCreateTableLiensIndividuNom(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                                      KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                                      bool& applied) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 2603) return true;
  applied = true;
  try {
    StepsNamesMoveKeptLinks(filer, progressCallback, "tmpLiensIndividuNom", "LiensIndividuNom", "XrefIndividu");
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

bool EscapeNamesWithSlash(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                          KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                          bool& applied) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 2604) return true;
  applied = true;
  try {
    struct Surname {
      int codeId;
      std::string text;
    };
    std::vector<Surname> surnames;
    {
      SQLiteStatement statement(filer);
      statement.Sql("SELECT CodeID, Nom FROM Noms WHERE Nom LIKE '%/%'");
      while (statement.FetchRow()) surnames.push_back({statement.GetColumnInt(0), statement.GetColumnString(1)});
      statement.Finalize();
    }
    KLibRequeteNom requete(filer, true);
    for (const Surname& surname : surnames) {
      // A slash separates the surnames of a person in the texts typed by the user: a surname
      // keeps a backslash in its place.
      std::string text = surname.text;
      ReplaceAllOccurences(text, '/', '\\');
      KLibNom probe(filer, 0);
      probe.SetNom(text);
      const int found = requete.FindNom(probe);
      if (found <= 0 || found == surname.codeId) {
        // The row itself takes the new text; its note, media, variant group and casing stay.
        KLibNom nom(filer, surname.codeId);
        nom.SetNom(text);
        if (!nom.Save()) {
          KLIB_LOG(1, "KLibDatabaseFiler", "surname %d not saved", surname.codeId);
          return false;
        }
        continue;
      }
      // The new text is another surname already: the bearers of this one move to it.
      KLibNom existing(filer, found);
      KLibNom old(filer, surname.codeId);
      StepsNamesMoveSurnameBelongings(filer, old, existing);
      if (!requete.ReplaceNom(old, existing)) {
        KLIB_LOG(1, "KLibDatabaseFiler", "surname %d not merged into %d", surname.codeId, found);
        return false;
      }
    }
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

bool AfterCreateTableLiensAlternateNameNom(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                                           KLibDocumentCallback* documentCallback,
                                           KLibProgressCallback* progressCallback, bool& applied) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 2605) return true;
  applied = true;
  try {
    StepsNamesMoveKeptLinks(filer, progressCallback, "tmpLiensAltNamesNom", "LiensAlternateNameNom",
                            "XrefAlternateName");
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

bool AddNomsAndNomsUCDToIndividus(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                                  KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                                  bool& applied) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 2610) return true;
  applied = true;
  constexpr int kBatch = 5000;
  // Indexes that speed up the update; one that exists already (or cannot be made) is left as
  // it is, and only those made here are dropped at the end.
  static const char* const kIndexes[][2] = {
      {"LiensIndividuNom_XrefIndividu", "CREATE INDEX LiensIndividuNom_XrefIndividu ON LiensIndividuNom (XrefIndividu)"},
      {"LiensIndividuNom_XrefNom", "CREATE INDEX LiensIndividuNom_XrefNom ON LiensIndividuNom (XrefNom)"},
  };
  std::vector<std::string> made;
  for (const auto& index : kIndexes) {
    try {
      SQLiteStatement statement(filer);
      statement.SqlStatement(index[1]);
      made.emplace_back(index[0]);
    } catch (SQLiteException&) {
      // The index is there already, or cannot be made: the update runs without making it.
    }
  }
  try {
    KLibRequete requete(filer, true);
    const int count = requete.Count("Individus");
    const std::string format = progressCallback != nullptr
                                   ? StepsNamesFormat(filer, "KVLOC_KELVORA_FICHIER_MAJ_DATE_MODIF")
                                   : std::string();
    if (progressCallback != nullptr) progressCallback->RazClock();
    SQLiteStatement update(filer);
    // The persons in CodeID order, one batch at a time, each updated once; a person without a
    // surname link gets NULL in both columns.
    update.Prepare(
        "UPDATE Individus SET   Noms = (     SELECT GROUP_CONCAT(Nom, ' ')     FROM (         SELECT n.Nom FROM "
        "LiensIndividuNom lin         INNER JOIN Noms n ON n.CodeID = lin.XrefNom         WHERE lin.XrefIndividu = "
        "Individus.CodeID         ORDER BY lin.Ordre     )   ),   NomsUCD = (     SELECT GROUP_CONCAT(NomUCD, ' ')  "
        "   FROM (         SELECT n.NomUCD FROM LiensIndividuNom lin         INNER JOIN Noms n ON n.CodeID = "
        "lin.XrefNom         WHERE lin.XrefIndividu = Individus.CodeID         ORDER BY lin.Ordre     ) ) WHERE "
        "Individus.CodeID IN (   SELECT CodeID   FROM Individus   ORDER BY CodeID   LIMIT ? OFFSET ? ); ");
    for (int offset = 0; offset < count; offset += kBatch) {
      update.BindInt(1, kBatch);
      update.BindInt(2, offset);
      update.Execute();
      update.ClearBindings();
      update.Reset();
      if (progressCallback != nullptr && progressCallback->DiffClock(1000).first > 1000) {
        progressCallback->NotifyProgress(StringWithFormat(format.c_str(), offset), offset, 0);
        progressCallback->RazClock();
      }
    }
    update.Finalize();
    SQLiteStatement drop(filer);
    for (const std::string& index : made) drop.SqlStatement("DROP INDEX " + index);
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}
