#include "session/KLibTheme.h"

#include <tinyxml2.h>

#include <cstdlib>

#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibConstants.h"
#include "session/KLibLog.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"

KLIB_REGISTER_LOG_CATEGORY(klibThemeLogCategory, "KLibTheme");

namespace {

// Text of an element: the value of its first child when that child is text (CDATA
// included); the empty text otherwise or without element.
std::string ThemeElementText(const tinyxml2::XMLElement* element) {
  if (element == nullptr) return std::string();
  // Only the very first child counts: a comment before the text leaves the element empty.
  const tinyxml2::XMLNode* first = element->FirstChild();
  if (first == nullptr || first->ToText() == nullptr) return std::string();
  const char* text = first->Value();
  return text != nullptr ? std::string(text) : std::string();
}

// The first child element of each name along the path; nullptr as soon as one is missing.
const tinyxml2::XMLElement* ThemeChild(const tinyxml2::XMLElement* element,
                                       std::initializer_list<const char*> path) {
  for (const char* name : path) {
    if (element == nullptr) return nullptr;
    element = element->FirstChildElement(name);
  }
  return element;
}

std::string ThemeChildText(const tinyxml2::XMLElement* element, std::initializer_list<const char*> path) {
  return ThemeElementText(ThemeChild(element, path));
}

// Scans every child element of the name under parent, in document order; for each one whose
// attribute equals one of the tested values, the callback receives the value and the element.
// Several elements passing the same test: the last one seen wins (the callback overwrites).
template <typename Callback>
void ThemeScanChildren(const tinyxml2::XMLElement* parent, const char* name, const char* attribute,
                       Callback&& callback) {
  if (parent == nullptr) return;
  for (const tinyxml2::XMLElement* child = parent->FirstChildElement(name); child != nullptr;
       child = child->NextSiblingElement(name)) {
    const char* value = child->Attribute(attribute);
    if (value != nullptr) callback(std::string(value), child);
  }
}

// Inserts a JSON string; a text that is not valid UTF-8 cannot be held by a JSON string and
// its key is left out.
void ThemeSetString(json_t* object, const char* key, const std::string& value) {
  json_object_set_new(object, key, json_string(value.c_str()));
}

// Loads "params.xml" into the document; false when the file gives no root element.
bool ThemeLoadParams(tinyxml2::XMLDocument& document, const std::string& path) {
  if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return false;
  return document.RootElement() != nullptr;
}

// Colours table: key of the web applications, then the theme-table key it decodes.
const char* const kThemeColorRows[][2] = {
    {"AddIndividuTextColor", "couleurTexteAjoutParent"},
    {"AddIndividuTextOverColor", "couleurTexteAjoutParentSurvol"},
    {"AscendanceCouleurFemme", "AscendanceCouleurFemme"},
    {"AscendanceCouleurHomme", "AscendanceCouleurHomme"},
    {"AscendanceCouleurInconnu", "AscendanceCouleurInconnu"},
    {"AscendanceCouleurtrait1", "AscendanceCouleurtrait1"},
    {"AscendanceCouleurtrait2", "AscendanceCouleurtrait2"},
    {"AscendanceCouleurtrait3", "AscendanceCouleurtrait3"},
    {"AscendanceCouleurtrait4", "AscendanceCouleurtrait4"},
    {"Background", "couleurFond"},
    {"ButtonTextColor", "ButtonTextColor"},
    {"couleurBoutonSousOngletContour", "couleurBoutonSousOngletContour"},
    {"couleurBoutonSousOngletFond", "couleurBoutonSousOngletFond"},
    {"couleurCaseSurvol", "couleurCaseSurvol"},
    {"FondBandeauIdentite", "couleurBandeauIdentite"},
    {"FondBandeauMulticritere", "couleurBandeauMulticriteres"},
    {"FondBandeauTitre", "couleurBandeauTitre"},
    {"FondOnglet", "couleurFondOnglet"},
    {"MainBackgroundColor", "MainBackgroundColor"},
    {"MainBorderColor", "MainBorderColor"},
    {"MainFakePersonBackgroundColor", "MainFakePersonBackgroundColor"},
    {"MainFakePersonBorderColor", "MainFakePersonBorderColor"},
    {"MainMediaBackgroundColor", "MainMediaBackgroundColor"},
    {"MainTextColor1", "MainTextColor1"},
    {"MainTextColor2", "MainTextColor2"},
    {"MajorBackgroundColor", "MajorBackgroundColor"},
    {"MajorBorderColor", "MajorBorderColor"},
    {"MajorLinkColor", "MajorLinkColor"},
    {"MajorMediaBackgroundColor", "MajorMediaBackgroundColor"},
    {"MajorTextColor1", "MajorTextColor1"},
    {"MajorTextColor2", "MajorTextColor2"},
    {"NoyauParentsMarriageColor", "NoyauParentsMarriageColor"},
    {"MinorBackgroundColor", "MinorBackgroundColor"},
    {"MinorBorderColor", "MinorBorderColor"},
    {"MinorLinkColor", "MinorLinkColor"},
    {"MinorMediaBackgroundColor", "MinorMediaBackgroundColor"},
    {"MinorTextColor1", "MinorTextColor1"},
    {"MinorTextColor2", "MinorTextColor2"},
    {"OngletTexte", "couleurTexteOngletNormal"},
    {"OngletTexteActif", "couleurTexteOngletSelection"},
    {"OngletTexteSurvol", "couleurTexteOngletSurvol"},
    {"SelectedBorderColor", "couleurBordureSelection"},
    {"SeparatorBorderColor", "couleurCaseSeparateur"},
    {"SpouseFETextColor1", "couleurFEConjointTexteUn"},
    {"SpouseTextColor1", "couleurConjointTexteUn"},
    {"TexteBandeauIdentite", "couleurTextBandeauIdentite"},
    {"TexteBandeauIdentiteExt", "couleurTextBandeauIdentiteExt"},
    {"TexteBandeauTitre", "couleurTextBandeauTitre"},
};

// Text of a theme-table key; the empty text when absent or without a table.
std::string ThemeTableText(const json_t* themeTable, const std::string& key) {
  if (themeTable == nullptr) return std::string();
  const char* text = json_string_value(json_object_get(themeTable, key.c_str()));
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

KLibTheme::KLibTheme(KLibSession* session) : mSession(session), mThemeDirectory(kThemeKelvoraBleuNuit) {}

KLibTheme::KLibTheme(KLibSession* session, const KLibTheme& source) : mSession(session) { Copy(source); }

KLibTheme& KLibTheme::operator=(const KLibTheme& source) {
  Copy(source);
  return *this;
}

void KLibTheme::Copy(const KLibTheme& source) {
  mThemeDirectoryRelativePath = source.mThemeDirectoryRelativePath;
  mFontFamily = source.mFontFamily;
  mThemeDirectory = source.mThemeDirectory;
  mOpaque = source.mOpaque;
  SetIsVignetteMiniature(source.mVignetteMiniature);
}

void KLibTheme::SetThemeDirectory(const std::string& themeDirectory) { mThemeDirectory = themeDirectory; }

void KLibTheme::SetThemeDirectoryRelativePath(const std::string& relativePath) {
  mThemeDirectoryRelativePath = relativePath;
}

void KLibTheme::SetIsVignetteMiniature(bool miniature) { mVignetteMiniature = miniature; }

std::string KLibTheme::ThemesDirectory() {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  return callback != nullptr ? callback->GetThemesDirectory() : std::string();
}

std::string KLibTheme::GetParamsFilePath(const std::string& themeDirectoryName) const {
  return ThemesDirectory() + themeDirectoryName + "/params.xml";
}

std::string KLibTheme::GetLocalizedKey() const {
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (!ThemeLoadParams(document, GetParamsFilePath(mThemeDirectory))) return std::string();
  return ThemeChildText(document.RootElement(), {"localizedKey"});
}

std::string KLibTheme::GetLocalizedName() const {
  if (mSession == nullptr) return std::string();
  return mSession->GetLocalizedString(GetLocalizedKey());
}

json_t* KLibTheme::GetJSONTheme() const {
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (!ThemeLoadParams(document, GetParamsFilePath(mThemeDirectory))) return nullptr;

  json_t* table = json_object();
  const tinyxml2::XMLElement* color = document.RootElement()->FirstChildElement("color");
  const tinyxml2::XMLElement* tab = ThemeChild(color, {"tab"});
  const tinyxml2::XMLElement* tabButton = ThemeChild(tab, {"button"});

  const std::string background = ThemeChildText(color, {"background"});
  ThemeSetString(table, "couleurFond", background);
  ThemeSetString(table, "couleurFondOnglet", ThemeChildText(tab, {"background"}));
  ThemeSetString(table, "couleurTexteOnglet", ThemeChildText(tab, {"text"}));

  std::string tabTextNormal, tabTextSelected, tabTextHover;
  ThemeScanChildren(tabButton, "text", "type", [&](const std::string& type, const tinyxml2::XMLElement* e) {
    if (type == "default") tabTextNormal = ThemeElementText(e);
    else if (type == "actif") tabTextSelected = ThemeElementText(e);
    else if (type == "survol") tabTextHover = ThemeElementText(e);
  });
  ThemeSetString(table, "couleurTexteOngletNormal", tabTextNormal);
  ThemeSetString(table, "couleurTexteOngletSelection", tabTextSelected);
  ThemeSetString(table, "couleurTexteOngletSurvol", tabTextHover);

  std::string titleBackground, titleText, identityBackground, identityText, multiCriteriaBackground;
  ThemeScanChildren(tab, "banner", "type", [&](const std::string& type, const tinyxml2::XMLElement* e) {
    if (type == "titre") {
      titleBackground = ThemeChildText(e, {"background"});
      titleText = ThemeChildText(e, {"text"});
    } else if (type == "identite") {
      identityBackground = ThemeChildText(e, {"background"});
      identityText = ThemeChildText(e, {"text"});
    } else if (type == "multiCriteres") {
      multiCriteriaBackground = ThemeChildText(e, {"background"});
    }
  });
  ThemeSetString(table, "couleurBandeauTitre", titleBackground);
  ThemeSetString(table, "couleurBandeauIdentite", identityBackground);
  ThemeSetString(table, "couleurBandeauMulticriteres", multiCriteriaBackground);
  ThemeSetString(table, "couleurTextBandeauTitre", titleText);
  ThemeSetString(table, "couleurTextBandeauIdentite", identityText);
  ThemeSetString(table, "couleurTextBandeauIdentiteExt", ThemeChildText(tab, {"textExt"}));

  std::string buttonBackground = ThemeChildText(tabButton, {"background"});
  std::string activeBackground;
  bool hasActiveBackground = false;
  ThemeScanChildren(tabButton, "background", "type", [&](const std::string& type, const tinyxml2::XMLElement* e) {
    if (type == "default") {
      buttonBackground = ThemeElementText(e);
    } else if (type == "actif") {
      activeBackground = ThemeElementText(e);
      hasActiveBackground = true;
    }
  });
  if (!hasActiveBackground) activeBackground = background;
  ThemeSetString(table, "couleurBoutonSousOngletFond", buttonBackground);
  ThemeSetString(table, "couleurBoutonSousOngletDefault", activeBackground);
  ThemeSetString(table, "couleurBoutonSousOngletContour", ThemeChildText(tabButton, {"border"}));

  const tinyxml2::XMLElement* mainBox = ThemeChild(color, {"main"});
  const tinyxml2::XMLElement* major = ThemeChild(color, {"major"});
  const tinyxml2::XMLElement* minor = ThemeChild(color, {"minor"});

  ThemeSetString(table, "couleurBordureCaseLignee", ThemeChildText(major, {"border"}));
  ThemeSetString(table, "couleurBordurePC", ThemeChildText(mainBox, {"border"}));
  ThemeSetString(table, "couleurBordureSelection", ThemeChildText(color, {"selected", "border"}));
  ThemeSetString(table, "couleurCaseLigneeDirecte", ThemeChildText(mainBox, {"background"}));
  ThemeSetString(table, "couleurCaseLigneeIndirecte", ThemeChildText(major, {"background"}));
  ThemeSetString(table, "couleurBandeauxPhoto", ThemeChildText(mainBox, {"media", "background"}));
  ThemeSetString(table, "couleurCaseSurvol", ThemeChildText(color, {"case", "hover"}));
  ThemeSetString(table, "couleurCaseSeparateur", ThemeChildText(color, {"separator", "border"}));
  ThemeSetString(table, "couleurTraitLigneeDirecte", ThemeChildText(major, {"link"}));
  ThemeSetString(table, "couleurTraitLigneeIndirecte", ThemeChildText(minor, {"link"}));

  std::string spouseText;
  ThemeScanChildren(ThemeChild(color, {"famillexxl"}), "text", "index",
                    [&](const std::string& index, const tinyxml2::XMLElement* e) {
                      if (index == "1") spouseText = ThemeElementText(e);
                    });
  ThemeSetString(table, "couleurFEConjointTexteUn", spouseText);
  ThemeSetString(table, "couleurConjointTexteUn", spouseText);

  const std::string buttonText = ThemeChildText(color, {"button", "text"});
  ThemeSetString(table, "couleurTexteAjoutEnfant", buttonText);

  std::string addDefault, addHover;
  ThemeScanChildren(ThemeChild(color, {"addindividu"}), "text", "type",
                    [&](const std::string& type, const tinyxml2::XMLElement* e) {
                      if (type == "default") addDefault = ThemeElementText(e);
                      else if (type == "hover") addHover = ThemeElementText(e);
                    });
  ThemeSetString(table, "couleurTexteAjoutParentSurvol", addHover);
  ThemeSetString(table, "couleurTexteAjoutParent", addDefault);

  const tinyxml2::XMLElement* ascendance = ThemeChild(color, {"ascendance"});
  std::string male, female, unknown;
  ThemeScanChildren(ascendance, "case", "type", [&](const std::string& type, const tinyxml2::XMLElement* e) {
    if (type == "Homme") male = ThemeChildText(e, {"background"});
    else if (type == "Femme") female = ThemeChildText(e, {"background"});
    else if (type == "Inconnu") unknown = ThemeChildText(e, {"background"});
  });
  ThemeSetString(table, "AscendanceCouleurHomme", male);
  ThemeSetString(table, "AscendanceCouleurFemme", female);
  ThemeSetString(table, "AscendanceCouleurInconnu", unknown);
  std::string traits[4];
  ThemeScanChildren(ascendance, "trait", "index", [&](const std::string& index, const tinyxml2::XMLElement* e) {
    if (index == "1") traits[0] = ThemeElementText(e);
    else if (index == "2") traits[1] = ThemeElementText(e);
    else if (index == "3") traits[2] = ThemeElementText(e);
    else if (index == "4") traits[3] = ThemeElementText(e);
  });
  ThemeSetString(table, "AscendanceCouleurtrait1", traits[0]);
  ThemeSetString(table, "AscendanceCouleurtrait2", traits[1]);
  ThemeSetString(table, "AscendanceCouleurtrait3", traits[2]);
  ThemeSetString(table, "AscendanceCouleurtrait4", traits[3]);

  ThemeSetString(table, "MainBackgroundColor", ThemeChildText(mainBox, {"background"}));
  ThemeSetString(table, "MainBorderColor", ThemeChildText(mainBox, {"border"}));
  ThemeSetString(table, "MainMediaBackgroundColor", ThemeChildText(mainBox, {"media", "background"}));
  std::string mainTexts[2];
  ThemeScanChildren(mainBox, "text", "index", [&](const std::string& index, const tinyxml2::XMLElement* e) {
    if (index == "1") mainTexts[0] = ThemeElementText(e);
    else if (index == "2") mainTexts[1] = ThemeElementText(e);
  });
  ThemeSetString(table, "MainTextColor1", mainTexts[0]);
  ThemeSetString(table, "MainTextColor2", mainTexts[1]);
  ThemeSetString(table, "MainFakePersonBackgroundColor", ThemeChildText(mainBox, {"fakePerson", "background"}));
  ThemeSetString(table, "MainFakePersonBorderColor", ThemeChildText(mainBox, {"fakePerson", "border"}));

  ThemeSetString(table, "MajorBackgroundColor", ThemeChildText(major, {"background"}));
  ThemeSetString(table, "MajorBorderColor", ThemeChildText(major, {"border"}));
  ThemeSetString(table, "MajorLinkColor", ThemeChildText(major, {"link"}));
  ThemeSetString(table, "MajorMediaBackgroundColor", ThemeChildText(major, {"media", "background"}));
  std::string majorTexts[3];
  ThemeScanChildren(major, "text", "index", [&](const std::string& index, const tinyxml2::XMLElement* e) {
    if (index == "1") majorTexts[0] = ThemeElementText(e);
    else if (index == "2") majorTexts[1] = ThemeElementText(e);
    else if (index == "3") majorTexts[2] = ThemeElementText(e);
  });
  ThemeSetString(table, "MajorTextColor1", majorTexts[0]);
  ThemeSetString(table, "MajorTextColor2", majorTexts[1]);
  ThemeSetString(table, "NoyauParentsMarriageColor", majorTexts[2]);

  ThemeSetString(table, "MinorBackgroundColor", ThemeChildText(minor, {"background"}));
  ThemeSetString(table, "MinorBorderColor", ThemeChildText(minor, {"border"}));
  ThemeSetString(table, "MinorLinkColor", ThemeChildText(minor, {"link"}));
  ThemeSetString(table, "MinorMediaBackgroundColor", ThemeChildText(minor, {"media", "background"}));
  std::string minorTexts[2];
  ThemeScanChildren(minor, "text", "index", [&](const std::string& index, const tinyxml2::XMLElement* e) {
    if (index == "1") minorTexts[0] = ThemeElementText(e);
    else if (index == "2") minorTexts[1] = ThemeElementText(e);
  });
  ThemeSetString(table, "MinorTextColor1", minorTexts[0]);
  ThemeSetString(table, "MinorTextColor2", minorTexts[1]);

  ThemeSetString(table, "ButtonTextColor", buttonText);
  return table;
}

json_t* KLibTheme::GetJSONColors() const {
  json_t* themeTable = GetJSONTheme();
  json_t* colors = json_object();
  for (const auto& row : kThemeColorRows) {
    ThemeSetString(colors, row[0], GetColorText(themeTable, row[1]));
  }
  json_decref(themeTable);  // no-op without a table
  return colors;
}

json_t* KLibTheme::GetJSONPathImg() const {
  const std::string themes = ThemesDirectory();
  const std::string themeImages = themes + mThemeDirectory + "/img/";
  const std::string commonImages = themes + kThemeCommon + "/img/";
  const std::string previews = themes + (mVignetteMiniature ? "/Vignettes/16x16/" : "/Vignettes/40x40/");

  // Key, folder (T theme pictures, K shared pictures), picture name.
  struct ImageRow {
    const char* key;
    char folder;
    const char* name;
  };
  static const ImageRow kRows[] = {
      {"imgBoutonOngletSelection", 'T', "btn-onglet-actif-off"},
      {"imgBoutonOngletSurvol", 'T', "btn-onglet-survol-off"},
      {"imgBoutonOngletNormal", 'T', "btn-onglet-inactif-off"},
      {"imgOngletSelection", 'T', "onglet-actif"},
      {"imgOngletNormal", 'T', "onglet-inactif"},
      {"imgOngletSurvol", 'T', "onglet-survol"},
      {"imgBoutonEnfantFond", 'T', "fond-btn-enf-conj"},
      {"imgBoutonEnfantFondNonTransparent", 'T', "fond-btn-enf-conj-non-transparent"},
      {"imgCaseFlecheHaut", 'T', "fleche-navigation-up"},
      {"imgCaseFlecheBas", 'T', "fleche-navigation-down"},
      {"imgCaseSymboleUnion", 'T', "alliances"},
      {"imgCaseSansAlliance", 'T', "sansAlliance"},
      {"imgCaseSansDescendance", 'T', "sansPosterite"},
      {"arrowAscRight", 'T', "ascendance/btn_asc_right"},
      {"arrowAscLeft", 'T', "ascendance/btn_asc_left"},
      {"arrowAscBottom", 'T', "ascendance/btn_asc_bottom"},
      {"imgPlus", 'T', "btn-gr-parent-off"},
      {"imgRoueDenteeFleche", 'T', "roue-theme"},
      {"imgBoutonRubriquesMasquees", 'T', "alerte-theme"},
      {"imgBoutonEnfantConjointOff", 'T', "btn-enf-conj-off"},
      {"imgBoutonEnfantConjointOn", 'T', "btn-enf-conj-on"},
      {"imgBoutonGrandParentOff", 'T', "btn-gr-parent-off"},
      {"imgBoutonGrandParentOn", 'T', "btn-gr-parent-on"},
      {"imgBoutonOngletSelectionOn", 'T', "btn-onglet-actif-on"},
      {"imgBoutonOngletInactifOff", 'T', "btn-onglet-inactif-on"},
      {"imgBoutonOngletSurvolOn", 'T', "btn-onglet-survol-on"},
      {"imgAfficherBranche", 'T', "afficher-labranche"},
      {"imgCompletionOn", 'K', "completion-non"},
      {"imgCompletionOff", 'K', "completion-oui"},
      {"imgIconeSexeSosaF", 'K', "ico-sex-fem-sosa"},
      {"imgIconeSexeSosaI", 'K', "ico-sex-ind-sosa"},
      {"imgIconeSexeSosaH", 'K', "ico-sex-hom-sosa"},
      {"imgIconeSexeH", 'K', "ico-sex-hom"},
      {"imgIconeSexeF", 'K', "ico-sex-fem"},
      {"imgIconeSexeI", 'K', "ico-sex-ind"},
      {"imgAffichageBranche", 'T', "afficher-labranche"},
      {"imgCompletionNon", 'T', "completion-non"},
      {"imgCompletionOui", 'T', "completion-oui"},
      {"imgFondOngletOn", 'T', "SousOngletOn"},
      {"imgFondOngletOff", 'T', "SousOngletOff"},
      {"imgFondOngletUp", 'T', "SousOngletUp"},
      {"imgCreerIndividu", 'T', "btn-gr-parent-on"},
  };

  json_t* table = json_object();
  ThemeSetString(table, "prefix", themeImages);
  for (const ImageRow& row : kRows) {
    ThemeSetString(table, row.key, (row.folder == 'K' ? commonImages : themeImages) + row.name + ".png");
  }
  ThemeSetString(table, "apercuCouleur", previews + mThemeDirectory + ".png");
  ThemeSetString(table, "apercuCouleurSelectionne", previews + mThemeDirectory + "_CHECKED.png");
  return table;
}

int KLibTheme::GetBorderRadius() const {
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (!ThemeLoadParams(document, GetParamsFilePath(mThemeDirectory))) return 0;
  int radius = 0;
  const tinyxml2::XMLElement* element = ThemeChild(document.RootElement(), {"radius", "liaison", "border"});
  if (element != nullptr && element->QueryIntText(&radius) != tinyxml2::XML_SUCCESS) radius = 0;
  return radius;
}

int KLibTheme::GetLinkRadius() const {
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (!ThemeLoadParams(document, GetParamsFilePath(mThemeDirectory))) return 0;
  int radius = 0;
  const tinyxml2::XMLElement* element = ThemeChild(document.RootElement(), {"radius", "liaison", "link"});
  if (element != nullptr && element->QueryIntText(&radius) != tinyxml2::XML_SUCCESS) radius = 0;
  return radius;
}

int KLibTheme::GetRadius(const std::string& radiusName) const {
  if (radiusName != "CoreBorderRadius") return 0;
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (!ThemeLoadParams(document, GetParamsFilePath(mThemeDirectory))) return 0;
  const std::string text = ThemeChildText(document.RootElement(), {"radius", "core", "border"});
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

KLibColor KLibTheme::StrColorToColorValue(const std::string& colorText) {
  std::vector<std::string> pieces;
  SplitStringToVectorUTF8(pieces, colorText, " ");
  if (pieces.size() != 4) {
    KLIB_LOG(1, "KLibTheme", "impossible de decoder la valeur %s", colorText.c_str());
    return KLibColor();
  }
  return KLibColor(StrTrim(pieces[0]), StrTrim(pieces[1]), StrTrim(pieces[2]), StrTrim(pieces[3]));
}

KLibColor KLibTheme::GetColor(const json_t* themeTable, const std::string& key) {
  return StrColorToColorValue(ThemeTableText(themeTable, key));
}

std::string KLibTheme::GetColorText(const json_t* themeTable, const std::string& key) {
  return GetColor(themeTable, key).ToRgbaString();
}

std::string KLibTheme::GetNomCodeByIndex(int index) {
  switch (index) {
    case 0: return kThemeKelvoraBleu;
    case 1: return kThemeKelvoraGris;
    case 2: return kThemeKelvoraBlanc;
    case 3: return kThemeKelvoraNoir;
    case 4: return kThemeKelvoraChocolat;
    case 5: return kThemeKelvoraPistache;
    case 6: return kThemeKelvoraGuimauve;
    case 7: return kThemeKelvoraMeringue;
    case 8: return kThemeKelvoraElectric;
    case 9: return kThemeKelvoraBleuNuit;
    case 10: return kThemeKelvoraAnniversaire;
    default: return std::string();
  }
}

std::vector<std::string> KLibTheme::GetAllNomCodes() {
  return {kThemeKelvoraNoir,    kThemeKelvoraBleu,     kThemeKelvoraGris,     kThemeKelvoraBlanc,
          kThemeKelvoraChocolat, kThemeKelvoraGuimauve, kThemeKelvoraMeringue, kThemeKelvoraPistache,
          kThemeKelvoraElectric, kThemeKelvoraBleuNuit, kThemeKelvoraAnniversaire};
}
