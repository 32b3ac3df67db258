#include "session/KLibSession.h"

#include "KLibTestSession.h"
#include "session/KLibLocalisation.h"
#include "session/KLibPrefsApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <type_traits>

static_assert(!std::is_copy_constructible_v<KLibSession>);
static_assert(!std::is_copy_assignable_v<KLibSession>);

TEST(KLibSessionTest, LookupsGoToTheirOwnTable) {
  KLibLocalisation localisation;
  const std::string common = "\"k\" = \"common\";", documents = "\"k\" = \"documents\";";
  localisation.LoadStrings(common.c_str(), common.size(), KLibLocalisation::kTypeCommon);
  localisation.LoadStrings(documents.c_str(), documents.size(), KLibLocalisation::kTypeDocuments);
  KLibSession session(&localisation, nullptr);

  EXPECT_EQ(session.GetLocalisation(), &localisation);
  EXPECT_EQ(session.GetPrefs(), nullptr);
  EXPECT_EQ(session.GetLocalizedString("k"), "common");
  EXPECT_EQ(session.GetLocalizedDocString("k"), "documents");
  EXPECT_EQ(session.GetLocalizedMobileString("k"), "xxxk");
  EXPECT_EQ(session.GetLocalizedString("KVLOC_NOPE"), "xxxKVLOC_NOPE");
}

TEST(KLibSessionTest, ConstructionSeedsTheRandomGenerator) {
  std::srand(1);
  const int firstOfSeedOne = std::rand();
  std::srand(1);
  KLibLocalisation localisation;
  KLibSession session(&localisation, nullptr);
  EXPECT_NE(std::rand(), firstOfSeedOne);
}

// The start-up of the application on the shipped tables, in each interface language.
TEST(KLibSessionTest, StartUpLoadsTheShippedTablesOfTheLanguage) {
  struct Case {
    const char* language;
    const char* germany;
    const char* unitedKingdom;
    const char* midnightBlue;
  };
  const Case cases[] = {{"en", "Germany", "United Kingdom", "Midnight Blue"},
                        {"fr", "Allemagne", "Royaume-Uni", "Bleu nuit"},
                        {"de", "Deutschland", "Vereinigtes Königreich", "Nachtblau"},
                        {"es", "Alemania", "Reino Unido", "Azul noche"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    KLibTestSession test(c.language);
    KLibSession* session = test.GetSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->GetPrefs(), test.GetPrefs());
    EXPECT_EQ(session->GetLocalizedString("KVLOC_LANG_APP"), c.language);
    EXPECT_EQ(session->GetLocalizedString("KVLOC_LIEU_PAYS_ALLEMAGNE"), c.germany);
    EXPECT_EQ(session->GetLocalizedString("KVLOC_LIEU_PAYS_ROYAUME_UNI"), c.unitedKingdom);
    EXPECT_EQ(session->GetLocalizedString("KVLOC_THEME_KELVORA_BLEU_NUIT"), c.midnightBlue);
    EXPECT_EQ(test.GetPrefs()->CurrentAppLanguage(), c.language);
  }
}

TEST(KLibSessionTest, TestMainBuiltTheEnglishTables) {
  EXPECT_EQ(KLibTestLocalisation().GetLocalizedString("KVLOC_LANG_APP"), "en");
}
