#include "model/KLibPrenom.h"

#include <vector>

#include "database/KLibConnection.h"
#include "session/KLibComparisonForms.h"
#include "model/KLibLienMediaQueries.h"
#include "model/KLibPrenomsQueries.h"
#include "session/KLibExactWord.h"
#include "session/KLibLog.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"
#include "session/KLibStringUTF8.h"

KLIB_REGISTER_LOG_CATEGORY(kLogCategoryKLibPrenom, "KLibPrenom");

namespace {

// The delimiters of the words of a first-names text: space, comma, parentheses, braces,
// square brackets, the typographic double quotes and the straight double quote.
const char* const kPrenomFormeDelimiters = " ,(){}[]\xE2\x80\x9C\xE2\x80\x9D\"";
// Beginning of the marker that stands for a comment while a first-names text is formatted.
const char* const kPrenomFormeMarker = "*%&$";

KLibPrefsApp* PrenomPrefs(KLibDatabaseFiler* connexion) {
  KLibSession* session = connexion != nullptr ? KLibConnectionOf(connexion)->GetSession() : nullptr;
  return session != nullptr ? session->GetPrefs() : nullptr;
}

// text in the first-name casing of the preferences ("kPrefsCassePrenom").
std::string PrenomCased(KLibDatabaseFiler* connexion, const std::string& text) {
  KLibPrefsApp* prefs = PrenomPrefs(connexion);
  const int mode = prefs != nullptr ? prefs->GetPreferenceInt(kPrefsCassePrenom, 0) : 0;
  return StrConvertCase(text, mode);
}

// Every delimiter character is a token of its own: a token is a delimiter when it is one.
bool PrenomFormeIsDelimiter(const std::string& token) {
  static const char* const delimiters[] = {" ", ",", "(", ")", "{", "}", "[", "]", "\xE2\x80\x9C", "\xE2\x80\x9D", "\""};
  for (const char* delimiter : delimiters)
    if (token == delimiter) return true;
  return false;
}

}  // namespace

KLibPrenom::KLibPrenom(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, codeId) {
  KLibPrenom::Clear();
  if (codeId != 0) KLibPrenom::Load(codeId);
}

KLibPrenom::~KLibPrenom() = default;

void KLibPrenom::Clear() {
  KLibPropertyNote::Clear();
  KLibPropertyRattachement::Clear();
  KLibPropertyMedias::Clear();
  mPrenom.clear();
  mPrenomUCD.clear();
  mSexeDefaut = eSexeIndetermine;
  mUpperCaseByUser = false;
}

void KLibPrenom::Load(int codeId) {
  Clear();
  mCodeID = codeId;
  KLibPrenomsQueries::Open(mConnexion)->Load(this);
}

bool KLibPrenom::Save() {
  mPrenom = GetPrenomAvecCasse();
  mPrenomUCD = StrToUCD(mPrenom, ucdPrenoms);
  return KLibPrenomsQueries::Open(mConnexion)->Save(this);
}

std::string KLibPrenom::GetPrenomAvecCasse() {
  if (mCodeID == 0 && !mPrenom.empty()) {
    const int id = KLibPrenomsQueries::Open(mConnexion)->GetPrenomId(mPrenom);
    if (id != 0) {
      KLibPrenom stored(mConnexion, id);
      mUpperCaseByUser = stored.GetUpperCaseByUser();
      mPrenom = stored.GetPrenom();
    }
  }
  if (mUpperCaseByUser) return mPrenom;
  return PrenomCased(mConnexion, mPrenom);
}

void KLibPrenom::ApplyCasseForSave() {
  if (!mUpperCaseByUser) mPrenom = PrenomCased(mConnexion, mPrenom);
  mPrenomUCD = StrToUCD(mPrenom, ucdPrenoms);
}

