// Places made from the reference gazetteer.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../database/KLibSharedDataTestSupport.h"
#include "model/KLibLieu.h"
#include "model/KLibReferencePlaces.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"

class KLibReferencePlacesTest : public KLibSharedDataTest {};

// ---- Communes and divisions ----

TEST_F(KLibReferencePlacesTest, GetLieuCommuneFillsAnUnsavedPlace) {
  std::shared_ptr<KLibLieu> lyon = KLibReferencePlaces::GetLieuCommune(1, mConnection.get());
  ASSERT_NE(lyon, nullptr);
  EXPECT_EQ(lyon->GetCodeId(), 1);
  EXPECT_EQ(lyon->GetVille(), "Lyon");
  EXPECT_EQ(lyon->GetCodeLieu(), "69123");  // the official code by default
  EXPECT_EQ(lyon->GetDepartement(), "Rhône");
  EXPECT_EQ(lyon->GetRegion(), "Auvergne-Rhône-Alpes");
  EXPECT_EQ(lyon->GetPays(), "France");  // the name of id 0
  EXPECT_DOUBLE_EQ(lyon->GetLatitude(), 45.75);
  EXPECT_DOUBLE_EQ(lyon->GetLongitude(), 4.85);

  mTestSession.GetPrefs()->SetPreferenceBool(true, kPrefsPaysUsePostalCode);
  EXPECT_EQ(KLibReferencePlaces::GetLieuCommune(1, mConnection.get())->GetCodeLieu(), "69001");

  // Doubled apostrophes come back single; a division that is not in the gazetteer is empty.
  std::shared_ptr<KLibLieu> isle = KLibReferencePlaces::GetLieuCommune(8, mConnection.get());
  EXPECT_EQ(isle->GetVille(), "L'Isle-d'Abeau");
  EXPECT_EQ(isle->GetDepartement(), "");
  EXPECT_EQ(isle->GetRegion(), "Auvergne-Rhône-Alpes");
}

TEST_F(KLibReferencePlacesTest, GetLieuCommuneOfAnUnknownCommuneOrCountryIsEmpty) {
  for (int id : {0, 999, 10 /* Heidelberg: its country has no row of id 0 */}) {
    std::shared_ptr<KLibLieu> lieu = KLibReferencePlaces::GetLieuCommune(id, mConnection.get());
    ASSERT_NE(lieu, nullptr) << id;
    EXPECT_EQ(lieu->GetCodeId(), 0) << id;
    EXPECT_EQ(lieu->GetVille(), "") << id;
    EXPECT_EQ(lieu->GetLatitude(), kSharedDataTestNone) << id;
  }
}

TEST_F(KLibReferencePlacesTest, SearchesNeedChosenCountriesExceptTheCountrySearch) {
  mTestSession.GetPrefs()->ChangePaysUtilises({});
  std::vector<std::string> names{"x"};
  EXPECT_TRUE(FindCommunes("Lyon").empty());
  KLibReferencePlaces::FindDepartements(mConnection.get(), names, "Rh");
  EXPECT_TRUE(names.empty());
  KLibReferencePlaces::FindRegions(mConnection.get(), names, "Bre");
  EXPECT_TRUE(names.empty());
  KLibReferencePlaces::FindPays(mConnection.get(), names, "Fra");
  EXPECT_EQ(names, (std::vector<std::string>{"FRANCE"}));
}

TEST_F(KLibReferencePlacesTest, FindDivisionsAndCountriesInTheChosenCapitalisation) {
  std::vector<std::string> names;
  KLibReferencePlaces::FindDepartements(mConnection.get(), names, "rh");
  EXPECT_EQ(names, (std::vector<std::string>{"RHÔNE"}));  // Rhein-Neckar is in Germany
  KLibReferencePlaces::FindDepartements(mConnection.get(), names, "Au");
  EXPECT_EQ(names, (std::vector<std::string>{"AUBE"}));
  KLibReferencePlaces::FindRegions(mConnection.get(), names, "île-de");
  EXPECT_EQ(names, (std::vector<std::string>{"Île-de-France"}));
  KLibReferencePlaces::FindRegions(mConnection.get(), names, "");
  EXPECT_TRUE(names.empty());
  // The known countries in the session's language (English here).
  KLibReferencePlaces::FindPays(mConnection.get(), names, "be");
  EXPECT_EQ(names, (std::vector<std::string>{"BELGIUM"}));
  KLibReferencePlaces::FindPays(mConnection.get(), names, "Zz");
  EXPECT_TRUE(names.empty());
}

