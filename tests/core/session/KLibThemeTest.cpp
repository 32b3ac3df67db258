#include "session/KLibTheme.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibConstants.h"
#include "session/KLibLocalisation.h"
#include "session/KLibLog.h"
#include "session/KLibSession.h"

#include "KLibTestApplicationCallback.h"
#include "KLibTestSession.h"

// ------------------------------------------------------------------ shared helpers

// Owns a JSON reference for the duration of a test.
class KLibThemeJsonHolder {
 public:
  explicit KLibThemeJsonHolder(json_t* value) : mValue(value) {}
  ~KLibThemeJsonHolder() { json_decref(mValue); }
  KLibThemeJsonHolder(const KLibThemeJsonHolder&) = delete;
  KLibThemeJsonHolder& operator=(const KLibThemeJsonHolder&) = delete;
  json_t* get() const { return mValue; }

 private:
  json_t* mValue;
};

// Keys and string values of a JSON object, in its iteration (insertion) order.
static std::vector<std::pair<std::string, std::string>> KLibThemeTestEntries(const json_t* object) {
  std::vector<std::pair<std::string, std::string>> entries;
  const char* key;
  json_t* value;
  json_object_foreach(const_cast<json_t*>(object), key, value) {
    entries.emplace_back(key, json_is_string(value) ? json_string_value(value) : std::string("<not a string>"));
  }
  return entries;
}

static std::string KLibThemeTestString(const json_t* object, const char* key) {
  const char* text = json_string_value(json_object_get(object, key));
  return text != nullptr ? std::string(text) : std::string("<absent>");
}

// Collects the messages of the "KLibTheme" log category in a trace file of their own.
class KLibThemeLogCapture {
 public:
  KLibThemeLogCapture() : mFile(std::tmpfile()) { SetLogCategoryFile("KLibTheme", mFile); }
  ~KLibThemeLogCapture() {
    RemoveLogCategoryFile("KLibTheme");
    if (mFile != nullptr) std::fclose(mFile);
  }
  KLibThemeLogCapture(const KLibThemeLogCapture&) = delete;
  KLibThemeLogCapture& operator=(const KLibThemeLogCapture&) = delete;

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    if (mFile == nullptr) return lines;
    std::fflush(mFile);
    std::rewind(mFile);
    std::string text;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, mFile)) > 0) text.append(buffer, n);
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }

 private:
  FILE* mFile;
};

// ------------------------------------------------------------------ colour decoding

struct KLibThemeColorCase {
  const char* text;
  const char* rgba;
  bool logsError;
};

TEST(KLibThemeColorTest, DecodesFourIntegersAndFallsBackToOpaqueWhite) {
  const KLibThemeColorCase cases[] = {
      {"0 0 0 255", "rgba(0, 0, 0, 1.000000)", false},
      {"  10   20 30    40  ", "rgba(10, 20, 30, 0.156863)", false},
      {"255 255 255 128", "rgba(255, 255, 255, 0.501961)", false},
      {"1 2 3 0", "rgba(1, 2, 3, 0.000000)", false},
      {"300 -1 7 255", "rgba(44, 255, 7, 1.000000)", false},  // low 8 bits of each integer
      {"12px x 3 255", "rgba(12, 0, 3, 1.000000)", false},     // leading digits, or 0
      {"1 2 3", "rgba(255, 255, 255, 1.000000)", true},
      {"10,20,30,40", "rgba(255, 255, 255, 1.000000)", true},
      {"#1E5CA8FF", "rgba(255, 255, 255, 1.000000)", true},
      {"1 2 3 4 5", "rgba(255, 255, 255, 1.000000)", true},
      {"", "rgba(255, 255, 255, 1.000000)", true},
      {"1\t2 3 4", "rgba(255, 255, 255, 1.000000)", true},  // only spaces separate components
  };
  for (const KLibThemeColorCase& c : cases) {
    KLibThemeLogCapture log;
    EXPECT_EQ(KLibTheme::StrColorToColorValue(c.text).ToRgbaString(), c.rgba) << "text: \"" << c.text << "\"";
    const std::vector<std::string> lines = log.Lines();
    if (c.logsError) {
      ASSERT_EQ(lines.size(), 1u) << c.text;
      EXPECT_EQ(lines[0], std::string("impossible de decoder la valeur ") + c.text);
    } else {
      EXPECT_TRUE(lines.empty()) << c.text;
    }
  }
}

TEST(KLibThemeColorTest, GetColorReadsTheKeyOfATable) {
  KLibThemeJsonHolder table(json_pack("{s:s, s:s}", "couleurFond", "1 2 3 255", "broken", "1 2"));
  const KLibColor color = KLibTheme::GetColor(table.get(), "couleurFond");
  EXPECT_EQ(color, KLibColor(1, 2, 3, 255));
  EXPECT_EQ(KLibTheme::GetColorText(table.get(), "couleurFond"), "rgba(1, 2, 3, 1.000000)");

  KLibThemeLogCapture log;
  EXPECT_EQ(KLibTheme::GetColor(table.get(), "broken"), KLibColor());
  EXPECT_EQ(KLibTheme::GetColorText(table.get(), "absent"), "rgba(255, 255, 255, 1.000000)");
  EXPECT_EQ(KLibTheme::GetColorText(nullptr, "couleurFond"), "rgba(255, 255, 255, 1.000000)");
  EXPECT_EQ(log.Lines().size(), 3u);
}

