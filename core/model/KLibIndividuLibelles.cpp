// The labels of a person: surnames, first names in their five forms, the combined labels and
// name layouts, the short dates, profession and title, and the rank among siblings. The
// surname and first-name texts come through the label cache (KLibCacheLibelles).

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/KLibCacheLibelles.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "session/KLibStrOrdinal.h"
#include "model/KLibPrenom.h"
#include "session/KLibExactWord.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"
#include "session/KLibStringUTF8.h"

namespace {

// The first-name delimiters of labels: blank, comma, parentheses, braces, brackets, the
// typographic double quotes and the straight double quote.
const char* const kIndividuLibellesDelimiters = " ,(){}[]\xE2\x80\x9C\xE2\x80\x9D\"";
// The marker that stands for the k-th comment while first names are formatted: " *%&", k+1
// dollar signs, " ".
const char* const kIndividuLibellesMarqueur = "*%&$";

bool IndividuLibellesIsDelimiter(const std::string& token) {
  static const char* const delimiters[] = {" ", ",", "(", ")", "{", "}", "[", "]", "\xE2\x80\x9C", "\xE2\x80\x9D", "\""};
  for (const char* delimiter : delimiters)
    if (token == delimiter) return true;
  return false;
}

KLibPrefsApp* IndividuLibellesPrefs(KLibSession* session) { return session != nullptr ? session->GetPrefs() : nullptr; }

}  // namespace

std::shared_ptr<KLibCacheLibelles> KLibIndividu::CacheLibelles() const {
  if (mCacheLibelles && mCacheLibelles->GetConnexion() == GetConnexion()) return mCacheLibelles;
  return std::make_shared<KLibCacheLibelles>(GetConnexion());
}

// ---- Surnames ----

std::string KLibIndividu::StrPrefixNom() { return StrNomsFlags(0x01); }

std::string KLibIndividu::StrPrefixNomSuffixe() { return StrNomsFlags(0x03); }

std::string KLibIndividu::StrNomSuffixe() { return StrNomsFlags(0x02); }

int KLibIndividu::GetXrefNomPrincipal() {
  std::vector<int> ids;
  GetXrefNoms(ids);
  return ids.empty() ? 0 : ids.front();
}

std::string KLibIndividu::StrNomPrincipal() {
  std::vector<int> ids;
  GetXrefNoms(ids);
  return ids.empty() ? std::string() : CacheLibelles()->GetNom(ids[0]).affiche;
}

std::string KLibIndividu::StrNomSecondaire() {
  std::vector<int> ids;
  GetXrefNoms(ids);
  return ids.size() < 2 ? std::string() : CacheLibelles()->GetNom(ids[1]).affiche;
}

// ---- First names ----

std::string KLibIndividu::StrPrenomsFlags(int options, int form) {
  std::shared_ptr<KLibCacheLibelles> cache = CacheLibelles();
  std::string texte;
  const int usuel = form == 2 ? GetPrenomUsuelID() : 0;
  if (usuel > 0) {
    texte = cache->GetPrenomAvecCasse(usuel);
  } else {
    // Comments are set aside behind markers, so that their words are neither cased nor
    // counted, and put back where they stood.
    texte = GetPrenoms();
    std::vector<std::string> commentaires;
    StrListeFromStrings(commentaires, texte, true, true);
    for (size_t k = 0; k < commentaires.size(); ++k) {
      if (commentaires[k].empty()) continue;
      ReplaceAllOccurences(texte, commentaires[k], " *%&" + std::string(k + 1, '$') + " ");
    }
    std::vector<std::string> tokens;
    SplitStringToVectorWithDelimiters(tokens, texte, kIndividuLibellesDelimiters);
    texte.clear();
    KLibPrefsApp* prefs = IndividuLibellesPrefs(mSession);
    int places = 0;
    bool sauterEspace = false;
    for (const std::string& token : tokens) {
      if (sauterEspace && token == " ") {
        sauterEspace = false;
        continue;
      }
      if (prefs != nullptr) {
        const std::pair<bool, std::string> exception = prefs->ApplyExceptionsPrenom(token);
        if (exception.first) {
          if (form == 0) texte += exception.second;
          continue;
        }
      }
      if (token.compare(0, 4, kIndividuLibellesMarqueur) == 0) {
        const size_t k = static_cast<size_t>(LengthUTF8(token)) - 4;
        if (k < commentaires.size()) {
          if (!texte.empty()) texte = SubstrUTF8(texte, 0, LengthUTF8(texte) - 1);
          texte += commentaires[k];
          sauterEspace = true;
        } else {
          texte += token;
        }
        continue;
      }
      if (!IndividuLibellesIsDelimiter(token)) {
        if (form == 1 || form == 2) {
          texte = cache->GetPrenomAvecCasse(token);
          break;
        }
        if (form == 4 && places > 0) break;
        if (form == 4 || (form == 3 && places > 0))
          texte += cache->GetInitialePrenom(token);
        else
          texte += cache->GetPrenomAvecCasse(token);
        ++places;
        continue;
      }
      if (token == "\"" && (form == 3 || form == 4)) continue;
      texte += token;
    }
  }

  std::string resultat;
  const std::string prefixe = GetPrefixe();
  if ((options & 0x10) != 0 && !prefixe.empty()) resultat = prefixe + " ";
  resultat += texte;
  const std::string surnom = GetSurnom();
  if ((options & 0x04) != 0 && !surnom.empty()) {
    if (!resultat.empty()) resultat += " ";
    resultat += StrDit() + " " + surnom;
  }
  return resultat;
}

