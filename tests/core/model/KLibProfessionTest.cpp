// The profession record: what is stored (the name as typed, its plain search form), the
// variant head and note written as NULL for 0, capitalised form and debug text.

#include <gtest/gtest.h>

#include <string>

#include "../queries/KLibRequeteTestSupport.h"
#include "model/KLibNote.h"
#include "model/KLibProfession.h"

class KLibProfessionTest : public KLibRequeteFileTest {};

TEST_F(KLibProfessionTest, SavesTheNameAsTypedWithItsSearchForm) {
  const struct {
    const char* name;
    const char* ucd;
    const char* cap;
  } cases[] = {
      {"forgeron", "FORGERON", "Forgeron"},
      {"Maréchal-ferrant", "MARECHAL-FERRANT", "Maréchal-ferrant"},
      {" épicier  en gros", " EPICIER  EN GROS", " épicier  en gros"},
      {"l'aubergiste", "L'AUBERGISTE", "L'aubergiste"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    KLibProfession profession(Db(), 0);
    profession.SetProfession(c.name);
    ASSERT_TRUE(profession.Save()) << c.name;
    const KLibProfession back(Db(), profession.GetCodeId());
    EXPECT_EQ(back.GetProfession(), c.name);
    EXPECT_EQ(back.GetProfessionUCD(), c.ucd) << c.name;
    EXPECT_EQ(back.GetProfessionCap(), c.cap) << c.name;
  }
}

TEST_F(KLibProfessionTest, VariantHeadAndNoteRoundTrip) {
  KLibProfession profession(Db(), 0);
  profession.SetProfession("tisserand");
  ASSERT_TRUE(profession.Save());
  const std::string where = " FROM Professions WHERE CodeID = " + std::to_string(profession.GetCodeId());
  EXPECT_EQ(Int("SELECT XrefRattachementProfession IS NULL AND XrefNote IS NULL" + where), 1);
  EXPECT_EQ(KLibProfession(Db(), profession.GetCodeId()).GetXrefRattachement(), 0);

  KLibNote note(Db(), 0);
  note.SetTexte("weaver");
  ASSERT_TRUE(note.Save());
  profession.SetXrefNote(note.GetCodeId());
  profession.SetXrefRattachement(profession.GetCodeId());
  ASSERT_TRUE(profession.Save());
  const KLibProfession back(Db(), profession.GetCodeId());
  EXPECT_EQ(back.GetXrefNote(), note.GetCodeId());
  EXPECT_EQ(back.GetXrefRattachement(), profession.GetCodeId());
  EXPECT_FALSE(back.GetDateModification().empty());
  EXPECT_EQ(Int("SELECT count(*) FROM Professions"), 1);

  EXPECT_EQ(back.StrDump(), "------------\nmCodeID : " + std::to_string(back.GetCodeId()) +
                                "\nmProfessions : tisserand\nmXrefRattachement : " +
                                std::to_string(back.GetCodeId()) + "\n------------\n");
}

TEST_F(KLibProfessionTest, MissingRowLeavesTheClearedRecordAndAFailedInsertNoCodeId) {
  KLibProfession profession(Db(), 0);
  profession.SetProfession("meunier");
  profession.Load(777);
  EXPECT_EQ(profession.GetCodeId(), 777);
  EXPECT_EQ(profession.GetProfession(), "");

  KLibProfession saved(Db(), 0);
  saved.SetProfession("boulanger");
  ASSERT_TRUE(saved.Save());
  KLibProfession dangling(Db(), 0);
  dangling.SetProfession("meunier");
  dangling.SetXrefNote(9999);  // no such note: the foreign key refuses the row
  EXPECT_FALSE(dangling.Save());
  EXPECT_EQ(dangling.GetCodeId(), 0) << "never the CodeID of the row inserted before";
}
