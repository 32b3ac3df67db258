#include "session/KLibConstants.h"

#include <gtest/gtest.h>

#include <vector>

TEST(KLibConstants, FieldMasksHoldTheirBits) {
  const std::vector<KLibEventFieldMask> events = {
      kEventField1,  kEventField2,  kEventField3,  kEventField4,  kEventField5,  kEventField6,
      kEventField7,  kEventField8,  kEventField9,  kEventField10, kEventField11, kEventField12,
      kEventField13, kEventField14, kEventField15, kEventField16, kEventField17, kEventField18,
      kEventField19, kEventField20, kEventField21, kEventField22, kEventField23, kEventField24,
      kEventField25, kEventField26, kEventField27, kEventField28, kEventField29};
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].count(), 1u) << i + 1;
    EXPECT_TRUE(events[i].test(i + 1)) << i + 1;
  }
  EXPECT_TRUE(kEventFieldsAll.all());
  EXPECT_EQ(kEventFieldsCombined, KLibEventFieldMask((1UL << 4) | (1UL << 5) | (1UL << 6) | (1UL << 20)));

  const std::vector<std::pair<size_t, KLibPersonFieldMask>> persons = {
      {1, kPersonField1},   {5, kPersonField5},   {7, kPersonField7},   {31, kPersonField31},
      {32, kPersonField32}, {33, kPersonField33}, {43, kPersonField43}, {44, kPersonField44}};
  for (const auto& [bit, mask] : persons) {
    EXPECT_EQ(mask.count(), 1u) << bit;
    EXPECT_TRUE(mask.test(bit)) << bit;
  }
  EXPECT_TRUE(kPersonFieldsAll.all());
}
