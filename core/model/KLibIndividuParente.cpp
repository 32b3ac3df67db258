// Kinship and link-type wording of the person record (see KLibIndividu.h).

#include <algorithm>
#include <cstdlib>

#include "session/KLibStrOrdinal.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienIndividuEvenement.h"
#include "model/KLibUnion.h"
#include "model/KLibIndividuQueries.h"
#include "model/KLibLienIndividuEvenementQueries.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"

namespace {

// Keys of the link types 1 to 18, per type: short form sense 1 (masculine,
// feminine), sense 2 (masculine, feminine), then the written form in the same
// order.
const char* const kIndividuParenteLienTypeKeys[18][8] = {
    {"KVLOC_LIEN_TYPE_AIEUL_SENS1_MASC", "KVLOC_LIEN_TYPE_AIEUL_SENS1_FEM", "KVLOC_LIEN_TYPE_AIEUL_SENS2_MASC",
     "KVLOC_LIEN_TYPE_AIEUL_SENS2_FEM", "KVLOC_LIEN_TYPE_REDAC_AIEUL_SENS1_MASC",
     "KVLOC_LIEN_TYPE_REDAC_AIEUL_SENS1_FEM", "KVLOC_LIEN_TYPE_REDAC_AIEUL_SENS2_MASC",
     "KVLOC_LIEN_TYPE_REDAC_AIEUL_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_AMI_SENS1_MASC", "KVLOC_LIEN_TYPE_AMI_SENS1_FEM", "KVLOC_LIEN_TYPE_AMI_SENS2_MASC",
     "KVLOC_LIEN_TYPE_AMI_SENS2_FEM", "KVLOC_LIEN_TYPE_REDAC_AMI_SENS1_MASC", "KVLOC_LIEN_TYPE_REDAC_AMI_SENS1_FEM",
     "KVLOC_LIEN_TYPE_REDAC_AMI_SENS2_MASC", "KVLOC_LIEN_TYPE_REDAC_AMI_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_BEAUFRERE_SENS1_MASC", "KVLOC_LIEN_TYPE_BEAUFRERE_SENS1_FEM",
     "KVLOC_LIEN_TYPE_BEAUFRERE_SENS2_MASC", "KVLOC_LIEN_TYPE_BEAUFRERE_SENS2_FEM",
     "KVLOC_LIEN_TYPE_REDAC_BEAUFRERE_SENS1_MASC", "KVLOC_LIEN_TYPE_REDAC_BEAUFRERE_SENS1_FEM",
     "KVLOC_LIEN_TYPE_REDAC_BEAUFRERE_SENS2_MASC", "KVLOC_LIEN_TYPE_REDAC_BEAUFRERE_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_BEAUPERE_SENS1_MASC", "KVLOC_LIEN_TYPE_BEAUPERE_SENS1_FEM", "KVLOC_LIEN_TYPE_BEAUPERE_SENS2_MASC",
     "KVLOC_LIEN_TYPE_BEAUPERE_SENS2_FEM", "KVLOC_LIEN_TYPE_REDAC_BEAUPERE_SENS1_MASC",
     "KVLOC_LIEN_TYPE_REDAC_BEAUPERE_SENS1_FEM", "KVLOC_LIEN_TYPE_REDAC_BEAUPERE_SENS2_MASC",
     "KVLOC_LIEN_TYPE_REDAC_BEAUPERE_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_CONSANGUIN_SENS1_MASC", "KVLOC_LIEN_TYPE_CONSANGUIN_SENS1_FEM",
     "KVLOC_LIEN_TYPE_CONSANGUIN_SENS2_MASC", "KVLOC_LIEN_TYPE_CONSANGUIN_SENS2_FEM",
     "KVLOC_LIEN_TYPE_REDAC_CONSANGUIN_SENS1_MASC", "KVLOC_LIEN_TYPE_REDAC_CONSANGUIN_SENS1_FEM",
     "KVLOC_LIEN_TYPE_REDAC_CONSANGUIN_SENS2_MASC", "KVLOC_LIEN_TYPE_REDAC_CONSANGUIN_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_COUSIN_SENS1_MASC", "KVLOC_LIEN_TYPE_COUSIN_SENS1_FEM", "KVLOC_LIEN_TYPE_COUSIN_SENS2_MASC",
     "KVLOC_LIEN_TYPE_COUSIN_SENS2_FEM", "KVLOC_LIEN_TYPE_REDAC_COUSIN_SENS1_MASC",
     "KVLOC_LIEN_TYPE_REDAC_COUSIN_SENS1_FEM", "KVLOC_LIEN_TYPE_REDAC_COUSIN_SENS2_MASC",
     "KVLOC_LIEN_TYPE_REDAC_COUSIN_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_DOUBLON_SENS1_MASC", "KVLOC_LIEN_TYPE_DOUBLON_SENS1_FEM", "KVLOC_LIEN_TYPE_DOUBLON_SENS2_MASC",
     "KVLOC_LIEN_TYPE_DOUBLON_SENS2_FEM", "KVLOC_LIEN_TYPE_REDAC_DOUBLON_SENS1_MASC",
     "KVLOC_LIEN_TYPE_REDAC_DOUBLON_SENS1_FEM", "KVLOC_LIEN_TYPE_REDAC_DOUBLON_SENS2_MASC",
     "KVLOC_LIEN_TYPE_REDAC_DOUBLON_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_FRERE_SENS1_MASC", "KVLOC_LIEN_TYPE_FRERE_SENS1_FEM", "KVLOC_LIEN_TYPE_FRERE_SENS2_MASC",
     "KVLOC_LIEN_TYPE_FRERE_SENS2_FEM", "KVLOC_LIEN_TYPE_REDAC_FRERE_SENS1_MASC",
     "KVLOC_LIEN_TYPE_REDAC_FRERE_SENS1_FEM", "KVLOC_LIEN_TYPE_REDAC_FRERE_SENS2_MASC",
     "KVLOC_LIEN_TYPE_REDAC_FRERE_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_JUMEAU_SENS1_MASC", "KVLOC_LIEN_TYPE_JUMEAU_SENS1_FEM", "KVLOC_LIEN_TYPE_JUMEAU_SENS2_MASC",
     "KVLOC_LIEN_TYPE_JUMEAU_SENS2_FEM", "KVLOC_LIEN_TYPE_REDAC_JUMEAU_SENS1_MASC",
     "KVLOC_LIEN_TYPE_REDAC_JUMEAU_SENS1_FEM", "KVLOC_LIEN_TYPE_REDAC_JUMEAU_SENS2_MASC",
     "KVLOC_LIEN_TYPE_REDAC_JUMEAU_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_HERITIER_SENS1_MASC", "KVLOC_LIEN_TYPE_HERITIER_SENS1_FEM", "KVLOC_LIEN_TYPE_HERITIER_SENS2_MASC",
     "KVLOC_LIEN_TYPE_HERITIER_SENS2_FEM", "KVLOC_LIEN_TYPE_REDAC_HERITIER_SENS1_MASC",
     "KVLOC_LIEN_TYPE_REDAC_HERITIER_SENS1_FEM", "KVLOC_LIEN_TYPE_REDAC_HERITIER_SENS2_MASC",
     "KVLOC_LIEN_TYPE_REDAC_HERITIER_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_ONCLE_SENS1_MASC", "KVLOC_LIEN_TYPE_ONCLE_SENS1_FEM", "KVLOC_LIEN_TYPE_ONCLE_SENS2_MASC",
     "KVLOC_LIEN_TYPE_ONCLE_SENS2_FEM", "KVLOC_LIEN_TYPE_REDAC_ONCLE_SENS1_MASC",
     "KVLOC_LIEN_TYPE_REDAC_ONCLE_SENS1_FEM", "KVLOC_LIEN_TYPE_REDAC_ONCLE_SENS2_MASC",
     "KVLOC_LIEN_TYPE_REDAC_ONCLE_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_PARENT_SENS1_MASC", "KVLOC_LIEN_TYPE_PARENT_SENS1_FEM", "KVLOC_LIEN_TYPE_PARENT_SENS2_MASC",
     "KVLOC_LIEN_TYPE_PARENT_SENS2_FEM", "KVLOC_LIEN_TYPE_REDAC_PARENT_SENS1_MASC",
     "KVLOC_LIEN_TYPE_REDAC_PARENT_SENS1_FEM", "KVLOC_LIEN_TYPE_REDAC_PARENT_SENS2_MASC",
     "KVLOC_LIEN_TYPE_REDAC_PARENT_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_RECONNU_SENS1_MASC", "KVLOC_LIEN_TYPE_RECONNU_SENS1_FEM", "KVLOC_LIEN_TYPE_RECONNU_SENS2_MASC",
     "KVLOC_LIEN_TYPE_RECONNU_SENS2_FEM", "KVLOC_LIEN_TYPE_REDAC_RECONNU_SENS1_MASC",
     "KVLOC_LIEN_TYPE_REDAC_RECONNU_SENS1_FEM", "KVLOC_LIEN_TYPE_REDAC_RECONNU_SENS2_MASC",
     "KVLOC_LIEN_TYPE_REDAC_RECONNU_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_TUTEUR_SENS1_MASC", "KVLOC_LIEN_TYPE_TUTEUR_SENS1_FEM", "KVLOC_LIEN_TYPE_TUTEUR_SENS2_MASC",
     "KVLOC_LIEN_TYPE_TUTEUR_SENS2_FEM", "KVLOC_LIEN_TYPE_REDAC_TUTEUR_SENS1_MASC",
     "KVLOC_LIEN_TYPE_REDAC_TUTEUR_SENS1_FEM", "KVLOC_LIEN_TYPE_REDAC_TUTEUR_SENS2_MASC",
     "KVLOC_LIEN_TYPE_REDAC_TUTEUR_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_AUTRE_SENS1_MASC", "KVLOC_LIEN_TYPE_AUTRE_SENS1_FEM", "KVLOC_LIEN_TYPE_AUTRE_SENS2_MASC",
     "KVLOC_LIEN_TYPE_AUTRE_SENS2_FEM", "KVLOC_LIEN_TYPE_REDAC_AUTRE_SENS1_MASC",
     "KVLOC_LIEN_TYPE_REDAC_AUTRE_SENS1_FEM", "KVLOC_LIEN_TYPE_REDAC_AUTRE_SENS2_MASC",
     "KVLOC_LIEN_TYPE_REDAC_AUTRE_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_PARENT_ADOPTIF_SENS1_MASC", "KVLOC_LIEN_TYPE_PARENT_ADOPTIF_SENS1_FEM",
     "KVLOC_LIEN_TYPE_PARENT_ADOPTIF_SENS2_MASC", "KVLOC_LIEN_TYPE_PARENT_ADOPTIF_SENS2_FEM",
     "KVLOC_LIEN_TYPE_REDAC_PARENT_ADOPTIF_SENS1_MASC", "KVLOC_LIEN_TYPE_REDAC_PARENT_ADOPTIF_SENS1_FEM",
     "KVLOC_LIEN_TYPE_REDAC_PARENT_ADOPTIF_SENS2_MASC", "KVLOC_LIEN_TYPE_REDAC_PARENT_ADOPTIF_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_PARENT_BIOLOGIQUE_SENS1_MASC", "KVLOC_LIEN_TYPE_PARENT_BIOLOGIQUE_SENS1_FEM",
     "KVLOC_LIEN_TYPE_PARENT_BIOLOGIQUE_SENS2_MASC", "KVLOC_LIEN_TYPE_PARENT_BIOLOGIQUE_SENS2_FEM",
     "KVLOC_LIEN_TYPE_REDAC_PARENT_BIOLOGIQUE_SENS1_MASC", "KVLOC_LIEN_TYPE_REDAC_PARENT_BIOLOGIQUE_SENS1_FEM",
     "KVLOC_LIEN_TYPE_REDAC_PARENT_BIOLOGIQUE_SENS2_MASC", "KVLOC_LIEN_TYPE_REDAC_PARENT_BIOLOGIQUE_SENS2_FEM"},
    {"KVLOC_LIEN_TYPE_EMPLOYEUR_SENS1_MASC", "KVLOC_LIEN_TYPE_EMPLOYEUR_SENS1_FEM",
     "KVLOC_LIEN_TYPE_EMPLOYEUR_SENS2_MASC", "KVLOC_LIEN_TYPE_EMPLOYEUR_SENS2_FEM",
     "KVLOC_LIEN_TYPE_REDAC_EMPLOYEUR_SENS1_MASC", "KVLOC_LIEN_TYPE_REDAC_EMPLOYEUR_SENS1_FEM",
     "KVLOC_LIEN_TYPE_REDAC_EMPLOYEUR_SENS2_MASC", "KVLOC_LIEN_TYPE_REDAC_EMPLOYEUR_SENS2_FEM"},
};

enum IndividuParenteKeyColumn { kParenteSens1 = 0, kParenteSens2 = 2, kParenteRedacSens1 = 4, kParenteRedacSens2 = 6 };

bool IndividuParenteContains(const std::vector<int>& list, int value) {
  return value > 0 && std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Link types

namespace {

std::string IndividuParenteLienType(KLibSession* session, int sexe, int type, int column) {
  if (session == nullptr || type < 1 || type > 18) return std::string();
  return session->GetLocalizedString(kIndividuParenteLienTypeKeys[type - 1][column + (sexe == 'f' ? 1 : 0)]);
}

}  // namespace

std::string KLibIndividu::StrLienTypeSens1(int type) const {
  return IndividuParenteLienType(mSession, GetSexe(), type, kParenteSens1);
}

std::string KLibIndividu::StrLienTypeSens2(int type) const {
  return IndividuParenteLienType(mSession, GetSexe(), type, kParenteSens2);
}

std::string KLibIndividu::StrLienTypeRedacSens1(int type) const {
  return IndividuParenteLienType(mSession, GetSexe(), type, kParenteRedacSens1);
}

std::string KLibIndividu::StrLienTypeRedacSens2(int type) const {
  return IndividuParenteLienType(mSession, GetSexe(), type, kParenteRedacSens2);
}

// ---------------------------------------------------------------------------------------------
// Kinship wording of the documents

std::string KLibIndividu::StrParenteDocument(int xrefEvenement, int layout, bool withPrefix, bool withSuffix, int form,
                                             bool withNickname) {
  KLibSession* session = mSession;
  auto locDoc = [session](const char* key) {
    return session != nullptr ? session->GetLocalizedDocString(key) : std::string();
  };
  const int options = (withPrefix ? 0x01 : 0) + (withSuffix ? 0x02 : 0) + (withNickname ? 0x04 : 0);
  auto nameOf = [&](KLibIndividu& person) { return person.StrNomsAvecPrefixe(layout, form, options); };
  const bool herDocument = GetSexe() == eSexeFeminin;
  // "of his / of her" before a relation word, agreed with the relative and with
  // this person.
  auto possessive = [&](int relativeSexe) {
    if (relativeSexe == eSexeFeminin)
      return herDocument ? locDoc("KVLOC_DOC_DE_SA_HER") : locDoc("KVLOC_DOC_DE_SA_HIS");
    return herDocument ? locDoc("KVLOC_DOC_DE_SON_HER") : locDoc("KVLOC_DOC_DE_SON_HIS");
  };
  auto childWord = [&](int childSexe) {
    if (childSexe == eSexeFeminin) return locDoc("KVLOC_DOC_FILLE");
    if (childSexe == eSexeMasculin) return locDoc("KVLOC_DOC_FILS");
    return locDoc("KVLOC_DOC_ENFANT");
  };

  KLibEvenement evenement(mConnexion, xrefEvenement);
  std::string text = evenement.StrTitre(true);
  const std::unique_ptr<KLibIndividuQueries> requete = KLibIndividuQueries::Open(mConnexion);

  if (evenement.IsUnionEvent()) {
    KLibUnion couple(mConnexion, evenement.GetXrefUnionProprio());
    const int epoux = couple.GetXrefEpoux();
    const int epouse = couple.GetXrefEpouse();
    if (mCodeID != 0 && (mCodeID == epoux || mCodeID == epouse)) {
      KLibIndividu other(mConnexion, mCodeID == epoux ? epouse : epoux);
      text += " " + locDoc("KVLOC_DOC_AVEC") + " " + nameOf(other);
    } else {
      std::vector<int> enfants;
      requete->GetEnfants(enfants, mCodeID);
      int child = 0;
      int partner = 0;
      if (IndividuParenteContains(enfants, epoux)) {
        child = epoux;
        partner = epouse;
      } else if (IndividuParenteContains(enfants, epouse)) {
        child = epouse;
        partner = epoux;
      }
      if (child != 0) {
        KLibIndividu enfant(mConnexion, child);
        KLibIndividu partenaire(mConnexion, partner);
        text += " " + possessive(enfant.GetSexe()) + " " + childWord(enfant.GetSexe()) + " " + nameOf(enfant) + " " +
                locDoc("KVLOC_DOC_AVEC") + " " + nameOf(partenaire);
      } else {
        KLibIndividu husband(mConnexion, epoux);
        KLibIndividu wife(mConnexion, epouse);
        text +=
            " " + locDoc("KVLOC_DOC_DE") + " " + nameOf(husband) + " " + locDoc("KVLOC_DOC_ET") + " " + nameOf(wife);
      }
    }
  } else {
    std::vector<int> linked;
    evenement.GetLiensIndividus(linked);
    // An event without linked person says only its title (and the role).
    const int relative = linked.empty() ? mCodeID : linked.front();
    if (relative != mCodeID && !evenement.IsSharedEvent()) {
      KLibIndividu other(mConnexion, relative);
      const int otherSexe = other.GetSexe();
      std::string word;
      std::vector<int> list;
      if (relative > 0 && relative == GetXrefPere()) {
        word = locDoc("KVLOC_DOC_PERE") + " ";
      } else if (relative > 0 && relative == GetXrefMere()) {
        word = locDoc("KVLOC_DOC_MERE") + " ";
      } else {
        requete->GetFreresSoeurs(list, mCodeID, GetXrefPere(), GetXrefMere(), true);
        if (IndividuParenteContains(list, relative)) {
          word = (otherSexe == eSexeFeminin ? locDoc("KVLOC_DOC_SOEUR") : locDoc("KVLOC_DOC_FRERE")) + " ";
        } else {
          requete->GetEnfants(list, mCodeID);
          if (IndividuParenteContains(list, relative)) {
            word = childWord(otherSexe) + " ";
          } else {
            GetXrefConjoints(list);
            if (IndividuParenteContains(list, relative))
              word = (otherSexe == eSexeFeminin ? locDoc("KVLOC_DOC_CONJOINTE") : locDoc("KVLOC_DOC_CONJOINT")) + " ";
          }
        }
      }
      if (!word.empty())
        text += " " + possessive(otherSexe) + " " + word;
      else
        text += " " + locDoc("KVLOC_DOC_DE") + " ";
      text += nameOf(other);
    }
  }

  // The person's role: the label of its first link to the event.
  if (mCodeID != 0) {
    const std::unique_ptr<KLibLienIndividuEvenementQueries> requeteLiens =
        KLibLienIndividuEvenementQueries::Open(mConnexion);
    std::vector<int> liens;
    requeteLiens->GetLiens(liens, xrefEvenement, mCodeID);
    if (!liens.empty()) {
      KLibLienIndividuEvenement lien(mConnexion, liens.front());
      const std::string role = lien.StrTypeLien();
      if (!role.empty()) text += " (" + role + ")";
    }
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// Relationship through a common ancestor

std::string KLibIndividu::StrLienAncetreCommun(KLibSession* session, const std::vector<int>& line1,
                                               const std::vector<int>& line2, int sex1, int sex2) {
  if (session == nullptr || line1.size() < 2 || line2.size() < 2) return std::string();
  auto loc = [session](const char* key) { return session->GetLocalizedString(key); };
  const int a = static_cast<int>(line1.size());
  const int b = static_cast<int>(line2.size());
  const bool bothFeminine = sex1 == 'f' && sex2 == 'f';
  KLibPrefsApp* prefs = session->GetPrefs();
  const std::string language = prefs != nullptr ? prefs->CurrentAppLanguage() : std::string();
  const bool numbered = language == "fr" || language == "de";

  // The numbers of the wordings are passed as text first, then as an integer,
  // in every language, so that the texts of all languages share their
  // conversions.
  if (a == 2 && b == 2) {
    if (bothFeminine) return loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_SOEURS");
    if (sex1 == 'm' && sex2 == 'm') return loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_FRERES");
    return loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_FRERE_SOEUR");
  }
  if (a == 3 && b == 3)
    return bothFeminine ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_COUSIN_GERMAIN_F")
                        : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_COUSIN_GERMAIN_M");
  if (a == 4 && b == 4)
    return bothFeminine ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_COUSIN_ISSU_GERMAIN_F")
                        : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_COUSIN_ISSU_GERMAIN_M");
  if (a == b) {
    if (numbered) {
      const std::string format = bothFeminine ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_PARENTS_PL_F")
                                              : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_PARENTS_PL_M");
      return StringWithFormat(format, std::to_string(a - 1).c_str());
    }
    return StringWithFormat(loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_PARENTS_PL_M"),
                            StrOrdinal(session, b - 2).c_str());
  }
  if (numbered) {
    const std::string format = bothFeminine ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_PARENTS_X_ET_Y_F")
                                            : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_PARENTS_X_ET_Y_M");
    return StringWithFormat(format, std::to_string(a - 1).c_str(), b - 1);
  }
  if (a > 2 && b > 2) {
    return StringWithFormat(loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_PARENTS_X_ET_Y_M"),
                            StrOrdinal(session, std::min(a, b) - 2).c_str(), std::abs(a - b));
  }

  // One of the two is a child of the ancestor: a direct line or an uncle line.
  const int d = std::abs(a - b);
  const bool firstIsElder = a < b;
  const int elderSexe = firstIsElder ? sex1 : sex2;
  const int youngerSexe = firstIsElder ? sex2 : sex1;
  const bool elderF = elderSexe == 'f';
  const bool youngerF = youngerSexe == 'f';
  std::string elder;
  std::string younger;
  if (line1[1] == line2[1]) {
    if (d == 1) {
      elder = elderF ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_MOTHER")
                     : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_FATHER");
      younger = youngerF ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_DAUGHTER")
                         : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_SON");
    } else if (d == 3) {
      elder = elderF ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_GREAT_MOTHER")
                     : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_GREAT_FATHER");
      younger = youngerF ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_GREAT_DAUGHTER")
                         : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_GREAT_SON");
    } else {
      elder = elderF ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_MOTHER")
                     : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_FATHER");
      younger = youngerF ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_DAUGHTER")
                         : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_SON");
    }
  } else {
    if (d == 1) {
      elder = elderF ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_AUNT")
                     : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_UNCLE");
      younger = youngerF ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_NIECE")
                         : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_NEPHEW");
    } else if (d == 3) {
      elder = elderF ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_GREAT_AUNT")
                     : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_GREAT_UNCLE");
      younger = youngerF ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_GREAT_NIECE")
                         : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_GREAT_NEPHEW");
    } else {
      elder = elderF ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_AUNT")
                     : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_UNCLE");
      younger = youngerF ? loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_NIECE")
                         : loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GREAT_NEPHEW");
    }
  }
  std::string text;
  if (d >= 4) text = std::to_string(d - 2) + loc("KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_GENERATION");
  text += firstIsElder ? elder + "/" + younger : younger + "/" + elder;
  return text;
}
