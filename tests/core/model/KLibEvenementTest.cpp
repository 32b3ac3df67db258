// The event record: round trip with date, place and roles, the derived columns of a save,
// masked saves, shared events and type changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../queries/KLibEvenementTestSupport.h"
#include "session/KLibComparisonForms.h"
#include "model/KLibEvenement.h"
#include "model/KLibLienIndividuEvenement.h"
#include "model/KLibLieu.h"
#include "queries/KLibRequeteLienIndividuEvenement.h"

class KLibEvenementTest : public KLibEvenementFileTest {
 protected:
  int LinkCount(int evenement) {
    return Int("SELECT count(*) FROM LienIndividuEvenement WHERE XrefEvenement = " + std::to_string(evenement));
  }
};

TEST_F(KLibEvenementTest, RoundTripWithDatePlaceAndRoles) {
  const int person = AddPerson('m', "MARTIN");
  const int witness = AddPerson('f', "DURAND");
  KLibLieu lieu(Db());
  lieu.SetVille("Saint-Malo");
  lieu.SetDepartement("Ille-et-Vilaine");
  ASSERT_TRUE(lieu.Save());

  KLibEvenement event(Db(), 0);
  event.SetEventType(kEvtDEAT);
  event.SetXrefIndividuProprio(person);
  event.SetXrefLieu(lieu.GetCodeId());
  event.SetDateGed("ABT 12 MAY 1900");
  event.SetTimeGed("14:30");
  event.SetTitre("Décès à l'hôpital");
  event.SetCause("Fièvre 'typhoïde'");
  event.SetAgeSurActe("70 ans");
  event.SetPrivate(true);
  event.SetRechercheActe(kRechercheActeEnCours);
  event.SetShowInTypesList(false);
  ASSERT_TRUE(event.Save());
  ASSERT_GT(event.GetCodeId(), 0);

  KLibLienIndividuEvenement temoin(Db(), 0);
  temoin.SetXrefEvenement(event.GetCodeId());
  temoin.SetXrefIndividuOrig(witness);
  temoin.SetTypeLienIndividu(kRoleTemoin);
  temoin.SetAge("35 ans");
  temoin.SetCommentaire("voisine");
  ASSERT_TRUE(temoin.Save());

  const KLibEvenement back(Db(), event.GetCodeId());
  EXPECT_TRUE(back.GetMask().all());
  EXPECT_EQ(back.GetEventType(), kEvtDEAT);
  EXPECT_EQ(back.GetXrefIndividuProprio(), person);
  EXPECT_EQ(back.GetXrefUnionProprio(), 0);
  EXPECT_EQ(back.GetXrefLieu(), lieu.GetCodeId());
  EXPECT_EQ(back.GetDateGed(), "ABT 12 MAY 1900");
  EXPECT_EQ(back.GetTimeGed(), "14:30");
  EXPECT_EQ(back.GetDateTri(), KLibDate::ComputeDateTri(Session(), "ABT 12 MAY 1900", "14:30"));
  EXPECT_GT(back.GetDateTri(), 0.0);
  EXPECT_EQ(back.GetJourDeLAnnee(), 31 + 29 + 31 + 30 + 12);
  EXPECT_EQ(back.GetTitre(), "Décès à l'hôpital");
  EXPECT_EQ(back.GetTitreUCD(), "DECES A L'HOPITAL");
  EXPECT_EQ(back.GetCause(), "Fièvre 'typhoïde'");
  EXPECT_EQ(back.GetCauseUCD(), "FIEVRE 'TYPHOIDE'");
  EXPECT_EQ(back.GetAgeSurActe(), "70 ans");
  EXPECT_TRUE(back.GetPrivate());
  EXPECT_FALSE(back.GetShowInTypesList());
  EXPECT_EQ(back.GetRechercheActe(), kRechercheActeEnCours);
  EXPECT_FALSE(back.GetDateCreation().empty());
  std::vector<int> linked;
  back.GetLiensIndividus(linked);
  EXPECT_EQ(linked, std::vector<int>{person});
  // Unused references are stored as NULL.
  EXPECT_EQ(Int("SELECT XrefSubdivision IS NULL AND XrefNote IS NULL AND XrefUnionProprio IS NULL AND "
                "XrefInfosRecherche IS NULL FROM Evenements WHERE CodeID = " +
                std::to_string(event.GetCodeId())),
            1);

  KLibRequeteLienIndividuEvenement liens(Db(), false);
  std::vector<int> links;
  liens.GetLiensOfEvenement(links, event.GetCodeId(), 0, true);
  ASSERT_EQ(links.size(), 1u);
  const KLibLienIndividuEvenement lienBack(Db(), links[0]);
  EXPECT_EQ(lienBack.GetXrefIndividuOrig(), witness);
  EXPECT_EQ(lienBack.GetTypeLienIndividu(), kRoleTemoin);
  EXPECT_EQ(lienBack.GetAge(), "35 ans");
  EXPECT_EQ(lienBack.GetCommentaire(), "voisine");
  EXPECT_EQ(lienBack.StrTypeLien(), Loc("KVLOC_LIEN_TYPE_TEMOIN_FEM"));

  // Saving again writes the same row; the timestamps keep their values.
  KLibEvenement again(Db(), event.GetCodeId());
  const std::string created = again.GetDateCreation();
  again.SetTitre("");
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(again.GetCodeId(), event.GetCodeId());
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements"), 1);
  const KLibEvenement reread(Db(), event.GetCodeId());
  EXPECT_EQ(reread.GetDateCreation(), created);
  EXPECT_TRUE(reread.GetShowInTypesList());
}

