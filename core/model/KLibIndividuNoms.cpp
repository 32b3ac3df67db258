// Names, first names and sex of a person, and the surname and first-name texts that the rest
// of the person record relies on.

#include <algorithm>

#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibSQLText.h"
#include "model/KLibCacheLibelles.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienPrenom.h"
#include "model/KLibNom.h"
#include "model/KLibPrenom.h"
#include "model/KLibIndividuQueries.h"
#include "model/KLibNomQueries.h"
#include "model/KLibPrenomsQueries.h"
#include "session/KLibExactWord.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringUTF8.h"

namespace {

// Separators between first names: blank, comma, parentheses, braces, brackets and the
// typographic double quotes. The straight double quote is not one of them.
const std::string kIndividuPrenomsSeparators = " ,(){}[]\xE2\x80\x9C\xE2\x80\x9D";
// The same with the straight double quote.
const std::string kIndividuPrenomsSeparatorsQuote = kIndividuPrenomsSeparators + "\"";
// First files that keep the usual first name between quotes in Prenoms.
const int kIndividuVersionPrenomUsuelGuillemets = 303;

bool IndividuNomsIsSeparatorPiece(const std::string& piece) {
  return LengthUTF8(piece) == 1 && kIndividuPrenomsSeparators.find(piece) != std::string::npos;
}

int IndividuNomsDatabaseVersion(KLibSession* session, KLibDatabaseFiler* connexion) {
  return connexion != nullptr ? KLibDatabaseFiler::GetDatabaseVersion(session, connexion) : 0;
}

// The pieces of a "/"-separated surnames text, trimmed, empty ones dropped.
std::vector<std::string> IndividuNomsPieces(const std::string& text) {
  std::vector<std::string> pieces;
  SplitStringToVectorUTF8(pieces, text, "/");
  std::vector<std::string> result;
  for (std::string piece : pieces) {
    Trim(piece);
    if (!piece.empty()) result.push_back(piece);
  }
  return result;
}

// The surname columns of a person from the display texts of its surnames in order (the text
// RefreshNoms reads through StrNoms), written to the person's row.
void IndividuNomsWriteColumns(KLibIndividu& person, KLibDatabaseFiler* connexion, const std::string& texte) {
  KLibNom nom(connexion, 0);
  nom.SetNom(texte);
  const std::string noms = nom.GetNom();
  const std::string nomsUCD = StrToUCD(noms, ucdNom);
  const std::string nomTri = nom.ComputeNomTri();
  person.SetNoms(noms);
  person.SetNomsUCD(nomsUCD);
  person.SetNomTri(nomTri);
  // The person holds the new texts; a failed write is shown by the error policy.
  static_cast<void>(KLibIndividuQueries::Open(connexion)->UpdateNoms(person.GetCodeId(), noms, nomsUCD, nomTri));
}

}  // namespace

void KLibIndividu::DecodePrenoms(std::vector<std::shared_ptr<KLibPrenom>>& list, bool save) {
  // Each failed write was shown by the error policy; the list is decoded all the same.
  static_cast<void>(DecodeAndLinkPrenoms(list, save));
}

