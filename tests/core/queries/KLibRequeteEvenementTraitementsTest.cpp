// The batch treatments of events (flags, sharing, type, place, title renaming), find and
// replace in events, and the small lookups and owner changes of the event query. A treatment
// changes the whole list or nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KLibSubdivisionTestSupport.h"
#include "session/KLibComparisonForms.h"
#include "database/KLibEvenementTypes.h"
#include "model/KLibNote.h"
#include "queries/KLibRequeteEvenement.h"
#include "session/KLibStringFormat.h"

class KLibRequeteEvenementTraitementsTest : public KLibSubdivisionFileTest {
 protected:
  std::string Col(int event, const std::string& column) {
    return Text("SELECT ifnull(" + column + ", 'NULL') FROM Evenements WHERE CodeID = " + std::to_string(event));
  }
  void Age(int event) {
    Exec("UPDATE Evenements SET DateModification = '2000-01-01 00:00:00' WHERE CodeID = " + std::to_string(event));
  }
  bool Touched(int event) { return Col(event, "DateModification") != "2000-01-01 00:00:00"; }
  // Any UPDATE of that event fails from now on.
  void RefuseUpdates(int event) {
    Exec("CREATE TEMP TRIGGER refuse_" + std::to_string(event) + " BEFORE UPDATE ON Evenements WHEN OLD.CodeID = " +
         std::to_string(event) + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  int Shared(int event) { return Int("SELECT Shared FROM Evenements WHERE CodeID = " + std::to_string(event)); }
};

TEST_F(KLibRequeteEvenementTraitementsTest, FlagTreatmentsUpdateOnlyTheListedEvents) {
  struct Case {
    int fieldCode;
    KLib::KLibAnyObject value;
    const char* column;
    const char* expected;
  };
  const Case cases[] = {
      {1501, KLib::KLibAnyObject(true), "Private", "1"},
      {1503, KLib::KLibAnyObject(static_cast<int32_t>(3)), "RechercheActe", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const int person = AddPerson();
    const int a = AddEvent(person, kEvtBIRT, "1900")->GetCodeId();
    const int b = AddEvent(person, kEvtCENS, "1910")->GetCodeId();
    const int other = AddEvent(person, kEvtDEAT, "1950")->GetCodeId();
    for (int id : {a, b, other}) Age(id);
    KLibRequeteEvenement requete(Db(), false);
    EXPECT_EQ(requete.TraitementEvenements(c.fieldCode, c.value, {a, b}), "");
    EXPECT_EQ(Col(a, c.column), c.expected);
    EXPECT_EQ(Col(b, c.column), c.expected);
    EXPECT_TRUE(Touched(a));
    EXPECT_NE(Col(other, c.column), c.expected);
    EXPECT_FALSE(Touched(other));
    // An empty list and an unknown code change nothing.
    Age(a);
    EXPECT_EQ(requete.TraitementEvenements(c.fieldCode, c.value, {}), "");
    EXPECT_EQ(requete.TraitementEvenements(1502, c.value, {a}), "");
    EXPECT_FALSE(Touched(a));
  }
}

TEST_F(KLibRequeteEvenementTraitementsTest, PrivateFlagOfTheEventsNotes) {
  KLibNote note(Db(), 0);
  note.SetNotePlain("n");
  ASSERT_TRUE(note.Save());
  const int event = AddEvent(AddPerson(), kEvtBIRT, "")->GetCodeId();
  Exec("UPDATE Evenements SET XrefNote = " + std::to_string(note.GetCodeId()) +
       " WHERE CodeID = " + std::to_string(event));
  KLibRequeteEvenement requete(Db(), false);
  EXPECT_EQ(requete.TraitementEvenements(1523, KLib::KLibAnyObject(true), {event}), "");
  EXPECT_EQ(Int("SELECT Private FROM Notes WHERE CodeID = " + std::to_string(note.GetCodeId())), 1);
}

TEST_F(KLibRequeteEvenementTraitementsTest, AFailedFlagUpdateIsReported) {
  const int event = AddEvent(AddPerson(), kEvtBIRT, "")->GetCodeId();
  RefuseUpdates(event);
  KLibRequeteEvenement requete(Db(), false);
  EXPECT_EQ(requete.TraitementEvenements(1501, KLib::KLibAnyObject(true), {event}),
            Loc("KVLOC_TRAITEMENT_EVENT_ERREUR"));
  EXPECT_EQ(Col(event, "Private"), "0");
  KLibRequeteEvenement loud(Db(), true);
  EXPECT_THROW(loud.TraitementEvenements(1501, KLib::KLibAnyObject(true), {event}), SQLiteException);
}

TEST_F(KLibRequeteEvenementTraitementsTest, SharingTellsHowManyEventsStayUnshared) {
  const int person = AddPerson();
  const int birth = AddEvent(person, kEvtBIRT, "")->GetCodeId();
  const int census = AddEvent(person, kEvtCENS, "")->GetCodeId();
  const int residence = AddEvent(person, kEvtRESI, "")->GetCodeId();
  KLibRequeteEvenement requete(Db(), false);
  EXPECT_EQ(requete.TraitementEvenements(1544, KLib::KLibAnyObject(true), {birth, census, residence}),
            StringWithFormat(Loc("KVLOC_TRAITEMENT_EVENT_SHARE_MESSAGE_UN_DES"), 3));
  EXPECT_EQ(Shared(census), 1);
  EXPECT_EQ(Shared(residence), 1);
  EXPECT_EQ(Shared(birth), 0);
  // The owner takes part in the event it now shares.
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuEvenement WHERE XrefEvenement = " + std::to_string(census) +
                " AND XrefIndividuOrig = " + std::to_string(person)),
            1);

  const int death = AddEvent(person, kEvtDEAT, "")->GetCodeId();
  EXPECT_EQ(requete.TraitementPartage(KLib::KLibAnyObject(true), {birth}),
            Loc("KVLOC_TRAITEMENT_EVENT_SHARE_MESSAGE"));
  EXPECT_EQ(requete.TraitementPartage(KLib::KLibAnyObject(true), {birth, death}),
            Loc("KVLOC_TRAITEMENT_EVENT_SHARE_MESSAGE_PL"));
  const int burial = AddEvent(person, kEvtBURI, "")->GetCodeId();
  EXPECT_EQ(requete.TraitementPartage(KLib::KLibAnyObject(true), {birth, death, burial, census}),
            StringWithFormat(Loc("KVLOC_TRAITEMENT_EVENT_SHARE_MESSAGE_X_DES"), 3, 4));
  // Events already shared leave nothing to report.
  EXPECT_EQ(requete.TraitementPartage(KLib::KLibAnyObject(true), {census, residence}), "");
}

TEST_F(KLibRequeteEvenementTraitementsTest, UnsharingLeavesTheEventToItsFirstOwner) {
  const int first = AddPerson();
  const int second = AddPerson();
  auto census = AddEvent(first, kEvtCENS, "");
  ASSERT_TRUE(census->ChangeShared(true, 0));
  AddLink(census->GetCodeId(), second, 114);
  const int untouched = AddEvent(second, kEvtOCCU, "")->GetCodeId();
  Age(untouched);
  KLibRequeteEvenement requete(Db(), false);
  std::vector<int> owners;
  requete.GetProprietaires(census->GetCodeId(), owners);
  ASSERT_EQ(owners.size(), 2u);
  EXPECT_EQ(requete.TraitementPartage(KLib::KLibAnyObject(false), {census->GetCodeId(), untouched}), "");
  EXPECT_EQ(Shared(census->GetCodeId()), 0);
  EXPECT_EQ(Col(census->GetCodeId(), "XrefIndividuProprio"), std::to_string(owners.front()));
  EXPECT_FALSE(Touched(untouched));
}

TEST_F(KLibRequeteEvenementTraitementsTest, AFailureWhileSharingUndoesTheWholeList) {
  const int person = AddPerson();
  const int census = AddEvent(person, kEvtCENS, "")->GetCodeId();
  const int residence = AddEvent(person, kEvtRESI, "")->GetCodeId();
  RefuseUpdates(residence);
  KLibRequeteEvenement requete(Db(), false);
  EXPECT_EQ(requete.TraitementPartage(KLib::KLibAnyObject(true), {census, residence}),
            Loc("KVLOC_TRAITEMENT_EVENT_ERREUR"));
  EXPECT_EQ(Shared(census), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuEvenement"), 0);
}

TEST_F(KLibRequeteEvenementTraitementsTest, ChangeOfTypeKeepsEventsOfTheOtherSideAndSharedOnes) {
  const int husband = AddPerson();
  const int couple = AddUnion(husband, AddPerson('f'));
  const int marriage = AddEvent(couple, kEvtMARR, "")->GetCodeId();
  const int census = AddEvent(husband, kEvtCENS, "")->GetCodeId();
  auto shared = AddEvent(husband, kEvtOCCU, "");
  ASSERT_TRUE(shared->ChangeShared(true, 0));
  KLibRequeteEvenement requete(Db(), false);
  const std::string label = StrTypeEvenement(Session(), kFactEDUC, true);
  EXPECT_EQ(requete.ChangeTypeEvenements(kFactEDUC, "Lycée", {marriage, census, shared->GetCodeId()}),
            StringWithFormat(Loc("KVLOC_TRAITEMENT_EVENT_TYPE_MESSAGE_PL"), 2, label.c_str()));
  EXPECT_EQ(Col(census, "EventType"), "88");
  EXPECT_EQ(Col(census, "Titre"), "Lycée");
  EXPECT_EQ(Col(marriage, "EventType"), "61");
  EXPECT_EQ(Col(shared->GetCodeId(), "EventType"), "23");

  const int missing = 9999;
  EXPECT_EQ(requete.ChangeTypeEvenements(kEvtGRAD, "", {census, missing}),
            StringWithFormat(Loc("KVLOC_TRAITEMENT_EVENT_TYPE_MESSAGE"),
                             StrTypeEvenement(Session(), kEvtGRAD, true).c_str()));
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE CodeID = 9999"), 0);
  EXPECT_EQ(requete.ChangeTypeEvenements(kEvtDIV, "", {marriage}), "");
  EXPECT_EQ(Col(marriage, "EventType"), "54");
}

TEST_F(KLibRequeteEvenementTraitementsTest, ChangeOfPlaceIsAllOrNothing) {
  const int paris = AddPlace("Paris");
  const int lyon = AddPlace("Lyon");
  auto a = AddEventAt(paris, AddSubdivision("Rue Haute", paris));
  auto b = AddEventAt(paris, 0);
  KLibRequeteEvenement requete(Db(), false);
  ASSERT_TRUE(requete.ChangeLieuEvenements(lyon, {a->GetCodeId(), b->GetCodeId()}));
  EXPECT_EQ(EventPlace(a->GetCodeId()), lyon);
  EXPECT_EQ(EventPlace(b->GetCodeId()), lyon);
  const int moved = EventSubdivision(a->GetCodeId());
  EXPECT_EQ(SubdivisionPlace(moved), lyon);
  EXPECT_EQ(Text("SELECT Titre FROM Subdivisions WHERE CodeID = " + std::to_string(moved)), "Rue Haute");

  RefuseUpdates(b->GetCodeId());
  EXPECT_FALSE(requete.ChangeLieuEvenements(paris, {a->GetCodeId(), b->GetCodeId()}));
  EXPECT_EQ(EventPlace(a->GetCodeId()), lyon);
  EXPECT_EQ(EventSubdivision(a->GetCodeId()), moved);
}

TEST_F(KLibRequeteEvenementTraitementsTest, RenamingACustomTitle) {
  const int person = AddPerson();
  std::vector<int> ids;
  for (const char* titre : {"O'Neil %", "O'Neil %", "Other"}) {
    auto event = AddEvent(person, kEvtEVEN, "");
    event->SetTitre(titre);
    ASSERT_TRUE(event->Save());
    ids.push_back(event->GetCodeId());
  }
  KLibRequeteEvenement requete(Db(), false);
  EXPECT_TRUE(requete.ChangeTypeEtTitre(kEvtEVEN, "O'Neil %", kEvtGRAD, "  Diplôme  "));
  for (int i : {0, 1}) {
    EXPECT_EQ(Col(ids[i], "EventType"), "16");
    EXPECT_EQ(Col(ids[i], "Titre"), "Diplôme");
  }
  EXPECT_EQ(Col(ids[2], "Titre"), "Other");
  EXPECT_EQ(Col(ids[2], "EventType"), "15");

  RefuseUpdates(ids[1]);
  EXPECT_FALSE(requete.ChangeTypeEtTitre(kEvtGRAD, "Diplôme", kEvtGRAD, "Bac"));
  EXPECT_EQ(Col(ids[0], "Titre"), "Diplôme");
}

TEST_F(KLibRequeteEvenementTraitementsTest, ReplaceInCause) {
  const int person = AddPerson();
  auto a = AddEvent(person, kEvtDEAT, "");
  a->SetCause("fièvre typhoïde");
  ASSERT_TRUE(a->Save());
  auto b = AddEvent(person, kEvtBURI, "");
  Age(a->GetCodeId());
  std::vector<int> ids = {a->GetCodeId(), b->GetCodeId()};
  KLibRequeteEvenement requete(Db(), false);
  requete.Remplacer("typhoïde", "jaune", 1540, false, true, ids);
  EXPECT_EQ(Col(a->GetCodeId(), "Cause"), "fièvre jaune");
  EXPECT_EQ(Col(a->GetCodeId(), "CauseUCD"), StrToUCD("fièvre jaune", ucdStandard));
  EXPECT_TRUE(Touched(a->GetCodeId()));

  requete.Remplacer("", "l'accident", 1540, false, false, ids);
  for (int id : ids) {
    EXPECT_EQ(Col(id, "Cause"), "l'accident");
    EXPECT_EQ(Col(id, "CauseUCD"), StrToUCD("l'accident", ucdStandard));
  }
  // Another field code changes nothing.
  Age(a->GetCodeId());
  requete.Remplacer("", "x", 1599, false, false, ids);
  EXPECT_FALSE(Touched(a->GetCodeId()));
  EXPECT_EQ(Col(a->GetCodeId(), "Cause"), "l'accident");
}

TEST_F(KLibRequeteEvenementTraitementsTest, ReplaceIsAllOrNothing) {
  const int person = AddPerson();
  const int a = AddEvent(person, kEvtDEAT, "")->GetCodeId();
  const int b = AddEvent(person, kEvtBURI, "")->GetCodeId();
  RefuseUpdates(b);
  std::vector<int> ids = {a, b};
  KLibRequeteEvenement requete(Db(), false);
  requete.Remplacer("", "typhus", 1540, false, false, ids);
  EXPECT_EQ(Col(a, "Cause"), "");
  requete.Remplacer("", "note", 1522, false, false, ids);
  EXPECT_EQ(Col(a, "XrefNote"), "NULL");
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), 0);
  KLibRequeteEvenement loud(Db(), true);
  EXPECT_THROW(loud.Remplacer("", "typhus", 1540, false, false, ids), SQLiteException);
  EXPECT_EQ(Col(a, "Cause"), "");
}

