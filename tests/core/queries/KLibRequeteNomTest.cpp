// The surname query: one row per sort key, lookups, deletion and its variant groups,
// replacement, the persons of surnames, the particle table and surname lists in one text.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KLibRequeteTestSupport.h"
#include "model/KLibNom.h"
#include "queries/KLibRequeteNom.h"
#include "session/KLibPrefsApp.h"

class KLibRequeteNomTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    mTestSession.GetPrefs()->SetPreferenceInt(1, "kPrefsCasseNom");
    mTestSession.GetPrefs()->SetPreference("0", "kPrefsExceptionNomActive");
  }
  int CheckAndSave(const std::string& text) {
    KLibNom nom(Db(), 0);
    nom.SetNom(text);
    KLibRequeteNom requete(Db(), false);
    return requete.CheckAndSave(nom);
  }
  // A person of that sex bearing the surnames, in order.
  void Person(int id, char sexe, const std::vector<int>& noms) {
    Exec("INSERT INTO Individus ( CodeID, Sexe ) VALUES ( " + std::to_string(id) + ", " +
         std::to_string(static_cast<int>(sexe)) + " )");
    for (size_t i = 0; i < noms.size(); ++i)
      Exec("INSERT INTO LiensIndividuNom ( XrefIndividu, XrefNom, Ordre ) VALUES ( " + std::to_string(id) + ", " +
           std::to_string(noms[i]) + ", " + std::to_string(i) + " )");
  }
  // An alternate name of a person bearing that surname.
  void AlternateName(int id, int person, int nom) {
    Exec("INSERT INTO AlternateNames ( CodeID, XrefIndividu ) VALUES ( " + std::to_string(id) + ", " +
         std::to_string(person) + " )");
    Exec("INSERT INTO LiensAlternateNameNom ( XrefAlternateName, XrefNom ) VALUES ( " + std::to_string(id) + ", " +
         std::to_string(nom) + " )");
  }
  int Rattachement(int id) {
    return Int("SELECT ifnull(XrefRattachementNom, 0) FROM Noms WHERE CodeID = " + std::to_string(id));
  }
  void Group(int head, const std::vector<int>& members) {
    for (int id : members)
      Exec("UPDATE Noms SET XrefRattachementNom = " + std::to_string(head) + " WHERE CodeID = " + std::to_string(id));
  }
};

TEST_F(KLibRequeteNomTest, OneRowPerSortKey) {
  const int valvert = CheckAndSave("de Valvert");
  EXPECT_GT(valvert, 0);
  EXPECT_EQ(CheckAndSave("de VALVERT"), valvert);
  EXPECT_EQ(CheckAndSave("  de   valvert "), valvert);
  EXPECT_NE(CheckAndSave("De Valvert"), valvert) << "a particle counts with its case";
  const int lefevre = CheckAndSave("Lefevre");
  EXPECT_NE(CheckAndSave("Lefèvre"), lefevre) << "accents separate two surnames";
  EXPECT_EQ(CheckAndSave("LEFEVRE"), lefevre);
  EXPECT_EQ(Int("SELECT count(*) FROM Noms"), 4);
  EXPECT_EQ(Text("SELECT Nom FROM Noms WHERE CodeID = " + std::to_string(valvert)), "de VALVERT");
}

TEST_F(KLibRequeteNomTest, FindsAKeyStoredWithoutTheParticleSpace) {
  Exec("INSERT INTO Noms ( Nom, NomTri ) VALUES ( 'de Valvert', 'VALVERT' || char(9) || 'VALVERT' || char(9) || 'de' )");
  const int stored = Int("SELECT max(CodeID) FROM Noms");
  KLibNom nom(Db(), 0);
  nom.SetNom(" de Valvert ");
  KLibRequeteNom requete(Db(), false);
  EXPECT_EQ(requete.FindNom(nom), stored);
  EXPECT_EQ(nom.GetNom(), "de Valvert") << "the record keeps its normalised text";
  EXPECT_EQ(requete.FindNomTri("nothing"), 0);
}

TEST_F(KLibRequeteNomTest, LoadsByPositionOrByColumnName) {
  const int id = CheckAndSave("d'Ambrun");
  Exec("UPDATE Noms SET XrefRattachementNom = CodeID, UppercaseByUser = 1");
  KLibRequeteNom requete(Db(), false);
  for (int byName = 0; byName < 2; ++byName) {
    KLibNom nom(Db(), 0);
    nom.SetCodeId(id);
    if (byName)
      requete.LoadAllColumns(nom);
    else
      requete.Load(nom);
    EXPECT_EQ(nom.GetNom(), "d'AMBRUN");
    EXPECT_EQ(nom.GetNomTri(), "AMBRUN\tAMBRUN\td'");
    EXPECT_EQ(nom.GetNomUCD(), "D AMBRUN");
    EXPECT_EQ(nom.GetXrefRattachement(), id);
    EXPECT_TRUE(nom.GetUpperCaseByUser());
    EXPECT_EQ(nom.GetDateCreation().size(), 19u);
  }
}

