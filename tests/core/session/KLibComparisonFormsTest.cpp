#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KLibComparisonFormsTestSupport.h"
#include "KLibCore.h"
#include "session/KLibComparisonForms.h"

TEST(KLibComparisonFormsTest, EmptyTextGivesEmptyFormsForEveryKind) {
  for (int kind = -1; kind <= 8; ++kind) {
    EXPECT_EQ(StrToUCD("", kind), "") << kind;
    EXPECT_EQ(StrToUCDWords("", kind, true), "") << kind;
    EXPECT_EQ(StrToUCDWords("", kind, false), "") << kind;
    EXPECT_EQ(StrToUCDIndexKey("", kind), "") << kind;
    EXPECT_EQ(StrToUCDSearchWords("", kind), "") << kind;
  }
}

TEST(KLibComparisonFormsTest, StrToUCDByKind) {
  const KLibComparisonFormsCase cases[] = {
      // Standard: the base form alone; unknown kinds behave the same.
      {"Élodie d'Orléans", ucdStandard, "ELODIE D'ORLEANS"},
      {"Saint-Jean", ucdStandard, "SAINT-JEAN"},
      {"St-Jean", ucdStandard, "ST-JEAN"},
      {"Le \"Grand\" ~x", ucdStandard, "LE \"GRAND\" ~X"},
      {"crème brûlée", ucdStandard, "CREME BRULEE"},
      {"a`b^c", ucdStandard, "ABC"},
      {"Zoé 北", ucdStandard, "ZOE ???"},
      {"Élodie d'Orléans", 42, "ELODIE D'ORLEANS"},
      {"St-Jean", -1, "ST-JEAN"},
      // Places: whole words ST / STE, hyphens to spaces, apostrophes removed.
      {"St-Jean-d'Angély", ucdLieu, "SAINT JEAN DANGELY"},
      {"Ste Marie", ucdLieu, "SAINTE MARIE"},
      {"St. Malo", ucdLieu, "ST. MALO"},
      {"st", ucdLieu, "SAINT"},
      {"Ste-Anne", ucdLieu, "SAINTE ANNE"},
      {"Este", ucdLieu, "ESTE"},
      {"Stes", ucdLieu, "STES"},
      {"l'st", ucdLieu, "LSAINT"},
      {"St,Ste", ucdLieu, "SAINT,SAINTE"},
      {"Pont-St-Esprit", ucdLieu, "PONT SAINT ESPRIT"},
      {"St St", ucdLieu, "SAINT SAINT"},
      {"Saint-Étienne", ucdLieu, "SAINT ETIENNE"},
      {"  St  ", ucdLieu, "  SAINT  "},
      {"St-Malo 35400", ucdCodeLieu, "SAINT MALO 35400"},
      {"F-35400", ucdCodeLieu, "F 35400"},
      {"St-Jean-d'Angély", ucdLieuRecherche, "SAINT JEAN DANGELY"},
      {"Ste-Foy-l'Argentière", ucdLieuRecherche, "SAINTE FOY LARGENTIERE"},
      // Surnames: every byte other than A-Z and 0-9 becomes a space, nothing merged or trimmed.
      {"O'Neil-Smith (dit X)", ucdNom, "O NEIL SMITH  DIT X "},
      {"Dupont, Jean", ucdNom, "DUPONT  JEAN"},
      {"de la Fontaine", ucdNom, "DE LA FONTAINE"},
      {"Müller 2", ucdNom, "MULLER 2"},
      {"St-Jean", ucdNom, "ST JEAN"},
      // First names: double quotes removed, apostrophes, hyphens and spaces kept.
      {"Jean \"Johnny\"", ucdPrenoms, "JEAN JOHNNY"},
      {"Marie-Thérèse d'Ô", ucdPrenoms, "MARIE-THERESE D'O"},
      {"  Anne  ", ucdPrenoms, "  ANNE  "},
      {"St-Jean", ucdPrenoms, "ST-JEAN"},
      // Reference place names: hyphens and apostrophes to spaces, spaces merged and trimmed.
      {"Saint-Malo", ucdLieuReference, "SAINT MALO"},
      {"  L'Île-d'Yeu  ", ucdLieuReference, "L ILE D YEU"},
      {"Bar - sur -- Aube", ucdLieuReference, "BAR SUR AUBE"},
      {"St-Jean", ucdLieuReference, "ST JEAN"},
  };
  ExpectComparisonForms(cases);
}

