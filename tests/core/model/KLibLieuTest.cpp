// The place record: storage, the placeholder of an empty place, the upper-case forms, the
// light load, and the display texts of every layout.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../queries/KLibEvenementTestSupport.h"
#include "KLibTestApplicationCallback.h"
#include "session/KLibComparisonForms.h"
#include "database/KLibSharedData.h"
#include "model/KLibLieu.h"
#include "queries/KLibRequeteLieu.h"
#include "session/KLibPrefsKeys.h"

class KLibLieuTest : public KLibEvenementFileTest {
 protected:
  KLibLieu Place(const std::string& ville, const std::string& code, const std::string& departement,
                 const std::string& region, const std::string& pays) {
    KLibLieu lieu(Db());
    lieu.SetVille(ville);
    lieu.SetCodeLieu(code);
    lieu.SetDepartement(departement);
    lieu.SetRegion(region);
    lieu.SetPays(pays);
    return lieu;
  }
  // Every field shown as typed (its first letter raised).
  void CaseAsTyped() {
    for (const char* key : {kPrefsCasseVille, kPrefsCasseCodeLieu, kPrefsCasseDepartement, kPrefsCasseRegion,
                            kPrefsCassePays})
      Prefs()->SetPreferenceInt(0, key);
  }
  // The document language used by the prefix of written places.
};

TEST_F(KLibLieuTest, RoundTripAndUpperCaseForms) {
  KLibLieu lieu = Place("Saint-Jean d'Angély", "17400", "Charente-Maritime", "Nouvelle-Aquitaine", "France");
  lieu.SetLatitude(45.9461);
  lieu.SetLongitude(-0.5207);
  lieu.SetUpperCaseByUser(true);
  ASSERT_TRUE(lieu.Save());
  const KLibLieu back(Db(), lieu.GetCodeId());
  EXPECT_EQ(back.GetVille(), "Saint-Jean d'Angély");
  EXPECT_EQ(back.GetVilleUCD(), "SAINT JEAN DANGELY");
  EXPECT_EQ(back.GetCodeLieu(), "17400");
  EXPECT_EQ(back.GetDepartementUCD(), "CHARENTE MARITIME");
  EXPECT_EQ(back.GetRegionUCD(), "NOUVELLE AQUITAINE");
  EXPECT_EQ(back.GetPaysUCD(), "FRANCE");
  EXPECT_DOUBLE_EQ(back.GetLatitude(), 45.9461);
  EXPECT_DOUBLE_EQ(back.GetLongitude(), -0.5207);
  EXPECT_TRUE(back.GetUpperCaseByUser());
  EXPECT_FALSE(back.GetDateCreation().empty());
  EXPECT_EQ(back.GetXrefNote(), 0);

  KLibLieu malo = Place("St Malo", "", "", "", "");
  ASSERT_TRUE(malo.Save());
  EXPECT_EQ(malo.GetVilleUCD(), "SAINT MALO");
  EXPECT_FALSE(malo.IsLocalized());

  // A code id without row leaves the cleared record with that code id.
  const KLibLieu missing(Db(), 999);
  EXPECT_EQ(missing.GetCodeId(), 999);
  EXPECT_EQ(missing.GetVille(), "");
}

TEST_F(KLibLieuTest, EmptyTownIsStoredAsQuestionMark) {
  KLibLieu lieu(Db());
  ASSERT_TRUE(lieu.Save());
  EXPECT_EQ(lieu.GetVille(), "?");
  EXPECT_EQ(lieu.GetVilleUCD(), "?");
  EXPECT_TRUE(lieu.IsEmpty());
  EXPECT_EQ(Text("SELECT Ville || VilleUCD FROM Lieux WHERE CodeID = " + std::to_string(lieu.GetCodeId())), "??");
  EXPECT_FALSE(Place("  ?", "", "", "", "").IsEmpty());
  EXPECT_FALSE(Place("?", "", "Gironde", "", "").IsEmpty());
  EXPECT_FALSE(Place("", "", "", "", "").IsEmpty());
}

