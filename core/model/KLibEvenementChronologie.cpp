// KLibEvenement: chronological order of a list of events.
//
// Dated events are ordered by date with tie-breaks by type (birth before christening, death
// before burial ...); undated events are inserted where their type places them in a life:
// births and christenings first, ordinary events before the end of life, union events next to
// the union events of the same couple in their logical order, deaths and burials last.

#include <algorithm>

#include "dates/KLibDate.h"
#include "dates/KLibDateChecks.h"
#include "model/KLibEvenement.h"
#include "model/KLibEvenementQueries.h"

namespace {

using EvenementChronoList = std::vector<std::shared_ptr<KLibEvenement>>;

// Rank of a type among the person events of one day.
int EvenementChronoIndividualRank(int type) {
  switch (type) {
    case kEvtBIRT: return 1;
    case kEvtCHR: return 2;
    case kEvtDEAT: return 4;
    case kEvtBURI: return 5;
    case kEvtCREM: return 6;
    case kEvtPostMortem: return 7;
    default: return 3;
  }
}

// Rank of a type among the union events of one day; 0 for a type without one.
int EvenementChronoUnionRank(int type) {
  switch (type) {
    case kEvtENGA: return 1;
    case kEvtMARC: return 2;
    case kEvtMARR: return 3;
    case kEvtMARRELI: return 4;
    case kEvtSEPA: return 6;
    case kEvtANUL: return 7;
    case kEvtDIV: return 8;
    default: return 0;
  }
}

// Either event undated, or their dates agree from the year down to the minute as far as both
// give them (in the Gregorian calendar).
bool EvenementChronoSameDate(const KLibEvenement& a, const KLibEvenement& b) {
  if (a.GetDateTri() == 0.0 || b.GetDateTri() == 0.0) return true;
  KLibDate dateA(a.GetSession());
  KLibDate dateB(b.GetSession());
  a.GetDate(dateA);
  b.GetDate(dateB);
  return AreDatesCompatible(dateA, dateB);
}

bool EvenementChronoIsType(const std::shared_ptr<KLibEvenement>& event, int type) {
  return event->GetEventType() == type;
}

bool EvenementChronoIsEndOfLife(const std::shared_ptr<KLibEvenement>& event) {
  return IsEventTypeInGroup(EventTypesEndOfLife(), event->GetEventType());
}

// Index after the last event of the type, -1 when none.
long EvenementChronoAfterLast(const EvenementChronoList& list, int type) {
  for (size_t i = list.size(); i > 0; --i)
    if (EvenementChronoIsType(list[i - 1], type)) return static_cast<long>(i);
  return -1;
}

// Index of the first event of the type, -1 when none.
long EvenementChronoFirst(const EvenementChronoList& list, int type) {
  for (size_t i = 0; i < list.size(); ++i)
    if (EvenementChronoIsType(list[i], type)) return static_cast<long>(i);
  return -1;
}

long EvenementChronoFirstEndOfLife(const EvenementChronoList& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (EvenementChronoIsEndOfLife(list[i])) return static_cast<long>(i);
  return -1;
}

// Before the first end-of-life event, else at the end.
long EvenementChronoBeforeEndOfLife(const EvenementChronoList& list) {
  const long first = EvenementChronoFirstEndOfLife(list);
  return first >= 0 ? first : static_cast<long>(list.size());
}

// Place of an undated union event without a rule of its own (computed on the list as it is).
long EvenementChronoOtherUnionPosition(const EvenementChronoList& list) {
  long lastMarriage = -1;
  long firstEnding = -1;
  long firstOther = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    const int type = list[i]->GetEventType();
    if (type == kEvtENGA || type == kEvtMARC || type == kEvtMARR || type == kEvtMARRELI) {
      lastMarriage = static_cast<long>(i);
    } else if (type == kEvtDIV || type == kEvtSEPA || type == kEvtANUL) {
      if (firstEnding < 0) firstEnding = static_cast<long>(i);
    } else if (type > 53 && firstOther < 0) {
      firstOther = static_cast<long>(i);
    }
  }
  if (lastMarriage >= 0) return lastMarriage + 1;
  if (firstEnding >= 0) return firstEnding;
  if (firstOther >= 0) return firstOther + 1;
  return EvenementChronoBeforeEndOfLife(list);
}

