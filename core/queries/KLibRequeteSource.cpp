#include "queries/KLibRequeteSource.h"

#include "database/KLibCachedStatement.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibImportExportCallback.h"
#include "model/KLibLienMediaSource.h"
#include "model/KLibMedia.h"
#include "model/KLibNote.h"
#include "model/KLibRepository.h"
#include "model/KLibSource.h"
#include "queries/KLibRequeteLienMediaSource.h"
#include "queries/KLibRequeteLienSource.h"
#include "queries/KLibRequeteLiensSourcesExternes.h"
#include "queries/KLibRequeteMedia.h"
#include "queries/KLibRequeteRepository.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kRequeteSourceInsert =
    "INSERT INTO Sources ( "
    "DateCreation,DateModification,TypeSource,NatureActe,Certitude,Private,DateGED,DateTri,Titre,Document,Cote,"
    "Archivage,Numero,Auteur,TitreUCD,DocumentUCD,CoteUCD,ArchivageUCD,NumeroUCD,AuteurUCD,Email,Url,XrefRepository,"
    "XrefNote,XrefNoteTranscription) VALUES ( CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, CASE "
    "WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, ?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,? )";

const char* const kRequeteSourceUpsert =
    "INSERT INTO Sources ( "
    "CodeID,DateCreation,DateModification,TypeSource,NatureActe,Certitude,Private,DateGED,DateTri,Titre,Document,"
    "Cote,Archivage,Numero,Auteur,TitreUCD,DocumentUCD,CoteUCD,ArchivageUCD,NumeroUCD,AuteurUCD,Email,Url,"
    "XrefRepository,XrefNote,XrefNoteTranscription) VALUES ( ?, CASE WHEN ? THEN datetime('now') ELSE datetime( ? , "
    "'utc' ) END, CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, ?,?,?,?,?,?,?, "
    "?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,? ) ON CONFLICT ( CodeID ) DO UPDATE SET DateCreation = "
    "excluded.DateCreation,DateModification = excluded.DateModification,TypeSource = excluded.TypeSource,NatureActe "
    "= excluded.NatureActe,Certitude = excluded.Certitude,Private = excluded.Private,DateGED = "
    "excluded.DateGED,DateTri = excluded.DateTri,Titre = excluded.Titre,Document = excluded.Document,Cote = "
    "excluded.Cote,Archivage = excluded.Archivage,Numero = excluded.Numero,Auteur = excluded.Auteur,TitreUCD = "
    "excluded.TitreUCD,DocumentUCD = excluded.DocumentUCD,CoteUCD = excluded.CoteUCD,ArchivageUCD = "
    "excluded.ArchivageUCD,NumeroUCD = excluded.NumeroUCD,AuteurUCD = excluded.AuteurUCD,Email = "
    "excluded.Email,Url = excluded.Url,XrefRepository = excluded.XrefRepository,XrefNote = "
    "excluded.XrefNote,XrefNoteTranscription = excluded.XrefNoteTranscription";

// A reference parameter: the id, or NULL for 0.
void RequeteSourceBindRef(SQLiteStatement& statement, int index, int value) {
  if (value == 0)
    statement.BindNull(index);
  else
    statement.BindInt(index, value);
}

// Binds the 26 columns after CodeID from parameter first on, and records the last update
// time.
void RequeteSourceBindColumns(SQLiteStatement& statement, int first, const KLibSource& source,
                              KLibDatabaseFiler* connexion) {
  const std::string creation = source.GetDateCreation();
  const std::string modification = source.GetDateModification();
  int i = first;
  statement.BindBool(i++, creation.empty());
  statement.BindString(i++, creation);
  statement.BindBool(i++, connexion->IsModificationDateUpdateEnabled() || modification.empty());
  statement.BindString(i++, modification);
  connexion->SetLastUpdateTimeToNow();
  statement.BindInt(i++, source.GetTypeSource());
  statement.BindInt(i++, source.GetNatureActe());
  statement.BindInt(i++, source.GetCertitude());
  statement.BindBool(i++, source.GetPrivate());
  statement.BindString(i++, source.GetDateGED());
  statement.BindDouble(i++, source.GetDateTri());
  statement.BindString(i++, source.GetTitre());
  statement.BindString(i++, source.GetDocument());
  statement.BindString(i++, source.GetCote());
  statement.BindString(i++, source.GetArchivage());
  statement.BindString(i++, source.GetNumero());
  statement.BindString(i++, source.GetAuteur());
  statement.BindString(i++, source.GetTitreUCD());
  statement.BindString(i++, source.GetDocumentUCD());
  statement.BindString(i++, source.GetCoteUCD());
  statement.BindString(i++, source.GetArchivageUCD());
  statement.BindString(i++, source.GetNumeroUCD());
  statement.BindString(i++, source.GetAuteurUCD());
  statement.BindString(i++, source.GetEmail());
  statement.BindString(i++, source.GetUrl());
  RequeteSourceBindRef(statement, i++, source.GetXrefRepository());
  RequeteSourceBindRef(statement, i++, source.GetXrefNote());
  RequeteSourceBindRef(statement, i++, source.GetXrefTranscription());
}

