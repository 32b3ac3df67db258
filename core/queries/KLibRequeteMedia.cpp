#include "queries/KLibRequeteMedia.h"

#include "model/KLibLienMedia.h"
#include "model/KLibMedia.h"
#include "model/KLibNote.h"
#include "queries/KLibRequeteLienMedia.h"
#include "queries/KLibRequeteRows.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The row of a media with its four timestamps in local time.
const std::string& RequeteMediaLoadSql() {
  static const std::string sql = "SELECT *, " + KLibRequete::LocalTimestampColumns() + ", " +
                                 KLibRequete::LocalTimeOf("DateModifFile") + " AS DateModifFileLocal, " +
                                 KLibRequete::LocalTimeOf("DateUtilisation") +
                                 " AS DateUtilisationLocal FROM Medias WHERE CodeID = ?";
  return sql;
}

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
  Guard([&] {
    KLibRequeteRows rows = Select(RequeteMediaLoadSql(), media.GetCodeId());
    if (!rows.Next()) return;
    const SQLiteStatement& row = *rows;
    media.SetCodeId(row.GetColumnInt("CodeID"));
    media.SetDateCreation(row.GetColumnString("DateCreationLocal"));
    media.SetDateModification(row.GetColumnString("DateModificationLocal"));
    media.SetDateModifFile(row.GetColumnString("DateModifFileLocal"));
    if (row.GetColumnString("DateModifFile") == "0") media.SetDateModifFile("0");
    media.SetDateUtilisation(row.GetColumnString("DateUtilisationLocal"));
    if (row.GetColumnString("DateUtilisation") == "0") media.SetDateUtilisation("0");
    media.SetDateGed(row.GetColumnString("DateGed"));
    media.SetDateTri(row.GetColumnDouble("DateTri"));
    media._SetOriginalFilePath(row.GetColumnString("FilePath"));
    media.SetOriginalFilePathUCD(row.GetColumnString("FilePathUCD"));
    media.SetFileName(row.GetColumnString("FileName"));
    media.SetFileNameUCD(row.GetColumnString("FileNameUCD"));
    media.SetPrivate(row.GetColumnInt("Private") != 0);
    media.SetFileSize(static_cast<unsigned int>(row.GetColumnInt64("FileSize")));
    media.SetUploadableStatus(static_cast<EKLibUplodableStatus>(row.GetColumnInt("Uploadable")));
    media.SetHash(row.GetColumnInt("Hash"));
    media.SetHashOriginal(row.GetColumnInt("HashOriginal") != 0);
    media.SetXrefNote(row.GetColumnInt("XrefNote"));
  });
}

bool KLibRequeteMedia::Save(KLibMedia& media) {
  KLibRequeteColumnMap columns;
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
  columns["DateModifFile"] = SqlDateUtc(media.GetDateModifFile());
  columns["DateUtilisation"] = SqlDateUtc(media.GetDateUtilisation());
  columns["FileSize"] = KLib::KLibAnyObject(static_cast<int64_t>(media.GetFileSize()));
  columns["Uploadable"] = KLib::KLibAnyObject(static_cast<int32_t>(media.GetUploadableStatus()));
  columns["Hash"] = KLib::KLibAnyObject(static_cast<int32_t>(media.GetHash()));
  columns["HashOriginal"] = KLib::KLibAnyObject(static_cast<int32_t>(media.GetHashOriginal() ? 1 : 0));
  columns["XrefNote"] = NullIfZero(media.GetXrefNote());
  int codeId = media.GetCodeId();
  if (!SaveRow("Medias", columns, codeId)) return false;
  media.SetCodeId(codeId);
  return true;
}

bool KLibRequeteMedia::DeleteLiensMedia(int codeId) {
  if (codeId <= 0) return false;
  return Guard([&] {
    for (const auto& entry : kRequeteMediaLinkTables)
      Execute("DELETE FROM " + QuoteSQLIdentifier(entry[0]) + " WHERE XrefMedia = ?", codeId);
  });
}

bool KLibRequeteMedia::DeleteCadresOfMedia(int codeId) {
  // Frames without cut-out media hold 0 in XrefMediaNewMedia: id 0 would delete them all.
  if (codeId <= 0) return false;
  return Guard([&] {
    Execute("DELETE FROM MediasCadres WHERE XrefMediaOrigine = ?", codeId);
    Execute("DELETE FROM MediasCadres WHERE XrefMediaNewMedia = ?", codeId);
  });
}