// ------------------------------------------------------------------ theme codes and settings

TEST(KLibThemeCodesTest, IndexOrderAndListOrder) {
  const std::vector<std::string> byIndex = {
      "KVLOC_THEME_KELVORA_BLEU",     "KVLOC_THEME_KELVORA_GRIS",      "KVLOC_THEME_KELVORA_BLANC",
      "KVLOC_THEME_KELVORA_NOIR",     "KVLOC_THEME_KELVORA_CHOCOLAT",  "KVLOC_THEME_KELVORA_PISTACHE",
      "KVLOC_THEME_KELVORA_GUIMAUVE", "KVLOC_THEME_KELVORA_MERINGUE",  "KVLOC_THEME_KELVORA_ELECTRIC",
      "KVLOC_THEME_KELVORA_BLEU_NUIT", "KVLOC_THEME_KELVORA_ANNIVERSAIRE"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(KLibTheme::GetNomCodeByIndex(i), byIndex[i]) << i;
  for (int i : {-1, 11, 1000}) EXPECT_EQ(KLibTheme::GetNomCodeByIndex(i), "") << i;

  EXPECT_EQ(KLibTheme::GetAllNomCodes(),
            std::vector<std::string>({"KVLOC_THEME_KELVORA_NOIR", "KVLOC_THEME_KELVORA_BLEU",
                                      "KVLOC_THEME_KELVORA_GRIS", "KVLOC_THEME_KELVORA_BLANC",
                                      "KVLOC_THEME_KELVORA_CHOCOLAT", "KVLOC_THEME_KELVORA_GUIMAUVE",
                                      "KVLOC_THEME_KELVORA_MERINGUE", "KVLOC_THEME_KELVORA_PISTACHE",
                                      "KVLOC_THEME_KELVORA_ELECTRIC", "KVLOC_THEME_KELVORA_BLEU_NUIT",
                                      "KVLOC_THEME_KELVORA_ANNIVERSAIRE"}));
}

TEST(KLibThemeSettingsTest, CopyTakesTheSettingsAndKeepsTheSession) {
  KLibLocalisation localisation;
  KLibSession firstSession(&localisation, nullptr);
  KLibSession secondSession(&localisation, nullptr);
  KLibSession* sessionA = &firstSession;
  KLibSession* sessionB = &secondSession;

  KLibTheme fresh(sessionA);
  EXPECT_EQ(fresh.GetSession(), sessionA);
  EXPECT_EQ(fresh.GetThemeDirectoryRelativePath(), "");
  EXPECT_EQ(fresh.GetFontFamilly(), "");
  EXPECT_FALSE(fresh.IsVignetteMiniature());

  KLibTheme source(sessionA);
  source.SetThemeDirectory(kThemeKelvoraPistache);
  source.SetThemeDirectoryRelativePath("../Themes/KVLOC_THEME_KELVORA_PISTACHE");
  source.SetIsVignetteMiniature(true);

  KLibTheme target(sessionB);
  target.Copy(source);
  EXPECT_EQ(target.GetSession(), sessionB);
  EXPECT_EQ(target.GetThemeDirectoryRelativePath(), "../Themes/KVLOC_THEME_KELVORA_PISTACHE");
  EXPECT_EQ(target.GetFontFamilly(), source.GetFontFamilly());
  EXPECT_TRUE(target.IsVignetteMiniature());

  KLibTheme assigned(sessionB);
  assigned = source;
  EXPECT_EQ(assigned.GetSession(), sessionB);
  EXPECT_EQ(assigned.GetThemeDirectoryRelativePath(), source.GetThemeDirectoryRelativePath());
  EXPECT_TRUE(assigned.IsVignetteMiniature());

  KLibTheme copied(source);
  EXPECT_EQ(copied.GetSession(), sessionA);
  EXPECT_EQ(copied.GetThemeDirectoryRelativePath(), source.GetThemeDirectoryRelativePath());

  KLibTheme rebound(sessionB, source);
  EXPECT_EQ(rebound.GetSession(), sessionB);
  EXPECT_EQ(rebound.GetThemeDirectoryRelativePath(), source.GetThemeDirectoryRelativePath());
  EXPECT_TRUE(rebound.IsVignetteMiniature());

  // The theme directory travels too: the copies read the source's theme.
  KLibThemeJsonHolder sourceImages(source.GetJSONPathImg());
  for (const KLibTheme* theme : {&target, &assigned, &copied, &rebound}) {
    KLibThemeJsonHolder images(theme->GetJSONPathImg());
    EXPECT_EQ(KLibThemeTestEntries(images.get()), KLibThemeTestEntries(sourceImages.get()));
  }
}

// ------------------------------------------------------------------ themes of a test folder

// Themes of a temporary folder, served by the test callback in place of resources/Themes/.
class KLibThemeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/klib-theme-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mRoot = pattern;
    KLibTestCallback().SetFolder(KLibTestApplicationCallback::Folder::Themes, mRoot + "/");
  }
  void TearDown() override {
    KLibTestCallback().SetFolder(KLibTestApplicationCallback::Folder::Themes, "");
    std::error_code ignored;
    std::filesystem::remove_all(mRoot, ignored);
  }

  // Writes params.xml of a theme directory of the test folder.
  void WriteParams(const std::string& theme, const std::string& content) {
    std::filesystem::create_directories(mRoot + "/" + theme);
    std::ofstream out(mRoot + "/" + theme + "/params.xml", std::ios::binary | std::ios::trunc);
    out << content;
  }

  KLibTheme ThemeOf(const std::string& theme) {
    KLibTheme result(nullptr);
    result.SetThemeDirectory(theme);
    return result;
  }

  std::string mRoot;
};

