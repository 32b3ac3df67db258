// The place query: lookup by text (letter case does not separate two places, accents do),
// creation, use counts, deletion, completion lists and variant groups.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "model/KLibLieu.h"
#include "queries/KLibRequeteLieu.h"
#include "session/KLibPrefsKeys.h"

class KLibRequeteLieuTest : public KLibEvenementFileTest {
 protected:
  int SavedPlace(const std::string& ville, const std::string& departement = std::string(),
                 const std::string& pays = std::string()) {
    KLibLieu lieu(Db());
    lieu.SetVille(ville);
    lieu.SetDepartement(departement);
    lieu.SetPays(pays);
    EXPECT_TRUE(lieu.Save());
    return lieu.GetCodeId();
  }
  int Head(int lieu) {
    return Int("SELECT ifnull(XrefRattachementLieu, 0) FROM Lieux WHERE CodeID = " + std::to_string(lieu));
  }
  void UsePlace(int lieu) {
    auto event = AddEvent(AddPerson(), kEvtBIRT, "1900");
    event->SetXrefLieu(lieu);
    ASSERT_TRUE(event->Save());
  }
  // Builds a group: the head attached to itself, then the others to it.
  void Group(int head, const std::vector<int>& members) {
    KLibRequeteLieu requete(Db(), false);
    ASSERT_TRUE(requete.AddVariante(head, 0));
    for (int member : members) ASSERT_TRUE(requete.AddVariante(member, head));
  }
};

