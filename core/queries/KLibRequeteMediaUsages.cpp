// KLibRequeteMedia: the links of a media across the ten link tables (counts, usages, moves).

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibLienMedia.h"
#include "queries/KLibRequeteLienMediaCitationEvenement.h"
#include "queries/KLibRequeteLienMediaCitationIndividu.h"
#include "queries/KLibRequeteLienMediaEvenement.h"
#include "queries/KLibRequeteLienMediaIndividu.h"
#include "queries/KLibRequeteLienMediaLieu.h"
#include "queries/KLibRequeteLienMediaNom.h"
#include "queries/KLibRequeteLienMediaPrenom.h"
#include "queries/KLibRequeteLienMediaProfession.h"
#include "queries/KLibRequeteLienMediaSource.h"
#include "queries/KLibRequeteLienMediaUnion.h"
#include "queries/KLibRequeteMedia.h"
#include "session/KLibStringCase.h"
#include "sqlite/SQLiteStatement.h"

int KLibRequeteMedia::CountLiens(int codeId) {
  if (mConnexion == nullptr) return -1;
  const std::vector<std::string> tables = GetTablesLiensMedia();
  std::string sql = "SELECT ";
  for (size_t i = 0; i < tables.size(); ++i) {
    if (i != 0) sql += " + ";
    sql += "(SELECT Count(CodeID) FROM " + QuoteSQLIdentifier(tables[i]) + " WHERE XrefMedia = ?1)";
  }
  sql += " as cpt";
  int count = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, codeId);
    if (statement.FetchRow()) count = statement.GetColumnInt("cpt");
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return -1;
  }
  return count;
}

bool KLibRequeteMedia::IsUsed(int codeId) {
  // A count that could not be read (-1) is no proof that the media is unused.
  return CountLiens(codeId) != 0;
}

void KLibRequeteMedia::GetLiensMedia(std::vector<std::shared_ptr<KLibLienMedia>>& liens, int codeId) {
  liens.clear();
  KLibRequeteLienMediaIndividu(mConnexion, false).GetLiensOfMedia(liens, codeId);
  KLibRequeteLienMediaEvenement(mConnexion, false).GetLiensOfMedia(liens, codeId);
  KLibRequeteLienMediaUnion(mConnexion, false).GetLiensOfMedia(liens, codeId);
  KLibRequeteLienMediaNom(mConnexion, false).GetLiensOfMedia(liens, codeId);
  KLibRequeteLienMediaPrenom(mConnexion, false).GetLiensOfMedia(liens, codeId);
  KLibRequeteLienMediaSource(mConnexion, false).GetLiensOfMedia(liens, codeId);
  KLibRequeteLienMediaLieu(mConnexion, false).GetLiensOfMedia(liens, codeId);
  KLibRequeteLienMediaProfession(mConnexion, false).GetLiensOfMedia(liens, codeId);
  KLibRequeteLienMediaCitationIndividu(mConnexion, false).GetLiensOfMedia(liens, codeId);
  KLibRequeteLienMediaCitationEvenement(mConnexion, false).GetLiensOfMedia(liens, codeId);
}

KLibRequeteLienMedia* KLibRequeteMedia::NewRequeteLienMedia(int typeLien) {
  switch (typeLien) {
    case 0:
      return new KLibRequeteLienMediaEvenement(mConnexion, false);
    case 1:
      return new KLibRequeteLienMediaIndividu(mConnexion, false);
    case 2:
      return new KLibRequeteLienMediaCitationEvenement(mConnexion, false);
    case 3:
      return new KLibRequeteLienMediaCitationIndividu(mConnexion, false);
    case 4:
      return new KLibRequeteLienMediaLieu(mConnexion, false);
    case 5:
      return new KLibRequeteLienMediaNom(mConnexion, false);
    case 6:
      return new KLibRequeteLienMediaPrenom(mConnexion, false);
    case 7:
      return new KLibRequeteLienMediaProfession(mConnexion, false);
    case 8:
      return new KLibRequeteLienMediaSource(mConnexion, false);
    case 9:
      return new KLibRequeteLienMediaUnion(mConnexion, false);
    default:
      return nullptr;
  }
}

