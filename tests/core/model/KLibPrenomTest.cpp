// The first-name record and the first-name link: casing under the preference, adoption of a
// stored form by a new record, entry of a typed first name (re-casing keeps the row's note,
// group and sex), the formatting of first-names texts, and the link's insert and update.

#include <gtest/gtest.h>

#include <string>

#include "../queries/KLibRequeteTestSupport.h"
#include "model/KLibLienPrenom.h"
#include "model/KLibNote.h"
#include "model/KLibPrenom.h"
#include "session/KLibPrefsApp.h"

class KLibPrenomTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    SetCasse(2);
    mTestSession.GetPrefs()->SetPreference("0", "kPrefsExceptionPrenomActive");
  }
  void SetCasse(int mode) { mTestSession.GetPrefs()->SetPreferenceInt(mode, "kPrefsCassePrenom"); }
  // A saved first-name row holding exactly text with the given user flag.
  int Store(const std::string& text, bool byUser) {
    Exec("INSERT INTO Prenoms ( Prenom, PrenomUCD, UppercaseByUser, DateModification ) VALUES ( '" + text +
         "', upper('" + text + "'), " + (byUser ? "1" : "0") + ", '2001-01-01 00:00:00' )");
    return Int("SELECT max(CodeID) FROM Prenoms");
  }
  int CountPrenoms() { return Int("SELECT count(*) FROM Prenoms"); }
};

TEST_F(KLibPrenomTest, SaveTakesTheCasingPreference) {
  KLibPrenom jean(Db(), 0);
  jean.SetPrenom("jean");
  ASSERT_TRUE(jean.Save());
  EXPECT_EQ(Text("SELECT Prenom || '/' || PrenomUCD FROM Prenoms"), "Jean/JEAN");

  SetCasse(1);
  KLibPrenom marie(Db(), 0);
  marie.SetPrenom("marie-hélène");
  marie.SetSexeDefaut(eSexeFeminin);
  ASSERT_TRUE(marie.Save());
  const KLibPrenom back(Db(), marie.GetCodeId());
  EXPECT_EQ(back.GetPrenom(), "MARIE-HÉLÈNE");
  EXPECT_EQ(back.GetPrenomUCD(), "MARIE-HELENE");
  EXPECT_EQ(back.GetSexeDefaut(), eSexeFeminin);
  EXPECT_FALSE(back.GetUpperCaseByUser());
  EXPECT_EQ(back.GetXrefNote(), 0);
  EXPECT_EQ(back.GetXrefRattachement(), 0);
  EXPECT_FALSE(back.GetDateCreation().empty());
}

TEST_F(KLibPrenomTest, DoubleQuotesLeaveOnlyTheSearchForm) {
  SetCasse(0);
  KLibPrenom usual(Db(), 0);
  usual.SetPrenom("\"Jo\"");
  ASSERT_TRUE(usual.Save());
  EXPECT_EQ(Text("SELECT Prenom || '/' || PrenomUCD FROM Prenoms"), "\"Jo\"/JO");
}

TEST_F(KLibPrenomTest, ANewRecordAdoptsTheStoredForm) {
  Store("Jean", false);
  KLibPrenom typed(Db(), 0);
  typed.SetPrenom("JEAN");
  SetCasse(1);
  EXPECT_EQ(typed.GetPrenomAvecCasse(), "JEAN") << "the preference form of the stored Jean";
  EXPECT_EQ(typed.GetPrenom(), "Jean");
  EXPECT_FALSE(typed.GetUpperCaseByUser());

  // A record with a CodeID never looks the text up.
  KLibPrenom loaded(Db(), 0);
  loaded.SetCodeId(99);
  loaded.SetPrenom("JEAN");
  SetCasse(0);
  EXPECT_EQ(loaded.GetPrenomAvecCasse(), "JEAN");
}

TEST_F(KLibPrenomTest, TypingAStoredFirstNameInAnotherCaseFromANewRecordWritesNothing) {
  const int id = Store("Jean", false);
  KLibPrenom typed(Db(), 0);
  typed.ChangePrenomAndUppercaseByUserWithSaisie(" JEAN ");
  EXPECT_EQ(typed.GetCodeId(), id);
  EXPECT_EQ(typed.GetPrenom(), "Jean");
  EXPECT_FALSE(typed.GetUpperCaseByUser());
  EXPECT_EQ(Text("SELECT Prenom || '/' || DateModification FROM Prenoms"), "Jean/2001-01-01 00:00:00");
  EXPECT_EQ(CountPrenoms(), 1);
}

