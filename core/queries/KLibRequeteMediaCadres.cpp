// KLibRequeteMedia: thumbnails (MediasVignette) and frames (MediasCadres).

#include <cstdlib>
#include <cstring>

#include "model/KLibMediaCadre.h"
#include "queries/KLibRequeteMedia.h"
#include "queries/KLibRequeteRows.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// A new frame: the dates are stamped now when the record has none (DateModification also when
// the connection stamps modification dates), else stored in UTC.
const char kRequeteMediaCadreInsertSql[] =
    "INSERT INTO MediasCadres ( DateCreation,DateModification,XrefMediaOrigine,XrefIndividu,XrefMediaNewMedia,left,"
    "right,top,bottom) VALUES ( CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, CASE WHEN ? THEN "
    "datetime('now') ELSE datetime( ? , 'utc' ) END,  ?,?,?,?,?,?,? ) ";

// The same under the frame's CodeID, which updates the row when it exists.
const char kRequeteMediaCadreUpsertSql[] =
    "INSERT INTO MediasCadres ( CodeID,DateCreation,DateModification,XrefMediaOrigine,XrefIndividu,XrefMediaNewMedia,"
    "left,right,top,bottom) VALUES ( ?, CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, CASE WHEN ? "
    "THEN datetime('now') ELSE datetime( ? , 'utc' ) END,  ?,?,?,?,?,?,? ) ON CONFLICT ( CodeID ) DO UPDATE SET "
    "DateCreation = excluded.DateCreation,DateModification = excluded.DateModification,XrefMediaOrigine = "
    "excluded.XrefMediaOrigine,XrefIndividu = excluded.XrefIndividu,XrefMediaNewMedia = "
    "excluded.XrefMediaNewMedia,left = excluded.left,right = excluded.right,top = excluded.top,bottom = "
    "excluded.bottom ;";

// The row of a frame with its timestamps in local time.
const std::string& RequeteMediaCadreLoadSql() {
  static const std::string sql =
      "SELECT *, " + KLibRequete::LocalTimestampColumns() + " FROM MediasCadres WHERE CodeID = ?";
  return sql;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Thumbnails

bool KLibRequeteMedia::HasVignette(int codeId) {
  return Guard(false, [&] {
    return Select("SELECT XrefMedia FROM MediasVignette WHERE XrefMedia = ? AND Vignette NOT NULL", codeId).Next();
  });
}

char* KLibRequeteMedia::GetVignette(int codeId, int& size) {
  size = 0;
  return Guard(static_cast<char*>(nullptr), [&] {
    KLibRequeteRows rows = Select("SELECT Vignette FROM MediasVignette WHERE XrefMedia = ?", codeId);
    if (!rows.Next()) return static_cast<char*>(nullptr);
    const void* blob = rows->GetColumnBlob(0);
    const int bytes = rows->GetColumnBytes(0);
    // A row without picture still answers a (zero-size) copy.
    char* copy = static_cast<char*>(std::malloc(bytes > 0 ? static_cast<size_t>(bytes) : 1));
    if (copy != nullptr && bytes > 0 && blob != nullptr) {
      std::memcpy(copy, blob, static_cast<size_t>(bytes));
      size = bytes;
    }
    return copy;
  });
}

bool KLibRequeteMedia::SetVignette(const char* bytes, int size, int codeId) {
  return Guard([&] {
    Execute("DELETE FROM MediasVignette WHERE XrefMedia = ?", codeId);
    Execute("INSERT INTO MediasVignette (XrefMedia) VALUES (?)", codeId);
    // The picture is a blob, which the typed arguments do not carry: bound here, NULL without one.
    KLibRequeteRows update = Select("UPDATE MediasVignette SET Vignette=@Vignette WHERE XrefMedia=@CodeID", nullptr, codeId);
    if (bytes != nullptr && size > 0) update->BindBlob(1, bytes, size);
    update.RunToEnd();
  });
}

bool KLibRequeteMedia::DeleteVignette(int codeId) {
  return Guard([&] { Execute("DELETE FROM MediasVignette WHERE XrefMedia = ?", codeId); });
}

// ---------------------------------------------------------------------------------------------
// Frames

void KLibRequeteMedia::GetCadresOfMedia(std::vector<int>& ids, int codeId) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT CodeID FROM MediasCadres WHERE XrefMediaOrigine = ?", codeId); });
}

void KLibRequeteMedia::GetCadresOfIndividu(std::vector<int>& ids, int xrefIndividu, bool avecPrivees) {
  ids.clear();
  std::string sql = "SELECT mc.CodeID FROM MediasCadres mc ";
  if (!avecPrivees) sql += "INNER JOIN Medias m ON m.CodeID = mc.XrefMediaOrigine ";
  sql += "WHERE XrefIndividu = ?";
  if (!avecPrivees) sql += " AND m.Private = 0";
  Guard([&] { AppendIds(ids, sql, xrefIndividu); });
}