bool KLibRequeteMedia::Delete(int codeId) {
  if (codeId <= 0) return false;
  // Links that could not be deleted do not keep the row: the media goes, and the answer says
  // that a step failed.
  const bool liensDeleted = DeleteLiensMedia(codeId);
  const bool rowDeleted = Guard([&] { Execute("DELETE FROM Medias WHERE CodeID = ?", codeId); });
  return rowDeleted && DeleteCadresOfMedia(codeId) && liensDeleted;
}

// ---------------------------------------------------------------------------------------------
// Lists and lookups

void KLibRequeteMedia::GetMedias(std::vector<int>& ids) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT CodeID FROM Medias"); });
}

void KLibRequeteMedia::GetMediasInfos(std::vector<std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>>& rows) {
  rows.clear();
  Guard([&] {
    static const char* const kColumns[] = {"CodeID", "DateModification", "FileName"};
    KLibRequeteRows found = Select("SELECT CodeID, DateModification, FileName FROM Medias");
    while (found.Next()) {
      auto row = std::make_shared<std::map<std::string, KLib::KLibAnyObject>>();
      for (int i = 0; i < 3; ++i) row->emplace(kColumns[i], KLib::KLibAnyObject(found->GetColumnString(i)));
      rows.push_back(row);
    }
  });
}

int KLibRequeteMedia::GetMediasWithFileBaseName(std::vector<int>& ids, const std::string& baseName) {
  ids.clear();
  const std::string pattern = "(" + EscapeRegexLiteral(baseName) + ")\\.[^.]+$";
  Guard([&] { AppendIds(ids, "SELECT CodeID FROM Medias WHERE FileName REGEXP ?", pattern); });
  return static_cast<int>(ids.size());
}

int KLibRequeteMedia::GetMediaWithPath(const std::string& path) {
  std::string searched = path;
  ReplaceAllOccurences(searched, "\\", "/");
  // LIKE without wildcards: "%" and "_" of a path are its own characters.
  const std::string pattern = StrLikeEscape(searched, '|');
  return Guard(0, [&] { return QueryInt("SELECT CodeID FROM Medias WHERE FilePath LIKE ? ESCAPE '|' LIMIT 1", pattern); });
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

void KLibRequeteMedia::ImportLiensMedia(KLibRequeteLienMedia& liensAutre, int xrefOwnerAutre, int xrefOwner) {
  KLibDatabaseFiler* autre = liensAutre.GetConnexion();
  std::vector<int> liens;
  liensAutre.GetLiens(liens, xrefOwnerAutre, true, false);
  for (int lienId : liens) {
    const std::unique_ptr<KLibLienMedia> lien = liensAutre.NewLien();
    lien->Load(lienId);
    const int mediaId = ImportMedia(autre, lien->GetXrefMedia());
    if (mediaId == 0) continue;
    lien->SetConnexion(mConnexion);
    lien->SetCodeId(0);
    lien->SetXrefMedia(mediaId);
    lien->SetXrefProprietaire(xrefOwner);
    // A failure was shown or forwarded by the error policy; the other media still go.
    static_cast<void>(lien->Save());
  }
}

int KLibRequeteMedia::GetMediaWithFilePath(KLibMedia& media) {
  const std::string path = media.GetOriginalFilePath();
  if (path.empty()) return 0;
  return Guard(0, [&] { return QueryInt("SELECT CodeID FROM Medias WHERE FilePath = ? LIMIT 1", path); });
}

void KLibRequeteMedia::GetMediasModifiedSince(std::vector<int>& ids, const std::string& timestamp) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT CodeID FROM Medias WHERE DateModification > ?", timestamp); });
}

void KLibRequeteMedia::GetMediasWithoutHash(std::vector<int>& ids) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT CodeID FROM Medias WHERE Hash = 0"); });
}

void KLibRequeteMedia::CopyMedia(KLibMedia& source, KLibMedia& target) {
  source.CopyTo(target);
  if (!source.HasNote()) return;
  KLibNote noteSource(source.GetConnexion(), source.GetXrefNote());
  KLibNote noteCible(target.GetConnexion(), 0);
  // A note without formatting keeps its text in the plain form only.
  noteCible.SetTexte(noteSource.GetNoteRTF().empty() ? noteSource.GetNotePlain() : noteSource.GetNoteRTF());
  noteCible.SetPrivate(noteSource.GetPrivate());
  // A note that cannot be saved leaves the copy without a note (CodeID 0).
  static_cast<void>(noteCible.Save());
  target.SetXrefNote(noteCible.GetCodeId());
  // The caller reads the copy's CodeID, 0 when it could not be saved.
  static_cast<void>(target.Save());
}
