// The person-event link record: storage, the role title kept for "other" only, and the role
// labels by the person's sex.

#include <gtest/gtest.h>

#include <string>

#include "../queries/KLibEvenementTestSupport.h"
#include "model/KLibLienIndividuEvenement.h"

class KLibLienIndividuEvenementTest : public KLibEvenementFileTest {
 protected:
  KLibLienIndividuEvenement SavedLink(int evenement, int individu, EKLibTypeLienIndiEvent role,
                                      const std::string& titre) {
    KLibLienIndividuEvenement lien(Db(), 0);
    lien.SetXrefEvenement(evenement);
    lien.SetXrefIndividuOrig(individu);
    lien.SetTypeLienIndividu(role);
    lien.SetTitre(titre);
    lien.SetCommentaire("it's here");
    EXPECT_TRUE(lien.Save());
    return KLibLienIndividuEvenement(Db(), lien.GetCodeId());
  }
};

TEST_F(KLibLienIndividuEvenementTest, TitleIsKeptForTheRoleOtherOnly) {
  const int person = AddPerson('m');
  const int cousin = AddPerson('f');
  auto event = AddEvent(person, kEvtBAPM, "1900");
  const KLibLienIndividuEvenement witness = SavedLink(event->GetCodeId(), cousin, kRoleTemoin, "Cousin");
  EXPECT_EQ(witness.GetTitre(), "");
  EXPECT_EQ(witness.GetCommentaire(), "it's here");
  EXPECT_EQ(witness.GetXrefEvenement(), event->GetCodeId());
  EXPECT_FALSE(witness.GetDateCreation().empty());
  const KLibLienIndividuEvenement other = SavedLink(event->GetCodeId(), cousin, kRoleAutre, "Cousin");
  EXPECT_EQ(other.GetTitre(), "Cousin");
  EXPECT_EQ(other.StrTypeLien(), "Cousin");

  // An update keeps the row.
  KLibLienIndividuEvenement edited(Db(), other.GetCodeId());
  edited.SetAge("12");
  ASSERT_TRUE(edited.Save());
  EXPECT_EQ(edited.GetCodeId(), other.GetCodeId());
  EXPECT_EQ(KLibLienIndividuEvenement(Db(), other.GetCodeId()).GetAge(), "12");
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuEvenement"), 2);

  // A link without event is stored with NULL.
  KLibLienIndividuEvenement loose(Db(), 0);
  loose.SetXrefIndividuOrig(person);
  ASSERT_TRUE(loose.Save());
  EXPECT_EQ(Int("SELECT XrefEvenement IS NULL FROM LienIndividuEvenement WHERE CodeID = " +
                std::to_string(loose.GetCodeId())),
            1);
}

TEST_F(KLibLienIndividuEvenementTest, RoleLabelsFollowTheSex) {
  const int man = AddPerson('m');
  const int woman = AddPerson('f');
  auto event = AddEvent(man, kEvtBAPM, "1900");
  EXPECT_EQ(SavedLink(event->GetCodeId(), woman, kRoleTemoin, "").StrTypeLien(), Loc("KVLOC_LIEN_TYPE_TEMOIN_FEM"));
  EXPECT_EQ(SavedLink(event->GetCodeId(), man, kRoleTemoin, "").StrTypeLien(), Loc("KVLOC_LIEN_TYPE_TEMOIN_MASC"));
  KLibLienIndividuEvenement nobody(Db(), 0);
  nobody.SetTypeLienIndividu(kRoleTemoin);
  EXPECT_EQ(nobody.StrTypeLien(), Loc("KVLOC_LIEN_TYPE_TEMOIN_MASC"));

  // Role 109 is labelled as "other" but has no menu label.
  EXPECT_EQ(KLibLienIndividuEvenement::StrTypeLienSexe(Session(), kRoleHuissier, 'f'),
            Loc("KVLOC_LIEN_TYPE_AUTRE_FEM"));
  EXPECT_EQ(KLibLienIndividuEvenement::StrRole(Session(), kRoleHuissier), "");
  EXPECT_EQ(KLibLienIndividuEvenement::StrRole(Session(), kRoleOfficierEtatCivil),
            Loc("KVLOC_EVT_MENU_ROLE_OFF_ETAT_CIVIL"));
  EXPECT_EQ(KLibLienIndividuEvenement::StrRole(Session(), kRoleParrain), Loc("KVLOC_EVT_MENU_ROLE_PARRAIN_MARRAINE"));
  EXPECT_EQ(KLibLienIndividuEvenement::StrTypeLienSexe(Session(), kRoleDomestique, 'm'),
            Loc("KVLOC_LIEN_TYPE_DOMESTIQUE_MASC"));

  // A cleared link has no role and no label.
  KLibLienIndividuEvenement cleared(Db(), 0);
  EXPECT_EQ(cleared.GetTypeLienIndividu(), kRoleAucun);
  EXPECT_EQ(cleared.StrTypeLien(), "");
  EXPECT_EQ(cleared.GetStrRole(), "");
  EXPECT_EQ(KLibLienIndividuEvenement::StrTypeLienSexe(Session(), 100, 'm'), "");
  EXPECT_EQ(KLibLienIndividuEvenement::StrRole(Session(), 126), "");
}
