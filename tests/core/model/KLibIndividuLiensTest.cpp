// The records attached to a person: its first event of a type, the person-event links it owns
// or takes part in, its person-to-person links, citations and media, its outside reference,
// its research note, and whether it or its unions carry a note.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KLibPersonneTestSupport.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibNote.h"
#include "session/KLibStringFormat.h"

class KLibIndividuLiensTest : public KLibPersonneFileTest {
 protected:
  int AddLienEvenement(int evenement, int individu) {
    Exec("INSERT INTO LienIndividuEvenement ( XrefEvenement, XrefIndividuOrig, TypeLienIndividu ) VALUES ( " +
         std::to_string(evenement) + ", " + std::to_string(individu) + ", 106 )");
    return LastId();
  }
  int AddNote(const std::string& text, bool isPrivate = false) {
    Exec("INSERT INTO Notes ( Note, Private ) VALUES ( '" + text + "', " + (isPrivate ? "1" : "0") + " )");
    return LastId();
  }
  void SetColumn(const std::string& table, const std::string& column, int value, int id) {
    Exec("UPDATE " + table + " SET " + column + " = " + std::to_string(value) + " WHERE CodeID = " + std::to_string(id));
  }
};

TEST_F(KLibIndividuLiensTest, FirstEventOfATypeTakesTheUndatedOneFirst) {
  const int id = AddPersonne("Jean", "Martin");
  AddEvent(kEvtRESI, "1920", id);
  const int undated = AddEvent(kEvtRESI, "", id);
  KLibIndividu person(Db(), id);
  std::shared_ptr<KLibEvenement> residence = person.GetEvenementPrincipal(kEvtRESI);
  ASSERT_TRUE(residence);
  EXPECT_EQ(residence->GetCodeId(), undated);
  EXPECT_FALSE(person.GetEvenementPrincipal(kEvtCENS));
}

TEST_F(KLibIndividuLiensTest, DeletingTheMainBirthClearsItsReference) {
  const int id = AddPersonne("Jean", "Martin");
  const int naissance = AddEvent(kEvtBIRT, "1900", id);
  SetMainEvents(id, naissance, 0);
  KLibIndividu person(Db(), id);
  ASSERT_TRUE(person.DeleteEvenement(naissance));
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE CodeID = " + std::to_string(naissance)), 0);
  EXPECT_EQ(KLibIndividu(Db(), id).GetXrefMainEventNaissance(), 0);
}

TEST_F(KLibIndividuLiensTest, PersonEventLinksOwnedAndTakenPartIn) {
  const int owner = AddPersonne("Jean", "Martin");
  const int temoin = AddPersonne("Paul", "Durand");
  const int xrefUnion = AddUnionRow(owner, AddPersonne("Marie", "Leroy", 'f'));
  const int undated = AddLienEvenement(AddEvent(kEvtRESI, "", owner), temoin);
  const int dated = AddLienEvenement(AddEvent(kEvtBIRT, "1900", owner), temoin);
  const int ofUnion = AddLienEvenement(AddEvent(61, "1890", xrefUnion), temoin);
  // A link on a shared event is neither.
  const int shared = AddEvent(kEvtRESI, "1910", owner);
  Exec("UPDATE Evenements SET Shared = 1 WHERE CodeID = " + std::to_string(shared));
  AddLienEvenement(shared, temoin);

  std::vector<int> out = {99};
  KLibIndividu person(Db(), owner);
  person.GetXrefLiensAPourTemoin(out, false);
  EXPECT_EQ(out, (std::vector<int>{dated, undated}));
  person.GetXrefLiensAPourTemoin(out, true);
  EXPECT_EQ(out, (std::vector<int>{ofUnion, dated, undated}));
  KLibIndividu(Db(), temoin).GetXrefLiensEstTemoin(out);
  EXPECT_EQ(out, (std::vector<int>{ofUnion, dated, undated}));
}

TEST_F(KLibIndividuLiensTest, PersonLinksCitationsAndMedia) {
  const int id = AddPersonne("Jean", "Martin");
  const int autre = AddPersonne("Paul", "Durand");
  Exec("INSERT INTO LienIndividuIndividu ( XrefIndividuOrig, XrefIndividuDest, TypeLienIndividu ) VALUES ( " +
       std::to_string(id) + ", " + std::to_string(autre) + ", 1 ), ( " + std::to_string(autre) + ", " +
       std::to_string(id) + ", 2 ), ( " + std::to_string(autre) + ", " + std::to_string(autre) + ", 3 )");
  std::vector<int> liens;
  KLibIndividu person(Db(), id);
  person.GetXrefLiensIndividus(liens);
  EXPECT_EQ(liens.size(), 2u);

  Exec("INSERT INTO Sources ( Titre, Private ) VALUES ( 'public', 0 ), ( 'private', 1 )");
  const int publique = Int("SELECT CodeID FROM Sources WHERE Titre = 'public'");
  const int privee = Int("SELECT CodeID FROM Sources WHERE Titre = 'private'");
  auto cite = [&](int source, int evidence) {
    Exec("INSERT INTO LiensSourceIndividu ( XrefSource, XrefIndividu, Quality_Evidence ) VALUES ( " +
         std::to_string(source) + ", " + std::to_string(id) + ", " + std::to_string(evidence) + " )");
    return LastId();
  };
  const int c1 = cite(publique, 2);
  const int c2 = cite(privee, 0);
  const int c3 = cite(publique, 1);
  std::vector<int> sources = {99};
  person.GetXrefSources(sources);
  std::sort(sources.begin(), sources.end());
  EXPECT_EQ(sources, (std::vector<int>{publique, publique, privee}));
  std::vector<int> citations;
  person.GetXrefLiensSources(citations);
  EXPECT_EQ(citations, (std::vector<int>{c2, c3, c1}));

  EXPECT_EQ(person.CountMedias(), 0);
  for (const char* file : {"a.jpg", "b.jpg"}) {
    Exec(std::string("INSERT INTO Medias ( FileName, FileNameUCD ) VALUES ( '") + file + "', upper( '" + file + "' ) )");
    Exec("INSERT INTO LiensMediaIndividu ( XrefMedia, XrefIndividu ) VALUES ( " + std::to_string(LastId()) + ", " +
         std::to_string(id) + " )");
  }
  EXPECT_EQ(person.CountMedias(), 2);
}

