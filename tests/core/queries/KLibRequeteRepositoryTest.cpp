// The repositories query: lookups by title and contact details, exact lookups, unused
// repositories, merging, sources of a repository and composite keys.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KLibSourceTestSupport.h"
#include "model/KLibRepository.h"
#include "queries/KLibRequeteRepository.h"

class KLibRequeteRepositoryTest : public KLibSourceFileTest {
 protected:
  KLibRequeteRepository Query() { return KLibRequeteRepository(Db(), false); }
  int Save(const std::string& titre, const std::string& adresse = "", const std::string& telephone = "",
           const std::string& email = "", const std::string& url = "") {
    KLibRepository repository(Db(), 0);
    repository.SetTitle(titre);
    repository.SetAddress(adresse);
    repository.SetPhoneNumber(telephone);
    repository.SetEmail(email);
    repository.SetUrl(url);
    EXPECT_TRUE(repository.Save());
    return repository.GetCodeId();
  }
  void Point(int source, int repository) {
    Exec("UPDATE Sources SET XrefRepository = " + std::to_string(repository) + " WHERE CodeID = " +
         std::to_string(source));
  }
};

TEST_F(KLibRequeteRepositoryTest, FindByTitle) {
  const int bare = Save("Archives Départementales");
  Save("Archives Municipales", "1 place de l'Hôtel de Ville");
  KLibRequeteRepository query = Query();
  EXPECT_EQ(query.FindByTitre("archives départementales", false), bare);
  EXPECT_EQ(query.FindByTitre("ARCHIVES DEPARTEMENTALES", false), bare);
  EXPECT_EQ(query.FindByTitre("Archives Municipales", false), 0);  // that one has an address
  for (bool create : {false, true}) EXPECT_EQ(query.FindByTitre("  \t", create), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories"), 2);

  const int made = query.FindByTitre("Bibliothèque d'Arles", true);
  ASSERT_GT(made, 0);
  EXPECT_EQ(query.FindByTitre("Bibliothèque d'Arles", true), made);
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories"), 3);
  EXPECT_EQ(Text("SELECT Titre FROM Repositories WHERE CodeID = " + std::to_string(made)), "Bibliothèque d'Arles");
}

TEST_F(KLibRequeteRepositoryTest, DuplicatesCompareContactsWithoutCaseOrAccents) {
  const int stored = Save("Archives", "rue des Écoles", "0102", "a@b.fr", "");
  KLibRepository candidate(Db(), 0);
  candidate.SetTitle("ARCHIVES");
  candidate.SetAddress("RUE DES ECOLES");
  candidate.SetPhoneNumber("0102");
  candidate.SetEmail("A@B.FR");
  EXPECT_EQ(Query().FindDoublon(candidate, false), stored);
  candidate.SetUrl("https://x");
  EXPECT_EQ(Query().FindDoublon(candidate, false), 0);
  const int made = Query().FindDoublon(candidate, true);
  EXPECT_GT(made, stored);
  EXPECT_EQ(candidate.GetCodeId(), made);
}

TEST_F(KLibRequeteRepositoryTest, IdenticalRepositoriesCompareExactly) {
  const int stored = Save("Dépôt \"Saint-Jean\" d'Aix", "adresse", "tel", "mail", "url");
  KLibRepository candidate(Db(), 0);
  candidate.SetTitle("Dépôt \"Saint-Jean\" d'Aix");
  candidate.SetAddress("adresse");
  candidate.SetPhoneNumber("tel");
  candidate.SetEmail("mail");
  candidate.SetUrl("url");
  EXPECT_EQ(Query().FindIdentique(candidate), stored);
  candidate.SetAddress("Adresse");
  EXPECT_EQ(Query().FindIdentique(candidate), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories"), 1);
}

TEST_F(KLibRequeteRepositoryTest, UnusedRepositoriesAndMerging) {
  const int used = Save("used");
  const int unused = Save("unused");
  const int target = Save("target");
  const int s1 = AddSource("s1");
  const int s2 = AddSource("s2");
  const int s3 = AddSource("s3");
  Point(s1, used);
  Point(s2, used);
  Point(s3, target);
  KLibRequeteRepository query = Query();
  std::vector<int> ids = {42};
  query.GetUnused(ids);
  EXPECT_EQ(ids, std::vector<int>{unused});
  EXPECT_EQ(query.GetSourceOfRepository(unused), 0);
  EXPECT_EQ(query.GetSourceOfRepository(used), s2);

  ASSERT_TRUE(query.ReplaceRepository(used, target));
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE XrefRepository = " + std::to_string(used)), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE XrefRepository = " + std::to_string(target)), 3);
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories WHERE CodeID = " + std::to_string(used)), 0);

  query.DeleteUnused();
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories"), 1);
  EXPECT_EQ(Int("SELECT CodeID FROM Repositories"), target);

  // Deleting a repository leaves its sources without one.
  ASSERT_TRUE(query.Delete(target));
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE XrefRepository IS NULL"), 3);
}

TEST_F(KLibRequeteRepositoryTest, FailuresNeverDeleteAUsedRepository) {
  const int old = Save("old");
  const int target = Save("target");
  const int source = AddSource("s");
  Point(source, old);
  Exec("CREATE TEMP TRIGGER KLibRequeteRepositoryTestRefuse BEFORE UPDATE ON Sources BEGIN SELECT RAISE(ABORT, "
       "'refused'); END");
  EXPECT_FALSE(Query().ReplaceRepository(old, target));
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories WHERE CodeID = " + std::to_string(old)), 1);
  EXPECT_EQ(Int("SELECT XrefRepository FROM Sources"), old);

  // Without the sources table no repository can be told unused.
  Exec("DROP TRIGGER KLibRequeteRepositoryTestRefuse");
  Exec("PRAGMA foreign_keys = OFF");
  Exec("DROP TABLE Sources");
  std::vector<int> ids = {old};
  Query().GetUnused(ids);
  EXPECT_TRUE(ids.empty());
  Query().DeleteUnused();
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories"), 2);
}

TEST_F(KLibRequeteRepositoryTest, CompositeKeys) {
  KLibRepository archives(Db(), 0);
  archives.SetTitle("Archives");
  EXPECT_EQ(KLibRequeteRepository::GetKey(archives), "Archives----");
  const int first = Save("Archives");
  Save("Archives");
  const int full = Save("T", "A", "P", "E", "U");
  std::map<std::string, int> keys = {{"kept", 9}};
  Query().GetKeyMap(keys);
  EXPECT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys["Archives----"], first);
  EXPECT_EQ(keys["T-A-P-E-U"], full);
  EXPECT_EQ(keys["kept"], 9);
}
