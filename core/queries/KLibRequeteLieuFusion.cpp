// Place queries: merge of places, place keys, former French regions and the completion of
// subdivision titles.

#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "queries/KLibImportExportCallback.h"
#include "model/KLibLieu.h"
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

// Suspends a trigger of the connection for the life of the object: the trigger is back on
// every way out, a failure included.
class LieuFusionTriggerPause {
 public:
  LieuFusionTriggerPause(KLibDatabaseFiler* connexion, const char* trigger) : mConnexion(connexion), mTrigger(trigger) {
    mConnexion->SuspendTrigger(mTrigger);
  }
  ~LieuFusionTriggerPause() { mConnexion->RestoreTrigger(mTrigger); }
  LieuFusionTriggerPause(const LieuFusionTriggerPause&) = delete;
  LieuFusionTriggerPause& operator=(const LieuFusionTriggerPause&) = delete;

 private:
  KLibDatabaseFiler* mConnexion;
  const char* mTrigger;
};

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

}  // namespace

// ---------------------------------------------------------------------------------------------
// Merge of places

bool KLibRequeteLieu::ReplaceLieu(int lieu, int remplacant) {
  if (lieu == remplacant) return true;
  // Each step runs under its own guard: a failed step is reported (ok false) and the next
  // steps still run.

  // 1-2. The subdivisions: handed over to a namesake of the replacing place, else moved.
  // The subdivision query forwards its failures here, so that none reads as "not found" or
  // "unused".
  bool ok = Guard([&] {
    KLibRequeteSubdivision subdivisions(mConnexion, true);
    std::vector<KLibSubdivision> list;
    subdivisions.LoadSubdivisionsOfLieu(list, lieu);
    for (const KLibSubdivision& subdivision : list) {
      const int homonyme = subdivisions.GetSubdivisionPourTitre(subdivision.GetTitre(), remplacant);
      if (homonyme > 0)
        Execute("UPDATE Evenements SET XrefSubdivision = ? WHERE XrefSubdivision = ?", homonyme,
                subdivision.GetCodeId());
      else
        Execute("UPDATE Subdivisions SET XrefLieu = ? WHERE CodeID = ?", remplacant, subdivision.GetCodeId());
      // An unused subdivision left behind is harmless; the error policy showed why.
      static_cast<void>(subdivisions.DeleteIfUnused(subdivision.GetCodeId()));
    }
  });

  // 3. The events, without the trigger that would drop their (already moved) subdivision.
  ok = Guard([&] {
    LieuFusionTriggerPause pause(mConnexion, kLieuFusionTrigger);
    Execute("UPDATE Evenements SET XrefLieu = ? WHERE XrefLieu = ?", remplacant, lieu);
  }) && ok;

  // The media links, which the deletion of the place would take with it.
  ok = Guard([&] {
    Execute(
        "UPDATE LiensMediaLieu SET XrefLieu = ?1 WHERE XrefLieu = ?2 AND ifnull( XrefMedia, 0 ) NOT IN ( "
        "SELECT ifnull( XrefMedia, 0 ) FROM LiensMediaLieu WHERE XrefLieu = ?1 )",
        remplacant, lieu);
  }) && ok;

  // 4. The replaced place.
  return DeleteLieu(lieu) && ok;
}

int KLibRequeteLieu::ReplaceLieux(const std::vector<int>& ids, int remplacant) {
  const int principal = GetLieuPrincipal(ids);
  if (principal > 0) return principal;
  const bool replaced = GuardTransaction([&] {
    for (int lieu : ids) {
      if (lieu == remplacant) continue;
      if (!ReplaceLieu(lieu, remplacant)) return false;
    }
    return true;
  });
  return replaced ? 0 : -1;
}

// ---------------------------------------------------------------------------------------------
// Place keys

std::string KLibRequeteLieu::CleLieu(const std::string& ville, const std::string& departement,
                                     const std::string& codeLieu, const std::string& region, const std::string& pays) {
  return StrUCD(ville) + "-" + StrUCD(departement) + "-" + StrUCD(codeLieu) + "-" + StrUCD(region) + "-" +
         StrUCD(pays);
}