std::string KLibIndividu::StrPrenoms() { return StrPrenomsFlags(0, 0); }

std::string KLibIndividu::StrPremierPrenom() { return StrPrenomsFlags(0, 1); }

std::string KLibIndividu::StrPrenomUsuel() { return StrPrenomsFlags(0, 2); }

std::string KLibIndividu::StrPremierPrenomInitiales() { return StrPrenomsFlags(0, 3); }

std::string KLibIndividu::StrPrenomsSurnom(int form) { return StrPrenomsFlags(0x04, form); }

std::string KLibIndividu::StrPrefixPrenomsSurnom(int form) { return StrPrenomsFlags(0x14, form); }

std::string KLibIndividu::StrPrenomsUsuelGuillemets() const { return GetPrenoms(); }

std::string KLibIndividu::StrDit() const {
  if (mSession == nullptr) return std::string();
  return GetSexe() == eSexeFeminin ? mSession->GetLocalizedString("KVLOC_DIT_FEM")
                                   : mSession->GetLocalizedString("KVLOC_DIT_MASC");
}

// ---- Combined labels ----

std::string KLibIndividu::StrNomPrenomsFlags(int options, int form) {
  const std::string noms = StrNomsFlags(options);
  const std::string prenoms = StrPrenomsFlags(options, form);
  EKLibOrdreNom ordre = kOrdreNomSurnamesFirst;
  if ((options & 0x08) != 0)
    ordre = kOrdreNomSurnamesFirst;
  else if ((options & 0x20) != 0)
    ordre = kOrdreNomFirstNamesFirst;
  else
    ordre = GetOrdreNom(IndividuLibellesPrefs(mSession));
  if (ordre == kOrdreNomSurnamesFirst) return prenoms.empty() ? noms : noms + " " + prenoms;
  return prenoms.empty() ? noms : prenoms + " " + noms;
}

std::string KLibIndividu::StrNomPrenoms() { return StrNomPrenomsFlags(0, 0); }

std::string KLibIndividu::StrNomPrenomsOrdreNP() { return StrNomPrenomsFlags(0x08, 0); }

std::string KLibIndividu::StrNomPrenomsOrdrePN() { return StrNomPrenomsFlags(0x20, 0); }

std::string KLibIndividu::StrNomPrenomsAlt() { return StrNomPrenomsFlags(0, 2); }

std::string KLibIndividu::StrPrefixeNomSuffixePrenomsSurnom(int form, EKLibOrdreNom order) {
  const std::string prefixe = GetPrefixe();
  const std::string debut = prefixe.empty() ? std::string() : prefixe + " ";
  const std::string prenoms = StrPrenomsSurnom(form);
  const std::string noms = StrNomSuffixe();
  if (prenoms.empty()) return debut + noms;
  if (order == kOrdreNomPreference) order = GetOrdreNom(IndividuLibellesPrefs(mSession));
  return order == kOrdreNomSurnamesFirst ? debut + noms + " " + prenoms : debut + prenoms + " " + noms;
}

