// Postal addresses: round trip of the record, detection of an identical address, the links to
// persons and the living persons of an address.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "model/KLibAdresse.h"
#include "model/KLibNote.h"
#include "queries/KLibRequeteAdresse.h"

class KLibRequeteAdresseTest : public KLibEvenementFileTest {
 protected:
  // An address whose twenty texts are all set from a prefix.
  KLibAdresse Complete(const std::string& prefix) {
    KLibAdresse adresse(Db());
    adresse.SetNomsIndividus(prefix + "Noms");
    adresse.SetAdresse1(prefix + "A1");
    adresse.SetAdresse2(prefix + "A2");
    adresse.SetCodePostal(prefix + "CP");
    adresse.SetVille(prefix + "Ville");
    adresse.SetPays(prefix + "Pays");
    adresse.SetDepartement(prefix + "Dep");
    adresse.SetAdresse1bis(prefix + "A1b");
    adresse.SetAdresse2bis(prefix + "A2b");
    adresse.SetCodePostalbis(prefix + "CPb");
    adresse.SetVillebis(prefix + "Villeb");
    adresse.SetPaysbis(prefix + "Paysb");
    adresse.SetDepartementbis(prefix + "Depb");
    adresse.SetTel(prefix + "Tel");
    adresse.SetFax(prefix + "Fax");
    adresse.SetEmail(prefix + "Mail");
    adresse.SetEmail2(prefix + "Mail2");
    adresse.SetPageWeb(prefix + "Web");
    adresse.SetTelPro(prefix + "TelPro");
    adresse.SetTelPortable(prefix + "TelPort");
    return adresse;
  }
  // A person whose main birth is dated, and who is presumed living when born recently.
  int PersonBorn(const std::string& dateGed, bool withDeath = false) {
    const int person = AddPerson();
    const auto birth = AddEvent(person, kEvtBIRT, dateGed);
    SQLiteStatement statement(Db());
    statement.Sql("UPDATE Individus SET XrefMainEventNaissance = ?, MainEventNaissanceTri = ? WHERE CodeID = ?");
    statement.BindInt(1, birth->GetCodeId());
    statement.BindDouble(2, birth->GetDateTri());
    statement.BindInt(3, person);
    statement.ExecuteAndFinalize();
    if (withDeath) {
      const auto death = AddEvent(person, kEvtDEAT, "");
      Exec("UPDATE Individus SET XrefMainEventDeces = " + std::to_string(death->GetCodeId()) +
           " WHERE CodeID = " + std::to_string(person));
    }
    return person;
  }
};

TEST_F(KLibRequeteAdresseTest, RoundTripOfEveryField) {
  const KLibAdresse nouvelle(Db());
  EXPECT_TRUE(nouvelle.GetPrivate());
  EXPECT_FALSE(nouvelle.GetAdresse2Activee());

  KLibAdresse adresse = Complete("l'");
  adresse.SetPrivate(false);
  KLibNote note(Db(), 0);
  note.SetNotePlain("Porte bleue");
  ASSERT_TRUE(note.Save());
  adresse.SetXrefNote(note.GetCodeId());
  ASSERT_TRUE(adresse.Save());
  const int id = adresse.GetCodeId();
  ASSERT_GT(id, 0);

  const KLibAdresse back(Db(), id);
  EXPECT_EQ(back.GetCodeId(), id);
  EXPECT_EQ(back.GetNomsIndividus(), "l'Noms");
  EXPECT_EQ(back.GetAdresse1(), "l'A1");
  EXPECT_EQ(back.GetAdresse2(), "l'A2");
  EXPECT_EQ(back.GetCodePostal(), "l'CP");
  EXPECT_EQ(back.GetVille(), "l'Ville");
  EXPECT_EQ(back.GetPays(), "l'Pays");
  EXPECT_EQ(back.GetDepartement(), "l'Dep");
  EXPECT_EQ(back.GetAdresse1bis(), "l'A1b");
  EXPECT_EQ(back.GetAdresse2bis(), "l'A2b");
  EXPECT_EQ(back.GetCodePostalbis(), "l'CPb");
  EXPECT_EQ(back.GetVillebis(), "l'Villeb");
  EXPECT_EQ(back.GetPaysbis(), "l'Paysb");
  EXPECT_EQ(back.GetDepartementbis(), "l'Depb");
  EXPECT_EQ(back.GetTel(), "l'Tel");
  EXPECT_EQ(back.GetFax(), "l'Fax");
  EXPECT_EQ(back.GetEmail(), "l'Mail");
  EXPECT_EQ(back.GetEmail2(), "l'Mail2");
  EXPECT_EQ(back.GetPageWeb(), "l'Web");
  EXPECT_EQ(back.GetTelPro(), "l'TelPro");
  EXPECT_EQ(back.GetTelPortable(), "l'TelPort");
  EXPECT_FALSE(back.GetPrivate());
  EXPECT_FALSE(back.GetAdresse2Activee());
  EXPECT_EQ(back.GetXrefNote(), note.GetCodeId());
  EXPECT_FALSE(back.GetDateCreation().empty());

  // An update keeps the row; a note id of 0 is stored as NULL; the second address keeps its
  // texts whatever the flag.
  KLibAdresse changed(Db(), id);
  changed.SetXrefNote(0);
  changed.SetAdresse2Activee(true);
  ASSERT_TRUE(changed.Save());
  EXPECT_EQ(changed.GetCodeId(), id);
  EXPECT_EQ(Int("SELECT count(*) FROM Adresses"), 1);
  EXPECT_EQ(Int("SELECT XrefNote IS NULL FROM Adresses"), 1);
  EXPECT_TRUE(KLibAdresse(Db(), id).GetAdresse2Activee());
  EXPECT_EQ(KLibAdresse(Db(), id).GetVillebis(), "l'Villeb");

  // A code id without row: a private, empty address carrying that code id.
  const KLibAdresse missing(Db(), 999);
  EXPECT_EQ(missing.GetCodeId(), 999);
  EXPECT_TRUE(missing.GetPrivate());
  EXPECT_EQ(missing.GetVille(), "");

  KLibRequeteAdresse requete(Db(), false);
  ASSERT_TRUE(requete.Delete(id));
  EXPECT_EQ(Int("SELECT count(*) FROM Adresses"), 0);
}

