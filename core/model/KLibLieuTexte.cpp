// KLibLieu: display texts. Every place the system shows is written by StrLieu in one of its
// layouts; the texts go through the user's letter-case preferences and place capitalisation
// exceptions unless the user fixed the letter case of the place.

#include <utility>
#include <vector>

#include "model/KLibLieu.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringUTF8.h"

namespace {

std::string LieuTexteEntreParentheses(const std::string& text) { return " (" + text + ")"; }

void LieuTexteReplaceCommas(std::string& text) {
  for (char& c : text)
    if (c == ',') c = ' ';
}

}  // namespace

std::string KLibLieu::StrAvecExceptions(const std::string& text) const {
  std::string result = text;
  KLibSession* session = GetSession();
  if (session != nullptr && session->GetPrefs() != nullptr)
    result = session->GetPrefs()->ApplyExceptionsLieu(text).second;
  CapitalizeFirstLetterUTF8(result);
  return result;
}

std::string KLibLieu::StrChamp(const std::string& text, const char* casePreference) const {
  if (mUppercaseByUser || text.empty()) return text;
  int mode = 0;
  KLibSession* session = GetSession();
  if (session != nullptr && session->GetPrefs() != nullptr)
    mode = session->GetPrefs()->GetPreferenceInt(casePreference, 0);
  return StrAvecExceptions(StrConvertCase(text, mode));
}

std::string KLibLieu::StrCodeLieu() const { return StrChamp(mCodeLieu, kPrefsCasseCodeLieu); }

std::string KLibLieu::StrCodeLieuAbrege() const {
  const std::string code = StrCodeLieu();
  return code.size() <= 2 ? code : code.substr(0, 2);
}

std::string KLibLieu::StrDepartement() const { return StrChamp(mDepartement, kPrefsCasseDepartement); }
std::string KLibLieu::StrRegion() const { return StrChamp(mRegion, kPrefsCasseRegion); }
std::string KLibLieu::StrPays() const { return StrChamp(mPays, kPrefsCassePays); }

std::string KLibLieu::StrVille(int layout) const {
  std::string town;
  if (mUppercaseByUser || mVille.empty()) {
    town = mVille;
  } else {
    int mode = 0;
    KLibSession* session = GetSession();
    if (session != nullptr && session->GetPrefs() != nullptr)
      mode = session->GetPrefs()->GetPreferenceInt(kPrefsCasseVille, 0);
    const size_t open = mVille.find('(');
    if (open == std::string::npos) {
      town = StrAvecExceptions(StrConvertCase(mVille, mode));
    } else {
      size_t close = mVille.find(')', open);
      if (close == std::string::npos) close = mVille.size() - 1;
      const std::string before = mVille.substr(0, open);
      const std::string bracket = mVille.substr(open, close - open + 1);
      const std::string after = mVille.substr(close + 1);
      town = StrAvecExceptions(StrConvertCase(before, mode)) + bracket + StrAvecExceptions(StrConvertCase(after, mode));
    }
  }
  if ((layout & 0x300) != 0 && IsVariante()) {
    KLibLieu principal(mConnexion, GetXrefRattachement());
    if ((layout & 0x100) != 0)
      town += LieuTexteEntreParentheses(principal.StrLieu(22, 0));
    else
      town += LieuTexteEntreParentheses(principal.StrLieu(4, 0));
  }
  return town;
}

std::string KLibLieu::StrPrefixeDoc(int intitule) const {
  if (intitule != 1 || GetSession() == nullptr) return std::string();
  return GetSession()->GetLocalizedString("KVLOC_A_ACCENT");
}

std::string KLibLieu::StrPartieVille(int layout, int intitule) const {
  if (!mVille.empty()) return StrVille(layout);
  return intitule == 1 ? "?" : std::string();
}

std::string KLibLieu::StrSansVille(int layout, int intitule) const {
  const std::string departement = StrDepartement();
  const std::string region = StrRegion();
  const std::string pays = StrPays();
  const std::string code = StrCodeLieu();
  if (intitule == 1) {
    for (const std::string* first : {&departement, &region, &pays, &code})
      if (!first->empty()) return "?" + LieuTexteEntreParentheses(*first);
    return "?";
  }
  std::string text;
  if (!departement.empty())
    text = departement;
  else if (!region.empty())
    text = region;
  if (text.empty())
    text = pays;
  else if (!pays.empty())
    text += LieuTexteEntreParentheses(pays);
  if (layout == 19 && !code.empty()) text = text.empty() ? code : code + ", " + text;
  return text;
}

