// The alternate-name record: its types and their localised names, its surnames set from a
// text, its display texts in the name layouts, and its dates across a load and a save.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../queries/KLibAlternateNameTestSupport.h"
#include "model/KLibAlternateName.h"
#include "model/KLibNom.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class KLibAlternateNameTest : public KLibAlternateNameFileTest {};

TEST_F(KLibAlternateNameTest, TypeNamesAndTheirReverseLookup) {
  const char* const keys[] = {"KVLOC_ALTNAME_ALIAS",          "KVLOC_ALTNAME_BIRTH",
                              "KVLOC_ALTNAME_IMMIGRANT_NAME", "KVLOC_ALTNAME_MAIDEN_NAME",
                              "KVLOC_ALTNAME_MARRIAGE_NAME",  "KVLOC_ALTNAME_OTHER"};
  for (int type = 0; type <= 5; ++type) {
    EXPECT_EQ(KLibAlternateName::StrTypeName(Db(), type), Loc(keys[type])) << type;
    EXPECT_EQ(KLibAlternateName::TypeFromString(Db(), Loc(keys[type])), type) << type;
  }
  for (int outside : {6, 99, -1}) EXPECT_EQ(KLibAlternateName::StrTypeName(Db(), outside), Loc(keys[5])) << outside;
  EXPECT_EQ(KLibAlternateName::TypeFromString(Db(), "Nom de scène"), eAlternateNameOther);
  EXPECT_EQ(KLibAlternateName::TypeFromString(Db(), ""), eAlternateNameOther);

  KLibAlternateName alternateName(Db(), 0);
  alternateName.SetType(eAlternateNameOther);
  EXPECT_EQ(alternateName.StrType(), Loc(keys[5]));
  alternateName.SetTypeString("Nom de scène");
  EXPECT_EQ(alternateName.StrType(), "Nom de scène");
  alternateName.SetType(eAlternateNameMaiden);  // the free text counts only for type 5
  EXPECT_EQ(alternateName.StrType(), Loc(keys[3]));
}

TEST_F(KLibAlternateNameTest, TypeStringIsStoredForTheFreeTypeOnly) {
  const int person = AddPerson();
  KLibAlternateName immigrant(Db(), 0);
  immigrant.SetXRefIndividu(person);
  immigrant.SetType(eAlternateNameImmigrant);
  immigrant.SetTypeString("left over");
  ASSERT_TRUE(immigrant.Save());
  EXPECT_EQ(Text("SELECT TypeString FROM AlternateNames WHERE CodeID = " + std::to_string(immigrant.GetCodeId())), "");
  EXPECT_EQ(KLibAlternateName(Db(), immigrant.GetCodeId()).GetTypeString(), Loc("KVLOC_ALTNAME_IMMIGRANT_NAME"));

  // A free type saved without text reads back the "other" name, which the next save keeps.
  const int other = AddAlternateName(person, "Jo", "", eAlternateNameOther);
  const std::string where = " FROM AlternateNames WHERE CodeID = " + std::to_string(other);
  EXPECT_EQ(Text("SELECT TypeString" + where), "");
  KLibAlternateName loaded(Db(), other);
  EXPECT_EQ(loaded.GetTypeString(), Loc("KVLOC_ALTNAME_OTHER"));
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(Text("SELECT TypeString" + where), Loc("KVLOC_ALTNAME_OTHER"));
}

TEST_F(KLibAlternateNameTest, FillTypesAddsTheFileFreeTypesOnce) {
  const int person = AddPerson();
  for (const char* text : {"Stage name", "Pen name", "Stage name", ""}) {
    KLibAlternateName alternateName(Db(), 0);
    alternateName.SetXRefIndividu(person);
    alternateName.SetType(eAlternateNameOther);
    alternateName.SetTypeString(text);
    ASSERT_TRUE(alternateName.Save());
  }
  // A free text equal to a type name is not listed twice.
  KLibAlternateName alias(Db(), 0);
  alias.SetType(eAlternateNameOther);
  alias.SetTypeString(Loc("KVLOC_ALTNAME_ALIAS"));
  ASSERT_TRUE(alias.Save());

  std::vector<std::string> list{"kept"};
  EXPECT_EQ(KLibAlternateName::FillTypes(list, Db()), 9);
  EXPECT_THAT(list,
              ElementsAre("kept", Loc("KVLOC_ALTNAME_ALIAS"), Loc("KVLOC_ALTNAME_BIRTH"),
                          Loc("KVLOC_ALTNAME_IMMIGRANT_NAME"), Loc("KVLOC_ALTNAME_MAIDEN_NAME"),
                          Loc("KVLOC_ALTNAME_MARRIAGE_NAME"), Loc("KVLOC_ALTNAME_OTHER"), "Pen name", "Stage name"));
}