bool KLibIndividu::DecodeAndLinkPrenoms(std::vector<std::shared_ptr<KLibPrenom>>& list, bool save) {
  list.clear();
  KLibDatabaseFiler* connexion = GetConnexion();
  if (connexion == nullptr) return !save;
  const bool ancienFormat = IndividuNomsDatabaseVersion(mSession, connexion) < kIndividuVersionPrenomUsuelGuillemets;

  // 1. The usual first name of an older file lives only in the links: remember it.
  int ancienUsuel = (save && ancienFormat) ? GetPrenomUsuelID() : 0;
  bool ancienUsuelPresent = false;
  const std::unique_ptr<KLibPrenomsQueries> requetePrenoms = KLibPrenomsQueries::Open(connexion);
  bool linked = !save || requetePrenoms->DeleteLiensPrenomsOfIndividu(GetCodeId());

  // 2. A closing quote typed after a blank is attached to its first name.
  std::string prenoms = GetPrenoms();
  if (prenoms.find(" \"") != std::string::npos) {
    ReplaceAllOccurences(prenoms, " \" ", "\" ");
    if (prenoms.size() > 1 && prenoms.compare(prenoms.size() - 2, 2, " \"") == 0) {
      prenoms.replace(prenoms.size() - 2, 2, "\"");
    }
  }

  // 3. Comments out, then the pieces with their separators.
  std::string travail = prenoms;
  std::vector<std::string> commentaires;
  StrListeFromStrings(commentaires, travail, true, true);
  for (const std::string& commentaire : commentaires) ReplaceAllOccurences(travail, commentaire, " ");
  std::vector<std::string> pieces;
  SplitStringToVectorWithDelimiters(pieces, travail, kIndividuPrenomsSeparators);

  KLibPrefsApp* prefs = mSession != nullptr ? mSession->GetPrefs() : nullptr;
  const EKLibSexe sexe = GetSexe();
  for (std::string piece : pieces) {
    if (piece.empty() || IndividuNomsIsSeparatorPiece(piece)) continue;
    // 4.1 A word of the capitalisation exceptions is no first name.
    if (prefs != nullptr && prefs->ApplyExceptionsPrenom(piece).first) continue;
    // 4.2
    auto prenom = std::make_shared<KLibPrenom>(connexion, 0);
    KLibLienPrenom lien(connexion, 0);
    lien.SetXrefIndividu(GetCodeId());
    // 4.3
    if (piece == "\"" || piece == "\"\"") continue;
    const bool debut = piece.front() == '"';
    const bool fin = piece.back() == '"';
    // 4.4 A single quote is dropped, in the piece and in Prenoms.
    if (debut != fin) {
      const std::string quoted = piece;
      piece = debut ? piece.substr(1) : piece.substr(0, piece.size() - 1);
      ReplaceOccurencesOfExactWord(prenoms, quoted, piece, {0, 0}, kIndividuPrenomsSeparators);
    }
    // 4.5
    if (debut && fin) {
      std::string mot = piece.substr(1, piece.size() - 2);
      Trim(mot);
      prenom->SetPrenom(mot);
      prenom->SetPrenomUCD(StrToUCD(mot, ucdPrenoms));
      lien.SetUsuel(true);
      mPrenomUsuelID = requetePrenoms->FindOrCreate(prenom.get());
      ancienUsuel = 0;
    } else {
      prenom->SetPrenom(piece);
      prenom->SetPrenomUCD(StrToUCD(piece, ucdPrenoms));
    }
    // 4.6 An existing first name replaces the piece.
    const int existant = requetePrenoms->LoadByText(prenom.get(), prenom->GetPrenom());
    if (existant > 0 && existant == ancienUsuel) ancienUsuelPresent = true;
    // 4.7 A first name of unknown sex takes the person's.
    if (prenom->GetSexeDefaut() == eSexeIndetermine && (sexe == eSexeMasculin || sexe == eSexeFeminin)) {
      prenom->SetSexeDefaut(sexe);
      // The default sex is a refinement: a failed write is shown by the error policy.
      static_cast<void>(prenom->Save());
    }
    // 4.8
    lien.SetXrefPrenom(prenom->GetCodeId() != 0 ? prenom->GetCodeId() : requetePrenoms->FindOrCreate(prenom.get()));
    // A link that cannot be written is shown by the error policy; the list is still decoded.
    if (save && !lien.Save()) linked = false;
    // 4.9
    list.push_back(prenom);
  }

  // 5. Older files keep no quotes in Prenoms: the usual mark goes back to the link.
  if (save && ancienFormat) {
    ReplaceAllOccurences(prenoms, "\"", "");
    if (ancienUsuelPresent && ancienUsuel > 0) {
      KLibIndividuQueries::Open(connexion)->SetPrenomUsuel(ancienUsuel, GetCodeId());
    }
  }
  // 6.
  RemoveDoubleSpaces(prenoms);
  SetPrenoms(prenoms);
  return linked;
}

