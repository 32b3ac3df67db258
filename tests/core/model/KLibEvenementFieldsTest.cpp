// The event field set: load flags, masked loads, linked persons, clearing and copies, and the
// services that look beyond the event's row (citations count, witnesses, dates).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../queries/KLibEvenementTestSupport.h"
#include "dates/KLibDate.h"
#include "model/KLibEvenement.h"
#include "model/KLibEvenementFields.h"
#include "session/KLibDigest.h"
#include "session/KLibPrefsKeys.h"

class KLibEvenementFieldsTest : public KLibEvenementFileTest {};

TEST_F(KLibEvenementFieldsTest, GettersAnswerOnlyWhileTheirBitIsSet) {
  KLibEvenementFields fields(Db());
  fields._SetTitre("Titre");
  fields._SetEventType(kEvtDEAT);
  fields._SetDateTri(123.0);
  fields._SetShared(true);
  fields._SetXrefUnionProprio(7);
  EXPECT_EQ(fields.GetTitre(), "");
  EXPECT_EQ(fields.GetEventType(), 0);
  EXPECT_EQ(fields.GetDateTri(), 0.0);
  EXPECT_FALSE(fields.GetShared());
  EXPECT_TRUE(fields.IsSharedEvent());
  EXPECT_EQ(fields.GetXrefUnionProprio(), 0);

  fields.SetMask(KLibEvenementMaskOf({kEvtBitTitre, kEvtBitEventType}));
  EXPECT_EQ(fields.GetTitre(), "Titre");
  EXPECT_EQ(fields.GetEventType(), kEvtDEAT);
  EXPECT_EQ(fields.GetDateTri(), 0.0);
  EXPECT_FALSE(fields.GetShared());

  fields.SetMask(KLibEvenementFullMask());
  EXPECT_EQ(fields.GetDateTri(), 123.0);
  EXPECT_TRUE(fields.GetShared());
  EXPECT_EQ(fields.GetXrefUnionProprio(), 7);
}

TEST_F(KLibEvenementFieldsTest, MaskedLoadReadsTheColumnsAskedAndBothOwners) {
  const int person = AddPerson();
  auto event = AddEvent(person, kEvtBIRT, "12 MAY 1900");
  event->SetTitre("Naissance");
  event->SetCause("aucune");
  ASSERT_TRUE(event->Save());

  KLibEvenementFields owners(Db(), event->GetCodeId(), KLibEvenementMaskOf({kEvtBitXrefUnionProprio}));
  EXPECT_TRUE(owners.HasBit(kEvtBitXrefIndividuProprio));
  EXPECT_TRUE(owners.HasBit(kEvtBitXrefUnionProprio));
  EXPECT_EQ(owners.GetXrefIndividuProprio(), person);
  EXPECT_EQ(owners.GetXrefUnionProprio(), 0);
  EXPECT_EQ(owners.GetTitre(), "");
  std::vector<int> linked;
  owners.GetLiensIndividus(linked);
  EXPECT_EQ(linked, std::vector<int>{person});

  KLibEvenementFields dates(
      Db(), event->GetCodeId(),
      KLibEvenementMaskOf({kEvtBitXrefLieu, kEvtBitDateTri, kEvtBitDateGed, kEvtBitRechercheActe}));
  EXPECT_EQ(dates.GetDateGed(), "12 MAY 1900");
  EXPECT_EQ(dates.GetDateTri(), event->GetDateTri());
  EXPECT_EQ(dates.GetCause(), "");
  EXPECT_EQ(dates.GetXrefIndividuProprio(), 0);
  // The statement of a mask is prepared once and cached under its text.
  EXPECT_EQ(Db()->CountCachedStatements("SELECT CodeID,XrefLieu,DateTri,DateGed,RechercheActe FROM Evenements WHERE "
                                        "CodeID = ?"),
            1u);

  // A row that does not exist leaves the cleared values and still sets the mask.
  KLibEvenementFields missing(Db(), 9999, KLibEvenementMaskOf({kEvtBitTitre}));
  EXPECT_TRUE(missing.HasBit(kEvtBitTitre));
  EXPECT_EQ(missing.GetTitre(), "");
  EXPECT_EQ(missing.GetCodeId(), 9999);
  // Code id 0 reads nothing and gives the full mask.
  KLibEvenementFields fresh(Db(), 0, KLibEvenementMaskOf({kEvtBitTitre}));
  EXPECT_TRUE(fresh.GetMask().all());
}

TEST_F(KLibEvenementFieldsTest, LinkedPersonsAndOwner) {
  KLibEvenementFields fields(Db());
  fields.SetMask(KLibEvenementFullMask());
  fields.AddLienIndividu(5);
  fields.AddLienIndividu(5);
  fields.AddLienIndividu(8);
  std::vector<int> linked = {1};
  fields.GetLiensIndividus(linked);
  EXPECT_EQ(linked, (std::vector<int>{1, 5, 8}));
  EXPECT_EQ(fields.GetXrefIndividuProprio(), 5);

  fields.RemoveLienIndividu(42);
  EXPECT_EQ(fields.GetXrefIndividuProprio(), 5);
  fields.RemoveLienIndividu(5);
  EXPECT_EQ(fields.GetXrefIndividuProprio(), 8);
  fields.RemoveLienIndividu(8);
  EXPECT_EQ(fields.GetXrefIndividuProprio(), 0);
  linked.clear();
  fields.GetLiensIndividus(linked);
  EXPECT_TRUE(linked.empty());

  // The owner not in the list is still replaced when removed.
  fields._SetXrefIndividuProprio(3);
  fields.RemoveLienIndividu(3);
  EXPECT_EQ(fields.GetXrefIndividuProprio(), 0);
  fields.AddLienIndividu(4);
  fields.ClearLiensIndividus();
  EXPECT_EQ(fields.GetXrefIndividuProprio(), 0);
}