// Every source element holds its own colour "N 1 2 255"; the decoys must never be read.
static const char* const kKLibThemeFullParams = R"(<?xml version="1.0" encoding="UTF-8"?>
<anyRootName>
  <localizedKey>THEME_KEY</localizedKey>
  <radius>
    <core><border>7</border></core>
    <liaison><border>3</border><link>11</link></liaison>
  </radius>
  <color>
    <background>1 1 2 255</background>
    <tab>
      <background>2 1 2 255</background>
      <text>3 1 2 255</text>
      <textExt>12 1 2 255</textExt>
      <button>
        <text>96 1 2 255</text>
        <text type="default">4 1 2 255</text>
        <text type="Actif">97 1 2 255</text>
        <text type="actif">5 1 2 255</text>
        <text type="survol">6 1 2 255</text>
        <background>13 1 2 255</background>
        <background type="default">14 1 2 255</background>
        <background type="actif">15 1 2 255</background>
        <border>16 1 2 255</border>
      </button>
      <banner type="titre"><background>7 1 2 255</background><text>10 1 2 255</text></banner>
      <banner type="identite"><background>8 1 2 255</background><text>11 1 2 255</text></banner>
      <banner type="multiCriteres"><background>9 1 2 255</background><text>99 1 2 255</text></banner>
    </tab>
    <main>
      <background>20 1 2 255</background>
      <border>18 1 2 255</border>
      <media><background>22 1 2 255</background></media>
      <text index="1">38 1 2 255</text>
      <text index="2">39 1 2 255</text>
      <fakePerson><background>40 1 2 255</background><border>41 1 2 255</border></fakePerson>
    </main>
    <major>
      <background>21 1 2 255</background>
      <border>17 1 2 255</border>
      <link>25 1 2 255</link>
      <media><background>42 1 2 255</background></media>
      <text index="1">43 1 2 255</text>
      <text index="2">44 1 2 255</text>
      <text index="3">45 1 2 255</text>
    </major>
    <minor>
      <background>46 1 2 255</background>
      <border>47 1 2 255</border>
      <link>26 1 2 255</link>
      <media><background>48 1 2 255</background></media>
      <text index="1">49 1 2 255</text>
      <text index="2">50 1 2 255</text>
    </minor>
    <selected><border>19 1 2 255</border></selected>
    <case><hover>23 1 2 255</hover></case>
    <separator><border>24 1 2 255</border></separator>
    <famillexxl><text index="2">98 1 2 255</text><text index="1">27 1 2 255</text></famillexxl>
    <button><text>28 1 2 255</text></button>
    <addindividu><text type="default">30 1 2 255</text><text type="hover">29 1 2 255</text></addindividu>
    <ascendance>
      <case type="Homme"><background>31 1 2 255</background></case>
      <case type="Femme"><background>32 1 2 255</background></case>
      <case type="Inconnu"><background>33 1 2 255</background></case>
      <trait index="1">34 1 2 255</trait>
      <trait index="2">35 1 2 255</trait>
      <trait index="3">36 1 2 255</trait>
      <trait index="4">37 1 2 255</trait>
    </ascendance>
  </color>
</anyRootName>
)";

