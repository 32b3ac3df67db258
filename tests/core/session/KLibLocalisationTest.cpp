#include "session/KLibLocalisation.h"

#include "KLibTestSession.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibLog.h"
#include "session/KLibTheme.h"

#include <gtest/gtest.h>

#include <map>
#include <type_traits>

static_assert(!std::is_copy_constructible_v<KLibLocalisation>);

// Serves strings resources from memory, keyed by "language/name.extension".
class KLibLocalisationResourceCallback : public KLibApplicationCallback {
 public:
  KLibTheme GetCurrentTheme() override { return KLibTheme(nullptr); }
  std::string GetLocalizedResourceText(const std::string& name, const std::string& extension,
                                       const std::string& language) override {
    asked.push_back(language + "/" + name + "." + extension);
    auto found = resources.find(language + "/" + name + "." + extension);
    return found == resources.end() ? std::string() : found->second;
  }

  std::map<std::string, std::string> resources;
  std::vector<std::string> asked;
};

class KLibLocalisationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(&callback));
  }
  void TearDown() override { KLibTestInstallCallback(); }

  void Load(const std::string& text, int32_t type = 0) { localisation.LoadStrings(text.c_str(), text.size(), type); }

  KLibLocalisationResourceCallback callback;
  KLibLocalisation localisation;
};

