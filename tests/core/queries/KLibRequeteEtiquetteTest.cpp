// The labels query: lists and titles, new labels, deletion, merging of labels, the labels of
// one owner, the usages of a label, and the two default labels of a new family file.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KLibEtiquetteTestSupport.h"
#include "KLibTestTempFolder.h"
#include "model/KLibEtiquette.h"
#include "model/KLibLienEtiquette.h"
#include "queries/KLibRequeteEtiquette.h"
#include "queries/KLibRequeteEvenement.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteLienEtiquette.h"
#include "session/KLibPrefsKeys.h"

class KLibRequeteEtiquetteTest : public KLibEtiquetteFileTest {
 protected:
  std::vector<int> LabelsOf(int kind, int owner) {
    std::vector<int> out;
    KLibRequeteEtiquette(Db(), false).GetEtiquettesOfOwner(out, owner, kind, false);
    return out;
  }
};

TEST_F(KLibRequeteEtiquetteTest, ListsAndTitles) {
  KLibRequeteEtiquette requete(Db(), false);
  EXPECT_FALSE(requete.HasEtiquettes());
  const int zebre = AddLabel("Zèbre");
  const int ecole = AddLabel("école");
  const int eglise = AddLabel("Eglise");
  EXPECT_TRUE(requete.HasEtiquettes());

  std::vector<int> ids = {99};
  requete.GetEtiquettes(ids, 0);
  EXPECT_EQ(ids, (std::vector<int>{ecole, eglise, zebre}));
  requete.GetEtiquettes(ids, eglise);
  EXPECT_EQ(ids, (std::vector<int>{ecole, zebre}));

  EXPECT_EQ(requete.GetCodeIdOfTitre("  Eglise \t"), eglise);
  EXPECT_EQ(requete.GetCodeIdOfTitre("eglise"), 0);
  EXPECT_TRUE(requete.TitreExists("Zèbre "));
  EXPECT_FALSE(requete.TitreExists("Zebre"));
  const int quote = AddLabel("l'été");
  EXPECT_EQ(requete.GetCodeIdOfTitre("l'été"), quote);
}

TEST_F(KLibRequeteEtiquetteTest, NewLabelTakesAFreeTitleAndASaturatedColour) {
  KLibRequeteEtiquette requete(Db(), false);
  const std::string base = Loc("KVLOC_ETIQUETTE_DEFAULT_NAME");
  std::shared_ptr<KLibEtiquette> first = requete.GetNewTitre();
  EXPECT_EQ(first->GetCodeId(), 0);
  EXPECT_EQ(first->GetTitre(), base);
  EXPECT_EQ(Int("SELECT count(*) FROM Etiquettes"), 0);  // not saved

  AddLabel(base);
  AddLabel(base + " #1");
  EXPECT_EQ(requete.GetNewTitre()->GetTitre(), base + " #2");

  std::set<int> hues;
  for (int i = 0; i < 200; ++i) {
    const KLibColor couleur = requete.GetNewTitre()->GetCouleur();
    const int channels[] = {couleur.Red(), couleur.Green(), couleur.Blue()};
    int high = 0, low = 0;
    for (int channel : channels) {
      high += channel == 255;
      low += channel == 0;
    }
    EXPECT_GE(high, 1);
    EXPECT_GE(low, 1);
    EXPECT_EQ(couleur.Alpha(), 255);
    hues.insert(KLibEtiquette::CouleurToInt32(couleur));
  }
  // 24 hues at most, and the draw gives more than one.
  EXPECT_LE(hues.size(), 24u);
  EXPECT_GT(hues.size(), 1u);
}