TEST_F(KLibThemeFolderTest, ThemeTableTakesEachValueFromItsPlaceInOrder) {
  WriteParams("FULL", kKLibThemeFullParams);
  KLibThemeJsonHolder table(ThemeOf("FULL").GetJSONTheme());
  ASSERT_NE(table.get(), nullptr);

  // Key, then the red component of the element it comes from.
  const std::vector<std::pair<std::string, int>> expected = {
      {"couleurFond", 1}, {"couleurFondOnglet", 2}, {"couleurTexteOnglet", 3},
      {"couleurTexteOngletNormal", 4}, {"couleurTexteOngletSelection", 5}, {"couleurTexteOngletSurvol", 6},
      {"couleurBandeauTitre", 7}, {"couleurBandeauIdentite", 8}, {"couleurBandeauMulticriteres", 9},
      {"couleurTextBandeauTitre", 10}, {"couleurTextBandeauIdentite", 11}, {"couleurTextBandeauIdentiteExt", 12},
      {"couleurBoutonSousOngletFond", 14}, {"couleurBoutonSousOngletDefault", 15},
      {"couleurBoutonSousOngletContour", 16}, {"couleurBordureCaseLignee", 17}, {"couleurBordurePC", 18},
      {"couleurBordureSelection", 19}, {"couleurCaseLigneeDirecte", 20}, {"couleurCaseLigneeIndirecte", 21},
      {"couleurBandeauxPhoto", 22}, {"couleurCaseSurvol", 23}, {"couleurCaseSeparateur", 24},
      {"couleurTraitLigneeDirecte", 25}, {"couleurTraitLigneeIndirecte", 26}, {"couleurFEConjointTexteUn", 27},
      {"couleurConjointTexteUn", 27}, {"couleurTexteAjoutEnfant", 28}, {"couleurTexteAjoutParentSurvol", 29},
      {"couleurTexteAjoutParent", 30}, {"AscendanceCouleurHomme", 31}, {"AscendanceCouleurFemme", 32},
      {"AscendanceCouleurInconnu", 33}, {"AscendanceCouleurtrait1", 34}, {"AscendanceCouleurtrait2", 35},
      {"AscendanceCouleurtrait3", 36}, {"AscendanceCouleurtrait4", 37}, {"MainBackgroundColor", 20},
      {"MainBorderColor", 18}, {"MainMediaBackgroundColor", 22}, {"MainTextColor1", 38}, {"MainTextColor2", 39},
      {"MainFakePersonBackgroundColor", 40}, {"MainFakePersonBorderColor", 41}, {"MajorBackgroundColor", 21},
      {"MajorBorderColor", 17}, {"MajorLinkColor", 25}, {"MajorMediaBackgroundColor", 42},
      {"MajorTextColor1", 43}, {"MajorTextColor2", 44}, {"NoyauParentsMarriageColor", 45},
      {"MinorBackgroundColor", 46}, {"MinorBorderColor", 47}, {"MinorLinkColor", 26},
      {"MinorMediaBackgroundColor", 48}, {"MinorTextColor1", 49}, {"MinorTextColor2", 50},
      {"ButtonTextColor", 28}};
  ASSERT_EQ(expected.size(), 58u);
  std::vector<std::pair<std::string, std::string>> expectedEntries;
  for (const auto& [key, red] : expected) expectedEntries.emplace_back(key, std::to_string(red) + " 1 2 255");
  EXPECT_EQ(KLibThemeTestEntries(table.get()), expectedEntries);
}

TEST_F(KLibThemeFolderTest, ColoursTableDecodesItsThemeKeysInOrder) {
  WriteParams("FULL", kKLibThemeFullParams);
  KLibThemeLogCapture log;
  KLibThemeJsonHolder colors(ThemeOf("FULL").GetJSONColors());

  const std::vector<std::pair<std::string, int>> expected = {
      {"AddIndividuTextColor", 30}, {"AddIndividuTextOverColor", 29}, {"AscendanceCouleurFemme", 32},
      {"AscendanceCouleurHomme", 31}, {"AscendanceCouleurInconnu", 33}, {"AscendanceCouleurtrait1", 34},
      {"AscendanceCouleurtrait2", 35}, {"AscendanceCouleurtrait3", 36}, {"AscendanceCouleurtrait4", 37},
      {"Background", 1}, {"ButtonTextColor", 28}, {"couleurBoutonSousOngletContour", 16},
      {"couleurBoutonSousOngletFond", 14}, {"couleurCaseSurvol", 23}, {"FondBandeauIdentite", 8},
      {"FondBandeauMulticritere", 9}, {"FondBandeauTitre", 7}, {"FondOnglet", 2}, {"MainBackgroundColor", 20},
      {"MainBorderColor", 18}, {"MainFakePersonBackgroundColor", 40}, {"MainFakePersonBorderColor", 41},
      {"MainMediaBackgroundColor", 22}, {"MainTextColor1", 38}, {"MainTextColor2", 39},
      {"MajorBackgroundColor", 21}, {"MajorBorderColor", 17}, {"MajorLinkColor", 25},
      {"MajorMediaBackgroundColor", 42}, {"MajorTextColor1", 43}, {"MajorTextColor2", 44},
      {"NoyauParentsMarriageColor", 45}, {"MinorBackgroundColor", 46}, {"MinorBorderColor", 47},
      {"MinorLinkColor", 26}, {"MinorMediaBackgroundColor", 48}, {"MinorTextColor1", 49},
      {"MinorTextColor2", 50}, {"OngletTexte", 4}, {"OngletTexteActif", 5}, {"OngletTexteSurvol", 6},
      {"SelectedBorderColor", 19}, {"SeparatorBorderColor", 24}, {"SpouseFETextColor1", 27},
      {"SpouseTextColor1", 27}, {"TexteBandeauIdentite", 11}, {"TexteBandeauIdentiteExt", 12},
      {"TexteBandeauTitre", 10}};
  ASSERT_EQ(expected.size(), 48u);
  std::vector<std::pair<std::string, std::string>> expectedEntries;
  for (const auto& [key, red] : expected) {
    expectedEntries.emplace_back(key, "rgba(" + std::to_string(red) + ", 1, 2, 1.000000)");
  }
  EXPECT_EQ(KLibThemeTestEntries(colors.get()), expectedEntries);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KLibThemeFolderTest, RadiiAndLocalisationKey) {
  WriteParams("FULL", kKLibThemeFullParams);
  KLibTheme theme = ThemeOf("FULL");
  EXPECT_EQ(theme.GetLocalizedKey(), "THEME_KEY");
  EXPECT_EQ(theme.GetRadius("CoreBorderRadius"), 7);
  EXPECT_EQ(theme.GetRadius("coreBorderRadius"), 0);
  EXPECT_EQ(theme.GetRadius("BorderRadius"), 0);
  EXPECT_EQ(theme.GetBorderRadius(), 3);
  EXPECT_EQ(theme.GetLinkRadius(), 11);
  EXPECT_EQ(theme.GetParamsFilePath("FULL"), mRoot + "/FULL/params.xml");

  WriteParams("ODD", "<t><radius><core><border>12px</border></core>"
                     "<liaison><border>wide</border></liaison></radius></t>");
  KLibTheme odd = ThemeOf("ODD");
  EXPECT_EQ(odd.GetRadius("CoreBorderRadius"), 12);  // leading digits
  EXPECT_EQ(odd.GetBorderRadius(), 0);               // no integer
  EXPECT_EQ(odd.GetLinkRadius(), 0);                 // absent
  EXPECT_EQ(odd.GetLocalizedKey(), "");
}

