// Laying a user order over a natural order, and merging a new relative order into a stored one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "model/KLibVectorOrder.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct KLibVectorOrderSortCase {
  std::vector<int> list;
  std::vector<int> reference;
  std::vector<int> expected;
};

TEST(KLibVectorOrderTest, SortVectorByReferenceFillsTheReferencePositionsInReferenceOrder) {
  const std::vector<KLibVectorOrderSortCase> cases = {
      {{1, 2, 3, 4}, {4, 2}, {1, 4, 3, 2}},      // A B C D with D B gives A D C B
      {{5, 8, 9}, {9, 5}, {9, 8, 5}},
      {{1, 2, 3}, {}, {1, 2, 3}},                // no stored order
      {{1, 2, 3}, {7, 3, 8, 1}, {3, 2, 1}},      // unknown references skipped
      {{1, 2, 3}, {3, 3, 1, 3}, {3, 2, 1}},      // a repeated reference counts once
      {{}, {1, 2}, {}},
      {{4, 5, 4}, {5, 4}, {5, 4, 4}},            // an element listed twice keeps both places
  };
  for (const auto& c : cases) {
    std::vector<int> out = {99, 98};
    SortVectorByReference(out, c.list, c.reference);
    EXPECT_THAT(out, ElementsAreArray(c.expected));
  }
}

// ChangeOrderInVector applied to every pair (i < j) of a wanted order, as the order queries do.
static std::vector<int> KLibVectorOrderMerge(std::vector<int> stored, const std::vector<int>& wanted) {
  for (size_t i = 0; i + 1 < wanted.size(); ++i)
    for (size_t j = i + 1; j < wanted.size(); ++j) ChangeOrderInVector(stored, wanted[i], wanted[j], wanted);
  return stored;
}

TEST(KLibVectorOrderTest, ChangeOrderInVectorPairRule) {
  std::vector<int> stored = {1, 2};
  ChangeOrderInVector(stored, 7, 2, {7, 2});  // missing one first in the reference: just before
  EXPECT_THAT(stored, ElementsAre(1, 7, 2));
  stored = {1, 2};
  ChangeOrderInVector(stored, 2, 7, {2, 7});  // missing one second: just after
  EXPECT_THAT(stored, ElementsAre(1, 2, 7));
  stored = {1, 2, 3};
  ChangeOrderInVector(stored, 3, 1, {3, 1});  // wrong order: the later one moves before
  EXPECT_THAT(stored, ElementsAre(3, 1, 2));
  stored = {1, 2, 3};
  ChangeOrderInVector(stored, 1, 3, {1, 3});  // right order: nothing
  EXPECT_THAT(stored, ElementsAre(1, 2, 3));
  stored = {};
  ChangeOrderInVector(stored, 9, 4, {4, 9});  // both missing: appended in reference order
  EXPECT_THAT(stored, ElementsAre(4, 9));
  stored = {1};
  ChangeOrderInVector(stored, 5, 6, {5});  // 6 not in the reference: nothing
  EXPECT_THAT(stored, ElementsAre(1));
  stored = {};
  ChangeOrderInVector(stored, 5, 5, {5, 5});  // the same identifier is never stored twice
  EXPECT_TRUE(stored.empty());
}

TEST(KLibVectorOrderTest, PairwiseMergeGivesTheWantedOrderAndKeepsTheOthers) {
  EXPECT_THAT(KLibVectorOrderMerge({}, {5, 2, 9}), ElementsAre(5, 2, 9));
  EXPECT_THAT(KLibVectorOrderMerge({1, 2, 3, 4}, {3, 1}), ElementsAre(3, 1, 2, 4));
  EXPECT_THAT(KLibVectorOrderMerge({1, 2}, {7, 2}), ElementsAre(1, 7, 2));
  EXPECT_THAT(KLibVectorOrderMerge({1, 2}, {2, 7}), ElementsAre(1, 2, 7));
  // A longer reorder keeps the identifiers not named in their relative order.
  std::vector<int> merged = KLibVectorOrderMerge({10, 11, 12, 13, 14}, {14, 12, 10});
  EXPECT_THAT(merged, ElementsAre(14, 12, 10, 11, 13));
}
