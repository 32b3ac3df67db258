#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "KLibEvenementTestSupport.h"
#include "model/KLibNumerosSosa.h"
#include "queries/KLibRequeteNumerosSosa.h"

class KLibRequeteNumerosSosaTest : public KLibEvenementFileTest {
 protected:
  void Numero(int individu, int deCujus, const std::string& sosa, int generation = 0, bool multiple = false) {
    KLibNumerosSosa numero;
    numero.SetCodeIndividu(individu);
    numero.SetCodeDeCujus(deCujus);
    numero.SetSosaNumber(sosa);
    numero.SetGeneration(generation);
    numero.SetMultiple(multiple);
    KLibRequeteNumerosSosa(Db(), true).Save(numero);
  }
};

TEST_F(KLibRequeteNumerosSosaTest, SaveLoadAndOneRowPerPerson) {
  const int racine = AddPerson();
  const int autreRacine = AddPerson();
  const int ancetre = AddPerson();
  const std::string grand = "123456789012345678901234567890";
  Numero(ancetre, racine, grand, 97, true);

  KLibRequeteNumerosSosa requete(Db(), true);
  KLibNumerosSosa lu;
  lu.SetCodeIndividu(ancetre);
  lu.SetCodeDeCujus(racine);
  ASSERT_TRUE(requete.Load(lu));
  EXPECT_EQ(lu.GetSosaNumber(), grand);
  EXPECT_EQ(lu.GetGeneration(), 97);
  EXPECT_TRUE(lu.GetMultiple());
  EXPECT_TRUE(requete.IsCodeIndiInTable(ancetre));
  EXPECT_FALSE(requete.IsCodeIndiInTable(racine));

  // A second save, for another root, replaces the person's row.
  Numero(ancetre, autreRacine, "5", 2);
  EXPECT_EQ(Int("SELECT count(*) FROM NumerosSosa"), 1);
  KLibNumerosSosa absent;
  absent.SetCodeIndividu(ancetre);
  absent.SetCodeDeCujus(racine);
  absent.SetGeneration(4);
  EXPECT_FALSE(requete.Load(absent));
  EXPECT_EQ(absent.GetGeneration(), 4);  // left as it was
  EXPECT_EQ(absent.GetSosaNumber(), "0");
  EXPECT_EQ(requete.GetSosaOfIndividu(ancetre, autreRacine), std::make_pair(false, std::string("5")));
  EXPECT_EQ(requete.GetSosaOfIndividu(ancetre, racine), std::make_pair(false, std::string("0")));
  EXPECT_EQ(requete.GetPlusPetitSosaOfIndividu(ancetre, autreRacine), std::make_pair(false, std::string("5")));
  EXPECT_EQ(requete.CountOfDeCujus(autreRacine), 1);
  EXPECT_EQ(requete.CountOfDeCujus(racine), 0);

  requete.DeleteAll();
  EXPECT_EQ(Int("SELECT count(*) FROM NumerosSosa"), 0);
}

TEST_F(KLibRequeteNumerosSosaTest, NavigationFollowsNumericOrderWithinTheRoot) {
  const int racine = AddPerson();
  const int autreRacine = AddPerson();
  const int p1 = AddPerson(), p9 = AddPerson(), p10 = AddPerson(), p11 = AddPerson();
  const int p0 = AddPerson(), p100 = AddPerson(), autre = AddPerson();
  Numero(p1, racine, "1");
  Numero(p9, racine, "9");
  Numero(p10, racine, "10");
  Numero(p11, racine, "11");
  Numero(p0, racine, "0");
  Numero(autre, autreRacine, "10");
  Numero(p100, autreRacine, "100");

  KLibRequeteNumerosSosa requete(Db(), true);
  struct Cas {
    const char* numero;
    int attenduSuivant;
    int attenduPrecedent;
  };
  const Cas cas[] = {
      {"9", p10, p1},  // not "11", nor a text order where "10" comes before "9"
      {"10", p11, p9},
      {"1", p9, 0},  // "0" is never a previous number
      {"11", 0, p10},
      {"0", 0, 0},
      {"5", p9, p1},  // a number nobody holds
      {"99", 0, p11},  // other roots never answer
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.numero);
    EXPECT_EQ(requete.GetSosaSuivant(c.numero, racine), c.attenduSuivant);
    EXPECT_EQ(requete.GetSosaPrecedent(c.numero, racine), c.attenduPrecedent);
  }
  EXPECT_EQ(requete.GetIndividuBySosa("11"), p11);
  EXPECT_EQ(requete.GetIndividuBySosa("12"), 0);
}

