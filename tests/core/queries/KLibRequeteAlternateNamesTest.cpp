// The alternate-names query: first-name links rewritten from the first-names text, surname
// links in order, lookups, link copies between files, default sexes of first names, merging
// two persons' alternate names, the rewriting of first-names texts on a replacement, and the
// loads by id and by person.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLibAlternateNameTestSupport.h"
#include "model/KLibPrenom.h"
#include "queries/KLibRequeteAlternateNames.h"
#include "queries/KLibRequetePrenoms.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class KLibRequeteAlternateNamesTest : public KLibAlternateNameFileTest {
 protected:
  std::vector<int> Ids(const std::string& sql) {
    std::vector<int> ids;
    SQLiteStatement statement(Db());
    statement.ArrayOfCodeID_TRV(&ids, sql);
    return ids;
  }
  void Resave(int alternate, const std::string& prenoms) {
    KLibAlternateName alternateName(Db(), alternate);
    alternateName.SetPrenoms(prenoms);
    ASSERT_TRUE(alternateName.Save());
  }
};

TEST_F(KLibRequeteAlternateNamesTest, FirstNameLinksFollowTheFirstNamesText) {
  const int alternate = AddAlternateName(AddPerson(), "Jean \"Marie\" (Louis)");
  EXPECT_THAT(Liens(alternate), ElementsAre("Jean:0", "Marie:1"));
  const int marieLink =
      Int("SELECT l.CodeID FROM LiensAlternateNamesPrenoms l JOIN Prenoms p ON p.CodeID = "
          "l.XrefPrenom WHERE p.Prenom = 'Marie'");

  // Quotes moved: Jean gets a new usual link, Marie keeps her link and its mark.
  Resave(alternate, "\"Jean\" Marie");
  EXPECT_THAT(Liens(alternate), ElementsAre("Marie:1", "Jean:1"));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensAlternateNamesPrenoms WHERE CodeID = " + std::to_string(marieLink)), 1);

  // A first name dropped from the text loses its link; the first-name row stays.
  Resave(alternate, "Marie");
  EXPECT_THAT(Liens(alternate), ElementsAre("Marie:1"));
  EXPECT_EQ(Int("SELECT count(*) FROM Prenoms WHERE Prenom = 'Jean'"), 1);
  Resave(alternate, "");
  EXPECT_THAT(Liens(alternate), IsEmpty());
}

TEST_F(KLibRequeteAlternateNamesTest, WordSeparatorsOfTheFirstNamesText) {
  const int person = AddPerson();
  // Typographic quotes only separate; commas, braces and brackets too.
  EXPECT_THAT(Liens(AddAlternateName(person,
                                     "\xE2\x80\x9C"
                                     "Anne\xE2\x80\x9D,Lise{Rose}[Eve]")),
              ElementsAre("Anne:0", "Lise:0", "Rose:0", "Eve:0"));
  // Empty quotes make no first name.
  EXPECT_THAT(Liens(AddAlternateName(person, "\"\" Paul")), ElementsAre("Paul:0"));
}

TEST_F(KLibRequeteAlternateNamesTest, CapitalisationExceptionWordsAreNeverLinked) {
  const int person = AddPerson();
  EXPECT_THAT(Liens(AddAlternateName(person, "Jean dit Pierre")), ElementsAre("Jean:0", "dit:0", "Pierre:0"));
  Prefs()->SetPreference("1", "kPrefsExceptionPrenomActive");
  EXPECT_THAT(Liens(AddAlternateName(person, "Jean dit Pierre")), ElementsAre("Jean:0", "Pierre:0"));
}

TEST_F(KLibRequeteAlternateNamesTest, NewFirstNamesTakeThePersonsSex) {
  const int woman = AddPerson('f');
  KLibPrenom known(Db(), 0);
  known.SetPrenom("Claude");
  known.SetSexeDefaut(eSexeMasculin);
  ASSERT_TRUE(known.Save());

  AddAlternateName(woman, "Zaïa Claude");
  EXPECT_EQ(Int("SELECT SexeDefaut FROM Prenoms WHERE Prenom = 'Zaïa'"), 'f');
  EXPECT_EQ(Int("SELECT SexeDefaut FROM Prenoms WHERE Prenom = 'Claude'"), 'm');
  EXPECT_EQ(Int("SELECT count(*) FROM Prenoms WHERE Prenom = 'Claude'"), 1);  // found, not created again

  // Once the sex is known, first names without one take it.
  const int person = AddPerson('?');
  AddAlternateName(person, "Quiterie");
  EXPECT_EQ(Int("SELECT SexeDefaut FROM Prenoms WHERE Prenom = 'Quiterie'"), '?');
  KLibRequeteAlternateNames requete(Db(), true);
  requete.SetSexeDefautPrenoms(person, eSexeIndetermine);
  EXPECT_EQ(Int("SELECT SexeDefaut FROM Prenoms WHERE Prenom = 'Quiterie'"), '?');
  requete.SetSexeDefautPrenoms(person, eSexeFeminin);
  EXPECT_EQ(Int("SELECT SexeDefaut FROM Prenoms WHERE Prenom = 'Quiterie'"), 'f');
  EXPECT_EQ(Int("SELECT SexeDefaut FROM Prenoms WHERE Prenom = 'Claude'"), 'm');
}