std::string RequeteSourceSignature(const std::string& titre, const std::string& document, const std::string& cote,
                                   const std::string& archivage, const std::string& numero, const std::string& auteur,
                                   const std::string& email, const std::string& url) {
  return titre + "-" + document + "-" + cote + "-" + archivage + "-" + numero + "-" + auteur + "-" + email + "-" + url;
}

// Runs a statement with two integer parameters that returns no row.
void RequeteSourceRun(KLibDatabaseFiler* connexion, const char* sql, int first, int second) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  statement.BindInt(1, first);
  statement.BindInt(2, second);
  statement.ExecuteAndFinalize();
}

// A saved copy of note xrefNote on another connection: its CodeID, 0 when the note has no row
// or no text, or could not be saved.
int RequeteSourceCopyNote(KLibDatabaseFiler* from, KLibDatabaseFiler* to, int xrefNote) {
  if (xrefNote <= 0) return 0;
  KLibNote note(from, xrefNote);
  if (note.GetCodeId() != xrefNote || !note.HasTexte()) return 0;
  note.SetConnexion(to);
  note.SetCodeId(0);
  return note.Save() ? note.GetCodeId() : 0;
}

}  // namespace

KLibRequeteSource::KLibRequeteSource(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteSource::KLibRequeteSource(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteSource::~KLibRequeteSource() = default;

void KLibRequeteSource::Load(KLibSource& source) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
        "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM Sources WHERE CodeID = ?");
    statement.BindInt(1, source.GetCodeId());
    if (statement.FetchRow()) {
      source.SetCodeId(statement.GetColumnInt("CodeID"));
      source.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      source.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      source.SetTypeSource(static_cast<EKLibTypeSource>(statement.GetColumnInt("TypeSource")));
      source.SetNatureActe(static_cast<EKLibNatureActe>(statement.GetColumnInt("NatureActe")));
      source.SetCertitude(statement.GetColumnInt("Certitude"));
      source.SetPrivate(statement.GetColumnBool("Private"));
      source.SetDateGED(statement.GetColumnString("DateGED"));
      source.SetDateTri(statement.GetColumnDouble("DateTri"));
      source.SetTitre(statement.GetColumnString("Titre"));
      source.SetDocument(statement.GetColumnString("Document"));
      source.SetCote(statement.GetColumnString("Cote"));
      source.SetArchivage(statement.GetColumnString("Archivage"));
      source.SetNumero(statement.GetColumnString("Numero"));
      source.SetAuteur(statement.GetColumnString("Auteur"));
      source._SetTitreUCD(statement.GetColumnString("TitreUCD"));
      source._SetDocumentUCD(statement.GetColumnString("DocumentUCD"));
      source._SetCoteUCD(statement.GetColumnString("CoteUCD"));
      source._SetArchivageUCD(statement.GetColumnString("ArchivageUCD"));
      source._SetNumeroUCD(statement.GetColumnString("NumeroUCD"));
      source._SetAuteurUCD(statement.GetColumnString("AuteurUCD"));
      source.SetEmail(statement.GetColumnString("Email"));
      source.SetUrl(statement.GetColumnString("Url"));
      source.SetXrefRepository(statement.GetColumnInt("XrefRepository"));
      source.SetXrefNote(statement.GetColumnInt("XrefNote"));
      source.SetXrefTranscription(statement.GetColumnInt("XrefNoteTranscription"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteSource::Save(KLibSource& source) {
  if (source.GetCodeId() == 0) return SaveInsert(source);
  try {
    if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", "rqtSourceSaveUpdate");
    KLibCachedStatement cached = mConnexion->GetStatement("rqtSourceSaveUpdate", kRequeteSourceUpsert);
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, source.GetCodeId());
    RequeteSourceBindColumns(statement, 2, source, mConnexion);
    while (statement.Step_TRV()) {
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteSource::SaveInsert(KLibSource& source) {
  int newId = 0;
  try {
    if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", "rqtSourceSaveInsert");
    KLibCachedStatement cached = mConnexion->GetStatement("rqtSourceSaveInsert", kRequeteSourceInsert);
    SQLiteStatement& statement = *cached.GetStatement();
    RequeteSourceBindColumns(statement, 1, source, mConnexion);
    while (statement.Step_TRV()) {
    }
    newId = GetLastInsertId();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  source.SetCodeId(newId);
  return true;
}

bool KLibRequeteSource::Delete(int codeId) {
  KLibRequeteLienSource citations(mConnexion, false);
  bool done = citations.DeleteLiensOfSource(codeId);
  KLibRequeteLiensSourcesExternes externes(mConnexion, false);
  done = externes.DeleteLiensOfSource(codeId) && done;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM Sources WHERE CodeID = ?");
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    done = false;
  }
  if (mConnexion != nullptr) mConnexion->SetLastUpdateTimeToNow();
  return done;
}

bool KLibRequeteSource::IsUsed(int codeId) {
  bool used = false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT CodeID FROM LiensSourceEvenement WHERE XrefSource = ?1 UNION SELECT CodeID FROM LiensSourceIndividu "
        "WHERE XrefSource = ?1 LIMIT 1");
    statement.BindInt(1, codeId);
    used = statement.FetchRow();
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    // A source whose citations could not be read is never taken for unused.
    return true;
  }
  return used;
}

int KLibRequeteSource::CountCitations(int codeId) {
  int count = -1;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT Sum(nb) FROM ( SELECT Count(XrefSource) nb FROM LiensSourceEvenement WHERE XrefSource = ?1 UNION ALL "
        "SELECT Count(XrefSource) nb FROM LiensSourceIndividu WHERE XrefSource = ?1)");
    statement.BindInt(1, codeId);
    if (statement.FetchRow()) count = statement.GetColumnInt("Sum(nb)");
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return -1;
  }
  return count;
}

void KLibRequeteSource::GetSources(std::vector<int>& ids) {
  ids.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.ArrayOfCodeID_TRV(&ids, "SELECT CodeID FROM Sources");
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteSource::GetUnusedSources(std::vector<int>& ids) {
  ids.clear();
  try {
    // A citation whose XrefSource is NULL must not make NOT IN answer nothing.
    SQLiteStatement statement(mConnexion);
    statement.ArrayOfCodeID_TRV(
        &ids,
        "SELECT CodeID FROM Sources WHERE CodeId NOT IN ( SELECT XrefSource FROM LiensSourceIndividu WHERE XrefSource "
        "NOT NULL ) INTERSECT SELECT CodeID FROM Sources WHERE CodeId NOT IN ( SELECT XrefSource FROM "
        "LiensSourceEvenement WHERE XrefSource NOT NULL ) ");
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteSource::DeleteUnusedSources() {
  std::vector<int> ids;
  GetUnusedSources(ids);
  for (int codeId : ids) Delete(codeId);
}

void KLibRequeteSource::GetSourcesOfRepository(std::vector<int>& ids, int xrefRepository) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM Sources WHERE XrefRepository = ?");
    statement.BindInt(1, xrefRepository);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

bool KLibRequeteSource::ReplaceSource(int ancienne, int nouvelle) {
  // One savepoint: the citations move and the old source goes, or nothing changes (the old
  // source is never deleted with citations that still point to it).
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    RequeteSourceRun(mConnexion, "UPDATE LiensSourceIndividu SET XrefSource = ? WHERE XrefSource = ?", nouvelle,
                     ancienne);
    RequeteSourceRun(mConnexion, "UPDATE LiensSourceEvenement SET XrefSource = ? WHERE XrefSource = ?", nouvelle,
                     ancienne);
    if (!Delete(ancienne)) KLIB_SQLITE_THROW("the replaced source could not be deleted", "ReplaceSource");
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    transaction.RollbackTransactionIfOpen();
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteSource::RelinkSource(int ancienne, int nouvelle) {
  try {
    RequeteSourceRun(mConnexion, "UPDATE LiensSourceEvenement SET XrefSource = ? WHERE XrefSource = ?", nouvelle,
                     ancienne);
    RequeteSourceRun(mConnexion, "UPDATE LiensSourceIndividu SET XrefSource = ? WHERE XrefSource = ?", nouvelle,
                     ancienne);
    RequeteSourceRun(mConnexion, "UPDATE OR IGNORE LiensMediaSource SET XrefSource = ? WHERE XrefSource = ?", nouvelle,
                     ancienne);
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

std::string KLibRequeteSource::GetSourceSignature(const KLibSource& source) {
  return RequeteSourceSignature(source.GetTitre(), source.GetDocument(), source.GetCote(), source.GetArchivage(),
                                source.GetNumero(), source.GetAuteur(), source.GetEmail(), source.GetUrl());
}

void KLibRequeteSource::GetSourceSignatures(std::map<std::string, int>& signatures) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID, Titre, Document, Cote, Archivage, Numero, Auteur, DateGED, Email, Url  FROM Sources");
    while (statement.FetchRow()) {
      signatures.emplace(
          RequeteSourceSignature(statement.GetColumnString("Titre"), statement.GetColumnString("Document"),
                                 statement.GetColumnString("Cote"), statement.GetColumnString("Archivage"),
                                 statement.GetColumnString("Numero"), statement.GetColumnString("Auteur"),
                                 statement.GetColumnString("Email"), statement.GetColumnString("Url")),
          statement.GetColumnInt("CodeID"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

int KLibRequeteSource::FindIdenticalSource(const KLibSource& source) {
  int found = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT CodeID FROM Sources WHERE Titre = ? AND Document = ? AND Cote = ? AND Archivage = ? AND Numero = ? AND "
        "Auteur = ? AND DateGED = ? AND Email = ? AND Url = ?");
    statement.BindString(1, source.GetTitre());
    statement.BindString(2, source.GetDocument());
    statement.BindString(3, source.GetCote());
    statement.BindString(4, source.GetArchivage());
    statement.BindString(5, source.GetNumero());
    statement.BindString(6, source.GetAuteur());
    statement.BindString(7, source.GetDateGED());
    statement.BindString(8, source.GetEmail());
    statement.BindString(9, source.GetUrl());
    if (statement.FetchRow()) found = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return 0;
  }
  return found;
}

void KLibRequeteSource::ImportSources(KLibDatabaseFiler* autre, KLibImportExportCallback* callback) {
  // The fraction done goes to the callback, when there is one, every 0.1 s of processor time.
  if (autre == nullptr || mConnexion == nullptr) return;
  std::map<std::string, int> signatures;
  GetSourceSignatures(signatures);
  std::vector<int> ids;
  KLibRequeteSource autreRequete(autre, false);
  autreRequete.GetSources(ids);
  KLibImportExportFractionReport report(callback);
  const int total = static_cast<int>(ids.size());
  int done = 0;

  for (int autreId : ids) {
    // The previous source is done, whether it was copied or passed over.
    if (done > 0) report.Step(done, total);
    ++done;
    KLibSource source(autre, autreId);
    if (source.GetCodeId() != autreId) continue;
    if (signatures.count(GetSourceSignature(source)) != 0) continue;

    source.SetXrefNote(RequeteSourceCopyNote(autre, mConnexion, source.GetXrefNote()));
    source.SetXrefTranscription(RequeteSourceCopyNote(autre, mConnexion, source.GetXrefTranscription()));

    int repositoryId = 0;
    if (source.GetXrefRepository() > 0 && autreRequete.RepositoryExists(source.GetXrefRepository())) {
      KLibRepository repository(autre, source.GetXrefRepository());
      KLibRequeteRepository repositories(mConnexion, false);
      repository.SetConnexion(mConnexion);
      repositoryId = repositories.FindDoublon(repository, false);
      if (repositoryId == 0) {
        // The copy takes a note of this file, never the other file's note id.
        repository.SetXrefNote(RequeteSourceCopyNote(autre, mConnexion, repository.GetXrefNote()));
        repository.SetCodeId(0);
        if (repository.Save()) repositoryId = repository.GetCodeId();
      }
    }
    source.SetXrefRepository(repositoryId);

    source.SetConnexion(mConnexion);
    source.SetCodeId(0);
    if (!source.Save()) continue;

    std::vector<int> liens;
    KLibRequeteLienMediaSource autreLiens(autre, false);
    autreLiens.GetLiens(liens, autreId, true, false);
    KLibRequeteMedia medias(mConnexion, false);
    for (int lienId : liens) {
      KLibLienMediaSource lien(autre, lienId);
      const int mediaId = medias.ImportMedia(autre, lien.GetXrefMedia());
      if (mediaId == 0) continue;
      lien.SetConnexion(mConnexion);
      lien.SetCodeId(0);
      lien.SetXrefMedia(mediaId);
      lien.SetXrefSource(source.GetCodeId());
      lien.Save();
    }
  }
  if (done > 0) report.Step(done, total);
}