TEST_F(KLibRequeteEvenementTraitementsTest, ReplaceInNotes) {
  const int person = AddPerson();
  const int without = AddEvent(person, kEvtBIRT, "")->GetCodeId();
  KLibNote note(Db(), 0);
  note.SetNotePlain("vu au registre");
  ASSERT_TRUE(note.Save());
  const int with = AddEvent(person, kEvtDEAT, "")->GetCodeId();
  Exec("UPDATE Evenements SET XrefNote = " + std::to_string(note.GetCodeId()) +
       " WHERE CodeID = " + std::to_string(with));
  std::vector<int> ids = {without, with};
  KLibRequeteEvenement requete(Db(), false);
  requete.Remplacer("registre", "cahier", 1522, false, false, ids);
  const int created = Int("SELECT ifnull(XrefNote, 0) FROM Evenements WHERE CodeID = " + std::to_string(without));
  ASSERT_GT(created, 0);
  EXPECT_EQ(KLibNote(Db(), created).GetNotePlain(), "cahier");
  EXPECT_EQ(KLibNote(Db(), note.GetCodeId()).GetNotePlain(), "vu au cahier");
  EXPECT_EQ(Col(with, "XrefNote"), std::to_string(note.GetCodeId()));
}

TEST_F(KLibRequeteEvenementTraitementsTest, ReplaceInSubdivisions) {
  const int paris = AddPlace("Paris");
  const int shared = AddSubdivision("Rue du Bac", paris);
  auto a = AddEventAt(paris, shared);
  auto b = AddEventAt(paris, shared);
  auto alone = AddEventAt(paris, AddSubdivision("Rue Haute", paris));
  KLibRequeteEvenement requete(Db(), false);

  // A subdivision used by two events: the listed one moves to a new subdivision.
  std::vector<int> ids = {a->GetCodeId()};
  requete.Remplacer("Bac", "Lac", 1520, true, true, ids);
  const int renamed = EventSubdivision(a->GetCodeId());
  EXPECT_NE(renamed, shared);
  EXPECT_EQ(Text("SELECT Titre FROM Subdivisions WHERE CodeID = " + std::to_string(renamed)), "Rue du Lac");
  EXPECT_EQ(SubdivisionPlace(renamed), paris);
  EXPECT_EQ(EventSubdivision(b->GetCodeId()), shared);

  // A replacement that empties the title unlinks the subdivision.
  ids = {alone->GetCodeId()};
  requete.Remplacer("Rue Haute", "", 1520, true, false, ids);
  EXPECT_EQ(Col(alone->GetCodeId(), "XrefSubdivision"), "NULL");
  EXPECT_EQ(EventPlace(alone->GetCodeId()), paris);

  // An event without a place gets a new place for its new subdivision.
  auto nowhere = AddEventAt(0, 0);
  ids = {nowhere->GetCodeId()};
  requete.Remplacer("", "Hameau", 1520, false, false, ids);
  const int place = EventPlace(nowhere->GetCodeId());
  EXPECT_GT(place, 0);
  EXPECT_EQ(SubdivisionPlace(EventSubdivision(nowhere->GetCodeId())), place);
}

