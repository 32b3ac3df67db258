// Subdivisions: the check of typed coordinates, the subdivision copied from the map, and the
// event operations that place an event in a subdivision (its place text, its coordinates, the
// change of place and the choice of a subdivision by title).

#include <gtest/gtest.h>

#include <string>

#include "../queries/KLibSubdivisionTestSupport.h"
#include "model/KLibIndividu.h"
#include "model/KLibSubdivisionPaste.h"
#include "queries/KLibRequeteSubdivision.h"

class KLibSubdivisionTest : public KLibSubdivisionFileTest {};

TEST(KLibSubdivisionCoordinatesTest, CheckOfTypedCoordinates) {
  struct Case {
    const char* titre;
    const char* latitude;
    const char* longitude;
    bool accepted;
    const char* latitudeAfter;
    const char* longitudeAfter;
  };
  const Case cases[] = {
      {"", "", "", false, "", ""},                            // no title, even without coordinates
      {"Rue", "  ", " ", true, "", ""},                       // no coordinates
      {"Rue", " 48,85 ", "2,35\t", true, "48.85", "2.35"},   // blanks and decimal commas
      {"Rue", "90", "-180", true, "90", "-180"},              // bounds included
      {"Rue", "90.5", "0", false, "90.5", "0"},
      {"Rue", "0", "181", false, "0", "181"},
      {"Rue", "45", "", true, "45", ""},                      // a latitude alone: longitude 0
      {"Rue", "N48.85", "2", false, "N48.85", "2"},
      {"Rue", "48°51", "2", false, "48°51", "2"},
      {"Rue", "-", "2", false, "-", "2"},                     // no digit
      {"Rue", ".", "", false, ".", ""},
  };
  for (const Case& c : cases) {
    std::string latitude = c.latitude;
    std::string longitude = c.longitude;
    EXPECT_EQ(KLibSubdivision::CheckCoordonnees(c.titre, latitude, longitude), c.accepted)
        << "'" << c.titre << "' '" << c.latitude << "' '" << c.longitude << "'";
    if (c.accepted) {
      EXPECT_EQ(latitude, c.latitudeAfter);
      EXPECT_EQ(longitude, c.longitudeAfter);
    }
  }
}

TEST(KLibSubdivisionCoordinatesTest, SubdivisionCopiedFromTheMap) {
  const KLibSubdivisionPaste full(
      "%7B%22codeidlieu%22%3A12%2C%22localname%22%3A%22Rue%20d%27Assas%22%2C%22latitude%22%3A%2248.84%22%2C%22"
      "longitude%22%3A%222.33%22%7D");
  EXPECT_TRUE(full.loaded);
  EXPECT_EQ(full.codeIdLieu, 12);
  EXPECT_EQ(full.titreSubdivision, "Rue d'Assas");
  EXPECT_DOUBLE_EQ(full.latitudeSubdivision, 48.84);
  EXPECT_DOUBLE_EQ(full.longitudeSubdivision, 2.33);

  // Members of another JSON type are ignored.
  const KLibSubdivisionPaste numbers(R"({"codeidlieu":"12","localname":7,"latitude":48.84,"longitude":"2.5"})");
  EXPECT_TRUE(numbers.loaded);
  EXPECT_EQ(numbers.codeIdLieu, 0);
  EXPECT_EQ(numbers.titreSubdivision, "");
  EXPECT_DOUBLE_EQ(numbers.latitudeSubdivision, kKLibCoordinateNone);
  EXPECT_DOUBLE_EQ(numbers.longitudeSubdivision, 2.5);

  // A text that is not JSON leaves every field at its initial value.
  const KLibSubdivisionPaste garbage("pas du JSON");
  EXPECT_TRUE(garbage.loaded);
  EXPECT_EQ(garbage.codeIdLieu, 0);
  EXPECT_EQ(garbage.titreSubdivision, "");
  EXPECT_DOUBLE_EQ(garbage.latitudeSubdivision, kKLibCoordinateNone);
}

TEST_F(KLibSubdivisionTest, PlaceTextWithSubdivision) {
  const int paris = AddPlace("Paris");
  const int rue = AddSubdivision("  Rue du Bac ", paris);
  const auto dansRue = AddEventAt(paris, rue);
  EXPECT_EQ(dansRue->StrLieu(4, 0, false), "Paris");
  EXPECT_EQ(dansRue->StrLieu(4, 0, true), "Rue du Bac - Paris");
  EXPECT_EQ(dansRue->StrLieu(4, 1, true), KLibLieu(Db(), paris).StrLieu(4, 1) + ", Rue du Bac");
  // A subdivision without place: its title alone.
  const auto sansLieu = AddEventAt(0, AddSubdivision("Hameau", 0));
  EXPECT_EQ(sansLieu->StrLieu(4, 0, true), "Hameau");
  EXPECT_EQ(sansLieu->StrLieu(4, 1, true), "Hameau");
  // A subdivision that has no row: the place alone.
  const auto perdu = AddEventAt(paris, 0);
  perdu->SetXrefSubdivision(9999);
  EXPECT_EQ(perdu->StrLieu(4, 0, true), "Paris");
}