TEST_F(KLibEvenementTest, SaveDerivesDateColumns) {
  const int person = AddPerson();
  struct Case {
    std::string dateGed, timeGed;
    std::string storedDate, storedTime;
    int jour;
  };
  const std::vector<Case> cases = {
      {"1 MAR 1900", "", "1 MAR 1900", "", 61},
      {"31 DEC 1901", "", "31 DEC 1901", "", 366},
      {"29 FEB 1904", "9:5", "29 FEB 1904", "09:05", 60},
      {"MAY 1850", "", "MAY 1850", "", 0},
      // 20 February 1700 in the Julian calendar is 3 March 1700.
      {"@#DJULIAN@ 20 FEB 1700", "", "@#DJULIAN@ 20 FEB 1700", "", 62},
      {"3 JAN 1990", "9h5", "3 JAN 1990", "09:05", 3},
      {"3 JAN 1990", "14h30", "3 JAN 1990", "14h30", 3},
      {"3 JAN 1990", "25h", "3 JAN 1990", "", 3},
      {"3 JAN 1990", "14h30 du matin", "3 JAN 1990", "14h30 du matin", 3},
      {"not a date", "10:00", "", "", 0},
      {"", "10:00", "", "", 0},
  };
  for (const Case& c : cases) {
    KLibEvenement event(Db(), 0);
    event.SetEventType(kEvtEVEN);
    event.SetXrefIndividuProprio(person);
    event.SetDateGed(c.dateGed);
    event.SetTimeGed(c.timeGed);
    ASSERT_TRUE(event.Save()) << c.dateGed;
    const KLibEvenement back(Db(), event.GetCodeId());
    EXPECT_EQ(back.GetDateGed(), c.storedDate) << c.dateGed;
    EXPECT_EQ(back.GetTimeGed(), c.storedTime) << c.dateGed;
    EXPECT_EQ(back.GetJourDeLAnnee(), c.jour) << c.dateGed;
    if (c.storedDate.empty()) {
      EXPECT_EQ(back.GetDateTri(), 0.0) << c.dateGed;
    }
  }
}