TEST_F(KLibRequeteEvenementTraitementsTest, EventsOfAPlaceAndDateOrder) {
  const int paris = AddPlace("Paris");
  auto a = AddEventAt(paris, 0, "1900");
  auto b = AddEventAt(paris, 0, "");
  auto c = AddEventAt(0, 0, "1850");
  KLibRequeteEvenement requete(Db(), false);
  std::vector<int> out = {42};
  requete.GetEvenementsOfLieu(out, paris);
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, (std::vector<int>{a->GetCodeId(), b->GetCodeId()}));
  EXPECT_EQ(requete.CountEvenementsOfLieu(paris), 2);
  EXPECT_EQ(requete.CountEvenementsOfLieu(0), 0);

  requete.SortEvenements(out, {b->GetCodeId(), a->GetCodeId(), c->GetCodeId()});
  EXPECT_EQ(out, (std::vector<int>{c->GetCodeId(), a->GetCodeId(), b->GetCodeId()}));
  requete.SortEvenements(out, {});
  EXPECT_TRUE(out.empty());
}

TEST_F(KLibRequeteEvenementTraitementsTest, OwnerChanges) {
  const int person = AddPerson();
  const int other = AddPerson();
  const int couple = AddUnion(person, other);
  const int event = AddEvent(person, kEvtCENS, "")->GetCodeId();
  Age(event);
  KLibRequeteEvenement requete(Db(), false);
  EXPECT_TRUE(requete.SetProprietaireUnion(couple, event));
  EXPECT_EQ(Col(event, "XrefIndividuProprio"), "NULL");
  EXPECT_EQ(Col(event, "XrefUnionProprio"), std::to_string(couple));
  EXPECT_TRUE(requete.SetProprietaireIndividu({other, person}, event));
  EXPECT_EQ(Col(event, "XrefIndividuProprio"), std::to_string(other));
  EXPECT_EQ(Col(event, "XrefUnionProprio"), "NULL");
  EXPECT_TRUE(requete.SetProprietaireIndividu({}, event));
  EXPECT_EQ(Col(event, "XrefIndividuProprio"), std::to_string(other));
  EXPECT_FALSE(Touched(event));
}
