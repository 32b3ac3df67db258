// KLibRequeteEvenement: the batch treatments of a list of events (private flags, record-search
// state, sharing, type, place), the renaming of a custom title, find and replace, and the small
// lookups and owner changes that go with them.
//
// A treatment changes the whole list or nothing: it runs inside one savepoint and the first
// failure (a failed statement, or a record whose save reports a failure) rolls the savepoint
// back. Values are bound; identifier lists are bound as one JSON array (KLibIdList).

#include <string>
#include <vector>

#include "session/KLibComparisonForms.h"
#include "model/KLibEvenement.h"
#include "database/KLibEvenementTypes.h"
#include "model/KLibNote.h"
#include "model/KLibSubdivision.h"
#include "queries/KLibRequeteEvenement.h"
#include "queries/KLibRequeteNote.h"
#include "queries/KLibRequeteSubdivision.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "session/KLibStringTrim.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Field codes of the batch treatments and of find and replace.
constexpr int kTraitementEvtPrivate = 1501;
constexpr int kTraitementEvtRechercheActe = 1503;
constexpr int kTraitementEvtNotePrivate = 1523;
constexpr int kTraitementEvtNoteRecherchePrivate = 8210;
constexpr int kTraitementEvtPartage = 1544;
constexpr int kRemplacerEvtSubdivision = 1520;
constexpr int kRemplacerEvtNote = 1522;
constexpr int kRemplacerEvtCause = 1540;

// Kinds of note owners of KLibRequeteNote::SetPrivate: the events' notes, the notes of their
// record searches.
constexpr int kTraitementEvtNoteKindEvenement = 3;
constexpr int kTraitementEvtNoteKindRecherche = 20;

// The text of the failure of a treatment.
std::string TraitementEvtErreur(KLibSession* session) {
  return session != nullptr ? session->GetLocalizedString("KVLOC_TRAITEMENT_EVENT_ERREUR") : std::string();
}

// Raises the failure of a record save inside a treatment, so that the savepoint is rolled back.
[[noreturn]] void TraitementEvtEchec(const char* what, int codeId) {
  KLIB_SQLITE_THROW(std::string(what) + " failed", std::to_string(codeId));
}

}  // namespace

std::string KLibRequeteEvenement::TraitementEvenements(int fieldCode, const KLib::KLibAnyObject& value,
                                                      const std::vector<int>& ids) {
  if (ids.empty()) return "";
  const char* column = nullptr;
  int bound = 0;
  switch (fieldCode) {
    case kTraitementEvtPrivate:
      column = "Private";
      bound = value.BoolValue() ? 1 : 0;
      break;
    case kTraitementEvtRechercheActe:
      column = "RechercheActe";
      bound = value.IntValue();
      break;
    case kTraitementEvtNotePrivate:
    case kTraitementEvtNoteRecherchePrivate: {
      KLibRequeteNote notes(mConnexion);
      std::vector<int> list = ids;
      const int kind =
          fieldCode == kTraitementEvtNotePrivate ? kTraitementEvtNoteKindEvenement : kTraitementEvtNoteKindRecherche;
      return notes.SetPrivate(kind, value.BoolValue(), list) ? std::string() : TraitementEvtErreur(GetSession());
    }
    case kTraitementEvtPartage:
      return TraitementPartage(value, ids);
    default:
      return "";
  }
  // One statement: SQLite applies it to every listed event or to none.
  const bool written = Guard([&] {
    Execute(std::string("UPDATE Evenements SET ") + column + " = ?, DateModification = datetime('now') WHERE CodeID " +
                kSqlInIdList,
            bound, KLibIdList{ids});
  });
  return written ? std::string() : TraitementEvtErreur(GetSession());
}

std::string KLibRequeteEvenement::TraitementPartage(const KLib::KLibAnyObject& value, const std::vector<int>& ids) {
  if (ids.empty()) return "";
  const bool partager = value.BoolValue();
  int nonPartages = 0;
  int faits = 0;
  const bool done = GuardTransaction([&] {
    std::vector<int> candidats;
    if (partager) {
      nonPartages = static_cast<int>(
          QueryIds(std::string("SELECT CodeID FROM Evenements WHERE Shared = 0 AND CodeID ") + kSqlInIdList,
                   KLibIdList{ids})
              .size());
      candidats = QueryIds(std::string("SELECT CodeID FROM Evenements WHERE Shared = 0 AND CodeID ") + kSqlInIdList +
                               " AND (EventType < 53 OR EventType = 64) AND EventType NOT IN (4,8,12,6)",
                           KLibIdList{ids});
    } else {
      candidats = QueryIds(std::string("SELECT CodeID FROM Evenements WHERE Shared = 1 AND CodeID ") + kSqlInIdList,
                           KLibIdList{ids});
    }
    for (int codeId : candidats) {
      KLibEvenement evenement(mConnexion, codeId);
      if (!evenement.IsPartageable()) continue;
      if (partager) {
        if (!evenement.ChangeShared(true, 0)) TraitementEvtEchec("ChangeShared", codeId);
      } else {
        std::vector<int> proprietaires;
        GetProprietaires(codeId, proprietaires);
        if (!proprietaires.empty() && !evenement.ChangeShared(false, proprietaires.front()))
          TraitementEvtEchec("ChangeShared", codeId);
      }
      ++faits;
    }
  });
  if (!done) return TraitementEvtErreur(GetSession());
  if (!partager) return "";
  const int restants = nonPartages - faits;
  const int taille = static_cast<int>(ids.size());
  KLibSession* session = GetSession();
  if (restants <= 0 || session == nullptr) return "";
  if (taille == 1) return session->GetLocalizedString("KVLOC_TRAITEMENT_EVENT_SHARE_MESSAGE");
  if (restants == taille) return session->GetLocalizedString("KVLOC_TRAITEMENT_EVENT_SHARE_MESSAGE_PL");
  if (restants == 1)
    return StringWithFormat(session->GetLocalizedString("KVLOC_TRAITEMENT_EVENT_SHARE_MESSAGE_UN_DES"), taille);
  return StringWithFormat(session->GetLocalizedString("KVLOC_TRAITEMENT_EVENT_SHARE_MESSAGE_X_DES"), restants,
                          taille);
}