TEST_F(KLibPrenomTest, TypingANewCasingForALoadedRecordRewritesTheRow) {
  const int id = Store("Mcleod", false);
  KLibPrenom loaded(Db(), id);
  loaded.ChangePrenomAndUppercaseByUserWithSaisie("McLeod");
  EXPECT_TRUE(loaded.GetUpperCaseByUser());
  EXPECT_EQ(loaded.GetCodeId(), id);
  EXPECT_EQ(Text("SELECT Prenom || '/' || UppercaseByUser FROM Prenoms"), "McLeod/1");
  EXPECT_EQ(CountPrenoms(), 1);
}

TEST_F(KLibPrenomTest, TypingANewFirstNameCreatesIt) {
  KLibPrenom typed(Db(), 0);
  typed.ChangePrenomAndUppercaseByUserWithSaisie("Anne-Sophie");
  ASSERT_GT(typed.GetCodeId(), 0);
  EXPECT_FALSE(typed.GetUpperCaseByUser()) << "typed in the preference's form";

  // Any other casing is the user's own and is stored as typed.
  KLibPrenom own(Db(), 0);
  own.ChangePrenomAndUppercaseByUserWithSaisie("deLphine");
  ASSERT_GT(own.GetCodeId(), typed.GetCodeId());
  EXPECT_TRUE(own.GetUpperCaseByUser());
  EXPECT_EQ(Text("SELECT group_concat(Prenom || '/' || UppercaseByUser, ' ') FROM Prenoms"),
            "Anne-Sophie/0 deLphine/1");
}

TEST_F(KLibPrenomTest, RecasingFromAFreshRecordKeepsTheNoteGroupAndSex) {
  const int head = Store("jean", false);  // stored as typed while the preference was 0
  const int member = Store("Jehan", false);
  KLibNote note(Db(), 0);
  note.SetTexte("patron saint");
  ASSERT_TRUE(note.Save());
  Exec("UPDATE Prenoms SET XrefRattachementPrenom = " + std::to_string(head) + ", DateCreation = '1999-01-01 00:00:00'");
  Exec("UPDATE Prenoms SET SexeDefaut = 109, XrefNote = " + std::to_string(note.GetCodeId()) +
       " WHERE CodeID = " + std::to_string(head));

  // With the preference at 2 the stored "jean" shows as "Jean": typing "jean" is the user's
  // own casing, and the row is rewritten from a record that was never loaded.
  KLibPrenom typed(Db(), 0);
  typed.ChangePrenomAndUppercaseByUserWithSaisie("jean");
  ASSERT_EQ(typed.GetCodeId(), head);
  const KLibPrenom back(Db(), head);
  EXPECT_EQ(back.GetPrenom(), "jean");
  EXPECT_TRUE(back.GetUpperCaseByUser());
  EXPECT_EQ(back.GetXrefNote(), note.GetCodeId());
  EXPECT_EQ(back.GetXrefRattachement(), head);
  EXPECT_EQ(back.GetSexeDefaut(), eSexeMasculin);
  EXPECT_EQ(back.GetDateCreation().substr(0, 4), "1999");
  EXPECT_EQ(KLibPrenom(Db(), member).GetXrefRattachement(), head);
}

TEST_F(KLibPrenomTest, IndexAndDumpOfTheDefaultSex) {
  const struct {
    EKLibSexe sexe;
    int index;
  } cases[] = {{eSexeMasculin, 0}, {eSexeFeminin, 1}, {eSexeIndetermine, 2}, {static_cast<EKLibSexe>('x'), 2}};
  for (const auto& c : cases) {
    KLibPrenom prenom(Db(), 0);
    prenom.SetSexeDefaut(c.sexe);
    EXPECT_EQ(prenom.IndexSexeDefaut(), c.index) << static_cast<int>(c.sexe);
  }
  KLibPrenom prenom(Db(), 0);
  prenom.SetPrenom("Luc");
  EXPECT_EQ(prenom.StrDump(), "------------\nmCodeID : 0\nmPrenom : Luc\nmUppercaseByUser : 0\n------------\n");
}

