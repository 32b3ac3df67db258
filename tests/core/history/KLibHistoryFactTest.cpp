#include "KLibHistoryTestSupport.h"

#include "history/KLibHistoryCategorie.h"
#include "history/KLibHistoryFact.h"
#include "history/KLibHistoryRequete.h"
#include "session/KLibStringURL.h"
#include "sqlite/SQLiteException.h"

#include <jansson.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

class KLibHistoryFactTest : public KLibHistoryTestFixture {
 protected:
  int SaveFact(const std::string& titre, const std::string& date = "1789", const std::string& language = "") {
    KLibHistoryFact fact(mDatabase.get(), 0, "");
    fact.SetTitre(titre);
    fact.SetDateGed(date);
    if (!language.empty()) fact.SetLanguage(language);
    fact.Save();
    return fact.GetCodeId();
  }
  int SaveCategorie(const std::string& nom) {
    KLibHistoryCategorie categorie(mDatabase.get(), 0, "");
    categorie.SetNom(nom);
    categorie.Save();
    return categorie.GetCodeId();
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(KLibHistoryFactTest, NewFactIsClearInTheDatabaseLanguage) {
  KLibHistoryFact fact(mDatabase.get(), 0, "de");
  EXPECT_EQ(fact.GetCodeId(), 0);
  EXPECT_EQ(fact.GetLanguage(), "fr");
  EXPECT_EQ(fact.GetTitre() + fact.GetDateGed() + fact.GetLieu() + fact.GetDescription() + fact.GetUUID(), "");
  EXPECT_EQ(fact.GetVignetteData(), nullptr);
  EXPECT_EQ(fact.GetVignetteSize(), 0u);
  EXPECT_EQ(fact.GetDateString(4), "");
  KLibHistoryCategorie categorie(mDatabase.get(), 0, "de");
  EXPECT_EQ(categorie.GetLanguage(), "fr");
}

TEST_F(KLibHistoryFactTest, VignetteIsAnOwnedCopy) {
  KLibHistoryFact fact(mDatabase.get(), 0, "");
  std::vector<unsigned char> first = {1, 2, 3};
  fact.SetVignetteData(first.data(), first.size());
  first[0] = 9;
  uint64_t size = 0;
  const unsigned char* data = fact.GetVignette(size);
  ASSERT_EQ(size, 3u);
  EXPECT_EQ(data[0], 1);
  const unsigned char second[] = {7, 8};
  fact.SetVignetteData(second, sizeof second);
  EXPECT_EQ(std::vector<unsigned char>(fact.GetVignetteData(), fact.GetVignetteData() + fact.GetVignetteSize()),
            (std::vector<unsigned char>{7, 8}));
  fact.SetVignetteData(nullptr, 12);
  EXPECT_EQ(fact.GetVignetteData(), nullptr);
  EXPECT_EQ(fact.GetVignetteSize(), 0u);
}

TEST_F(KLibHistoryFactTest, AcceptedDates) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"1789", true},          {"14 JUL 1789", true}, {"BET 1914 AND 1918", true}, {"FROM 1939 TO 1945", true},
      {"ABT 1800", false},   {"AFT 1900", false},         {"BEF 1500", false},
      {"TO 1945", false},      {"", false},           {"n'importe quoi", false},   {"31 FEB 1800", false},
  };
  for (const auto& [text, accepted] : cases)
    EXPECT_EQ(KLibHistoryFact::IsValidDate(mSession.GetSession(), text), accepted) << text;
}

TEST_F(KLibHistoryFactTest, SetDateIfValidStoresTheNormalisedDateOrLeavesIt) {
  KLibHistoryFact fact(mDatabase.get(), 0, "");
  EXPECT_TRUE(fact.SetDateIfValid("14 jul 1789"));
  EXPECT_EQ(fact.GetDateGed(), "14 JUL 1789");
  EXPECT_FALSE(fact.SetDateIfValid("ABT 1800"));
  EXPECT_EQ(fact.GetDateGed(), "14 JUL 1789");
  EXPECT_EQ(fact.GetDateString(4), "14.07.1789");
}