TEST_F(KLibRequeteAlternateNamesTest, SurnameLinksKeepTheGivenOrderAndRepeats) {
  const int alternate = AddAlternateName(AddPerson(), "Jo");
  Exec("INSERT INTO Noms ( CodeID, Nom ) VALUES ( 3, 'Trois' ), ( 7, 'Sept' )");
  KLibRequeteAlternateNames requete(Db(), true);
  requete.SetNoms({7, 3, 7}, alternate);
  EXPECT_THAT(NomsLies(alternate), ElementsAre("Sept@0", "Trois@1", "Sept@2"));

  std::vector<int> out{99};
  requete.GetNoms(out, alternate);  // appended
  EXPECT_THAT(out, ElementsAre(99, 7, 3, 7));
  requete.GetAlternateNamesOfNom(out, 3);
  EXPECT_THAT(out, ElementsAre(alternate));
  requete.SetNoms({}, alternate);
  EXPECT_THAT(NomsLies(alternate), IsEmpty());
}

TEST_F(KLibRequeteAlternateNamesTest, LookupsByPersonFirstNameAndType) {
  const int person = AddPerson();
  const int other = AddPerson();
  const int a = AddAlternateName(person, "Jean", "", eAlternateNameOther);
  const int b = AddAlternateName(person, "Paul", "", eAlternateNameBirth);
  const int c = AddAlternateName(other, "Jean");
  KLibRequeteAlternateNames requete(Db(), true);

  std::vector<int> ids;
  requete.GetAlternateNamesOfIndividu(ids, person);
  EXPECT_THAT(ids, UnorderedElementsAre(a, b));
  requete.GetAllAlternateNames(ids);
  EXPECT_THAT(ids, UnorderedElementsAre(a, b, c));
  requete.GetAlternateNamesOfPrenom(ids, Int("SELECT CodeID FROM Prenoms WHERE Prenom = 'Jean'"));
  EXPECT_THAT(ids, UnorderedElementsAre(a, c));

  std::vector<KLibAlternateName> records;
  requete.LoadOfIndividu(records, person);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].GetXRefIndividu(), person);

  // No free text in the file: the type list is empty (a type-5 name without text counts not).
  std::vector<std::string> texts{"x"};
  EXPECT_EQ(requete.GetTypeStrings(texts), 0);
  EXPECT_THAT(texts, IsEmpty());
  Exec("UPDATE AlternateNames SET TypeString = 'Zorro' WHERE CodeID = " + std::to_string(a));
  Exec("UPDATE AlternateNames SET TypeString = 'Ignored' WHERE CodeID = " + std::to_string(b));
  EXPECT_EQ(requete.GetTypeStrings(texts), 1);
  EXPECT_THAT(texts, ElementsAre("Zorro"));

  requete.DeleteOfIndividu(person);
  requete.GetAllAlternateNames(ids);
  EXPECT_THAT(ids, ElementsAre(c));
  EXPECT_TRUE(requete.Delete(c));
  requete.GetAllAlternateNames(ids);
  EXPECT_THAT(ids, IsEmpty());
}