void KLibIndividu::ChangePrenomUsuel(int xrefPrenom) {
  if (xrefPrenom == GetPrenomUsuelID()) return;
  KLibDatabaseFiler* connexion = GetConnexion();
  std::string prenoms = GetPrenoms();
  // 2. The quotes of the former usual first name go.
  std::vector<std::string> mots;
  SplitStringToVectorUTF8(mots, prenoms, kIndividuPrenomsSeparators);
  for (const std::string& mot : mots) {
    if (mot.size() > 2 && mot.front() == '"' && mot.back() == '"') {
      ReplaceOccurencesOfExactWord(prenoms, mot, mot.substr(1, mot.size() - 2), {0, 0}, kIndividuPrenomsSeparators);
    }
  }
  // 3.
  mPrenomUsuelID = xrefPrenom;
  // 4. The new usual first name between quotes (files of version 303 and later).
  if (xrefPrenom > 0 && connexion != nullptr &&
      IndividuNomsDatabaseVersion(mSession, connexion) >= kIndividuVersionPrenomUsuelGuillemets) {
    KLibPrenom prenom(connexion, xrefPrenom);
    const std::string cle = prenom.GetPrenomUCD();
    std::vector<std::string> pieces;
    SplitStringToVectorWithDelimiters(pieces, prenoms, kIndividuPrenomsSeparatorsQuote);
    std::string texte;
    bool trouve = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const std::string& piece = pieces[i];
      if (!trouve && !cle.empty() && StrToUCD(piece, ucdPrenoms) == cle) {
        trouve = true;
        texte += (i == 0) ? piece : "\"" + piece + "\"";
      } else {
        texte += piece;
      }
    }
    prenoms = texte;
  }
  // 5.
  SetPrenoms(prenoms);
  if (GetCodeId() > 0 && connexion != nullptr) {
    KLibIndividuQueries::Open(connexion)->SetPrenomUsuel(xrefPrenom, GetCodeId());
  }
}

void KLibIndividu::ChangePrenomsAndUppercaseByUserWithSaisie(const std::string& saisie) {
  std::string texte = saisie;
  Trim(texte);
  std::vector<std::shared_ptr<KLibPrenom>> prenoms;
  DecodePrenoms(prenoms, false);
  const std::string texteMajuscules = StrToUpperUTF8(texte);
  for (const std::shared_ptr<KLibPrenom>& prenom : prenoms) {
    if (prenom->GetCodeId() == 0) prenom->SetSexeDefaut(eSexeIndetermine);
    const auto place = FindExactWordUTF8(texteMajuscules, StrToUpperUTF8(prenom->GetPrenom()), {0, 0},
                                         kIndividuPrenomsSeparatorsQuote);
    if (place.first == kUTF8NotFound) continue;
    prenom->ChangePrenomAndUppercaseByUserWithSaisie(SubstrUTF8(texte, place.first, place.second));
  }
  SetPrenoms(texte);
}

void KLibIndividu::ChangeSexeWithPrenom() {
  std::vector<std::shared_ptr<KLibPrenom>> prenoms;
  DecodePrenoms(prenoms, false);
  if (!prenoms.empty()) SetSexe(prenoms.front()->GetSexeDefaut());
}

EKLibSexe KLibIndividu::SexeFromAbreviation(KLibSession* session, const std::string& text) {
  if (text == StrAbreviationSexe(session, eSexeMasculin)) return eSexeMasculin;
  if (text == StrAbreviationSexe(session, eSexeFeminin)) return eSexeFeminin;
  return eSexeIndetermine;
}

std::string KLibIndividu::StrAbreviationSexe(KLibSession* session, int sexe) {
  if (session == nullptr) return std::string();
  if (sexe == eSexeMasculin) return session->GetLocalizedString("KVLOC_ABREVIATION_SEXE_MASCULIN");
  if (sexe == eSexeFeminin) return session->GetLocalizedString("KVLOC_ABREVIATION_SEXE_FEMININ");
  return session->GetLocalizedString("KVLOC_ABREVIATION_SEXE_INDETERMINE");
}

std::string KLibIndividu::StrAbreviationSexe() const {
  const EKLibSexe sexe = GetSexe();
  if (sexe != eSexeMasculin && sexe != eSexeFeminin && sexe != eSexeIndetermine) return std::string();
  return StrAbreviationSexe(mSession, sexe);
}

