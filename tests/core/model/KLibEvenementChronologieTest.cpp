// Chronological order of events: dated events by date with tie-breaks by type and time,
// undated events placed by their type.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibEvenementTestSupport.h"
#include "model/KLibEvenement.h"

class KLibEvenementChronologieTest : public KLibEvenementFileTest {
 protected:
  // An event in memory (not saved) with a code id, type, date and time.
  std::shared_ptr<KLibEvenement> Event(int codeId, EKLibTypeEvenements type, const std::string& dateGed,
                                       const std::string& timeGed = std::string()) {
    auto event = std::make_shared<KLibEvenement>(Db(), 0);
    event->SetCodeId(codeId);
    event->SetEventType(type);
    event->SetDateGed(dateGed);
    event->SetTimeGed(timeGed);
    event->SetDateTri(KLibDate::ComputeDateTri(Session(), dateGed, timeGed));
    return event;
  }
  std::vector<int> Sorted(const std::vector<std::shared_ptr<KLibEvenement>>& events) {
    std::vector<int> ids = {-1};
    KLibEvenement::TriChronologiqueXref(Session(), ids, events);
    ids.erase(ids.begin());
    return ids;
  }
};

TEST_F(KLibEvenementChronologieTest, SameDayEventsFollowTheirTypes) {
  // A christening and a birth of one day: birth first, whatever the keys and the input order.
  auto christening = Event(1, kEvtCHR, "12 MAY 1900");
  auto birth = Event(2, kEvtBIRT, "12 MAY 1900");
  birth->SetDateTri(christening->GetDateTri() + 5.0);
  EXPECT_EQ(Sorted({christening, birth}), (std::vector<int>{2, 1}));

  // Death then burial, also when only the burial has a time.
  auto burial = Event(3, kEvtBURI, "3 JUN 1950", "09:00");
  auto death = Event(4, kEvtDEAT, "3 JUN 1950");
  EXPECT_EQ(Sorted({burial, death}), (std::vector<int>{4, 3}));
  EXPECT_TRUE(KLibEvenement::CompareEvenements(*death, *burial));
  EXPECT_FALSE(KLibEvenement::CompareEvenements(*burial, *death));

  // Ordinary events of one day: the one with a time first; then DateTri, then CodeID.
  auto withTime = Event(6, kEvtEVEN, "1 JAN 1900", "23:00");
  auto withoutTime = Event(5, kEvtEVEN, "1 JAN 1900");
  EXPECT_EQ(Sorted({withoutTime, withTime}), (std::vector<int>{6, 5}));
  auto first = Event(8, kEvtEVEN, "1 JAN 1900");
  auto second = Event(7, kEvtEVEN, "1 JAN 1900");
  EXPECT_EQ(Sorted({first, second}), (std::vector<int>{7, 8}));

  // "1900" and "12 MAY 1900" are the same date: the ranks decide.
  auto vague = Event(9, kEvtBIRT, "1900");
  auto precise = Event(10, kEvtCHR, "12 MAY 1900");
  EXPECT_EQ(Sorted({precise, vague}), (std::vector<int>{9, 10}));

  // Different dates: by date.
  auto early = Event(11, kEvtDEAT, "1890");
  auto late = Event(12, kEvtBIRT, "1895");
  EXPECT_EQ(Sorted({late, early}), (std::vector<int>{11, 12}));
}