bool KLibRequeteMedia::ChangeIndividuOfCadres(int ancienIndividu, int nouvelIndividu) {
  return Guard([&] {
    Execute("UPDATE MediasCadres SET XrefIndividu = ? WHERE XrefIndividu = ?", NullIfZero(nouvelIndividu),
            ancienIndividu);
  });
}

bool KLibRequeteMedia::DeleteCadresOfIndividu(int xrefIndividu) {
  return Guard([&] { Execute("DELETE FROM MediasCadres WHERE XrefIndividu = ?", xrefIndividu); });
}

void KLibRequeteMedia::LoadCadre(KLibMediaCadre& cadre) {
  Guard([&] {
    KLibRequeteRows rows = Select(RequeteMediaCadreLoadSql(), cadre.GetCodeId());
    if (!rows.Next()) return;
    const SQLiteStatement& row = *rows;
    cadre.SetCodeId(row.GetColumnInt("CodeID"));
    cadre.SetDateCreation(row.GetColumnString("DateCreationLocal"));
    cadre.SetDateModification(row.GetColumnString("DateModificationLocal"));
    cadre.SetXrefMediaOrigine(row.GetColumnInt("XrefMediaOrigine"));
    cadre.SetXrefProprietaire(row.GetColumnInt("XrefIndividu"));
    cadre.SetXrefNewMedia(row.GetColumnInt("XrefMediaNewMedia"));
    cadre.SetLeft(static_cast<float>(row.GetColumnDouble("left")));
    cadre.SetRight(static_cast<float>(row.GetColumnDouble("right")));
    cadre.SetTop(static_cast<float>(row.GetColumnDouble("top")));
    cadre.SetBottom(static_cast<float>(row.GetColumnDouble("bottom")));
  });
}

bool KLibRequeteMedia::SaveCadre(KLibMediaCadre& cadre) {
  const bool insert = cadre.GetCodeId() == 0;
  return Guard(false, [&] {
    const std::string creation = cadre.GetDateCreation();
    const std::string modification = cadre.GetDateModification();
    const bool stampModification = Connection()->IsModificationDateUpdateEnabled() || modification.empty();
    // The frame's values after the CodeID of an upsert; the edges are reals, bound as they are.
    const auto save = [&](const char* sql, const auto&... codeId) {
      Execute(sql, codeId..., creation.empty(), creation, stampModification, modification, cadre.GetXrefMediaOrigine(),
              NullIfZero(cadre.GetXrefProprietaire()), cadre.GetXrefNewMedia(), static_cast<double>(cadre.GetLeft()),
              static_cast<double>(cadre.GetRight()), static_cast<double>(cadre.GetTop()),
              static_cast<double>(cadre.GetBottom()));
    };
    if (insert) {
      save(kRequeteMediaCadreInsertSql);
      // A new frame takes its row's id, so that saving it again writes the same row.
      cadre.SetCodeId(GetLastInsertId());
    } else {
      save(kRequeteMediaCadreUpsertSql, cadre.GetCodeId());
    }
    return true;
  });
}

bool KLibRequeteMedia::DeleteCadre(int codeId, int xrefNewMedia) {
  bool done = Guard([&] { Execute("DELETE FROM MediasCadres WHERE CodeID = ?", codeId); });
  // A frame without cut-out media names media 0, which is no media: nothing to delete then.
  if (done && xrefNewMedia > 0 && !IsUsed(xrefNewMedia)) done = Delete(xrefNewMedia);
  return done;
}

int KLibRequeteMedia::GetMediaOrigine(int codeId) {
  // Frames without cut-out media hold 0: media 0 is made from no frame.
  if (codeId <= 0) return 0;
  return Guard(0, [&] {
    return QueryInt("SELECT XrefMediaOrigine FROM MediasCadres WHERE XrefMediaNewMedia = ? LIMIT 1", codeId);
  });
}

int KLibRequeteMedia::GetCadreOfNewMedia(int codeId) {
  // Frames without cut-out media hold 0: media 0 is made from no frame.
  if (codeId <= 0) return 0;
  return Guard(0, [&] {
    return QueryInt("SELECT CodeID FROM MediasCadres WHERE XrefMediaNewMedia = ? LIMIT 1", codeId);
  });
}

void KLibRequeteMedia::GetMediasOrigineOfCadres(std::vector<int>& ids) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT XrefMediaOrigine FROM MediasCadres"); });
}

void KLibRequeteMedia::GetNewMediasOfCadres(std::vector<int>& ids) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT XrefMediaNewMedia FROM MediasCadres"); });
}
