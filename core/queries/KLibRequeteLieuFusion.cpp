// Place queries: merge of places, place keys, former French regions and the completion of
// subdivision titles.

#include <initializer_list>

#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibImportExportCallback.h"
#include "model/KLibLienMediaLieu.h"
#include "model/KLibLieu.h"
#include "model/KLibMedia.h"
#include "model/KLibNote.h"
#include "model/KLibSubdivision.h"
#include "queries/KLibRequeteLienMediaLieu.h"
#include "queries/KLibRequeteLieu.h"
#include "queries/KLibRequeteMedia.h"
#include "queries/KLibRequeteSubdivision.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char kLieuFusionTrigger[] = "ComputeEventCodeLieuUpdate";

void LieuFusionRun(KLibDatabaseFiler* connexion, const char* sql, std::initializer_list<int> params) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  int index = 1;
  for (int value : params) statement.BindInt(index++, value);
  statement.ExecuteAndFinalize();
}

// The region renamings: the new upper-case form and name, and the former upper-case forms.
struct LieuFusionRegion {
  const char* ucd;
  const char* nom;
  const char* anciennes;
};

const LieuFusionRegion kLieuFusionRegions[] = {
    {"BOURGOGNE FRANCHE COMTE", "Bourgogne-Franche-Comté", "( 'BOURGOGNE', 'FRANCHE COMTE' )"},
    {"HAUTS FRANCE", "Hauts-de-France", "( 'NORD PAS DE CALAIS', 'NORD PAS CALAIS', 'PICARDIE' )"},
    {"NORMANDIE", "Normandie", "( 'HAUTE NORMANDIE', 'BASSE NORMANDIE' )"},
    {"GRAND EST", "Grand Est", "( 'ALSACE', 'CHAMPAGNE ARDENNE', 'LORRAINE' )"},
    {"AUVERGNE RHONE ALPES", "Auvergne-Rhône-Alpes", "( 'AUVERGNE', 'RHONE ALPES' )"},
    {"NOUVELLE AQUITAINE", "Nouvelle-Aquitaine", "( 'AQUITAINE', 'LIMOUSIN', 'POITOU CHARENTES' )"},
    {"OCCITANIE", "Occitanie", "( 'LANGUEDOC ROUSSILLON', 'MIDI PYRENEES' )"},
    {"CENTRE VAL LOIRE", "Centre-Val de Loire", "( 'CENTRE' )"},
};