TEST_F(KLibRequeteLieuTest, FindLieuIgnoresCaseButNotAccents) {
  const int beziers = SavedPlace("Béziers", "Hérault", "France");
  KLibRequeteLieu requete(Db(), false);
  struct Case {
    std::string ville, departement, pays;
    int expected;
  };
  const std::vector<Case> cases = {
      {"Béziers", "Hérault", "France", beziers},
      {"BÉZIERS", "hérault", "FRANCE", beziers},
      {"Beziers", "Hérault", "France", 0},
      {"Béziers", "Herault", "France", 0},
      {"Béziers", "", "France", 0},
      {"Béziers'); DROP TABLE Lieux; --", "Hérault", "France", 0},
  };
  for (const Case& c : cases) {
    KLibLieu lieu(Db());
    lieu.SetVille(c.ville);
    lieu.SetDepartement(c.departement);
    lieu.SetPays(c.pays);
    EXPECT_EQ(requete.FindLieu(lieu), c.expected) << c.ville << "/" << c.departement;
  }
  KLibLieu empty(Db());
  EXPECT_EQ(requete.FindLieu(empty), 0);
  EXPECT_EQ(empty.GetVille(), "?");
  EXPECT_EQ(empty.GetVilleUCD(), "?");

  // Found twice, created once.
  KLibLieu paris(Db());
  paris.SetVille("Paris");
  const int created = requete.FindOrCreateLieu(paris);
  EXPECT_GT(created, 0);
  KLibLieu again(Db());
  again.SetVille("PARIS");
  EXPECT_EQ(requete.FindOrCreateLieu(again), created);
  EXPECT_EQ(again.GetCodeId(), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Lieux WHERE VilleUCD = 'PARIS'"), 1);

  const int blank = requete.CreateLieu();
  EXPECT_GT(blank, 0);
  EXPECT_EQ(Text("SELECT Ville FROM Lieux WHERE CodeID = " + std::to_string(blank)), "?");
}

TEST_F(KLibRequeteLieuTest, UseAndDeletion) {
  const int used = SavedPlace("Zurich");
  const int alsoUsed = SavedPlace("Amiens");
  const int unused = SavedPlace("Brest");
  UsePlace(used);
  UsePlace(used);
  UsePlace(alsoUsed);
  KLibRequeteLieu requete(Db(), false);
  EXPECT_TRUE(requete.IsLieuUtilise(used));
  EXPECT_FALSE(requete.IsLieuUtilise(unused));
  EXPECT_EQ(requete.CountEvenements(used), 2);
  EXPECT_EQ(requete.CountEvenements(unused), 0);
  std::vector<int> unusedIds;
  requete.GetLieuxNonUtilises(unusedIds);
  EXPECT_EQ(unusedIds, std::vector<int>{unused});
  EXPECT_EQ(requete.GetLieuUtilise({}), 0);
  EXPECT_EQ(requete.GetLieuUtilise({unused, used, alsoUsed}), alsoUsed);

  // A list holding a used place is refused whole.
  EXPECT_EQ(requete.RemoveLieux({unused, used, alsoUsed}), alsoUsed);
  EXPECT_EQ(Int("SELECT count(*) FROM Lieux"), 3);
  const int other = SavedPlace("Caen");
  EXPECT_EQ(requete.RemoveLieux({unused, other}), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Lieux"), 2);

  SavedPlace("Dax");
  requete.DeleteLieuxNonUtilises();
  EXPECT_EQ(Int("SELECT count(*) FROM Lieux"), 2);
}

TEST_F(KLibRequeteLieuTest, DeletingAPlaceOfAVariantGroup) {
  KLibRequeteLieu requete(Db(), false);
  // Head of a group of three: the others leave the group.
  const int headA = SavedPlace("Paris");
  const int a1 = SavedPlace("Lutèce");
  const int a2 = SavedPlace("Parisii");
  Group(headA, {a1, a2});
  ASSERT_TRUE(requete.DeleteLieu(headA));
  EXPECT_EQ(Head(a1), 0);
  EXPECT_EQ(Head(a2), 0);

  // A variant of a group of three: a group of two is left.
  const int headB = SavedPlace("Bordeaux");
  const int b1 = SavedPlace("Burdigala");
  const int b2 = SavedPlace("Bourdèu");
  Group(headB, {b1, b2});
  ASSERT_TRUE(requete.DeleteLieu(b1));
  EXPECT_EQ(Head(headB), headB);
  EXPECT_EQ(Head(b2), headB);

  // One place of a group of two: the other leaves the group.
  ASSERT_TRUE(requete.DeleteLieu(b2));
  EXPECT_EQ(Head(headB), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Lieux"), 3);
}

TEST_F(KLibRequeteLieuTest, VariantGroups) {
  KLibRequeteLieu requete(Db(), false);
  const int head = SavedPlace("Lyon");
  const int v1 = SavedPlace("Lugdunum");
  const int v2 = SavedPlace("Lion");
  const int v3 = SavedPlace("Liyon");
  const int alone = SavedPlace("Vienne");
  Group(head, {v1, v2, v3});

  std::vector<int> ids;
  requete.GetVariantes(ids, head, true);
  EXPECT_EQ(ids, (std::vector<int>{v2, v3, v1}));
  requete.GetVariantes(ids, head, false);
  EXPECT_EQ(ids, (std::vector<int>{v2, v3, v1, head}));
  requete.GetVariantesPrincipales(ids);
  EXPECT_EQ(ids, std::vector<int>{head});
  requete.GetNonVariantesPrincipales(ids);
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(requete.GetLieuPrincipal({alone, v1, head}), head);
  EXPECT_EQ(requete.GetLieuPrincipal({alone, v1}), 0);

  // A variant of a group of four leaves alone.
  ASSERT_TRUE(requete.RemoveVariante(v3, head));
  EXPECT_EQ(Head(v3), 0);
  EXPECT_EQ(Head(v1), head);

  // The head of a group of three leaves: the others keep a valid head among themselves.
  ASSERT_TRUE(requete.RemoveVariante(head, head));
  EXPECT_EQ(Head(head), 0);
  EXPECT_EQ(Head(v2), v2);  // "LION" comes before "LUGDUNUM"
  EXPECT_EQ(Head(v1), v2);
  requete.GetVariantesPrincipales(ids);
  EXPECT_EQ(ids, std::vector<int>{v2});

  // A group of two is dissolved.
  ASSERT_TRUE(requete.RemoveVariante(v1, v2));
  EXPECT_EQ(Head(v1), 0);
  EXPECT_EQ(Head(v2), 0);

  // A new head for the whole group, the former head included.
  Group(v1, {v2, v3});
  Exec("UPDATE Lieux SET DateModification = '2000-01-01 00:00:00'");
  ASSERT_TRUE(requete.SelectVariantePrincipale(v1, v3));
  EXPECT_EQ(Head(v1), v3);
  EXPECT_EQ(Head(v2), v3);
  EXPECT_EQ(Head(v3), v3);
  EXPECT_EQ(Int("SELECT count(*) FROM Lieux WHERE DateModification = '2000-01-01 00:00:00'"), 2);

  ASSERT_TRUE(requete.RemoveGroupVariantes(v3));
  EXPECT_EQ(Head(v1), 0);
  Group(head, {alone});
  ASSERT_TRUE(requete.RemoveAllVariantes());
  EXPECT_EQ(Int("SELECT count(*) FROM Lieux WHERE XrefRattachementLieu NOT NULL"), 0);
}

TEST_F(KLibRequeteLieuTest, CompletionListsOfTheFile) {
  Prefs()->SetPreferenceInt(0, kPrefsCasseDepartement);
  Prefs()->SetPreferenceInt(1, kPrefsCassePays);
  SavedPlace("Brest", "finistère", "france");
  SavedPlace("Quimper", "Finistère", "France");
  SavedPlace("Foix", "Ariège", "France");
  SavedPlace("Nice", "Alpes-Maritimes", "");
  KLibRequeteLieu requete(Db(), false);
  std::vector<std::string> out = {"x"};
  requete.GetDepartementsOfLieux(out, "fi");
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, std::vector<std::string>{"Finistère"});
  requete.GetDepartementsOfLieux(out, "ALPES M");
  EXPECT_EQ(out, std::vector<std::string>{"Alpes-Maritimes"});
  requete.GetPaysOfLieux(out, "fr");
  EXPECT_EQ(out, std::vector<std::string>{"FRANCE"});
  requete.GetRegionsOfLieux(out, "b");
  EXPECT_TRUE(out.empty());
  requete.GetDepartementsOfLieux(out, "");
  EXPECT_TRUE(out.empty());

  // Merged with the reference countries: each text once, in byte order.
  Prefs()->SetPreferenceInt(0, kPrefsCassePays);
  SavedPlace("Zeta", "", "Frankland");
  requete.GetCompletionPays(out, "fra");
  EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
  EXPECT_EQ(std::count(out.begin(), out.end(), "France"), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), "Frankland"), 1);
  requete.GetCompletionDepartements(out, "fi");
  EXPECT_EQ(out, std::vector<std::string>{"Finistère"});
}
