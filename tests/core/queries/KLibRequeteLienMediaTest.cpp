// The media-link queries: the ten kinds, an owner's lists, orders and main media.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLibMediaTestSupport.h"
#include "model/KLibLienMedia.h"
#include "queries/KLibRequeteLienMediaCitationEvenement.h"
#include "queries/KLibRequeteLienMediaCitationIndividu.h"
#include "queries/KLibRequeteLienMediaEvenement.h"
#include "queries/KLibRequeteLienMediaIndividu.h"
#include "queries/KLibRequeteLienMediaLieu.h"
#include "queries/KLibRequeteLienMediaNom.h"
#include "queries/KLibRequeteLienMediaPrenom.h"
#include "queries/KLibRequeteLienMediaProfession.h"
#include "queries/KLibRequeteLienMediaSource.h"
#include "queries/KLibRequeteLienMediaUnion.h"

class KLibRequeteLienMediaTest : public KLibMediaFileTest {
 protected:
  int Link(int media, int person, int ordre = 0, bool principal = false,
           const std::string& created = "2020-01-01 00:00:00") {
    return AddLink("LiensMediaIndividu", "XrefIndividu", media, person, ordre, principal, created);
  }
  int Principal(int link) { return Int("SELECT MediaPrincipal FROM LiensMediaIndividu WHERE CodeID = " + std::to_string(link)); }
};

TEST_F(KLibRequeteLienMediaTest, TheTenKindsNameTheirTableAndOwner) {
  const struct {
    std::shared_ptr<KLibRequeteLienMedia> query;
    const char* table;
    const char* owner;
  } cases[] = {
      {std::make_shared<KLibRequeteLienMediaIndividu>(Db(), true), "LiensMediaIndividu", "XrefIndividu"},
      {std::make_shared<KLibRequeteLienMediaUnion>(Db(), true), "LiensMediaUnion", "XrefUnion"},
      {std::make_shared<KLibRequeteLienMediaEvenement>(Db(), true), "LiensMediaEvenement", "XrefEvenement"},
      {std::make_shared<KLibRequeteLienMediaNom>(Db(), true), "LiensMediaNom", "XrefNom"},
      {std::make_shared<KLibRequeteLienMediaPrenom>(Db(), true), "LiensMediaPrenom", "XrefPrenom"},
      {std::make_shared<KLibRequeteLienMediaProfession>(Db(), true), "LiensMediaProfession", "XrefProfession"},
      {std::make_shared<KLibRequeteLienMediaLieu>(Db(), true), "LiensMediaLieu", "XrefLieu"},
      {std::make_shared<KLibRequeteLienMediaSource>(Db(), true), "LiensMediaSource", "XrefSource"},
      {std::make_shared<KLibRequeteLienMediaCitationEvenement>(Db(), true), "LiensMediaLiensSourceEvenement",
       "XrefSourceEvenement"},
      {std::make_shared<KLibRequeteLienMediaCitationIndividu>(Db(), true), "LiensMediaLiensSourceIndividu",
       "XrefSourceIndividu"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.query->GetTableName(), c.table);
    EXPECT_EQ(c.query->GetOwnerColumn(), c.owner);
    std::unique_ptr<KLibLienMedia> lien(c.query->NewLien());
    EXPECT_EQ(lien->GetCodeId(), 0);
    EXPECT_EQ(lien->GetXrefMedia(), 0);
    EXPECT_EQ(lien->GetConnexion(), Db());
    std::unique_ptr<KLibRequeteLienMedia> copy(c.query->NewRequete());
    EXPECT_EQ(copy->GetTableName(), c.table);
    EXPECT_FALSE(copy->GetForwardException());  // the flag is not passed on
    EXPECT_EQ(copy->GetConnexion(), Db());
  }
}

TEST_F(KLibRequeteLienMediaTest, OwnerWithoutLinks) {
  KLibRequeteLienMediaIndividu requete(Db(), false);
  const int person = AddPerson();
  EXPECT_EQ(requete.GetMediaPrincipal(person), 0);
  EXPECT_EQ(requete.GetMediaPrincipalStrict(person), 0);
  EXPECT_EQ(requete.GetIndexMediaPrincipal(person), -1);
  EXPECT_FALSE(requete.HasLiens(person));
  EXPECT_EQ(requete.GetMaxOrdre(person), 0);
  EXPECT_EQ(requete.GetNextOrdre(person), 1);
  EXPECT_EQ(requete.GetLien(1, person), 0);
  std::vector<int> ids{5};
  requete.GetMediasOfOwner(ids, 0, false, eTriMediasOrdre);  // owner 0: nothing, and no stale content
  EXPECT_TRUE(ids.empty());
  ids = {5};
  requete.GetMediasOfOwners(ids, {}, false, eTriMediasOrdre);
  EXPECT_TRUE(ids.empty());
}