std::string KLibIndividu::StrNomsAvecPrefixe(int layout, int form, int options) {
  std::shared_ptr<KLibCacheLibelles> cache = CacheLibelles();
  std::string resultat;
  const std::string prefixe = GetPrefixe();
  if ((options & 0x01) != 0 && !prefixe.empty()) resultat = prefixe + " ";

  std::string n;
  std::string p;
  std::vector<int> ids;
  GetXrefNoms(ids);
  KLibCacheLibellesNom premier;
  for (size_t i = 0; i < ids.size(); ++i) {
    const KLibCacheLibellesNom nom = cache->GetNom(ids[i]);
    if (i == 0) {
      premier = nom;
      n = nom.sansParticule;
      p = nom.particule;
    } else {
      n += " " + nom.affiche;
    }
  }
  if ((options & 0x40) != 0 && !ids.empty() && premier.variante)
    n += " (" + cache->GetNom(premier.xrefRattachement).affiche + ")";
  const std::string suffixe = GetSuffixe();
  if ((options & 0x02) != 0 && !suffixe.empty()) {
    if (!n.empty()) n += " ";
    n += suffixe;
  }
  const std::string f = StrPrenomsFlags(options, form);
  const std::string pTrim = StrTrim(p);
  switch (layout) {
    case 1: resultat += n + ", " + f + " " + p; break;
    case 2: resultat += n + " (" + f + (pTrim.empty() ? std::string() : " " + pTrim) + ")"; break;
    case 3: resultat += p + n + " " + f; break;
    case 4: resultat += p.empty() ? n : n + ", " + p; break;
    case 5: resultat += pTrim.empty() ? n : n + " (" + pTrim + ")"; break;
    case 6: resultat += p + n; break;
    default: resultat += f + " " + p + n; break;
  }
  TrimWhiteSpaces(resultat);
  return resultat;
}

// ---- Dates ----

std::string KLibIndividu::StrDatesCourtes(bool withPrivate, bool dateFlag) {
  std::string naissance;
  if (GetXrefMainEventNaissance() > 0) {
    const std::shared_ptr<KLibEvenement> evenement = withPrivate ? nullptr : GetMainEventNaissance();
    if (withPrivate || !evenement || !evenement->GetPrivate()) naissance = StrDateNaissance(9, true, dateFlag, 3);
  }
  std::string deces;
  if (GetXrefMainEventDeces() > 0) {
    const std::shared_ptr<KLibEvenement> evenement = withPrivate ? nullptr : GetMainEventDeces();
    if (withPrivate || !evenement || !evenement->GetPrivate()) deces = StrDateDeces(9, true, dateFlag, 3);
  }
  if (naissance.empty() && deces.empty()) return std::string();
  return "(" + naissance + "-" + deces + ")";
}

std::string KLibIndividu::StrNomPrenomsEtDates(int form, bool nameFirst, bool withPrivate, bool dateFlag) {
  std::string texte = StrNomPrenomsFlags(nameFirst ? 0x08 : 0, form);
  const std::string dates = StrDatesCourtes(withPrivate, dateFlag);
  if (!dates.empty()) texte += " " + dates;
  return texte;
}

std::string KLibIndividu::StrNomPrenomsAvecDates() { return StrNomPrenomsEtDates(0, false, true, false); }

std::string KLibIndividu::StrNomPrenomsDatesCourtes() { return StrNomPrenomsEtDates(0, true, true, false); }

std::string KLibIndividu::StrNomPrenomUsuelDatesCourtes() { return StrNomPrenomsEtDates(2, false, true, false); }

// ---- Other fields ----

std::string KLibIndividu::StrProfessionEtTitre() const {
  const std::string profession = GetProfession();
  const std::string titre = GetTitre();
  if (titre.empty()) return profession;
  if (profession.empty()) return titre;
  return profession + " - " + titre;
}

std::string KLibIndividu::StrProfession() const { return GetProfession(); }

int KLibIndividu::GetRangEnfant() {
  std::vector<int> freresSoeurs;
  GetXrefFreresSoeurs(freresSoeurs, true, false);
  const auto found = std::find(freresSoeurs.begin(), freresSoeurs.end(), GetCodeId());
  return found == freresSoeurs.end() ? 0 : static_cast<int>(found - freresSoeurs.begin()) + 1;
}

std::string KLibIndividu::StrRangEnfant(bool withRank) {
  if (GetXrefPere() <= 0 && GetXrefMere() <= 0) return std::string();
  if (!withRank) return StrFiliation();
  const std::string format = mSession != nullptr ? mSession->GetLocalizedDocString("KVLOC_DOC_NIEME_ENFANT") : "%s";
  return StringWithFormat(format.c_str(), StrOrdinal(mSession, GetRangEnfant()).c_str()) + " (" +
         StrToLowerUTF8(StrFiliation()) + ")";
}
