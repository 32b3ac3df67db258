// The subdivision query: round trip of the record, lookups by title and place, counts of the
// events using a subdivision, the filtered and sorted lists of a place, replacement and the
// removal of subdivisions no event uses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibSubdivisionTestSupport.h"
#include "queries/KLibRequeteSubdivision.h"

class KLibRequeteSubdivisionTest : public KLibSubdivisionFileTest {};

TEST_F(KLibRequeteSubdivisionTest, RecordRoundTrip) {
  const int paris = AddPlace("Paris");
  KLibSubdivision rue(Db());
  rue.SetTitre("Rue de l'Arbre-Sec");
  rue.SetXrefLieu(paris);
  rue.SetLatitude(48.86);
  rue.SetLongitude(2.34);
  ASSERT_TRUE(rue.Save());
  const int id = rue.GetCodeId();
  ASSERT_GT(id, 0);
  EXPECT_EQ(Text("SELECT Titre FROM Subdivisions WHERE CodeID = " + std::to_string(id)), "Rue de l'Arbre-Sec");
  EXPECT_EQ(Text("SELECT TitreUCD FROM Subdivisions WHERE CodeID = " + std::to_string(id)), "RUE DE L'ARBRE-SEC");

  // A second save updates the same row.
  rue.SetTitre("Rue de l'Arbre Sec");
  ASSERT_TRUE(rue.Save());
  EXPECT_EQ(rue.GetCodeId(), id);
  EXPECT_EQ(Int("SELECT count(*) FROM Subdivisions"), 1);

  const KLibSubdivision back(Db(), id);
  EXPECT_EQ(back.GetCodeId(), id);
  EXPECT_EQ(back.GetTitre(), "Rue de l'Arbre Sec");
  EXPECT_EQ(back.GetXrefLieu(), paris);
  EXPECT_DOUBLE_EQ(back.GetLatitude(), 48.86);
  EXPECT_DOUBLE_EQ(back.GetLongitude(), 2.34);
  EXPECT_FALSE(back.GetDateCreation().empty());

  // An empty title is stored as the localised default name; a subdivision without place
  // stores 0.
  KLibSubdivision sansTitre(Db());
  ASSERT_TRUE(sansTitre.Save());
  EXPECT_EQ(sansTitre.GetTitre(), Loc("KVLOC_NOM_PAR_DEFAUT"));
  EXPECT_EQ(SubdivisionPlace(sansTitre.GetCodeId()), 0);

  // Loading an id without row leaves the other subdivision's values in place.
  KLibSubdivision reused(Db(), id);
  reused.Load(9999);
  EXPECT_EQ(reused.GetCodeId(), id);
  EXPECT_EQ(reused.GetTitre(), "Rue de l'Arbre Sec");

  // Copies keep every value.
  const KLibSubdivision copy(back);
  EXPECT_EQ(copy.GetCodeId(), id);
  EXPECT_EQ(copy.GetTitre(), back.GetTitre());
  EXPECT_EQ(copy.GetXrefLieu(), paris);
  EXPECT_DOUBLE_EQ(copy.GetLatitude(), 48.86);
}

TEST_F(KLibRequeteSubdivisionTest, LookupsByTitleAndPlace) {
  const int paris = AddPlace("Paris");
  const int lyon = AddPlace("Lyon");
  const int quai = AddSubdivision("Quai d'Orsay", paris);
  const int quaiLyon = AddSubdivision("Quai d'Orsay", lyon);
  const int sansLieu = AddSubdivision("Hameau", 0);
  KLibRequeteSubdivision requete(Db(), false);

  EXPECT_EQ(requete.GetSubdivisionPourTitre("Quai d'Orsay", paris), quai);
  EXPECT_EQ(requete.GetSubdivisionPourTitre("Quai d'Orsay", lyon), quaiLyon);
  // Case and accents count; another place's subdivision is not found.
  EXPECT_EQ(requete.GetSubdivisionPourTitre("quai d'Orsay", paris), -1);
  EXPECT_EQ(requete.GetSubdivisionPourTitre("Hameau", paris), -1);

  EXPECT_EQ(requete.GetXrefLieu(quai), paris);
  EXPECT_EQ(requete.GetXrefLieu(sansLieu), 0);
  EXPECT_EQ(requete.GetXrefLieu(9999), -1);
  EXPECT_EQ(requete.CountSubdivisionsOfLieu(paris), 1);
  EXPECT_EQ(requete.CountSubdivisionsOfLieu(9999), 0);

  std::vector<KLibSubdivision> ofLyon;
  requete.LoadSubdivisionsOfLieu(ofLyon, lyon);
  ASSERT_EQ(ofLyon.size(), 1u);
  EXPECT_EQ(ofLyon[0].GetCodeId(), quaiLyon);
  EXPECT_EQ(ofLyon[0].GetTitre(), "Quai d'Orsay");
  EXPECT_EQ(ofLyon[0].GetXrefLieu(), lyon);
}

