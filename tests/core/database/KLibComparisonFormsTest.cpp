#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../sqlite/SQLiteTestSupport.h"
#include "KLibTestApplicationCallback.h"
#include "KLibTestSession.h"
#include "database/KLibComparisonForms.h"
#include "database/KLibSharedData.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatement.h"

// One text, its kind and its expected form.
struct KLibComparisonFormsCase {
  std::string text;
  int kind;
  std::string expected;
};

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
  for (const KLibComparisonFormsCase& c : cases)
    EXPECT_EQ(StrToUCD(c.text, c.kind), c.expected) << "«" << c.text << "» kind " << c.kind;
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
  struct Case {
    std::string text;
    int kind;
    bool strict;
    std::string expected;
  };
  const Case cases[] = {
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
  for (const Case& c : cases)
    EXPECT_EQ(StrToUCDWords(c.text, c.kind, c.strict), c.expected)
        << "«" << c.text << "» kind " << c.kind << (c.strict ? " strict" : "");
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

// ---- Forms that consult the reference word lists ----

// A gazetteer holding only place-name exceptions, opened as the reference gazetteer for the
// test; the particle and noise-word lists filled by a KLibSharedData object. Everything is
// put back afterwards.
class KLibComparisonFormsWordListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mSavedParticules = KLibSharedData::sParticules;
    mSavedMotsPrenoms = KLibSharedData::sMotsPrenoms;
    const std::string path = mDir.File("dataLieuxKelvora.sqlite");
    {
      SQLiteDatabase lieux(path);
      SQLiteStatement statement(&lieux);
      statement.SqlStatement(KLibTestCallback().GetResourceText("referenceSchemaLieux", "sql"));
      statement.SqlStatement(
          "INSERT INTO exceptions (source, destination) VALUES ('Saint', 'St'), ('Sainte', 'Ste'), ('sur', ''), "
          "('lès', ''), ('Mont', 'Mt'), ('Mont', '')");
    }
    // Only the gazetteer is wanted: the first-name database is missing on purpose.
    static_cast<void>(KLibSharedData::OpenDatabases(mDir.File("noFirstNames.sqlite"), path));
    KLibSharedData::sParticules.clear();
    KLibSharedData::sMotsPrenoms.clear();
    KLibSharedData lists;
  }
  void TearDown() override {
    KLibSharedData::CloseDatabases();
    KLibSharedData::sParticules = mSavedParticules;
    KLibSharedData::sMotsPrenoms = mSavedMotsPrenoms;
  }

  SQLiteTestTempDir mDir;
  std::vector<std::string> mSavedParticules;
  std::vector<std::string> mSavedMotsPrenoms;
};

TEST_F(KLibComparisonFormsWordListsTest, ReferencePlaceFormsApplyExceptionsAndIgnoredWords) {
  const KLibComparisonFormsCase cases[] = {
      {"Saint-Malo", ucdLieuReference, "ST MALO"},
      {"Bar-sur-Aube", ucdLieuReference, "BAR AUBE"},
      {"Sainte-Foy-lès-Lyon", ucdLieuReference, "STE FOY LYON"},
      {"Surgères", ucdLieuReference, "SURGERES"},  // whole words only
      {"sur", ucdLieuReference, ""},
      {"Saint-Saint", ucdLieuReference, "ST ST"},
      {"Mont-Dore", ucdLieuReference, "MT DORE"},  // mapped and ignored: the mapping stays
      {"l'Abbaye-sur-Mer", ucdLieuReference, "L ABBAYE MER"},
      // The other kinds keep their own rules only.
      {"Saint-Malo", ucdLieu, "SAINT MALO"},
      {"St-Malo", ucdLieu, "SAINT MALO"},
      {"Bar-sur-Aube", ucdLieuRecherche, "BAR SUR AUBE"},
      {"Saint-Malo", ucdStandard, "SAINT-MALO"},
  };
  for (const KLibComparisonFormsCase& c : cases)
    EXPECT_EQ(StrToUCD(c.text, c.kind), c.expected) << "«" << c.text << "» kind " << c.kind;
}

TEST_F(KLibComparisonFormsWordListsTest, WordFormsApplyTheListsOfTheirKind) {
  struct Case {
    std::string text;
    int kind;
    bool strict;
    std::string expected;
  };
  const Case cases[] = {
      // Places (kinds 1 and 3): exceptions replace words, strict drops the ignored words.
      {"Saint-Malo", ucdLieu, false, "ST MALO"},
      {"St-Malo", ucdLieu, false, "ST MALO"},
      {"Bar-sur-Aube", ucdLieu, false, "BAR SUR AUBE"},
      {"Bar-sur-Aube", ucdLieu, true, "BAR AUBE"},
      {"Saint-Jean 17400", ucdLieuRecherche, true, "ST JEAN 17400"},
      {"Plessis-lès-Tours", ucdLieuRecherche, true, "PLESSIS TOURS"},
      // Place codes and standard texts are not place words.
      {"Saint-Malo", ucdCodeLieu, true, "SAINT MALO"},
      {"Bar-sur-Aube", ucdStandard, true, "BAR SUR AUBE"},
      // Surnames drop particles, first names noise words, with strict only.
      {"Jean de La Fontaine", ucdNom, true, "JEAN FONTAINE"},
      {"Jean de La Fontaine", ucdNom, false, "JEAN DE LA FONTAINE"},
      {"Ludwig van Beethoven", ucdNom, true, "LUDWIG BEETHOVEN"},
      {"Louis XIV dit le Grand", ucdPrenoms, true, "LOUIS GRAND"},
      {"Enfant", ucdPrenoms, true, ""},
      {"Marie Enfant", ucdPrenoms, false, "MARIE ENFANT"},
      {"Van", ucdPrenoms, true, "VAN"},  // a particle is no first-name noise word
      {"Du Bois", ucdPrenoms, true, "BOIS"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrToUCDWords(c.text, c.kind, c.strict), c.expected)
        << "«" << c.text << "» kind " << c.kind << (c.strict ? " strict" : "");
  EXPECT_EQ(StrToUCDIndexKey("Jean de La Fontaine", ucdNom), "JEAN FONTAINE");
  EXPECT_EQ(StrToUCDSearchWords("Saint-Malo", ucdLieuRecherche), "ST MALO");
}
