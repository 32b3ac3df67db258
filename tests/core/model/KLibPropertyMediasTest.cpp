// The media mix-in of records: an owner's media lists, its main media, the query of its kind,
// and the groupings of media around a person and a union.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibMediaTestSupport.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLieu.h"
#include "model/KLibNom.h"
#include "model/KLibPrenom.h"
#include "model/KLibProfession.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequeteLienMedia.h"

class KLibPropertyMediasTest : public KLibMediaFileTest {
 protected:
  void Link(const std::string& table, const std::string& column, int media, int owner, int ordre = 0,
            bool principal = false) {
    AddLink(table, column, media, owner, ordre, principal);
  }
  // A union of two new persons, listed among the unions of both.
  int AddCouple(int epoux) {
    const int epouse = AddPerson('f');
    const int xrefUnion = AddUnion(epoux, epouse);
    if (Int("SELECT count(*) FROM IndividusUnions WHERE XrefUnion = " + std::to_string(xrefUnion)) == 0) {
      Exec("INSERT INTO IndividusUnions ( XrefIndividu, XrefUnion ) VALUES ( " + std::to_string(epoux) + ", " +
           std::to_string(xrefUnion) + " ), ( " + std::to_string(epouse) + ", " + std::to_string(xrefUnion) + " )");
    }
    return xrefUnion;
  }
};

TEST_F(KLibPropertyMediasTest, OwnerMediaByFileNameWithPrivateOnesApart) {
  const int person = AddPerson();
  const int b = AddMedia("b.jpg");
  const int a2 = AddMedia("A.jpg", true);
  const int a1 = AddMedia("a.jpg");
  Link("LiensMediaIndividu", "XrefIndividu", b, person, 0);
  Link("LiensMediaIndividu", "XrefIndividu", a2, person, 1);
  Link("LiensMediaIndividu", "XrefIndividu", a1, person, 2);
  KLibIndividu individu(Db(), person);
  std::vector<int> medias{42};
  individu.GetMedias(medias);
  EXPECT_EQ(medias, (std::vector<int>{a2, a1, b}));  // same upper-case name: by CodeID
  individu.GetMediasPrives(medias);
  EXPECT_EQ(medias, (std::vector<int>{a2}));
  EXPECT_EQ(individu.GetNbMedias(), 3);
  EXPECT_TRUE(individu.HasMedias());
  EXPECT_EQ(individu.GetNbMediasPrives(), 1);
  EXPECT_TRUE(individu.HasMediaPrive());

  // No link: the list is emptied.
  KLibIndividu autre(Db(), AddPerson());
  medias = {42};
  autre.GetMedias(medias);
  EXPECT_TRUE(medias.empty());
  EXPECT_FALSE(autre.HasMedias());
  EXPECT_FALSE(autre.HasMediaPrive());
  // A record without row has no media.
  KLibIndividu nouveau(Db(), 0);
  medias = {42};
  nouveau.GetMedias(medias);
  EXPECT_TRUE(medias.empty());
}

TEST_F(KLibPropertyMediasTest, MainMediaPrefersTheMarkedLink) {
  const int person = AddPerson();
  KLibIndividu individu(Db(), person);
  EXPECT_EQ(individu.GetMediaPrincipal(), 0);
  const int first = AddMedia("first.txt");
  const int marked = AddMedia("marked.jpg");
  Link("LiensMediaIndividu", "XrefIndividu", first, person, 0);
  EXPECT_EQ(individu.GetMediaPrincipal(), first);  // lowest Ordre, image or not
  Link("LiensMediaIndividu", "XrefIndividu", marked, person, 5, true);
  EXPECT_EQ(individu.GetMediaPrincipal(), marked);
}

TEST_F(KLibPropertyMediasTest, EachRecordAnswersTheQueryOfItsKind) {
  const int person = AddPerson();
  KLibIndividu individu(Db(), person);
  KLibUnion couple(Db(), 0);
  KLibEvenement evenement(Db(), 0);
  KLibNom nom(Db(), 0);
  KLibPrenom prenom(Db(), 0);
  KLibProfession profession(Db(), 0);
  KLibLieu lieu(Db(), 0);
  const struct {
    KLibPropertyMedias* owner;
    const char* table;
  } cases[] = {{&individu, "LiensMediaIndividu"}, {&couple, "LiensMediaUnion"},  {&evenement, "LiensMediaEvenement"},
               {&nom, "LiensMediaNom"},           {&prenom, "LiensMediaPrenom"}, {&profession, "LiensMediaProfession"},
               {&lieu, "LiensMediaLieu"}};
  for (const auto& c : cases) {
    std::shared_ptr<KLibRequeteLienMedia> requete =
        std::dynamic_pointer_cast<KLibRequeteLienMedia>(c.owner->GetRequeteLienMedia());
    ASSERT_TRUE(requete) << c.table;
    EXPECT_EQ(requete->GetTableName(), c.table);
    EXPECT_EQ(requete->GetConnexion(), Db());
    EXPECT_FALSE(requete->GetForwardException());
  }
  std::unique_ptr<KLibDatabaseFiler> other(KLibDatabaseFiler::CreateMemoryDB(Session()));
  std::shared_ptr<KLibRequeteLienMedia> onOther =
      std::dynamic_pointer_cast<KLibRequeteLienMedia>(nom.GetRequeteLienMedia(other.get()));
  ASSERT_TRUE(onOther);
  EXPECT_EQ(onOther->GetConnexion(), other.get());
  other->CloseDatabase();
  // Records without an override of the grouping leave the list alone.
  std::vector<int> medias{7};
  nom.GetXrefMedias(medias, eMediaKindNoms);
  EXPECT_EQ(medias, (std::vector<int>{7}));
}

