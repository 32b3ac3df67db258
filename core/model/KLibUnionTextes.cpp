// The display texts of a union: type label and adjective, the couple's label, the date,
// place and year of the main marriage event, the spouses' ages written in a record, the
// abbreviated union number and the family wording of a couple sheet.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dates/KLibDate.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibUnion.h"
#include "model/KLibLienIndividuEvenementQueries.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"

namespace {

// Adjective keys of the union types 0 to 6 (type 7 has none).
const char* const kUnionTextesAdjectifKeys[] = {
    "KVLOC_TYPE_UNION_MARIAGE_ADJ",   "KVLOC_TYPE_UNION_FIANCAILLES_ADJ", "KVLOC_TYPE_UNION_SEPARATION_ADJ",
    "KVLOC_TYPE_UNION_DIVORCE_ADJ",   "KVLOC_TYPE_UNION_OFFICIELLE_ADJ",  "KVLOC_TYPE_UNION_LIBRE_ADJ",
    "KVLOC_TYPE_UNION_NON_CONNU_ADJ",
};

// The union types offered in menus, in menu order; -1 ends the table.
const int kUnionTextesTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, -1};

bool UnionTextesContains(const std::vector<int>& ids, int id) {
  return id > 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string UnionTextesLoc(KLibSession* session, const char* key) {
  return session != nullptr ? session->GetLocalizedString(key) : std::string();
}

}  // namespace

std::string KLibUnion::StrTypeUnionAdj() const {
  if (mTypeUnion == eTypeUnionAutre && !mTypeSurcharge.empty()) return mTypeSurcharge;
  return StrTypeUnionAdjLibelle(GetSession(), mTypeUnion);
}

std::string KLibUnion::StrTypeUnionAdjLibelle(KLibSession* session, int type) {
  if (type < 0 || type > 6) return std::string();
  return UnionTextesLoc(session, kUnionTextesAdjectifKeys[type]);
}

std::vector<std::string> KLibUnion::GetListeTypesUnion(KLibSession* session) {
  std::vector<std::string> labels;
  for (int i = 0; kUnionTextesTypes[i] != -1; ++i) labels.push_back(StrTypeUnionLibelle(session, kUnionTextesTypes[i]));
  return labels;
}

int KLibUnion::GetIndexTypeUnion(int type) { return (type >= 0 && type <= 6) ? type : 7; }

// ---- Couple labels ----

std::string KLibUnion::StrEpouxEtEpouse(bool avecDates) const {
  KLibIndividu epoux(mConnexion, mXrefEpoux > 0 ? mXrefEpoux : 0);
  KLibIndividu epouse(mConnexion, mXrefEpouse > 0 ? mXrefEpouse : 0);
  const std::string lui = avecDates ? epoux.StrNomPrenomsAvecDates() : epoux.StrNomPrenomsAlt();
  const std::string elle = avecDates ? epouse.StrNomPrenomsAvecDates() : epouse.StrNomPrenomsAlt();
  if (mXrefEpoux > 0 && mXrefEpouse > 0) return lui + " & " + elle;
  return lui + elle;
}

std::string KLibUnion::StrEpouxEtEpouseDatesHtml() const {
  KLibIndividu epoux(mConnexion, mXrefEpoux > 0 ? mXrefEpoux : 0);
  KLibIndividu epouse(mConnexion, mXrefEpouse > 0 ? mXrefEpouse : 0);
  return epoux.StrNomPrenomsAvecDates() + " <br /> " + epouse.StrNomPrenomsAvecDates();
}

// ---- Main marriage event ----

std::string KLibUnion::StrDateMariage(int format, bool withCalendar, bool enGregorien, int symbolStyle) {
  const std::shared_ptr<KLibEvenement> mariage = GetMainEventMariage();
  if (!mariage) return std::string();
  const std::string dateGed = mariage->GetDateGed();
  if (dateGed.empty()) return std::string();
  std::string texte = mariage->StrSymbole(symbolStyle);
  if (!texte.empty()) texte += " ";
  KLibDate date(GetSession(), dateGed, "");
  return texte + date.GetString(format, withCalendar, enGregorien);
}

std::string KLibUnion::StrLieuMariage(int format, int intitule, bool withSubdivision) {
  const std::shared_ptr<KLibEvenement> mariage = GetMainEventMariage();
  return mariage ? mariage->StrLieu(format, intitule, withSubdivision) : std::string();
}

std::string KLibUnion::StrAnneeDebutUnion() {
  const std::shared_ptr<KLibEvenement> mariage = GetMainEventMariage();
  if (!mariage) return std::string();
  const int annee = mariage->GetGregorianYear();
  return annee == 0 ? std::string() : std::to_string(annee);
}

// ---- Ages ----

std::string KLibUnion::StrAgesSurActe(KLibEvenement* event) const {
  if (event == nullptr || mXrefEpoux <= 0 || mXrefEpouse <= 0 || !event->IsUnionEvent()) return std::string();
  const std::string ageLui = event->GetAgeLui();
  const std::string ageElle = event->GetAgeElle();
  if (ageLui.empty() && ageElle.empty()) return std::string();
  KLibSession* session = GetSession();
  auto libelle = [this, session](int xrefIndividu) {
    const bool femme = KLibIndividu(mConnexion, xrefIndividu, true).GetSexe() == eSexeFeminin;
    return UnionTextesLoc(session, femme ? "KVLOC_ELLE_CAP_2PTS" : "KVLOC_LUI_CAP_2PTS");
  };
  return libelle(mXrefEpoux) + " " + ageLui + " - " + libelle(mXrefEpouse) + " " + ageElle;
}