TEST_F(KLibRequeteSubdivisionTest, UseCountsAndRemoval) {
  const int paris = AddPlace("Paris");
  const int used = AddSubdivision("Rue A", paris);
  const int unused = AddSubdivision("Rue B", paris);
  const auto event = AddEventAt(paris, used);
  AddEventAt(paris, used);
  KLibRequeteSubdivision requete(Db(), false);

  EXPECT_EQ(requete.CountReferences(used), 2);
  EXPECT_EQ(requete.CountReferences(used, event->GetCodeId()), 1);
  EXPECT_EQ(requete.CountReferences(unused), 0);

  std::vector<int> orphans;
  requete.GetOrphanSubdivisions(orphans);
  EXPECT_EQ(orphans, std::vector<int>{unused});

  EXPECT_FALSE(requete.DeleteIfUnused(used));
  EXPECT_EQ(SubdivisionPlace(used), paris);
  EXPECT_TRUE(requete.DeleteIfUnused(unused));
  EXPECT_EQ(SubdivisionPlace(unused), -1);

  AddSubdivision("Rue C", paris);
  ASSERT_TRUE(requete.DeleteOrphanSubdivisions());
  EXPECT_EQ(Int("SELECT count(*) FROM Subdivisions"), 1);

  // Deleting a used subdivision leaves its events without subdivision.
  ASSERT_TRUE(requete.Delete(used));
  EXPECT_EQ(EventSubdivision(event->GetCodeId()), 0);
  EXPECT_EQ(EventPlace(event->GetCodeId()), paris);
}

TEST_F(KLibRequeteSubdivisionTest, AFailedCountNeverReadsAsUnused) {
  const int paris = AddPlace("Paris");
  const int used = AddSubdivision("Rue A", paris);
  AddEventAt(paris, used);
  // The count fails (no events table): nothing is deleted.
  Exec("PRAGMA foreign_keys = off");
  Exec("ALTER TABLE Evenements RENAME TO EvenementsAside");
  KLibRequeteSubdivision requete(Db(), false);
  EXPECT_EQ(requete.CountReferences(used), -1);
  EXPECT_FALSE(requete.DeleteIfUnused(used));
  Exec("ALTER TABLE EvenementsAside RENAME TO Evenements");
  Exec("PRAGMA foreign_keys = on");
  EXPECT_EQ(SubdivisionPlace(used), paris);
}

TEST_F(KLibRequeteSubdivisionTest, FilteredAndSortedListsOfAPlace) {
  const int paris = AddPlace("Paris");
  const int other = AddPlace("Lyon");
  const int ecole = AddSubdivision("École", paris, 48.1, 2.9);
  const int arbre = AddSubdivision("Rue de l'Arbre", paris, 48.3, 2.1);
  const int moulin = AddSubdivision("Moulin", paris, 48.2, 2.5);
  AddSubdivision("Rue de l'Arbre", other);
  AddEventAt(paris, moulin);
  AddEventAt(paris, moulin);
  AddEventAt(paris, arbre);
  KLibRequeteSubdivision requete(Db(), false);
  std::vector<int> ids;

  struct Case {
    EKLibTriSubdivisions sort;
    bool ascending;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {eTriSubdivisionsTitre, true, {ecole, moulin, arbre}},  // upper-case title
      {eTriSubdivisionsTitre, false, {arbre, moulin, ecole}},
      {eTriSubdivisionsLatitude, true, {ecole, moulin, arbre}},    // latitude
      {eTriSubdivisionsLongitude, true, {arbre, moulin, ecole}},   // longitude
      {eTriSubdivisionsEvenements, true, {ecole, arbre, moulin}},  // number of events, none counting 0
      {eTriSubdivisionsEvenements, false, {moulin, arbre, ecole}},
  };
  for (const Case& c : cases) {
    std::string filtre;
    requete.GetSubdivisionsOfLieu(ids, paris, c.sort, c.ascending, filtre);
    EXPECT_EQ(ids, c.expected) << "sort " << c.sort << (c.ascending ? " asc" : " desc");
  }

  // Blanks only: every subdivision, and the caller's text is trimmed too.
  std::string blancs = "   ";
  requete.GetSubdivisionsOfLieu(ids, paris, eTriSubdivisionsTitre, true, blancs);
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(blancs, "");

  // The filter is matched anywhere in the upper-case title, accents left out; an apostrophe
  // is an ordinary character.
  std::string apostrophe = " l'arbre ";
  requete.GetSubdivisionsOfLieu(ids, paris, eTriSubdivisionsTitre, true, apostrophe);
  EXPECT_EQ(ids, std::vector<int>{arbre});
  EXPECT_EQ(apostrophe, "l'arbre");
  std::string accent = "eco";
  requete.GetSubdivisionsOfLieu(ids, paris, eTriSubdivisionsTitre, true, accent);
  EXPECT_EQ(ids, std::vector<int>{ecole});
}