TEST_F(KLibIndividuLiensTest, OutsideReferenceKeepsOneLink) {
  const int id = AddPersonne("Jean", "Martin");
  KLibIndividu person(Db(), id);
  EXPECT_EQ(person.GetXternalRef(), "");
  EXPECT_EQ(person.StrFSID(true), "");

  ASSERT_TRUE(person.SetXternalRef("AAAA-111"));
  Exec("UPDATE LiensIndividusExternes SET XternalVersion = 'v7', DateConsultation = '2020-02-02'");
  ASSERT_TRUE(person.SetXternalRef("BBBB-222"));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividusExternes"), 1);
  EXPECT_EQ(Text("SELECT XternalRef || '|' || XternalVersion || '|' || DateConsultation || '|' || XrefIndividu FROM "
                 "LiensIndividusExternes"),
            "BBBB-222|v7|2020-02-02|" + std::to_string(id));
  EXPECT_EQ(person.GetXternalRef(), "BBBB-222");
  EXPECT_EQ(person.StrFSID(false), "BBBB-222");
  EXPECT_EQ(person.StrFSID(true), StringWithFormat(Loc("KVLOC_FS_NUM_FSID"), "BBBB-222"));
}

TEST_F(KLibIndividuLiensTest, ResearchNote) {
  const int sans = AddPersonne("Jean", "Martin");
  KLibIndividu rien(Db(), sans);
  EXPECT_FALSE(rien.HasNoteRecherche());
  std::shared_ptr<KLibNote> vide = rien.GetNoteRecherche();
  ASSERT_TRUE(vide);
  EXPECT_EQ(vide->GetCodeId(), 0);
  EXPECT_EQ(rien.GetNoteRecherche(), vide);  // kept
  EXPECT_TRUE(rien.DeleteNoteRecherche());

  const int avec = AddPersonne("Paul", "Martin");
  const int note = AddNote("to search", true);
  SetColumn("Individus", "XrefNoteRecherche", note, avec);
  KLibIndividu person(Db(), avec);
  EXPECT_TRUE(person.HasNoteRecherche());
  EXPECT_EQ(person.GetNoteRecherche()->GetNotePlain(), "to search");
  EXPECT_TRUE(person.IsNoteRecherchePrivate());
  ASSERT_TRUE(person.DeleteNoteRecherche());
  EXPECT_EQ(Int("SELECT count(*) FROM Notes WHERE CodeID = " + std::to_string(note)), 0);
  EXPECT_FALSE(person.HasNoteRecherche());
  EXPECT_EQ(person.GetNoteRecherche()->GetCodeId(), 0);
}

TEST_F(KLibIndividuLiensTest, NoteOfThePersonOrOfItsFamily) {
  const int seul = AddPersonne("Jean", "Martin");
  EXPECT_FALSE(KLibIndividu(Db(), seul).HasNoteIndiOrFam());

  const int propre = AddPersonne("Paul", "Martin");
  SetColumn("Individus", "XrefNote", AddNote("own"), propre);
  EXPECT_TRUE(KLibIndividu(Db(), propre).HasNoteIndiOrFam());

  const int recherche = AddPersonne("Luc", "Martin");
  SetColumn("Individus", "XrefNoteRecherche", AddNote("research"), recherche);
  EXPECT_TRUE(KLibIndividu(Db(), recherche).HasNoteIndiOrFam());

  const int marie = AddPersonne("Louis", "Martin");
  const int xrefUnion = AddUnionRow(marie, AddPersonne("Anne", "Leroy", 'f'));
  EXPECT_FALSE(KLibIndividu(Db(), marie).HasNoteIndiOrFam());
  SetColumn("Unions", "XrefNote", AddNote("family"), xrefUnion);
  EXPECT_TRUE(KLibIndividu(Db(), marie).HasNoteIndiOrFam());

  // A union with one spouse only does not count.
  const int parent = AddPersonne("Rose", "Martin", 'f');
  SetColumn("Unions", "XrefNote", AddNote("single"), AddUnionRow(0, parent));
  EXPECT_FALSE(KLibIndividu(Db(), parent).HasNoteIndiOrFam());
}
