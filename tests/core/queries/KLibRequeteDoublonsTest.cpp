#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "queries/KLibRequeteDoublons.h"
#include "queries/KLibRequeteIndividu.h"

class KLibRequeteDoublonsTest : public KLibEvenementFileTest {
 protected:
  using Evenements = std::map<int, std::vector<std::shared_ptr<KLibDoublonsRecord>>>;

  int Nom(const std::string& nom) {
    Exec("INSERT INTO Noms ( Nom, NomTri ) VALUES ( '" + nom + "', '" + nom + "' )");
    return LastId();
  }
  void LienNom(int individu, int nom, int ordre) {
    Exec("INSERT INTO LiensIndividuNom ( XrefIndividu, XrefNom, Ordre ) VALUES ( " + std::to_string(individu) + ", " +
         std::to_string(nom) + ", " + std::to_string(ordre) + " )");
  }
  void LienPrenom(int individu, const std::string& prenom) {
    Exec("INSERT INTO Prenoms ( Prenom ) VALUES ( '" + prenom + "' )");
    const int xrefPrenom = LastId();
    Exec("INSERT INTO LiensPrenoms ( XrefIndividu, XrefPrenom ) VALUES ( " + std::to_string(individu) + ", " +
         std::to_string(xrefPrenom) + " )");
  }
  void Set(int individu, const std::string& assignments) {
    Exec("UPDATE Individus SET " + assignments + " WHERE CodeID = " + std::to_string(individu));
  }
  // "dateGed/N/D" per record: N and D mark the main birth and the main death.
  static std::vector<std::string> Resume(const std::vector<std::shared_ptr<KLibDoublonsRecord>>& records) {
    std::vector<std::string> result;
    for (const auto& record : records)
      result.push_back(record->at("dateGed").StringValue() + "/" +
                       (record->at("isMainEventNaissance").BoolValue() ? "N" : "-") + "/" +
                       (record->at("isMainEventDeces").BoolValue() ? "D" : "-"));
    return result;
  }
};

TEST_F(KLibRequeteDoublonsTest, CandidatesReadFirstNamesInTextOrder) {
  const int pere = AddPerson('m', "P");
  const int mere = AddPerson('f', "M");
  const int jean = AddPerson('m', "DUPONT");
  const int louise = AddPerson('f', "MARTIN");
  const int sansNom = AddPerson('m', "ANONYME");
  const int dupont = Nom("Dupont");
  const int durand = Nom("Durand");
  const int martin = Nom("Martin");
  LienNom(jean, durand, 1);
  LienNom(jean, dupont, 0);
  LienNom(louise, martin, 0);
  Set(jean, "Prenoms = 'Jean Pierre Marie', PrenomsUCD = 'JEAN PIERRE MARIE', XrefPere = " + std::to_string(pere) +
                ", XrefMere = " + std::to_string(mere));
  // Links created in another order than the text.
  LienPrenom(jean, "Marie");
  LienPrenom(jean, "Jean");
  LienPrenom(jean, "Pierre");
  Set(louise, "Prenoms = 'Louise'");
  Set(sansNom, "Prenoms = 'Paul'");

  std::map<int, std::shared_ptr<KLibDoublonsRecord>> candidats;
  KLibRequeteDoublons(Db(), true).GetCandidats(candidats);
  ASSERT_EQ(candidats.count(jean), 1u);
  const KLibDoublonsRecord& j = *candidats[jean];
  EXPECT_EQ(j.at("prenoms").StringValue(), "Jean,Pierre,Marie");
  EXPECT_EQ(j.at("codeNom").IntValue(), dupont);
  EXPECT_EQ(j.at("codePere").IntValue(), pere);
  EXPECT_EQ(j.at("codeMere").IntValue(), mere);
  EXPECT_EQ(j.at("sexe").IntValue(), 'm');
  EXPECT_EQ(j.at("nomTri").StringValue(), "DUPONT");
  EXPECT_EQ(j.at("prenomsUCD").StringValue(), "JEAN PIERRE MARIE");

  ASSERT_EQ(candidats.count(louise), 1u);
  EXPECT_EQ(candidats[louise]->at("prenoms").StringValue(), "Louise");  // no first-name links
  EXPECT_EQ(candidats[louise]->at("codePere").IntValue(), 0);
  EXPECT_EQ(candidats[louise]->at("sexe").IntValue(), 'f');
  EXPECT_EQ(candidats.count(sansNom), 0u);  // no surname link
  EXPECT_EQ(candidats.count(pere), 0u);

  // An id already present keeps its record.
  std::map<int, std::shared_ptr<KLibDoublonsRecord>> existants;
  auto ancien = std::make_shared<KLibDoublonsRecord>();
  existants[louise] = ancien;
  KLibRequeteDoublons(Db(), true).GetCandidats(existants);
  EXPECT_EQ(existants[louise], ancien);
  EXPECT_EQ(existants.size(), 2u);
}