TEST_F(KLibRequeteEtiquetteTest, DeletingALabelOrAnOwnerLeavesNoDanglingLink) {
  const int label = AddLabel("Rouge");
  const int other = AddLabel("Vert");
  const int person = AddPerson('m');
  const int event = AddEvent(person, kEvtBIRT, "1900")->GetCodeId();
  const int media = AddMedia("a.jpg");
  AddLabelLink(0, label, person);
  AddLabelLink(1, label, event);
  AddLabelLink(2, label, media);
  AddLabelLink(0, other, person);
  AddLabelLink(1, other, event);
  AddLabelLink(2, other, media);
  ASSERT_EQ(CountLabelLinks(), 6);

  ASSERT_TRUE(KLibRequeteEtiquette(Db(), false).Delete(label));
  EXPECT_EQ(Int("SELECT count(*) FROM Etiquettes"), 1);
  EXPECT_EQ(CountLabelLinks(), 3);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensEtiquetteIndividu WHERE XrefEtiquette = " + std::to_string(other)), 1);

  // Deleting the owners takes their links with them.
  ASSERT_TRUE(KLibRequeteEvenement(Db(), false).Delete(event));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensEtiquetteEvenement"), 0);
  Exec("DELETE FROM Medias WHERE CodeID = " + std::to_string(media));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensEtiquetteMedia"), 0);
  ASSERT_TRUE(KLibRequeteIndividu(Db(), false).Delete(person));
  EXPECT_EQ(CountLabelLinks(), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Etiquettes"), 1);
}

TEST_F(KLibRequeteEtiquetteTest, LabelsOfAnOwner) {
  KLibRequeteEtiquette requete(Db(), false);
  const int b = AddLabel("B");
  const int a = AddLabel("a", true);
  const int person = AddPerson('m');
  AddLabelLink(0, b, person);
  AddLabelLink(0, a, person);
  std::vector<int> out = {5};
  requete.GetEtiquettesOfOwner(out, person, 0, false);
  EXPECT_EQ(out, (std::vector<int>{a, b}));
  requete.GetEtiquettesOfOwner(out, person, 0, true);
  EXPECT_EQ(out, (std::vector<int>{b}));
  EXPECT_EQ(requete.CountEtiquettesOfOwner(person, 0), 2);
  // The same id under another kind is another owner.
  requete.GetEtiquettesOfOwner(out, person, 1, false);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(requete.CountEtiquettesOfOwner(person, 2), 0);
  // Unknown kinds have no link table.
  EXPECT_FALSE(requete.NewRequeteLienEtiquette(3));
  EXPECT_FALSE(requete.NewRequeteLienEtiquette(-1));
  out = {5};
  requete.GetEtiquettesOfOwner(out, person, 3, false);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(requete.CountEtiquettesOfOwner(person, 3), 0);
}

TEST_F(KLibRequeteEtiquetteTest, GetLiensGathersTheThreeTablesInOrder) {
  const int label = AddLabel("Rouge");
  const int person = AddPerson('m');
  const int media = AddMedia("a.jpg");
  const int event = AddEvent(person, kEvtBIRT, "1900")->GetCodeId();
  AddLabelLink(2, label, media);
  AddLabelLink(1, label, event);
  AddLabelLink(0, label, person);
  AddLabelLink(0, AddLabel("Autre"), person);
  std::vector<std::shared_ptr<KLibLienEtiquette>> liens(2);
  KLibRequeteEtiquette(Db(), false).GetLiens(liens, label);
  ASSERT_EQ(liens.size(), 3u);
  EXPECT_EQ(liens[0]->GetXrefProprietaire(), person);
  EXPECT_EQ(liens[1]->GetXrefProprietaire(), event);
  EXPECT_EQ(liens[2]->GetXrefProprietaire(), media);
  for (const auto& lien : liens) EXPECT_EQ(lien->GetXrefEtiquette(), label);
}

TEST_F(KLibRequeteEtiquetteTest, ReplacingALabelMovesItsLinksWithoutDuplicates) {
  const int replaced = AddLabel("A");
  const int kept = AddLabel("B");
  const int both = AddPerson('m');
  const int onlyA = AddPerson('f');
  const int event = AddEvent(both, kEvtBIRT, "1900")->GetCodeId();
  const int media = AddMedia("a.jpg");
  AddLabelLink(0, replaced, both);
  AddLabelLink(0, kept, both);
  AddLabelLink(0, replaced, onlyA);
  // The event and the media share their CodeID with a person: they are other owners.
  AddLabelLink(1, replaced, event);
  AddLabelLink(2, kept, media);
  AddLabelLink(2, replaced, media);

  ASSERT_TRUE(KLibRequeteEtiquette(Db(), false).ReplaceEtiquette(replaced, kept));
  EXPECT_EQ(Int("SELECT count(*) FROM Etiquettes WHERE CodeID = " + std::to_string(replaced)), 0);
  EXPECT_EQ(LabelsOf(0, both), (std::vector<int>{kept}));
  EXPECT_EQ(LabelsOf(0, onlyA), (std::vector<int>{kept}));
  EXPECT_EQ(LabelsOf(1, event), (std::vector<int>{kept}));
  EXPECT_EQ(LabelsOf(2, media), (std::vector<int>{kept}));
  EXPECT_EQ(CountLabelLinks(), 4);
}

TEST_F(KLibRequeteEtiquetteTest, ReplacingALabelByItselfOrByNothingLosesNoLink) {
  const int label = AddLabel("A");
  const int person = AddPerson('m');
  AddLabelLink(0, label, person);
  KLibRequeteEtiquette requete(Db(), false);
  EXPECT_TRUE(requete.ReplaceEtiquette(label, label));
  EXPECT_FALSE(requete.ReplaceEtiquette(label, label + 50));
  EXPECT_EQ(LabelsOf(0, person), (std::vector<int>{label}));
  EXPECT_EQ(Int("SELECT count(*) FROM Etiquettes"), 1);
}

class KLibRequeteEtiquetteUsagesTest : public KLibRequeteEtiquetteTest {
 protected:
  struct Usage {
    int typeLien;
    std::string libelle;
    int owner;
    bool operator==(const Usage& other) const = default;
  };
  std::vector<Usage> Usages(int label, EKLibTriEtiquette sortMode, bool ascending) {
    std::vector<std::shared_ptr<KLibInfosLienEtiquette>> infos;
    KLibRequeteEtiquette(Db(), false).GetUtilisations(infos, label, sortMode, ascending);
    std::vector<Usage> usages;
    for (const auto& info : infos) {
      EXPECT_GT(info->codeLien, 0);
      EXPECT_EQ(info->proprioName, "");
      usages.push_back({info->typeLien, info->libelle, info->xrefProprietaire});
    }
    return usages;
  }
  int AddNamedPerson(const std::string& nomTri) { return AddPerson('m', nomTri); }
};

TEST_F(KLibRequeteEtiquetteUsagesTest, UsagesAreGroupedAndSorted) {
  const int label = AddLabel("Rouge");
  const int other = AddLabel("Vert");
  const int martin = AddNamedPerson("MARTIN");
  const int bernard = AddNamedPerson("BERNARD");
  const int wife = AddNamedPerson("DUPONT");
  AddLabelLink(0, label, martin);
  AddLabelLink(0, label, bernard);
  AddLabelLink(0, other, wife);
  const int birth = AddEvent(martin, kEvtBIRT, "1900")->GetCodeId();
  const int fact = AddEvent(bernard, kFactEDUC, "")->GetCodeId();
  const int couple = AddUnion(bernard, wife);
  const int marriage = AddEvent(couple, kEvtMARR, "1920")->GetCodeId();
  const int lonely = AddEvent(AddUnion(0, wife), kEvtMARR, "1921")->GetCodeId();  // union without husband
  AddLabelLink(1, label, birth);
  AddLabelLink(1, label, fact);
  AddLabelLink(1, label, marriage);
  AddLabelLink(1, label, lonely);
  const int media = AddMedia("b.jpg");
  AddLabelLink(2, label, media);

  const std::string person = Loc("KVLOC_INDIVIDU_CAP");
  const std::string event = Loc("KVLOC_MEDIA_UTILISATION_EVENT");
  const std::string heading = Loc("KVLOC_MEDIA_UTILISATION_RUB_PERSO");
  const std::string medias = Loc("KVLOC_MEDIAS_CAP");
  // English names: "Custom heading" < "Event" (persons' events, then unions' events) <
  // "Media" < "Person"; within a group by sort text.
  EXPECT_EQ(Usages(label, eTriEtiquetteGroupe, true), (std::vector<Usage>{{1, heading, fact},
                                                                          {1, event, birth},
                                                                          {1, event, marriage},
                                                                          {2, medias, media},
                                                                          {0, person, bernard},
                                                                          {0, person, martin}}));
  const std::vector<Usage> descending = Usages(label, eTriEtiquetteGroupe, false);
  ASSERT_EQ(descending.size(), 6u);
  EXPECT_EQ(descending.front(), (Usage{0, person, martin}));
  EXPECT_EQ(descending.back(), (Usage{1, heading, fact}));
  EXPECT_TRUE(Usages(AddLabel("Unused"), eTriEtiquetteGroupe, true).empty());
}

TEST_F(KLibRequeteEtiquetteUsagesTest, OtherSortModeOrdersBySortTextFirst) {
  const int label = AddLabel("Rouge");
  const int zed = AddNamedPerson("ZED");
  const int abel = AddNamedPerson("ABEL");
  AddLabelLink(0, label, zed);
  AddLabelLink(0, label, abel);
  const int media = AddMedia("m.jpg");  // sort text "M.JPG"
  AddLabelLink(2, label, media);
  const std::vector<Usage> usages = Usages(label, eTriEtiquetteTexte, true);
  ASSERT_EQ(usages.size(), 3u);
  EXPECT_EQ(usages[0].owner, abel);
  EXPECT_EQ(usages[1].owner, media);
  EXPECT_EQ(usages[2].owner, zed);
}

TEST_F(KLibRequeteEtiquetteUsagesTest, BoundaryTypesNeverShow) {
  const int label = AddLabel("Rouge");
  const int person = AddNamedPerson("P");
  for (int type : {53, 84, 85}) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Evenements ( EventType, XrefIndividuProprio ) VALUES ( ?, ? )");
    statement.BindInt(1, type);
    statement.BindInt(2, person);
    statement.ExecuteAndFinalize();
    AddLabelLink(1, label, LastId());
  }
  EXPECT_TRUE(Usages(label, eTriEtiquetteGroupe, true).empty());
}