TEST_F(KLibRequeteNumerosSosaTest, NumberTextsAreValuesNotSql) {
  const int racine = AddPerson();
  const int p = AddPerson();
  Numero(p, racine, "2");
  KLibRequeteNumerosSosa requete(Db(), true);
  EXPECT_EQ(requete.GetIndividuBySosa("2' OR '1'='1"), 0);
  EXPECT_EQ(requete.GetSosaSuivant("1' OR XrefDeCujus <> '", racine), 0);
  EXPECT_EQ(requete.GetIndividuBySosa("2"), p);
}

TEST_F(KLibRequeteNumerosSosaTest, UpdateColonnesOnOnePersonOrAll) {
  const int racine = AddPerson();
  const int a = AddPerson(), b = AddPerson();
  Numero(a, racine, "2", 1);
  Numero(b, racine, "3", 1);
  KLibRequeteNumerosSosa requete(Db(), true);
  KLibRequeteColumnMap colonnes;
  colonnes["Generation"] = KLib::KLibAnyObject(static_cast<int32_t>(7));
  colonnes["SosaNumStr"] = KLib::KLibAnyObject(std::string("x' , Generation = '9"));
  requete.UpdateColonnes("NumerosSosa", colonnes, a);
  EXPECT_EQ(Int("SELECT Generation FROM NumerosSosa WHERE XrefIndividu = " + std::to_string(a)), 7);
  EXPECT_EQ(Text("SELECT SosaNumStr FROM NumerosSosa WHERE XrefIndividu = " + std::to_string(a)),
            "x' , Generation = '9");
  EXPECT_EQ(Int("SELECT Generation FROM NumerosSosa WHERE XrefIndividu = " + std::to_string(b)), 1);

  KLibRequeteColumnMap multiple;
  multiple["Multiple"] = KLib::KLibAnyObject(true);
  requete.UpdateColonnes("NumerosSosa", multiple, 0);
  EXPECT_EQ(Int("SELECT count(*) FROM NumerosSosa WHERE Multiple = 1"), 2);
}

TEST_F(KLibRequeteNumerosSosaTest, FailuresGiveTheDefaults) {
  const int racine = AddPerson();
  Exec("DROP TABLE NumerosSosa");
  KLibRequeteNumerosSosa requete(Db(), false);
  KLibNumerosSosa numero;
  numero.SetCodeIndividu(racine);
  numero.SetCodeDeCujus(racine);
  numero.SetGeneration(3);
  EXPECT_FALSE(requete.Load(numero));
  EXPECT_EQ(numero.GetGeneration(), 3);
  requete.Save(numero);
  requete.DeleteAll();
  EXPECT_FALSE(requete.IsCodeIndiInTable(racine));
  EXPECT_EQ(requete.GetSosaOfIndividu(racine, racine), std::make_pair(false, std::string("0")));
  EXPECT_EQ(requete.GetSosaPrecedent("5", racine), 0);
  EXPECT_EQ(requete.GetSosaSuivant("5", racine), 0);
  EXPECT_EQ(requete.CountOfDeCujus(racine), 0);
  EXPECT_THROW(KLibRequeteNumerosSosa(Db(), true).Save(numero), SQLiteException);
  EXPECT_THROW(KLibRequeteNumerosSosa(Db(), true).CountOfDeCujus(racine), SQLiteException);
}