TEST_F(KLibHistoryFactTest, SavingANewFactTwiceInsertsOnceThenUpdates) {
  KLibHistoryFact fact(mDatabase.get(), 0, "");
  fact.SetTitre("Prise de la Bastille");
  fact.SetDateGed("14 JUL 1789");
  EXPECT_TRUE(fact.Save());
  const int codeId = fact.GetCodeId();
  EXPECT_NE(codeId, 0);
  EXPECT_FALSE(fact.GetUUID().empty());
  fact.SetLieu("Paris");
  EXPECT_FALSE(fact.Save());
  EXPECT_EQ(fact.GetCodeId(), codeId);
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM Histoire"), 1);
  KLibHistoryFact loaded(mDatabase.get(), codeId, "");
  EXPECT_EQ(loaded.GetLieu(), "Paris");
  EXPECT_EQ(loaded.GetUUID(), fact.GetUUID());
}

TEST_F(KLibHistoryFactTest, TextsWithApostrophesAndQuotesLoadBackUnchanged) {
  KLibHistoryFact fact(mDatabase.get(), 0, "");
  fact.SetTitre("L'appel du 18 juin");
  fact.SetLieu("Londres'); DROP TABLE Histoire; --");
  fact.SetDescription("deux '' apostrophes\net \"guillemets\"");
  ASSERT_TRUE(fact.Save());
  KLibHistoryFact loaded(mDatabase.get(), fact.GetCodeId(), "");
  EXPECT_EQ(loaded.GetTitre(), fact.GetTitre());
  EXPECT_EQ(loaded.GetLieu(), fact.GetLieu());
  EXPECT_EQ(loaded.GetDescription(), fact.GetDescription());
  EXPECT_EQ(QueryText("SELECT Titre FROM Histoire"), "L'appel du 18 juin");
}

TEST_F(KLibHistoryFactTest, ThumbnailIsStoredAndASaveWithoutOneErasesIt) {
  KLibHistoryFact fact(mDatabase.get(), 0, "");
  const unsigned char bytes[] = {0xFF, 0xD8, 0x00, 0x10, 0xFF, 0xD9};
  fact.SetVignetteData(bytes, sizeof bytes);
  ASSERT_TRUE(fact.Save());
  KLibHistoryFact loaded(mDatabase.get(), fact.GetCodeId(), "");
  ASSERT_EQ(loaded.GetVignetteSize(), sizeof bytes);
  EXPECT_EQ(std::vector<unsigned char>(loaded.GetVignetteData(), loaded.GetVignetteData() + sizeof bytes),
            std::vector<unsigned char>(bytes, bytes + sizeof bytes));
  loaded.SetVignetteData(nullptr, 0);
  loaded.Save();
  EXPECT_EQ(QueryText("SELECT Vignette FROM Histoire"), "<null>");
}

TEST_F(KLibHistoryFactTest, NewFactWithAKnownUUIDTakesThatRowWithoutWritingItsTexts) {
  KLibHistoryFact stored(mDatabase.get(), 0, "");
  stored.SetTitre("Original");
  const unsigned char oldBytes[] = {1, 2};
  stored.SetVignetteData(oldBytes, sizeof oldBytes);
  ASSERT_TRUE(stored.Save());

  KLibHistoryFact copy(mDatabase.get(), 0, "");
  copy.SetUUID(stored.GetUUID());
  copy.SetTitre("Copie");
  const unsigned char newBytes[] = {5, 6, 7};
  copy.SetVignetteData(newBytes, sizeof newBytes);
  EXPECT_FALSE(copy.Save());
  EXPECT_EQ(copy.GetCodeId(), stored.GetCodeId());
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM Histoire"), 1);
  EXPECT_EQ(QueryText("SELECT Titre FROM Histoire"), "Original");
  EXPECT_EQ(QueryInt("SELECT length(Vignette) FROM Histoire"), 3);
}

TEST_F(KLibHistoryFactTest, SavingAFactWhoseRowIsGoneWritesNothing) {
  KLibHistoryFact fact(mDatabase.get(), 0, "");
  fact.SetCodeId(4242);
  fact.SetTitre("Fantôme");
  EXPECT_FALSE(fact.Save());
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM Histoire"), 0);
  EXPECT_FALSE(fact.GetUUID().empty());
}

TEST_F(KLibHistoryFactTest, LoadMatchesTheLanguageWithoutCase) {
  const int codeId = SaveFact("Révolution");
  KLibHistoryFact upper(mDatabase.get(), codeId, "FR");
  EXPECT_EQ(upper.GetTitre(), "Révolution");
  EXPECT_EQ(upper.GetLanguage(), "fr");

  KLibHistoryFact other(mDatabase.get(), codeId, "en");
  EXPECT_EQ(other.GetCodeId(), codeId);
  EXPECT_EQ(other.GetTitre() + other.GetDateGed() + other.GetUUID(), "");
  EXPECT_EQ(other.GetLanguage(), "fr");

  // The query leaves a fact untouched when the row is in another language.
  KLibHistoryFact filled(mDatabase.get(), 0, "");
  filled.SetCodeId(codeId);
  filled.SetTitre("inchangé");
  KLibHistoryRequete(mDatabase.get(), false).LoadFact(filled, "en");
  EXPECT_EQ(filled.GetTitre(), "inchangé");
}