TEST_F(KLibThemeFolderTest, MissingOrMalformedFileGivesNoTableAndWhiteColours) {
  WriteParams("UNCLOSED", "<theme><localizedKey>K</localizedKey><color><background>1 2 3 4</background>");
  WriteParams("EMPTY", "");
  WriteParams("TEXT", "not xml at all");
  WriteParams("TRAILING", "<theme><localizedKey>K</localizedKey></theme><extra");
  std::filesystem::create_directories(mRoot + "/NOFILE");

  for (const char* name : {"NOFILE", "UNCLOSED", "EMPTY", "TEXT", "TRAILING", "NODIRECTORY"}) {
    SCOPED_TRACE(name);
    KLibTheme theme = ThemeOf(name);
    EXPECT_EQ(theme.GetJSONTheme(), nullptr);
    EXPECT_EQ(theme.GetLocalizedKey(), "");
    EXPECT_EQ(theme.GetRadius("CoreBorderRadius"), 0);
    EXPECT_EQ(theme.GetBorderRadius(), 0);
    EXPECT_EQ(theme.GetLinkRadius(), 0);

    KLibThemeLogCapture log;
    KLibThemeJsonHolder colors(theme.GetJSONColors());
    ASSERT_NE(colors.get(), nullptr);
    const auto entries = KLibThemeTestEntries(colors.get());
    ASSERT_EQ(entries.size(), 48u);
    for (const auto& entry : entries) EXPECT_EQ(entry.second, "rgba(255, 255, 255, 1.000000)") << entry.first;
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(lines.size(), 48u);
    for (const std::string& line : lines) EXPECT_EQ(line, "impossible de decoder la valeur ");

    // The picture paths need no file.
    KLibThemeJsonHolder images(theme.GetJSONPathImg());
    EXPECT_EQ(json_object_size(images.get()), 45u);
  }
}

TEST_F(KLibThemeFolderTest, ScanRulesFallbacksAndAbsentElements) {
  WriteParams("SCAN", R"(<root>
  <color>
    <background>1 1 1 255</background>
    <tab>
      <button>
        <text type="actif">5 0 0 255</text>
        <text type="actif">6 0 0 255</text>
        <text type="Survol">7 0 0 255</text>
        <text type="default"><![CDATA[8 0 0 255]]></text>
        <background>9 0 0 255</background>
        <background>10 0 0 255</background>
        <background type="Actif">11 0 0 255</background>
      </button>
      <banner type="titre"><background>12 0 0 255</background></banner>
      <banner type="titre"><text>13 0 0 255</text></banner>
    </tab>
    <main><background><!-- first child is no text -->14 0 0 255</background></main>
    <famillexxl><text index="1">15 0 0 255</text><text index="1">16 0 0 255</text></famillexxl>
    <ascendance><trait index="01">17 0 0 255</trait></ascendance>
  </color>
</root>)");
  KLibTheme theme = ThemeOf("SCAN");
  KLibThemeJsonHolder table(theme.GetJSONTheme());
  ASSERT_NE(table.get(), nullptr);
  EXPECT_EQ(json_object_size(table.get()), 58u);

  EXPECT_EQ(KLibThemeTestString(table.get(), "couleurTexteOngletSelection"), "6 0 0 255");  // the later one
  EXPECT_EQ(KLibThemeTestString(table.get(), "couleurTexteOngletSurvol"), "");              // case differs
  EXPECT_EQ(KLibThemeTestString(table.get(), "couleurTexteOngletNormal"), "8 0 0 255");     // CDATA is text
  EXPECT_EQ(KLibThemeTestString(table.get(), "couleurBoutonSousOngletFond"), "9 0 0 255");  // first background
  EXPECT_EQ(KLibThemeTestString(table.get(), "couleurBoutonSousOngletDefault"), "1 1 1 255");  // = couleurFond
  // The last banner of a type gives both of its values, absent ones included.
  EXPECT_EQ(KLibThemeTestString(table.get(), "couleurBandeauTitre"), "");
  EXPECT_EQ(KLibThemeTestString(table.get(), "couleurTextBandeauTitre"), "13 0 0 255");
  EXPECT_EQ(KLibThemeTestString(table.get(), "MainBackgroundColor"), "");
  EXPECT_EQ(KLibThemeTestString(table.get(), "couleurCaseLigneeDirecte"), "");
  EXPECT_EQ(KLibThemeTestString(table.get(), "couleurFEConjointTexteUn"), "16 0 0 255");
  EXPECT_EQ(KLibThemeTestString(table.get(), "couleurConjointTexteUn"), "16 0 0 255");
  EXPECT_EQ(KLibThemeTestString(table.get(), "AscendanceCouleurtrait1"), "");
  EXPECT_EQ(KLibThemeTestString(table.get(), "MinorTextColor2"), "");

  KLibThemeLogCapture log;
  KLibThemeJsonHolder colors(theme.GetJSONColors());
  EXPECT_EQ(KLibThemeTestString(colors.get(), "OngletTexteSurvol"), "rgba(255, 255, 255, 1.000000)");
  EXPECT_EQ(KLibThemeTestString(colors.get(), "OngletTexteActif"), "rgba(6, 0, 0, 1.000000)");
  const std::vector<std::string> lines = log.Lines();
  // Every key without a value is reported when decoded, and only those.
  size_t emptyKeys = 0;
  for (const auto& entry : KLibThemeTestEntries(colors.get())) {
    if (entry.second == "rgba(255, 255, 255, 1.000000)") ++emptyKeys;
  }
  EXPECT_EQ(lines.size(), emptyKeys);
  EXPECT_GT(emptyKeys, 30u);
}

