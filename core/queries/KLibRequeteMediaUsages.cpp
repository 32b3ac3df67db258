// KLibRequeteMedia: the links of a media across the ten link tables (counts, usages, moves).

#include <algorithm>
#include <memory>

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
#include "queries/KLibRequeteMoveLinks.h"
#include "queries/KLibRequeteRows.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The sum of the media's rows in the ten link tables, the media id bound once as ?1.
const std::string& RequeteMediaCountLiensSql() {
  static const std::string sql = [] {
    std::string text = "SELECT ";
    const std::vector<std::string> tables = KLibRequeteMedia::GetTablesLiensMedia();
    for (size_t i = 0; i < tables.size(); ++i) {
      if (i != 0) text += " + ";
      text += "(SELECT Count(CodeID) FROM " + QuoteSQLIdentifier(tables[i]) + " WHERE XrefMedia = ?1)";
    }
    return text + " as cpt";
  }();
  return sql;
}

// The media's link rows of the ten tables: CodeID and the link type code, the media id bound
// once as ?1.
const std::string& RequeteMediaUtilisationsSql() {
  static const std::string sql = [] {
    std::string text;
    const std::vector<std::string> tables = KLibRequeteMedia::GetTablesLiensMedia();
    for (size_t i = 0; i < tables.size(); ++i) {
      if (i != 0) text += " UNION ";
      text += "SELECT CodeId, " + std::to_string(i) + " as Type FROM " + QuoteSQLIdentifier(tables[i]) +
              " WHERE XrefMedia = ?1";
    }
    return text;
  }();
  return sql;
}

}  // namespace

int KLibRequeteMedia::CountLiens(int codeId) {
  return Guard(-1, [&] { return QueryInt(RequeteMediaCountLiensSql(), codeId); });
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

std::unique_ptr<KLibRequeteLienMedia> KLibRequeteMedia::NewRequeteLienMedia(int typeLien) {
  switch (typeLien) {
    case 0:
      return std::make_unique<KLibRequeteLienMediaEvenement>(mConnexion, false);
    case 1:
      return std::make_unique<KLibRequeteLienMediaIndividu>(mConnexion, false);
    case 2:
      return std::make_unique<KLibRequeteLienMediaCitationEvenement>(mConnexion, false);
    case 3:
      return std::make_unique<KLibRequeteLienMediaCitationIndividu>(mConnexion, false);
    case 4:
      return std::make_unique<KLibRequeteLienMediaLieu>(mConnexion, false);
    case 5:
      return std::make_unique<KLibRequeteLienMediaNom>(mConnexion, false);
    case 6:
      return std::make_unique<KLibRequeteLienMediaPrenom>(mConnexion, false);
    case 7:
      return std::make_unique<KLibRequeteLienMediaProfession>(mConnexion, false);
    case 8:
      return std::make_unique<KLibRequeteLienMediaSource>(mConnexion, false);
    case 9:
      return std::make_unique<KLibRequeteLienMediaUnion>(mConnexion, false);
    default:
      return nullptr;
  }
}

void KLibRequeteMedia::GetUtilisations(std::vector<KLibInfosLienMedia>& infos, int codeId,
                                       EKLibTriUtilisationsMedia sortKind, bool ascending) {
  infos.clear();
  using LinkRows = std::vector<std::pair<int, int>>;  // link, type
  const LinkRows rows = Guard(LinkRows(), [&] {
    LinkRows read;
    KLibRequeteRows found = Select(RequeteMediaUtilisationsSql(), codeId);
    while (found.Next()) read.emplace_back(found->GetColumnInt("CodeID"), found->GetColumnInt("Type"));
    return read;
  });
  for (const auto& row : rows) {
    const std::unique_ptr<KLibRequeteLienMedia> requete = NewRequeteLienMedia(row.second);
    if (!requete) continue;
    const std::unique_ptr<KLibLienMedia> lien = requete->NewLien();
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

void KLibRequeteMedia::SortInfosLiensMedia(std::vector<KLibInfosLienMedia>& infos, EKLibTriUtilisationsMedia sortKind,
                                           bool ascending) {
  auto key = [sortKind](const KLibInfosLienMedia& info) {
    return sortKind == eTriUtilisationsMediaLibelle ? std::make_pair(StrUCD(info.libelle), StrUCD(info.proprioName))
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
  bool done = KLibRequeteMoveLinks(liensRemplace, liensNouveau,
                                   [&](KLibLienMedia& lien) { lien.SetXrefMedia(replacing); });
  done = Guard([&] {
    Execute(
        "UPDATE LiensEtiquetteMedia SET XrefMedia = ?1 WHERE XrefMedia = ?2 AND XrefEtiquette NOT IN ( SELECT "
        "XrefEtiquette FROM LiensEtiquetteMedia WHERE XrefMedia = ?1 AND XrefEtiquette IS NOT NULL )",
        replacing, replaced);
  }) && done;
  return Delete(replaced) && done;
}

bool KLibRequeteMedia::RelinkMedia(int source, int target) {
  if (source == target || source <= 0 || target <= 0) return false;
  return Guard([&] {
    const std::map<std::string, std::string> owners = GetTablesLiensMediaEtCles();
    for (const std::string& table : GetTablesLiensMedia()) {
      const std::string t = QuoteSQLIdentifier(table);
      const std::string c = QuoteSQLIdentifier(owners.at(table));
      Execute("DELETE FROM " + t + " WHERE CodeId IN ( SELECT tableId1.CodeId FROM " + t + " tableId1 LEFT JOIN " + t +
                  " tableId2 ON tableId1." + c + " = tableId2." + c +
                  " WHERE tableId1.XrefMedia = ? AND tableId2.XrefMedia = ? ) ",
              target, source);
      Execute("UPDATE " + t + " SET XrefMedia = ? WHERE XrefMedia = ?", target, source);
    }
  });
}