TEST_F(KLibEvenementChronologieTest, UndatedPersonEventsArePlacedByType) {
  // Undated birth first; undated christening right after the dated birth.
  auto undatedBirth = Event(1, kEvtBIRT, "");
  auto residence = Event(2, kEvtRESI, "1920");
  EXPECT_EQ(Sorted({residence, undatedBirth}), (std::vector<int>{1, 2}));

  auto birth = Event(3, kEvtBIRT, "1900");
  auto undatedChristening = Event(4, kEvtCHR, "");
  auto census = Event(5, kEvtCENS, "1910");
  EXPECT_EQ(Sorted({census, undatedChristening, birth}), (std::vector<int>{3, 4, 5}));

  // Three undated ordinary events go before the dated death, in reverse input order.
  auto death = Event(6, kEvtDEAT, "1950");
  auto a = Event(7, kEvtEVEN, "");
  auto b = Event(8, kEvtOCCU, "");
  auto c = Event(9, kEvtGRAD, "");
  EXPECT_EQ(Sorted({a, birth, b, death, c}), (std::vector<int>{3, 9, 8, 7, 6}));

  // Undated death before the dated burial; undated burial at the end; end-of-life events last.
  auto burial = Event(10, kEvtBURI, "1951");
  auto undatedDeath = Event(11, kEvtDEAT, "");
  EXPECT_EQ(Sorted({burial, undatedDeath, birth}), (std::vector<int>{3, 11, 10}));
  auto undatedBurial = Event(12, kEvtBURI, "");
  EXPECT_EQ(Sorted({undatedBurial, death, birth}), (std::vector<int>{3, 6, 12}));

  // Only undated events of types 35, 38 and 41: input order.
  auto cremation = Event(13, kEvtCREM, "");
  auto postMortem = Event(14, kEvtPostMortem, "");
  auto succession = Event(15, kEvtSuccession, "");
  EXPECT_EQ(Sorted({succession, cremation, postMortem}), (std::vector<int>{15, 13, 14}));
}

TEST_F(KLibEvenementChronologieTest, UndatedUnionEventsFollowTheLogicalOrder) {
  const int husband = AddPerson('m');
  const int wife = AddPerson('f');
  const int couple = AddUnion(husband, wife);
  auto engagement = AddEvent(couple, kEvtENGA, "1920");
  auto divorce = AddEvent(couple, kEvtDIV, "1940");
  auto marriage = AddEvent(couple, kEvtMARR, "");
  // The undated marriage goes right after the engagement.
  EXPECT_EQ(Sorted({divorce, marriage, engagement}),
            (std::vector<int>{engagement->GetCodeId(), marriage->GetCodeId(), divorce->GetCodeId()}));

  // An undated religious marriage goes after the last marriage.
  auto religious = AddEvent(couple, kEvtMARRELI, "");
  auto civil = AddEvent(couple, kEvtMARR, "1921");
  EXPECT_EQ(Sorted({religious, divorce, civil, engagement}),
            (std::vector<int>{engagement->GetCodeId(), civil->GetCodeId(), religious->GetCodeId(),
                              divorce->GetCodeId()}));

  // An undated divorce goes after the last separation, or after the marriages without one.
  auto separation = AddEvent(couple, kEvtSEPA, "1935");
  auto undatedDivorce = AddEvent(couple, kEvtDIV, "");
  auto birth = AddEvent(husband, kEvtBIRT, "1898");
  auto death = AddEvent(husband, kEvtDEAT, "1970");
  EXPECT_EQ(Sorted({undatedDivorce, death, separation, civil, birth}),
            (std::vector<int>{birth->GetCodeId(), civil->GetCodeId(), separation->GetCodeId(),
                              undatedDivorce->GetCodeId(), death->GetCodeId()}));
  EXPECT_EQ(Sorted({death, undatedDivorce, civil, birth}),
            (std::vector<int>{birth->GetCodeId(), civil->GetCodeId(), undatedDivorce->GetCodeId(),
                              death->GetCodeId()}));

  // A religious marriage of another union is not taken as a place mark: the undated marriage
  // goes before the first end of life, not before that religious marriage.
  const int otherCouple = AddUnion(husband, AddPerson('f'));
  auto otherReligious = AddEvent(otherCouple, kEvtMARRELI, "1950");
  auto undatedMarriage = AddEvent(couple, kEvtMARR, "");
  EXPECT_EQ(Sorted({birth, otherReligious, undatedMarriage, death}),
            (std::vector<int>{birth->GetCodeId(), otherReligious->GetCodeId(), undatedMarriage->GetCodeId(),
                              death->GetCodeId()}));
}