TEST_F(KLibHistoryFactTest, LoadByUUID) {
  const int codeId = SaveFact("Armistice", "11 NOV 1918", "en");
  const std::string uuid = QueryText("SELECT UUID FROM Histoire");
  KLibHistoryFact fact(mDatabase.get(), 0, "");
  fact.SetTitre("ancien");
  KLibHistoryRequete requete(mDatabase.get(), false);
  requete.LoadFactByUUID(uuid, fact);
  EXPECT_EQ(fact.GetCodeId(), codeId);
  EXPECT_EQ(fact.GetLanguage(), "en");
  EXPECT_EQ(fact.GetDateGed(), "11 NOV 1918");
  requete.LoadFactByUUID("no-such-uuid", fact);
  EXPECT_EQ(fact.GetCodeId(), 0);
  EXPECT_EQ(fact.GetTitre(), "");
  EXPECT_EQ(fact.GetLanguage(), "fr");
}

TEST_F(KLibHistoryFactTest, DeletingFactsAndTheirLinks) {
  const int a = SaveFact("A");
  const int b = SaveFact("B");
  const int c = SaveFact("C");
  const int categorie = SaveCategorie("Guerres");
  KLibHistoryRequete requete(mDatabase.get(), true);
  requete.AddLink(a, categorie);
  requete.AddLink(c, categorie);
  EXPECT_NO_THROW(requete.DeleteFacts({}));
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM Histoire"), 3);
  requete.DeleteFacts({a, b});
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM Histoire"), 1);
  EXPECT_EQ(QueryInt("SELECT Histoire FROM Liens"), c);
  requete.DeleteFact(c);
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM Histoire"), 0);
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM Liens"), 0);
}

TEST_F(KLibHistoryFactTest, CategoriesSaveLoadAndDelete) {
  KLibHistoryCategorie categorie(mDatabase.get(), 0, "");
  categorie.SetNom("Sciences d'hier");
  EXPECT_TRUE(categorie.Save());
  EXPECT_FALSE(categorie.Save());
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM Categorie"), 1);

  KLibHistoryCategorie loaded(mDatabase.get(), categorie.GetCodeId(), "FR");
  EXPECT_EQ(loaded.GetNom(), "Sciences d'hier");
  EXPECT_EQ(loaded.GetUUID(), categorie.GetUUID());

  KLibHistoryCategorie twin(mDatabase.get(), 0, "");
  twin.SetUUID(categorie.GetUUID());
  twin.SetNom("Autre");
  EXPECT_FALSE(twin.Save());
  EXPECT_EQ(twin.GetCodeId(), categorie.GetCodeId());

  KLibHistoryCategorie byUUID(mDatabase.get(), 0, "");
  KLibHistoryRequete requete(mDatabase.get(), false);
  requete.LoadCategorieByUUID(categorie.GetUUID(), byUUID);
  EXPECT_EQ(byUUID.GetNom(), "Sciences d'hier");
  requete.DeleteCategorie(categorie.GetCodeId());
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM Categorie"), 0);
}

TEST_F(KLibHistoryFactTest, LinksAreUniqueAndCategoriesOfAFactAreOrderedByName) {
  const int fact = SaveFact("Traité");
  const int zoo = SaveCategorie("Zoologie");
  const int eglise = SaveCategorie("Église");
  const int arts = SaveCategorie("Arts");
  KLibHistoryRequete requete(mDatabase.get(), true);
  for (const int categorie : {zoo, eglise, arts, zoo}) requete.AddLink(fact, categorie);
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM Liens"), 3);
  std::vector<std::pair<int, std::string>> categories = {{99, "stale"}};
  EXPECT_EQ(requete.GetCategoriesOfFact(fact, categories, ""), 3);
  const std::vector<std::pair<int, std::string>> expected = {{arts, "Arts"}, {eglise, "Église"}, {zoo, "Zoologie"}};
  EXPECT_EQ(categories, expected);
  requete.RemoveLink(fact, eglise);
  EXPECT_EQ(requete.GetCategoriesOfFact(fact, categories, "en"), 0);
  EXPECT_EQ(requete.GetCategoriesOfFact(fact, categories, ""), 2);
  // A link to a fact that does not exist is refused by the schema.
  EXPECT_THROW(requete.AddLink(fact + 100, arts), SQLiteException);
}

