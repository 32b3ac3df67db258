// The label-link queries: one link, the links of an owner in title order, the labels of a set
// of owners, and putting a label on (or taking it off) a set of owners.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLibEtiquetteTestSupport.h"
#include "model/KLibLienEtiquetteIndividu.h"
#include "queries/KLibRequeteLienEtiquetteEvenement.h"
#include "queries/KLibRequeteLienEtiquetteIndividu.h"
#include "queries/KLibRequeteLienEtiquetteMedia.h"

class KLibRequeteLienEtiquetteTest : public KLibEtiquetteFileTest {
 protected:
  int LinksOf(int label) {
    return Int("SELECT count(*) FROM LiensEtiquetteIndividu WHERE XrefEtiquette = " + std::to_string(label));
  }
  // count new persons, their ids in ascending order.
  std::vector<int> AddPersons(int count) {
    const int before = Int("SELECT ifnull(max(CodeID), 0) FROM Individus");
    Exec("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < " + std::to_string(count) +
         ") INSERT INTO Individus ( Sexe, NomTri, DateCreation, DateModification ) SELECT 109, 'X', datetime('now'), "
         "datetime('now') FROM n");
    std::vector<int> ids;
    SQLiteStatement statement(Db());
    statement.Sql("SELECT CodeID FROM Individus WHERE CodeID > ? ORDER BY CodeID");
    statement.BindInt(1, before);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
    return ids;
  }
};

TEST_F(KLibRequeteLienEtiquetteTest, EachKindNamesItsTables) {
  const KLibRequeteLienEtiquetteIndividu individu(Db(), false);
  const KLibRequeteLienEtiquetteEvenement evenement(Db(), false);
  const KLibRequeteLienEtiquetteMedia media(Db(), false);
  const KLibRequeteLienEtiquette* requetes[] = {&individu, &evenement, &media};
  const char* const names[][3] = {{"LiensEtiquetteIndividu", "XrefIndividu", "Individus"},
                                  {"LiensEtiquetteEvenement", "XrefEvenement", "Evenements"},
                                  {"LiensEtiquetteMedia", "XrefMedia", "Medias"}};
  for (int kind = 0; kind < 3; ++kind) {
    EXPECT_EQ(requetes[kind]->GetTableName(), names[kind][0]);
    EXPECT_EQ(requetes[kind]->GetOwnerColumn(), names[kind][1]);
    EXPECT_EQ(requetes[kind]->GetOwnerTable(), names[kind][2]);
    std::shared_ptr<KLibLienEtiquette> lien = requetes[kind]->NewLien();
    ASSERT_TRUE(lien);
    EXPECT_EQ(lien->GetCodeId(), 0);
    EXPECT_EQ(lien->GetConnexion(), Db());
  }
  EXPECT_TRUE(std::dynamic_pointer_cast<KLibLienEtiquetteIndividu>(individu.NewLien()));
}

TEST_F(KLibRequeteLienEtiquetteTest, LinksOfAnOwnerInTitleOrder) {
  const int zebre = AddLabel("Zèbre");
  const int ecole = AddLabel("école");
  const int eglise = AddLabel("Eglise", true);
  const int person = AddPerson('m');
  const int lienZebre = AddLabelLink(0, zebre, person);
  const int lienEcole = AddLabelLink(0, ecole, person);
  const int lienEglise = AddLabelLink(0, eglise, person);
  AddLabelLink(0, zebre, AddPerson('f'));

  KLibRequeteLienEtiquetteIndividu requete(Db(), false);
  std::vector<int> ids = {1};
  requete.GetLiens(ids, person, false);
  EXPECT_EQ(ids, (std::vector<int>{lienEcole, lienEglise, lienZebre}));
  requete.GetLiens(ids, person, true);
  EXPECT_EQ(ids, (std::vector<int>{lienEcole, lienZebre}));
  std::vector<std::shared_ptr<KLibLienEtiquette>> liens;
  requete.LoadLiens(liens, person, false);
  ASSERT_EQ(liens.size(), 3u);
  EXPECT_EQ(liens[0]->GetXrefEtiquette(), ecole);
  EXPECT_EQ(liens[2]->GetXrefProprietaire(), person);

  EXPECT_EQ(requete.CountLiens(person), 3);
  EXPECT_EQ(requete.CountLiens(AddPerson('m')), 0);
  EXPECT_EQ(requete.GetLien(eglise, person), lienEglise);
  EXPECT_EQ(requete.GetLien(eglise, person + 1), 0);

  // A link whose label row is missing never shows in the owner's list; it still counts.
  KLibLienEtiquetteIndividu loose(Db());
  loose.SetXrefProprietaire(person);
  ASSERT_TRUE(loose.Save());
  requete.GetLiens(ids, person, false);
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(requete.CountLiens(person), 4);
}