// Place of an undated engagement, contract, marriage or religious marriage among the events
// of the same owners.
long EvenementChronoMarriagePosition(const EvenementChronoList& list, const KLibEvenement& event,
                                     KLibEvenementQueries& requete) {
  long last68 = -1, last61 = -1, last59 = -1, last56 = -1, firstOther = -1;
  for (size_t i = list.size(); i > 0; --i) {
    const KLibEvenement& other = *list[i - 1];
    if (!requete.HasSameProprietaires(event.GetCodeId(), other.GetCodeId())) continue;
    const long index = static_cast<long>(i - 1);
    switch (other.GetEventType()) {
      case kEvtMARRELI: if (last68 < 0) last68 = index; break;
      case kEvtMARR: if (last61 < 0) last61 = index; break;
      case kEvtMARC: if (last59 < 0) last59 = index; break;
      case kEvtENGA: if (last56 < 0) last56 = index; break;
      default:
        if (other.GetEventType() > 53) firstOther = index;
        break;
    }
  }
  const auto after = [](long index) { return index + 1; };
  switch (event.GetEventType()) {
    case kEvtMARRELI:
      if (last68 >= 0) return after(last68);
      if (last61 >= 0) return after(last61);
      if (last59 >= 0) return after(last59);
      if (last56 >= 0) return after(last56);
      break;
    case kEvtMARR:
      if (last61 >= 0) return after(last61);
      if (last68 >= 0) return last68;
      if (last59 >= 0) return after(last59);
      if (last56 >= 0) return after(last56);
      break;
    case kEvtMARC:
      if (last59 >= 0) return after(last59);
      if (last56 >= 0) return after(last56);
      if (last61 >= 0) return last61;
      if (last68 >= 0) return last68;
      break;
    default:  // engagement
      if (last56 >= 0) return after(last56);
      if (last59 >= 0) return last59;
      if (last61 >= 0) return last61;
      if (last68 >= 0) return last68;
      break;
  }
  if (firstOther >= 0) return firstOther;
  return EvenementChronoBeforeEndOfLife(list);
}

// Place of an undated divorce, separation or annulment, whatever its owners.
long EvenementChronoEndingPosition(const EvenementChronoList& list, int type) {
  const long after54 = EvenementChronoAfterLast(list, kEvtDIV);
  const long after67 = EvenementChronoAfterLast(list, kEvtANUL);
  const long after65 = EvenementChronoAfterLast(list, kEvtSEPA);
  if (type == kEvtDIV && after54 >= 0) return after54;
  if ((type == kEvtDIV || type == kEvtANUL) && after67 >= 0) return after67;
  if (after65 >= 0) return after65;
  return EvenementChronoOtherUnionPosition(list);
}

void EvenementChronoInsertAll(EvenementChronoList& list, long index, const EvenementChronoList& bucket) {
  for (const auto& event : bucket) list.insert(list.begin() + index, event);
}

}  // namespace

bool KLibEvenement::CompareEvenements(const KLibEvenement& a, const KLibEvenement& b) {
  if (EvenementChronoSameDate(a, b)) {
    const int rankA = EvenementChronoIndividualRank(a.GetEventType());
    const int rankB = EvenementChronoIndividualRank(b.GetEventType());
    if (rankA != rankB) return rankA < rankB;
    const int unionA = EvenementChronoUnionRank(a.GetEventType());
    const int unionB = EvenementChronoUnionRank(b.GetEventType());
    if (unionA != 0 && unionB != 0 && unionA != unionB) return unionA < unionB;
    const bool timeA = !a.GetTimeGed().empty();
    const bool timeB = !b.GetTimeGed().empty();
    if (timeA && !timeB) return true;
    if (timeB && !timeA) return false;
  }
  if (a.GetDateTri() != 0.0) {
    if (a.GetDateTri() != b.GetDateTri()) return a.GetDateTri() < b.GetDateTri();
    return a.GetCodeId() < b.GetCodeId();
  }
  return false;
}

