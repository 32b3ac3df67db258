#include "queries/KLibRequeteSource.h"

#include <tuple>

#include "queries/KLibImportExportCallback.h"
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

// The values of the 26 columns after CodeID of the two saves, in their order. A timestamp
// takes the current time when the record has none (the modification date also when the
// connection stamps modification dates), else the record's local date converted to UTC.
auto RequeteSourceColumnValues(const KLibSource& source, bool stampModification) {
  const std::string creation = source.GetDateCreation();
  const std::string modification = source.GetDateModification();
  return std::make_tuple(
      creation.empty(), creation, stampModification || modification.empty(), modification, source.GetTypeSource(),
      source.GetNatureActe(), source.GetCertitude(), source.GetPrivate(), source.GetDateGED(), source.GetDateTri(),
      source.GetTitre(), source.GetDocument(), source.GetCote(), source.GetArchivage(), source.GetNumero(),
      source.GetAuteur(), source.GetTitreUCD(), source.GetDocumentUCD(), source.GetCoteUCD(),
      source.GetArchivageUCD(), source.GetNumeroUCD(), source.GetAuteurUCD(), source.GetEmail(), source.GetUrl(),
      KLibRequete::NullIfZero(source.GetXrefRepository()), KLibRequete::NullIfZero(source.GetXrefNote()),
      KLibRequete::NullIfZero(source.GetXrefTranscription()));
}

std::string RequeteSourceSignature(const std::string& titre, const std::string& document, const std::string& cote,
                                   const std::string& archivage, const std::string& numero, const std::string& auteur,
                                   const std::string& email, const std::string& url) {
  return titre + "-" + document + "-" + cote + "-" + archivage + "-" + numero + "-" + auteur + "-" + email + "-" + url;
}

}  // namespace

KLibRequeteSource::KLibRequeteSource(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteSource::KLibRequeteSource(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteSource::~KLibRequeteSource() = default;

void KLibRequeteSource::Load(KLibSource& source) {
  static const std::string sql = "SELECT *, " + LocalTimestampColumns() + " FROM Sources WHERE CodeID = ?";
  Guard([&] {
    KLibRequeteRows rows = Select(sql, source.GetCodeId());
    if (!rows.Next()) return;
    const SQLiteStatement& row = *rows;
    source.SetCodeId(row.GetColumnInt("CodeID"));
    source.SetDateCreation(row.GetColumnString("DateCreationLocal"));
    source.SetDateModification(row.GetColumnString("DateModificationLocal"));
    source.SetTypeSource(static_cast<EKLibTypeSource>(row.GetColumnInt("TypeSource")));
    source.SetNatureActe(static_cast<EKLibNatureActe>(row.GetColumnInt("NatureActe")));
    source.SetCertitude(row.GetColumnInt("Certitude"));
    source.SetPrivate(row.GetColumnBool("Private"));
    source.SetDateGED(row.GetColumnString("DateGED"));
    source.SetDateTri(row.GetColumnDouble("DateTri"));
    source.SetTitre(row.GetColumnString("Titre"));
    source.SetDocument(row.GetColumnString("Document"));
    source.SetCote(row.GetColumnString("Cote"));
    source.SetArchivage(row.GetColumnString("Archivage"));
    source.SetNumero(row.GetColumnString("Numero"));
    source.SetAuteur(row.GetColumnString("Auteur"));
    source._SetTitreUCD(row.GetColumnString("TitreUCD"));
    source._SetDocumentUCD(row.GetColumnString("DocumentUCD"));
    source._SetCoteUCD(row.GetColumnString("CoteUCD"));
    source._SetArchivageUCD(row.GetColumnString("ArchivageUCD"));
    source._SetNumeroUCD(row.GetColumnString("NumeroUCD"));
    source._SetAuteurUCD(row.GetColumnString("AuteurUCD"));
    source.SetEmail(row.GetColumnString("Email"));
    source.SetUrl(row.GetColumnString("Url"));
    source.SetXrefRepository(row.GetColumnInt("XrefRepository"));
    source.SetXrefNote(row.GetColumnInt("XrefNote"));
    source.SetXrefTranscription(row.GetColumnInt("XrefNoteTranscription"));
  });
}

bool KLibRequeteSource::Save(KLibSource& source) {
  if (source.GetCodeId() == 0) return SaveInsert(source);
  return Guard([&] {
    std::apply([&](const auto&... values) { Execute(kRequeteSourceUpsert, source.GetCodeId(), values...); },
               RequeteSourceColumnValues(source, Connection()->IsModificationDateUpdateEnabled()));
  });
}

bool KLibRequeteSource::SaveInsert(KLibSource& source) {
  return Guard([&] {
    std::apply([&](const auto&... values) { Execute(kRequeteSourceInsert, values...); },
               RequeteSourceColumnValues(source, Connection()->IsModificationDateUpdateEnabled()));
    source.SetCodeId(GetLastInsertId());
  });
}

bool KLibRequeteSource::Delete(int codeId) {
  KLibRequeteLienSource citations(mConnexion, false);
  bool done = citations.DeleteLiensOfSource(codeId);
  KLibRequeteLiensSourcesExternes externes(mConnexion, false);
  done = externes.DeleteLiensOfSource(codeId) && done;
  return Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM Sources WHERE CodeID = ?", codeId);
  }) && done;
}