TEST_F(KLibPrenomTest, FormatsAFirstNamesText) {
  Store("Pierre", false);
  const struct {
    const char* text;
    int form;
    const char* expected;
  } cases[] = {
      {"jean pierre (dit Pierrot) marie", 0, "Jean Pierre (dit Pierrot) Marie"},
      {"jean pierre (dit Pierrot) marie", 1, "Jean"},
      {"jean pierre (dit Pierrot) marie", 2, "Jean"},
      {"jean pierre (dit Pierrot) marie", 3, "Jean P. (dit Pierrot) m."},
      {"jean, \"paul\" louis", 0, "Jean, \"Paul\" Louis"},
      {"jean, \"paul\" louis", 3, "Jean, p. l."},
      {"(l'aîné) jean", 0, "(l'aîné) Jean"},
      {"jean (sans fin", 0, "Jean (sans fin"},
      {"", 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KLibPrenom::StrPrenomsForme(Db(), c.text, c.form), c.expected) << c.text << " form " << c.form;
}

TEST_F(KLibPrenomTest, FormattingAppliesTheFirstNameExceptions) {
  mTestSession.GetPrefs()->SetPreference("1", "kPrefsExceptionPrenomActive");
  EXPECT_EQ(KLibPrenom::StrPrenomsForme(Db(), "JEAN DIT PIERRE", 0), "Jean dit Pierre");
  // With the initials an exception word is dropped, the blanks around it stay.
  EXPECT_EQ(KLibPrenom::StrPrenomsForme(Db(), "JEAN DIT PIERRE", 3), "Jean  P.");
}

// ---------------------------------------------------------------------------------------------
// First-name links

TEST_F(KLibPrenomTest, LinkIsInsertedThenUpdatedInPlace) {
  Exec("INSERT INTO Individus ( CodeID ) VALUES ( 7 )");
  const int prenom = Store("Paul", false);

  KLibLienPrenom lien(Db(), 0);
  lien.SetXrefIndividu(7);
  lien.SetXrefPrenom(prenom);
  ASSERT_TRUE(lien.Save());
  const int id = lien.GetCodeId();
  ASSERT_GT(id, 0);

  lien.SetUsuel(true);
  ASSERT_TRUE(lien.Save());
  EXPECT_EQ(lien.GetCodeId(), id);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensPrenoms"), 1);

  const KLibLienPrenom back(Db(), id);
  EXPECT_EQ(back.GetXrefIndividu(), 7);
  EXPECT_EQ(back.GetXrefPrenom(), prenom);
  EXPECT_TRUE(back.GetUsuel());
  EXPECT_FALSE(back.GetDateCreation().empty());

  // A link whose row is missing is created under its CodeID.
  KLibLienPrenom orphan(Db(), 0);
  orphan.SetCodeId(500);
  orphan.SetXrefIndividu(7);
  ASSERT_TRUE(orphan.Save());
  EXPECT_EQ(Int("SELECT XrefIndividu FROM LiensPrenoms WHERE CodeID = 500 AND XrefPrenom IS NULL"), 7);
}

TEST_F(KLibPrenomTest, FailedLinkInsertKeepsTheRecordWithoutCodeId) {
  const int prenom = Store("Paul", false);
  KLibLienPrenom lien(Db(), 0);
  lien.SetXrefIndividu(12345);  // no such person: the foreign key refuses the row
  lien.SetXrefPrenom(prenom);
  EXPECT_FALSE(lien.Save());
  EXPECT_EQ(lien.GetCodeId(), 0);
}

TEST_F(KLibPrenomTest, DatesKeepTheirValueAcrossLoadAndSave) {
  KLibRequeteTestTimeZone zone("Europe/Paris");
  Exec("INSERT INTO Individus ( CodeID ) VALUES ( 3 )");
  const int prenom = Store("Paul", false);
  Exec("UPDATE Prenoms SET DateCreation = '2020-01-15 08:30:00'");
  KLibPrenom loaded(Db(), prenom);
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(Text("SELECT DateCreation FROM Prenoms"), "2020-01-15 08:30:00");

  KLibLienPrenom lien(Db(), 0);
  lien.SetXrefIndividu(3);
  lien.SetXrefPrenom(prenom);
  ASSERT_TRUE(lien.Save());
  Exec("UPDATE LiensPrenoms SET DateCreation = '2020-01-15 08:30:00'");
  KLibLienPrenom back(Db(), lien.GetCodeId());
  ASSERT_TRUE(back.Save());
  EXPECT_EQ(Text("SELECT DateCreation FROM LiensPrenoms"), "2020-01-15 08:30:00");
}
