// The label record: defaults, storage of the colour as one signed integer, load and save, and
// the JSON list of labels with their chips.

#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "../queries/KLibEtiquetteTestSupport.h"
#include "model/KLibEtiquette.h"
#include "model/KLibLienEtiquetteIndividu.h"

class KLibEtiquetteTest : public KLibEtiquetteImageTest {};

TEST_F(KLibEtiquetteTest, NewLabelHasTheDefaults) {
  const KLibEtiquette etiquette(Db(), 0);
  EXPECT_EQ(etiquette.GetCodeId(), 0);
  EXPECT_EQ(etiquette.GetTitre(), Loc("KVLOC_ETIQUETTE_DEFAULT_NAME"));
  EXPECT_EQ(etiquette.GetTitre(), "New label");
  EXPECT_EQ(etiquette.GetDescription(), "");
  EXPECT_FALSE(etiquette.GetPrivate());
  EXPECT_EQ(etiquette.GetCouleur(), KLibColor(255, 164, 17, 255));

  // A missing row leaves the same defaults under the asked CodeID.
  const KLibEtiquette missing(Db(), 42);
  EXPECT_EQ(missing.GetCodeId(), 42);
  EXPECT_EQ(missing.GetTitre(), "New label");
  EXPECT_EQ(missing.GetCouleur(), KLibColor(255, 164, 17, 255));
}

TEST_F(KLibEtiquetteTest, ColourIsStoredAsOneSignedInteger) {
  struct Case {
    KLibColor couleur;
    int32_t stored;
  };
  const Case cases[] = {{KLibColor(18, 52, 86, 255), 305420031},
                        {KLibColor(255, 164, 17, 255), -6024705},
                        {KLibColor(255, 255, 255, 255), -1},
                        {KLibColor(255, 0, 0, 255), static_cast<int32_t>(0xFF0000FFu)},
                        {KLibColor(0, 0, 0, 0), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(KLibEtiquette::CouleurToInt32(c.couleur), c.stored);
    EXPECT_EQ(KLibEtiquette::CouleurFromInt32(c.stored), c.couleur);

    KLibEtiquette etiquette(Db(), 0);
    etiquette.SetCouleur(c.couleur);
    ASSERT_TRUE(etiquette.Save());
    EXPECT_EQ(Int("SELECT Couleur FROM Etiquettes WHERE CodeID = " + std::to_string(etiquette.GetCodeId())), c.stored);
    EXPECT_EQ(KLibEtiquette(Db(), etiquette.GetCodeId()).GetCouleur(), c.couleur);
  }
}

TEST_F(KLibEtiquetteTest, SaveInsertsThenUpdatesTheSameRow) {
  KLibEtiquette etiquette(Db(), 0);
  etiquette.SetTitre("L'ancêtre  ");
  etiquette.SetDescription("it's \"quoted\"");
  etiquette.SetPrivate(true);
  etiquette.SetCouleur(KLibColor(1, 2, 3, 4));
  ASSERT_TRUE(etiquette.Save());
  const int codeId = etiquette.GetCodeId();
  ASSERT_GT(codeId, 0);

  KLibEtiquette loaded(Db(), codeId);
  EXPECT_EQ(loaded.GetTitre(), "L'ancêtre  ");
  EXPECT_EQ(loaded.GetDescription(), "it's \"quoted\"");
  EXPECT_TRUE(loaded.GetPrivate());
  EXPECT_EQ(loaded.GetCouleur(), KLibColor(1, 2, 3, 4));
  EXPECT_FALSE(loaded.GetDateCreation().empty());

  loaded.SetPrivate(false);
  loaded.SetTitre("Autre");
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(loaded.GetCodeId(), codeId);
  EXPECT_EQ(Int("SELECT count(*) FROM Etiquettes"), 1);
  EXPECT_FALSE(KLibEtiquette(Db(), codeId).GetPrivate());
  EXPECT_EQ(KLibEtiquette(Db(), codeId).GetTitre(), "Autre");

  // A record whose CodeID names no row is stored under that CodeID.
  KLibEtiquette orphan(Db(), 77);
  ASSERT_TRUE(orphan.Save());
  EXPECT_EQ(orphan.GetCodeId(), 77);
  EXPECT_EQ(Text("SELECT Titre FROM Etiquettes WHERE CodeID = 77"), "New label");
}

TEST_F(KLibEtiquetteTest, DataListsTheLabelsInOrderWithTheirChips) {
  const int first = AddLabel("Premier");
  const int second = AddLabel("Second");
  json_t* data = KLibEtiquette::GetEtiquettesData({second, first, second, 999}, 14, Db());
  ASSERT_TRUE(json_is_array(data));
  ASSERT_EQ(json_array_size(data), 4u);
  const char* const titles[] = {"Second", "Premier", "Second", "New label"};
  const int ids[] = {second, first, second, 999};
  for (size_t i = 0; i < 4; ++i) {
    json_t* item = json_array_get(data, i);
    EXPECT_STREQ(json_string_value(json_object_get(item, "nom")), titles[i]);
    EXPECT_EQ(json_integer_value(json_object_get(item, "codeId")), ids[i]);
    EXPECT_STREQ(json_string_value(json_object_get(item, "imageStr")), "Y2hpcA==");  // "chip"
  }
  json_decref(data);
  ASSERT_EQ(mCallback.chipSizes.size(), 4u);
  EXPECT_EQ(mCallback.chipSizes[0], (KLibSize{14, 14}));
  EXPECT_EQ(mCallback.chipTitles, (std::vector<std::string>{"Second", "Premier", "Second", "New label"}));

  // Without a chip from the application the label is listed without picture.
  mCallback.drawChips = false;
  data = KLibEtiquette::GetEtiquettesData({first}, 14, Db());
  ASSERT_EQ(json_array_size(data), 1u);
  EXPECT_STREQ(json_string_value(json_object_get(json_array_get(data, 0), "imageStr")), "");
  json_decref(data);

  data = KLibEtiquette::GetEtiquettesData({}, 14, Db());
  EXPECT_EQ(json_array_size(data), 0u);
  json_decref(data);
}

TEST_F(KLibEtiquetteTest, DatesKeepTheirValueAcrossLoadAndSave) {
  KLibRequeteTestTimeZone zone("Europe/Paris");
  const int label = AddLabel("Rouge");
  Exec("UPDATE Etiquettes SET DateCreation = '2020-01-15 08:30:00'");
  KLibEtiquette loaded(Db(), label);
  EXPECT_EQ(loaded.GetDateCreation(), "2020-01-15 09:30:00");
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(Text("SELECT DateCreation FROM Etiquettes"), "2020-01-15 08:30:00");

  const int lien = AddLabelLink(0, label, AddPerson('m'));
  Exec("UPDATE LiensEtiquetteIndividu SET DateCreation = '2020-01-15 08:30:00'");
  KLibLienEtiquetteIndividu back(Db());
  back.Load(lien);
  ASSERT_TRUE(back.Save());
  EXPECT_EQ(Text("SELECT DateCreation FROM LiensEtiquetteIndividu"), "2020-01-15 08:30:00");
}
