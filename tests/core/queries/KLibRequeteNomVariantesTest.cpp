// Variant groups of surnames, the renaming and splitting of a surname across its bearers
// (persons and alternate names, their surname columns, the group, note and media), and the
// import of the surnames of another file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLibFamilyTestSupport.h"
#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibIndividu.h"
#include "model/KLibNom.h"
#include "model/KLibNote.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteNom.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class KLibRequeteNomVariantesTest : public KLibFamilyFileTest {
 protected:
  int AddNom(const std::string& text, KLibDatabaseFiler* db = nullptr) {
    KLibNom nom(db != nullptr ? db : Db(), 0);
    nom.SetNom(text);
    EXPECT_TRUE(nom.Save());
    return nom.GetCodeId();
  }
  // Heads the group of tete (tete itself heads it).
  void Groupe(int tete, const std::vector<int>& membres, KLibDatabaseFiler* db = nullptr) {
    KLibRequeteNom requete(db != nullptr ? db : Db(), true);
    ASSERT_TRUE(requete.SetRattachement(tete, 0));
    for (int membre : membres) ASSERT_TRUE(requete.SetRattachement(membre, tete));
  }
  int Rattachement(int nom, KLibDatabaseFiler* db = nullptr) {
    SQLiteStatement statement(db != nullptr ? db : Db());
    return statement.FirstValueInt(
        "SELECT ifnull(XrefRattachementNom, 0) FROM Noms WHERE CodeID = " + std::to_string(nom), -1);
  }
  int PersonWith(const std::vector<int>& noms) {
    const int person = AddPerson('m');
    EXPECT_TRUE(KLibRequeteIndividu(Db(), true).SetNoms(noms, person));
    KLibIndividu individu(Db(), 0);
    individu.SetCodeId(person);
    individu.RefreshNoms();
    return person;
  }
  std::vector<int> NomsOf(int person) {
    std::vector<int> noms;
    KLibRequeteIndividu(Db(), true).GetNoms(noms, person);
    return noms;
  }
  int AlternateWith(int person, const std::vector<int>& noms) {
    Exec("INSERT INTO AlternateNames ( XrefIndividu ) VALUES ( " + std::to_string(person) + " )");
    const int alternate = LastId();
    for (size_t i = 0; i < noms.size(); ++i)
      Exec("INSERT INTO LiensAlternateNameNom ( XrefAlternateName, XrefNom, Ordre ) VALUES ( " +
           std::to_string(alternate) + ", " + std::to_string(noms[i]) + ", " + std::to_string(i) + " )");
    return alternate;
  }
  std::vector<int> NomsOfAlternate(int alternate) {
    return Ids("SELECT XrefNom FROM LiensAlternateNameNom WHERE XrefAlternateName = " + std::to_string(alternate) +
               " ORDER BY Ordre");
  }
  std::string PersonCol(int person, const std::string& column) {
    return Text("SELECT ifnull(" + column + ", 'NULL') FROM Individus WHERE CodeID = " + std::to_string(person));
  }
  int NomId(const std::string& text) {
    KLibNom nom(Db(), 0);
    nom.SetNom(text);
    return KLibRequeteNom(Db(), true).FindNom(nom);
  }
};

TEST_F(KLibRequeteNomVariantesTest, GroupsAreListedJoinedAndDissolved) {
  const int lenoir = AddNom("Lenoir");
  const int lenoyr = AddNom("Lenoyr");
  const int noir = AddNom("Le Noir");
  const int martin = AddNom("Martin");
  Groupe(lenoir, {lenoyr, noir});
  KLibRequeteNom requete(Db(), true);
  std::vector<int> ids = {99};
  requete.GetTetesVariantes(ids);
  EXPECT_THAT(ids, ElementsAre(lenoir));
  requete.GetMembresVariantes(ids);
  EXPECT_THAT(ids, UnorderedElementsAre(lenoyr, noir));
  requete.GetNomsNonTetes(ids);
  EXPECT_THAT(ids, UnorderedElementsAre(lenoyr, noir, martin));
  requete.GetVariantes(ids, lenoir);
  EXPECT_THAT(ids, UnorderedElementsAre(lenoir, lenoyr, noir));
  EXPECT_TRUE(requete.GetRattachement(lenoyr, noir));
  EXPECT_FALSE(requete.GetRattachement(lenoyr, martin));
  EXPECT_FALSE(requete.GetRattachement(lenoyr, lenoyr));

  // The main form changes for the whole group.
  ASSERT_TRUE(requete.ChangeVariantePrincipale(lenoir, noir));
  for (int id : {lenoir, lenoyr, noir}) EXPECT_EQ(Rattachement(id), noir);

  // Out of a group of three only the surname leaves; a group of two is dissolved whole.
  ASSERT_TRUE(requete.RemoveVariante(lenoyr, noir));
  EXPECT_EQ(Rattachement(lenoyr), 0);
  EXPECT_EQ(Rattachement(lenoir), noir);
  ASSERT_TRUE(requete.RemoveVariante(lenoir, noir));
  EXPECT_EQ(Rattachement(lenoir), 0);
  EXPECT_EQ(Rattachement(noir), 0);

  // Taking the head out of a group of three leaves the others pointing to it.
  Groupe(martin, {lenoir, lenoyr});
  ASSERT_TRUE(requete.RemoveVariante(martin, martin));
  EXPECT_EQ(Rattachement(martin), 0);
  EXPECT_EQ(Rattachement(lenoir), martin);
  ASSERT_TRUE(requete.RemoveAllVariantes());
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE XrefRattachementNom NOT NULL"), 0);
}