TEST_F(KLibLieuTest, SavingAfterTheLightLoadKeepsTheColumnsItDidNotRead) {
  KLibLieu head = Place("Paris", "75", "", "", "France");
  ASSERT_TRUE(head.Save());
  KLibLieu lieu = Place("Lutèce", "", "", "", "");
  lieu.SetUpperCaseByUser(true);
  ASSERT_TRUE(lieu.Save());
  KLibRequeteLieu requete(Db(), false);
  ASSERT_TRUE(requete.AddVariante(head.GetCodeId(), 0));
  ASSERT_TRUE(requete.AddVariante(lieu.GetCodeId(), head.GetCodeId()));
  Exec("INSERT INTO Notes ( Note ) VALUES ( 'ancien nom' )");
  const int note = LastId();
  Exec("UPDATE Lieux SET XrefNote = " + std::to_string(note) + " WHERE CodeID = " + std::to_string(lieu.GetCodeId()));
  const std::string created = Text("SELECT DateCreation FROM Lieux WHERE CodeID = " + std::to_string(lieu.GetCodeId()));

  KLibLieu light(Db());
  light.LoadLieu(lieu.GetCodeId());
  EXPECT_EQ(light.GetVille(), "Lutèce");
  EXPECT_EQ(light.GetXrefRattachement(), 0);
  EXPECT_EQ(light.GetDateCreation(), "");
  EXPECT_FALSE(light.GetUpperCaseByUser());
  light.SetRegion("Île-de-France");
  ASSERT_TRUE(light.Save());

  const KLibLieu back(Db(), lieu.GetCodeId());
  EXPECT_EQ(back.GetRegion(), "Île-de-France");
  EXPECT_EQ(back.GetXrefRattachement(), head.GetCodeId());
  EXPECT_TRUE(back.GetUpperCaseByUser());
  EXPECT_EQ(back.GetXrefNote(), note);
  EXPECT_EQ(Text("SELECT DateCreation FROM Lieux WHERE CodeID = " + std::to_string(lieu.GetCodeId())), created);

  // Values given after the light load are written.
  KLibLieu detached(Db());
  detached.LoadLieu(lieu.GetCodeId());
  detached.SetXrefRattachement(0);
  detached.SetUpperCaseByUser(false);
  ASSERT_TRUE(detached.Save());
  const KLibLieu after(Db(), lieu.GetCodeId());
  EXPECT_EQ(after.GetXrefRattachement(), 0);
  EXPECT_FALSE(after.GetUpperCaseByUser());
  EXPECT_EQ(after.GetXrefNote(), note);
}

TEST_F(KLibLieuTest, UsedOnlyThroughEvents) {
  KLibLieu lieu = Place("Nantes", "", "", "", "");
  ASSERT_TRUE(lieu.Save());
  Exec("INSERT INTO Subdivisions ( Titre, XrefLieu ) VALUES ( 'Chantenay', " + std::to_string(lieu.GetCodeId()) + " )");
  EXPECT_FALSE(lieu.IsUsed());
  auto event = AddEvent(AddPerson(), kEvtBIRT, "1900");
  event->SetXrefLieu(lieu.GetCodeId());
  ASSERT_TRUE(event->Save());
  EXPECT_TRUE(lieu.IsUsed());
}

