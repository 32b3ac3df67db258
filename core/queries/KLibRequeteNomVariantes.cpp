// Variant groups of surnames (column XrefRattachementNom of Noms: NULL no group, the row's own
// CodeID the head of a group, another CodeID a member of that head's group), the renaming or
// splitting of a surname across its bearers, and the import of the surnames of another file.
//
// Texts are bound; LIKE patterns escape their wildcards.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "session/KLibComparisonForms.h"
#include "queries/KLibImportExportCallback.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienMediaNom.h"
#include "model/KLibNom.h"
#include "model/KLibNote.h"
#include "queries/KLibRequeteAlternateNames.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteLienMediaNom.h"
#include "queries/KLibRequeteMedia.h"
#include "queries/KLibRequeteNom.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// In list, every occurrence of from replaced by the ids of to, in order. True when changed.
bool RequeteNomVariantesSubstitue(std::vector<int>& list, int from, const std::vector<int>& to) {
  bool changed = false;
  std::vector<int> result;
  result.reserve(list.size() + to.size());
  for (int id : list) {
    if (id == from) {
      result.insert(result.end(), to.begin(), to.end());
      changed = true;
    } else {
      result.push_back(id);
    }
  }
  list.swap(result);
  return changed;
}

// A copy in the target file of a note of the source file; 0 for none.
int RequeteNomVariantesCopyNote(KLibDatabaseFiler* source, KLibDatabaseFiler* cible, int xrefNote) {
  if (xrefNote <= 0) return 0;
  KLibNote note(source, xrefNote);
  if (!note.HasTexte()) return 0;
  KLibNote copie(cible, 0);
  copie.SetNotePlain(note.GetNotePlain());
  copie.SetNoteRTF(note.GetNoteRTF());
  copie.SetPrivate(note.GetPrivate());
  return copie.Save() ? copie.GetCodeId() : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Groups

void KLibRequeteNom::GetTetesVariantes(std::vector<int>& out) {
  out.clear();
  Guard([&] { AppendIds(out, "SELECT CodeID FROM Noms WHERE XrefRattachementNom = CodeID"); });
}

void KLibRequeteNom::GetNomsNonTetes(std::vector<int>& out) {
  out.clear();
  Guard([&] {
    AppendIds(out, "SELECT CodeID FROM Noms WHERE XrefRattachementNom <> CodeID OR XrefRattachementNom IS NULL");
  });
}

void KLibRequeteNom::GetMembresVariantes(std::vector<int>& out) {
  out.clear();
  Guard([&] {
    AppendIds(out, "SELECT CodeID FROM Noms WHERE XrefRattachementNom != CodeID AND XrefRattachementNom NOT NULL");
  });
}

void KLibRequeteNom::GetVariantes(std::vector<int>& out, int tete) {
  out.clear();
  Guard([&] { AppendIds(out, "SELECT CodeID FROM Noms WHERE XrefRattachementNom = ? ORDER BY NomTri", tete); });
}

void KLibRequeteNom::RechercheNoVariante(std::vector<int>& out, int exclu, const std::string& text) {
  out.clear();
  // "\" escapes the LIKE wildcards and itself, so that a typed "%" or "_" stands for itself.
  const auto pattern = StrLikeKeyPattern(StrToUCD(text, ucdNom), 0);
  if (!pattern) return;
  Guard([&] {
    AppendIds(out,
              "SELECT CodeID FROM Noms WHERE XrefRattachementNom IS NULL AND CodeID <> ? AND NomUCD LIKE ? ESCAPE "
              "'\\' ORDER BY NomTri",
              exclu, *pattern);
  });
}

bool KLibRequeteNom::GetRattachement(int id1, int id2) {
  return Guard(false, [&] {
    KLibRequeteRows rows = Select(
        "SELECT XrefRattachementNom FROM Noms WHERE XrefRattachementNom NOT NULL AND CodeID IN ( ?, ? )", id1, id2);
    bool memeGroupe = false;
    bool first = true;
    int tete = 0;
    while (rows.Next()) {
      const int value = rows->GetColumnInt(0);
      if (first) {
        tete = value;
        first = false;
      } else if (value == tete) {
        memeGroupe = true;
      }
    }
    return memeGroupe;
  });
}

bool KLibRequeteNom::SetRattachement(int codeId, int tete) {
  return Guard(
      [&] { Execute("UPDATE Noms SET XrefRattachementNom = ? WHERE CodeID = ?", tete != 0 ? tete : codeId, codeId); });
}

bool KLibRequeteNom::ChangeVariantePrincipale(int ancienneTete, int nouvelleTete) {
  return Guard([&] {
    Execute("UPDATE Noms SET XrefRattachementNom = ?, DateModification = datetime('now') WHERE XrefRattachementNom = ?",
            nouvelleTete, ancienneTete);
  });
}

bool KLibRequeteNom::RemoveVariante(int codeId, int tete) {
  std::vector<int> groupe;
  GetVariantes(groupe, tete);
  // A group is never left with one surname.
  if (groupe.size() <= 2) return RemoveGroupVariantes(tete);
  return Guard([&] { Execute("UPDATE Noms SET XrefRattachementNom = NULL WHERE CodeID = ?", codeId); });
}

bool KLibRequeteNom::RemoveGroupVariantes(int tete) {
  return Guard([&] { Execute("UPDATE Noms SET XrefRattachementNom = NULL WHERE XrefRattachementNom = ?", tete); });
}

bool KLibRequeteNom::RemoveAllVariantes() {
  return Guard([&] { Execute("UPDATE Noms SET XrefRattachementNom = NULL"); });
}

std::vector<int> KLibRequeteNom::GetNomsEtVariantesOfIndividu(int xrefIndividu) {
  std::vector<int> out;
  Guard([&] {
    AppendIds(out,
              "SELECT aliasName.CodeID FROM LiensIndividuNom lin INNER JOIN Noms name ON name.CodeID = "
              "lin.XrefNom LEFT JOIN Noms aliasName ON ( name.XrefRattachementNom NOT NULL AND "
              "aliasName.XrefRattachementNom = name.XrefRattachementNom ) OR aliasName.CodeID = "
              "name.CodeID WHERE lin.XrefIndividu = ?",
              xrefIndividu);
  });
  return out;
}

// ---------------------------------------------------------------------------------------------
// Renaming and splitting

int KLibRequeteNom::ChangeNom(const std::string& text, KLibNom& ancien, std::shared_ptr<KLibNote> note,
                              const std::vector<int>& medias) {
  const int o = ancien.GetCodeId();
  std::vector<std::string> pieces;
  {
    std::vector<std::string> parts;
    SplitStringToVectorUTF8(parts, StrNomsFormat(text, true, mConnexion, ancien.GetUpperCaseByUser()), "/");
    for (std::string piece : parts) {
      Trim(piece);
      if (!piece.empty()) pieces.push_back(piece);
    }
  }
  if (pieces.empty()) return 0;

  int premier = 0;
  // One savepoint: a failure anywhere leaves every surname, bearer and link as it was.
  const bool done = GuardTransaction([&] {
    // 1. The bearers of the old surname, read before anything moves.
    std::vector<int> individus;
    std::vector<int> alternateNames;
    KLibRequeteAlternateNames requeteAlternate(mConnexion, true);
    if (o > 0) {
      KLibRequeteNom lecteur(mConnexion, true);
      lecteur.GetIndividusOfNom(o, individus, 63, false);
      requeteAlternate.GetAlternateNamesOfNom(alternateNames, o);
    }

    // 2. The surnames of the text, found or created.
    std::vector<int> nouveaux;
    bool survit = false;
    KLibNom tete(mConnexion, 0);
    for (size_t i = 0; i < pieces.size(); ++i) {
      KLibNom nom(mConnexion, 0);
      nom.SetUpperCaseByUser(ancien.GetUpperCaseByUser());
      nom.SetNom(pieces[i]);
      nom.ControleNom();
      const int trouve = FindNom(nom);
      if (trouve != 0) {
        nom.Load(trouve);
      } else if (!nom.SaveSansIndividus() || nom.GetCodeId() == 0) {
        KLIB_SQLITE_THROW("surname not saved", pieces[i]);
      }
      nouveaux.push_back(nom.GetCodeId());
      if (nom.GetCodeId() == o) survit = true;
      if (i == 0) tete = nom;
    }
    premier = nouveaux.front();

    // 3. The group, note and media go to the first new surname.
    const int ancienGroupe = o > 0 ? ancien.GetXrefRattachement() : 0;
    if (premier == o || tete.GetXrefRattachement() == 0) {
      if (o > 0 && ancienGroupe == o) {
        tete.SetXrefRattachement(premier);
        if (!tete.SaveSansIndividus()) KLIB_SQLITE_THROW("surname not saved", tete.GetNom());
        if (!ChangeVariantePrincipale(o, premier)) KLIB_SQLITE_THROW("group not moved", tete.GetNom());
        if (!survit) Execute("UPDATE Noms SET XrefRattachementNom = NULL WHERE CodeID = ?", o);
      } else if (ancienGroupe > 0 && tete.GetXrefRattachement() != ancienGroupe) {
        tete.SetXrefRattachement(ancienGroupe);
        if (!tete.SaveSansIndividus()) KLIB_SQLITE_THROW("surname not saved", tete.GetNom());
      }
    }
    if (note && note->HasTexte() && !(note->GetCodeId() > 0 && note->GetCodeId() == tete.GetXrefNote())) {
      KLibNote noteTete(mConnexion, tete.GetXrefNote() > 0 ? tete.GetXrefNote() : 0);
      noteTete.AjouteTexte(note->GetTexte());
      if (note->GetPrivate()) noteTete.SetPrivate(true);
      if (!noteTete.Save()) KLIB_SQLITE_THROW("note not saved", tete.GetNom());
      tete.SetXrefNote(noteTete.GetCodeId());
      if (!tete.SaveSansIndividus()) KLIB_SQLITE_THROW("surname not saved", tete.GetNom());
    }
    if (!medias.empty()) {
      std::vector<int> lies;
      KLibRequeteLienMediaNom requeteLiens(mConnexion, true);
      requeteLiens.GetMediasOfOwner(lies, premier, false, eTriMediasOrdre);
      for (int media : medias) {
        bool present = false;
        for (int lie : lies) present = present || lie == media;
        if (present) continue;
        KLibLienMediaNom lien(mConnexion, 0);
        lien.SetXrefNom(premier);
        lien.SetXrefMedia(media);
        if (!lien.Save()) KLIB_SQLITE_THROW("media link not saved", tete.GetNom());
        lies.push_back(media);
      }
    }

    // 4. Every bearer takes the new surnames in place of the old one.
    if (o > 0) {
      KLibRequeteIndividu requeteIndividu(mConnexion, true);
      for (int xrefIndividu : individus) {
        std::vector<int> noms;
        requeteIndividu.GetNoms(noms, xrefIndividu);
        if (!RequeteNomVariantesSubstitue(noms, o, nouveaux)) continue;
        if (!requeteIndividu.SetNoms(noms, xrefIndividu)) KLIB_SQLITE_THROW("surnames not saved", "Individus");
        KLibIndividu individu(mConnexion, 0);
        individu.SetCodeId(xrefIndividu);
        individu.RefreshNoms();
      }
      for (int alternateName : alternateNames) {
        std::vector<int> noms;
        requeteAlternate.GetNoms(noms, alternateName);
        if (!RequeteNomVariantesSubstitue(noms, o, nouveaux)) continue;
        requeteAlternate.SetNoms(noms, alternateName);
        std::vector<int> relus;
        requeteAlternate.GetNoms(relus, alternateName);
        if (relus != noms) KLIB_SQLITE_THROW("surnames not saved", "AlternateNames");
      }
      // 5. The old surname goes when no piece of the text is it.
      if (!survit && !Delete(o)) KLIB_SQLITE_THROW("surname not deleted", ancien.GetNom());
    }
  });
  return done ? premier : 0;
}

// ---------------------------------------------------------------------------------------------
// Import

void KLibRequeteNom::ImportNoms(KLibDatabaseFiler* source, KLibImportExportCallback* progress) {
  // The fraction done goes to the callback, when there is one, every 0.1 s of processor time.
  if (source == nullptr) return;
  // One guard over the whole import: without a connection nothing runs; a failure of a raw
  // query stops the import under the error policy (the operations called keep their own guards).
  Guard([&] {
    KLibRequeteNom requeteSource(source, GetForwardException());
    std::vector<int> tetes;
    std::vector<int> autres;
    requeteSource.GetTetesVariantes(tetes);
    requeteSource.GetNomsNonTetes(autres);
    std::vector<int> ordre(tetes);
    ordre.insert(ordre.end(), autres.begin(), autres.end());

    std::map<int, int> correspondance;
    std::map<int, int> paires;  // here: head k -> surname v whose group takes k's
    KLibImportExportFractionReport report(progress);
    const int total = static_cast<int>(ordre.size());
    int done = 0;
    for (int s : ordre) {
      // The previous surname is done, whatever became of it.
      if (done > 0) report.Step(done, total);
      ++done;
      KLibNom nomSource(source, s);
      if (nomSource.GetCodeId() != s) continue;
      const int g = nomSource.GetXrefRattachement();
      KLibNom recherche(mConnexion, 0);
      recherche.SetNom(nomSource.GetNom());
      recherche.SetUpperCaseByUser(nomSource.GetUpperCaseByUser());
      const int h = FindNom(recherche);
      const auto teteIci = correspondance.find(g);

      if (h != 0) {
        correspondance[s] = h;
        if (g == 0) continue;
        KLibNom nomIci(mConnexion, h);
        const int groupeIci = nomIci.GetXrefRattachement();
        if (groupeIci == h) {
          const int k = g == s ? h : (teteIci != correspondance.end() ? teteIci->second : 0);
          if (k != 0) paires.emplace(k, h);
        } else if (groupeIci > 0) {
          correspondance[s] = groupeIci;
        } else {
          const int tete = g == s ? h : (teteIci != correspondance.end() ? teteIci->second : 0);
          if (tete != 0) {
            nomIci.SetXrefRattachement(tete);
            // A failure was shown or forwarded by the error policy; the import goes on.
            static_cast<void>(nomIci.SaveSansIndividus());
          }
        }
        continue;
      }

      KLibNom copie(mConnexion, 0);
      copie.SetNom(nomSource.GetNom());
      copie.SetUpperCaseByUser(nomSource.GetUpperCaseByUser());
      copie.SetXrefNote(RequeteNomVariantesCopyNote(source, mConnexion, nomSource.GetXrefNote()));
      if (g != s && g != 0 && teteIci != correspondance.end()) copie.SetXrefRattachement(teteIci->second);
      if (!copie.SaveSansIndividus() || copie.GetCodeId() == 0) continue;
      if (g == s) {
        copie.SetXrefRattachement(copie.GetCodeId());
        // A name that cannot be saved keeps CodeID 0 and gets no media below.
        static_cast<void>(copie.SaveSansIndividus());
      }
      correspondance[s] = copie.GetCodeId();

      KLibRequeteLienMediaNom liensSource(source, false);
      KLibRequeteMedia(mConnexion, false).ImportLiensMedia(liensSource, s, copie.GetCodeId());
    }
    if (done > 0) report.Step(done, total);

    // Groups found here under another head: what is attached to k joins v's group, unless k is
    // a surname here that heads a group of other than one surname.
    for (const auto& paire : paires) {
      const int k = paire.first;
      const int v = paire.second;
      if (k == v) continue;
      // Each pair on its own: a failure is reported and the next pair still runs.
      Guard([&] {
        const char* const groupSize =
            "SELECT Count() AS count FROM Noms WHERE XrefRattachementNom = ? GROUP BY XrefRattachementNom";
        if (NomExists(k) && QueryInt(groupSize, k) != 1) return;
        Execute("UPDATE Noms SET XrefRattachementNom = ? WHERE XrefRattachementNom = ?", v, k);
      });
    }
  });
}