// ---------------------------------------------------------------------------------------------
// Default labels of a new family file

class KLibRequeteEtiquetteNewFileTest : public KLibTempFolderTest {
 protected:
  KLibTestSession mTestSession;
};

TEST_F(KLibRequeteEtiquetteNewFileTest, NewFileHasTwoDefaultLabels) {
  std::filesystem::create_directories(P("New.kfm"));
  const std::string path = P("New.kfm/New.kelvora");
  KLibDatabaseFiler connection(mTestSession.GetSession());
  ASSERT_TRUE(connection.CreateDBWithPath(path, ""));
  KLibRequeteEtiquette requete(&connection, false);
  std::vector<int> ids;
  requete.GetEtiquettes(ids, 0);
  ASSERT_EQ(ids.size(), 2u);
  const std::string expected[] = {"Label 1", "Label 2"};
  for (size_t i = 0; i < 2; ++i) {
    const KLibEtiquette etiquette(&connection, ids[i]);
    EXPECT_EQ(etiquette.GetTitre(), expected[i]);
    EXPECT_EQ(etiquette.GetDescription(), "");
    EXPECT_FALSE(etiquette.GetPrivate());
    EXPECT_FALSE(etiquette.GetDateCreation().empty());
    const KLibColor couleur = etiquette.GetCouleur();
    EXPECT_EQ(couleur.Alpha(), 255);
    const int channels[] = {couleur.Red(), couleur.Green(), couleur.Blue()};
    int high = 0, low = 0;
    for (int channel : channels) {
      high += channel == 255;
      low += channel == 0;
    }
    EXPECT_GE(high, 1);
    EXPECT_GE(low, 1);
  }
  connection.CloseDatabase();
}