TEST_F(KLibLocalisationTest, LinesAreReadAsTheLoaderDefinesThem) {
  Load("\"plain\" = \"Plain text\";\n"
       "   \"spaced\"   =   \"with spaces\"  ;  \r\n"
       "\t\"crlf\" = \"carriage return\";\r\n"
       "\"newline\" = \"a\\nb\";\n"
       "\"twoBackslashes\" = \"a\\\\nb\";\n"
       "\"tab\" = \"a\\tb\";\n"
       "\"quote\" = \"say \\\"hi\\\"\";\n"
       "\"semicolon\" = \"a;b\";\n"
       "\"empty\" = \"\";\n"
       "\"noSemicolon\" = \"value\"\n"
       "x\"notAnEntry\" = \"skipped\";\n"
       "/* \"comment\" = \"skipped\"; */\n"
       "// \"slashes\" = \"skipped\";\n"
       "\"\n"
       "\n"
       "\"last\" = \"no line feed\";");

  const std::pair<const char*, std::string> expected[] = {
      {"plain", "Plain text"},       {"spaced", "with spaces"},   {"crlf", "carriage return"},
      {"newline", "a\nb"},           {"twoBackslashes", "a\\\nb"}, {"tab", "a\tb"},
      {"quote", "say \"hi\""},       {"semicolon", "a;b"},         {"empty", ""},
      {"noSemicolon", "valu"},  // the cut falls on the closing quote, which takes the last letter
      {"last", "no line feed"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(localisation.GetLocalizedString(key), value) << key;

  for (const char* key : {"notAnEntry", "comment", "slashes", ""}) {
    EXPECT_EQ(localisation.GetLocalizedString(key), std::string("xxx") + key);
  }
}

TEST_F(KLibLocalisationTest, TextEndsAtItsFirstNulByte) {
  const char text[] = "\"before\" = \"1\";\n\0\"after\" = \"2\";\n";
  localisation.LoadStrings(text, sizeof text - 1, 0);
  EXPECT_EQ(localisation.GetLocalizedString("before"), "1");
  EXPECT_EQ(localisation.GetLocalizedString("after"), "xxxafter");
}

TEST_F(KLibLocalisationTest, EachTypeFillsItsOwnTable) {
  Load("\"k\" = \"common\";", 0);
  Load("\"k\" = \"mobile\";", 1);
  Load("\"k\" = \"documents\";", 2);
  Load("\"other\" = \"nowhere\";", 7);
  EXPECT_EQ(localisation.GetLocalizedString("k"), "common");
  EXPECT_EQ(localisation.GetLocalizedMobileString("k"), "mobile");
  EXPECT_EQ(localisation.GetLocalizedDocString("k"), "documents");
  EXPECT_EQ(localisation.GetLocalizedString("other"), "xxxother");
  EXPECT_EQ(localisation.GetLocalizedMobileString("other"), "xxxother");
  EXPECT_EQ(localisation.GetLocalizedDocString("other"), "xxxother");
  EXPECT_EQ(localisation.GetLocalizedMobileString("missing key"), "xxxmissing key");
}

TEST_F(KLibLocalisationTest, FirstTextOfAKeyWinsWithinAndAcrossResources) {
  callback.resources["fr/One.strings"] = "\"dup\" = \"first\";\n\"dup\" = \"second\";\n\"doc\" = \"doc one\";\n";
  callback.resources["fr/Two.strings"] = "\"dup\" = \"third\";\n\"own\" = \"two\";\n";
  callback.resources["fr/Doc.strings"] = "\"doc\" = \"doc two\";\n";
  localisation.AddResource("One", "strings", 0);
  localisation.AddResource("Missing", "strings", 0);
  localisation.AddResource("Two", "strings", 0);
  localisation.AddResource("Doc", "strings", 2);
  localisation.SetLanguage("fr");

  EXPECT_EQ(callback.asked, (std::vector<std::string>{"fr/One.strings", "fr/Missing.strings", "fr/Two.strings",
                                                      "fr/Doc.strings"}));
  EXPECT_EQ(localisation.GetLocalizedString("dup"), "first");
  EXPECT_EQ(localisation.GetLocalizedString("own"), "two");
  EXPECT_EQ(localisation.GetLocalizedString("doc"), "doc one");
  EXPECT_EQ(localisation.GetLocalizedDocString("doc"), "doc two");
}

TEST_F(KLibLocalisationTest, ChangingTheLanguageReplacesTheTablesAndKeepsTheWordLists) {
  callback.resources["fr/Main.strings"] = "\"hello\" = \"Bonjour\";\n\"onlyFr\" = \"oui\";\n";
  callback.resources["fr/Doc.strings"] = "\"title\" = \"Titre\";\n";
  callback.resources["en/Main.strings"] = "\"hello\" = \"Hello\";\n";
  localisation.AddResource("Main", "strings", 0);
  localisation.AddResource("Doc", "strings", 2);
  localisation.SetLanguage("fr");
  localisation.SetWordList("individuArrayMotsPourJour", {"le", "jour"});
  EXPECT_EQ(localisation.GetLocalizedString("hello"), "Bonjour");
  EXPECT_EQ(localisation.GetLocalizedDocString("title"), "Titre");

  localisation.SetLanguage("en");
  EXPECT_EQ(localisation.GetLocalizedString("hello"), "Hello");
  EXPECT_EQ(localisation.GetLocalizedString("onlyFr"), "xxxonlyFr");
  EXPECT_EQ(localisation.GetLocalizedDocString("title"), "xxxtitle");
  EXPECT_EQ(localisation.GetWordList("individuArrayMotsPourJour"), (std::vector<std::string>{"le", "jour"}));
}

TEST_F(KLibLocalisationTest, WordListsAreCreatedOnDemandAndReplacedWhole) {
  std::vector<std::string>& created = localisation.GetWordList("monthNameString2021");
  EXPECT_TRUE(created.empty());
  created.push_back("janvier");
  EXPECT_EQ(localisation.GetWordList("monthNameString2021"), (std::vector<std::string>{"janvier"}));

  localisation.SetWordList("monthNameString2021", {"January", "February"});
  EXPECT_EQ(localisation.GetWordList("monthNameString2021"), (std::vector<std::string>{"January", "February"}));
  EXPECT_TRUE(localisation.GetWordList("enumKeywordDecode2021").empty());
}

TEST_F(KLibLocalisationTest, EveryLineIsLoggedWithItsNumber) {
  const int savedLevel = gLogLevel, savedOutput = gLogOutput, savedFormat = gLogFormat;
  const std::vector<std::string> savedCategories = gLogCategories;
  gLogLevel = 3;
  gLogOutput = 1;
  gLogFormat = 0;
  gLogCategories = {"KLibLocalisation"};
  testing::internal::CaptureStdout();
  Load("/* head */\n\n\"k\" = \"v\";\n");
  const std::string out = testing::internal::GetCapturedStdout();
  gLogLevel = savedLevel;
  gLogOutput = savedOutput;
  gLogFormat = savedFormat;
  gLogCategories = savedCategories;

  EXPECT_NE(out.find("[KLibLocalisation LoadStrings:"), std::string::npos) << out;
  EXPECT_NE(out.find("] Ligne 1 : /* head */\n"), std::string::npos) << out;
  EXPECT_NE(out.find("] Ligne 2 : \n"), std::string::npos) << out;
  EXPECT_NE(out.find("] Ligne 3 : \"k\" = \"v\";\n"), std::string::npos) << out;
}

TEST_F(KLibLocalisationTest, WithoutCallbackResourcesLoadNothing) {
  KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(nullptr));
  localisation.AddResource("KLibLocalizable", "strings", 0);
  localisation.SetLanguage("en");
  EXPECT_EQ(localisation.GetLocalizedString("KVLOC_LANG_APP"), "xxxKVLOC_LANG_APP");
}

TEST(KLibLocalisationRessourceTest, CopiesKeepEveryField) {
  KLibLocalisationRessource first("KLibLocalizableDocs", "strings", 2);
  KLibLocalisationRessource second("Other", "txt", 0);
  second = first;
  const KLibLocalisationRessource third(second);
  EXPECT_EQ(third.GetName(), "KLibLocalizableDocs");
  EXPECT_EQ(third.GetExtension(), "strings");
  EXPECT_EQ(third.GetType(), 2);
}