TEST_F(KLibAlternateNameTest, SetNomsLinksTheSurnamesOfATextInOrder) {
  const int alternate = AddAlternateName(AddPerson(), "Jean");
  KLibAlternateName alternateName(Db(), alternate);

  alternateName.SetNoms("Dupont / Durand");
  EXPECT_THAT(NomsLies(alternate), ElementsAre("Dupont@0", "Durand@1"));
  EXPECT_EQ(alternateName.StrNom(true), "Dupont / Durand");
  EXPECT_EQ(alternateName.StrNom(false), "Dupont Durand");
  const std::vector<int> ids = alternateName.GetNomsIds();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_TRUE(alternateName.HasNom(ids[1]));
  EXPECT_FALSE(alternateName.HasNom(ids[1] + 100));

  // Empty pieces are skipped; an existing surname is reused, not duplicated.
  alternateName.SetNoms(" Durand //  Dupont ");
  EXPECT_THAT(NomsLies(alternate), ElementsAre("Durand@0", "Dupont@1"));
  EXPECT_EQ(Int("SELECT count(*) FROM Noms"), 2);

  alternateName.SetNoms("");
  EXPECT_THAT(NomsLies(alternate), IsEmpty());
  EXPECT_EQ(alternateName.StrNom(true), "");
}