std::string KLibRequeteEvenement::ChangeTypeEvenements(int type, const std::string& titre,
                                                      const std::vector<int>& ids) {
  if (ids.empty()) return "";
  const auto nouveauType = static_cast<EKLibTypeEvenements>(type);
  const auto coteIndividu = [](int code) { return code < 53 || code > 85; };
  int changes = 0;
  const bool done = GuardTransaction([&] {
    for (int codeId : ids) {
      // An identifier without a row would be inserted by the save: it is left out.
      if (codeId <= 0 || !EvenementExists(codeId)) continue;
      KLibEvenement evenement(mConnexion, codeId);
      if (coteIndividu(evenement.GetEventType()) != coteIndividu(type)) continue;
      // Refused, not failed: a shared event keeps a type that may not be shared.
      if (evenement.IsSharedEvent() && !KLibEvenementFields::IsPartageable(nouveauType)) continue;
      if (!evenement.ChangeType(nouveauType, titre)) TraitementEvtEchec("ChangeType", codeId);
      ++changes;
    }
  });
  if (!done) return TraitementEvtErreur(GetSession());
  const int restants = static_cast<int>(ids.size()) - changes;
  KLibSession* session = GetSession();
  if (restants <= 0 || session == nullptr) return "";
  const std::string libelle = StrTypeEvenement(session, type, true);
  if (restants == 1)
    return StringWithFormat(session->GetLocalizedString("KVLOC_TRAITEMENT_EVENT_TYPE_MESSAGE"), libelle.c_str());
  return StringWithFormat(session->GetLocalizedString("KVLOC_TRAITEMENT_EVENT_TYPE_MESSAGE_PL"), restants,
                          libelle.c_str());
}

bool KLibRequeteEvenement::ChangeLieuEvenements(int xrefLieu, const std::vector<int>& ids) {
  if (ids.empty()) return true;
  return GuardTransaction([&] {
    KLibEvenement evenement(mConnexion, 0);
    for (int codeId : ids) {
      if (codeId <= 0 || !EvenementExists(codeId)) continue;
      evenement.Load(codeId);
      evenement.ChangeXrefLieu(xrefLieu);
      if (!evenement.Save()) TraitementEvtEchec("Save", codeId);
    }
  });
}

bool KLibRequeteEvenement::ChangeTypeEtTitre(int ancienType, const std::string& ancienTitre, int nouveauType,
                                            const std::string& nouveauTitre) {
  const std::string titre = StrTrim(nouveauTitre);
  if (ancienType == nouveauType && ancienTitre == nouveauTitre) return true;
  const auto type = static_cast<EKLibTypeEvenements>(nouveauType);
  return GuardTransaction([&] {
    const std::vector<int> evenements =
        QueryIds("SELECT CodeID FROM Evenements WHERE EventType = ? AND Titre = ?", ancienType, ancienTitre);
    for (int codeId : evenements) {
      KLibEvenement evenement(mConnexion, codeId);
      if (evenement.IsSharedEvent() && !KLibEvenementFields::IsPartageable(type)) continue;
      if (!evenement.ChangeType(type, titre)) TraitementEvtEchec("ChangeType", codeId);
    }
  });
}

