// The comparison forms with the word lists of the reference data: the gazetteer's exceptions
// and ignored words, the particles and noise words of a KLibSharedData object.

#include <gtest/gtest.h>

#include <string>

#include "../session/KLibComparisonFormsTestSupport.h"
#include "../sqlite/SQLiteTestSupport.h"
#include "KLibSharedDataTestSupport.h"
#include "KLibTestApplicationCallback.h"
#include "KLibTestSession.h"
#include "database/KLibSharedData.h"
#include "session/KLibComparisonForms.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatement.h"

// ---- Forms that consult the reference word lists ----

// A gazetteer holding only place-name exceptions, opened as the reference gazetteer for the
// test; the particle and noise-word lists filled by a KLibSharedData object. Everything is
// put back afterwards.
class KLibComparisonFormsWordListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  SQLiteTestTempDir mDir;
  // Destroyed before the folder: the databases are closed first.
  SharedDataTestStateGuard mStateGuard;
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
  ExpectComparisonForms(cases);
}

TEST_F(KLibComparisonFormsWordListsTest, WordFormsApplyTheListsOfTheirKind) {
  const KLibComparisonWordsCase cases[] = {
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
  ExpectComparisonWords(cases);
  EXPECT_EQ(StrToUCDIndexKey("Jean de La Fontaine", ucdNom), "JEAN FONTAINE");
  EXPECT_EQ(StrToUCDSearchWords("Saint-Malo", ucdLieuRecherche), "ST MALO");
}