// A copy in `to` of note xrefNote of `from`; its id, 0 when there is none or the copy failed.
int LieuFusionCopyNote(KLibDatabaseFiler* from, KLibDatabaseFiler* to, int xrefNote) {
  if (xrefNote <= 0) return 0;
  KLibNote note(from, xrefNote);
  if (note.GetCodeId() != xrefNote || !note.HasTexte()) return 0;
  note.SetConnexion(to);
  note.SetCodeId(0);
  return note.Save() ? note.GetCodeId() : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Merge of places

bool KLibRequeteLieu::ReplaceLieu(int lieu, int remplacant) {
  if (mConnexion == nullptr) return false;
  if (lieu == remplacant) return true;
  bool ok = true;

  // 1-2. The subdivisions: handed over to a namesake of the replacing place, else moved.
  // The subdivision query forwards its failures here, so that none reads as "not found" or
  // "unused".
  try {
    KLibRequeteSubdivision subdivisions(mConnexion, true);
    std::vector<KLibSubdivision> list;
    subdivisions.LoadSubdivisionsOfLieu(list, lieu);
    for (const KLibSubdivision& subdivision : list) {
      const int homonyme = subdivisions.GetSubdivisionPourTitre(subdivision.GetTitre(), remplacant);
      if (homonyme > 0)
        LieuFusionRun(mConnexion, "UPDATE Evenements SET XrefSubdivision = ? WHERE XrefSubdivision = ?",
                      {homonyme, subdivision.GetCodeId()});
      else
        LieuFusionRun(mConnexion, "UPDATE Subdivisions SET XrefLieu = ? WHERE CodeID = ?",
                      {remplacant, subdivision.GetCodeId()});
      subdivisions.DeleteIfUnused(subdivision.GetCodeId());
    }
  } catch (SQLiteException& exception) {
    ok = false;
    HandleException(exception);
  }

  // 3. The events, without the trigger that would drop their (already moved) subdivision.
  mConnexion->SuspendTrigger(kLieuFusionTrigger);
  try {
    LieuFusionRun(mConnexion, "UPDATE Evenements SET XrefLieu = ? WHERE XrefLieu = ?", {remplacant, lieu});
  } catch (SQLiteException& exception) {
    ok = false;
    mConnexion->RestoreTrigger(kLieuFusionTrigger);
    HandleException(exception);
  }
  mConnexion->RestoreTrigger(kLieuFusionTrigger);

  // The media links, which the deletion of the place would take with it.
  try {
    LieuFusionRun(mConnexion,
                  "UPDATE LiensMediaLieu SET XrefLieu = ?1 WHERE XrefLieu = ?2 AND ifnull( XrefMedia, 0 ) NOT IN ( "
                  "SELECT ifnull( XrefMedia, 0 ) FROM LiensMediaLieu WHERE XrefLieu = ?1 )",
                  {remplacant, lieu});
  } catch (SQLiteException& exception) {
    ok = false;
    HandleException(exception);
  }

  // 4. The replaced place.
  return DeleteLieu(lieu) && ok;
}

int KLibRequeteLieu::ReplaceLieux(const std::vector<int>& ids, int remplacant) {
  const int principal = GetLieuPrincipal(ids);
  if (principal > 0) return principal;
  if (mConnexion == nullptr) return -1;
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    bool ok = true;
    for (int lieu : ids) {
      if (lieu == remplacant) continue;
      if (!ReplaceLieu(lieu, remplacant)) {
        ok = false;
        break;
      }
    }
    if (!ok) {
      transaction.RollbackTransaction();
      return -1;
    }
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    transaction.RollbackTransactionIfOpen();
    HandleException(exception);
    return -1;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Place keys

std::string KLibRequeteLieu::CleLieu(const std::string& ville, const std::string& departement,
                                     const std::string& codeLieu, const std::string& region, const std::string& pays) {
  return StrUCD(ville) + "-" + StrUCD(departement) + "-" + StrUCD(codeLieu) + "-" + StrUCD(region) + "-" +
         StrUCD(pays);
}

void KLibRequeteLieu::GetLieuxParCle(std::map<std::string, int>& lieux) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID,  Ville, Departement, CodeLieu, Region, Pays FROM Lieux");
    while (statement.FetchRow()) {
      const std::string cle =
          CleLieu(statement.GetColumnString("Ville"), statement.GetColumnString("Departement"),
                  statement.GetColumnString("CodeLieu"), statement.GetColumnString("Region"),
                  statement.GetColumnString("Pays"));
      lieux.emplace(cle, statement.GetColumnInt("CodeID"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

// ---------------------------------------------------------------------------------------------
// Import of the places of another family file

void KLibRequeteLieu::ImportLieux(KLibDatabaseFiler* source, KLibImportExportCallback* callback) {
  if (source == nullptr || mConnexion == nullptr || source == mConnexion) return;
  std::map<std::string, int> cles;
  GetLieuxParCle(cles);
  KLibRequeteLieu sourceLieux(source, false);
  std::vector<int> tetes;
  std::vector<int> autres;
  sourceLieux.GetVariantesPrincipales(tetes);
  sourceLieux.GetNonVariantesPrincipales(autres);
  std::vector<int> ordre = tetes;
  ordre.insert(ordre.end(), autres.begin(), autres.end());

  std::map<int, int> cibles;     // source place -> place of this file
  std::map<int, int> jonctions;  // imported head -> head of this file whose group it joins
  auto cibleDe = [&cibles](int sourceId) {
    const auto found = cibles.find(sourceId);
    return found == cibles.end() ? 0 : found->second;
  };

  // The fraction done goes to the callback, when there is one, every 0.1 s of processor time.
  KLibImportExportFractionReport report(callback);
  const int total = static_cast<int>(ordre.size());
  int done = 0;
  try {
    for (int sourceId : ordre) {
      // The previous place is done, whatever became of it.
      if (done > 0) report.Step(done, total);
      ++done;
      KLibLieu lieu(source, sourceId);
      const int teteSource = lieu.GetXrefRattachement();
      const std::string cle = CleLieu(lieu.GetVille(), lieu.GetDepartement(), lieu.GetCodeLieu(), lieu.GetRegion(),
                                      lieu.GetPays());
      const auto existant = cles.find(cle);
      if (existant == cles.end()) {
        // A new place of this file, with its own note.
        lieu.SetXrefNote(LieuFusionCopyNote(source, mConnexion, lieu.GetXrefNote()));
        const bool tete = teteSource == sourceId;
        // A variant joins the place its head became here (heads come first).
        lieu.SetXrefRattachement(tete || teteSource <= 0 ? 0 : cibleDe(teteSource));
        lieu.SetConnexion(mConnexion);
        lieu.SetCodeId(0);
        if (!lieu.Save() || lieu.GetCodeId() <= 0) continue;
        const int nouveau = lieu.GetCodeId();
        if (tete) AddVariante(nouveau, 0);
        cibles[sourceId] = nouveau;
        cles.emplace(cle, nouveau);

        // Its media links: a media of the same path here is reused, otherwise copied.
        std::vector<int> liens;
        KLibRequeteLienMediaLieu sourceLiens(source, false);
        sourceLiens.GetLiens(liens, sourceId, true, false);
        KLibRequeteMedia sourceMedias(source, false);
        KLibRequeteMedia medias(mConnexion, false);
        for (int lienId : liens) {
          KLibLienMediaLieu lien(source, lienId);
          const int mediaId = medias.ImportMedia(source, lien.GetXrefMedia());
          if (mediaId == 0) continue;
          lien.SetConnexion(mConnexion);
          lien.SetCodeId(0);
          lien.SetXrefMedia(mediaId);
          lien.SetXrefLieu(nouveau);
          lien.Save();
        }
        continue;
      }

      // The place exists here: it stands for the source place.
      const int cible = existant->second;
      cibles[sourceId] = cible;
      if (teteSource <= 0) continue;
      KLibLieu ici(mConnexion, cible);
      const int teteIci = ici.GetXrefRattachement();
      if (teteIci == cible) {
        // It heads a group: the head imported for the source group joins it.
        const int teteImportee = cibleDe(teteSource);
        if (teteImportee > 0) jonctions[teteImportee] = cible;
      } else if (teteIci > 0) {
        // A variant here: its head stands for the source place.
        cibles[sourceId] = teteIci;
      } else {
        // Outside any group: it joins the source group as it was imported.
        const int teteImportee = cibleDe(teteSource);
        if (teteImportee > 0) {
          ici.SetXrefRattachement(teteImportee);
          ici.SaveLieu(false);
        }
      }
    }
    if (done > 0) report.Step(done, total);

    // The imported heads that must join a group of this file: those left alone (or gone).
    for (const auto& [importee, tete] : jonctions) {
      if (importee == tete) continue;
      SQLiteStatement statement(mConnexion);
      statement.Sql(
          "SELECT Count() AS count FROM Lieux WHERE XrefRattachementLieu = ? GROUP BY XrefRattachementLieu");
      statement.BindInt(1, importee);
      int membres = 0;
      if (statement.FetchRow()) membres = statement.GetColumnInt("count");
      statement.Finalize();
      const bool existe = Exists("Lieux", importee);
      if (!existe || membres == 1)
        LieuFusionRun(mConnexion, "UPDATE Lieux SET XrefRattachementLieu = ? WHERE XrefRattachementLieu = ?",
                      {tete, importee});
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

// ---------------------------------------------------------------------------------------------
// Former French regions

int KLibRequeteLieu::CountAnciennesRegions() {
  if (mConnexion == nullptr) return 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT COUNT(*) AS OldRegionToReplaceCount FROM Lieux WHERE RegionUCD IN ( 'NORD PAS CALAIS', 'NORD PAS DE "
        "CALAIS', 'PICARDIE', 'HAUTE NORMANDIE', 'BASSE NORMANDIE', 'ALSACE', 'CHAMPAGNE ARDENNE', 'LORRAINE', "
        "'AUVERGNE', 'RHONE ALPES', 'AQUITAINE', 'LIMOUSIN', 'POITOU CHARENTES', 'LANGUEDOC ROUSSILLON', 'MIDI "
        "PYRENEES', 'BOURGOGNE', 'FRANCHE COMTE', 'POITOU CHARENTES', 'CENTRE' ) ");
    int count = 0;
    if (statement.FetchRow()) count = statement.GetColumnInt("OldRegionToReplaceCount");
    statement.Finalize();
    return count;
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return 0;
}

bool KLibRequeteLieu::UpdateRegions() {
  if (mConnexion == nullptr) return false;
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    for (const LieuFusionRegion& region : kLieuFusionRegions) {
      SQLiteStatement statement(mConnexion);
      statement.Sql(std::string("UPDATE Lieux SET RegionUCD = ?, Region = ? WHERE RegionUCD IN ") + region.anciennes);
      statement.BindString(1, region.ucd);
      statement.BindString(2, region.nom);
      statement.ExecuteAndFinalize();
    }
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    transaction.RollbackTransactionIfOpen();
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Completion of subdivision titles

void KLibRequeteLieu::GetCompletionSubdivisions(std::vector<std::string>& titresLieu,
                                                std::vector<std::string>& autresTitres, const std::string& saisie,
                                                int xrefLieu, int limit) {
  titresLieu.clear();
  autresTitres.clear();
  if (mConnexion == nullptr) return;
  const std::string pattern = StrLikePattern(StrLikeEscape(StrToUCD(saisie, ucdStandard)), 1);
  const std::string base =
      "SELECT DISTINCT s.Titre title FROM Subdivisions s WHERE s.TitreUCD LIKE ?1 ESCAPE '\\' ";
  try {
    if (xrefLieu > 0) {
      SQLiteStatement statement(mConnexion);
      statement.Sql(base + " AND s.XrefLieu = ?2 ORDER BY s.TitreUCD" + (limit > 0 ? " LIMIT ?3" : ""));
      statement.BindString(1, pattern);
      statement.BindInt(2, xrefLieu);
      if (limit > 0) statement.BindInt(3, limit);
      while (statement.FetchRow()) titresLieu.push_back(statement.GetColumnString("title"));
      statement.Finalize();
    }
    int reste = 0;
    if (limit > 0) {
      // The place's own titles come first; the others fill what is left of the limit, less
      // one. When nothing is left, no other title is offered.
      reste = limit - static_cast<int>(titresLieu.size()) - 1;
      if (reste <= 0) return;
    }
    SQLiteStatement statement(mConnexion);
    statement.Sql(base + (xrefLieu > 0 ? " AND s.XrefLieu != ?2" : "") + " ORDER BY s.TitreUCD" +
                  (reste > 0 ? " LIMIT ?3" : ""));
    statement.BindString(1, pattern);
    if (xrefLieu > 0) statement.BindInt(2, xrefLieu);
    if (reste > 0) statement.BindInt(3, reste);
    while (statement.FetchRow()) autresTitres.push_back(statement.GetColumnString("title"));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}