TEST_F(KLibRequeteLienEtiquetteTest, LabelsOfASetOfOwnersAreDistinct) {
  const int b = AddLabel("B");
  const int a = AddLabel("A");
  const int c = AddLabel("C");
  const int one = AddPerson('m');
  const int two = AddPerson('f');
  const int three = AddPerson('f');
  AddLabelLink(0, b, one);
  AddLabelLink(0, b, two);
  AddLabelLink(0, a, two);
  AddLabelLink(0, c, three);
  KLibRequeteLienEtiquetteIndividu requete(Db(), false);
  std::vector<int> out = {42};
  requete.GetEtiquettesOfOwners(out, {one, two});
  EXPECT_EQ(out, (std::vector<int>{42, a, b}));  // appended
  out.clear();
  requete.GetEtiquettesOfOwners(out, {});
  EXPECT_TRUE(out.empty());
}

TEST_F(KLibRequeteLienEtiquetteTest, AddLiensLinksOnlyExistingOwnersWithoutTheLabel) {
  const int label = AddLabel("Rouge");
  const int one = AddPerson('m');
  const int two = AddPerson('f');
  const int missing = two + 10;
  AddLabelLink(0, label, two);
  // A link of that label without owner must not stop the others.
  KLibLienEtiquetteIndividu loose(Db());
  loose.SetXrefEtiquette(label);
  ASSERT_TRUE(loose.Save());

  KLibRequeteLienEtiquetteIndividu requete(Db(), false);
  EXPECT_TRUE(requete.AddLiens(label, {one, two, missing}));
  EXPECT_EQ(LinksOf(label), 3);
  EXPECT_GT(requete.GetLien(label, one), 0);
  EXPECT_EQ(requete.GetLien(label, missing), 0);
  EXPECT_TRUE(requete.AddLiens(label, {one, two, missing}));
  EXPECT_EQ(LinksOf(label), 3);
  EXPECT_TRUE(requete.AddLiens(label, {}));
  EXPECT_TRUE(requete.DeleteLiens(label, {}));
  EXPECT_EQ(LinksOf(label), 3);
}

TEST_F(KLibRequeteLienEtiquetteTest, AddLiensUnderTheRethrowFlagLeavesNothingWhenOneInsertFails) {
  const int label = AddLabel("Rouge");
  const int one = AddPerson('m');
  const int refused = AddPerson('f');
  const int three = AddPerson('f');
  Exec("CREATE TEMP TRIGGER refuseOne BEFORE INSERT ON LiensEtiquetteIndividu WHEN NEW.XrefIndividu = " +
       std::to_string(refused) + " BEGIN SELECT RAISE(ABORT, 'refused'); END");

  KLibRequeteLienEtiquetteIndividu strict(Db(), true);
  // Raises: no answer to read.
  EXPECT_THROW(static_cast<void>(strict.AddLiens(label, {one, refused, three})), SQLiteException);
  EXPECT_EQ(LinksOf(label), 0);

  // Without the flag the failed insert is logged and the other owners are linked.
  KLibRequeteLienEtiquetteIndividu lenient(Db(), false);
  EXPECT_FALSE(lenient.AddLiens(label, {one, refused, three}));
  EXPECT_EQ(LinksOf(label), 2);
  EXPECT_EQ(lenient.GetLien(label, refused), 0);
}