TEST_F(KLibThemeFolderTest, InvalidUtf8TextLeavesItsKeyOut) {
  WriteParams("BYTES", "<root><color><background>1 2 3 \xFF\xFE</background>"
                       "<tab><button><background type=\"actif\">4 5 6 255</background></button></tab>"
                       "</color></root>");
  KLibTheme theme = ThemeOf("BYTES");
  KLibThemeJsonHolder table(theme.GetJSONTheme());
  ASSERT_NE(table.get(), nullptr);
  EXPECT_EQ(json_object_get(table.get(), "couleurFond"), nullptr);
  EXPECT_EQ(json_object_size(table.get()), 57u);
  EXPECT_EQ(KLibThemeTestString(table.get(), "couleurBoutonSousOngletDefault"), "4 5 6 255");

  KLibThemeJsonHolder colors(theme.GetJSONColors());
  EXPECT_EQ(KLibThemeTestString(colors.get(), "Background"), "rgba(255, 255, 255, 1.000000)");
}

TEST_F(KLibThemeFolderTest, EveryCallReadsTheFileAgain) {
  WriteParams("LIVE", "<t><localizedKey>FIRST</localizedKey><color><background>1 2 3 255</background></color></t>");
  KLibTheme theme = ThemeOf("LIVE");
  EXPECT_EQ(theme.GetLocalizedKey(), "FIRST");
  {
    KLibThemeJsonHolder colors(theme.GetJSONColors());
    EXPECT_EQ(KLibThemeTestString(colors.get(), "Background"), "rgba(1, 2, 3, 1.000000)");
  }
  WriteParams("LIVE", "<t><localizedKey>SECOND</localizedKey><color><background>4 5 6 0</background></color></t>");
  EXPECT_EQ(theme.GetLocalizedKey(), "SECOND");
  KLibThemeJsonHolder colors(theme.GetJSONColors());
  EXPECT_EQ(KLibThemeTestString(colors.get(), "Background"), "rgba(4, 5, 6, 0.000000)");
}

TEST_F(KLibThemeFolderTest, LocalizedNameComesFromTheSession) {
  WriteParams("NAMED", "<t><localizedKey>KVLOC_SOME_THEME</localizedKey></t>");
  KLibLocalisation localisation;
  const std::string strings = "\"KVLOC_SOME_THEME\" = \"Some theme\";\n";
  localisation.LoadStrings(strings.c_str(), strings.size(), KLibLocalisation::kTypeCommon);
  KLibSession session(&localisation, nullptr);

  KLibTheme theme(&session);
  theme.SetThemeDirectory("NAMED");
  EXPECT_EQ(theme.GetLocalizedName(), "Some theme");
  theme.SetThemeDirectory("MISSING");
  EXPECT_EQ(theme.GetLocalizedName(), "xxx");  // the empty key, missing from the table

  // A theme without a session (the empty current theme) has no localised name.
  KLibTheme detached(nullptr);
  detached.SetThemeDirectory("NAMED");
  EXPECT_EQ(detached.GetLocalizedName(), "");
}

// ------------------------------------------------------------------ picture paths