void KLibRequeteLieu::GetLieuxParCle(std::map<std::string, int>& lieux) {
  // A failure is logged, never rethrown.
  GuardLogOnly([&] {
    KLibRequeteRows rows = Select("SELECT CodeID,  Ville, Departement, CodeLieu, Region, Pays FROM Lieux");
    while (rows.Next()) {
      const std::string cle = CleLieu(rows->GetColumnString("Ville"), rows->GetColumnString("Departement"),
                                      rows->GetColumnString("CodeLieu"), rows->GetColumnString("Region"),
                                      rows->GetColumnString("Pays"));
      lieux.emplace(cle, rows->GetColumnInt("CodeID"));
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Import of the places of another family file

void KLibRequeteLieu::ImportLieux(KLibDatabaseFiler* source, KLibImportExportCallback* callback) {
  if (source == nullptr || source == mConnexion) return;
  Guard([&] {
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
        lieu.SetXrefNote(KLibNote::CopyNote(source, mConnexion, lieu.GetXrefNote()));
        const bool tete = teteSource == sourceId;
        // A variant joins the place its head became here (heads come first).
        lieu.SetXrefRattachement(tete || teteSource <= 0 ? 0 : cibleDe(teteSource));
        lieu.SetConnexion(mConnexion);
        lieu.SetCodeId(0);
        if (!lieu.Save() || lieu.GetCodeId() <= 0) continue;
        const int nouveau = lieu.GetCodeId();
        // A failure was shown or forwarded by the error policy; the place is imported all the same.
        if (tete) static_cast<void>(AddVariante(nouveau, 0));
        cibles[sourceId] = nouveau;
        cles.emplace(cle, nouveau);

        // Its media links: a media of the same path here is reused, otherwise copied.
        KLibRequeteLienMediaLieu sourceLiens(source, false);
        KLibRequeteMedia(mConnexion, false).ImportLiensMedia(sourceLiens, sourceId, nouveau);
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
          // A failure was shown or forwarded by the error policy; the place stays outside any group.
          static_cast<void>(ici.SaveLieu(false));
        }
      }
    }
    if (done > 0) report.Step(done, total);

    // The imported heads that must join a group of this file: those left alone (or gone).
    for (const auto& [importee, tete] : jonctions) {
      if (importee == tete) continue;
      const int membres = QueryInt(
          "SELECT Count() AS count FROM Lieux WHERE XrefRattachementLieu = ? GROUP BY XrefRattachementLieu", importee);
      const bool existe = Exists("Lieux", importee);
      if (!existe || membres == 1)
        Execute("UPDATE Lieux SET XrefRattachementLieu = ? WHERE XrefRattachementLieu = ?", tete, importee);
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Former French regions

int KLibRequeteLieu::CountAnciennesRegions() {
  return Guard(0, [&] {
    return QueryInt(
        "SELECT COUNT(*) AS OldRegionToReplaceCount FROM Lieux WHERE RegionUCD IN ( 'NORD PAS CALAIS', 'NORD PAS DE "
        "CALAIS', 'PICARDIE', 'HAUTE NORMANDIE', 'BASSE NORMANDIE', 'ALSACE', 'CHAMPAGNE ARDENNE', 'LORRAINE', "
        "'AUVERGNE', 'RHONE ALPES', 'AQUITAINE', 'LIMOUSIN', 'POITOU CHARENTES', 'LANGUEDOC ROUSSILLON', 'MIDI "
        "PYRENEES', 'BOURGOGNE', 'FRANCHE COMTE', 'POITOU CHARENTES', 'CENTRE' ) ");
  });
}

bool KLibRequeteLieu::UpdateRegions() {
  // A failure is logged, never rethrown.
  return GuardTransactionLogOnly([&] {
    for (const LieuFusionRegion& region : kLieuFusionRegions)
      Execute(std::string("UPDATE Lieux SET RegionUCD = ?, Region = ? WHERE RegionUCD IN ") + region.anciennes,
              region.ucd, region.nom);
  });
}

// ---------------------------------------------------------------------------------------------
// Completion of subdivision titles

void KLibRequeteLieu::GetCompletionSubdivisions(std::vector<std::string>& titresLieu,
                                                std::vector<std::string>& autresTitres, const std::string& saisie,
                                                int xrefLieu, int limit) {
  titresLieu.clear();
  autresTitres.clear();
  const auto pattern = StrLikeKeyPattern(StrToUCD(saisie, ucdStandard), 1);
  if (!pattern) return;
  const std::string base =
      "SELECT DISTINCT s.Titre title FROM Subdivisions s WHERE s.TitreUCD LIKE ?1 ESCAPE '\\' ";
  // The texts have a few fixed forms (with or without the place, with or without a limit):
  // each is kept by the connection.
  Guard([&] {
    if (xrefLieu > 0) {
      KLibRequeteRows rows =
          Select(base + " AND s.XrefLieu = ?2 ORDER BY s.TitreUCD" + (limit > 0 ? " LIMIT ?3" : ""), *pattern, xrefLieu);
      if (limit > 0) rows->BindInt(3, limit);
      while (rows.Next()) titresLieu.push_back(rows->GetColumnString("title"));
    }
    int reste = 0;
    if (limit > 0) {
      // The place's own titles come first; the others fill what is left of the limit, less
      // one. When nothing is left, no other title is offered.
      reste = limit - static_cast<int>(titresLieu.size()) - 1;
      if (reste <= 0) return;
    }
    KLibRequeteRows rows = Select(base + (xrefLieu > 0 ? " AND s.XrefLieu != ?2" : "") + " ORDER BY s.TitreUCD" +
                                      (reste > 0 ? " LIMIT ?3" : ""),
                                  *pattern);
    if (xrefLieu > 0) rows->BindInt(2, xrefLieu);
    if (reste > 0) rows->BindInt(3, reste);
    while (rows.Next()) autresTitres.push_back(rows->GetColumnString("title"));
  });
}