bool KLibRequeteSource::IsUsed(int codeId) {
  // A source whose citations could not be read is never taken for unused.
  return Guard(true, [&] {
    return Select(
               "SELECT CodeID FROM LiensSourceEvenement WHERE XrefSource = ?1 UNION SELECT CodeID FROM "
               "LiensSourceIndividu WHERE XrefSource = ?1 LIMIT 1",
               codeId)
        .Next();
  });
}

int KLibRequeteSource::CountCitations(int codeId) {
  return Guard(-1, [&] {
    return QueryInt(
        "SELECT Sum(nb) FROM ( SELECT Count(XrefSource) nb FROM LiensSourceEvenement WHERE XrefSource = ?1 UNION ALL "
        "SELECT Count(XrefSource) nb FROM LiensSourceIndividu WHERE XrefSource = ?1)",
        codeId);
  });
}

void KLibRequeteSource::GetSources(std::vector<int>& ids) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT CodeID FROM Sources"); });
}

void KLibRequeteSource::GetUnusedSources(std::vector<int>& ids) {
  ids.clear();
  // A citation whose XrefSource is NULL must not make NOT IN answer nothing.
  Guard([&] {
    AppendIds(ids,
              "SELECT CodeID FROM Sources WHERE CodeId NOT IN ( SELECT XrefSource FROM LiensSourceIndividu WHERE "
              "XrefSource NOT NULL ) INTERSECT SELECT CodeID FROM Sources WHERE CodeId NOT IN ( SELECT XrefSource "
              "FROM LiensSourceEvenement WHERE XrefSource NOT NULL ) ");
  });
}

void KLibRequeteSource::DeleteUnusedSources() {
  std::vector<int> ids;
  GetUnusedSources(ids);
  // An unused source left behind is harmless; the error policy showed why.
  for (int codeId : ids) static_cast<void>(Delete(codeId));
}

void KLibRequeteSource::GetSourcesOfRepository(std::vector<int>& ids, int xrefRepository) {
  // A failure is logged, never rethrown.
  GuardLogOnly([&] { AppendIds(ids, "SELECT CodeID FROM Sources WHERE XrefRepository = ?", xrefRepository); });
}

bool KLibRequeteSource::ReplaceSource(int ancienne, int nouvelle) {
  // One savepoint: the citations move and the old source goes, or nothing changes (the old
  // source is never deleted with citations that still point to it).
  return GuardTransaction([&] {
    Execute("UPDATE LiensSourceIndividu SET XrefSource = ? WHERE XrefSource = ?", nouvelle, ancienne);
    Execute("UPDATE LiensSourceEvenement SET XrefSource = ? WHERE XrefSource = ?", nouvelle, ancienne);
    if (!Delete(ancienne)) KLIB_SQLITE_THROW("the replaced source could not be deleted", "ReplaceSource");
  });
}