void KLibRequeteEvenement::Remplacer(const std::string& search, const std::string& replacement, int fieldCode,
                                     bool matchCase, bool wholeWord, std::vector<int>& ids) {
  if (ids.empty()) return;
  if (fieldCode != kRemplacerEvtCause && fieldCode != kRemplacerEvtSubdivision && fieldCode != kRemplacerEvtNote)
    return;
  const auto nouvelleValeur = [&](const std::string& courante) {
    return search.empty() ? replacement : ReplaceInRtf(courante, search, replacement, matchCase, wholeWord, false);
  };
  GuardTransaction([&] {
    KLibEvenement evenement(mConnexion, 0);
    for (int codeId : ids) {
      if (codeId <= 0 || !EvenementExists(codeId)) continue;
      evenement.Load(codeId);
      if (fieldCode == kRemplacerEvtCause) {
        const std::string cause = nouvelleValeur(evenement.GetCause());
        Execute("UPDATE Evenements SET Cause = ?, CauseUCD = ?, DateModification = datetime('now') WHERE CodeID = ?",
                cause, StrToUCD(cause, ucdStandard), codeId);
      } else if (fieldCode == kRemplacerEvtSubdivision) {
        KLibRequeteSubdivision subdivisions(mConnexion, mForwardException);
        KLibSubdivision courante(mConnexion, 0);
        if (evenement.GetXrefSubdivision() > 0) subdivisions.Load(courante, evenement.GetXrefSubdivision());
        const std::string titre = StrTrim(nouvelleValeur(courante.GetTitre()));
        const int utilisateurs = evenement.SetSubdivisionByTitre(titre);
        if (utilisateurs < 0) TraitementEvtEchec("SetSubdivisionByTitre", codeId);
        if (utilisateurs > 0) {
          // The subdivision is used by other events too: this event alone takes the new title.
          int trouvee = subdivisions.GetSubdivisionPourTitre(titre, evenement.GetXrefLieu());
          if (trouvee <= 0) {
            KLibSubdivision nouvelle(mConnexion, 0);
            nouvelle.SetXrefLieu(evenement.GetXrefLieu());
            nouvelle.SetTitre(titre);
            if (!nouvelle.Save()) TraitementEvtEchec("KLibSubdivision::Save", codeId);
            trouvee = nouvelle.GetCodeId();
          }
          evenement.SetXrefSubdivision(trouvee);
        }
        Execute(
            "UPDATE Evenements SET XrefSubdivision = ?, XrefLieu = ?, DateModification = datetime('now') WHERE "
            "CodeID = ?",
            NullIfZero(evenement.GetXrefSubdivision()), NullIfZero(evenement.GetXrefLieu()), codeId);
      } else {
        std::shared_ptr<KLibNote> note = evenement.GetNote();
        if (note && note->GetCodeId() > 0) {
          KLibRequeteNote notes(mConnexion);
          notes.ReplaceInNote(*note, search, replacement, matchCase, wholeWord);
          Execute("UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = ?", codeId);
        } else {
          KLibNote nouvelle(mConnexion, 0);
          nouvelle.SetNotePlain(replacement);
          if (!nouvelle.Save() || nouvelle.GetCodeId() <= 0) TraitementEvtEchec("KLibNote::Save", codeId);
          Execute("UPDATE Evenements SET DateModification = datetime('now'), XrefNote = ? WHERE CodeID = ?",
                  nouvelle.GetCodeId(), codeId);
        }
      }
    }
  });
}

void KLibRequeteEvenement::GetEvenementsOfLieu(std::vector<int>& out, int xrefLieu) {
  out.clear();
  Guard([&] { AppendIds(out, "SELECT CodeID FROM Evenements WHERE XrefLieu = ?", xrefLieu); });
}

int KLibRequeteEvenement::CountEvenementsOfLieu(int xrefLieu) {
  return Guard(0, [&] { return QueryInt("SELECT Count() FROM Evenements WHERE XrefLieu = ?", xrefLieu); });
}

void KLibRequeteEvenement::SortEvenements(std::vector<int>& out, const std::vector<int>& ids) {
  out.clear();
  if (ids.empty()) return;
  Guard([&] {
    static const std::string sql =
        std::string(
            "SELECT e.CodeID, (e.DateTri == 0.0)noDate, "
            "CASE WHEN i1.NomTri NOT NULL THEN i1.NomTri || i1.PrenomsUCD ELSE  i2.NomTri || "
            "i2.PrenomsUCD END as triIndi "
            "FROM Evenements e "
            "LEFT JOIN Individus i1 ON i1.CodeId = e.XrefIndividuProprio "
            "LEFT JOIN IndividusUnions iu ON iu.XrefUnion = e.XrefUnionProprio LEFT JOIN "
            "Individus i2 ON i2.CodeId = iu.XrefIndividu "
            "WHERE e.CodeID ") +
        kSqlInIdList + " GROUP BY e.CodeID ORDER BY noDate, e.DateTri, triIndi";
    AppendIds(out, sql, KLibIdList{ids});
  });
}

bool KLibRequeteEvenement::SetProprietaireIndividu(const std::vector<int>& individus, int codeId) {
  if (individus.empty()) return true;
  return Guard([&] {
    Execute("UPDATE Evenements set XrefIndividuProprio = ?, XrefUnionProprio = NULL WHERE CodeID = ?",
            NullIfZero(individus.front()), codeId);
  });
}

bool KLibRequeteEvenement::SetProprietaireUnion(int xrefUnion, int codeId) {
  return Guard([&] {
    Execute("UPDATE Evenements set XrefIndividuProprio = NULL, XrefUnionProprio = ? WHERE CodeID = ?",
            NullIfZero(xrefUnion), codeId);
  });
}