// ---- Geolocation and import ----

TEST_F(KLibReferencePlacesTest, GeolocalizeTakesTheMostPreciseNamedLevel) {
  using Point = std::pair<double, double>;
  const Point none{kSharedDataTestNone, kSharedDataTestNone};
  EXPECT_EQ(Geolocalize("Lyon", "", "", ""), Point(45.75, 4.85));
  EXPECT_EQ(Geolocalize("lyon", "Rhône", "Auvergne-Rhône-Alpes", "France"), Point(45.75, 4.85));
  EXPECT_EQ(Geolocalize("St-Malo", "", "", ""), Point(48.65, -2.01));
  // The first query requires the divisions to be known; the second finds by country.
  EXPECT_EQ(Geolocalize("Namur", "", "", "Belgique"), Point(50.47, 4.87));
  EXPECT_EQ(Geolocalize("Namur", "", "", ""), none);
  // Two communes of that name in the same department: no coordinates.
  EXPECT_EQ(Geolocalize("Saint-Martin", "Ain", "", "France"), none);
  // A town of "?" chooses the commune step, which finds nothing.
  EXPECT_EQ(Geolocalize("?", "Rhône", "", "France"), none);
  EXPECT_EQ(Geolocalize("Atlantis", "Rhône", "", ""), none);
  EXPECT_EQ(Geolocalize("Lyon", "Aube", "", ""), none);

  EXPECT_EQ(Geolocalize("", "Rhône", "", ""), Point(45.76, 4.84));
  EXPECT_EQ(Geolocalize("", "Rhône", "Bretagne", ""), none);
  EXPECT_EQ(Geolocalize("", "Rhône", "", "Belgique"), none);
  EXPECT_EQ(Geolocalize("", "", "Bretagne", ""), Point(48.11, -1.68));
  EXPECT_EQ(Geolocalize("", "", "Bretagne", "Belgique"), none);
  EXPECT_EQ(Geolocalize("", "", "", "Frankreich"), Point(46.6, 2.2));
  // Nothing named: no step runs, and the place loses its coordinates all the same.
  EXPECT_EQ(Geolocalize("", "", "", ""), none);
}

TEST_F(KLibReferencePlacesTest, ComputeLieuUCDUsesTheReferenceForms) {
  KLibLieu lieu(mConnection.get(), 0);
  lieu.SetVille("?");
  lieu.SetDepartement("Ille-et-Vilaine");
  lieu.SetRegion("Saint-Pierre-et-Miquelon");
  lieu.SetPays("France");
  KLibReferencePlaces::ComputeLieuUCD(lieu);
  EXPECT_EQ(lieu.GetVilleUCD(), "");
  EXPECT_EQ(lieu.GetDepartementUCD(), "ILLE ET VILAINE");
  EXPECT_EQ(lieu.GetRegionUCD(), "ST PIERRE ET MIQUELON");
  EXPECT_EQ(lieu.GetPaysUCD(), "FRANCE");
}

TEST_F(KLibReferencePlacesTest, FindLieuInFileImportsACommuneOnce) {
  const std::string path = mDir.File("Famille.kfm/Famille.kelvora");
  std::filesystem::create_directories(mDir.File("Famille.kfm"));
  KLibDatabaseFiler family(Session());
  ASSERT_TRUE(family.CreateDBWithPath(path, path));

  std::shared_ptr<KLibLieu> first = KLibReferencePlaces::FindLieuInFile(1, &family);
  ASSERT_NE(first, nullptr);
  EXPECT_GT(first->GetCodeId(), 0);
  EXPECT_EQ(first->GetVille(), "Lyon");
  std::shared_ptr<KLibLieu> second = KLibReferencePlaces::FindLieuInFile(1, &family);
  EXPECT_EQ(second->GetCodeId(), first->GetCodeId());
  EXPECT_EQ(second->GetDepartement(), "Rhône");
  EXPECT_EQ(QueryInt(family, "SELECT count(*) FROM Lieux WHERE VilleUCD = 'LYON'"), 1);

  KLibLieu stored(&family, first->GetCodeId());
  EXPECT_DOUBLE_EQ(stored.GetLatitude(), 45.75);
  EXPECT_EQ(stored.GetCodeLieu(), "69123");
  EXPECT_NE(KLibReferencePlaces::FindLieuInFile(3, &family)->GetCodeId(), first->GetCodeId());
  family.CloseDatabase();
}
