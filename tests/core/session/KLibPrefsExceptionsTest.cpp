// Capitalisation exceptions: word matching, and the three lists kept by the preferences.

#include "KLibPrefsTestSupport.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsExceptions.h"
#include "session/KLibPrefsKeys.h"

namespace {

std::vector<std::pair<std::string, std::string>> PrefsExceptionsTestList(const std::vector<std::string>& items) {
  std::vector<std::pair<std::string, std::string>> list;
  for (const std::string& item : items) list.emplace_back(item, MakeCapitalisationExceptionPattern(item));
  return list;
}

}  // namespace

TEST(KLibPrefsExceptionsMatchTest, Patterns) {
  EXPECT_EQ(MakeCapitalisationExceptionPattern("de"), "~DE~");
  EXPECT_EQ(MakeCapitalisationExceptionPattern("d'"), "~D'");
  EXPECT_EQ(MakeCapitalisationExceptionPattern("lès"), "~LÈS~");
}

TEST(KLibPrefsExceptionsMatchTest, TableOfCases) {
  enum Kind { kNom, kPrenom, kLieu };
  struct Case {
    Kind kind;
    std::vector<std::string> items;
    const char* text;
    bool changed;
    const char* result;
  };
  const Case cases[] = {
      {kNom, {"de", "la"}, "DE LA FONTAINE", true, "DE la FONTAINE"},  // first word of a surname never matches
      {kNom, {"d'"}, "JEAN D'ARTAGNAN", true, "JEAN d'ARTAGNAN"},
      {kNom, {"de la"}, "JEAN DE LA FONTAINE", false, "JEAN DE LA FONTAINE"},
      {kNom, {"de"}, "PIERRE \"DE\" X/DE,DE-DE", true, "PIERRE \"de\" X/de,de-de"},
      {kNom, {"van"}, "Jan Van Vandam", true, "Jan van Vandam"},  // whole words only
      {kNom, {"di "}, "LUCA DI ROSSI", false, "LUCA DI ROSSI"},   // a separator inside an item never matches
      {kPrenom, {"Marie-José"}, "MARIE-JOSÉ", true, "Marie-José"},
      {kPrenom, {"Marie-José"}, "MARIE-JOSÉ ANNE", false, "MARIE-JOSÉ ANNE"},
      {kPrenom, {"XIV"}, "xiv", true, "XIV"},
      {kLieu, {"sur"}, "Villers-Sur-Mer", true, "Villers-sur-Mer"},
      {kLieu, {"sur-Mer"}, "Villers-sur-Mer", false, "Villers-sur-Mer"},
      {kLieu, {"les"}, "Pont-Lès-Bains", false, "Pont-Lès-Bains"},  // accents count
      {kLieu, {"lès"}, "PONT-LÈS-BAINS", true, "PONT-lès-BAINS"},
      {kLieu, {"la"}, "La Rochelle", true, "la Rochelle"},  // places have a boundary at the start
      {kLieu, {"de"}, "Saint-Jean-De-Luz-De-Bas", true, "Saint-Jean-de-Luz-de-Bas"},
      {kLieu, {"l'", "d'"}, "L'Isle-D'Abeau", true, "l'Isle-d'Abeau"},
      {kLieu, {"Ier", "I"}, "Louis-IER I", true, "Louis-Ier I"},
      {kLieu, {""}, "De", false, "De"},
      {kLieu, {"~"}, "A ~ B", false, "A ~ B"},  // an item of boundaries alone matches nothing
      {kLieu, {"x"}, "", false, ""},
  };
  for (const Case& c : cases) {
    const char* separators = c.kind == kNom ? kSeparateursNom : c.kind == kLieu ? kSeparateursLieu : "";
    const auto [changed, result] =
        ApplyCapitalisationExceptions(c.text, PrefsExceptionsTestList(c.items), separators, c.kind != kNom);
    EXPECT_EQ(changed, c.changed) << c.text;
    EXPECT_EQ(result, c.result) << c.text;
  }
}