TEST(KLibComparisonFormsTest, InvalidUTF8NeverReadsPastTheEnd) {
  // A byte that is not UTF-8 becomes "?"; a character cut off by the end ends the form.
  for (int kind = 0; kind <= 6; ++kind) {
    EXPECT_EQ(StrToUCD("ab\xFF" "c", kind), kind == ucdNom ? "AB C" : "AB?C") << kind;
    EXPECT_EQ(StrToUCD("ab\xC3", kind), "AB") << kind;
    EXPECT_EQ(StrToUCD("\xE2\x82", kind), "") << kind;
    EXPECT_EQ(StrToUCDWords("ab\xE2\x82", kind, true), "AB") << kind;
    EXPECT_EQ(StrToUCDWords("x\xFF", kind, false), "X?") << kind;
  }
}

TEST(KLibComparisonFormsTest, StrToUCDWords) {
  const KLibComparisonWordsCase cases[] = {
      {"Pierre-Marie (Pierrot) d'Alès", ucdPrenoms, true, "PIERRE MARIE ALES"},
      {"Pierre-Marie (Pierrot) d'Alès", ucdStandard, false, "PIERRE MARIE (PIERROT) D'ALES"},
      // First names split at spaces only; the other kinds at hyphens too.
      {"Pierre-Marie (Pierrot) d'Alès", ucdPrenoms, false, "PIERRE-MARIE (PIERROT) D'ALES"},
      {"Pierre-Marie (Pierrot) d'Alès", ucdNom, false, "PIERRE MARIE (PIERROT) D'ALES"},
      // Strict drops one-letter words and pieces and groups between parentheses.
      {"A B Cd", ucdStandard, true, "CD"},
      {"A B Cd", ucdStandard, false, "A B CD"},
      {"Jean (dit Jeannot) Paul (sans fin", ucdStandard, true, "JEAN PAUL SANS FIN"},
      {"Jean (dit Jeannot) Paul (sans fin", ucdStandard, false, "JEAN (DIT JEANNOT) PAUL (SANS FIN"},
      {"a) Jean (b", ucdStandard, true, "JEAN"},
      {"(Pierrot)Jean(x)", ucdPrenoms, true, "JEAN"},
      {"O'Neil", ucdNom, true, "NEIL"},
      {"Jean de La Fontaine", ucdNom, true, "JEAN DE LA FONTAINE"},
      {"  Jean   Paul  ", ucdStandard, false, "JEAN PAUL"},
      {"Jean\tPaul", ucdStandard, false, "JEAN\tPAUL"},
      {"Jean\tPaul", ucdStandard, true, "JEAN PAUL"},
      // Places: apostrophes dropped without strict (kinds 1 and 3), digits kept with strict
      // for place codes and searches only.
      {"St-Jean-d'Angély", ucdLieu, false, "ST JEAN DANGELY"},
      {"St-Jean-d'Angély", ucdLieuRecherche, false, "ST JEAN DANGELY"},
      {"St-Jean-d'Angély", ucdCodeLieu, false, "ST JEAN D'ANGELY"},
      {"St-Jean-d'Angély", ucdLieu, true, "ST JEAN ANGELY"},
      {"Paris 1er 75001", ucdLieu, true, "PARIS ER"},
      {"Paris 1er 75001", ucdCodeLieu, true, "PARIS 1ER 75001"},
      {"Paris 1er 75001", ucdLieuRecherche, true, "PARIS 1ER 75001"},
      {"Paris 1er 75001", ucdStandard, true, "PARIS ER"},
      {"l' a", ucdLieu, false, "L A"},
  };
  ExpectComparisonWords(cases);
}