TEST_F(KLibLieuTest, LayoutsOfTheDisplayText) {
  CaseAsTyped();
  const KLibLieu full = Place("Saint-Malo", "35400", "Ille-et-Vilaine", "Bretagne", "France");
  const KLibLieu townOnly = Place("Rennes", "", "", "", "");
  const KLibLieu noTown = Place("", "75", "Seine", "", "France");
  const KLibLieu regionOnly = Place("", "", "", "Bretagne", "");
  struct Case {
    const KLibLieu* lieu;
    int layout;
    int intitule;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {&full, 0, 0, "Saint-Malo (35)"},
      {&full, 1, 0, "Saint-Malo (35400)"},
      {&full, 2, 0, "Saint-Malo (Ille-et-Vilaine)"},
      {&noTown, 2, 0, "Seine"},
      {&full, 3, 0, "Saint-Malo (Ille-et-Vilaine, Bretagne, France)"},
      {&noTown, 3, 0, "Seine, France"},
      {&townOnly, 3, 0, "Rennes"},
      {&full, 4, 0, "Saint-Malo"},
      {&full, 5, 0, "35"},
      {&full, 6, 0, "35400"},
      {&full, 9, 0, "France"},
      {&full, 10, 0, ""},
      {&full, 12, 0, "Saint-Malo (35400) - Ille-et-Vilaine - Bretagne - France"},
      {&full, 13, 0, "Saint-Malo,35400,Ille-et-Vilaine,Bretagne,France,"},
      {&townOnly, 13, 0, "Rennes,,,,,"},
      {&full, 16, 0, "Saint-Malo (Ille-et-Vilaine)"},
      {&noTown, 16, 0, "Seine (France)"},
      {&regionOnly, 16, 0, "Bretagne"},
      {&full, 17, 0, "Saint-Malo"},
      {&full, 18, 0, "Ille-et-Vilaine (France)"},
      {&noTown, 19, 0, "75, Seine (France)"},
      {&noTown, 19 | 0x100, 0, "Seine (France)"},
      {&full, 20, 0, "35400 Ille-et-Vilaine Bretagne France"},
      {&full, 21, 0, "Saint-Malo (35400)"},
      {&noTown, 21, 0, " (75)"},
      {&full, 22, 0, "S."},
      {&noTown, 22, 0, ""},
      {&full, 23, 0, "Saint-Malo (Bretagne)"},
      {&full, 24, 0, "Saint-Malo (France)"},
      {&full, 25, 0, ""},
      {&full, 255, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lieu->StrLieu(c.layout, c.intitule), c.expected) << c.layout;

  KLibLieu comma = Place("Paris, 5e", "", "", "", "");
  EXPECT_EQ(comma.StrLieu(13, 0), "Paris  5e,,,,,");
  KLibLieu coords = Place("Sydney", "", "", "", "");
  coords.SetLatitude(-33.8688);
  coords.SetLongitude(151.2093);
  EXPECT_EQ(coords.StrLieu(10, 0), "-33.868800");
  EXPECT_EQ(coords.StrLieu(14, 0), "S33.868800");
  EXPECT_EQ(coords.StrLieu(15, 0), "E151.209300");
}

TEST_F(KLibLieuTest, WrittenPlacesTakeTheDocumentPrefix) {
  CaseAsTyped();
  const std::string prefix = Loc("KVLOC_A_ACCENT");
  const KLibLieu lemans = Place("Le Mans", "", "", "", "");
  const KLibLieu andelys = Place("Les Andelys", "", "", "", "");
  const KLibLieu rochelle = Place("La Rochelle", "", "Charente-Maritime", "", "");
  const KLibLieu empty = Place("", "", "", "", "");
  EXPECT_EQ(lemans.StrLieu(4, 0), "Le Mans");
  EXPECT_EQ(empty.StrLieu(4, 1), prefix + " ?");
  EXPECT_EQ(rochelle.StrLieu(17, 1), "La Rochelle");
  EXPECT_EQ(empty.StrLieu(3, 1), prefix + " ?");
  EXPECT_EQ(empty.StrLieu(16, 1), prefix + " ?");
  EXPECT_EQ(Place("", "", "Gironde", "", "").StrLieu(18, 1), prefix + " ? (Gironde)");

  // French documents contract the article: "au", "aux".
  mTestSession.GetLocalisation()->SetLanguage("fr");
  EXPECT_EQ(lemans.StrLieu(4, 1), "au Mans");
  EXPECT_EQ(andelys.StrLieu(4, 1), "aux Andelys");
  EXPECT_EQ(rochelle.StrLieu(4, 1), "à La Rochelle");
  EXPECT_EQ(Place("Lens", "", "", "", "").StrLieu(4, 1), "à Lens");
  EXPECT_EQ(rochelle.StrLieu(2, 1), "à La Rochelle (Charente-Maritime)");
}

TEST_F(KLibLieuTest, LetterCasePreferencesAndVariants) {
  CaseAsTyped();
  KLibLieu lieu = Place("saint-malo (ille-et-vilaine)", "", "gironde", "", "france");
  Prefs()->SetPreferenceInt(2, kPrefsCasseVille);
  Prefs()->SetPreferenceInt(1, kPrefsCasseDepartement);
  EXPECT_EQ(lieu.StrLieu(4, 0), "Saint-Malo (ille-et-vilaine)");
  EXPECT_EQ(lieu.StrLieu(7, 0), "GIRONDE");
  EXPECT_EQ(lieu.StrLieu(9, 0), "France");  // mode 0, the first letter raised
  lieu.SetUpperCaseByUser(true);
  EXPECT_EQ(lieu.StrLieu(4, 0), "saint-malo (ille-et-vilaine)");
  EXPECT_EQ(lieu.StrLieu(9, 0), "france");
  Prefs()->SetPreferenceInt(0, kPrefsCasseVille);
  Prefs()->SetPreferenceInt(0, kPrefsCasseDepartement);

  KLibLieu head = Place("Paris", "", "", "", "");
  ASSERT_TRUE(head.Save());
  KLibLieu variant = Place("Lutèce", "", "", "", "");
  ASSERT_TRUE(variant.Save());
  KLibRequeteLieu requete(Db(), false);
  ASSERT_TRUE(requete.AddVariante(head.GetCodeId(), 0));
  ASSERT_TRUE(requete.AddVariante(variant.GetCodeId(), head.GetCodeId()));
  const KLibLieu variantBack(Db(), variant.GetCodeId());
  const KLibLieu headBack(Db(), head.GetCodeId());
  EXPECT_EQ(variantBack.StrLieu(0x104, 0), "Lutèce (P.)");
  EXPECT_EQ(variantBack.StrLieu(0x204, 0), "Lutèce (Paris)");
  EXPECT_EQ(variantBack.StrLieu(0x304, 0), "Lutèce (P.)");
  EXPECT_EQ(variantBack.StrLieu(0x100, 0), "Lutèce (P.)");
  EXPECT_EQ(headBack.StrLieu(0x104, 0), "Paris");
}

// A gazetteer of one commune opened as the process's reference data for the test.
class KLibLieuGazetteerTest : public KLibLieuTest {
 protected:
  void SetUp() override {
    KLibLieuTest::SetUp();
    const std::string dir = KLibTestCallback().GetTemporaryDirectory();
    mLieuxPath = dir + "/m4LieuxGazetteer.sqlite";
    mDataPath = dir + "/m4DataGazetteer.sqlite";
    std::remove(mLieuxPath.c_str());
    std::remove(mDataPath.c_str());
    {
      SQLiteDatabase lieux(mLieuxPath);
      SQLiteStatement(&lieux).SqlStatement(Script("referenceSchemaLieux"));
      const std::string lyon = StrToUCD("Lyon", ucdLieuReference);
      SQLiteStatement(&lieux).SqlStatement(
          "INSERT INTO pays VALUES ( 'FR', 0, 'France', 'FRANCE', 46.6, 2.2 );"
          "INSERT INTO lieuxAdmin1 VALUES ( 'FR', '84', 'Auvergne', 'AUVERGNE', 45.7, 3.1 );"
          "INSERT INTO lieuxAdmin2 VALUES ( 'FR', '84', '69', 'Rhone', 'RHONE', 45.76, 4.84 );"
          "INSERT INTO communes VALUES ( 1, 'Lyon', '" +
          lyon + "', '69001', '69123', 'FR', '84', '69', 45.75, 4.85, 0 );");
      SQLiteDatabase data(mDataPath);
      SQLiteStatement(&data).SqlStatement(Script("referenceSchemaData"));
    }
    ASSERT_TRUE(KLibSharedData::OpenDatabases(mDataPath, mLieuxPath));
  }
  void TearDown() override {
    KLibSharedData::CloseDatabases();
    std::remove(mLieuxPath.c_str());
    std::remove(mDataPath.c_str());
    KLibLieuTest::TearDown();
  }
  static std::string Script(const std::string& name) {
    std::ifstream in(std::string(KELVORA_TEST_RESOURCES_DIR) + "/SQL/" + name + ".sql");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::string mLieuxPath;
  std::string mDataPath;
};

TEST_F(KLibLieuGazetteerTest, MissingCoordinatesComeFromTheGazetteer) {
  KLibLieu lyon = Place("Lyon", "", "", "", "");
  ASSERT_TRUE(lyon.Save());
  EXPECT_DOUBLE_EQ(lyon.GetLatitude(), 45.75);
  EXPECT_DOUBLE_EQ(lyon.GetLongitude(), 4.85);
  EXPECT_DOUBLE_EQ(KLibLieu(Db(), lyon.GetCodeId()).GetLatitude(), 45.75);

  KLibLieu unlooked = Place("Lyon", "", "", "", "");
  ASSERT_TRUE(unlooked.SaveLieu(false));
  EXPECT_FALSE(unlooked.IsLocalized());

  // A place with one coordinate is not looked up.
  KLibLieu half = Place("Lyon", "", "", "", "");
  half.SetLongitude(5.0);
  ASSERT_TRUE(half.Save());
  EXPECT_DOUBLE_EQ(half.GetLongitude(), 5.0);
  EXPECT_EQ(half.GetLatitude(), kKLibCoordinateNone);

  KLibLieu unknown = Place("Atlantis", "", "", "", "");
  ASSERT_TRUE(unknown.Save());
  EXPECT_FALSE(unknown.IsLocalized());
}