TEST_F(KLibRequeteAdresseTest, IdenticalAddresses) {
  KLibAdresse first = Complete("x");
  first.SetPrivate(true);
  ASSERT_TRUE(first.Save());
  KLibAdresse second = Complete("x");
  second.SetPrivate(false);  // the flags do not count
  KLibRequeteAdresse requete(Db(), false);
  EXPECT_EQ(requete.FindAdresseIdentique(second), first.GetCodeId());
  // Never the address itself.
  EXPECT_EQ(requete.FindAdresseIdentique(first), 0);

  KLibAdresse casse = Complete("x");
  casse.SetVille("xville");  // one letter in another case
  EXPECT_EQ(requete.FindAdresseIdentique(casse), 0);

  // A NULL text never matches, not even an empty one.
  KLibAdresse sansFax = Complete("y");
  sansFax.SetFax("");
  ASSERT_TRUE(sansFax.Save());
  Exec("UPDATE Adresses SET Fax = NULL WHERE CodeID = " + std::to_string(sansFax.GetCodeId()));
  KLibAdresse pareille = Complete("y");
  pareille.SetFax("");
  EXPECT_EQ(requete.FindAdresseIdentique(pareille), 0);
}

TEST_F(KLibRequeteAdresseTest, LinksToPersons) {
  KLibRequeteAdresse requete(Db(), false);
  KLibAdresse a(Db());
  KLibAdresse b(Db());
  ASSERT_TRUE(a.Save());
  ASSERT_TRUE(b.Save());
  const int p7 = AddPerson();
  const int p9 = AddPerson();
  const int p12 = AddPerson();
  ASSERT_TRUE(requete.AddLienIndividu(a.GetCodeId(), p7));
  ASSERT_TRUE(requete.AddLienIndividu(a.GetCodeId(), p12));
  ASSERT_TRUE(requete.AddLienIndividu(b.GetCodeId(), p12));
  ASSERT_TRUE(requete.AddLienIndividu(b.GetCodeId(), p9));
  // A link made twice is written once.
  ASSERT_TRUE(requete.AddLienIndividu(a.GetCodeId(), p7));

  std::vector<int> ids{42};
  requete.GetIndividusOfAdresse(a.GetCodeId(), ids);
  EXPECT_EQ(ids, (std::vector<int>{p7, p12}));
  EXPECT_EQ(requete.CountLiensAdresse(a.GetCodeId()), 2);
  EXPECT_EQ(requete.GetAdresseOfIndividu(p7), a.GetCodeId());
  EXPECT_EQ(requete.GetAdresseOfIndividu(AddPerson()), 0);
  EXPECT_EQ(requete.GetAdresseCommune(0, p7), a.GetCodeId());
  EXPECT_EQ(requete.GetAdresseCommune(p9, 0), b.GetCodeId());
  EXPECT_EQ(requete.GetAdresseCommune(p9, p12), b.GetCodeId());
  EXPECT_EQ(requete.GetAdresseCommune(p12, p9), b.GetCodeId());
  EXPECT_EQ(requete.GetAdresseCommune(p7, p9), 0);

  Exec("INSERT INTO Taches ( Titre ) VALUES ( 'Écrire' )");
  const int tache = LastId();
  Exec("INSERT INTO LiensTachesAdresses ( XrefTache, XrefAdresse ) VALUES ( " + std::to_string(tache) + ", " +
       std::to_string(a.GetCodeId()) + " )");
  requete.GetTachesOfAdresse(a.GetCodeId(), ids);
  EXPECT_EQ(ids, std::vector<int>{tache});

  // Every address of person 7 goes to person 9; other links stay.
  ASSERT_TRUE(requete.ReplaceIndividu(p7, p9));
  requete.GetIndividusOfAdresse(a.GetCodeId(), ids);
  EXPECT_EQ(ids, (std::vector<int>{p9, p12}));
  requete.GetIndividusOfAdresse(b.GetCodeId(), ids);
  EXPECT_EQ(ids, (std::vector<int>{p12, p9}));

  ASSERT_TRUE(requete.DeleteLienIndividu(a.GetCodeId(), p9));
  EXPECT_EQ(requete.CountLiensAdresse(a.GetCodeId()), 1);
  ASSERT_TRUE(requete.DeleteLiensAdresse(b.GetCodeId()));
  EXPECT_EQ(requete.CountLiensAdresse(b.GetCodeId()), 0);
}

