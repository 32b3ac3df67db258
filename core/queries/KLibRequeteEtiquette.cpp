#include "queries/KLibRequeteEtiquette.h"

#include <map>

#include "session/KLibComparisonForms.h"
#include "model/KLibEtiquette.h"
#include "model/KLibLienEtiquette.h"
#include "queries/KLibRecordColumns.h"
#include "queries/KLibInfosLiensEtiquettes.h"
#include "queries/KLibRequeteLienEtiquetteEvenement.h"
#include "queries/KLibRequeteLienEtiquetteIndividu.h"
#include "queries/KLibRequeteLienEtiquetteMedia.h"
#include "queries/KLibRequeteMoveLinks.h"
#include "queries/KLibRequeteRows.h"
#include "session/KLibConstants.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The columns of table Etiquettes; the colour is stored as its 32-bit integer.
const KLibRecordColumns<KLibEtiquette>& EtiquetteColumns() {
  using Columns = KLibRecordColumns<KLibEtiquette>;
  static const Columns columns(
      "Etiquettes",
      {Columns::Text("Titre", &KLibEtiquette::GetTitre, &KLibEtiquette::SetTitre),
       Columns::Text("Description", &KLibEtiquette::GetDescription, &KLibEtiquette::SetDescription),
       Columns::Flag("Private", &KLibEtiquette::GetPrivate, &KLibEtiquette::SetPrivate),
       Columns::Integer(
           "Couleur", [](const KLibEtiquette& etiquette) { return KLibEtiquette::CouleurToInt32(etiquette.GetCouleur()); },
           [](KLibEtiquette& etiquette, int couleur) {
             etiquette.SetCouleur(KLibEtiquette::CouleurFromInt32(static_cast<int32_t>(couleur)));
           })});
  return columns;
}

}  // namespace