TEST_F(KLibEvenementFieldsTest, ClearKeepsTheMaskAndReadsTheResearchPreference) {
  Prefs()->SetPreferenceInt(1, kPrefsDefaultRechercheSource);
  KLibEvenement event(Db(), 0);
  EXPECT_EQ(event.GetRechercheActe(), kRechercheActeARechercher);
  event.SetShowInTypesList(false);
  event.SetTitre("x");
  event.SetRechercheActe(kRechercheActeIntrouvable);
  event.SetXrefNote(12);
  event.Clear();
  EXPECT_TRUE(event.GetMask().all());
  EXPECT_TRUE(event.GetShowInTypesList());
  EXPECT_EQ(event.GetRechercheActe(), kRechercheActeARechercher);
  EXPECT_EQ(event.GetTitre(), "");
  EXPECT_EQ(event.GetXrefNote(), 0);
}

TEST_F(KLibEvenementFieldsTest, CopiesCarryFieldsMaskAndPersons) {
  KLibEvenementFields fields(Db());
  fields.SetMask(KLibEvenementMaskOf({kEvtBitTitre, kEvtBitXrefIndividuProprio}));
  fields._SetTitre("Copie");
  fields._SetTriTypeUCD("TRI");
  fields.AddLienIndividu(3);
  fields.SetXrefNote(4);
  const KLibEvenementFields copy(fields);
  EXPECT_EQ(copy.GetMask(), fields.GetMask());
  EXPECT_EQ(copy.GetTitre(), "Copie");
  EXPECT_EQ(copy.GetXrefIndividuProprio(), 3);
  EXPECT_EQ(copy.GetXrefNote(), 0);  // bit 25 not set
  EXPECT_EQ(copy.GetBase(), &copy);
  KLibEvenementFields assigned(Db());
  assigned = fields;
  std::vector<int> linked;
  assigned.GetLiensIndividus(linked);
  EXPECT_EQ(linked, std::vector<int>{3});
  EXPECT_EQ(assigned.GetPropertyNote(), static_cast<KLibPropertyNote*>(&assigned));
}

TEST_F(KLibEvenementFieldsTest, CitationsCountAndWitnesses) {
  const int person = AddPerson();
  const int witness = AddPerson('f');
  auto event = AddEvent(person, kEvtCHR, "1 JAN 1901");
  EXPECT_FALSE(event->HasSource());
  EXPECT_FALSE(event->HasTemoin());

  // A citation of a private source still counts as a source.
  Exec("INSERT INTO Sources ( Titre, Private ) VALUES ( 'Registre', 1 )");
  const int source = LastId();
  Exec("INSERT INTO LiensSourceEvenement ( XrefSource, XrefEvenement ) VALUES ( " + std::to_string(source) + ", " +
       std::to_string(event->GetCodeId()) + " )");
  EXPECT_TRUE(event->HasSource());

  AddLink(event->GetCodeId(), witness, 106);
  AddLink(event->GetCodeId(), person, 121);
  std::vector<int> persons = {99};
  event->GetIndividusLies(persons);
  std::sort(persons.begin(), persons.end());
  EXPECT_EQ(persons, (std::vector<int>{person, witness}));
  EXPECT_TRUE(event->HasTemoin());
}

TEST_F(KLibEvenementFieldsTest, DatesAndGregorianYear) {
  KLibEvenement event(Db(), 0);
  EXPECT_EQ(event.GetGregorianYear(), 0);
  event.SetDateGed("ABT 1750");
  EXPECT_EQ(event.GetGregorianYear(), 1750);
  // 1 Vendémiaire of year II of the republic is 22 September 1793.
  event.SetDateGed("@#DFRENCH R@ 1 VEND 2");
  EXPECT_EQ(event.GetGregorianYear(), 1793);
  // 25 December 1750 in the Julian calendar is 5 January 1751.
  event.SetDateGed("@#DJULIAN@ 25 DEC 1750");
  EXPECT_EQ(event.GetGregorianYear(), 1751);
  event.SetDateGed("not a date");
  EXPECT_EQ(event.GetGregorianYear(), 0);

  event.SetDateGed("3 FEB 1920");
  event.SetTimeGed("14:30");
  KLibDate date(Session());
  event.GetDate(date);
  EXPECT_EQ(date.GetDay(), 3);
  EXPECT_EQ(date.GetMonth(), 2);
  EXPECT_EQ(date.GetHour(), 14);
  EXPECT_EQ(date.GetMinute(), 30);

  const std::vector<std::pair<int, int>> days = {{1, 31}, {2, 29}, {4, 30}, {8, 31}, {11, 30}, {12, 31},
                                                 {0, 0},  {13, 0}};
  for (const auto& [month, count] : days) EXPECT_EQ(KLibEvenementFields::NombreDeJoursDansLeMois(month), count);
}
