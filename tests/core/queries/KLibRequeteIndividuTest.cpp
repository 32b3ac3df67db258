// The person query: masked loads, the insert and upsert with the full-text row, timestamps,
// the person lists, delete, surname and first-name links, unions and partners, completion
// lists with literal wildcards, and the event lookups of a person.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KLibRequeteTestSupport.h"
#include "dates/KLibDate.h"
#include "database/KLibEvenementTypes.h"
#include "model/KLibIndividu.h"
#include "queries/KLibRequeteIndividu.h"
#include "session/KLibDigest.h"
#include "session/KLibSession.h"
#include "sqlite/SQLiteException.h"

class KLibRequeteIndividuTest : public KLibRequeteFileTest {
 protected:
  void SetUp() override {
    KLibRequeteFileTest::SetUp();
    Db()->EndInit("");
  }
  KLibSession* Session() { return mTestSession.GetSession(); }
  int LastId() { return Int("SELECT last_insert_rowid()"); }
  std::string Id(int id) { return std::to_string(id); }

  // A person row made directly (prenoms, sexe, birth sort key).
  int AddPerson(const std::string& prenoms, int sexe = '?') {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Individus ( Prenoms, Sexe ) VALUES ( ?, ? )");
    statement.BindString(1, prenoms);
    statement.BindInt(2, sexe);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  int AddChild(int pere, int mere, int unionParents) {
    const int id = AddPerson("Enfant");
    Exec("UPDATE Individus SET XrefPere = " + Ref(pere) + ", XrefMere = " + Ref(mere) +
         ", XrefUnionParents = " + Ref(unionParents) + " WHERE CodeID = " + Id(id));
    return id;
  }
  static std::string Ref(int id) { return id == 0 ? "NULL" : std::to_string(id); }
  int AddUnion(int epoux, int epouse) {
    Exec("INSERT INTO Unions ( XrefEpoux, XrefEpouse ) VALUES ( " + Ref(epoux) + ", " + Ref(epouse) + " )");
    return LastId();
  }
  int AddEvent(int type, const std::string& dateGed, int personOwner, int unionOwner = 0, int lieu = 0) {
    SQLiteStatement statement(Db());
    statement.Sql(
        "INSERT INTO Evenements ( EventType, DateGed, DateTri, XrefIndividuProprio, XrefUnionProprio, XrefLieu ) "
        "VALUES ( ?, ?, ?, ?, ?, ? )");
    statement.BindInt(1, type);
    statement.BindString(2, dateGed);
    statement.BindDouble(3, KLibDate::ComputeDateTri(Session(), dateGed, ""));
    if (personOwner != 0) statement.BindInt(4, personOwner); else statement.BindNull(4);
    if (unionOwner != 0) statement.BindInt(5, unionOwner); else statement.BindNull(5);
    if (lieu != 0) statement.BindInt(6, lieu); else statement.BindNull(6);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  void SetMainBirth(int person, int event) {
    ASSERT_TRUE(KLibRequeteIndividu(Db(), true).SetXrefMainEventNaissance(person, event));
  }
  std::vector<int> Ids(const std::string& sql) {
    std::vector<int> ids;
    SQLiteStatement statement(Db());
    statement.Sql(sql);
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    return ids;
  }
  double Tri(const std::string& dateGed) { return KLibDate::ComputeDateTri(Session(), dateGed, ""); }
};

// ---- Loads ----

TEST_F(KLibRequeteIndividuTest, MaskedLoadReadsOnlyTheMaskedColumns) {
  const int id = AddPerson("Jean", 'm');
  const int naissance = AddEvent(kEvtBIRT, "1850", id);
  const int deces = AddEvent(kEvtDEAT, "1900", id);
  Exec("UPDATE Individus SET XrefMainEventNaissance = " + Id(naissance) + ", XrefMainEventDeces = " + Id(deces) +
       " WHERE CodeID = " + Id(id));
  KLibRequeteIndividu requete(Db(), true);

  KLibIndividuFields sexe(Db());
  sexe.SetCodeId(id);
  requete.LoadFields(sexe, KLibIndividuMask().set(kIndiFieldSexe));
  EXPECT_EQ(sexe.GetMask(), KLibIndividuMask().set(kIndiFieldSexe));
  EXPECT_EQ(sexe.GetSexe(), eSexeMasculin);
  EXPECT_EQ(Db()->CountCachedStatements("SELECT CodeID,Sexe FROM Individus WHERE CodeID = ?"), 1u);

  KLibIndividuFields events(Db());
  events.SetCodeId(id);
  requete.LoadFields(events, KLibIndividuMask().set(kIndiFieldXrefMainEventNaissance).set(kIndiFieldXrefMainEventDeces));
  EXPECT_EQ(events.GetXrefMainEventNaissance(), naissance);
  EXPECT_EQ(events.GetXrefMainEventDeces(), deces);
  EXPECT_EQ(Db()->CountCachedStatements(
                "SELECT CodeID,XrefMainEventDeces,XrefMainEventNaissance FROM Individus WHERE CodeID = ?"),
            1u);

  // The whole load leaves out the counts and the surname texts, yet sets the full mask.
  const int epouse = AddPerson("Anne", 'f');
  AddUnion(id, epouse);
  Exec("UPDATE Individus SET Noms = 'Martin' WHERE CodeID = " + Id(id));
  ASSERT_EQ(Int("SELECT NombreUnions FROM Individus WHERE CodeID = " + Id(id)), 1);
  KLibIndividuFields whole(Db());
  whole.SetCodeId(id);
  requete.Load(whole);
  EXPECT_EQ(whole.GetMask(), KLibIndividuFields::MaskAll());
  EXPECT_EQ(whole.GetNombreUnions(), 0);
  EXPECT_EQ(whole.GetNoms(), "");
  EXPECT_EQ(whole.GetPrenoms(), "Jean");
  EXPECT_EQ(whole.GetMainEventDecesTri(), Tri("1900"));
}

// ---- Saves ----

TEST_F(KLibRequeteIndividuTest, InsertAndUpsertKeepTheFullTextRow) {
  KLibRequeteIndividu requete(Db(), true);
  KLibIndividu nouveau(Db(), 0);
  nouveau.SetPrenomsUCD("JEAN");
  ASSERT_TRUE(requete.Save(nouveau));
  ASSERT_GT(nouveau.GetCodeId(), 0);
  EXPECT_EQ(Text("SELECT PrenomsUCD FROM IndividusFullText WHERE XrefIndividu = " + Id(nouveau.GetCodeId())), "JEAN");
  EXPECT_EQ(Int("SELECT XrefPere IS NULL FROM Individus WHERE CodeID = " + Id(nouveau.GetCodeId())), 1);

  KLibIndividu impose(Db(), 0);
  impose.SetCodeId(57);
  impose.SetPrenomsUCD("PAUL");
  ASSERT_TRUE(requete.Save(impose));
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE CodeID = 57"), 1);
  impose.SetPrenomsUCD("PIERRE");
  ASSERT_TRUE(requete.Save(impose));
  EXPECT_EQ(Int("SELECT count(*) FROM IndividusFullText WHERE XrefIndividu = 57"), 1);
  EXPECT_EQ(Text("SELECT PrenomsUCD FROM IndividusFullText WHERE XrefIndividu = 57"), "PIERRE");
  EXPECT_EQ(Text("SELECT PrenomsUCD FROM Individus WHERE CodeID = 57"), "PIERRE");
}

TEST_F(KLibRequeteIndividuTest, WithoutAConnectionRecordOperationsAnswerTheirDefaults) {
  // Even with the rethrow flag: nothing is read or written, nothing is raised.
  KLibRequeteIndividu closed(nullptr, true);
  KLibIndividuFields record(Db());
  record.SetCodeId(5);
  EXPECT_FALSE(closed.Save(record));
  record.SetCodeId(0);
  EXPECT_FALSE(closed.SaveInsert(record));
  EXPECT_EQ(record.GetCodeId(), 0);
  closed.LoadFields(record, KLibIndividuMask().set(kIndiFieldSexe));
  EXPECT_EQ(record.GetMask(), KLibIndividuMask().set(kIndiFieldSexe));
  closed.Load(record);
  EXPECT_EQ(record.GetMask(), KLibIndividuFields::MaskAll());
  EXPECT_EQ(closed.GetSexe(5), '?');
  EXPECT_EQ(closed.GetFirstDateTri(5), kIndividuDateTriAbsente);
  EXPECT_EQ(Int("SELECT count(*) FROM Individus"), 0);
}

TEST_F(KLibRequeteIndividuTest, FullTextRowsAreKeyedByCodeIdAndUnkeyedRowsStillFollowTheirPerson) {
  KLibRequeteIndividu requete(Db(), true);
  // A saved person's row sits under its CodeID.
  KLibIndividu nouveau(Db(), 0);
  nouveau.SetPrenoms("Jean");
  ASSERT_TRUE(nouveau.Save());
  EXPECT_EQ(Int("SELECT rowid FROM IndividusFullText WHERE XrefIndividu = " + Id(nouveau.GetCodeId())),
            nouveau.GetCodeId());

  // A row written under another rowid (an older file) is updated, then deleted, with its person.
  const int ancien = AddPerson("Luc", 'm');
  Exec("INSERT INTO IndividusFullText ( rowid, XrefIndividu, PrenomsUCD, ProfessionUCD ) VALUES ( " +
       Id(ancien + 1000) + ", " + Id(ancien) + ", 'OLD', '' )");
  KLibIndividu luc(Db(), ancien);
  luc.SetPrenoms("Lucien");
  ASSERT_TRUE(luc.Save());
  EXPECT_EQ(Text("SELECT group_concat(PrenomsUCD) FROM IndividusFullText WHERE XrefIndividu = " + Id(ancien)),
            "LUCIEN");
  EXPECT_EQ(Int("SELECT XrefIndividu FROM IndividusFullText WHERE PrenomsUCD MATCH 'LUCIEN'"), ancien);
  EXPECT_TRUE(requete.Delete(ancien));
  EXPECT_EQ(Int("SELECT count(*) FROM IndividusFullText WHERE XrefIndividu = " + Id(ancien)), 0);

  // A rowid already taken by another person's row: that row stays, the new one gets its own.
  Exec("INSERT INTO IndividusFullText ( rowid, XrefIndividu, PrenomsUCD, ProfessionUCD ) VALUES ( 77, 999, "
       "'OTHER', '' )");
  KLibIndividu impose(Db(), 0);
  impose.SetCodeId(77);
  impose.SetPrenomsUCD("PAUL");
  ASSERT_TRUE(requete.Save(impose));
  EXPECT_EQ(Text("SELECT group_concat(PrenomsUCD) FROM IndividusFullText WHERE XrefIndividu = 77"), "PAUL");
  EXPECT_EQ(Text("SELECT PrenomsUCD FROM IndividusFullText WHERE XrefIndividu = 999"), "OTHER");
  impose.SetPrenomsUCD("PIERRE");
  ASSERT_TRUE(requete.Save(impose));
  EXPECT_EQ(Text("SELECT group_concat(PrenomsUCD) FROM IndividusFullText WHERE XrefIndividu = 77"), "PIERRE");
  EXPECT_EQ(Text("SELECT PrenomsUCD FROM IndividusFullText WHERE XrefIndividu = 999"), "OTHER");
}

TEST_F(KLibRequeteIndividuTest, ModificationDateFollowsTheConnectionSetting) {
  KLibRequeteTestTimeZone zone("XST-5");
  KLibRequeteIndividu requete(Db(), true);
  KLibIndividu person(Db(), 0);
  ASSERT_TRUE(requete.Save(person));
  const std::string id = Id(person.GetCodeId());
  person.SetDateCreation("2000-01-01 10:00:00");
  person.SetDateModification("2000-01-02 10:00:00");

  // Stamped with the current time while the connection keeps modification dates.
  ASSERT_TRUE(Db()->IsModificationDateUpdateEnabled());
  ASSERT_TRUE(requete.Save(person));
  EXPECT_EQ(Text("SELECT DateCreation FROM Individus WHERE CodeID = " + id), "2000-01-01 05:00:00");
  EXPECT_EQ(Int("SELECT DateModification > '2020' FROM Individus WHERE CodeID = " + id), 1);

  // A record without a creation date of its own keeps the stored one.
  Exec("UPDATE Individus SET DateCreation = '1999-09-09 09:09:09' WHERE CodeID = " + id);
  KLibIndividu nouveau(Db(), 0);
  nouveau.SetCodeId(person.GetCodeId());
  ASSERT_TRUE(requete.Save(nouveau));
  EXPECT_EQ(Text("SELECT DateCreation FROM Individus WHERE CodeID = " + id), "1999-09-09 09:09:09");

  // The record's own date, in UTC, otherwise; the current time for an empty one.
  Db()->DisableDateMajTriggers();
  ASSERT_TRUE(requete.Save(person));
  EXPECT_EQ(Text("SELECT DateModification FROM Individus WHERE CodeID = " + id), "2000-01-02 05:00:00");
  person.SetDateModification("");
  ASSERT_TRUE(requete.Save(person));
  EXPECT_EQ(Int("SELECT DateModification > '2020' FROM Individus WHERE CodeID = " + id), 1);
}

// ---- Lists and delete ----

TEST_F(KLibRequeteIndividuTest, PersonListsInTheirOrders) {
  for (const char* prenoms : {"C", "A", "B"}) AddPerson(prenoms);
  Exec("UPDATE Individus SET NomTri = Prenoms, PrenomsUCD = Prenoms");
  Exec("UPDATE Individus SET DateModification = '2001-01-01' WHERE Prenoms = 'A'");
  Exec("UPDATE Individus SET DateModification = '2003-01-01' WHERE Prenoms = 'B'");
  Exec("UPDATE Individus SET DateModification = '2002-01-01' WHERE Prenoms = 'C'");
  const int a = Int("SELECT CodeID FROM Individus WHERE Prenoms = 'A'");
  const int b = Int("SELECT CodeID FROM Individus WHERE Prenoms = 'B'");
  const int c = Int("SELECT CodeID FROM Individus WHERE Prenoms = 'C'");
  Exec("UPDATE Individus SET MainEventNaissanceTri = 5.0 WHERE CodeID = " + Id(c));
  KLibRequeteIndividu requete(Db(), true);
  std::vector<int> ids{99};
  requete.GetIndividus(ids, {}, eOrdreIndividusNom);
  EXPECT_EQ(ids, (std::vector<int>{a, b, c}));
  requete.GetIndividus(ids, {}, eOrdreIndividusNaissance);
  EXPECT_EQ(ids, (std::vector<int>{c, a, b}));
  requete.GetIndividus(ids, {{kREQUETE_OPTION_LIMIT, "2"}}, eOrdreIndividusModification);
  EXPECT_EQ(ids, (std::vector<int>{b, c}));

  // Only a count may stand as the limit.
  KLibRequeteIndividu silencieuse(Db(), false);
  silencieuse.GetIndividus(ids, {{kREQUETE_OPTION_LIMIT, "1; DELETE FROM Individus"}}, eOrdreIndividusAucun);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(Int("SELECT count(*) FROM Individus"), 3);
  EXPECT_THROW(requete.GetIndividus(ids, {{kREQUETE_OPTION_LIMIT, "-1"}}, eOrdreIndividusAucun), SQLiteException);

  EXPECT_EQ(requete.GetSexe(a), '?');
  EXPECT_EQ(requete.GetSexe(123456), 63);
}

TEST_F(KLibRequeteIndividuTest, DeleteTakesTheUnionsAlongAndKeepsTheOtherParent) {
  const int mari = AddPerson("Paul", 'm');
  const int femme1 = AddPerson("Anne", 'f');
  const int femme2 = AddPerson("Marie", 'f');
  const int union1 = AddUnion(mari, femme1);
  const int union2 = AddUnion(mari, femme2);
  const int enfant1 = AddChild(mari, femme1, union1);
  const int enfant2 = AddChild(mari, femme2, union2);
  KLibIndividu saved(Db(), mari);
  ASSERT_TRUE(saved.Save());  // gives the full-text row
  KLibRequeteIndividu requete(Db(), true);
  EXPECT_TRUE(requete.Delete(mari));
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE CodeID = " + Id(mari)), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM IndividusFullText WHERE XrefIndividu = " + Id(mari)), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE CodeID IN (" + Id(union1) + "," + Id(union2) + ")"), 0);
  EXPECT_EQ(Int("SELECT XrefMere FROM Individus WHERE CodeID = " + Id(enfant1)), femme1);
  EXPECT_EQ(Int("SELECT XrefMere FROM Individus WHERE CodeID = " + Id(enfant2)), femme2);
  EXPECT_EQ(Int("SELECT XrefPere IS NULL FROM Individus WHERE CodeID = " + Id(enfant2)), 1);

  // The only child of a single-parent union takes that union with it.
  const int seule = AddPerson("Jeanne", 'f');
  const int monoParentale = AddUnion(0, seule);
  const int enfant = AddChild(0, seule, monoParentale);
  EXPECT_TRUE(requete.Delete(enfant));
  EXPECT_EQ(Int("SELECT count(*) FROM Unions WHERE CodeID = " + Id(monoParentale)), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE CodeID = " + Id(seule)), 1);
}

// ---- Surnames and first names ----

TEST_F(KLibRequeteIndividuTest, SurnameLinksAreRewrittenWhole) {
  const int id = AddPerson("Jean");
  Exec("INSERT INTO Noms ( CodeID, Nom ) VALUES ( 31, 'Martin' ), ( 7, 'Dupont' )");
  KLibRequeteIndividu requete(Db(), false);
  ASSERT_TRUE(requete.SetNoms({31, 7}, id));
  EXPECT_EQ(Ids("SELECT Ordre FROM LiensIndividuNom WHERE XrefIndividu = " + Id(id) + " ORDER BY XrefNom DESC"),
            (std::vector<int>{0, 1}));
  std::vector<int> noms{5};
  requete.GetNoms(noms, id);
  EXPECT_EQ(noms, (std::vector<int>{5, 31, 7}));  // appended

  // A failure half-way leaves the former links.
  EXPECT_FALSE(requete.SetNoms({7, 999}, id));
  noms.clear();
  requete.GetNoms(noms, id);
  EXPECT_EQ(noms, (std::vector<int>{31, 7}));

  ASSERT_TRUE(requete.SetNoms({}, id));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuNom WHERE XrefIndividu = " + Id(id)), 0);

  ASSERT_TRUE(requete.UpdateNoms(id, "d'Artagnan", "D ARTAGNAN", "ARTAGNAN\tARTAGNAN\td'"));
  EXPECT_EQ(Text("SELECT Noms FROM Individus WHERE CodeID = " + Id(id)), "d'Artagnan");
  EXPECT_EQ(Text("SELECT NomTri FROM Individus WHERE CodeID = " + Id(id)), "ARTAGNAN\tARTAGNAN\td'");
}

TEST_F(KLibRequeteIndividuTest, UsualFirstName) {
  const int id = AddPerson("Jean Pierre");
  Exec("INSERT INTO Prenoms ( CodeID, Prenom ) VALUES ( 1, 'Jean' ), ( 2, 'Pierre' )");
  Exec("INSERT INTO LiensPrenoms ( XrefIndividu, XrefPrenom, Usuel ) VALUES ( " + Id(id) + ", 1, 0 ), ( " + Id(id) +
       ", 2, 1 )");
  KLibRequeteIndividu requete(Db(), true);
  EXPECT_EQ(requete.GetPrenomUsuel(id), 2);
  requete.SetPrenomUsuel(1, id);
  EXPECT_EQ(requete.GetPrenomUsuel(id), 1);
  requete.SetPrenomUsuel(0, id);
  EXPECT_EQ(requete.GetPrenomUsuel(id), 0);
  requete.DeletePrenoms(id);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensPrenoms"), 0);
}

// ---- Unions and partners ----

TEST_F(KLibRequeteIndividuTest, UnionsByMarriageDateUndatedLast) {
  const int p = AddPerson("Paul", 'm');
  const int u1910 = AddUnion(p, AddPerson("A", 'f'));
  const int uSansDate = AddUnion(p, AddPerson("B", 'f'));
  const int u1890 = AddUnion(p, AddPerson("C", 'f'));
  const int seul = AddUnion(p, 0);
  Exec("UPDATE Unions SET MainEventMariageTri = " + std::to_string(Tri("1910")) + " WHERE CodeID = " + Id(u1910));
  Exec("UPDATE Unions SET MainEventMariageTri = " + std::to_string(Tri("1890")) + " WHERE CodeID = " + Id(u1890));
  KLibRequeteIndividu requete(Db(), true);
  std::vector<int> unions;
  requete.GetUnions(unions, p);
  EXPECT_EQ(unions, (std::vector<int>{u1890, u1910, uSansDate}));
  requete.GetUnionsOrdonnees(unions, p);
  EXPECT_EQ(unions.size(), 4u);
  EXPECT_EQ(unions.front(), u1890);
  requete.ListUnions(unions, p, true, eOrdreUnionsCodeId);
  EXPECT_EQ(unions, (std::vector<int>{u1910, uSansDate, u1890, seul}));
  requete.GetUnions(unions, 0);
  EXPECT_TRUE(unions.empty());

  EXPECT_TRUE(requete.GetOrdreUnions({}).empty());
  Exec("INSERT INTO OrdreUnions ( XrefUnion, Ordre ) VALUES ( " + Id(u1910) + ", 1 ), ( " + Id(u1890) + ", 0 )");
  EXPECT_EQ(requete.GetOrdreUnions({u1910, uSansDate, u1890}), (std::vector<int>{u1890, u1910}));

  std::vector<int> conjoints;
  requete.GetConjoints(conjoints, p);
  EXPECT_EQ(conjoints.size(), 3u);

  // A single-parent union counts only once some person has it as parents' union.
  EXPECT_EQ(requete.GetUnionMonoParentale(p), 0);
  AddChild(p, 0, seul);
  EXPECT_EQ(requete.GetUnionMonoParentale(p), seul);
}

// ---- Completion ----

TEST_F(KLibRequeteIndividuTest, CompletionTakesTheTypedTextLiterally) {
  const struct {
    const char* prefixe;
    const char* surnom;
    const char* titre;
    const char* numero;
  } persons[] = {
      {"de", "100%", "Baron", "12"},  {"De", "100 ans", "baronne", "12b"}, {"Del", "a_b", "Comte", "3"},
      {"d'Aubigné", "axb", "Baron", "120"},
  };
  for (const auto& p : persons) {
    KLibIndividu person(Db(), 0);
    person.SetPrefixe(p.prefixe);
    person.SetSurnom(p.surnom);
    person.SetTitre(p.titre);
    person.SetNumero(p.numero);
    ASSERT_TRUE(person.Save());
  }
  Exec("INSERT INTO AlternateNames ( XrefIndividu, Prefixe ) VALUES ( 1, 'della' )");
  KLibRequeteIndividu requete(Db(), true);
  std::vector<std::string> values{"stale"};
  requete.GetFieldValuesStartingWith(values, "de", 14, 0);
  EXPECT_EQ(values.size(), 4u);  // "de" and "De" (one sort key each), "Del", "della"
  EXPECT_NE(std::find(values.begin(), values.end(), "della"), values.end());
  requete.GetFieldValuesStartingWith(values, "de", 14, 2);
  EXPECT_EQ(values.size(), 2u);
  requete.GetFieldValuesStartingWith(values, "d'A", 14, 0);
  EXPECT_EQ(values, (std::vector<std::string>{"d'Aubigné"}));

  // Wildcards typed by the user stand for themselves.
  requete.GetFieldValuesStartingWith(values, "100%", 16, 0);
  EXPECT_EQ(values, (std::vector<std::string>{"100%"}));
  requete.GetFieldValuesStartingWith(values, "a_", 16, 0);
  EXPECT_EQ(values, (std::vector<std::string>{"a_b"}));
  requete.GetFieldValuesStartingWith(values, "%", 16, 0);
  EXPECT_TRUE(values.empty());

  requete.GetFieldValuesStartingWith(values, "12", 12, 0);
  EXPECT_EQ(values, (std::vector<std::string>{"12", "120", "12b"}));
  requete.GetFieldValuesStartingWith(values, "bar", 18, 0);
  EXPECT_EQ(values, (std::vector<std::string>{"Baron", "baronne"}));
  requete.GetFieldValuesStartingWith(values, "x", 99, 0);
  EXPECT_TRUE(values.empty());
}

// ---- Event lookups ----

TEST_F(KLibRequeteIndividuTest, MainEventsAndFirstAndLastDates) {
  const int p = AddPerson("Jean");
  KLibRequeteIndividu requete(Db(), true);
  EXPECT_EQ(requete.GetFirstDateTri(p), kIndividuDateTriAbsente);
  EXPECT_EQ(requete.GetLastDateTri(p), kIndividuDateTriAbsente);
  EXPECT_EQ(requete.FindMainEventNaissance(p), 0);

  AddEvent(kEvtBIRT, "", p);
  const int bapteme = AddEvent(kEvtCHR, "3 MAR 1850", p);
  const int deces = AddEvent(kEvtDEAT, "10 MAY 1910", p);
  AddEvent(kEvtBURI, "9 MAY 1910", p);
  EXPECT_EQ(requete.FindMainEventNaissance(p), bapteme);
  EXPECT_EQ(requete.FindMainEventDeces(p), deces);

  // The union's and the linked events count too.
  const int u = AddUnion(p, AddPerson("Anne"));
  AddEvent(kEvtMARR, "1849", 0, u);
  const int autre = AddPerson("Autre");
  const int temoin = AddEvent(kEvtRESI, "1920", autre);
  Exec("INSERT INTO LienIndividuEvenement ( XrefEvenement, XrefIndividuOrig, TypeLienIndividu ) VALUES ( " +
       Id(temoin) + ", " + Id(p) + ", 101 )");
  EXPECT_EQ(requete.GetFirstDateTri(p), Tri("1849"));
  EXPECT_EQ(requete.GetLastDateTri(p), Tri("1920"));
  EXPECT_FALSE(requete.GetRoleDansEvenement(p, temoin).empty());
  EXPECT_EQ(requete.GetRoleDansEvenement(p, deces), "");
}

TEST_F(KLibRequeteIndividuTest, ResearchMarksAndPersonsByPlace) {
  const int p = AddPerson("Jean");
  const int anne = AddPerson("Anne");
  const int u = AddUnion(p, anne);
  KLibRequeteIndividu requete(Db(), true);
  const int mariage = AddEvent(kEvtMARR, "1880", 0, u);
  EXPECT_FALSE(requete.HasRechercheActe(p));
  Exec("UPDATE Evenements SET RechercheActe = 3 WHERE CodeID = " + Id(mariage));
  EXPECT_TRUE(requete.HasRechercheActe(p));

  Exec("INSERT INTO Lieux ( Ville, VilleUCD ) VALUES ( 'L''Isle-Adam', 'LISLE ADAM' )");
  const int isle = LastId();
  Exec("INSERT INTO Lieux ( Ville, VilleUCD ) VALUES ( 'Lisle_x', 'LISLE_X' )");
  const int autre = LastId();
  const int q = AddPerson("Paul");
  AddEvent(kEvtBIRT, "1850", q, 0, isle);
  const int r = AddPerson("Pierre");
  AddEvent(kEvtDEAT, "1900", r, 0, autre);
  AddEvent(kEvtMARR, "1880", 0, u, isle);
  std::vector<int> persons;
  // "L'Isle" compares as LISLE: both places begin with it.
  requete.GetIndividusParLieu(persons, "Ville", "L'Isle");
  EXPECT_EQ(persons, (std::vector<int>{p, anne, q, r}));
  requete.GetIndividusParLieu(persons, "Ville", "Lisle_");
  EXPECT_EQ(persons, (std::vector<int>{r}));
  requete.GetIndividusParLieu(persons, "Ville; DROP TABLE Lieux", "L");
  EXPECT_TRUE(persons.empty());
}

// The place text is a beginning to find, never a pattern: a typed "%" or "_" stands for itself,
// and a text whose comparison form is blank (an apostrophe, a hyphen, nothing) finds nobody
// instead of every person with an event at a place.
TEST_F(KLibRequeteIndividuTest, PersonsByPlaceTakeNoTextAsAPattern) {
  Exec("INSERT INTO Lieux ( Ville, VilleUCD, CodeLieu, CodeLieuUCD ) VALUES ( 'Rennes', 'RENNES', '35000', '35000' )");
  const int rennes = LastId();
  Exec("INSERT INTO Lieux ( Ville, VilleUCD ) VALUES ( '%Nord', '%NORD' )");
  const int nord = LastId();
  Exec("INSERT INTO Lieux ( Ville, VilleUCD ) VALUES ( 'R_x', 'R_X' )");
  const int rx = LastId();
  const int a = AddPerson("Anne");
  AddEvent(kEvtBIRT, "1850", a, 0, rennes);
  const int b = AddPerson("Blaise");
  AddEvent(kEvtDEAT, "1900", b, 0, nord);
  const int c = AddPerson("Claire");
  AddEvent(kEvtBIRT, "1870", c, 0, rx);
  KLibRequeteIndividu requete(Db(), true);
  const struct {
    const char* column;
    const char* text;
    std::vector<int> expected;
  } cases[] = {
      {"Ville", "'", {}},
      {"Ville", "", {}},
      {"Ville", "  ", {}},
      {"Ville", "-'", {}},
      {"CodeLieu", "'", {}},
      {"Ville", "%", {b}},
      {"Ville", "_", {}},
      {"Ville", "r_", {c}},
      {"Ville", "r", {a, c}},
      {"CodeLieu", "35", {a}},
  };
  for (const auto& row : cases) {
    std::vector<int> persons = {-1};
    requete.GetIndividusParLieu(persons, row.column, row.text);
    EXPECT_EQ(persons, row.expected) << row.column << " \"" << row.text << '"';
  }
}

TEST_F(KLibRequeteIndividuTest, BothMainEventsInOneWriteLeaveTheColumnOfAZero) {
  const int p = AddPerson("Pierre", 'm');
  const int naissance = AddEvent(kEvtBIRT, "1850", p);
  const int bapteme = AddEvent(kEvtCHR, "1850", p);
  const int deces = AddEvent(kEvtDEAT, "1920", p);
  const int inhumation = AddEvent(kEvtBURI, "1920", p);
  KLibRequeteIndividu requete(Db(), true);
  struct Case {
    int naissance, deces;
    std::string expected;  // XrefMainEventNaissance/XrefMainEventDeces afterwards
  };
  const std::string n = std::to_string(naissance), b = std::to_string(bapteme);
  const std::string d = std::to_string(deces), i = std::to_string(inhumation);
  const Case cases[] = {
      {naissance, deces, n + "/" + d}, {bapteme, 0, b + "/" + d}, {0, inhumation, b + "/" + i}, {0, 0, b + "/" + i}};
  for (const Case& c : cases) {
    EXPECT_TRUE(requete.SetXrefMainEvents(p, c.naissance, c.deces));
    SQLiteStatement statement(Db());
    EXPECT_EQ(statement.FirstValueString("SELECT ifnull(XrefMainEventNaissance, 0) || '/' || "
                                         "ifnull(XrefMainEventDeces, 0) FROM Individus WHERE CodeID = " +
                                             std::to_string(p),
                                         ""),
              c.expected)
        << c.naissance << " " << c.deces;
  }
}

TEST_F(KLibRequeteIndividuTest, EventsOfAPersonWithItsCloseFamily) {
  const int pere = AddPerson("Pere", 'm');
  const int mere = AddPerson("Mere", 'f');
  const int parents = AddUnion(pere, mere);
  const int p = AddChild(pere, mere, parents);
  const int frere = AddChild(pere, mere, parents);
  const int naissance = AddEvent(kEvtBIRT, "1850", p);
  const int deces = AddEvent(kEvtDEAT, "1920", p);
  const int residence = AddEvent(kEvtRESI, "1870", p);
  SetMainBirth(p, naissance);
  ASSERT_TRUE(KLibRequeteIndividu(Db(), true).SetXrefMainEventDeces(p, deces));
  const int conjointe = AddPerson("Anne", 'f');
  const int u = AddUnion(p, conjointe);
  const int mariage = AddEvent(kEvtMARR, "1875", 0, u);
  const int divorce = AddEvent(kEvtDIV, "1890", 0, u);
  const int naissanceFrere = AddEvent(kEvtBIRT, "1855", frere);
  AddEvent(kEvtBIRT, "1790", pere);  // outside the person's life
  const int decesPere = AddEvent(kEvtDEAT, "1860", pere);
  const int enfant = AddChild(p, conjointe, u);
  const int naissanceEnfant = AddEvent(kEvtBIRT, "1876", enfant);
  const int belleFille = AddPerson("Bru", 'f');
  const int unionEnfant = AddUnion(enfant, belleFille);
  AddEvent(kEvtMARC, "1899", 0, unionEnfant);
  const int mariageEnfant = AddEvent(kEvtMARR, "1900", 0, unionEnfant);

  KLibRequeteIndividu requete(Db(), true);
  std::vector<int> out{42};
  requete.GetEvenementsIndividu(out, 0, true, true, false);
  EXPECT_EQ(out, (std::vector<int>{42}));  // nothing done for person 0

  requete.GetEvenementsIndividu(out, p, false, false, false);
  EXPECT_EQ(out, (std::vector<int>{naissance, mariage, deces}));
  requete.GetEvenementsIndividu(out, p, true, false, false);
  EXPECT_EQ(out, (std::vector<int>{naissance, residence, mariage, divorce, deces}));

  requete.GetEvenementsIndividu(out, p, false, true, false);
  EXPECT_EQ(out, (std::vector<int>{naissance, naissanceFrere, decesPere, mariage, naissanceEnfant, mariageEnfant,
                                   deces}));
}
