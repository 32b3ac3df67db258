#include "queries/KLibRequeteMedia.h"

#include "database/KLibDatabaseFiler.h"
#include "model/KLibMedia.h"
#include "model/KLibNote.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char kRequeteMediaLoadSql[] =
    "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
    "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal, datetime( substr( DateModifFile, 0, 20 ), "
    "'localtime' ) AS DateModifFileLocal, datetime( substr( DateUtilisation, 0, 20 ), 'localtime' ) AS "
    "DateUtilisationLocal FROM Medias WHERE CodeID = ?";

// The ten link tables with their owner columns, in the order of the link type codes.
const char* const kRequeteMediaLinkTables[10][2] = {
    {"LiensMediaEvenement", "XrefEvenement"},
    {"LiensMediaIndividu", "XrefIndividu"},
    {"LiensMediaLiensSourceEvenement", "XrefSourceEvenement"},
    {"LiensMediaLiensSourceIndividu", "XrefSourceIndividu"},
    {"LiensMediaLieu", "XrefLieu"},
    {"LiensMediaNom", "XrefNom"},
    {"LiensMediaPrenom", "XrefPrenom"},
    {"LiensMediaProfession", "XrefProfession"},
    {"LiensMediaSource", "XrefSource"},
    {"LiensMediaUnion", "XrefUnion"},
};

// Runs sql with one text parameter (or none when empty) and appends column 0 of each row.
void RequeteMediaIds(KLibDatabaseFiler* connexion, const std::string& sql, const std::string* text,
                     std::vector<int>& out) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  if (text != nullptr) statement.BindString(1, *text);
  while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
  statement.Finalize();
}

// A local date-time text of the record stored in UTC ("0" for "" and "0").
KLib::KLibAnyObject RequeteMediaUtc(const std::string& localDate) { return KLibRequete::SqlDateUtc(localDate); }

}  // namespace