void KLibPrenom::ChangePrenomAndUppercaseByUserWithSaisie(const std::string& saisie) {
  mPrenom = StrTrim(saisie);
  mUpperCaseByUser = false;
  // For a new record naming a stored first name, GetPrenomAvecCasse first puts the stored
  // text and flag in place, so the comparison is made on the stored form.
  const std::string cased = GetPrenomAvecCasse();
  mUpperCaseByUser = cased != mPrenom;
  KLIB_LOG(3, "KLibPrenom", "uppercase by user : %d", mUpperCaseByUser ? 1 : 0);

  const int previousCodeId = mCodeID;
  const std::unique_ptr<KLibPrenomsQueries> requete = KLibPrenomsQueries::Open(mConnexion);
  mCodeID = requete->GetPrenomId(this);
  if (mCodeID != 0) {
    KLibPrenom stored(mConnexion, mCodeID);
    if (mPrenom != stored.GetPrenomAvecCasse()) {
      // The row keeps what the typed text says nothing about: a record that did not come
      // from this row takes over its note, variant group, default sex and creation date.
      if (previousCodeId != mCodeID) {
        SetXrefNote(stored.GetXrefNote());
        SetXrefRattachement(stored.GetXrefRattachement());
        mSexeDefaut = stored.GetSexeDefaut();
        mDateCreation = stored.GetDateCreation();
      }
      // A failed write is shown by the error policy.
      static_cast<void>(Save());
    }
  } else {
    // The record takes the CodeID found or saved; a failed write is shown by the error policy.
    static_cast<void>(requete->FindOrCreate(this));
  }
}

int KLibPrenom::IndexSexeDefaut() const {
  if (mSexeDefaut == eSexeMasculin) return 0;
  if (mSexeDefaut == eSexeFeminin) return 1;
  return 2;
}

std::string KLibPrenom::StrDump() const {
  return "------------\n" + StringWithFormat("mCodeID : %d\n", mCodeID) +
         StringWithFormat("mPrenom : %s\n", mPrenom.c_str()) +
         StringWithFormat("mUppercaseByUser : %d\n", mUpperCaseByUser ? 1 : 0) + "------------\n";
}

std::string KLibPrenom::StrPrenomsForme(KLibDatabaseFiler* connexion, const std::string& prenoms, int form) {
  // Comments (parenthesised parts, an unclosed last one included) are set aside behind
  // markers so that their words are neither cased nor counted.
  std::string text = prenoms;
  std::vector<std::string> comments;
  StrListeFromStrings(comments, text, true, true);
  for (size_t k = 0; k < comments.size(); ++k) {
    if (comments[k].empty()) continue;
    ReplaceAllOccurences(text, comments[k], " *%&" + std::string(k + 1, '$') + " ");
  }

  std::vector<std::string> tokens;
  SplitStringToVectorWithDelimiters(tokens, text, kPrenomFormeDelimiters);
  KLibPrefsApp* prefs = PrenomPrefs(connexion);

  std::string result;
  int placed = 0;
  bool skipSpace = false;
  for (const std::string& token : tokens) {
    if (skipSpace && token == " ") {
      skipSpace = false;
      continue;
    }
    if (prefs != nullptr) {
      const std::pair<bool, std::string> exception = prefs->ApplyExceptionsPrenom(token);
      if (exception.first) {
        if (form == 0) result += exception.second;
        continue;
      }
    }
    if (token.compare(0, 4, kPrenomFormeMarker) == 0) {
      const size_t k = LengthUTF8(token) - 4;
      if (k < comments.size()) {
        if (!result.empty()) result = SubstrUTF8(result, 0, LengthUTF8(result) - 1);
        result += comments[k];
        skipSpace = true;
      } else {
        result += token;
      }
      continue;
    }
    if (!PrenomFormeIsDelimiter(token)) {
      KLibPrenom prenom(connexion, 0);
      prenom.SetPrenom(token);
      const std::string cased = prenom.GetPrenomAvecCasse();
      if (form == 1 || form == 2) {
        result = cased;
        break;
      }
      if (form == 3 && placed > 0) {
        const int id = KLibPrenomsQueries::Open(connexion)->GetPrenomId(&prenom);
        std::string initial;
        if (id < 1) {
          initial = SubstrUTF8(token, 0, 1) + ".";
        } else {
          KLibPrenom stored(connexion, id);
          if (!stored.GetPrenom().empty()) {
            initial = SubstrUTF8(stored.GetPrenom(), 0, 1);
            if (!stored.GetUpperCaseByUser()) initial = StrToUpperUTF8(initial);
            initial += ".";
          }
        }
        result += initial;
      } else {
        result += cased;
      }
      ++placed;
      continue;
    }
    if (token == "\"" && form == 3) continue;
    result += token;
  }
  return result;
}

std::shared_ptr<KLibLienMediaQueries> KLibPrenom::GetRequeteLienMedia(KLibDatabaseFiler* connexion) {
  return KLibLienMediaQueries::Open(eLienMediaPrenom, connexion != nullptr ? connexion : mConnexion);
}