class KLibPrefsExceptionsTest : public KLibPrefsOpenTestBase {};

TEST_F(KLibPrefsExceptionsTest, DefaultListsApply) {
  EXPECT_EQ(mPrefs->ApplyExceptionsNom("CHARLES DE GAULLE"), (std::pair<bool, std::string>(true, "CHARLES de GAULLE")));
  EXPECT_EQ(mPrefs->ApplyExceptionsLieu("Saint-Martin-Sur-Loire"),
            (std::pair<bool, std::string>(true, "Saint-Martin-sur-Loire")));
  EXPECT_EQ(mPrefs->ApplyExceptionsPrenom("Xiv"), (std::pair<bool, std::string>(true, "XIV")));
  EXPECT_EQ(mPrefs->ApplyExceptionsPrenom("Jean Dit Pierre"), (std::pair<bool, std::string>(false, "Jean Dit Pierre")));
}

TEST_F(KLibPrefsExceptionsTest, SwitchedOffListChangesNothing) {
  mPrefs->SetPreferenceBool(false, kPrefsExceptionNomActive);
  EXPECT_EQ(mPrefs->ApplyExceptionsNom("CHARLES DE GAULLE"), (std::pair<bool, std::string>(false, "CHARLES DE GAULLE")));
  EXPECT_EQ(mPrefs->ApplyExceptionsLieu("Villers-Sur-Mer"), (std::pair<bool, std::string>(true, "Villers-sur-Mer")));
}

TEST_F(KLibPrefsExceptionsTest, ChangedListsAreStoredAndReadInUpperCaseOrder) {
  mPrefs->ChangeExceptionsLieu({"zu", "Über", "am", "l'"});
  EXPECT_EQ(Query("SELECT Valeur FROM Preferences WHERE Cle = 'kPrefsExceptionLieu' ORDER BY rowid"),
            (std::vector<std::string>{"zu", "Über", "am", "l'"}));
  EXPECT_EQ(Query("SELECT DISTINCT Categorie FROM Preferences WHERE Cle = 'kPrefsExceptionLieu'"),
            std::vector<std::string>{"kPrefsCategorieExceptions"});
  EXPECT_EQ(Query("SELECT ValeurUCND FROM Preferences WHERE Valeur = 'Über'"), std::vector<std::string>{"UBER"});
  EXPECT_EQ(mPrefs->GetExceptionsLieu(), (std::vector<std::string>{"am", "l'", "Über", "zu"}));
  EXPECT_EQ(mPrefs->ApplyExceptionsLieu("Mühlheim-Am-See"), (std::pair<bool, std::string>(true, "Mühlheim-am-See")));
  EXPECT_EQ(mPrefs->ApplyExceptionsLieu("Villers-Sur-Mer"), (std::pair<bool, std::string>(false, "Villers-Sur-Mer")));
  EXPECT_EQ(mPrefs->GetExceptionsNom().size(), 38u) << "other lists are untouched";

  mPrefs->ChangeExceptionsPrenom({});
  EXPECT_TRUE(mPrefs->GetExceptionsPrenom().empty());
  EXPECT_EQ(Count("Cle = 'kPrefsExceptionPrenom'"), 0);
  EXPECT_EQ(mPrefs->ApplyExceptionsPrenom("XIV"), (std::pair<bool, std::string>(false, "XIV")));
}

TEST_F(KLibPrefsExceptionsTest, ItemsWithApostrophesSurviveTheFile) {
  mPrefs->ChangeExceptionsNom({"d'", "dall''", "o'"});
  mPrefs.reset();
  KLibPrefsApp reopened(mLocalisation.get());
  reopened.Open(mPath, "");
  reopened.GetPreference(kPrefsOrdreDates, "");
  EXPECT_EQ(reopened.GetExceptionsNom(), (std::vector<std::string>{"d'", "dall''", "o'"}));
  EXPECT_EQ(reopened.ApplyExceptionsNom("MARY O'HARA"), (std::pair<bool, std::string>(true, "MARY o'HARA")));
}