TEST_F(KLibAlternateNameTest, DisplayTextInTheNameLayouts) {
  const int person = AddPerson();
  const int alternate = AddAlternateName(person, "Jean", "de la Fontaine");
  KLibAlternateName alternateName(Db(), alternate);
  alternateName.SetPrefixe("Me");
  alternateName.SetSuffixe("Jr");
  alternateName.SetSurnom("le Fabuliste");
  Prefs()->SetPreferenceInt(1, "kPrefsCasseNom");

  struct Case {
    int layout;
    int options;
    int sex;
    std::string expected;
  };
  const std::string dit = Loc("KVLOC_DIT_MASC");
  const std::string dite = Loc("KVLOC_DIT_FEM");
  const Case cases[] = {
      {0, 0, 'm', "Jean de LA FONTAINE"},
      {1, 0, 'm', "LA FONTAINE, Jean de"},
      {2, 0, 'm', "LA FONTAINE (Jean de)"},
      {3, 0, 'm', "de LA FONTAINE Jean"},
      {7, 0, 'm', "Jean de LA FONTAINE"},
      {0, 0x01 | 0x02, 'm', "Me Jean de LA FONTAINE Jr"},
      {2, 0x02, 'm', "LA FONTAINE Jr (Jean de)"},
      {0, 0x04, 'm', "Jean de LA FONTAINE " + dit + " le Fabuliste"},
      {0, 0x04, 'f', "Jean de LA FONTAINE " + dite + " le Fabuliste"},
      {0, 0x04, '?', "Jean de LA FONTAINE " + dit + " le Fabuliste"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(alternateName.StrAlternateName(c.layout, 0, c.options, c.sex), c.expected)
        << "layout " << c.layout << " options " << c.options;

  // Only the first surname's particle is split off; without surnames the first names remain.
  Prefs()->SetPreferenceInt(0, "kPrefsCasseNom");
  alternateName.SetNoms("van Damme / de Vries");
  EXPECT_EQ(alternateName.StrAlternateName(2, 0, 0, 'm'), "Damme de Vries (Jean van)");
  alternateName.SetNoms("");
  EXPECT_EQ(alternateName.StrAlternateName(0, 0, 0, 'm'), "Jean");
}

TEST_F(KLibAlternateNameTest, MainSurnameOfASingleVariantSurname) {
  const int alternate = AddAlternateName(AddPerson(), "Anne", "Martin");
  KLibNom principal(Db(), 0);
  principal.SetNom("Martins");
  ASSERT_TRUE(principal.Save());
  KLibNom variante(Db(), KLibAlternateName(Db(), alternate).GetNomsIds().at(0));
  variante.SetXrefRattachement(principal.GetCodeId());
  ASSERT_TRUE(variante.Save());

  KLibAlternateName alternateName(Db(), alternate);
  EXPECT_EQ(alternateName.StrAlternateName(0, 0, 0x40, 'f'), "Anne Martin (Martins)");
  EXPECT_EQ(alternateName.StrAlternateName(0, 0, 0, 'f'), "Anne Martin");
  alternateName.SetNoms("Martin / Petit");  // two surnames: no main surname shown
  EXPECT_EQ(alternateName.StrAlternateName(0, 0, 0x40, 'f'), "Anne Martin Petit");
}

TEST_F(KLibAlternateNameTest, NameAndFirstNamesFollowTheOrderPreference) {
  const int alternate = AddAlternateName(AddPerson(), "Jean Paul", "Dupont");
  KLibAlternateName alternateName(Db(), alternate);
  EXPECT_EQ(alternateName.StrNomPrenoms(kOrdreNomSurnamesFirst), "Dupont Jean Paul");
  EXPECT_EQ(alternateName.StrNomPrenoms(kOrdreNomFirstNamesFirst), "Jean Paul Dupont");
  EXPECT_EQ(alternateName.StrNomPrenoms(kOrdreNomPreference), "Dupont Jean Paul");
  Prefs()->SetPreferenceInt(1, "kPrefsOrderNomPrenom");
  EXPECT_EQ(alternateName.StrNomPrenoms(kOrdreNomPreference), "Jean Paul Dupont");
  alternateName.SetPrenoms("");
  EXPECT_EQ(alternateName.StrNomPrenoms(kOrdreNomPreference), "Dupont");
  EXPECT_EQ(alternateName.StrNomPrenoms(kOrdreNomSurnamesFirst), "Dupont");
}

TEST_F(KLibAlternateNameTest, LoadThenSaveKeepsTheDatesInLocalTime) {
  KLibRequeteTestTimeZone zone("America/Montreal");
  const int alternate = AddAlternateName(AddPerson(), "Jean");
  const std::string where = " FROM AlternateNames WHERE CodeID = " + std::to_string(alternate);
  Exec(
      "UPDATE AlternateNames SET DateCreation = '2001-02-03 10:00:00', DateModification = '2002-03-04 12:00:00' "
      "WHERE CodeID = " +
      std::to_string(alternate));

  KLibAlternateName loaded(Db(), alternate);
  EXPECT_EQ(loaded.GetDateCreation(), "2001-02-03 05:00:00");  // UTC-5 in winter
  EXPECT_EQ(loaded.GetDateModification(), "2002-03-04 07:00:00");
  loaded.SetSurnom("Jo");
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(Text("SELECT DateCreation" + where), "2001-02-03 10:00:00");
  KLibAlternateName again(Db(), alternate);
  EXPECT_EQ(again.GetDateCreation(), "2001-02-03 05:00:00");
  EXPECT_EQ(again.GetSurnom(), "Jo");
}

TEST_F(KLibAlternateNameTest, LoadWithoutRowKeepsTheRecordAndClearEmptiesIt) {
  const int person = AddPerson();
  KLibAlternateName alternateName(Db(), 0);
  alternateName.SetXRefIndividu(person);
  alternateName.SetPrenoms("Jo");
  alternateName.SetType(eAlternateNameBirth);
  alternateName.Load(999);
  EXPECT_EQ(alternateName.GetPrenoms(), "Jo");
  EXPECT_EQ(alternateName.GetCodeId(), 0);

  // Texts reach the file as they are, quotes included.
  alternateName.SetPrenoms("Jo'\"x");
  alternateName.SetSuffixe("d'Arc");
  ASSERT_TRUE(alternateName.Save());
  KLibAlternateName loaded(Db(), alternateName.GetCodeId());
  EXPECT_EQ(loaded.GetPrenoms(), "Jo'\"x");
  EXPECT_EQ(loaded.GetSuffixe(), "d'Arc");
  EXPECT_EQ(loaded.GetXRefIndividu(), person);
  EXPECT_EQ(loaded.GetType(), eAlternateNameBirth);

  loaded.Clear();
  EXPECT_EQ(loaded.GetCodeId(), 0);
  EXPECT_EQ(loaded.GetPrenoms(), "");
  EXPECT_EQ(loaded.GetType(), eAlternateNameAlias);
  EXPECT_EQ(loaded.GetDateCreation(), "");
}