TEST_F(KLibRequeteNomVariantesTest, CandidatesAreUngroupedSurnamesContainingTheText) {
  const int lenoir = AddNom("Lenoir");
  const int noirot = AddNom("Noirot");
  const int grouped = AddNom("Noiret");
  const int pourcent = AddNom("Noir%ab");
  Groupe(lenoir, {grouped});
  KLibRequeteNom requete(Db(), true);
  std::vector<int> ids;
  requete.RechercheNoVariante(ids, lenoir, "noir");
  EXPECT_THAT(ids, UnorderedElementsAre(noirot, pourcent));
  // A "%" typed is no wildcard ("Noirot" would match "o%t" as a pattern).
  requete.RechercheNoVariante(ids, 0, "o%t");
  EXPECT_THAT(ids, IsEmpty());
  requete.RechercheNoVariante(ids, 0, "o_ot");
  EXPECT_THAT(ids, IsEmpty());
}

// A text whose surname form is blank (nothing, or punctuation alone, which the form turns into
// spaces) offers no candidate, neither every surname nor those holding a space.
TEST_F(KLibRequeteNomVariantesTest, ATextOfPunctuationOffersNoCandidate) {
  AddNom("De la Tour");
  AddNom("Martin");
  KLibRequeteNom requete(Db(), true);
  std::vector<int> ids;
  for (const char* text : {"", "'", "%", "-_", " "}) {
    ids = {-1};
    requete.RechercheNoVariante(ids, 0, text);
    EXPECT_THAT(ids, IsEmpty()) << '"' << text << '"';
  }
}

TEST_F(KLibRequeteNomVariantesTest, SurnamesAndVariantsOfAPerson) {
  const int lenoir = AddNom("Lenoir");
  const int lenoyr = AddNom("Lenoyr");
  const int martin = AddNom("Martin");
  Groupe(lenoir, {lenoyr});
  const int person = PersonWith({lenoyr, martin});
  EXPECT_THAT(KLibRequeteNom(Db(), true).GetNomsEtVariantesOfIndividu(person),
              UnorderedElementsAre(lenoir, lenoyr, martin));
}

TEST_F(KLibRequeteNomVariantesTest, RenamingMovesEveryBearerTheGroupAndTheNote) {
  const int lenoir = AddNom("Lenoir");
  const int lenoyr = AddNom("Lenoyr");
  const int martin = AddNom("Martin");
  Groupe(lenoir, {lenoyr});
  const int porteur = PersonWith({martin, lenoir});
  const int deuxFois = PersonWith({lenoir, martin, lenoir});
  const int alternate = AlternateWith(porteur, {lenoir});
  auto note = std::make_shared<KLibNote>(Db(), 0);
  note->SetNotePlain("famille du Berry");

  KLibNom ancien(Db(), lenoir);
  KLibRequeteNom requete(Db(), false);
  const int durand = requete.ChangeNom("Durand", ancien, note, {});
  ASSERT_GT(durand, 0);
  EXPECT_EQ(NomId("Durand"), durand);
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE CodeID = " + std::to_string(lenoir)), 0);
  EXPECT_THAT(NomsOf(porteur), ElementsAre(martin, durand));
  EXPECT_THAT(NomsOf(deuxFois), ElementsAre(durand, martin, durand));
  EXPECT_THAT(NomsOfAlternate(alternate), ElementsAre(durand));
  // The surname columns of the persons follow.
  EXPECT_NE(PersonCol(porteur, "Noms").find("DURAND"), std::string::npos) << PersonCol(porteur, "Noms");
  EXPECT_EQ(PersonCol(porteur, "Noms").find("LENOIR"), std::string::npos);
  EXPECT_NE(PersonCol(porteur, "NomsUCD").find("DURAND"), std::string::npos);
  // Durand heads Lenoir's former group; the note went to it.
  EXPECT_EQ(Rattachement(durand), durand);
  EXPECT_EQ(Rattachement(lenoyr), durand);
  KLibNom nouveau(Db(), durand);
  ASSERT_GT(nouveau.GetXrefNote(), 0);
  EXPECT_EQ(KLibNote(Db(), nouveau.GetXrefNote()).GetNotePlain(), "famille du Berry");
}

