#include "model/KLibAlternateName.h"

#include <algorithm>

#include "database/KLibConnection.h"
#include "model/KLibNom.h"
#include "model/KLibPrenom.h"
#include "model/KLibAlternateNamesQueries.h"
#include "model/KLibNomQueries.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"

namespace {

KLibSession* AlternateNameSession(KLibDatabaseFiler* connexion) {
  return connexion != nullptr ? KLibConnectionOf(connexion)->GetSession() : nullptr;
}

std::string AlternateNameLoc(KLibDatabaseFiler* connexion, const char* key) {
  KLibSession* session = AlternateNameSession(connexion);
  return session != nullptr ? session->GetLocalizedString(key) : std::string();
}

}  // namespace

KLibAlternateName::KLibAlternateName(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, 0) {
  KLibAlternateName::Clear();
  if (codeId != 0) KLibAlternateName::Load(codeId);
}

KLibAlternateName::~KLibAlternateName() = default;

void KLibAlternateName::Clear() {
  mXRefIndividu = 0;
  mType = eAlternateNameAlias;
  mPrenoms.clear();
  mPrefixe.clear();
  mSuffixe.clear();
  mSurnom.clear();
  mTypeString.clear();
  mDateCreation.clear();
  mDateModification.clear();
  KLibObjetDb::Clear();
}

void KLibAlternateName::Load(int codeId) {
  KLibAlternateNamesQueries::Open(mConnexion)->Load(this, codeId);
}