KLibRequeteEtiquette::KLibRequeteEtiquette(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteEtiquette::KLibRequeteEtiquette(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteEtiquette::~KLibRequeteEtiquette() = default;

// ---------------------------------------------------------------------------------------------
// One label

void KLibRequeteEtiquette::Load(KLibEtiquette& etiquette) { LoadRecord(EtiquetteColumns(), etiquette); }

bool KLibRequeteEtiquette::Save(KLibEtiquette& etiquette) { return SaveRecord(EtiquetteColumns(), etiquette); }

bool KLibRequeteEtiquette::Delete(int codeId) {
  return Guard(false, [&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM Etiquettes WHERE CodeID = ?", codeId);
    return true;
  });
}

// ---------------------------------------------------------------------------------------------
// Lists and titles

void KLibRequeteEtiquette::GetEtiquettes(std::vector<int>& out, int exclu) {
  out.clear();
  Guard([&] {
    AppendIds(out, "SELECT CodeID, Titre FROM Etiquettes WHERE CodeID != ? ORDER BY Titre COLLATE " + kSql_TRI_UCD,
              exclu);
  });
}

bool KLibRequeteEtiquette::HasEtiquettes() {
  std::vector<int> ids;
  GetEtiquettes(ids, 0);
  return !ids.empty();
}

int KLibRequeteEtiquette::GetCodeIdOfTitre(const std::string& titre) {
  return Guard(0, [&] { return QueryInt("SELECT CodeID FROM Etiquettes WHERE Titre = ?", StrTrim(titre)); });
}

bool KLibRequeteEtiquette::TitreExists(const std::string& titre) { return GetCodeIdOfTitre(titre) > 0; }

std::shared_ptr<KLibEtiquette> KLibRequeteEtiquette::GetNewTitre() {
  auto etiquette = std::make_shared<KLibEtiquette>(mConnexion, 0);

  etiquette->SetCouleur(KLibColor::RandomHue());

  KLibSession* session = GetSession();
  const std::string base =
      session != nullptr ? session->GetLocalizedString("KVLOC_ETIQUETTE_DEFAULT_NAME") : std::string();
  std::string titre = base;
  for (int n = 1; TitreExists(titre); ++n) titre = StringWithFormat("%s #%d", base.c_str(), n);
  etiquette->SetTitre(titre);
  return etiquette;
}

// ---------------------------------------------------------------------------------------------
// Links

void KLibRequeteEtiquette::GetLiens(std::vector<std::shared_ptr<KLibLienEtiquette>>& out, int xrefEtiquette) {
  out.clear();
  for (int kind = 0; kind <= 2; ++kind) {
    std::shared_ptr<KLibRequeteLienEtiquette> requete = NewRequeteLienEtiquette(kind);
    if (requete) requete->GetLiensOfEtiquette(out, xrefEtiquette);
  }
}

bool KLibRequeteEtiquette::ReplaceEtiquette(int xrefRemplacee, int xrefConservee) {
  // The steps are operations of their own, each with its guard; this one answers false without
  // a connection.
  return Guard(false, [&] {
    // A label replaced by itself would lose every link; links moved to a label that does not
    // exist would be refused and then lost with the replaced label.
    if (xrefRemplacee == xrefConservee) return true;
    if (!Exists("Etiquettes", xrefConservee)) return false;

    std::vector<std::shared_ptr<KLibLienEtiquette>> conserves;
    std::vector<std::shared_ptr<KLibLienEtiquette>> remplaces;
    GetLiens(conserves, xrefConservee);
    GetLiens(remplaces, xrefRemplacee);
    const bool ok = KLibRequeteMoveLinks(
        remplaces, conserves, [&](KLibLienEtiquette& lien) { lien.SetXrefEtiquette(xrefConservee); });
    return Delete(xrefRemplacee) && ok;
  });
}

std::shared_ptr<KLibRequeteLienEtiquette> KLibRequeteEtiquette::NewRequeteLienEtiquette(int kind) {
  switch (kind) {
    case 0: return std::make_shared<KLibRequeteLienEtiquetteIndividu>(mConnexion, false);
    case 1: return std::make_shared<KLibRequeteLienEtiquetteEvenement>(mConnexion, false);
    case 2: return std::make_shared<KLibRequeteLienEtiquetteMedia>(mConnexion, false);
    default: return std::shared_ptr<KLibRequeteLienEtiquette>();
  }
}

void KLibRequeteEtiquette::GetEtiquettesOfOwner(std::vector<int>& out, int xrefOwner, int kind, bool sansPrivees) {
  out.clear();
  std::shared_ptr<KLibRequeteLienEtiquette> requete = NewRequeteLienEtiquette(kind);
  if (!requete) return;
  std::vector<int> liens;
  requete->GetLiens(liens, xrefOwner, sansPrivees);
  if (liens.empty()) return;
  std::shared_ptr<KLibLienEtiquette> lien = requete->NewLien();
  for (int codeLien : liens) {
    lien->Load(codeLien);
    out.push_back(lien->GetXrefEtiquette());
  }
}

int KLibRequeteEtiquette::CountEtiquettesOfOwner(int xrefOwner, int kind) {
  std::shared_ptr<KLibRequeteLienEtiquette> requete = NewRequeteLienEtiquette(kind);
  return requete ? requete->CountLiens(xrefOwner) : 0;
}

// ---------------------------------------------------------------------------------------------
// Usages

void KLibRequeteEtiquette::GetUtilisations(std::vector<std::shared_ptr<KLibInfosLienEtiquette>>& out, int xrefEtiquette,
                                           EKLibTriEtiquette sortMode, bool ascending) {
  out.clear();
  KLibSession* session = GetSession();
  auto localized = [session](const char* key) {
    return session != nullptr ? session->GetLocalizedString(key) : std::string();
  };

  // The usage groups in the order of their localised names (equal names keep this order).
  struct GroupSource {
    const char* key;
    const char* table;
    int typeLien;
    int categorie;
  };
  static const GroupSource kSources[] = {{"KVLOC_INDIVIDU_CAP", "LiensEtiquetteIndividu", 0, 0},
                                         {"KVLOC_MEDIA_UTILISATION_EVENT", "LiensEtiquetteEvenement", 1, 1},
                                         {"KVLOC_MEDIA_UTILISATION_EVENT", "LiensEtiquetteEvenement", 1, 2},
                                         {"KVLOC_MEDIA_UTILISATION_RUB_PERSO", "LiensEtiquetteEvenement", 1, 4},
                                         {"KVLOC_MEDIAS_CAP", "LiensEtiquetteMedia", 2, 0}};
  std::multimap<std::string, KLibInfosLiensEtiquettes> byName;
  for (const GroupSource& source : kSources) {
    KLibInfosLiensEtiquettes group;
    group.nomTable = source.table;
    group.typeLien = source.typeLien;
    group.libelle = localized(source.key);
    group.categorie = source.categorie;
    byName.emplace(StrToUCD(group.libelle, ucdStandard), group);
  }
  std::vector<KLibInfosLiensEtiquettes> groups;
  for (const auto& entry : byName) groups.push_back(entry.second);

  KLibPrefsApp* prefs = session != nullptr ? session->GetPrefs() : nullptr;
  const bool prenomFirst = prefs != nullptr && prefs->GetPreferenceBool(kPrefsOrderNomPrenom, false);
  const std::string personSort = prenomFirst
                                     ? "i.PrenomsUCD ||  i.NomTri || i.MainEventNaissanceTri || i.MainEventDecesTri"
                                     : "i.NomTri ||  i.PrenomsUCD || i.MainEventNaissanceTri || i.MainEventDecesTri";

  // One selection per group; the label id is the one parameter of every selection. The group's
  // name is taken from the group itself, never written into the statement.
  std::string sql;
  for (size_t n = 0; n < groups.size(); ++n) {
    const KLibInfosLiensEtiquettes& group = groups[n];
    std::string tri, proprio, joins, condition;
    if (group.typeLien == 0) {
      joins = " INNER JOIN Individus i ON i.CodeID = LiensEtiquetteIndividu.XrefIndividu";
      tri = personSort;
      proprio = "i.CodeID";
    } else if (group.typeLien == 2) {
      joins = " INNER JOIN Medias m ON m.CodeID = LiensEtiquetteMedia.XrefMedia";
      tri = "m.FileNameUCD";
      proprio = "m.CodeID";
    } else {
      joins = " INNER JOIN Evenements e ON e.CodeID = LiensEtiquetteEvenement.XrefEvenement";
      if (group.categorie == 2)
        joins += " INNER JOIN Unions u ON u.CodeID = e.XrefUnionProprio INNER JOIN Individus i ON i.CodeID = u.XrefEpoux";
      else
        joins += " INNER JOIN Individus i ON i.CodeID = e.XrefIndividuProprio";
      tri = "e.TriTypeUCD || " + personSort;
      proprio = "e.CodeID";
      if (group.categorie == 4)
        condition = StringWithFormat("AND e.EventType > %d", 85);
      else if (group.categorie == 2)
        condition = StringWithFormat("AND e.EventType > %d AND e.EventType < %d", 53, 84);
      else
        condition = StringWithFormat("AND e.EventType < %d", 53);
    }
    if (n > 0) sql += " UNION ";
    sql += StringWithFormat(
        "SELECT %s.CodeId, %d as TypeOrder, %d as TypeLien, (SELECT %s) as StrTri, %s as CodeProprio FROM %s %s WHERE "
        "XrefEtiquette = ?1 %s ",
        group.nomTable.c_str(), static_cast<int>(n), group.typeLien, tri.c_str(), proprio.c_str(),
        group.nomTable.c_str(), joins.c_str(), condition.c_str());
  }
  const char* direction = ascending ? " ASC " : " DESC ";
  sql += " ORDER BY";
  if (sortMode != eTriEtiquetteGroupe)
    sql += std::string(" StrTri") + direction + ", TypeOrder " + direction;
  else
    sql += std::string(" TypeOrder ") + direction + ", StrTri" + direction;

  Guard([&] {
    KLibRequeteRows rows = Select(sql, xrefEtiquette);
    while (rows.Next()) {
      auto info = std::make_shared<KLibInfosLienEtiquette>();
      info->codeLien = rows->GetColumnInt(0);
      const int order = rows->GetColumnInt(1);
      info->typeLien = rows->GetColumnInt(2);
      info->libelle = order >= 0 && order < static_cast<int>(groups.size()) ? groups[order].libelle : std::string();
      info->xrefProprietaire = rows->GetColumnInt(4);
      out.push_back(info);
    }
  });
}
