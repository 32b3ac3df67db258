// Result and sort columns of search requests: the parameters map is shared with the caller,
// an empty reference stays empty, and the sort direction can be turned.

#include <gtest/gtest.h>

#include <memory>

#include "model/KLibColonne.h"
#include "model/KLibColonneTri.h"

TEST(KLibColonneTest, ParametersAreSharedWithTheCaller) {
  auto parametres = std::make_shared<KLibColonneParametres>();
  KLibColonne colonne(46, true, parametres);
  (*parametres)["from"] = KLib::KLibAnyObject("1900");
  ASSERT_TRUE(colonne.GetParametres());
  EXPECT_EQ(colonne.GetParametres().get(), parametres.get());
  EXPECT_EQ(colonne.GetParametres()->count("from"), 1u);
  EXPECT_EQ(colonne.GetId(), 46);
  EXPECT_TRUE(colonne.GetAvecTri());

  KLibColonne sans(3, false, nullptr);
  EXPECT_FALSE(sans.GetParametres());
  EXPECT_FALSE(sans.GetAvecTri());
  sans.SetParametres(parametres);
  EXPECT_EQ(sans.GetParametres().get(), parametres.get());
  // The columns hold references: the caller's map lives on while one of them holds it.
  std::weak_ptr<KLibColonneParametres> garde = parametres;
  parametres.reset();
  EXPECT_FALSE(garde.expired());
}

TEST(KLibColonneTest, SortDirection) {
  KLibColonneTri tri(5, true);
  EXPECT_EQ(tri.GetId(), 5);
  EXPECT_TRUE(tri.GetDesc());
  tri.SetDesc(false);
  EXPECT_FALSE(tri.GetDesc());
}