TEST_F(KLibPropertyMediasTest, PersonMediaGroupedByKindOfOwner) {
  const int person = AddPerson();
  // Surnames, in the person's order.
  const int nom1 = AddRow("Noms");
  const int nom2 = AddRow("Noms");
  Exec("INSERT INTO LiensIndividuNom ( XrefIndividu, XrefNom, Ordre ) VALUES ( " + std::to_string(person) + ", " +
       std::to_string(nom2) + ", 1 ), ( " + std::to_string(person) + ", " + std::to_string(nom1) + ", 0 )");
  const int mNom2 = AddMedia("z.jpg");
  const int mNom1 = AddMedia("y.jpg");
  Link("LiensMediaNom", "XrefNom", mNom2, nom2);
  Link("LiensMediaNom", "XrefNom", mNom1, nom1);
  // The person's own media, in their order (private ones included).
  const int own1 = AddMedia("b.jpg", true);
  const int own2 = AddMedia("a.jpg");
  Link("LiensMediaIndividu", "XrefIndividu", own1, person, 0);
  Link("LiensMediaIndividu", "XrefIndividu", own2, person, 1);
  // Events: a birth with a place, a fact.
  KLibLieu lieu(Db(), 0);
  lieu.SetVille("Arles");
  ASSERT_TRUE(lieu.SaveLieu(false));
  auto naissance = AddEvent(person, static_cast<EKLibTypeEvenements>(4), "1 JAN 1900");
  naissance->SetXrefLieu(lieu.GetCodeId());
  ASSERT_TRUE(naissance->Save());
  auto fait = AddEvent(person, static_cast<EKLibTypeEvenements>(90), "1 JAN 1920");
  const int mNaissance = AddMedia("n.jpg");
  const int mFait = AddMedia("f.jpg");
  const int mLieu = AddMedia("l.jpg");
  Link("LiensMediaEvenement", "XrefEvenement", mNaissance, naissance->GetCodeId());
  Link("LiensMediaEvenement", "XrefEvenement", mFait, fait->GetCodeId());
  Link("LiensMediaLieu", "XrefLieu", mLieu, lieu.GetCodeId());
  // A source cited twice by the birth.
  const int source = AddRow("Sources");
  for (int i = 0; i < 2; ++i)
    Exec("INSERT INTO LiensSourceEvenement ( XrefSource, XrefEvenement ) VALUES ( " + std::to_string(source) + ", " +
         std::to_string(naissance->GetCodeId()) + " )");
  const int mSource = AddMedia("s.jpg");
  Link("LiensMediaSource", "XrefSource", mSource, source);
  // A union with its marriage and another event.
  const int xrefUnion = AddCouple(person);
  auto mariage = AddEvent(xrefUnion, static_cast<EKLibTypeEvenements>(61), "1 JAN 1925");
  auto contrat = AddEvent(xrefUnion, static_cast<EKLibTypeEvenements>(54), "1 JAN 1930");
  const int mUnion = AddMedia("u.jpg");
  const int mMariage = AddMedia("m.jpg");
  const int mContrat = AddMedia("c.jpg");
  Link("LiensMediaUnion", "XrefUnion", mUnion, xrefUnion);
  Link("LiensMediaEvenement", "XrefEvenement", mMariage, mariage->GetCodeId());
  Link("LiensMediaEvenement", "XrefEvenement", mContrat, contrat->GetCodeId());

  KLibIndividu individu(Db(), person);
  const struct {
    EKLibMediaKind kind;
    std::vector<int> medias;
  } cases[] = {
      {eMediaKindOwn, {own1, own2}},
      {eMediaKindUnions, {mUnion}},
      {eMediaKindNoms, {mNom1, mNom2}},  // the first surname's media first
      {eMediaKindLieux, {mLieu}},
      {eMediaKindSources, {mSource}},  // each source once
      {eMediaKindEvenements, {mNaissance, mFait}},
      {eMediaKindEvenementsPrincipaux, {mNaissance}},
      {eMediaKindEvenementsUnions, {mMariage, mContrat}},
      {eMediaKindMariages, {mMariage}},
      {static_cast<EKLibMediaKind>(12), {}},
      {static_cast<EKLibMediaKind>(-1), {}},
  };
  for (const auto& c : cases) {
    std::vector<int> medias{-5};
    individu.GetXrefMedias(medias, c.kind);
    std::vector<int> expected{-5};
    expected.insert(expected.end(), c.medias.begin(), c.medias.end());
    EXPECT_EQ(medias, expected) << "kind " << c.kind;  // appended, never emptied
  }
  std::vector<int> twice;
  individu.GetXrefMedias(twice, eMediaKindNoms);
  individu.GetXrefMedias(twice, eMediaKindNoms);
  EXPECT_EQ(twice, (std::vector<int>{mNom1, mNom2, mNom1, mNom2}));

  // The union's own groupings replace the list.
  KLibUnion couple(Db(), xrefUnion);
  const struct {
    EKLibMediaKind kind;
    std::vector<int> medias;
  } unionCases[] = {{eMediaKindUnions, {mUnion}},
                    {eMediaKindEvenementsUnions, {mMariage, mContrat}},
                    {eMediaKindMariages, {mMariage}},
                    {eMediaKindNoms, {-5}}};
  for (const auto& c : unionCases) {
    std::vector<int> medias{-5};
    couple.GetXrefMedias(medias, c.kind);
    EXPECT_EQ(medias, c.medias) << "union kind " << c.kind;
  }
  std::vector<int> medias{-5};
  KLibUnion(Db(), 0).GetXrefMedias(medias, eMediaKindUnions);
  EXPECT_EQ(medias, (std::vector<int>{-5}));
}