TEST_F(KLibRequeteNomTest, DeletingKeepsNoBrokenGroup) {
  // Head of three: every other surname leaves the group.
  const int a = CheckAndSave("Lenoir"), b = CheckAndSave("Le Noir"), c = CheckAndSave("Lenoyr");
  Group(a, {a, b, c});
  KLibRequeteNom requete(Db(), false);
  EXPECT_TRUE(requete.Delete(a));
  EXPECT_EQ(Rattachement(b), 0);
  EXPECT_EQ(Rattachement(c), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE CodeID = " + std::to_string(a)), 0);

  // One of two: the other leaves the group.
  const int d = CheckAndSave("Durand"), e = CheckAndSave("Durant");
  Group(d, {d, e});
  EXPECT_TRUE(requete.Delete(e));
  EXPECT_EQ(Rattachement(d), 0);

  // A member of three: the others stay grouped.
  const int f = CheckAndSave("Martin"), g = CheckAndSave("Martyn"), h = CheckAndSave("Marten");
  Group(f, {f, g, h});
  EXPECT_TRUE(requete.Delete(h));
  EXPECT_EQ(Rattachement(f), f);
  EXPECT_EQ(Rattachement(g), f);
}

TEST_F(KLibRequeteNomTest, PersonsOfASurname) {
  const int dupont = CheckAndSave("Dupont"), durand = CheckAndSave("Durand"), unused = CheckAndSave("Orphan");
  Person(1, 'm', {dupont});
  Person(2, 'f', {dupont, durand});
  Person(3, '?', {durand, dupont});
  Person(4, 'm', {durand});
  AlternateName(10, 4, dupont);
  AlternateName(11, 2, dupont);
  KLibRequeteNom requete(Db(), false);

  std::vector<int> out = {99};
  requete.GetIndividusOfNom(dupont, out, 63, false);
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
  requete.GetIndividusOfNom(dupont, out, 63, true);
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4}));
  requete.GetIndividusOfNom(dupont, out, 'f', true);
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, (std::vector<int>{2, 3})) << "women and undetermined, never men";

  EXPECT_EQ(requete.CountIndividusOfNom(dupont), 4);
  EXPECT_EQ(requete.CountIndividusOfNom(unused), 0);
  std::vector<int> links = requete.GetIndividusOfNoms({dupont, durand});
  EXPECT_EQ(links.size(), 6u) << "one entry per link";
  EXPECT_TRUE(requete.GetIndividusOfNoms({}).empty());

  EXPECT_EQ(requete.GetNomPlusFrequent({}), std::make_pair(dupont, 3));
  EXPECT_EQ(requete.GetNomPlusFrequent({3, 4}), std::make_pair(durand, 2));

  requete.GetNomsOrphelins(out);
  EXPECT_EQ(out, std::vector<int>{unused});
  requete.DeleteUnused();
  EXPECT_EQ(Int("SELECT count(*) FROM Noms"), 2);
}

TEST_F(KLibRequeteNomTest, PersonsByInitials) {
  const int a = CheckAndSave("Albert"), b = CheckAndSave("Bernard"), m = CheckAndSave("de Martel");
  const int z = CheckAndSave("Zola");
  Person(5, 'm', {z});
  Person(3, 'm', {m});
  Person(1, 'm', {a});
  Person(2, 'f', {b, m});
  KLibRequeteNom requete(Db(), false);
  std::vector<int> out;
  requete.GetIndividusOfInitiales(out, "B", "M");
  EXPECT_EQ(out, (std::vector<int>{2, 3})) << "de Martel sorts under M";
  requete.GetIndividusOfInitiales(out, "A", "Z");
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 5}));
}

