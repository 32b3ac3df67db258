// The media query's thumbnails and frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "KLibMediaTestSupport.h"
#include "model/KLibMediaCadre.h"
#include "queries/KLibRequeteMedia.h"

class KLibRequeteMediaCadresTest : public KLibMediaFileTest {
 protected:
  int AddCadre(int origine, int person, int newMedia) {
    KLibMediaCadre cadre(Db(), 0);
    cadre.SetXrefMediaOrigine(origine);
    cadre.SetXrefProprietaire(person);
    cadre.SetXrefNewMedia(newMedia);
    EXPECT_TRUE(cadre.Save());
    return cadre.GetCodeId();
  }
  std::string Thumbnail(int media) {
    int size = -1;
    char* bytes = KLibRequeteMedia(Db(), false).GetVignette(media, size);
    if (bytes == nullptr) return "<none>";
    std::string copy(bytes, static_cast<size_t>(size));
    std::free(bytes);
    return copy;
  }
};

TEST_F(KLibRequeteMediaCadresTest, OneThumbnailRowPerMedia) {
  const int media = AddMedia("a.jpg");
  KLibRequeteMedia requete(Db(), false);
  EXPECT_FALSE(requete.HasVignette(media));
  EXPECT_EQ(Thumbnail(media), "<none>");
  const std::string first("first\0picture", 13);
  ASSERT_TRUE(requete.SetVignette(first.data(), static_cast<int>(first.size()), media));
  ASSERT_TRUE(requete.SetVignette("second", 6, media));
  EXPECT_EQ(Int("SELECT count(*) FROM MediasVignette WHERE XrefMedia = " + std::to_string(media)), 1);
  EXPECT_TRUE(requete.HasVignette(media));
  EXPECT_EQ(Thumbnail(media), "second");
  ASSERT_TRUE(requete.SetVignette(first.data(), static_cast<int>(first.size()), media));
  EXPECT_EQ(Thumbnail(media), first);  // binary bytes kept whole

  // A row without picture: no thumbnail, but a zero-size copy.
  Exec("UPDATE MediasVignette SET Vignette = NULL");
  EXPECT_FALSE(requete.HasVignette(media));
  EXPECT_EQ(Thumbnail(media), "");
  ASSERT_TRUE(requete.DeleteVignette(media));
  EXPECT_EQ(Thumbnail(media), "<none>");
}

TEST_F(KLibRequeteMediaCadresTest, FramesOfPicturesAndPersons) {
  const int publique = AddMedia("groupe.jpg");
  const int privee = AddMedia("prive.jpg", true);
  const int person = AddPerson();
  const int other = AddPerson();
  const int cut = AddMedia("visage.jpg");
  const int c1 = AddCadre(publique, person, cut);
  const int c2 = AddCadre(privee, person, 0);
  const int c3 = AddCadre(publique, other, 0);
  KLibRequeteMedia requete(Db(), false);
  std::vector<int> ids{-1};
  requete.GetCadresOfMedia(ids, publique);
  EXPECT_EQ(ids, (std::vector<int>{c1, c3}));
  requete.GetCadresOfIndividu(ids, person, false);
  EXPECT_EQ(ids, (std::vector<int>{c1}));  // the private picture's frame left out
  requete.GetCadresOfIndividu(ids, person, true);
  EXPECT_EQ(ids, (std::vector<int>{c1, c2}));
  EXPECT_EQ(requete.GetMediaOrigine(cut), publique);
  EXPECT_EQ(requete.GetCadreOfNewMedia(cut), c1);
  EXPECT_EQ(requete.GetCadreOfNewMedia(0), 0);  // frames without cut-out name no media
  EXPECT_EQ(requete.GetMediaOrigine(0), 0);
  // One entry per frame, repeats and zeros kept (in the order SQLite reads them).
  requete.GetMediasOrigineOfCadres(ids);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{publique, publique, privee}));
  requete.GetNewMediasOfCadres(ids);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{0, 0, cut}));

  ASSERT_TRUE(requete.ChangeIndividuOfCadres(person, other));
  requete.GetCadresOfIndividu(ids, other, true);
  EXPECT_EQ(ids, (std::vector<int>{c1, c2, c3}));
  ASSERT_TRUE(requete.DeleteCadresOfIndividu(other));
  requete.GetCadresOfMedia(ids, publique);
  EXPECT_TRUE(ids.empty());
}

TEST_F(KLibRequeteMediaCadresTest, DeletingAFrameDeletesItsCutOutOnlyWhenUnused) {
  const int picture = AddMedia("groupe.jpg");
  const int person = AddPerson();
  const int linked = AddMedia("visage1.jpg");
  const int unlinked = AddMedia("visage2.jpg");
  AddLink("LiensMediaIndividu", "XrefIndividu", linked, person);
  const int keepFrame = AddCadre(picture, person, linked);
  const int dropFrame = AddCadre(picture, person, unlinked);
  const int emptyFrame = AddCadre(picture, person, 0);
  const int otherEmpty = AddCadre(picture, 0, 0);
  KLibRequeteMedia requete(Db(), false);
  ASSERT_TRUE(requete.DeleteCadre(keepFrame, linked));
  EXPECT_TRUE(requete.MediaExists(linked));
  ASSERT_TRUE(requete.DeleteCadre(dropFrame, unlinked));
  EXPECT_FALSE(requete.MediaExists(unlinked));
  // A frame without cut-out: the other frames without cut-out stay.
  ASSERT_TRUE(requete.DeleteCadre(emptyFrame, 0));
  std::vector<int> ids;
  requete.GetCadresOfMedia(ids, picture);
  EXPECT_EQ(ids, (std::vector<int>{otherEmpty}));
}

TEST_F(KLibRequeteMediaCadresTest, AFailedUsageCountNeverDeletesTheCutOut) {
  const int picture = AddMedia("groupe.jpg");
  const int cut = AddMedia("visage.jpg");
  const int frame = AddCadre(picture, AddPerson(), cut);
  // One link table that cannot be read: the links of the media cannot be counted.
  Exec("DROP TABLE LiensMediaProfession");
  KLibRequeteMedia requete(Db(), false);
  EXPECT_EQ(requete.CountLiens(cut), -1);
  EXPECT_TRUE(requete.IsUsed(cut));
  EXPECT_TRUE(requete.DeleteCadre(frame, cut));
  EXPECT_TRUE(requete.MediaExists(cut));
}
