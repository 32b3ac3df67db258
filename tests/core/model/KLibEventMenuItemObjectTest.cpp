// One line of an event type menu: its defaults, copies and order.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/KLibEventMenuItemObject.h"

TEST(KLibEventMenuItemObjectTest, DefaultsCopiesAndOrder) {
  KLibEventMenuItemObject empty;
  EXPECT_EQ(empty.GetEventType(), 101);
  EXPECT_EQ(empty.GetSurcharge(), "");
  EXPECT_FALSE(empty.GetShowInList());
  EXPECT_FALSE(empty.GetIsMainType());

  KLibEventMenuItemObject item;
  item.SetEventType(kEvtCENS).SetShowInList(true);
  item.SetSurcharge("Recensement");
  item.SetTriUCD("RECENSEMENT");
  item.SetIsMainType(true);
  KLibEventMenuItemObject copy(item);
  KLibEventMenuItemObject assigned;
  assigned = item;
  for (const auto* other : {&copy, &assigned}) {
    EXPECT_EQ(other->GetEventType(), kEvtCENS);
    EXPECT_EQ(other->GetSurcharge(), "Recensement");
    EXPECT_TRUE(other->GetShowInList());
    EXPECT_EQ(other->GetTriUCD(), "RECENSEMENT");
    EXPECT_TRUE(other->GetIsMainType());
  }

  // Sort texts compare as bytes: "É" (0xC3 0x89) comes after "Z".
  std::vector<KLibEventMenuItemObject> items(3);
  items[0].SetTriUCD("\xC3\x89TAT");
  items[1].SetTriUCD("ZONE");
  items[2].SetTriUCD("ABBE");
  std::sort(items.begin(), items.end());
  EXPECT_EQ(items[0].GetTriUCD(), "ABBE");
  EXPECT_EQ(items[2].GetTriUCD(), "\xC3\x89TAT");
}