TEST_F(KLibRequeteLienMediaTest, MainMediaStrictGoesToTheFirstImage) {
  KLibRequeteLienMediaIndividu requete(Db(), false);
  const int person = AddPerson();
  const int document = AddMedia("acte.doc");
  const int image = AddMedia("photo.png");
  const int texte = AddMedia("notes.txt");
  const int lDocument = Link(document, person, 0);
  const int lImage = Link(image, person, 1);
  Link(texte, person, 2);
  EXPECT_EQ(requete.GetMediaPrincipal(person), document);  // no mark: lowest Ordre, nothing written
  EXPECT_EQ(Principal(lImage), 0);
  EXPECT_EQ(requete.GetMediaPrincipalStrict(person), image);
  EXPECT_EQ(Principal(lImage), 1);
  EXPECT_EQ(requete.GetIndexMediaPrincipal(person), 1);
  EXPECT_EQ(requete.GetMaxOrdre(person), 2);

  // Deleting the main link passes the mark to the next image by Ordre; another delete leaves it.
  const int image2 = AddMedia("autre.jpg");
  const int lImage2 = Link(image2, person, 5);
  ASSERT_TRUE(requete.Delete(lImage));
  EXPECT_EQ(Principal(lImage2), 1);
  ASSERT_TRUE(requete.Delete(lDocument));
  EXPECT_EQ(Principal(lImage2), 1);

  // All files that are not pictures: no main media, nothing written.
  const int other = AddPerson();
  const int lNotes = Link(texte, other, 0);
  EXPECT_EQ(requete.GetMediaPrincipalStrict(other), 0);
  EXPECT_EQ(Principal(lNotes), 0);
  EXPECT_EQ(requete.GetIndexMediaPrincipal(other), 0);
}

TEST_F(KLibRequeteLienMediaTest, SettingTheMainMediaLeavesOneMark) {
  KLibRequeteLienMediaIndividu requete(Db(), false);
  const int person = AddPerson();
  const int a = AddMedia("a.jpg");
  const int b = AddMedia("b.jpg");
  const int la = Link(a, person, 0, true);
  const int lb = Link(b, person, 1, true);
  EXPECT_EQ(requete.GetMediaPrincipal(person), a);  // two marks: the lower Ordre
  ASSERT_TRUE(requete.SetMediaPrincipal(b, person));
  EXPECT_EQ(Principal(la), 0);
  EXPECT_EQ(Principal(lb), 1);
  ASSERT_TRUE(requete.SetMediaPrincipal(AddMedia("c.jpg"), person));  // not linked: no mark at all
  EXPECT_EQ(Int("SELECT sum(MediaPrincipal) FROM LiensMediaIndividu"), 0);
}

TEST_F(KLibRequeteLienMediaTest, LinksOfAnOwnerInEitherOrder) {
  KLibRequeteLienMediaIndividu requete(Db(), false);
  const int person = AddPerson();
  const int undatedOld = AddMedia("z.jpg");
  const int dated = AddMedia("b.jpg", false, 1000.0);
  const int undatedNew = AddMedia("a.jpg");
  const int secret = AddMedia("s.jpg", true, 10.0);
  const int lNew = Link(undatedNew, person, 0, false, "2021-01-01 00:00:00");
  const int lOld = Link(undatedOld, person, 1, false, "2019-01-01 00:00:00");
  const int lDated = Link(dated, person, 2);
  const int lSecret = Link(secret, person, 3);
  Link(0, person, 4);  // a link without media never appears
  std::vector<int> ids;
  requete.GetLiens(ids, person, false, false);  // dated first, then link creation
  EXPECT_EQ(ids, (std::vector<int>{lDated, lOld, lNew}));
  requete.GetLiens(ids, person, true, false);
  EXPECT_EQ(ids, (std::vector<int>{lSecret, lDated, lOld, lNew}));
  requete.GetLiens(ids, person, true, true);  // by Ordre
  EXPECT_EQ(ids, (std::vector<int>{lNew, lOld, lDated, lSecret}));
  std::vector<std::shared_ptr<KLibLienMedia>> liens;
  requete.GetMedias(liens, person, false, true);
  ASSERT_EQ(liens.size(), 3u);
  EXPECT_EQ(liens[2]->GetXrefMedia(), dated);
  EXPECT_TRUE(requete.HasLiens(person));

  ASSERT_TRUE(requete.SetOrdres({lDated, lNew, lOld}));
  requete.GetLiens(ids, person, false, true);
  EXPECT_EQ(ids, (std::vector<int>{lDated, lNew, lOld}));
  ASSERT_TRUE(requete.ResetOrdres({lDated, lNew}));
  EXPECT_EQ(Int("SELECT Ordre FROM LiensMediaIndividu WHERE CodeID = " + std::to_string(lDated)), 0);
  EXPECT_FALSE(requete.SetOrdre(0, 4));  // never every row
}