TEST_F(KLibThemeFolderTest, ImageTableJoinsFoldersAndNames) {
  const std::string F = mRoot + "/";
  KLibTheme theme(nullptr);
  KLibThemeJsonHolder images(theme.GetJSONPathImg());
  const std::string T = F + "KVLOC_THEME_KELVORA_BLEU_NUIT/img/";
  const std::string K = F + "Common/img/";

  const std::vector<std::pair<std::string, std::string>> expected = {
      {"prefix", T},
      {"imgBoutonOngletSelection", T + "btn-onglet-actif-off.png"},
      {"imgBoutonOngletSurvol", T + "btn-onglet-survol-off.png"},
      {"imgBoutonOngletNormal", T + "btn-onglet-inactif-off.png"},
      {"imgOngletSelection", T + "onglet-actif.png"},
      {"imgOngletNormal", T + "onglet-inactif.png"},
      {"imgOngletSurvol", T + "onglet-survol.png"},
      {"imgBoutonEnfantFond", T + "fond-btn-enf-conj.png"},
      {"imgBoutonEnfantFondNonTransparent", T + "fond-btn-enf-conj-non-transparent.png"},
      {"imgCaseFlecheHaut", T + "fleche-navigation-up.png"},
      {"imgCaseFlecheBas", T + "fleche-navigation-down.png"},
      {"imgCaseSymboleUnion", T + "alliances.png"},
      {"imgCaseSansAlliance", T + "sansAlliance.png"},
      {"imgCaseSansDescendance", T + "sansPosterite.png"},
      {"arrowAscRight", T + "ascendance/btn_asc_right.png"},
      {"arrowAscLeft", T + "ascendance/btn_asc_left.png"},
      {"arrowAscBottom", T + "ascendance/btn_asc_bottom.png"},
      {"imgPlus", T + "btn-gr-parent-off.png"},
      {"imgRoueDenteeFleche", T + "roue-theme.png"},
      {"imgBoutonRubriquesMasquees", T + "alerte-theme.png"},
      {"imgBoutonEnfantConjointOff", T + "btn-enf-conj-off.png"},
      {"imgBoutonEnfantConjointOn", T + "btn-enf-conj-on.png"},
      {"imgBoutonGrandParentOff", T + "btn-gr-parent-off.png"},
      {"imgBoutonGrandParentOn", T + "btn-gr-parent-on.png"},
      {"imgBoutonOngletSelectionOn", T + "btn-onglet-actif-on.png"},
      {"imgBoutonOngletInactifOff", T + "btn-onglet-inactif-on.png"},
      {"imgBoutonOngletSurvolOn", T + "btn-onglet-survol-on.png"},
      {"imgAfficherBranche", T + "afficher-labranche.png"},
      {"imgCompletionOn", K + "completion-non.png"},
      {"imgCompletionOff", K + "completion-oui.png"},
      {"imgIconeSexeSosaF", K + "ico-sex-fem-sosa.png"},
      {"imgIconeSexeSosaI", K + "ico-sex-ind-sosa.png"},
      {"imgIconeSexeSosaH", K + "ico-sex-hom-sosa.png"},
      {"imgIconeSexeH", K + "ico-sex-hom.png"},
      {"imgIconeSexeF", K + "ico-sex-fem.png"},
      {"imgIconeSexeI", K + "ico-sex-ind.png"},
      {"imgAffichageBranche", T + "afficher-labranche.png"},
      {"imgCompletionNon", T + "completion-non.png"},
      {"imgCompletionOui", T + "completion-oui.png"},
      {"imgFondOngletOn", T + "SousOngletOn.png"},
      {"imgFondOngletOff", T + "SousOngletOff.png"},
      {"imgFondOngletUp", T + "SousOngletUp.png"},
      {"imgCreerIndividu", T + "btn-gr-parent-on.png"},
      {"apercuCouleur", F + "/Vignettes/40x40/KVLOC_THEME_KELVORA_BLEU_NUIT.png"},
      {"apercuCouleurSelectionne", F + "/Vignettes/40x40/KVLOC_THEME_KELVORA_BLEU_NUIT_CHECKED.png"}};
  EXPECT_EQ(KLibThemeTestEntries(images.get()), expected);

  theme.SetIsVignetteMiniature(true);
  KLibThemeJsonHolder small(theme.GetJSONPathImg());
  EXPECT_EQ(KLibThemeTestString(small.get(), "apercuCouleur"),
            F + "/Vignettes/16x16/KVLOC_THEME_KELVORA_BLEU_NUIT.png");
  EXPECT_EQ(KLibThemeTestString(small.get(), "apercuCouleurSelectionne"),
            F + "/Vignettes/16x16/KVLOC_THEME_KELVORA_BLEU_NUIT_CHECKED.png");

  // Another theme directory moves the theme pictures and previews, not the shared ones.
  theme.SetThemeDirectory(kThemeKelvoraChocolat);
  KLibThemeJsonHolder other(theme.GetJSONPathImg());
  for (const auto& [key, value] : KLibThemeTestEntries(other.get())) {
    const std::string before = KLibThemeTestString(small.get(), key.c_str());
    if (value.rfind(K, 0) == 0) {
      EXPECT_EQ(value, before) << key;
    } else {
      EXPECT_NE(value, before) << key;
      EXPECT_NE(value.find("KVLOC_THEME_KELVORA_CHOCOLAT"), std::string::npos) << key;
    }
  }
}

// ------------------------------------------------------------------ shipped themes

// The themes folder of the installed application callback (the test callback serves the
// repository's resources).
class KLibShippedThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
    ASSERT_NE(callback, nullptr) << "the test main installs the test application callback";
    mThemes = callback->GetThemesDirectory();
    ASSERT_FALSE(mThemes.empty());
    ASSERT_EQ(mThemes.back(), '/');
  }
  std::string mThemes;
};

static double KLibThemeTestLuminance(const KLibColor& c) {
  auto channel = [](unsigned char v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.Red()) + 0.7152 * channel(c.Green()) + 0.0722 * channel(c.Blue());
}