bool KLibRequeteSource::RelinkSource(int ancienne, int nouvelle) {
  // A failure is logged, never rethrown.
  return GuardLogOnly([&] {
    Execute("UPDATE LiensSourceEvenement SET XrefSource = ? WHERE XrefSource = ?", nouvelle, ancienne);
    Execute("UPDATE LiensSourceIndividu SET XrefSource = ? WHERE XrefSource = ?", nouvelle, ancienne);
    Execute("UPDATE OR IGNORE LiensMediaSource SET XrefSource = ? WHERE XrefSource = ?", nouvelle, ancienne);
  });
}

std::string KLibRequeteSource::GetSourceSignature(const KLibSource& source) {
  return RequeteSourceSignature(source.GetTitre(), source.GetDocument(), source.GetCote(), source.GetArchivage(),
                                source.GetNumero(), source.GetAuteur(), source.GetEmail(), source.GetUrl());
}

void KLibRequeteSource::GetSourceSignatures(std::map<std::string, int>& signatures) {
  // A failure is logged, never rethrown; the map keeps what was read.
  GuardLogOnly([&] {
    KLibRequeteRows rows = Select(
        "SELECT CodeID, Titre, Document, Cote, Archivage, Numero, Auteur, DateGED, Email, Url  FROM Sources");
    while (rows.Next()) {
      signatures.emplace(
          RequeteSourceSignature(rows->GetColumnString("Titre"), rows->GetColumnString("Document"),
                                 rows->GetColumnString("Cote"), rows->GetColumnString("Archivage"),
                                 rows->GetColumnString("Numero"), rows->GetColumnString("Auteur"),
                                 rows->GetColumnString("Email"), rows->GetColumnString("Url")),
          rows->GetColumnInt("CodeID"));
    }
  });
}

int KLibRequeteSource::FindIdenticalSource(const KLibSource& source) {
  // A failure is logged, never rethrown.
  return GuardLogOnly(0, [&] {
    return QueryInt(
        "SELECT CodeID FROM Sources WHERE Titre = ? AND Document = ? AND Cote = ? AND Archivage = ? AND Numero = ? AND "
        "Auteur = ? AND DateGED = ? AND Email = ? AND Url = ?",
        source.GetTitre(), source.GetDocument(), source.GetCote(), source.GetArchivage(), source.GetNumero(),
        source.GetAuteur(), source.GetDateGED(), source.GetEmail(), source.GetUrl());
  });
}

void KLibRequeteSource::ImportSources(KLibDatabaseFiler* autre, KLibImportExportCallback* callback) {
  if (autre == nullptr) return;
  // The fraction done goes to the callback, when there is one, every 0.1 s of processor time.
  Guard([&] {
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

      source.SetXrefNote(KLibNote::CopyNote(autre, mConnexion, source.GetXrefNote()));
      source.SetXrefTranscription(KLibNote::CopyNote(autre, mConnexion, source.GetXrefTranscription()));

      int repositoryId = 0;
      if (source.GetXrefRepository() > 0 && autreRequete.RepositoryExists(source.GetXrefRepository())) {
        KLibRepository repository(autre, source.GetXrefRepository());
        KLibRequeteRepository repositories(mConnexion, false);
        repository.SetConnexion(mConnexion);
        repositoryId = repositories.FindDoublon(repository, false);
        if (repositoryId == 0) {
          // The copy takes a note of this file, never the other file's note id.
          repository.SetXrefNote(KLibNote::CopyNote(autre, mConnexion, repository.GetXrefNote()));
          repository.SetCodeId(0);
          if (repository.Save()) repositoryId = repository.GetCodeId();
        }
      }
      source.SetXrefRepository(repositoryId);

      source.SetConnexion(mConnexion);
      source.SetCodeId(0);
      if (!source.Save()) continue;

      KLibRequeteLienMediaSource autreLiens(autre, false);
      KLibRequeteMedia(mConnexion, false).ImportLiensMedia(autreLiens, autreId, source.GetCodeId());
    }
    if (done > 0) report.Step(done, total);
  });
}