TEST_F(KLibRequeteLienEtiquetteTest, DeleteLiensTakesTheLabelOffTheListedOwnersOnly) {
  const int label = AddLabel("Rouge");
  const int other = AddLabel("Vert");
  const int one = AddPerson('m');
  const int two = AddPerson('f');
  AddLabelLink(0, label, one);
  AddLabelLink(0, label, two);
  AddLabelLink(0, other, one);
  KLibRequeteLienEtiquetteIndividu requete(Db(), false);
  EXPECT_TRUE(requete.DeleteLiens(label, {one}));
  EXPECT_EQ(requete.GetLien(label, one), 0);
  EXPECT_GT(requete.GetLien(label, two), 0);
  EXPECT_GT(requete.GetLien(other, one), 0);
}

TEST_F(KLibRequeteLienEtiquetteTest, LinksOfALabelAreAppended) {
  const int label = AddLabel("Rouge");
  const int media = AddMedia("x.png");
  const int lien = AddLabelLink(2, label, media);
  KLibRequeteLienEtiquetteMedia requete(Db(), false);
  std::vector<std::shared_ptr<KLibLienEtiquette>> liens(1);
  requete.GetLiensOfEtiquette(liens, label);
  ASSERT_EQ(liens.size(), 2u);
  EXPECT_EQ(liens[1]->GetCodeId(), lien);
  EXPECT_EQ(liens[1]->GetXrefProprietaire(), media);
  requete.GetLiensOfEtiquette(liens, label + 1);
  EXPECT_EQ(liens.size(), 2u);
}

// Owner lists longer than one statement can take (one bound parameter per owner) are handled
// whole: every owner is linked once, the labels of all of them are listed, and taking a label
// off a long list is all or nothing.
TEST_F(KLibRequeteLienEtiquetteTest, LongOwnerListsAreHandledWhole) {
  const int label = AddLabel("B");
  const int first = AddLabel("A");
  const int last = AddLabel("C");
  const std::vector<int> persons = AddPersons(1300);
  ASSERT_EQ(persons.size(), 1300u);
  std::vector<int> owners = persons;
  owners.insert(owners.end(), persons.begin(), persons.begin() + 20);  // named twice
  owners.push_back(persons.back() + 50);                               // no such person
  owners.push_back(0);                                                 // no owner
  AddLabelLink(0, first, persons.back());
  AddLabelLink(0, last, persons.front());

  KLibRequeteLienEtiquetteIndividu requete(Db(), false);
  EXPECT_TRUE(requete.AddLiens(label, owners));
  EXPECT_EQ(LinksOf(label), 1300);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensEtiquetteIndividu WHERE XrefIndividu IS NULL"), 0);
  EXPECT_EQ(Int("SELECT count(DISTINCT XrefIndividu) FROM LiensEtiquetteIndividu WHERE XrefEtiquette = " +
                std::to_string(label)),
            1300);
  EXPECT_TRUE(requete.AddLiens(label, owners));
  EXPECT_EQ(LinksOf(label), 1300);

  std::vector<int> labels;
  requete.GetEtiquettesOfOwners(labels, owners);
  EXPECT_EQ(labels, (std::vector<int>{first, label, last}));

  // One refused delete, in the last slice: nothing of the list is taken off.
  Exec("CREATE TEMP TRIGGER keepLast BEFORE DELETE ON LiensEtiquetteIndividu WHEN OLD.XrefIndividu = " +
       std::to_string(persons.back()) + " BEGIN SELECT RAISE(ABORT, 'kept'); END");
  EXPECT_FALSE(requete.DeleteLiens(label, owners));
  EXPECT_EQ(LinksOf(label), 1300);
  Exec("DROP TRIGGER keepLast");
  EXPECT_TRUE(requete.DeleteLiens(label, owners));
  EXPECT_EQ(LinksOf(label), 0);
  EXPECT_EQ(LinksOf(first), 1);
  EXPECT_EQ(LinksOf(last), 1);
}
