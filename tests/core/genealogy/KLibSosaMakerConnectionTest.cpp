// The Sosa maker that every family connection owns.

#include <gtest/gtest.h>

#include "../queries/KLibFamilyTestSupport.h"
#include "genealogy/KLibSosaMaker.h"

class KLibSosaMakerConnectionTest : public KLibFamilyFileTest {};

TEST_F(KLibSosaMakerConnectionTest, EachConnectionOwnsOneMakerWithoutLimit) {
  // The start-up installs the genealogy's maker behind the connection's interface.
  auto* maker = dynamic_cast<KLibSosaMaker*>(Db()->GetSosaMaker());
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(maker->GetConnexion(), Db());
  EXPECT_EQ(maker->GetMaximumGeneration(), 0);
  EXPECT_EQ(Db()->GetSosaMaker(), maker);
  const int root = AddPerson('m');
  maker->CalculSosaWithDeCujusID(root);
  EXPECT_EQ(Int("SELECT Value FROM Informations WHERE Key = 'Num1Sosa'"), root);
  EXPECT_EQ(Text("SELECT SosaNumStr FROM NumerosSosa"), "1");
}