TEST_F(KLibRequeteAdresseTest, LivingPersonsOfAnAddress) {
  KLibRequeteAdresse requete(Db(), false);
  KLibAdresse vide(Db());
  ASSERT_TRUE(vide.Save());
  EXPECT_TRUE(requete.HasNoIndividuVivant(vide.GetCodeId()));
  EXPECT_FALSE(requete.HasIndividuNonVivant(vide.GetCodeId()));

  KLibAdresse maison(Db());
  ASSERT_TRUE(maison.Save());
  const int vivant = PersonBorn("1 JAN 2000");
  ASSERT_TRUE(requete.AddLienIndividu(maison.GetCodeId(), vivant));
  EXPECT_FALSE(requete.HasNoIndividuVivant(maison.GetCodeId()));
  EXPECT_FALSE(requete.HasIndividuNonVivant(maison.GetCodeId()));

  const int decede = PersonBorn("1 JAN 2001", true);
  ASSERT_TRUE(requete.AddLienIndividu(maison.GetCodeId(), decede));
  EXPECT_FALSE(requete.HasNoIndividuVivant(maison.GetCodeId()));
  EXPECT_TRUE(requete.HasIndividuNonVivant(maison.GetCodeId()));

  KLibAdresse ancienne(Db());
  ASSERT_TRUE(ancienne.Save());
  ASSERT_TRUE(requete.AddLienIndividu(ancienne.GetCodeId(), PersonBorn("1 JAN 1700")));
  EXPECT_TRUE(requete.HasNoIndividuVivant(ancienne.GetCodeId()));
  EXPECT_TRUE(requete.HasIndividuNonVivant(ancienne.GetCodeId()));
}

// A failed move of the links of a person reaches no caller, even with the forward flag: the
// answer is false and the links stay.
TEST_F(KLibRequeteAdresseTest, AFailedReplacementOfAPersonIsDropped) {
  KLibAdresse adresse(Db());
  ASSERT_TRUE(adresse.Save());
  const int avant = AddPerson();
  const int apres = AddPerson();
  KLibRequeteAdresse requete(Db(), true);
  ASSERT_TRUE(requete.AddLienIndividu(adresse.GetCodeId(), avant));
  // The new person does not exist: the foreign key refuses the update.
  bool answer = true;
  EXPECT_NO_THROW(answer = requete.ReplaceIndividu(avant, apres + 100));
  EXPECT_FALSE(answer);
  std::vector<int> ids;
  requete.GetIndividusOfAdresse(adresse.GetCodeId(), ids);
  EXPECT_EQ(ids, std::vector<int>{avant});
}