TEST_F(KLibSubdivisionTest, EventIsLocalizedByItsPlaceOrSubdivision) {
  const int situe = AddPlace("Paris", 48.85, 2.35);
  const int nonSitue = AddPlace("Ailleurs");
  const int moitie = AddPlace("Moitié", 48.0);
  EXPECT_TRUE(AddEventAt(situe, 0)->IsLocalized());
  EXPECT_FALSE(AddEventAt(nonSitue, 0)->IsLocalized());
  EXPECT_FALSE(AddEventAt(moitie, 0)->IsLocalized());
  EXPECT_TRUE(AddEventAt(nonSitue, AddSubdivision("Ferme", nonSitue, 47.1, -1.5))->IsLocalized());
  EXPECT_FALSE(AddEventAt(nonSitue, AddSubdivision("Pré", nonSitue))->IsLocalized());
  EXPECT_FALSE(AddEventAt(0, 0)->IsLocalized());
}

TEST_F(KLibSubdivisionTest, ChangingThePlaceCarriesTheSubdivision) {
  const int a = AddPlace("Rennes");
  const int b = AddPlace("Nantes");
  const int c = AddPlace("Brest");
  const int rueA = AddSubdivision("Rue Haute", a, 48.1, -1.7);
  const int rueB = AddSubdivision("Rue Haute", b);

  // The new place has a subdivision of the same title: the event takes it.
  const auto vers = AddEventAt(a, rueA);
  vers->ChangeXrefLieu(b);
  EXPECT_EQ(vers->GetXrefLieu(), b);
  EXPECT_EQ(vers->GetXrefSubdivision(), rueB);

  // Otherwise a copy is made for the new place; the original stays with its place.
  const auto copie = AddEventAt(a, rueA);
  copie->ChangeXrefLieu(c);
  const int nouvelle = copie->GetXrefSubdivision();
  ASSERT_GT(nouvelle, 0);
  EXPECT_NE(nouvelle, rueA);
  const KLibSubdivision faite(Db(), nouvelle);
  EXPECT_EQ(faite.GetTitre(), "Rue Haute");
  EXPECT_EQ(faite.GetXrefLieu(), c);
  EXPECT_DOUBLE_EQ(faite.GetLatitude(), 48.1);
  EXPECT_EQ(SubdivisionPlace(rueA), a);

  // Without place: an empty place is made for the copy.
  const auto sansLieu = AddEventAt(a, rueA);
  sansLieu->ChangeXrefLieu(0);
  ASSERT_GT(sansLieu->GetXrefLieu(), 0);
  EXPECT_TRUE(KLibLieu(Db(), sansLieu->GetXrefLieu()).IsEmpty());
  EXPECT_EQ(SubdivisionPlace(sansLieu->GetXrefSubdivision()), sansLieu->GetXrefLieu());

  // Without subdivision only the place changes; nothing is written.
  const auto simple = AddEventAt(a, 0);
  const int subdivisions = Int("SELECT count(*) FROM Subdivisions");
  simple->ChangeXrefLieu(b);
  EXPECT_EQ(simple->GetXrefLieu(), b);
  EXPECT_EQ(simple->GetXrefSubdivision(), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Subdivisions"), subdivisions);
  EXPECT_EQ(EventPlace(simple->GetCodeId()), a);
}

TEST_F(KLibSubdivisionTest, ChoosingASubdivisionByTitle) {
  const int paris = AddPlace("Paris");
  KLibRequeteSubdivision requete(Db(), false);

  // No subdivision yet: a new one is made, then found again by the next event.
  const auto premier = AddEventAt(paris, 0);
  EXPECT_EQ(premier->SetSubdivisionByTitre("  Rue Cler "), 0);
  const int cler = premier->GetXrefSubdivision();
  ASSERT_GT(cler, 0);
  EXPECT_EQ(requete.GetSubdivisionPourTitre("Rue Cler", paris), cler);
  ASSERT_TRUE(premier->Save());
  const auto second = AddEventAt(paris, 0);
  EXPECT_EQ(second->SetSubdivisionByTitre("Rue Cler"), 0);
  EXPECT_EQ(second->GetXrefSubdivision(), cler);

  // Blanks only: no subdivision.
  EXPECT_EQ(second->SetSubdivisionByTitre("  "), 0);
  EXPECT_EQ(second->GetXrefSubdivision(), 0);

  // A subdivision that the event alone uses is renamed.
  const int seule = AddSubdivision("Rue Dupin", paris);
  const auto unique = AddEventAt(paris, seule);
  EXPECT_EQ(unique->SetSubdivisionByTitre("Rue Dupont"), 0);
  EXPECT_EQ(unique->GetXrefSubdivision(), seule);
  EXPECT_EQ(KLibSubdivision(Db(), seule).GetTitre(), "Rue Dupont");

  // Used by three events: nothing changes and the answer is the count.
  const int partagee = AddSubdivision("Rue Amelot", paris);
  const auto e1 = AddEventAt(paris, partagee);
  AddEventAt(paris, partagee);
  AddEventAt(paris, partagee);
  EXPECT_EQ(e1->SetSubdivisionByTitre("Rue Amelo"), 3);
  EXPECT_EQ(e1->GetXrefSubdivision(), partagee);
  EXPECT_EQ(KLibSubdivision(Db(), partagee).GetTitre(), "Rue Amelot");
  // An existing title of the place is simply taken.
  EXPECT_EQ(e1->SetSubdivisionByTitre("Rue Dupont"), 0);
  EXPECT_EQ(e1->GetXrefSubdivision(), seule);

  // A new event that points to a subdivision used by one other event does not rename it.
  auto nouveau = std::make_shared<KLibEvenement>(Db(), 0);
  nouveau->SetXrefLieu(paris);
  nouveau->SetXrefSubdivision(seule);
  EXPECT_EQ(nouveau->SetSubdivisionByTitre("Rue Dupuis"), 1);
  EXPECT_EQ(KLibSubdivision(Db(), seule).GetTitre(), "Rue Dupont");

  // Without place: an empty place is made and the subdivision moves to it.
  const auto sansLieu = AddEventAt(0, 0);
  EXPECT_EQ(sansLieu->SetSubdivisionByTitre("Lieu-dit"), 0);
  ASSERT_GT(sansLieu->GetXrefLieu(), 0);
  EXPECT_EQ(SubdivisionPlace(sansLieu->GetXrefSubdivision()), sansLieu->GetXrefLieu());
  EXPECT_EQ(KLibSubdivision(Db(), sansLieu->GetXrefSubdivision()).GetTitre(), "Lieu-dit");
}

TEST_F(KLibSubdivisionTest, DateAndPlaceTextsOfAPerson) {
  const int paris = AddPlace("Paris");
  const int person = AddPerson();
  const auto naissance = AddEvent(person, kEvtBIRT, "1900");
  naissance->SetXrefLieu(paris);
  naissance->SetXrefSubdivision(AddSubdivision("Rue Cler", paris));
  ASSERT_TRUE(naissance->Save());
  const auto deces = AddEvent(person, kEvtDEAT, "1950");

  KLibIndividu sans(Db(), person);
  EXPECT_EQ(sans.StrDateNaissance(9, true, false, 3), "");
  EXPECT_EQ(sans.StrLieuNaissance(4, 0, true), "");
  EXPECT_EQ(sans.StrDatesNaissanceDeces(9, true, false, 3), "");

  Exec("UPDATE Individus SET XrefMainEventDeces = " + std::to_string(deces->GetCodeId()) + " WHERE CodeID = " +
       std::to_string(person));
  KLibIndividu mort(Db(), person);
  EXPECT_EQ(mort.StrDateDeces(9, true, false, 3), "1950");
  EXPECT_EQ(mort.StrDatesNaissanceDeces(9, true, false, 3), "1950");
  EXPECT_EQ(mort.StrDatesNaissanceDeces(9, true, false, 2), "† 1950");
  EXPECT_EQ(mort.StrLieuDeces(4, 0, false), "");

  Exec("UPDATE Individus SET XrefMainEventNaissance = " + std::to_string(naissance->GetCodeId()) +
       " WHERE CodeID = " + std::to_string(person));
  KLibIndividu complet(Db(), person);
  EXPECT_EQ(complet.StrDateNaissance(9, true, false, 3), "1900");
  EXPECT_EQ(complet.StrDatesNaissanceDeces(9, true, false, 3), "1900 - 1950");
  EXPECT_EQ(complet.StrLieuNaissance(4, 0, false), "Paris");
  EXPECT_EQ(complet.StrLieuNaissance(4, 0, true), "Rue Cler - Paris");
}
