// The union record: spouses, children in birth or user order, the main marriage event and
// its cache, the union's events by kind and its ending event, the nearest common ancestor of
// the spouses, the type texts, and copies.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibFamilyTestSupport.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibNote.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequeteUnion.h"
#include "session/KLibSession.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class KLibUnionTest : public KLibFamilyFileTest {
 protected:
  int AddEvent(int owner, int type, const std::string& dateGed) {
    KLibEvenement event(Db(), 0);
    event.SetEventType(static_cast<EKLibTypeEvenements>(type));
    if (KLibEvenementFields::IsUnionEvent(static_cast<EKLibTypeEvenements>(type)))
      event.SetXrefUnionProprio(owner);
    else
      event.SetXrefIndividuProprio(owner);
    event.SetDateGed(dateGed);
    EXPECT_TRUE(event.Save());
    return event.GetCodeId();
  }
  std::vector<int> EventIds(const std::vector<std::shared_ptr<KLibEvenement>>& events) {
    std::vector<int> ids;
    for (const auto& event : events) ids.push_back(event->GetCodeId());
    return ids;
  }
};

TEST_F(KLibUnionTest, NewAndClearedUnion) {
  KLibUnion record(Db(), 0);
  EXPECT_EQ(record.GetCodeId(), 0);
  EXPECT_EQ(record.GetXrefEpoux(), 0);
  EXPECT_EQ(record.GetTypeUnion(), eTypeUnionMariage);
  EXPECT_EQ(record.GetMainEventMariage(), nullptr);
  EXPECT_TRUE(record.IsMonoParentale());

  record.SetXrefEpoux(3).SetXrefEpouse(4).SetTypeUnion(eTypeUnionAutre).SetTypeSurcharge("t");
  record.SetXrefNote(9);
  record.SetCodeId(12);
  record.Clear();
  EXPECT_EQ(record.GetCodeId(), 0);
  EXPECT_EQ(record.GetXrefEpouse(), 0);
  EXPECT_EQ(record.GetTypeSurcharge(), "");
  EXPECT_EQ(record.GetXrefNote(), 0);
}

TEST_F(KLibUnionTest, Spouses) {
  const int husband = AddPerson('m', "Jean");
  const int wife = AddPerson('f', "Marie");
  KLibUnion single(Db(), AddUnion(0, wife));
  EXPECT_TRUE(single.IsMonoParentale());
  EXPECT_EQ(single.GetEpoux(), nullptr);
  ASSERT_NE(single.GetEpouse(), nullptr);
  EXPECT_EQ(single.GetEpouse()->GetPrenoms(), "Marie");
  EXPECT_EQ(single.GetXrefConjointDe(wife), 0);
  EXPECT_EQ(single.GetConjointDe(wife), nullptr);

  KLibUnion couple(Db(), AddUnion(husband, wife));
  EXPECT_FALSE(couple.IsMonoParentale());
  EXPECT_EQ(couple.GetXrefConjointDe(husband), wife);
  EXPECT_EQ(couple.GetXrefConjointDe(wife), husband);
  EXPECT_EQ(couple.GetXrefConjointDe(12345), husband);  // neither spouse: the husband
  ASSERT_NE(couple.GetConjointDe(wife), nullptr);
  EXPECT_EQ(couple.GetConjointDe(wife)->GetCodeId(), husband);
  EXPECT_EQ(couple.GetConjointDe(0), nullptr);
}

TEST_F(KLibUnionTest, ChildrenOfBothUnionsOfOneCoupleInBirthOrderAndUserOrder) {
  const int husband = AddPerson('m');
  const int wife = AddPerson('f');
  const int first = AddUnion(husband, wife);
  const int swapped = AddUnion(wife, husband);  // the same two persons, places swapped
  const int a = AddPerson('m', "A", 1810.0);
  const int b = AddPerson('m', "B", 1820.0);
  const int c = AddPerson('m', "C", 1830.0);
  const int d = AddPerson('m', "D", 1840.0);
  SetMainParents(a, first);
  SetMainParents(c, first);
  SetMainParents(b, swapped);
  SetMainParents(d, swapped);

  for (int id : {first, swapped}) {
    KLibUnion record(Db(), id);
    std::vector<int> out = {1};
    record.GetXrefEnfants(out, false, false);
    EXPECT_THAT(out, ElementsAre(a, b, c, d));
    EXPECT_EQ(record.CountEnfants(), 4);
    EXPECT_TRUE(record.HasEnfants());
  }
  SetOrdre("OrdreEnfants", {d, b});
  KLibUnion record(Db(), first);
  std::vector<int> out;
  record.GetXrefEnfants(out, true, true);
  EXPECT_THAT(out, ElementsAre(a, d, c, b));
  std::vector<std::shared_ptr<KLibIndividu>> enfants;
  record.GetEnfants(enfants, true);
  ASSERT_EQ(enfants.size(), 4u);
  EXPECT_EQ(enfants[1]->GetPrenoms(), "D");

  KLibUnion empty(Db(), AddUnion(0, 0));
  EXPECT_FALSE(empty.HasEnfants());
}