TEST_F(KLibRequeteLienMediaTest, MediaOfSeveralOwnersComeOwnerByOwner) {
  KLibRequeteLienMediaIndividu requete(Db(), false);
  const int a = AddPerson();
  const int b = AddPerson();
  const int ma = AddMedia("a.jpg");
  const int mb1 = AddMedia("y.jpg", true);
  const int mb2 = AddMedia("x.jpg");
  Link(ma, a);
  Link(mb1, b, 0);
  Link(mb2, b, 1);
  Link(ma, b, 2);
  std::vector<int> ids;
  requete.GetMediasOfOwners(ids, {b, a}, false, eTriMediasOrdre);
  EXPECT_EQ(ids, (std::vector<int>{mb1, mb2, ma, ma}));
  requete.GetMediasOfOwners(ids, {b, a}, false, eTriMediasFichier);  // within each owner
  EXPECT_EQ(ids, (std::vector<int>{ma, mb2, mb1, ma}));
  requete.GetMediasOfOwners(ids, {b, a}, true, eTriMediasOrdre);
  EXPECT_EQ(ids, (std::vector<int>{mb1}));
  std::vector<std::shared_ptr<KLibLienMedia>> liens;
  requete.AppendMediasOfOwners(liens, {a, b}, false, true);
  ASSERT_EQ(liens.size(), 3u);  // the private media left out
  EXPECT_EQ(liens[0]->GetXrefProprietaire(), a);
  std::vector<std::shared_ptr<KLibLienMedia>> ofMedia;
  requete.GetLiensOfMedia(ofMedia, ma);
  KLibRequeteLienMediaNom(Db(), false).GetLiensOfMedia(ofMedia, ma);  // appended, not emptied
  EXPECT_EQ(ofMedia.size(), 2u);
  AddLink("LiensMediaNom", "XrefNom", ma, AddRow("Noms"));
  KLibRequeteLienMediaNom(Db(), false).GetLiensOfMedia(ofMedia, ma);
  EXPECT_EQ(ofMedia.size(), 3u);
}

TEST_F(KLibRequeteLienMediaTest, AnyNumberOfOwners) {
  // More owners than one statement may join: every owner is read, in the order given.
  KLibRequeteLienMediaIndividu requete(Db(), false);
  Exec("BEGIN");
  std::vector<int> owners;
  std::vector<int> expected;
  for (int i = 0; i < 1100; ++i) {
    owners.push_back(AddPerson());
    expected.push_back(AddMedia("m" + std::to_string(i) + ".jpg"));
    Link(expected.back(), owners.back());
  }
  Exec("COMMIT");
  std::reverse(owners.begin(), owners.end());
  std::reverse(expected.begin(), expected.end());
  std::vector<int> ids;
  requete.GetMediasOfOwners(ids, owners, false, eTriMediasDate);
  EXPECT_EQ(ids, expected);
}

TEST_F(KLibRequeteLienMediaTest, DeletingTheLinksOfAnOwner) {
  KLibRequeteLienMediaIndividu requete(Db(), false);
  const int a = AddPerson();
  const int b = AddPerson();
  const int media = AddMedia("a.jpg");
  Link(media, a);
  Link(media, a, 1);
  const int kept = Link(media, b);
  ASSERT_TRUE(requete.DeleteLiensOfOwner(a));
  EXPECT_FALSE(requete.HasLiens(a));
  EXPECT_EQ(requete.GetLien(media, b), kept);
}
