// The research task record: its display dates and its clear state.

#include <gtest/gtest.h>

#include <string>

#include "../queries/KLibEvenementTestSupport.h"
#include "model/KLibTache.h"

class KLibTacheTest : public KLibEvenementFileTest {};

TEST_F(KLibTacheTest, DisplayDates) {
  KLibTache tache(Db(), 0);
  tache.SetDateEcheance("2024-03-10 14:30:00");
  tache.SetDateAlerte("0");
  tache.SetDateCreation("2023-12-25 08:00:00");
  EXPECT_EQ(tache.StrDateEcheance(11), "10 MAR 2024");
  EXPECT_EQ(tache.StrDateCreation(11), "25 DEC 2023");
  EXPECT_EQ(tache.StrDateEcheance(7), "March 10, 2024");
  // No date: no text.
  EXPECT_EQ(tache.StrDateAlerte(11), "");
  tache.SetDateAlerte("");
  EXPECT_EQ(tache.StrDateAlerte(7), "");
}

TEST_F(KLibTacheTest, ClearEmptiesEveryField) {
  KLibTache tache(Db(), 0);
  tache.SetTitre("t");
  tache.SetDescription("d");
  tache.SetDateEcheance("2024-03-10 14:30:00");
  tache.SetDateAlerte("2024-03-09 14:30:00");
  tache.SetPriorite(eTachePrioriteBasse);
  tache.SetTacheRealisee(true);
  ASSERT_TRUE(tache.Save());
  KLibTache loaded(Db(), tache.GetCodeId());
  ASSERT_FALSE(loaded.GetDateCreation().empty());
  loaded.Clear();
  EXPECT_EQ(loaded.GetCodeId(), 0);
  EXPECT_EQ(loaded.GetTitre(), "");
  EXPECT_EQ(loaded.GetDescription(), "");
  EXPECT_EQ(loaded.GetDateEcheance(), "");
  EXPECT_EQ(loaded.GetDateAlerte(), "");
  EXPECT_EQ(loaded.GetPriorite(), 0);
  EXPECT_FALSE(loaded.GetTacheRealisee());
  EXPECT_EQ(loaded.GetDateCreation(), "");
  EXPECT_EQ(loaded.GetDateModification(), "");
}