void KLibIndividu::SetNomsFromString(const std::string& text) {
  KLibDatabaseFiler* connexion = GetConnexion();
  if (connexion == nullptr) return;
  std::vector<int> ids;
  const std::unique_ptr<KLibNomQueries> requeteNom = KLibNomQueries::Open(connexion);
  for (const std::string& piece : IndividuNomsPieces(text)) {
    KLibNom nom(connexion, 0);
    nom.SetNom(piece);
    ids.push_back(requeteNom->CheckAndSave(nom));
  }
  if (!KLibIndividuQueries::Open(connexion)->SetNoms(ids, GetCodeId())) {
    RefreshNoms();
    return;
  }
  // The links just written are ids, in this order: the texts of StrNoms are read from them
  // without reading the links back.
  std::string texte;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) texte += " ";
    if (ids[i] != 0) texte += KLibNom(connexion, ids[i]).StrNomAffiche();
  }
  IndividuNomsWriteColumns(*this, connexion, texte);
}

void KLibIndividu::RefreshNoms() {
  KLibDatabaseFiler* connexion = GetConnexion();
  if (connexion == nullptr) return;
  IndividuNomsWriteColumns(*this, connexion, StrNoms(false));
}

bool KLibIndividu::IsMemesNoms(const std::string& text) {
  KLibDatabaseFiler* connexion = GetConnexion();
  if (connexion == nullptr) return false;
  const std::unique_ptr<KLibNomQueries> requeteNom = KLibNomQueries::Open(connexion);
  std::vector<int> ids;
  for (const std::string& piece : IndividuNomsPieces(text)) {
    KLibNom nom(connexion, 0);
    nom.SetNom(piece);
    const int id = requeteNom->FindNom(nom);
    if (id == 0) return false;
    ids.push_back(id);
  }
  std::vector<int> miens;
  GetXrefNoms(miens);
  return ids == miens;
}

std::string KLibIndividu::GetNomPereFromNoms(const std::string& text) {
  const std::vector<std::string> pieces = IndividuNomsPieces(text);
  return pieces.empty() ? std::string() : pieces[0];
}

std::string KLibIndividu::GetNomMereFromNoms(const std::string& text) {
  const std::vector<std::string> pieces = IndividuNomsPieces(text);
  return pieces.size() < 2 ? std::string() : pieces[1];
}

bool KLibIndividu::HasFlags() const {
  return GetMarque() || GetConfidentiel() || GetSecondaire() || GetSansAlliance() || GetSansPosterite();
}

int KLibIndividu::GetPrenomUsuelID() {
  if (mPrenomUsuelID == -1) {
    mPrenomUsuelID =
        GetConnexion() != nullptr ? KLibIndividuQueries::Open(GetConnexion())->GetPrenomUsuel(GetCodeId()) : 0;
  }
  return mPrenomUsuelID;
}

void KLibIndividu::GetXrefNoms(std::vector<int>& out) {
  out.clear();
  if (GetConnexion() == nullptr) return;
  KLibIndividuQueries::Open(GetConnexion())->GetNoms(out, GetCodeId());
}

std::string KLibIndividu::StrNomsFlags(int options) {
  std::string texte;
  const std::string prefixe = GetPrefixe();
  if ((options & 0x01) != 0 && !prefixe.empty()) texte = prefixe + " ";
  std::vector<int> ids;
  GetXrefNoms(ids);
  std::shared_ptr<KLibCacheLibelles> cache = CacheLibelles();
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) texte += ((options & 0x80) != 0) ? " / " : " ";
    texte += cache->GetNom(ids[i]).affiche;
  }
  const std::string suffixe = GetSuffixe();
  if ((options & 0x02) != 0 && !suffixe.empty()) texte += " " + suffixe;
  return texte;
}

std::string KLibIndividu::StrNoms(bool withSeparators) { return StrNomsFlags(withSeparators ? 0x80 : 0); }

std::string KLibIndividu::StrPrenomsUCD() const { return StrToUCD(GetPrenoms(), ucdPrenoms); }

std::string KLibIndividu::StrPrenomsUCDWithoutCommentaire() const {
  std::string texte = StrPrenomsUCD();
  std::vector<std::string> commentaires;
  StrListeFromStrings(commentaires, texte, true, false);
  for (const std::string& commentaire : commentaires) ReplaceAllOccurences(texte, commentaire, "");
  RemoveDoubleSpaces(texte);
  if (texte.empty()) texte = "\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF";
  return texte;
}

std::string KLibIndividu::StrFiliation() const { return StrFiliationFromCode(mSession, GetFiliation()); }

std::string KLibIndividu::StrSignature() const { return StrSignatureFromCode(mSession, GetSignature()); }