TEST_F(KLibUnionTest, MainMarriageEventIsCachedAndNeverWrittenBySave) {
  const int xrefUnion = AddUnion(AddPerson('m'), AddPerson('f'));
  const int marriage = AddEvent(xrefUnion, 61, "12 MAY 1900");
  KLibRequeteUnion(Db(), false).SetXrefMainEventMariage(xrefUnion, marriage);

  KLibUnion record(Db(), xrefUnion);
  EXPECT_EQ(record.GetXrefMainEventMariage(), marriage);
  EXPECT_GT(record.GetMainEventMariageTri(), 0.0);  // kept by the database
  std::shared_ptr<KLibEvenement> event = record.GetMainEventMariage();
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->GetDateGed(), "12 MAY 1900");
  EXPECT_EQ(record.GetMainEventMariage(), event);  // the same object

  record.ResetXrefMainEventMariage();  // only the id: the cached event stays
  EXPECT_EQ(record.GetMainEventMariage(), event);
  record.ResetMainEventMariage();
  EXPECT_EQ(record.GetMainEventMariage(), nullptr);
  ASSERT_TRUE(record.Save());
  EXPECT_EQ(Int("SELECT XrefMainEventMariage FROM Unions WHERE CodeID = " + std::to_string(xrefUnion)), marriage);
  EXPECT_EQ(KLibUnion(Db(), xrefUnion).GetXrefMainEventMariage(), marriage);
}

TEST_F(KLibUnionTest, EventsByKindAndEndingEvents) {
  const int xrefUnion = AddUnion(AddPerson('m'), AddPerson('f'));
  const int divorceFiled = AddEvent(xrefUnion, 55, "1 JAN 1905");
  const int marriage = AddEvent(xrefUnion, 61, "1 JUN 1900");
  const int contract = AddEvent(xrefUnion, 59, "1 MAY 1900");
  const int undatedSeparation = AddEvent(xrefUnion, 65, "");
  KLibUnion record(Db(), xrefUnion);

  std::vector<int> ids = {7};  // appended to
  record.GetXrefEvenements(ids, eUnionEvenementsMariage);
  EXPECT_THAT(ids, ElementsAre(7, contract, marriage));
  std::vector<std::shared_ptr<KLibEvenement>> events;
  record.GetEvenementsAutres(events);
  EXPECT_THAT(EventIds(events), UnorderedElementsAre(divorceFiled, undatedSeparation));
  record.GetEvenements(events, eUnionEvenementsTous);
  EXPECT_EQ(events.size(), 4u);
  record.GetEvenementsMariage(events);
  EXPECT_THAT(EventIds(events), ElementsAre(contract, marriage));

  // The ending event: dated first, a filed divorce counts.
  ASSERT_NE(record.GetEvenementFin(), nullptr);
  EXPECT_EQ(record.GetEvenementFin()->GetCodeId(), divorceFiled);
  // The dated ending event: neither a filed divorce nor an undated separation.
  EXPECT_EQ(record.GetEvenementFinDate(), nullptr);
  const int divorce = AddEvent(xrefUnion, 54, "1 JAN 1910");
  ASSERT_NE(record.GetEvenementFinDate(), nullptr);
  EXPECT_EQ(record.GetEvenementFinDate()->GetCodeId(), divorce);

  EXPECT_TRUE(record.DeleteEvenement(divorce));
  EXPECT_EQ(record.GetEvenementFinDate(), nullptr);
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE CodeID = " + std::to_string(divorce)), 0);
  KLibUnion other(Db(), AddUnion(0, 0));
  EXPECT_EQ(other.GetEvenementFin(), nullptr);
}