TEST_F(KLibRequeteNomVariantesTest, SplittingGivesEveryPieceInPlaceAndOnlyTheFirstInherits) {
  const int double_ = AddNom("Martin-Lenoir");
  const int autre = AddNom("Autre");
  const int variante = AddNom("Martin Lenoir");
  Groupe(autre, {double_, variante});
  const int porteur = PersonWith({autre, double_});
  Exec("INSERT INTO Medias ( FilePath ) VALUES ( 'blason.png' )");
  const int media = LastId();

  KLibNom ancien(Db(), double_);
  KLibRequeteNom requete(Db(), true);
  const int martin = requete.ChangeNom("Martin/Lenoir", ancien, nullptr, {media});
  const int lenoir = NomId("Lenoir");
  ASSERT_GT(martin, 0);
  ASSERT_GT(lenoir, 0);
  EXPECT_THAT(NomsOf(porteur), ElementsAre(autre, martin, lenoir));
  EXPECT_EQ(Rattachement(martin), autre);  // joins the group the old surname was a member of
  EXPECT_EQ(Rattachement(lenoir), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaNom WHERE XrefMedia = " + std::to_string(media) +
                " AND XrefNom = " + std::to_string(martin)),
            1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaNom WHERE XrefNom = " + std::to_string(lenoir)), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE CodeID = " + std::to_string(double_)), 0);
}

TEST_F(KLibRequeteNomVariantesTest, APieceThatIsTheOldSurnameKeepsIt) {
  const int lenoir = AddNom("Lenoir");
  const int porteur = PersonWith({lenoir});
  KLibNom ancien(Db(), lenoir);
  KLibRequeteNom requete(Db(), true);
  EXPECT_EQ(requete.ChangeNom("Lenoir / Dupont", ancien, nullptr, {}), lenoir);
  const int dupont = NomId("Dupont");
  EXPECT_THAT(NomsOf(porteur), ElementsAre(lenoir, dupont));
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE CodeID = " + std::to_string(lenoir)), 1);
}

TEST_F(KLibRequeteNomVariantesTest, AFailedRenameChangesNothing) {
  const int lenoir = AddNom("Lenoir");
  const int premier = PersonWith({lenoir});
  const int second = PersonWith({lenoir});
  const int noms = Int("SELECT count(*) FROM Noms");
  Exec("CREATE TEMP TRIGGER RefuseLien BEFORE INSERT ON LiensIndividuNom WHEN NEW.XrefIndividu = " +
       std::to_string(second) + " BEGIN SELECT RAISE(ABORT, 'no'); END");
  KLibNom ancien(Db(), lenoir);
  KLibRequeteNom requete(Db(), false);
  EXPECT_EQ(requete.ChangeNom("Durand", ancien, nullptr, {}), 0);
  EXPECT_THAT(NomsOf(premier), ElementsAre(lenoir));
  EXPECT_THAT(NomsOf(second), ElementsAre(lenoir));
  EXPECT_EQ(Int("SELECT count(*) FROM Noms"), noms);
  EXPECT_NE(PersonCol(premier, "Noms").find("LENOIR"), std::string::npos);
}

TEST_F(KLibRequeteNomVariantesTest, ImportAddsNewSurnamesReusesKnownOnesAndKeepsGroups) {
  std::unique_ptr<KLibDatabaseFiler> autre(KLibDatabaseFiler::CreateMemoryDB(mTestSession.GetSession()));
  ASSERT_NE(autre, nullptr);
  const int srcLenoir = AddNom("Lenoir", autre.get());
  const int srcLenoyr = AddNom("Lenoyr", autre.get());
  const int srcMartin = AddNom("Martin", autre.get());
  Groupe(srcLenoir, {srcLenoyr}, autre.get());
  {
    KLibNote note(autre.get(), 0);
    note.SetNotePlain("du Berry");
    ASSERT_TRUE(note.Save());
    SQLiteStatement(autre.get())
        .SqlStatement("UPDATE Noms SET XrefNote = " + std::to_string(note.GetCodeId()) +
                      " WHERE CodeID = " + std::to_string(srcMartin));
  }

  const int lenoir = AddNom("Lenoir");  // known here, in no group
  const int dupont = AddNom("Dupont");
  KLibRequeteNom(Db(), true).ImportNoms(autre.get(), nullptr);

  EXPECT_EQ(NomId("Lenoir"), lenoir);
  const int lenoyr = NomId("Lenoyr");
  const int martin = NomId("Martin");
  ASSERT_GT(lenoyr, 0);
  ASSERT_GT(martin, 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Noms"), 4);
  EXPECT_EQ(Rattachement(lenoir), lenoir);
  EXPECT_EQ(Rattachement(lenoyr), lenoir);
  EXPECT_EQ(Rattachement(martin), 0);
  EXPECT_EQ(Rattachement(dupont), 0);
  KLibNom martinIci(Db(), martin);
  ASSERT_GT(martinIci.GetXrefNote(), 0);
  EXPECT_EQ(KLibNote(Db(), martinIci.GetXrefNote()).GetNotePlain(), "du Berry");
  autre->CloseDatabase();
}