// A filter is a text to find, never a pattern: the LIKE wildcards typed by the user stand for
// themselves, and a filter whose comparison form is blank finds nothing (no filter at all still
// lists every subdivision).
TEST_F(KLibRequeteSubdivisionTest, FilterWildcardsAreTextAndABlankFormFindsNothing) {
  const int paris = AddPlace("Paris");
  const int ecole = AddSubdivision("École", paris);
  const int taux = AddSubdivision("Rue à 100%", paris);
  const int tiret = AddSubdivision("Le_Moulin", paris);
  KLibRequeteSubdivision requete(Db(), false);
  const struct {
    const char* filtre;
    std::vector<int> expected;
  } cases[] = {
      {"", {ecole, tiret, taux}},
      {"%", {taux}},
      {"_", {tiret}},
      {"0%", {taux}},
      {"e_m", {tiret}},
      {"%%", {}},
      {"\\", {}},
      {"eco", {ecole}},
  };
  for (const auto& c : cases) {
    std::string filtre = c.filtre;
    std::vector<int> ids = {-1};
    requete.GetSubdivisionsOfLieu(ids, paris, eTriSubdivisionsTitre, true, filtre);
    EXPECT_EQ(ids, c.expected) << '"' << c.filtre << '"';
  }
}

TEST_F(KLibRequeteSubdivisionTest, ReplacingASubdivisionMovesItsEvents) {
  const int paris = AddPlace("Paris");
  KLibSubdivision kept(Db(), AddSubdivision("Rue Haute", paris));
  KLibSubdivision replaced(Db(), AddSubdivision("R. Haute", paris));
  const auto first = AddEventAt(paris, replaced.GetCodeId());
  const auto second = AddEventAt(paris, replaced.GetCodeId());
  KLibRequeteSubdivision requete(Db(), false);
  ASSERT_TRUE(requete.ReplaceSubdivision(replaced, kept));
  EXPECT_EQ(EventSubdivision(first->GetCodeId()), kept.GetCodeId());
  EXPECT_EQ(EventSubdivision(second->GetCodeId()), kept.GetCodeId());
  EXPECT_EQ(EventPlace(first->GetCodeId()), paris);
  EXPECT_EQ(SubdivisionPlace(replaced.GetCodeId()), -1);

  // Replacing a subdivision by itself deletes nothing.
  ASSERT_TRUE(requete.ReplaceSubdivision(kept, kept));
  EXPECT_EQ(SubdivisionPlace(kept.GetCodeId()), paris);
}

// A failed read of the subdivisions of a place empties the list, whether the failure is logged
// or reaches the caller: no subdivision read before it passes for the place's.
TEST_F(KLibRequeteSubdivisionTest, AFailedListOfAPlaceIsEmptied) {
  const int paris = AddPlace("Paris");
  const int rue = AddSubdivision("Rue A", paris);
  Exec("PRAGMA foreign_keys = off");
  Exec("ALTER TABLE Subdivisions RENAME TO SubdivisionsAside");
  for (const bool forward : {false, true}) {
    SCOPED_TRACE(forward ? "forwarded" : "logged");
    std::vector<KLibSubdivision> list = {KLibSubdivision(Db(), 0)};
    KLibRequeteSubdivision requete(Db(), forward);
    if (forward)
      EXPECT_THROW(requete.LoadSubdivisionsOfLieu(list, paris), SQLiteException);
    else
      requete.LoadSubdivisionsOfLieu(list, paris);
    EXPECT_TRUE(list.empty());
  }
  Exec("ALTER TABLE SubdivisionsAside RENAME TO Subdivisions");
  Exec("PRAGMA foreign_keys = on");

  // Read again, the rows are appended to what the list holds.
  std::vector<KLibSubdivision> list = {KLibSubdivision(Db(), 0)};
  KLibRequeteSubdivision(Db(), true).LoadSubdivisionsOfLieu(list, paris);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].GetCodeId(), rue);
}