TEST_F(KLibHistoryFactTest, RethrowFlagDecidesWhetherSqlErrorsLeaveTheOperation) {
  const int codeId = SaveFact("Avant");
  {
    SQLiteStatement statement(mDatabase->GetConnexion());
    statement.Exec("DROP TABLE Liens");
    statement.Exec("DROP TABLE Histoire");
  }
  KLibHistoryFact fact(mDatabase.get(), 0, "");
  fact.SetCodeId(codeId);
  EXPECT_THROW(KLibHistoryRequete(mDatabase.get(), true).LoadFact(fact, ""), SQLiteException);
  EXPECT_NO_THROW(KLibHistoryRequete(mDatabase.get(), false).LoadFact(fact, ""));
  fact.SetTitre("Après");
  EXPECT_FALSE(fact.Save());
  EXPECT_EQ(fact.GetCodeId(), codeId);
}

TEST_F(KLibHistoryFactTest, ThumbnailExportWritesPrivateFilesAndKeepsTheLatestTwo) {
  KLibHistoryFact empty(mDatabase.get(), 0, "");
  EXPECT_EQ(empty.GetCheminImage(), "");

  KLibHistoryFact fact(mDatabase.get(), 0, "");
  const unsigned char bytes[] = {0xFF, 0xD8, 0x00, 0xFF, 0xD9};
  fact.SetVignetteData(bytes, sizeof bytes);
  const std::string prefix = "Media?urlFile=";
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i) {
    const std::string result = fact.GetCheminImage();
    ASSERT_EQ(result.compare(0, prefix.size(), prefix), 0) << result;
    paths.push_back(result.substr(prefix.size()));
  }
  EXPECT_NE(paths[1], paths[2]);
  EXPECT_FALSE(std::filesystem::exists(paths[0]));
  EXPECT_EQ(ReadFile(paths[1]), std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  EXPECT_EQ(ReadFile(paths[2]), std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  struct stat info {};
  ASSERT_EQ(::stat(paths[2].c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(std::filesystem::path(paths[2]).extension(), ".jpg");
}

struct KLibHistoryInstanceGuard {
  ~KLibHistoryInstanceGuard() { KLibHistoryDatabase::DeleteInstance(); }
};

TEST_F(KLibHistoryFactTest, SummaryIsPercentEncodedCompactJsonInOrder) {
  // The summary works on the session's single instance.
  KLibHistoryDatabase* instance = KLibHistoryDatabase::GetInstance(mSession.GetSession());
  const KLibHistoryInstanceGuard guard;
  ASSERT_TRUE(instance->Init(mFolder.Path(), "fr"));
  KLibHistoryFact fact(instance, 0, "");
  fact.SetTitre("Bastille");
  fact.SetDateGed("14 JUL 1789");
  fact.SetLieu("Paris");
  fact.SetDescription("a\r\nb\n\"c\"");
  fact.Save();
  KLibHistoryFact alone(instance, 0, "");
  alone.SetTitre("Seul");
  alone.Save();
  KLibHistoryRequete requete(instance, false);
  for (const char* nom : {"Révolution", "France"}) {
    KLibHistoryCategorie categorie(instance, 0, "");
    categorie.SetNom(nom);
    categorie.Save();
    requete.AddLink(fact.GetCodeId(), categorie.GetCodeId());
  }

  const std::string encoded = KLibHistoryFact::GetResumeFait(fact.GetCodeId(), mSession.GetSession());
  EXPECT_EQ(encoded.find_first_of("{\":"), std::string::npos);
  EXPECT_EQ(UrlDecode(encoded),
            "{\"FichierHisto\":\"France - Révolution\",\"CheminImage\":\"\",\"Fait_Titre\":\"Bastille\","
            "\"Fait_Date\":\"14.07.1789\",\"Fait_Lieu\":\"Paris\",\"Fait_Description\":\"a<br>b<br>\\\"c\\\"\"}");
  const std::string lone = UrlDecode(KLibHistoryFact::GetResumeFait(alone.GetCodeId(), mSession.GetSession()));
  EXPECT_NE(lone.find("\"FichierHisto\":\"\""), std::string::npos) << lone;
}
