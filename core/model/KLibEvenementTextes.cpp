// Texts that an event gives of itself: type name and title, abbreviation and genealogical
// symbol, date, weekday, time and place, the one-line event text, the research state, the
// media-use word, the timeline grouping key, and the written date of documents.

#include <stdexcept>

#include "dates/KLibDate.h"
#include "model/KLibEvenementFields.h"
#include "model/KLibIndividu.h"
#include "model/KLibLieu.h"
#include "model/KLibNote.h"
#include "model/KLibSubdivision.h"
#include "model/KLibSubdivisionQueries.h"
#include "model/KLibUnion.h"
#include "model/KLibEvenementQueries.h"
#include "session/KLibLog.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"

namespace {

// U+2022, the mark of the types without a symbol of their own.
const char kEvenementTextesPuce[] = "\xE2\x80\xA2";

// Symbols and abbreviation of the types that have them. An entry that begins with "KVLOC_" is
// a key of the common table.
struct EvenementTextesType {
  int type;
  const char* symbole;       // styles 2 and 4
  const char* symboleHtml;   // style 8
  const char* symboleSimple; // styles 6 and 7
  const char* abreviation;
};

const EvenementTextesType kEvenementTextesTypes[] = {
    {4, "\xC2\xB0", "&ordm;", "\xC2\xB0", "KVLOC_ABREVIATION_NAISSANCE"},
    {6, "(\xE2\x80\xA0)", "(&dagger;)", "[]", "KVLOC_ABREVIATION_INHUMATION"},
    {8, "KVLOC_SYMBOLE_BAPTEME", "KVLOC_SYMBOLE_BAPTEME", "~~", "KVLOC_ABREVIATION_BAPTEME"},
    {12, "\xE2\x80\xA0", "&dagger;", "+", "KVLOC_ABREVIATION_DECES"},
    {59, "KVLOC_SYMBOLE_MARIAGE_CONTRAT", "KVLOC_SYMBOLE_MARIAGE_CONTRAT", "KVLOC_SYMBOLE_MARIAGE_CONTRAT",
     "KVLOC_ABREVIATION_CONTRAT_MARIAGE"},
    {61, "KVLOC_SYMBOLE_MARIAGE_CIVIL", "KVLOC_SYMBOLE_MARIAGE_CIVIL", "oo", "KVLOC_ABREVIATION_MARIAGE"},
    {68, "KVLOC_SYMBOLE_MARIAGE_RELIGIEUX", "KVLOC_SYMBOLE_MARIAGE_RELIGIEUX", "ooR",
     "KVLOC_ABREVIATION_MARIAGE_RELIGIEUX"},
    {69, "KVLOC_SYMBOLE_MAIN_EVENT_UNION", "KVLOC_SYMBOLE_MAIN_EVENT_UNION", "oo",
     "KVLOC_ABREVIATION_MAIN_EVENT_UNION"},
};

const EvenementTextesType* EvenementTextesTypeOf(int type) {
  for (const EvenementTextesType& entry : kEvenementTextesTypes)
    if (entry.type == type) return &entry;
  return nullptr;
}

// The entry itself, or the localised text when it is a key.
std::string EvenementTextesEntry(KLibSession* session, const char* entry) {
  const std::string text = entry;
  if (text.compare(0, 5, "KVLOC") != 0 || text.size() < 6 || text[5] != '_') return text;
  return session != nullptr ? session->GetLocalizedString(text) : std::string();
}

std::string EvenementTextesLoc(const char* key, KLibSession* session) {
  return session != nullptr ? session->GetLocalizedString(key) : std::string();
}

std::string EvenementTextesLocDoc(const char* key, KLibSession* session) {
  return session != nullptr ? session->GetLocalizedDocString(key) : std::string();
}

// The weekday text of a date (format 10, or 5 for French republican and Hebrew dates).
std::string EvenementTextesJourSemaine(KLibSession* session, const std::string& dateGed) {
  const KLibDate date(session, dateGed);
  const int format = date.IsFrenchRepublican() || date.IsHebrew() ? 5 : 10;
  return date.GetString(format, false, true);
}

// The position of the day "1" of a first day of the month in text, searched from start:
// "1 ", else the digit of " 1 "; npos when neither is there.
size_t EvenementTextesPremierJour(const std::string& text, size_t start) {
  const size_t alone = text.find("1 ", start);
  if (alone != std::string::npos) return alone;
  const size_t inside = text.find(" 1 ", start);
  return inside == std::string::npos ? std::string::npos : inside + 1;
}

// The label of a person of the event: (ordreNP, avecDates) choose surname first and dates.
std::string EvenementTextesLibelle(KLibDatabaseFiler* connexion, int xrefIndividu, bool ordreNP, bool avecDates) {
  KLibIndividu individu(connexion, xrefIndividu);
  if (ordreNP) return avecDates ? individu.StrNomPrenomsDatesCourtes() : individu.StrNomPrenomsOrdreNP();
  return avecDates ? individu.StrNomPrenomsAvecDates() : individu.StrNomPrenoms();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Titles, abbreviations and symbols

std::string KLibEvenementFields::StrTitre(bool capitale) const {
  std::string titre = GetTitre();
  if (titre.empty()) return StrTypeEvenement(GetSession(), GetEventType(), capitale);
  if (capitale) CapitalizeFirstLetterUTF8(titre);
  return titre;
}

std::string KLibEvenementFields::StrTitreEtType(bool typeDAbord) const {
  const std::string titre = GetTitre();
  if (titre.empty()) return StrTitre(true);
  const std::string type = StrTypeEvenement(GetSession(), GetEventType(), true);
  return typeDAbord ? type + " (" + titre + ")" : titre + " (" + type + ")";
}

std::string KLibEvenementFields::StrAbreviation(bool marqueParDefaut) const {
  const EvenementTextesType* entry = EvenementTextesTypeOf(GetEventType());
  if (entry != nullptr) return EvenementTextesEntry(GetSession(), entry->abreviation);
  return marqueParDefaut ? kEvenementTextesPuce : "";
}

std::string KLibEvenementFields::StrSymbole(int symboleGen) const {
  KLibSession* session = GetSession();
  const EvenementTextesType* entry = EvenementTextesTypeOf(GetEventType());
  switch (symboleGen) {
    case 0:
    case 1: {
      const std::string text = symboleGen == 0 ? StrTitre(true) : StrAbreviation(false);
      if (text.empty()) return text;
      return text + EvenementTextesLoc("KVLOC_ABREVIATION_EVENT_2PTS", session);
    }
    case 2:
      return entry != nullptr ? EvenementTextesEntry(session, entry->symbole) : "";
    case 4:
      return entry != nullptr ? EvenementTextesEntry(session, entry->symbole) : kEvenementTextesPuce;
    case 5:
      return StrAbreviation(true);
    case 6:
      return entry != nullptr ? EvenementTextesEntry(session, entry->symboleSimple) : "";
    case 7:
      return entry != nullptr ? EvenementTextesEntry(session, entry->symboleSimple) : kEvenementTextesPuce;
    case 8:
      return entry != nullptr ? EvenementTextesEntry(session, entry->symboleHtml) : "";
    default:
      return "";
  }
}

std::string KLibEvenementFields::StrRechercheActe() const {
  KLibSession* session = GetSession();
  switch (GetRechercheActe()) {
    case kRechercheActeNePasRechercher:
      return EvenementTextesLoc("KVLOC_EVENEMENT_RECHERCHER_ACTE_NON", session);
    case kRechercheActeARechercher:
      return EvenementTextesLoc("KVLOC_EVENEMENT_RECHERCHER_ACTE_OUI", session);
    case kRechercheActeIntrouvable:
      return EvenementTextesLoc("KVLOC_EVENEMENT_ACTE_INTROUVABLE", session);
    case kRechercheActeEnCours:
      return EvenementTextesLoc("KVLOC_EVENEMENT_ACTE_EN_COURS", session);
  }
  return "";
}

// ---------------------------------------------------------------------------------------------
// Date, time and place

std::string KLibEvenementFields::StrDate(int format, bool withCalendar, bool enGregorien, int symboleGen) const {
  if (GetCodeId() == 0) return "";
  std::string symbole = StrSymbole(symboleGen);
  if (!symbole.empty()) symbole += " ";
  const std::string dateGed = GetDateGed();
  if (dateGed.empty()) return symbole;
  const KLibDate date(GetSession(), dateGed);
  return symbole + date.GetString(format, withCalendar, enGregorien);
}

std::string KLibEvenementFields::StrDateSlashUnChiffre() const { return StrDate(1, true, false, 3); }

std::string KLibEvenementFields::StrSymboleAnnee() const { return StrDate(9, true, false, 3); }

std::string KLibEvenementFields::StrJourSemaine(bool entreParentheses, bool /*unused*/) const {
  const KLibDate date(GetSession(), GetDateGed());
  const int format = date.IsFrenchRepublican() || date.IsHebrew() ? 5 : 10;
  const std::string jour = StrDate(format, false, true, 3);
  if (!entreParentheses) return jour;
  return jour.empty() ? "" : StringWithFormat("(%s)", jour.c_str());
}

std::string KLibEvenementFields::StrHeure() const {
  KLibDate date(GetSession(), "1954");
  date.SetTimeGed(GetTimeGed());
  return date.GetTimeGed();
}

std::string KLibEvenementFields::StrLieu(int layout, int intitule, bool withSubdivision) const {
  std::string lieu;
  if (GetXrefLieu() > 0) lieu = KLibLieu(mConnexion, GetXrefLieu()).StrLieu(layout, intitule);
  if (!withSubdivision) return lieu;
  std::string titre;
  if (GetXrefSubdivision() > 0) {
    KLibSubdivision subdivision(mConnexion, 0);
    KLibSubdivisionQueries::Open(mConnexion)->Load(subdivision, GetXrefSubdivision());
    titre = StrTrim(subdivision.GetTitre());
  }
  if (titre.empty()) return lieu;
  if (lieu.empty()) return titre;
  return intitule == 1 ? lieu + ", " + titre : titre + " - " + lieu;
}

std::string KLibEvenementFields::StrEvenement(int formatDate, bool withCalendar, bool enGregorien, int formatLieu,
                                              int symboleGen, bool withSubdivision) const {
  if (GetCodeId() == 0) return "";
  const std::string date = StrDate(formatDate, withCalendar, enGregorien, 3);
  const std::string lieu = StrLieu(formatLieu, 0, withSubdivision);
  std::string texte = date;
  if (texte.empty())
    texte = lieu;
  else if (!lieu.empty())
    texte += " - " + lieu;
  const std::string symbole = StrSymbole(symboleGen);
  return symbole.empty() ? texte : symbole + " " + texte;
}

bool KLibEvenementFields::IsLocalized() const {
  if (GetXrefLieu() > 0 && KLibLieu(mConnexion, GetXrefLieu()).IsLocalized()) return true;
  if (GetXrefSubdivision() > 0 && KLibSubdivision(mConnexion, GetXrefSubdivision()).IsLocalized()) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Media use and timeline key

std::string KLibEvenementFields::StrUtilisationMedia() const {
  return IsFact() ? EvenementTextesLoc("KVLOC_MEDIA_UTILISATION_RUB_PERSO", GetSession())
                  : EvenementTextesLoc("KVLOC_MEDIA_UTILISATION_EVENT", GetSession());
}

std::string KLibEvenementFields::StrUtilisationMediaDetail() const {
  if (!IsSharedEvent()) return StringWithFormat("%s - %s", StrTitreEtType(false).c_str(), StrPartage(false, 0).c_str());
  std::vector<int> individus;
  KLibEvenementQueries::Open(mConnexion)->GetIndividusOfEvenement(individus, GetCodeId(), 0, true);
  std::string texte;
  for (size_t i = 0; i < individus.size(); ++i) {
    if (i == 9) {
      texte += " & ...";
      break;
    }
    const std::string libelle = EvenementTextesLibelle(mConnexion, individus[i], false, true);
    texte += i == 0 ? StringWithFormat("%s - %s", StrTitreEtType(false).c_str(), libelle.c_str())
                    : StringWithFormat(" & %s", libelle.c_str());
  }
  return texte;
}

// ---------------------------------------------------------------------------------------------
// Persons of the event and tooltip

std::string KLibEvenementFields::StrProprietaires(bool ordreNP, bool avecDates, int maxNoms) const {
  const std::unique_ptr<KLibEvenementQueries> requete = KLibEvenementQueries::Open(mConnexion);
  if (IsSharedEvent()) {
    std::vector<int> individus;
    requete->GetIndividusOfEvenement(individus, GetCodeId(), 0, true);
    const int nombre = static_cast<int>(individus.size());
    const bool limite = maxNoms >= 2 && maxNoms < nombre;
    const int ecrits = limite ? maxNoms - 1 : nombre;
    std::string texte;
    for (int i = 0; i < ecrits; ++i) {
      if (i > 0) texte += " & ";
      texte += EvenementTextesLibelle(mConnexion, individus[static_cast<size_t>(i)], ordreNP, avecDates);
    }
    if (limite) {
      const std::string autres = EvenementTextesLoc("KVLOC_SHARED_NB_AUTRES_REDAC", GetSession());
      texte += " & " + StringWithFormat(autres, nombre - maxNoms + 1);
    }
    return texte;
  }
  if (!IsUnionEvent()) {
    std::vector<int> proprietaires;
    requete->GetProprietaires(GetCodeId(), proprietaires);
    std::string texte;
    for (int xrefIndividu : proprietaires)
      if (xrefIndividu > 0) texte += EvenementTextesLibelle(mConnexion, xrefIndividu, ordreNP, avecDates);
    return texte;
  }
  const KLibUnion unionProprio(mConnexion, GetXrefUnionProprio());
  const std::string epoux = EvenementTextesLibelle(mConnexion, unionProprio.GetXrefEpoux(), ordreNP, avecDates);
  const std::string epouse = EvenementTextesLibelle(mConnexion, unionProprio.GetXrefEpouse(), ordreNP, avecDates);
  return StringWithFormat("%s & %s", epoux.c_str(), epouse.c_str());
}

std::string KLibEvenementFields::StrPartage(bool ordreNP, int maxNoms) const {
  return StrProprietaires(ordreNP, true, maxNoms);
}

std::string KLibEvenementFields::StrTooltip(int xrefIndividu) {
  KLibSession* session = GetSession();
  std::string entete;
  if (IsUnionEvent()) {
    std::vector<int> proprietaires;
    KLibEvenementQueries::Open(mConnexion)->GetProprietaires(GetCodeId(), proprietaires);
    const int xrefUnion = proprietaires.empty() ? GetXrefUnionProprio() : proprietaires.front();
    const KLibUnion unionProprio(mConnexion, xrefUnion);
    int xrefConjoint = 0;
    if (xrefIndividu > 0 && xrefIndividu == unionProprio.GetXrefEpouse())
      xrefConjoint = unionProprio.GetXrefEpoux();
    else if (xrefIndividu > 0 && xrefIndividu == unionProprio.GetXrefEpoux())
      xrefConjoint = unionProprio.GetXrefEpouse();
    KLibIndividu individu(mConnexion, xrefIndividu);
    KLibIndividu conjoint(mConnexion, 0);
    if (xrefConjoint > 0) conjoint.LoadPartiel(xrefConjoint);
    const std::string format = EvenementTextesLoc("KVLOC_EVENEMENT_TOOLTIP_UNION_AVEC", session);
    entete = StringWithFormat(format, individu.GetNumeroUnion(xrefUnion),
                              conjoint.StrNomPrenomsEtDates(0, false, true, false).c_str()) +
             "\n";
  }
  std::string corps;
  if (IsFact() && !GetCause().empty()) corps = "\n" + GetCause();
  std::string dateLieu = StrDate(7, true, false, 3);
  const std::string lieu = StrLieu(17, 0, false);
  if (!lieu.empty()) dateLieu += (dateLieu.empty() ? "" : " - ") + lieu;
  if (!dateLieu.empty()) corps += "\n" + dateLieu;
  if (GetXrefNote() > 0) {
    const std::shared_ptr<KLibNote> note = GetNote();
    if (note && !note->GetNotePlain().empty())
      corps += "\n\n" + EvenementTextesLoc("KVLOC_EVENEMENT_TOOLTIP_NOTE", session) + "\n" + note->GetTexteAbrege(255);
  }
  return entete + StrTitreEtType(false) + corps;
}

std::string KLibEvenementFields::MakeEventTypeUniqueKey(int type, const std::string& texte) {
  std::string key = StringWithFormat("%d", type);
  if (!texte.empty()) key += StringWithFormat("-%s", texte.c_str());
  return key;
}

std::string KLibEvenementFields::GetEventTypeUniqueKey() const {
  const std::string titre = GetTitre();
  return MakeEventTypeUniqueKey(GetEventType(), titre.empty() ? StrTitre(true) : titre);
}

// ---------------------------------------------------------------------------------------------
// Written date

std::string KLibEvenementFields::DateRedigee(int format, bool enGregorien) const {
  const std::string dateGed = GetDateGed();
  if (dateGed.empty() || IsFact()) return "";
  KLibSession* session = GetSession();
  try {
    KLibDate date(session, dateGed);
    // A calculated date is written as a plain one.
    if (date.GetKeyword() == kDateKeywordCalculated) date.SetKeyword(kDateKeywordNone);
    std::string texte = date.GetString(format, false, enGregorien);
    date.SetPhrase(std::string());
    const std::string ged = date.GetString(11, false, enGregorien);

    const bool avecJour = !EvenementTextesJourSemaine(session, dateGed).empty() && format != 9;
    std::string langue;
    if (session != nullptr && session->GetPrefs() != nullptr) langue = session->GetPrefs()->CurrentAppLanguage();
    // In French the formatter already writes the first day "1er".
    const bool ordinal = langue != "fr" && format >= 5 && format <= 8;
    const bool formatMots = format >= 5 && format <= 7;
    const std::string premier = EvenementTextesLocDoc("KVLOC_DOC_1ER_DATE", session);
    const std::string approx = EvenementTextesLocDoc("KVLOC_DOC_LE_JOUR_APPROX", session);
    // Replaces the day "1" found from start by the localised first day.
    auto remplacePremier = [&](size_t start) {
      const size_t position = EvenementTextesPremierJour(texte, start);
      if (position != std::string::npos) texte.replace(position, 2, premier);
    };

    if (!date.HasKeyword()) {
      if (avecJour) {
        if (ordinal && KLibDate(session, ged).GetDay() == 1) remplacePremier(0);
        texte = EvenementTextesLocDoc("KVLOC_DOC_LE_JOUR", session) + texte;
      } else if (date.GetMonth() > 0) {
        texte = EvenementTextesLocDoc("KVLOC_DOC_EN_MOIS", session) + texte;
      } else {
        texte = EvenementTextesLocDoc("KVLOC_DOC_EN_ANNEE", session) + texte;
      }
      return StrTrim(texte);
    }

    if (ged.compare(0, 4, "BET ") == 0) {
      const size_t et = ged.find(" AND ");
      if (et == std::string::npos || et < 4) throw std::out_of_range("range without AND");
      const KLibDate debut(session, ged.substr(4, et - 4));
      const KLibDate fin(session, ged.substr(et + 5));
      const std::string entre = EvenementTextesLocDoc("KVLOC_DOC_ENTRE_DATE", session);
      const std::string andDate = EvenementTextesLocDoc("KVLOC_DOC_AND_DATE", session);

      const std::string cherche1 = formatMots ? entre : "<> ";
      if (!cherche1.empty() && texte.find(cherche1) != std::string::npos) {
        if (debut.GetDay() > 0 && format != 9) {
          if (ordinal && debut.GetDay() == 1) remplacePremier(0);
          texte.replace(texte.find(cherche1), cherche1.size(), entre + approx);
        } else {
          texte.replace(texte.find(cherche1), cherche1.size(), entre);
        }
      }
      const std::string cherche2 = formatMots ? andDate : " & ";
      const size_t position = cherche2.empty() ? std::string::npos : texte.find(cherche2);
      if (position != std::string::npos) {
        if (fin.GetDay() > 0 && format != 9) {
          if (ordinal && fin.GetDay() == 1) remplacePremier(position + cherche2.size());
          texte.replace(position, cherche2.size(), andDate + approx);
        } else {
          texte.replace(position, cherche2.size(), andDate);
        }
      }
      return texte;
    }

    std::string mot;
    const char* symbole = nullptr;
    if (ged.compare(0, 4, "AFT ") == 0) {
      mot = EvenementTextesLocDoc("KVLOC_DOC_AFTER", session);
      symbole = "> ";
    } else if (ged.compare(0, 4, "BEF ") == 0) {
      mot = EvenementTextesLocDoc("KVLOC_DOC_BEFORE", session);
      symbole = "< ";
    } else if (ged.compare(0, 4, "ABT ") == 0) {
      mot = EvenementTextesLocDoc("KVLOC_DOC_ABOUT", session);
      symbole = "~ ";
    }
    if (symbole == nullptr) return texte;  // EST, FROM, TO: as the formatter wrote it
    const std::string cherche = formatMots ? mot : symbole;
    if (cherche.empty() || texte.find(cherche) == std::string::npos) return texte;
    if (avecJour) {
      if (ordinal && KLibDate(session, ged.substr(4)).GetDay() == 1) remplacePremier(0);
      texte.replace(texte.find(cherche), cherche.size(), mot + approx);
    } else {
      texte.replace(texte.find(cherche), cherche.size(), mot);
    }
    return texte;
  } catch (const std::exception&) {
    KLIB_LOG(1, "KLibEvenement", "Impossible de rédiger la date : %s", dateGed.c_str());
    return dateGed;
  }
}