TEST(KLibComparisonFormsTest, IndexKeysAndSearchWords) {
  for (const KLibComparisonFormsCase& c : {KLibComparisonFormsCase{"Marie-Thérèse (Mimi) d'Arc", ucdPrenoms, ""},
                                           KLibComparisonFormsCase{"Le Bœuf-O'Hara", ucdNom, ""},
                                           KLibComparisonFormsCase{"St-Jean 17400", ucdLieuRecherche, ""}})
    EXPECT_EQ(StrToUCDIndexKey(c.text, c.kind), StrToUCDWords(c.text, c.kind, true)) << c.text;
  EXPECT_EQ(StrToUCDIndexKey("Marie-Thérèse (Mimi) d'Arc", ucdPrenoms), "MARIE THERESE ARC");
  EXPECT_EQ(StrToUCDIndexKey("Le Bœuf-O'Hara", ucdNom), "LE BOEUF HARA");

  const KLibComparisonFormsCase searches[] = {
      {"Gr北ass", ucdStandard, "GRASS"},
      {"Zhōu 北京", ucdStandard, "ZHOU "},
      {"d'Alès (x)", ucdPrenoms, "D'ALES (X)"},
      {"St-Jean-d'Angély", ucdLieuRecherche, "ST JEAN DANGELY"},
      {"A b", ucdStandard, "A B"},
  };
  for (const KLibComparisonFormsCase& c : searches)
    EXPECT_EQ(StrToUCDSearchWords(c.text, c.kind), c.expected) << "«" << c.text << "» kind " << c.kind;
}

// ---- The word lists come from the installed source ----

namespace {

int gComparisonFormsSourceCalls = 0;

KLibComparisonWordLists ComparisonFormsTestLists() {
  static const std::map<std::string, std::string> exceptions{{"SAINT", "ST"}};
  static const std::vector<std::string> ignored{"SUR"};
  static const std::vector<std::string> particles{"DE", "VON"};
  static const std::vector<std::string> noise{"DIT", "FILS"};
  ++gComparisonFormsSourceCalls;
  return {&exceptions, &ignored, &particles, &noise};
}

// The start-up's source again when the test ends, however it ends.
struct ComparisonFormsTestReinstall {
  ComparisonFormsTestReinstall() = default;
  ComparisonFormsTestReinstall(const ComparisonFormsTestReinstall&) = delete;
  ComparisonFormsTestReinstall& operator=(const ComparisonFormsTestReinstall&) = delete;
  ~ComparisonFormsTestReinstall() { KLibInstallCore(); }
};

}  // namespace

TEST(KLibComparisonFormsTest, FormsReadTheListsOfTheInstalledSourceOnlyWhileItIsInstalled) {
  const ComparisonFormsTestReinstall reinstall;
  SetComparisonWordListsSource(&ComparisonFormsTestLists);
  gComparisonFormsSourceCalls = 0;
  const KLibComparisonFormsCase forms[] = {
      {"Saint-Malo-sur-Mer", ucdLieuReference, "ST MALO MER"},
      {"Saint-Malo", ucdLieu, "SAINT MALO"},  // a saved place's form reads no list
  };
  ExpectComparisonForms(forms);
  const KLibComparisonFormsCase words[] = {
      {"Saint-Jean-sur-Mer", ucdLieu, "ST JEAN MER"},
      {"Jean de Vigny", ucdNom, "JEAN VIGNY"},
      {"Paul dit Fils", ucdPrenoms, "PAUL"},
      {"Hans von Dit", ucdStandard, "HANS VON DIT"},
  };
  for (const KLibComparisonFormsCase& c : words)
    EXPECT_EQ(StrToUCDIndexKey(c.text, c.kind), c.expected) << "«" << c.text << "» kind " << c.kind;
  EXPECT_EQ(gComparisonFormsSourceCalls, 6);  // once per form

  // Without a source the forms use no list.
  SetComparisonWordListsSource(nullptr);
  EXPECT_EQ(StrToUCD("Saint-Malo-sur-Mer", ucdLieuReference), "SAINT MALO SUR MER");
  EXPECT_EQ(StrToUCDIndexKey("Jean de Vigny", ucdNom), "JEAN DE VIGNY");
  EXPECT_EQ(StrToUCDIndexKey("Paul dit Fils", ucdPrenoms), "PAUL DIT FILS");
  EXPECT_EQ(gComparisonFormsSourceCalls, 6);
}