static double KLibThemeTestContrast(const KLibColor& a, const KLibColor& b) {
  const double la = KLibThemeTestLuminance(a), lb = KLibThemeTestLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(KLibShippedThemeTest, EveryThemeLoadsWithAllItsValues) {
  std::set<std::string> distinctColourTables;
  for (const std::string& code : KLibTheme::GetAllNomCodes()) {
    SCOPED_TRACE(code);
    KLibTheme theme(nullptr);
    theme.SetThemeDirectory(code);
    EXPECT_EQ(theme.GetLocalizedKey(), code);
    EXPECT_GT(theme.GetRadius("CoreBorderRadius"), 0);
    EXPECT_GT(theme.GetBorderRadius(), 0);
    EXPECT_GT(theme.GetLinkRadius(), 0);

    KLibThemeJsonHolder table(theme.GetJSONTheme());
    ASSERT_NE(table.get(), nullptr);
    const auto entries = KLibThemeTestEntries(table.get());
    EXPECT_EQ(entries.size(), 58u);
    for (const auto& [key, value] : entries) {
      EXPECT_THAT(value, ::testing::MatchesRegex("[0-9]{1,3} [0-9]{1,3} [0-9]{1,3} [0-9]{1,3}")) << key;
    }

    KLibThemeLogCapture log;
    KLibThemeJsonHolder colors(theme.GetJSONColors());
    const auto colorEntries = KLibThemeTestEntries(colors.get());
    EXPECT_EQ(colorEntries.size(), 48u);
    std::string serialised;
    for (const auto& [key, value] : colorEntries) {
      EXPECT_THAT(value, ::testing::MatchesRegex("rgba\\([0-9]{1,3}, [0-9]{1,3}, [0-9]{1,3}, [01]\\.[0-9]{6}\\)")) << key;
      serialised += key + "=" + value + ";";
    }
    EXPECT_TRUE(log.Lines().empty());
    distinctColourTables.insert(serialised);

    // Texts read well on their backgrounds.
    const std::pair<const char*, const char*> pairs[] = {
        {"MainTextColor1", "MainBackgroundColor"},   {"MajorTextColor1", "MajorBackgroundColor"},
        {"MinorTextColor1", "MinorBackgroundColor"}, {"couleurTexteOnglet", "couleurFondOnglet"},
        {"couleurTextBandeauTitre", "couleurBandeauTitre"},
        {"couleurTextBandeauIdentite", "couleurBandeauIdentite"},
        {"couleurTexteOngletNormal", "couleurBoutonSousOngletFond"},
        {"couleurTexteOngletSelection", "couleurBoutonSousOngletDefault"}};
    for (const auto& [text, background] : pairs) {
      EXPECT_GE(KLibThemeTestContrast(KLibTheme::GetColor(table.get(), text),
                                      KLibTheme::GetColor(table.get(), background)),
                4.5)
          << text << " on " << background;
    }
  }
  EXPECT_EQ(distinctColourTables.size(), 11u);
}

TEST_F(KLibShippedThemeTest, ANewThemeReadsBleuNuit) {
  KLibTheme theme(nullptr);
  EXPECT_EQ(theme.GetLocalizedKey(), "KVLOC_THEME_KELVORA_BLEU_NUIT");
  EXPECT_EQ(theme.GetParamsFilePath("X"), mThemes + "X/params.xml");
}

TEST_F(KLibShippedThemeTest, EveryPicturePathExists) {
  for (const std::string& code : KLibTheme::GetAllNomCodes()) {
    for (bool miniature : {false, true}) {
      SCOPED_TRACE(code + (miniature ? " 16x16" : " 40x40"));
      KLibTheme theme(nullptr);
      theme.SetThemeDirectory(code);
      theme.SetIsVignetteMiniature(miniature);
      KLibThemeJsonHolder images(theme.GetJSONPathImg());
      const auto entries = KLibThemeTestEntries(images.get());
      ASSERT_EQ(entries.size(), 45u);
      for (const auto& [key, path] : entries) {
        if (key == "prefix") {
          EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
        } else {
          EXPECT_TRUE(std::filesystem::is_regular_file(path)) << key << ": " << path;
          EXPECT_GT(std::filesystem::file_size(path), 0u) << path;
        }
      }
    }
  }
}

TEST_F(KLibShippedThemeTest, DisplayNamesAreLocalised) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> languages = {
      {"en", {"Black", "Blue", "Grey"}},
      {"fr", {"Noir", "Bleu", "Gris"}},
      {"de", {"Schwarz", "Blau", "Grau"}},
      {"es", {"Negro", "Azul", "Gris"}}};
  for (const auto& [language, firstNames] : languages) {
    SCOPED_TRACE(language);
    KLibLocalisation localisation;
    localisation.AddResource("KLibLocalizable", "strings", KLibLocalisation::kTypeCommon);
    localisation.SetLanguage(language);
    KLibSession session(&localisation, nullptr);
    const std::vector<std::string> codes = KLibTheme::GetAllNomCodes();
    std::set<std::string> names;
    for (size_t i = 0; i < codes.size(); ++i) {
      KLibTheme theme(&session);
      theme.SetThemeDirectory(codes[i]);
      const std::string name = theme.GetLocalizedName();
      EXPECT_EQ(name.rfind("xxx", 0), std::string::npos) << codes[i];
      if (i < firstNames.size()) {
        EXPECT_EQ(name, firstNames[i]);
      }
      names.insert(name);
    }
    EXPECT_EQ(names.size(), codes.size());
  }
}