void KLibEvenement::TriChronologique(KLibSession* /*session*/, std::vector<std::shared_ptr<KLibEvenement>>& out,
                                     const std::vector<std::shared_ptr<KLibEvenement>>& in) {
  out.clear();
  // Buckets of the undated events, in the order of the placement steps.
  enum Bucket { b4, b8, b12, b6, bEnd, b54, b56, b59, b61, b65, b67, b68, bOtherUnion, bOtherIndividual, bCount };
  EvenementChronoList buckets[bCount];
  for (const auto& event : in) {
    if (!event) continue;
    if (event->GetDateTri() > 0.0) {
      out.push_back(event);
      continue;
    }
    const int type = event->GetEventType();
    Bucket bucket = bOtherIndividual;
    switch (type) {
      case kEvtBIRT: bucket = b4; break;
      case kEvtCHR: bucket = b8; break;
      case kEvtDEAT: bucket = b12; break;
      case kEvtBURI: bucket = b6; break;
      case kEvtCREM: case kEvtPostMortem: case kEvtSuccession: bucket = bEnd; break;
      case kEvtDIV: bucket = b54; break;
      case kEvtENGA: bucket = b56; break;
      case kEvtMARC: bucket = b59; break;
      case kEvtMARR: bucket = b61; break;
      case kEvtSEPA: bucket = b65; break;
      case kEvtANUL: bucket = b67; break;
      case kEvtMARRELI: bucket = b68; break;
      default: bucket = type > 52 ? bOtherUnion : bOtherIndividual; break;
    }
    buckets[bucket].push_back(event);
  }

  // The dated events by date. The order is not a strict weak order in every case (an undated
  // part of a date matches any value), so a bounded insertion sort is used.
  for (size_t i = 1; i < out.size(); ++i) {
    std::shared_ptr<KLibEvenement> current = out[i];
    size_t j = i;
    while (j > 0 && CompareEvenements(*current, *out[j - 1])) {
      out[j] = out[j - 1];
      --j;
    }
    out[j] = current;
  }

  long index = EvenementChronoAfterLast(out, kEvtBIRT);
  EvenementChronoInsertAll(out, index >= 0 ? index : 0, buckets[b4]);

  index = EvenementChronoAfterLast(out, kEvtCHR);
  if (index < 0) index = EvenementChronoAfterLast(out, kEvtBIRT);
  EvenementChronoInsertAll(out, index >= 0 ? index : 0, buckets[b8]);

  EvenementChronoInsertAll(out, EvenementChronoBeforeEndOfLife(out), buckets[bOtherIndividual]);

  std::unique_ptr<KLibEvenementQueries> requete;
  for (Bucket bucket : {b56, b59, b61, b68}) {
    for (const auto& event : buckets[bucket]) {
      if (!requete) requete = KLibEvenementQueries::Open(event->GetConnexion());
      out.insert(out.begin() + EvenementChronoMarriagePosition(out, *event, *requete), event);
    }
  }
  for (Bucket bucket : {b65, b67, b54}) {
    for (const auto& event : buckets[bucket])
      out.insert(out.begin() + EvenementChronoEndingPosition(out, event->GetEventType()), event);
  }

  EvenementChronoInsertAll(out, EvenementChronoOtherUnionPosition(out), buckets[bOtherUnion]);

  index = EvenementChronoFirst(out, kEvtDEAT);
  if (index < 0) index = EvenementChronoFirst(out, kEvtBURI);
  EvenementChronoInsertAll(out, index >= 0 ? index : static_cast<long>(out.size()), buckets[b12]);

  index = EvenementChronoFirst(out, kEvtBURI);
  EvenementChronoInsertAll(out, index >= 0 ? index : static_cast<long>(out.size()), buckets[b6]);

  out.insert(out.end(), buckets[bEnd].begin(), buckets[bEnd].end());
}

void KLibEvenement::TriChronologiqueXref(KLibSession* session, std::vector<int>& out,
                                         const std::vector<std::shared_ptr<KLibEvenement>>& in) {
  std::vector<std::shared_ptr<KLibEvenement>> sorted;
  TriChronologique(session, sorted, in);
  for (const auto& event : sorted) out.push_back(event->GetCodeId());
}