std::string KLibLieu::StrLieu(int layout, int intitule) const {
  int number = layout & 0xFF;
  if (number >= 17 && number <= 19 && layout != number) number = 16;
  const std::string ville = StrVille(layout);
  const std::string town = ville.empty() && intitule == 1 ? std::string("?") : ville;
  std::string text;
  switch (number) {
    case 0: {
      const std::string code = StrCodeLieuAbrege();
      text = town + (code.empty() ? std::string() : LieuTexteEntreParentheses(code));
      break;
    }
    case 1:
      text = town + (mCodeLieu.empty() ? std::string() : LieuTexteEntreParentheses(mCodeLieu));
      break;
    case 2:
    case 23:
    case 24: {
      const std::string second = number == 2 ? StrDepartement() : (number == 23 ? StrRegion() : StrPays());
      if (town.empty())
        text = second;
      else
        text = town + (second.empty() ? std::string() : LieuTexteEntreParentheses(second));
      break;
    }
    case 3: {
      const std::string townPart = StrPartieVille(layout, intitule);
      text = townPart;
      bool opened = false;
      bool first = true;
      const std::pair<const std::string*, std::string> parts[3] = {
          {&mDepartement, StrDepartement()}, {&mRegion, StrRegion()}, {&mPays, StrPays()}};
      for (const auto& [stored, shown] : parts) {
        if (stored->empty()) continue;
        if (first) {
          if (!townPart.empty()) {
            text += " (";
            opened = true;
          }
          first = false;
        } else {
          text += ", ";
        }
        text += shown;
      }
      if (opened) text += ")";
      break;
    }
    case 4:
      text = town;
      break;
    case 5:
      text = StrCodeLieuAbrege();
      break;
    case 6:
      text = StrCodeLieu();
      break;
    case 7:
      text = StrDepartement();
      break;
    case 8:
      text = StrRegion();
      break;
    case 9:
      text = StrPays();
      break;
    case 10:
      text = StrLatitude();
      break;
    case 11:
      text = StrLongitude();
      break;
    case 12: {
      text = StrPartieVille(layout, intitule);
      if (!mCodeLieu.empty()) text += LieuTexteEntreParentheses(StrCodeLieu());
      if (!mDepartement.empty()) text += " - " + StrDepartement();
      if (!mRegion.empty()) text += " - " + StrRegion();
      if (!mPays.empty()) text += " - " + StrPays();
      break;
    }
    case 13: {
      for (std::string field : {town, StrCodeLieu(), StrDepartement(), StrRegion(), StrPays()}) {
        LieuTexteReplaceCommas(field);
        text += field + ",";
      }
      break;
    }
    case 14:
      text = StrLatitudeGedcom();
      break;
    case 15:
      text = StrLongitudeGedcom();
      break;
    case 16:
    case 17:
    case 18:
    case 19: {
      if (number == 17 && !ville.empty()) return ville;
      if (number <= 17 && !ville.empty()) {
        text = ville;
        for (const std::string& next : {StrDepartement(), StrRegion(), StrPays(), StrCodeLieu()}) {
          if (next.empty()) continue;
          text += LieuTexteEntreParentheses(next);
          break;
        }
      } else {
        text = StrSansVille(number, intitule);
      }
      break;
    }
    case 20: {
      if (!mCodeLieu.empty()) text += StrCodeLieu() + " ";
      if (!mDepartement.empty()) text += StrDepartement() + " ";
      if (!mRegion.empty()) text += StrRegion() + " ";
      if (!mPays.empty()) text += StrPays();
      break;
    }
    case 21: {
      text = town;
      if (!mCodeLieu.empty())
        text += LieuTexteEntreParentheses(mCodeLieu);
      else if (!mDepartement.empty())
        text += LieuTexteEntreParentheses(StrDepartement());
      else if (!mRegion.empty())
        text += LieuTexteEntreParentheses(StrRegion());
      else if (!mPays.empty())
        text += LieuTexteEntreParentheses(StrPays());
      break;
    }
    case 22:
      if (ville.empty()) return std::string();
      text = StringWithFormat("%s.", SubstrUTF8(ville, 0, 1).c_str());
      break;
    default:
      return std::string();
  }
  if (text.empty()) return text;

  const std::string prefix = StrPrefixeDoc(intitule);
  if (prefix.empty()) return text;
  KLibSession* session = GetSession();
  if (session->GetLocalizedDocString("KVLOC_DOC_LANG") != "fr-FR") return prefix + " " + text;
  const std::string upper = StrToUpperUTF8(text);
  if (upper.compare(0, 3, "LE ") == 0) return "au " + text.substr(3);
  if (upper.compare(0, 4, "LES ") == 0) return "aux " + text.substr(4);
  return prefix + " " + text;
}