TEST_F(KLibRequeteDoublonsTest, EventsMainOnlyOrAllButMinorBirthsAndDeaths) {
  const int a = AddPerson();
  const int b = AddPerson();
  const int conjoint = AddPerson('f');
  auto naissance = AddEvent(a, kEvtBIRT, "1850");
  AddEvent(a, kEvtBIRT, "1852");  // a second birth, not the main one
  AddEvent(a, kEvtCENS, "1860");
  auto deces = AddEvent(a, kEvtDEAT, "");  // undated main death: sorts first
  AddEvent(b, kEvtBURI, "1900");           // a burial that is not main: never read
  AddEvent(AddUnion(a, conjoint), kEvtMARR, "1875");  // union events are never read
  Set(a, "XrefMainEventNaissance = " + std::to_string(naissance->GetCodeId()) +
             ", XrefMainEventDeces = " + std::to_string(deces->GetCodeId()));

  Evenements principaux;
  KLibRequeteDoublons(Db(), true).GetEvenements(principaux, true);
  ASSERT_EQ(principaux.size(), 1u);
  EXPECT_EQ(Resume(principaux[a]), std::vector<std::string>({"/-/D", "1850/N/-"}));

  Evenements tous;
  KLibRequeteDoublons(Db(), true).GetEvenements(tous, false);
  EXPECT_EQ(tous.size(), 1u);
  EXPECT_EQ(Resume(tous[a]), std::vector<std::string>({"/-/D", "1850/N/-", "1860/-/-"}));

  // The person query serves the all-events form.
  Evenements parIndividu;
  KLibRequeteIndividu(Db(), true).GetEvenementsDoublons(parIndividu);
  ASSERT_EQ(parIndividu.count(a), 1u);
  EXPECT_EQ(Resume(parIndividu[a]), Resume(tous[a]));

  // Records are appended to a vector already present.
  KLibRequeteDoublons(Db(), true).GetEvenements(principaux, true);
  EXPECT_EQ(principaux[a].size(), 4u);
}

TEST_F(KLibRequeteDoublonsTest, ExclusionsInEitherOrder) {
  for (int i = 0; i < 7; ++i) AddPerson();
  KLibRequeteDoublons requete(Db(), true);
  requete.AddExclusion(7, 3);
  std::unordered_set<std::string> exclusions = {"old"};
  requete.GetExclusions(exclusions);
  EXPECT_EQ(exclusions, std::unordered_set<std::string>({"7-3", "3-7"}));

  requete.AddExclusion(7, 3);  // stored twice
  requete.AddExclusion(1, 2);
  EXPECT_EQ(Int("SELECT count(*) FROM DoublonsExclus"), 3);
  requete.DeleteExclusion(3, 7);  // removes both rows of the pair
  requete.GetExclusions(exclusions);
  EXPECT_EQ(exclusions, std::unordered_set<std::string>({"1-2", "2-1"}));
}

TEST_F(KLibRequeteDoublonsTest, FailurePolicies) {
  const int a = AddPerson();
  Exec("DROP TABLE DoublonsExclus");
  KLibRequeteDoublons quiet(Db(), false);
  EXPECT_NO_THROW(quiet.AddExclusion(a, a));
  EXPECT_THROW(KLibRequeteDoublons(Db(), true).AddExclusion(a, a), SQLiteException);
  // These two always let the failure reach the caller.
  std::unordered_set<std::string> exclusions;
  EXPECT_THROW(quiet.GetExclusions(exclusions), SQLiteException);
  EXPECT_THROW(quiet.DeleteExclusion(a, a), SQLiteException);

  Exec("DROP TABLE LiensIndividuNom");
  std::map<int, std::shared_ptr<KLibDoublonsRecord>> candidats;
  EXPECT_NO_THROW(quiet.GetCandidats(candidats));
  EXPECT_TRUE(candidats.empty());
  EXPECT_THROW(KLibRequeteDoublons(Db(), true).GetCandidats(candidats), SQLiteException);
}