void KLibRequeteMedia::GetUtilisations(std::vector<KLibInfosLienMedia>& infos, int codeId, int sortKind,
                                       bool ascending) {
  infos.clear();
  if (mConnexion == nullptr) return;
  const std::vector<std::string> tables = GetTablesLiensMedia();
  std::string sql;
  for (size_t i = 0; i < tables.size(); ++i) {
    if (i != 0) sql += " UNION ";
    sql += "SELECT CodeId, " + std::to_string(i) + " as Type FROM " + QuoteSQLIdentifier(tables[i]) +
           " WHERE XrefMedia = ?1";
  }
  std::vector<std::pair<int, int>> rows;  // link, type
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, codeId);
    while (statement.FetchRow()) rows.emplace_back(statement.GetColumnInt("CodeID"), statement.GetColumnInt("Type"));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    rows.clear();
  }
  for (const auto& row : rows) {
    std::unique_ptr<KLibRequeteLienMedia> requete(NewRequeteLienMedia(row.second));
    if (!requete) continue;
    std::unique_ptr<KLibLienMedia> lien(requete->NewLien());
    lien->Load(row.first);
    KLibInfosLienMedia info;
    info.codeLien = row.first;
    info.typeLien = row.second;
    info.libelle = lien->StrUtilisation();
    info.proprioName = lien->StrProprietaire();
    info.xrefProprietaire = lien->GetXrefProprietaire();
    infos.push_back(info);
  }
  SortInfosLiensMedia(infos, sortKind, ascending);
}

void KLibRequeteMedia::SortInfosLiensMedia(std::vector<KLibInfosLienMedia>& infos, int sortKind, bool ascending) {
  auto key = [sortKind](const KLibInfosLienMedia& info) {
    return sortKind == 0 ? std::make_pair(StrUCD(info.libelle), StrUCD(info.proprioName))
                         : std::make_pair(std::string(), StrUCD(info.proprioName));
  };
  std::sort(infos.begin(), infos.end(), [&](const KLibInfosLienMedia& a, const KLibInfosLienMedia& b) {
    return ascending ? key(a) < key(b) : key(b) < key(a);
  });
}

bool KLibRequeteMedia::ReplaceMedia(int replaced, int replacing) {
  // Equal ids would delete the media's own links; id 0 names no media.
  if (replaced == replacing || replaced <= 0 || replacing <= 0) return false;
  std::vector<std::shared_ptr<KLibLienMedia>> liensNouveau;
  std::vector<std::shared_ptr<KLibLienMedia>> liensRemplace;
  GetLiensMedia(liensNouveau, replacing);
  GetLiensMedia(liensRemplace, replaced);
  bool done = true;
  for (const auto& lien : liensRemplace) {
    bool duplicate = false;
    for (const auto& autre : liensNouveau) {
      if (typeid(*autre) == typeid(*lien) && autre->GetXrefProprietaire() == lien->GetXrefProprietaire()) {
        duplicate = true;
        break;
      }
    }
    if (duplicate) {
      done = lien->Delete() && done;
    } else {
      lien->SetXrefMedia(replacing);
      done = lien->Save() && done;
    }
  }
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "UPDATE LiensEtiquetteMedia SET XrefMedia = ?1 WHERE XrefMedia = ?2 AND XrefEtiquette NOT IN ( SELECT "
        "XrefEtiquette FROM LiensEtiquetteMedia WHERE XrefMedia = ?1 AND XrefEtiquette IS NOT NULL )");
    statement.BindInt(1, replacing);
    statement.BindInt(2, replaced);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    done = false;
  }
  return Delete(replaced) && done;
}

bool KLibRequeteMedia::RelinkMedia(int source, int target) {
  if (source == target || source <= 0 || target <= 0 || mConnexion == nullptr) return false;
  try {
    SQLiteStatement statement(mConnexion);
    const std::map<std::string, std::string> owners = GetTablesLiensMediaEtCles();
    for (const std::string& table : GetTablesLiensMedia()) {
      const std::string t = QuoteSQLIdentifier(table);
      const std::string c = QuoteSQLIdentifier(owners.at(table));
      statement.Sql("DELETE FROM " + t + " WHERE CodeId IN ( SELECT tableId1.CodeId FROM " + t + " tableId1 LEFT JOIN " +
                    t + " tableId2 ON tableId1." + c + " = tableId2." + c +
                    " WHERE tableId1.XrefMedia = ? AND tableId2.XrefMedia = ? ) ");
      statement.BindInt(1, target);
      statement.BindInt(2, source);
      statement.ExecuteAndFinalize();
      statement.Sql("UPDATE " + t + " SET XrefMedia = ? WHERE XrefMedia = ?");
      statement.BindInt(1, target);
      statement.BindInt(2, source);
      statement.ExecuteAndFinalize();
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}