TEST_F(KLibEvenementTest, DayOfYearAndSortKeyFollowTheDateReadBackFromItsText) {
  const int person = AddPerson();
  KLibSession* session = Db()->GetSession();
  static const int kDaysBefore[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"@#DJULIAN@ 20 FEB 1700", ""},      {"@#DFRENCH R@ 1 VEND 5", ""},  {"@#DHEBREW@ 15 NSN 5500", ""},
      {"ABT 15 AUG 1750", "9:5"},          {"BET 2 JAN 1700 AND 31 DEC 1710", ""},
      {"FROM 29 FEB 1904 TO 1910", "23:59"}, {"BEF @#DJULIAN@ 1 MAR 1600", ""}, {"EST 12 DEC 1600", "6h"},
  };
  for (const auto& [dateGed, timeGed] : cases) {
    KLibEvenement event(Db(), 0);
    event.SetEventType(kEvtEVEN);
    event.SetXrefIndividuProprio(person);
    event.SetDateGed(dateGed);
    event.SetTimeGed(timeGed);
    ASSERT_TRUE(event.Save()) << dateGed;
    const KLibEvenement back(Db(), event.GetCodeId());
    ASSERT_FALSE(back.GetDateGed().empty()) << dateGed;
    // The day of the year of the date written as GEDCOM text and read back, in the Gregorian
    // calendar; the sort key of the stored texts.
    KLibDate reread(session, KLibDate(session, back.GetDateGed()).GetDateGed());
    if (!reread.IsGregorian()) reread.ChangeCalendar(kCalendarGregorian);
    const int month = reread.GetMonth();
    const int day = reread.GetDay();
    const int jour = (month < 1 || month > 12 || day < 1 || day > 31) ? 0 : day + kDaysBefore[month - 1];
    EXPECT_EQ(back.GetJourDeLAnnee(), jour) << dateGed;
    EXPECT_EQ(back.GetDateTri(), KLibDate::ComputeDateTri(session, back.GetDateGed(), back.GetTimeGed())) << dateGed;
    EXPECT_NE(back.GetDateTri(), 0.0) << dateGed;
  }
}

TEST_F(KLibEvenementTest, BirthLosesItsAgeAndTypeSortTextsAreComputed) {
  const int person = AddPerson();
  KLibEvenement birth(Db(), 0);
  birth.SetEventType(kEvtBIRT);
  birth.SetXrefIndividuProprio(person);
  birth.SetAgeSurActe("0");
  ASSERT_TRUE(birth.Save());
  EXPECT_EQ(birth.GetAgeSurActe(), "");
  const std::string birthKey = StrToUCD(Loc("KVLOC_EVENT_TYPE_4"), ucdStandard);
  EXPECT_EQ(Text("SELECT TriTypeUCD || '|' || TriTitreUCD FROM Evenements WHERE CodeID = " +
                 std::to_string(birth.GetCodeId())),
            birthKey + "|" + birthKey);

  KLibEvenement titled(Db(), 0);
  titled.SetEventType(kEvtEVEN);
  titled.SetXrefIndividuProprio(person);
  titled.SetTitre("Élection");
  titled.SetAgeSurActe("40");
  ASSERT_TRUE(titled.Save());
  EXPECT_EQ(titled.GetAgeSurActe(), "40");
  EXPECT_EQ(Text("SELECT TriTitreUCD FROM Evenements WHERE CodeID = " + std::to_string(titled.GetCodeId())),
            "ELECTION");
}

TEST_F(KLibEvenementTest, SavingARecordLoadedByMaskKeepsTheOtherColumns) {
  const int person = AddPerson();
  KLibEvenement event(Db(), 0);
  event.SetEventType(kEvtOCCU);
  event.SetXrefIndividuProprio(person);
  event.SetDateGed("12 MAY 1900");
  event.SetTimeGed("10:15");
  event.SetTitre("Meunier");
  event.SetCause("héritage");
  event.SetAgeSurActe("30");
  event.SetPrivate(true);
  ASSERT_TRUE(event.Save());
  const std::string created = Text("SELECT DateCreation FROM Evenements WHERE CodeID = " +
                                   std::to_string(event.GetCodeId()));

  // Only the title is loaded, changed and saved.
  KLibEvenement partial(Db(), 0);
  partial.LoadMask(event.GetCodeId(), KLibEvenementMaskOf({kEvtBitTitre}));
  EXPECT_EQ(partial.GetTitre(), "Meunier");
  partial.SetTitre("Boulanger");
  ASSERT_TRUE(partial.Save());
  const KLibEvenement back(Db(), event.GetCodeId());
  EXPECT_EQ(back.GetTitre(), "Boulanger");
  EXPECT_EQ(back.GetTitreUCD(), "BOULANGER");
  EXPECT_EQ(back.GetEventType(), kEvtOCCU);
  EXPECT_EQ(back.GetXrefIndividuProprio(), person);
  EXPECT_EQ(back.GetDateGed(), "12 MAY 1900");
  EXPECT_EQ(back.GetTimeGed(), "10:15");
  EXPECT_EQ(back.GetDateTri(), event.GetDateTri());
  EXPECT_EQ(back.GetCause(), "héritage");
  EXPECT_EQ(back.GetAgeSurActe(), "30");
  EXPECT_TRUE(back.GetPrivate());
  EXPECT_EQ(Text("SELECT DateCreation FROM Evenements WHERE CodeID = " + std::to_string(event.GetCodeId())),
            created);

  // Only the date is loaded: the sort key follows the new date with the stored time.
  KLibEvenement dated(Db(), 0);
  dated.LoadMask(event.GetCodeId(), KLibEvenementMaskOf({kEvtBitDateGed}));
  dated.SetDateGed("13 MAY 1900");
  ASSERT_TRUE(dated.Save());
  const KLibEvenement redated(Db(), event.GetCodeId());
  EXPECT_EQ(redated.GetDateGed(), "13 MAY 1900");
  EXPECT_EQ(redated.GetTimeGed(), "10:15");
  EXPECT_EQ(redated.GetDateTri(), KLibDate::ComputeDateTri(Session(), "13 MAY 1900", "10:15"));
  EXPECT_EQ(redated.GetTitre(), "Boulanger");
}