bool KLibAlternateName::Save() {
  const std::unique_ptr<KLibAlternateNamesQueries> requete = KLibAlternateNamesQueries::Open(mConnexion);
  if (!requete->Save(this)) return false;
  requete->SavePrenoms(this);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Surnames

std::vector<int> KLibAlternateName::GetNomsIds() const {
  std::vector<int> ids;
  if (mCodeID == 0) return ids;
  KLibAlternateNamesQueries::Open(mConnexion)->GetNoms(ids, mCodeID);
  return ids;
}

bool KLibAlternateName::HasNom(int codeId) const {
  const std::vector<int> ids = GetNomsIds();
  return std::find(ids.begin(), ids.end(), codeId) != ids.end();
}

void KLibAlternateName::SetNoms(const std::string& text) {
  std::vector<std::string> pieces;
  SplitStringToVectorUTF8(pieces, text, "/");
  std::vector<int> ids;
  const std::unique_ptr<KLibNomQueries> requeteNom = KLibNomQueries::Open(mConnexion);
  for (const std::string& piece : pieces) {
    const std::string trimmed = StrTrim(piece);
    if (trimmed.empty()) continue;
    KLibNom nom(mConnexion, 0);
    nom.SetNom(trimmed);
    const int codeId = requeteNom->CheckAndSave(nom);
    if (codeId != 0) ids.push_back(codeId);
  }
  KLibAlternateNamesQueries::Open(mConnexion)->SetNoms(ids, mCodeID);
}

// ---------------------------------------------------------------------------------------------
// Display texts

std::string KLibAlternateName::StrNom(bool withSlash) const {
  std::string text;
  bool first = true;
  for (int codeId : GetNomsIds()) {
    if (!first) text += withSlash ? " / " : " ";
    first = false;
    KLibNom nom(mConnexion, codeId);
    text += nom.StrNomAffiche();
  }
  return text;
}

std::string KLibAlternateName::StrPrenoms() const { return KLibPrenom::StrPrenomsForme(mConnexion, mPrenoms, 0); }

std::string KLibAlternateName::StrNomPrenoms(EKLibOrdreNom order) const {
  return StrNomPrenomsOrdre(mConnexion, StrNom(false), StrPrenoms(), order);
}

std::string KLibAlternateName::StrNomPrenomsOrdre(KLibDatabaseFiler* connexion, const std::string& noms,
                                                  const std::string& prenoms, EKLibOrdreNom order) {
  if (order == kOrdreNomPreference) {
    KLibSession* session = AlternateNameSession(connexion);
    order = GetOrdreNom(session != nullptr ? session->GetPrefs() : nullptr);
  }
  if (prenoms.empty()) return noms;
  if (order == kOrdreNomSurnamesFirst) return noms + " " + prenoms;
  return prenoms + " " + noms;
}

std::string KLibAlternateName::StrAlternateName(int layout, int form, int options, int sex) const {
  // The surnames as one surname record, so that the particle of the first one
  // is split off.
  KLibNom joined(mConnexion, 0);
  joined.SetNom(StrNom(false));

  std::string result;
  if ((options & 0x01) != 0 && !mPrefixe.empty()) result = mPrefixe + " ";

  std::string noms = joined.StrNom();
  const std::string particule = joined.GetParticule();

  if ((options & 0x40) != 0) {
    const std::vector<int> ids = GetNomsIds();
    if (ids.size() == 1) {
      KLibNom nom(mConnexion, ids.front());
      if (nom.IsVariante()) {
        KLibNom principal(mConnexion, nom.GetXrefRattachement());
        noms += " (" + principal.StrNomAffiche() + ")";
      }
    }
  }
  if ((options & 0x02) != 0 && !mSuffixe.empty()) {
    if (!noms.empty()) noms += " ";
    noms += mSuffixe;
  }

  const std::string prenoms = KLibPrenom::StrPrenomsForme(mConnexion, mPrenoms, form);
  switch (layout) {
    case 1:
      result += noms + ", " + prenoms + " " + particule;
      break;
    case 2: {
      result += noms + " (" + prenoms;
      const std::string trimmed = StrTrim(particule);
      if (!trimmed.empty()) result += " " + trimmed;
      result += ")";
      break;
    }
    case 3:
      result += particule + noms + " " + prenoms;
      break;
    default:
      result += prenoms + " " + particule + noms;
      break;
  }

  if ((options & 0x04) != 0 && !mSurnom.empty()) {
    if (!result.empty()) result += " ";
    result += AlternateNameLoc(mConnexion, sex == 'f' ? "KVLOC_DIT_FEM" : "KVLOC_DIT_MASC");
    result += " " + mSurnom;
  }
  return StrTrim(result);
}

// ---------------------------------------------------------------------------------------------
// Types

std::string KLibAlternateName::StrType() const {
  if (mType == eAlternateNameOther && !mTypeString.empty()) return mTypeString;
  return StrTypeName(mConnexion, mType);
}

std::string KLibAlternateName::StrTypeName(KLibDatabaseFiler* connexion, int type) {
  switch (type) {
    case eAlternateNameAlias:
      return AlternateNameLoc(connexion, "KVLOC_ALTNAME_ALIAS");
    case eAlternateNameBirth:
      return AlternateNameLoc(connexion, "KVLOC_ALTNAME_BIRTH");
    case eAlternateNameImmigrant:
      return AlternateNameLoc(connexion, "KVLOC_ALTNAME_IMMIGRANT_NAME");
    case eAlternateNameMaiden:
      return AlternateNameLoc(connexion, "KVLOC_ALTNAME_MAIDEN_NAME");
    case eAlternateNameMarriage:
      return AlternateNameLoc(connexion, "KVLOC_ALTNAME_MARRIAGE_NAME");
    default:
      return AlternateNameLoc(connexion, "KVLOC_ALTNAME_OTHER");
  }
}

int KLibAlternateName::TypeFromString(KLibDatabaseFiler* connexion, const std::string& text) {
  for (int type = eAlternateNameAlias; type <= eAlternateNameMarriage; ++type)
    if (StrTypeName(connexion, type) == text) return type;
  return eAlternateNameOther;
}

int KLibAlternateName::GetTypeFromTypeString() const { return TypeFromString(mConnexion, mTypeString); }

int KLibAlternateName::FillTypes(std::vector<std::string>& list, KLibDatabaseFiler* connexion) {
  for (int type = eAlternateNameAlias; type <= eAlternateNameOther; ++type)
    list.push_back(StrTypeName(connexion, type));
  std::vector<std::string> freeTypes;
  KLibAlternateNamesQueries::Open(connexion)->GetTypeStrings(freeTypes);
  for (const std::string& text : freeTypes)
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
  return static_cast<int>(list.size());
}