TEST_F(KLibRequeteNomTest, ReplaceMovesEveryLinkAndDeletesTheFirst) {
  const int from = CheckAndSave("Dupond"), to = CheckAndSave("Dupont");
  Person(1, 'm', {from});
  AlternateName(10, 1, from);
  KLibNom fromNom(Db(), from), toNom(Db(), to);
  KLibRequeteNom requete(Db(), false);
  EXPECT_TRUE(requete.ReplaceNom(fromNom, toNom));
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE CodeID = " + std::to_string(from)), 0);
  EXPECT_EQ(Int("SELECT XrefNom FROM LiensIndividuNom WHERE XrefIndividu = 1"), to);
  EXPECT_EQ(Int("SELECT XrefNom FROM LiensAlternateNameNom WHERE XrefAlternateName = 10"), to);
}

TEST_F(KLibRequeteNomTest, RecasingASurnameRefreshesItsPersons) {
  const int id = CheckAndSave("Dupont");
  Person(1, 'm', {id});
  KLibNom nom(Db(), id);
  nom.SetNom("DuPont");
  nom.SetUpperCaseByUser(true);
  ASSERT_TRUE(nom.Save());
  EXPECT_EQ(Text("SELECT Noms FROM Individus WHERE CodeID = 1"), "DuPont");
  EXPECT_EQ(Text("SELECT NomsUCD FROM Individus WHERE CodeID = 1"), "DUPONT");
}

TEST_F(KLibRequeteNomTest, UpdateAllNomTriRewritesStaleKeys) {
  const int id = CheckAndSave("de Valvert");
  Exec("UPDATE Noms SET NomTri = 'stale'");
  KLibRequeteNom requete(Db(), false);
  requete.UpdateAllNomTri();
  EXPECT_EQ(Text("SELECT NomTri FROM Noms WHERE CodeID = " + std::to_string(id)), "VALVERT\tVALVERT\tde ");
}

TEST_F(KLibRequeteNomTest, ParticleTable) {
  const std::vector<std::string> particules = KLibRequeteNom::GetParticules();
  ASSERT_EQ(particules.size(), 43u);
  EXPECT_EQ(particules[0], "af ");
  EXPECT_EQ(particules[22], "zu ");
  EXPECT_EQ(particules[23], "1\t");
  EXPECT_EQ(particules[42], "44444\t");
  // Every particle that begins like a later one is the longer of the two.
  for (size_t i = 0; i < particules.size(); ++i)
    for (size_t j = i + 1; j < particules.size(); ++j)
      EXPECT_NE(particules[j].rfind(particules[i], 0), 0u) << particules[j] << " stands after " << particules[i];

  KLibRequeteNom requete(Db(), false);
  EXPECT_TRUE(requete.SaveParticules({"de ", "d'", "van "}));
  EXPECT_EQ(Text("SELECT Value FROM Informations WHERE Key = 'Particules'"), "de ,d',van ");
  KLibNom nom(Db(), 0);
  nom.SetNom("le Roux");
  EXPECT_EQ(nom.GetParticuleSeparee(), "") << "the stored list never changes the splitting";
}

TEST_F(KLibRequeteNomTest, SurnameListsInOneText) {
  const struct {
    const char* text;
    bool withSlash;
    const char* formatted;
    int count;
  } cases[] = {
      {"A / / B /", true, "A / B", 2},
      {"a/b", false, "A B", 2},
      {"de la fontaine/martin", true, "de LA FONTAINE / MARTIN", 2},
      {"", true, "", 0},
      {"/", true, "", 0},
      {"  seul  ", false, "SEUL", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KLibRequeteNom::StrNomsFormat(c.text, c.withSlash, Db(), false), c.formatted) << c.text;
    EXPECT_EQ(KLibRequeteNom::CountNoms(c.text, Db()), c.count) << c.text;
  }
  EXPECT_EQ(KLibRequeteNom::StrNomsFormat("mcDonald/o'hara", true, Db(), true), "mcDonald / o'hara");
}

TEST_F(KLibRequeteNomTest, FailuresFollowThePolicy) {
  Exec("DROP TABLE LiensAlternateNameNom");
  KLibRequeteNom quiet(Db(), false);
  EXPECT_EQ(quiet.CountIndividusOfNom(1), 0);
  KLibRequeteNom loud(Db(), true);
  EXPECT_THROW(loud.CountIndividusOfNom(1), SQLiteException);

  // A surname whose links cannot all be moved is kept, with every link it had.
  const int from = CheckAndSave("Dupond"), to = CheckAndSave("Dupont");
  Person(1, 'm', {from});
  KLibNom fromNom(Db(), from), toNom(Db(), to);
  EXPECT_FALSE(quiet.ReplaceNom(fromNom, toNom));
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE CodeID = " + std::to_string(from)), 1);
  EXPECT_EQ(Int("SELECT XrefNom FROM LiensIndividuNom WHERE XrefIndividu = 1"), from);
}