TEST_F(KLibUnionTest, CommonAncestorOfTheSpouses) {
  const int grandFather = AddPerson('m');
  std::vector<int> siblings;
  const int top = AddUnion(grandFather, AddPerson('f'));
  for (int i = 0; i < 2; ++i) {
    siblings.push_back(AddPerson(i == 0 ? 'm' : 'f'));
    SetMainParents(siblings.back(), top);
  }
  const int husband = AddPerson('m');
  SetMainParents(husband, AddUnion(siblings[0], AddPerson('f')));
  const int wife = AddPerson('f');
  SetMainParents(wife, AddUnion(AddPerson('m'), siblings[1]));

  KLibUnion cousins(Db(), AddUnion(husband, wife));
  int generationEpoux = -1;
  int generationEpouse = -1;
  std::shared_ptr<KLibIndividu> ancestor = cousins.GetAncetreCommun(5, generationEpoux, generationEpouse);
  ASSERT_NE(ancestor, nullptr);
  EXPECT_EQ(ancestor->GetCodeId(), grandFather);
  EXPECT_EQ(generationEpoux, 2);
  EXPECT_EQ(generationEpouse, 2);
  // With one generation only the grandparents are not reached.
  EXPECT_EQ(cousins.GetAncetreCommun(1, generationEpoux, generationEpouse), nullptr);
  EXPECT_EQ(generationEpoux, 0);
  EXPECT_EQ(generationEpouse, 0);

  // Spouses whose ancestor lists share only missing entries.
  KLibUnion strangers(Db(), AddUnion(AddPerson('m'), AddPerson('f')));
  EXPECT_EQ(strangers.GetAncetreCommun(4, generationEpoux, generationEpouse), nullptr);

  const std::vector<std::pair<int, int>> generations = {{0, 0},  {1, 1},  {2, 1},   {3, 2},   {6, 2},
                                                        {7, 3},  {14, 3}, {2046, 10}, {2047, 11}, {4095, 11},
                                                        {100000, 11}};
  for (const auto& [position, generation] : generations)
    EXPECT_EQ(KLibUnion::GetGenerationFromIndex(position), generation) << position;
}

TEST_F(KLibUnionTest, TypeTexts) {
  KLibSession* session = mTestSession.GetSession();
  KLibUnion record(Db(), 0);
  record.SetTypeUnion(eTypeUnionLibre);
  EXPECT_EQ(record.StrTypeUnion(), session->GetLocalizedString("KVLOC_TYPE_UNION_LIBRE"));
  record.SetTypeUnion(eTypeUnionAutre);
  EXPECT_EQ(record.StrTypeUnion(), session->GetLocalizedString("KVLOC_TYPE_UNION_AUTRE"));
  record.SetTypeSurcharge("Handfasting");
  EXPECT_EQ(record.StrTypeUnion(), "Handfasting");
  record.SetTypeUnion(eTypeUnionDivorce);
  EXPECT_EQ(record.StrTypeUnion(), session->GetLocalizedString("KVLOC_TYPE_UNION_DIVORCE"));
  EXPECT_NE(record.StrTypeUnion().substr(0, 3), "xxx");  // the key is in the strings table
}

TEST_F(KLibUnionTest, NoteIsStoredAndCopiesOwnTheirMixins) {
  KLibUnion record(Db(), 0);
  std::shared_ptr<KLibNote> note = record.GetNote();
  note->SetTexte("Mariés à l'église");
  ASSERT_TRUE(note->Save());
  record.SetXrefNote(note->GetCodeId());
  ASSERT_TRUE(record.Save());

  KLibUnion back(Db(), record.GetCodeId());
  EXPECT_TRUE(back.HasNote());
  EXPECT_EQ(back.GetNote()->GetTexte(), "Mariés à l'église");

  KLibUnion copy(back);
  EXPECT_EQ(copy.GetPropertyNote(), static_cast<KLibPropertyNote*>(&copy));
  EXPECT_EQ(copy.GetNote(), back.GetNote());  // the cached note is shared
  EXPECT_EQ(copy.GetCodeId(), back.GetCodeId());
}