// ---- Union number ----

std::string KLibUnion::StrNumeroUnionAbrege(KLibSession* session, int numero) {
  if (session == nullptr) return std::string();
  return StringWithFormat(session->GetLocalizedString("KVLOC_EVENT_NUM_UNION"), numero);
}

// ---- Couple sheet wording ----

std::string KLibUnion::StrTitreEvenementFamille(int xrefEvenement, int nameFormat, bool option1, bool option2,
                                                int nameOption, bool option4) {
  KLibSession* session = GetSession();
  auto LocDoc = [session](const char* key) {
    return session != nullptr ? session->GetLocalizedDocString(key) : std::string();
  };
  const int options = (option1 ? 1 : 0) | (option2 ? 2 : 0) | (option4 ? 4 : 0);
  auto nom = [&](int xrefIndividu) {
    return KLibIndividu(mConnexion, xrefIndividu > 0 ? xrefIndividu : 0).StrNomsAvecPrefixe(nameFormat, nameOption, options);
  };
  // " of their daughter / son / child" for the child.
  auto enfant = [&](int xrefIndividu) {
    const EKLibSexe sexe = KLibIndividu(mConnexion, xrefIndividu, true).GetSexe();
    if (sexe == eSexeFeminin) return " " + LocDoc("KVLOC_DOC_DE_LEUR_F") + " " + LocDoc("KVLOC_DOC_FILLE");
    return " " + LocDoc("KVLOC_DOC_DE_LEUR_M") + " " +
           (sexe == eSexeMasculin ? LocDoc("KVLOC_DOC_FILS") : LocDoc("KVLOC_DOC_ENFANT"));
  };

  KLibEvenement evenement(mConnexion, xrefEvenement);
  std::string texte = evenement.StrTitre(true);

  // 1. Whose event it is, and whether that owner is foreign to this union.
  int proprietaireIndividu = 0;
  int proprietaireUnion = 0;
  bool etranger = false;
  if (evenement.IsUnionEvent() && evenement.GetShared()) {
    const std::unique_ptr<KLibLienIndividuEvenementQueries> liens = KLibLienIndividuEvenementQueries::Open(mConnexion);
    const bool lesDeux = mXrefEpoux > 0 && mXrefEpouse > 0 && liens->GetLien(xrefEvenement, mXrefEpoux) > 0 &&
                         liens->GetLien(xrefEvenement, mXrefEpouse) > 0;
    if (lesDeux) {
      proprietaireUnion = mCodeID;
    } else {
      evenement.CheckXrefIndiEvtPartage();
      proprietaireIndividu = evenement.GetXrefIndiEvtPartage();
      etranger = proprietaireIndividu != mXrefEpoux && proprietaireIndividu != mXrefEpouse;
    }
  } else if (evenement.IsUnionEvent()) {
    proprietaireUnion = evenement.GetXrefUnionProprio();
    etranger = proprietaireUnion != mCodeID;
  } else {
    std::vector<int> lies;
    evenement.GetLiensIndividus(lies);
    if (!lies.empty()) {
      proprietaireIndividu = lies.front();
      etranger = !UnionTextesContains(lies, mXrefEpoux) && !UnionTextesContains(lies, mXrefEpouse);
    }
  }

  // 2. The wording.
  if (proprietaireIndividu > 0) {
    if (etranger) {
      std::vector<int> enfants;
      GetXrefEnfants(enfants, false, false);
      if (!UnionTextesContains(enfants, proprietaireIndividu)) return texte;
      texte += enfant(proprietaireIndividu);
    } else {
      texte += " " + LocDoc("KVLOC_DOC_DE");
    }
    return texte + " " + nom(proprietaireIndividu);
  }
  if (proprietaireUnion > 0) {
    const KLibUnion autre = proprietaireUnion == mCodeID ? *this : KLibUnion(mConnexion, proprietaireUnion);
    if (!etranger) {
      return texte + " " + LocDoc("KVLOC_DOC_DE") + " " + nom(autre.mXrefEpoux) + " " + LocDoc("KVLOC_DOC_ET") + " " +
             nom(autre.mXrefEpouse);
    }
    std::vector<int> enfants;
    GetXrefEnfants(enfants, false, false);
    int lenfant = 0;
    int partenaire = 0;
    if (UnionTextesContains(enfants, autre.mXrefEpoux)) {
      lenfant = autre.mXrefEpoux;
      partenaire = autre.mXrefEpouse;
    } else if (UnionTextesContains(enfants, autre.mXrefEpouse)) {
      lenfant = autre.mXrefEpouse;
      partenaire = autre.mXrefEpoux;
    }
    if (lenfant == 0) return texte;
    return texte + enfant(lenfant) + " " + nom(lenfant) + " " + LocDoc("KVLOC_DOC_AVEC") + " " + nom(partenaire);
  }
  return texte;
}