std::string EscapeChars(const std::string& text, const std::string& characters) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (characters.find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string EscapeRegexLiteral(const std::string& text) { return EscapeChars(text, "\\^$.|?*+()[]{}"); }

KLibRequeteMedia::KLibRequeteMedia(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteMedia::KLibRequeteMedia(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteMedia::~KLibRequeteMedia() = default;

std::map<std::string, std::string> KLibRequeteMedia::GetTablesLiensMediaEtCles() {
  std::map<std::string, std::string> tables;
  for (const auto& entry : kRequeteMediaLinkTables) tables[entry[0]] = entry[1];
  return tables;
}

std::vector<std::string> KLibRequeteMedia::GetTablesLiensMedia() {
  std::vector<std::string> tables;
  for (const auto& entry : kRequeteMediaLinkTables) tables.emplace_back(entry[0]);
  return tables;
}

// ---------------------------------------------------------------------------------------------
// Records

void KLibRequeteMedia::Load(KLibMedia& media) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(kRequeteMediaLoadSql);
    statement.BindInt(1, media.GetCodeId());
    if (statement.FetchRow()) {
      media.SetCodeId(statement.GetColumnInt("CodeID"));
      media.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      media.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      media.SetDateModifFile(statement.GetColumnString("DateModifFileLocal"));
      if (statement.GetColumnString("DateModifFile") == "0") media.SetDateModifFile("0");
      media.SetDateUtilisation(statement.GetColumnString("DateUtilisationLocal"));
      if (statement.GetColumnString("DateUtilisation") == "0") media.SetDateUtilisation("0");
      media.SetDateGed(statement.GetColumnString("DateGed"));
      media.SetDateTri(statement.GetColumnDouble("DateTri"));
      media._SetOriginalFilePath(statement.GetColumnString("FilePath"));
      media.SetOriginalFilePathUCD(statement.GetColumnString("FilePathUCD"));
      media.SetFileName(statement.GetColumnString("FileName"));
      media.SetFileNameUCD(statement.GetColumnString("FileNameUCD"));
      media.SetPrivate(statement.GetColumnInt("Private") != 0);
      media.SetFileSize(static_cast<unsigned int>(statement.GetColumnInt64("FileSize")));
      media.SetUploadableStatus(static_cast<EKLibUplodableStatus>(statement.GetColumnInt("Uploadable")));
      media.SetHash(statement.GetColumnInt("Hash"));
      media.SetHashOriginal(statement.GetColumnInt("HashOriginal") != 0);
      media.SetXrefNote(statement.GetColumnInt("XrefNote"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteMedia::Save(KLibMedia& media) {
  if (mConnexion == nullptr) return false;
  const int codeId = media.GetCodeId();
  KLibRequeteColumnMap columns;
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(&media, columns);
  columns["DateGed"] = KLib::KLibAnyObject(media.GetDateGed());
  KLib::KLibAnyObject dateTri;
  dateTri = media.GetDateTri();
  columns["DateTri"] = dateTri;
  columns["FilePath"] = KLib::KLibAnyObject(media.GetOriginalFilePath());
  columns["FilePathUCD"] = KLib::KLibAnyObject(media.GetOriginalFilePathUCD());
  columns["FileName"] = KLib::KLibAnyObject(media.GetFileName());
  columns["FileNameUCD"] = KLib::KLibAnyObject(media.GetFileNameUCD());
  columns["Private"] = KLib::KLibAnyObject(static_cast<int32_t>(media.GetPrivate() ? 1 : 0));
  columns["DateModifFile"] = RequeteMediaUtc(media.GetDateModifFile());
  columns["DateUtilisation"] = RequeteMediaUtc(media.GetDateUtilisation());
  columns["FileSize"] = KLib::KLibAnyObject(static_cast<int64_t>(media.GetFileSize()));
  columns["Uploadable"] = KLib::KLibAnyObject(static_cast<int32_t>(media.GetUploadableStatus()));
  columns["Hash"] = KLib::KLibAnyObject(static_cast<int32_t>(media.GetHash()));
  columns["HashOriginal"] = KLib::KLibAnyObject(static_cast<int32_t>(media.GetHashOriginal() ? 1 : 0));
  const int xrefNote = media.GetXrefNote();
  columns["XrefNote"] = xrefNote == 0 ? KLib::KLibAnyObject() : KLib::KLibAnyObject(static_cast<int32_t>(xrefNote));
  if (codeId != 0 && Exists("Medias", codeId)) return Update("Medias", columns, codeId);
  if (!Insert("Medias", columns)) return false;
  media.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteMedia::DeleteLiensMedia(int codeId) {
  if (codeId <= 0 || mConnexion == nullptr) return false;
  bool done = true;
  try {
    SQLiteStatement statement(mConnexion);
    for (const auto& entry : kRequeteMediaLinkTables) {
      statement.Sql("DELETE FROM " + QuoteSQLIdentifier(entry[0]) + " WHERE XrefMedia = ?");
      statement.BindInt(1, codeId);
      statement.ExecuteAndFinalize();
    }
  } catch (SQLiteException& exception) {
    done = false;
    HandleException(exception);
  }
  mConnexion->SetLastUpdateTimeToNow();
  return done;
}

bool KLibRequeteMedia::DeleteCadresOfMedia(int codeId) {
  // Frames without cut-out media hold 0 in XrefMediaNewMedia: id 0 would delete them all.
  if (codeId <= 0 || mConnexion == nullptr) return false;
  bool done = true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM MediasCadres WHERE XrefMediaOrigine = ?");
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
    statement.Sql("DELETE FROM MediasCadres WHERE XrefMediaNewMedia = ?");
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    done = false;
    HandleException(exception);
  }
  mConnexion->SetLastUpdateTimeToNow();
  return done;
}

bool KLibRequeteMedia::Delete(int codeId) {
  if (codeId <= 0 || mConnexion == nullptr) return false;
  bool done = DeleteLiensMedia(codeId);
  bool rowDeleted = true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM Medias WHERE CodeID = ?");
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    rowDeleted = false;
    HandleException(exception);
  }
  if (rowDeleted)
    done = DeleteCadresOfMedia(codeId) && done;
  else
    done = false;
  mConnexion->SetLastUpdateTimeToNow();
  return done;
}

// ---------------------------------------------------------------------------------------------
// Lists and lookups

void KLibRequeteMedia::GetMedias(std::vector<int>& ids) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteMediaIds(mConnexion, "SELECT CodeID FROM Medias", nullptr, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteMedia::GetMediasInfos(std::vector<std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>>& rows) {
  rows.clear();
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.ArrayOfDictionary_TRV(&rows, "SELECT CodeID, DateModification, FileName FROM Medias");
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

int KLibRequeteMedia::GetMediasWithFileBaseName(std::vector<int>& ids, const std::string& baseName) {
  ids.clear();
  if (mConnexion == nullptr) return 0;
  const std::string pattern = "(" + EscapeRegexLiteral(baseName) + ")\\.[^.]+$";
  try {
    RequeteMediaIds(mConnexion, "SELECT CodeID FROM Medias WHERE FileName REGEXP ?", &pattern, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return static_cast<int>(ids.size());
}

int KLibRequeteMedia::GetMediaWithPath(const std::string& path) {
  if (mConnexion == nullptr) return 0;
  std::string searched = path;
  ReplaceAllOccurences(searched, "\\", "/");
  // LIKE without wildcards: "%" and "_" of a path are its own characters.
  const std::string pattern = StrLikeEscape(searched, '|');
  std::vector<int> ids;
  try {
    RequeteMediaIds(mConnexion, "SELECT CodeID FROM Medias WHERE FilePath LIKE ? ESCAPE '|' LIMIT 1", &pattern, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return ids.empty() ? 0 : ids.front();
}

int KLibRequeteMedia::GetMediaWithPath(KLibMedia& media) { return GetMediaWithPath(media.GetOriginalFilePath()); }

int KLibRequeteMedia::ImportMedia(KLibDatabaseFiler* autre, int xrefMedia) {
  if (autre == nullptr || xrefMedia <= 0 || !KLibRequeteMedia(autre, false).MediaExists(xrefMedia)) return 0;
  KLibMedia media(autre, xrefMedia);
  int mediaId = GetMediaWithPath(media.GetOriginalFilePath());
  if (mediaId == 0) {
    KLibMedia copie(mConnexion, 0);
    CopyMedia(media, copie);
    mediaId = copie.GetCodeId();
  }
  return mediaId > 0 ? mediaId : 0;
}

int KLibRequeteMedia::GetMediaWithFilePath(KLibMedia& media) {
  const std::string path = media.GetOriginalFilePath();
  if (path.empty() || mConnexion == nullptr) return 0;
  std::vector<int> ids;
  try {
    RequeteMediaIds(mConnexion, "SELECT CodeID FROM Medias WHERE FilePath = ? LIMIT 1", &path, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return ids.empty() ? 0 : ids.front();
}

void KLibRequeteMedia::GetMediasModifiedSince(std::vector<int>& ids, const std::string& timestamp) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteMediaIds(mConnexion, "SELECT CodeID FROM Medias WHERE DateModification > ?", &timestamp, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteMedia::GetMediasWithoutHash(std::vector<int>& ids) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteMediaIds(mConnexion, "SELECT CodeID FROM Medias WHERE Hash = 0", nullptr, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteMedia::CopyMedia(KLibMedia& source, KLibMedia& target) {
  source.CopyTo(target);
  if (!source.HasNote()) return;
  KLibNote noteSource(source.GetConnexion(), source.GetXrefNote());
  KLibNote noteCible(target.GetConnexion(), 0);
  // A note without formatting keeps its text in the plain form only.
  noteCible.SetTexte(noteSource.GetNoteRTF().empty() ? noteSource.GetNotePlain() : noteSource.GetNoteRTF());
  noteCible.SetPrivate(noteSource.GetPrivate());
  noteCible.Save();
  target.SetXrefNote(noteCible.GetCodeId());
  target.Save();
}