TEST_F(KLibEvenementTest, FailedInsertKeepsCodeIdZero) {
  KLibEvenement event(Db(), 0);
  event.SetEventType(kEvtEVEN);
  event.SetXrefIndividuProprio(4242);  // no such person: the foreign key refuses the row
  EXPECT_FALSE(event.Save());
  EXPECT_EQ(event.GetCodeId(), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements"), 0);

  // A known CodeID that has no row is inserted under it.
  const int person = AddPerson();
  KLibEvenement known(Db(), 0);
  known.SetCodeId(77);
  known.SetEventType(kEvtEVEN);
  known.SetXrefIndividuProprio(person);
  ASSERT_TRUE(known.Save());
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE CodeID = 77"), 1);
}

TEST_F(KLibEvenementTest, SharedEventGetsOneParticipantLink) {
  const int owner = AddPerson();
  const int other = AddPerson('f');
  auto event = AddEvent(owner, kEvtCENS, "1901");
  event->SetShared(true);
  event->SetXrefIndiEvtPartage(other);
  ASSERT_TRUE(event->Save());
  ASSERT_TRUE(event->Save());
  EXPECT_EQ(LinkCount(event->GetCodeId()), 1);
  EXPECT_EQ(Int("SELECT TypeLienIndividu FROM LienIndividuEvenement WHERE XrefEvenement = " +
                std::to_string(event->GetCodeId())),
            kRoleParticipant);

  // The import save makes no link.
  auto imported = AddEvent(owner, kEvtCENS, "1906");
  imported->SetShared(true);
  imported->SetXrefIndiEvtPartage(other);
  ASSERT_TRUE(imported->SaveImport());
  EXPECT_EQ(LinkCount(imported->GetCodeId()), 0);

  // A shared event lists the persons of its links.
  AddLink(event->GetCodeId(), owner, kRoleParticipant);
  const KLibEvenement back(Db(), event->GetCodeId());
  std::vector<int> linked;
  back.GetLiensIndividus(linked);
  std::sort(linked.begin(), linked.end());
  EXPECT_EQ(linked, (std::vector<int>{owner, other}));
  KLibEvenement check(Db(), event->GetCodeId());
  check.CheckXrefIndiEvtPartage();
  EXPECT_GT(check.GetXrefIndiEvtPartage(), 0);
}

TEST_F(KLibEvenementTest, ShareAndUnshareAPersonEvent) {
  const int owner = AddPerson();
  auto event = AddEvent(owner, kEvtRESI, "1910");
  event->SetAgeSurActe("32");
  ASSERT_TRUE(event->Save());

  EXPECT_TRUE(event->ChangeShared(true, owner));
  EXPECT_TRUE(event->GetShared());
  EXPECT_EQ(LinkCount(event->GetCodeId()), 1);
  EXPECT_EQ(Text("SELECT Age FROM LienIndividuEvenement WHERE XrefEvenement = " + std::to_string(event->GetCodeId())),
            "32");
  EXPECT_TRUE(event->ChangeShared(true, owner));
  EXPECT_EQ(LinkCount(event->GetCodeId()), 1);

  Exec("UPDATE LienIndividuEvenement SET Age = '33'");
  EXPECT_TRUE(event->ChangeShared(false, owner));
  EXPECT_FALSE(event->GetShared());
  EXPECT_EQ(LinkCount(event->GetCodeId()), 0);
  const KLibEvenement back(Db(), event->GetCodeId());
  EXPECT_FALSE(back.GetShared());
  EXPECT_EQ(back.GetXrefIndividuProprio(), owner);
  EXPECT_EQ(back.GetAgeSurActe(), "33");
}

TEST_F(KLibEvenementTest, SharingAUnionResidenceMakesAPersonResidence) {
  const int wife = AddPerson('f');
  const int couple = AddUnion(0, wife);
  auto event = AddEvent(couple, kEvtUnionRESI, "1920");
  event->SetAgeLui("40");
  event->SetAgeElle("38");
  ASSERT_TRUE(event->Save());

  EXPECT_TRUE(event->ChangeShared(true, wife));
  const KLibEvenement back(Db(), event->GetCodeId());
  EXPECT_TRUE(back.GetShared());
  EXPECT_EQ(back.GetEventType(), kEvtRESI);
  EXPECT_EQ(back.GetXrefUnionProprio(), 0);
  EXPECT_EQ(back.GetXrefIndividuProprio(), wife);
  EXPECT_EQ(back.GetAgeLui(), "");
  EXPECT_EQ(back.GetAgeElle(), "");
  EXPECT_EQ(LinkCount(event->GetCodeId()), 1);
  EXPECT_EQ(Text("SELECT XrefIndividuOrig || '|' || Age FROM LienIndividuEvenement WHERE XrefEvenement = " +
                 std::to_string(event->GetCodeId())),
            std::to_string(wife) + "|38");
}

TEST_F(KLibEvenementTest, ChangeTypeRefusesAMainTypeOnASharedEvent) {
  const int owner = AddPerson();
  auto event = AddEvent(owner, kEvtCENS, "1901");
  event->SetShared(true);
  ASSERT_TRUE(event->Save());
  EXPECT_FALSE(event->ChangeType(kEvtBIRT, "x"));
  EXPECT_EQ(event->GetEventType(), kEvtCENS);
  EXPECT_TRUE(event->ChangeType(kEvtEVEN, "Fête"));
  const KLibEvenement back(Db(), event->GetCodeId());
  EXPECT_EQ(back.GetEventType(), kEvtEVEN);
  EXPECT_EQ(back.GetTitre(), "Fête");
}

TEST_F(KLibEvenementTest, TimestampsKeepTheirValueAcrossLoadAndSave) {
  const KLibRequeteTestTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  const int person = AddPerson();
  auto event = AddEvent(person, kEvtBAPM, "1900");
  Exec("UPDATE Evenements SET DateCreation = '2001-02-03 04:05:06'");
  KLibEvenement loaded(Db(), event->GetCodeId());
  EXPECT_EQ(loaded.GetDateCreation(), "2001-02-03 05:05:06");
  ASSERT_TRUE(loaded.Save());
  ASSERT_TRUE(KLibEvenement(Db(), event->GetCodeId()).Save());
  EXPECT_EQ(Text("SELECT DateCreation FROM Evenements"), "2001-02-03 04:05:06");

  KLibLienIndividuEvenement lien(Db(), 0);
  lien.SetXrefEvenement(event->GetCodeId());
  lien.SetXrefIndividuOrig(person);
  ASSERT_TRUE(lien.Save());
  Exec("UPDATE LienIndividuEvenement SET DateCreation = '2001-02-03 04:05:06'");
  ASSERT_TRUE(KLibLienIndividuEvenement(Db(), lien.GetCodeId()).Save());
  EXPECT_EQ(Text("SELECT DateCreation FROM LienIndividuEvenement"), "2001-02-03 04:05:06");

  KLibLieu lieu(Db());
  lieu.SetVille("Metz");
  ASSERT_TRUE(lieu.Save());
  Exec("UPDATE Lieux SET DateCreation = '2001-07-03 04:05:06'");
  ASSERT_TRUE(KLibLieu(Db(), lieu.GetCodeId()).Save());
  EXPECT_EQ(Text("SELECT DateCreation FROM Lieux"), "2001-07-03 04:05:06");
}
