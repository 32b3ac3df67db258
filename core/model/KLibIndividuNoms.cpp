// Names, first names and sex of a person, and the surname and first-name texts that the rest
// of the person record relies on.

#include <algorithm>
#include <map>
#include <utility>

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
#include "model/KLibReferenceNames.h"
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

int IndividuNomsDatabaseVersion(KLibDatabaseFiler* connexion) {
  return connexion != nullptr ? connexion->GetFileDatabaseVersion() : 0;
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

bool KLibIndividu::DecodeAndLinkPrenoms(std::vector<std::shared_ptr<KLibPrenom>>& list, bool save,
                                        bool deleteFormer) {
  list.clear();
  KLibDatabaseFiler* connexion = GetConnexion();
  if (connexion == nullptr) return !save;
  const bool ancienFormat = IndividuNomsDatabaseVersion(connexion) < kIndividuVersionPrenomUsuelGuillemets;

  // 1. The usual first name of an older file lives only in the links: remember it.
  int ancienUsuel = (save && ancienFormat) ? GetPrenomUsuelID() : 0;
  bool ancienUsuelPresent = false;
  const std::unique_ptr<KLibPrenomsQueries> requetePrenoms = KLibPrenomsQueries::Open(connexion);
  bool linked = !save || !deleteFormer || requetePrenoms->DeleteLiensPrenomsOfIndividu(GetCodeId());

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

  // 4. The first names of the pieces, in order, each usual or not.
  struct Wanted {
    std::string text;
    bool usual;
  };
  std::vector<Wanted> wanted;
  KLibPrefsApp* prefs = mSession != nullptr ? mSession->GetPrefs() : nullptr;
  for (std::string piece : pieces) {
    if (piece.empty() || IndividuNomsIsSeparatorPiece(piece)) continue;
    // 4.1 A word of the capitalisation exceptions is no first name.
    if (prefs != nullptr && prefs->ApplyExceptionsPrenom(piece).first) continue;
    if (piece == "\"" || piece == "\"\"") continue;
    const bool debut = piece.front() == '"';
    const bool fin = piece.back() == '"';
    // 4.2 A single quote is dropped, in the piece and in Prenoms.
    if (debut != fin) {
      const std::string quoted = piece;
      piece = debut ? piece.substr(1) : piece.substr(0, piece.size() - 1);
      ReplaceOccurencesOfExactWord(prenoms, quoted, piece, {0, 0}, kIndividuPrenomsSeparators);
    }
    if (debut && fin) {
      std::string mot = piece.substr(1, piece.size() - 2);
      Trim(mot);
      wanted.push_back({mot, true});
    } else {
      wanted.push_back({piece, false});
    }
  }

  // 5. The stored first names of every piece, read by one statement; then each piece, in order,
  // is found among them (or among those it makes), as a lookup by text would find it after the
  // writes of the pieces before it. The writes follow, each kind in one statement.
  std::vector<std::string> keys;
  keys.reserve(wanted.size());
  for (const Wanted& piece : wanted) keys.push_back(StrToUCD(piece.text, ucdPrenoms));
  std::vector<KLibPrenom> stored;
  requetePrenoms->LoadBySearchForms(stored, keys);
  std::map<std::string, std::vector<std::shared_ptr<KLibPrenom>>> rows;
  for (const KLibPrenom& row : stored) rows[row.GetPrenomUCD()].push_back(std::make_shared<KLibPrenom>(row));
  const auto find = [&](const std::string& text) -> std::shared_ptr<KLibPrenom> {
    const auto found = rows.find(StrToUCD(text, ucdPrenoms));
    if (found == rows.end()) return nullptr;
    const std::string upper = StrToUpperUTF8(text);
    for (const std::shared_ptr<KLibPrenom>& row : found->second) {
      if (StrToUpperUTF8(row->GetPrenom()) == upper) return row;
    }
    return nullptr;
  };
  std::vector<std::shared_ptr<KLibPrenom>> nouveaux;
  // A new first name: a new row of that sex (an undetermined sex taken from the reference
  // first names), in the casing a save gives it.
  const auto create = [&](const std::string& text, EKLibSexe sexe) {
    auto row = std::make_shared<KLibPrenom>(connexion, 0);
    row->SetPrenom(text);
    row->ApplyCasseForSave();
    if (sexe == eSexeIndetermine) {
      const std::shared_ptr<KLibPrenom> reference = KLibReferenceNames::FindPrenom(row->GetPrenom(), connexion);
      if (reference) sexe = reference->GetSexeDefaut();
    }
    row->SetSexeDefaut(sexe);
    rows[row->GetPrenomUCD()].push_back(row);
    nouveaux.push_back(row);
    return row;
  };
  std::vector<std::shared_ptr<KLibPrenom>> refined;
  std::shared_ptr<KLibPrenom> usuel;
  std::vector<std::shared_ptr<KLibPrenom>> linkedRows;
  std::vector<bool> linkedUsual;
  const EKLibSexe sexe = GetSexe();
  for (const Wanted& piece : wanted) {
    // 5.1 The usual first name, made when it is not stored.
    if (piece.usual) {
      usuel = find(piece.text);
      if (!usuel) usuel = create(piece.text, eSexeIndetermine);
      ancienUsuel = 0;
    }
    std::shared_ptr<KLibPrenom> row = find(piece.text);
    if (row && row->GetCodeId() > 0 && row->GetCodeId() == ancienUsuel) ancienUsuelPresent = true;
    // 5.2 A first name of unknown sex takes the person's.
    if (sexe == eSexeMasculin || sexe == eSexeFeminin) {
      if (!row) {
        row = create(piece.text, sexe);
      } else if (row->GetSexeDefaut() == eSexeIndetermine) {
        row->SetSexeDefaut(sexe);
        if (row->GetCodeId() > 0 && std::find(refined.begin(), refined.end(), row) == refined.end()) {
          refined.push_back(row);
        }
      }
    }
    // 5.3
    if (!row) row = create(piece.text, eSexeIndetermine);
    linkedRows.push_back(row);
    linkedUsual.push_back(piece.usual);
  }
  // 5.4 The writes: new first names, default sexes, then the links. A failed write is shown by
  // the error policy and fails a save; the list is decoded all the same.
  std::vector<KLibPrenom*> records;
  for (const std::shared_ptr<KLibPrenom>& row : nouveaux) records.push_back(row.get());
  if (!requetePrenoms->InsertPrenoms(records) && save) linked = false;
  records.clear();
  for (const std::shared_ptr<KLibPrenom>& row : refined) {
    row->ApplyCasseForSave();
    records.push_back(row.get());
  }
  if (!requetePrenoms->SaveSexeDefaut(records) && save) linked = false;
  if (usuel) mPrenomUsuelID = usuel->GetCodeId();
  std::vector<int> ids;
  ids.reserve(linkedRows.size());
  for (const std::shared_ptr<KLibPrenom>& row : linkedRows) {
    ids.push_back(row->GetCodeId());
    // 5.5 Each piece gets a record of its own.
    list.push_back(std::make_shared<KLibPrenom>(*row));
  }
  if (save && !requetePrenoms->InsertLiensPrenoms(GetCodeId(), ids, linkedUsual)) linked = false;

  // 6. Older files keep no quotes in Prenoms: the usual mark goes back to the link.
  if (save && ancienFormat) {
    ReplaceAllOccurences(prenoms, "\"", "");
    if (ancienUsuelPresent && ancienUsuel > 0) {
      KLibIndividuQueries::Open(connexion)->SetPrenomUsuel(ancienUsuel, GetCodeId());
    }
  }
  // 7.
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
      IndividuNomsDatabaseVersion(connexion) >= kIndividuVersionPrenomUsuelGuillemets) {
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
  std::vector<KLibNom> noms;
  const std::unique_ptr<KLibNomQueries> requeteNom = KLibNomQueries::Open(connexion);
  for (const std::string& piece : IndividuNomsPieces(text)) {
    KLibNom nom(connexion, 0);
    nom.SetNom(piece);
    // The row found is read into nom: its text needs no second read.
    ids.push_back(requeteNom->CheckAndSave(nom));
    if (ids.back() != 0) noms.push_back(nom);
  }
  if (!LinkNoms(ids, noms)) {
    RefreshNoms();
    return;
  }
  WriteNomsColumns();
}

void KLibIndividu::RefreshNoms() {
  KLibDatabaseFiler* connexion = GetConnexion();
  if (connexion == nullptr) return;
  // The links are read again: they may have been written by another object.
  mNomsHeld.clear();
  mNomsHeldOf = 0;
  IndividuNomsWriteColumns(*this, connexion, StrNoms(false));
}

void KLibIndividu::WriteNomsColumns() {
  KLibDatabaseFiler* connexion = GetConnexion();
  if (connexion == nullptr) return;
  // The texts of surnames this object has just linked are those it holds: StrNoms would read
  // each row again.
  bool textsHeld = HoldsNoms();
  std::string texte;
  for (size_t i = 0; textsHeld && i < mNomsHeld.size(); ++i) {
    textsHeld = mNomsHeld[i].afficheKnown;
    if (i > 0) texte += " ";
    texte += mNomsHeld[i].affiche;
  }
  IndividuNomsWriteColumns(*this, connexion, textsHeld ? texte : StrNoms(false));
}

bool KLibIndividu::LinkNoms(const std::vector<int>& ids, const std::vector<KLibNom>& rows) {
  std::vector<NomHeld> held;
  held.reserve(ids.size());
  for (int id : ids) {
    NomHeld entry{id, std::string(), false};
    // A surname without row has no text (as the label cache answers for id 0).
    if (id == 0) entry.afficheKnown = true;
    for (const KLibNom& row : rows) {
      if (entry.afficheKnown) break;
      if (row.GetCodeId() != id) continue;
      KLibNom texte(row);
      entry.affiche = texte.StrNomAffiche();
      entry.afficheKnown = true;
    }
    for (size_t i = 0; !entry.afficheKnown && HoldsNoms() && i < mNomsHeld.size(); ++i) {
      if (mNomsHeld[i].id == id && mNomsHeld[i].afficheKnown) entry = mNomsHeld[i];
    }
    held.push_back(entry);
  }
  return LinkNomsHeld(std::move(held));
}

bool KLibIndividu::LinkNomsHeld(std::vector<NomHeld> held) {
  KLibDatabaseFiler* connexion = GetConnexion();
  if (connexion == nullptr || GetCodeId() <= 0) return false;
  std::vector<int> ids;
  ids.reserve(held.size());
  for (const NomHeld& entry : held) ids.push_back(entry.id);
  const std::unique_ptr<KLibIndividuQueries> requete = KLibIndividuQueries::Open(connexion);
  // Links the person holds need no look for former ones.
  const bool written = HoldsNoms() ? requete->SetNomsKnown(ids, GetCodeId(), !mNomsHeld.empty())
                                   : requete->SetNoms(ids, GetCodeId());
  if (!written) {
    // What the links are now is not known for sure.
    mNomsHeld.clear();
    mNomsHeldOf = 0;
    return false;
  }
  mNomsHeld = std::move(held);
  mNomsHeldOf = GetCodeId();
  return true;
}

void KLibIndividu::DeclareWithoutLinks() {
  if (GetCodeId() <= 0) return;
  mNomsHeld.clear();
  mNomsHeldOf = GetCodeId();
  mWithoutLinksOf = GetCodeId();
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
  if (HoldsNoms()) {
    for (const NomHeld& entry : mNomsHeld) out.push_back(entry.id);
    return;
  }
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