TEST_F(KLibRequeteAlternateNamesTest, FirstNameLinksCopiedWithTheirStoredDates) {
  const int alternate = AddAlternateName(AddPerson(), "\"Jean\"");
  KLibRequeteAlternateNames requete(Db(), true);
  std::vector<int> links;
  requete.GetLiensPrenoms(links, alternate);
  ASSERT_EQ(links.size(), 1u);
  Exec("UPDATE LiensAlternateNamesPrenoms SET DateCreation = '1999-01-02 03:04:05'");
  KLibLienAlternateNamePrenom lien = requete.LoadLienPrenom(links[0]);
  EXPECT_EQ(lien.DateCreation, "1999-01-02 03:04:05");
  EXPECT_TRUE(lien.Usuel);
  EXPECT_EQ(lien.XrefAlternateName, alternate);

  // Into another file under the same identifier, then updated in place.
  KLibTestSession otherSession;
  std::unique_ptr<KLibDatabaseFiler> otherFile(KLibDatabaseFiler::CreateMemoryDB(otherSession.GetSession()));
  ASSERT_NE(otherFile, nullptr);
  SQLiteStatement(otherFile.get()).SqlStatement("PRAGMA foreign_keys = OFF");
  KLibRequeteAlternateNames other(otherFile.get(), true);
  ASSERT_TRUE(other.SaveLienPrenom(lien));
  lien.Usuel = false;
  ASSERT_TRUE(other.SaveLienPrenom(lien));
  const KLibLienAlternateNamePrenom copy = other.LoadLienPrenom(lien.CodeID);
  EXPECT_EQ(copy.DateCreation, "1999-01-02 03:04:05");
  EXPECT_EQ(copy.XrefPrenom, lien.XrefPrenom);
  EXPECT_FALSE(copy.Usuel);
  EXPECT_EQ(SQLiteStatement(otherFile.get()).FirstValueInt("SELECT count(*) FROM LiensAlternateNamesPrenoms", -1), 1);
  otherFile->CloseDatabase();
}

TEST_F(KLibRequeteAlternateNamesTest, MergeCopiesTheMissingNamesThenDropsTheMergedOnes) {
  const int kept = AddPerson();
  const int merged = AddPerson();
  AddAlternateName(kept, "Jean", "Dupont / Durand");
  AddAlternateName(merged, "Jean", "Dupont / Durand");  // same: not copied
  const int differentOrder = AddAlternateName(merged, "Jean", "Durand / Dupont");
  KLibAlternateName nickname(Db(), AddAlternateName(merged, "Paul", "Martin"));
  nickname.SetSurnom("Popol");
  ASSERT_TRUE(nickname.Save());

  KLibRequeteAlternateNames requete(Db(), true);
  requete.MergeAlternateNames(kept, merged);
  std::vector<KLibAlternateName> names;
  requete.LoadOfIndividu(names, kept);
  std::vector<std::string> texts;
  for (const KLibAlternateName& name : names)
    texts.push_back(name.StrNom(true) + "|" + name.GetPrenoms() + "|" + name.GetSurnom());
  EXPECT_THAT(texts, UnorderedElementsAre("Dupont / Durand|Jean|", "Durand / Dupont|Jean|", "Martin|Paul|Popol"));
  std::vector<int> left;
  requete.GetAlternateNamesOfIndividu(left, merged);
  EXPECT_THAT(left, IsEmpty());
  EXPECT_EQ(Int("SELECT count(*) FROM AlternateNames WHERE CodeID = " + std::to_string(differentOrder)), 0);
}

TEST_F(KLibRequeteAlternateNamesTest, ReplacingAFirstNameRewritesTheAlternateNames) {
  const int alternate = AddAlternateName(AddPerson(), "Jehan Pierre (Jehan)");
  KLibPrenom old(Db(), Int("SELECT CodeID FROM Prenoms WHERE Prenom = 'Jehan'"));
  KLibPrenom replacement(Db(), 0);
  replacement.SetPrenom("Jean");
  ASSERT_TRUE(replacement.Save());

  KLibRequetePrenoms(Db(), true).ReplacePrenom(&old, &replacement);
  KLibAlternateName rewritten(Db(), alternate);
  EXPECT_EQ(rewritten.GetPrenoms(), "Jean Pierre (Jehan)");
  EXPECT_THAT(Liens(alternate), UnorderedElementsAre("Jean:0", "Pierre:0"));
  EXPECT_EQ(Int("SELECT count(*) FROM Prenoms WHERE Prenom = 'Jehan'"), 0);
}

TEST_F(KLibRequeteAlternateNamesTest, LoadsTheRowOfTheGivenIdAndAFailedListReadEmptiesTheList) {
  const int person = AddPerson();
  const int first = AddAlternateName(person, "Jean");
  const int second = AddAlternateName(person, "Paul");
  KLibRequeteAlternateNames requete(Db(), false);
  // The id given, not the record's own CodeID, names the row.
  KLibAlternateName record(Db(), first);
  requete.Load(&record, second);
  EXPECT_EQ(record.GetCodeId(), second);
  EXPECT_EQ(record.GetPrenoms(), "Paul");
  requete.Load(&record, 404);
  EXPECT_EQ(record.GetCodeId(), second) << "no row: the record stays as it was";

  std::vector<KLibAlternateName> records{record};
  Exec("ALTER TABLE AlternateNames RENAME TO AlternateNamesAway");
  requete.LoadOfIndividu(records, person);
  EXPECT_THAT(records, IsEmpty());
}
