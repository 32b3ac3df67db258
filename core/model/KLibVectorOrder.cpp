#include "model/KLibVectorOrder.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Position of the first occurrence of value, -1 when absent.
int VectorOrderFind(const std::vector<int>& values, int value) {
  auto found = std::find(values.begin(), values.end(), value);
  return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

}  // namespace

void SortVectorByReference(std::vector<int>& out, const std::vector<int>& list, const std::vector<int>& reference) {
  // How many times each element stands in the list.
  std::map<int, int> occurrences;
  for (int value : list) ++occurrences[value];

  // The reference's elements found in the list, once each, in the reference's order, each
  // repeated as often as the list holds it.
  std::vector<int> ordered;
  std::set<int> inReference;
  for (int value : reference) {
    auto count = occurrences.find(value);
    if (count == occurrences.end() || !inReference.insert(value).second) continue;
    ordered.insert(ordered.end(), static_cast<size_t>(count->second), value);
  }

  std::vector<int> result;
  result.reserve(list.size());
  size_t next = 0;
  for (int value : list) {
    if (inReference.count(value) != 0 && next < ordered.size()) {
      result.push_back(ordered[next++]);
    } else {
      result.push_back(value);
    }
  }
  out.swap(result);
}

void ChangeOrderInVector(std::vector<int>& stored, int a, int b, const std::vector<int>& reference) {
  if (a == b) return;
  int uA = VectorOrderFind(reference, a);
  int uB = VectorOrderFind(reference, b);
  if (uA < 0 || uB < 0) return;
  int gA = VectorOrderFind(stored, a);
  int gB = VectorOrderFind(stored, b);

  if (gA < 0 && gB < 0) {
    stored.push_back(uA < uB ? a : b);
    stored.push_back(uA < uB ? b : a);
    return;
  }
  if (gA >= 0 && gB >= 0) {
    if ((gA < gB) == (uA < uB)) return;
    int later = std::max(gA, gB);
    int earlier = std::min(gA, gB);
    int moved = stored[static_cast<size_t>(later)];
    stored.erase(stored.begin() + later);
    stored.insert(stored.begin() + earlier, moved);
    return;
  }
  // Exactly one of the two is stored.
  bool aMissing = gA < 0;
  int missing = aMissing ? a : b;
  int present = aMissing ? gB : gA;
  bool missingFirst = aMissing ? (uA < uB) : (uB < uA);
  stored.insert(stored.begin() + present + (missingFirst ? 0 : 1), missing);
}
