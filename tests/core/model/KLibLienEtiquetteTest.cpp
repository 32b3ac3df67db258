// The label link records of the three owner kinds, and the label mix-in of persons, events and
// media.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibEtiquetteTestSupport.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienEtiquetteEvenement.h"
#include "model/KLibLienEtiquetteIndividu.h"
#include "model/KLibLienEtiquetteMedia.h"
#include "model/KLibMedia.h"
#include "queries/KLibRequeteLienEtiquetteEvenement.h"
#include "queries/KLibRequeteLienEtiquetteIndividu.h"
#include "queries/KLibRequeteLienEtiquetteMedia.h"

class KLibLienEtiquetteTest : public KLibEtiquetteImageTest {
 protected:
  // A new empty link of the kind.
  std::unique_ptr<KLibLienEtiquette> NewLink(int kind) {
    if (kind == 0) return std::make_unique<KLibLienEtiquetteIndividu>(Db());
    if (kind == 1) return std::make_unique<KLibLienEtiquetteEvenement>(Db());
    return std::make_unique<KLibLienEtiquetteMedia>(Db());
  }
  // An owner of the kind.
  int NewOwner(int kind) {
    if (kind == 0) return AddPerson('f');
    if (kind == 1) return AddEvent(AddPerson('m'), kEvtBIRT, "1900")->GetCodeId();
    return AddMedia("portrait.jpg");
  }
};

TEST_F(KLibLienEtiquetteTest, LinksOfEveryKindRoundTrip) {
  const char* const tables[] = {"LiensEtiquetteIndividu", "LiensEtiquetteEvenement", "LiensEtiquetteMedia"};
  const char* const columns[] = {"XrefIndividu", "XrefEvenement", "XrefMedia"};
  const int label = AddLabel("Rouge");
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    const std::string table = tables[kind];
    const int owner = NewOwner(kind);

    std::unique_ptr<KLibLienEtiquette> lien = NewLink(kind);
    EXPECT_EQ(lien->GetCodeId(), 0);
    EXPECT_EQ(lien->GetXrefEtiquette(), 0);
    EXPECT_EQ(lien->GetXrefProprietaire(), 0);
    lien->SetXrefEtiquette(label);
    lien->SetXrefProprietaire(owner);
    ASSERT_TRUE(lien->Save());
    const int codeId = lien->GetCodeId();
    ASSERT_GT(codeId, 0);
    EXPECT_EQ(Int("SELECT " + std::string(columns[kind]) + " FROM " + table + " WHERE CodeID = " +
                  std::to_string(codeId)),
              owner);

    std::unique_ptr<KLibLienEtiquette> loaded = NewLink(kind);
    loaded->Load(codeId);
    EXPECT_EQ(loaded->GetCodeId(), codeId);
    EXPECT_EQ(loaded->GetXrefEtiquette(), label);
    EXPECT_EQ(loaded->GetXrefProprietaire(), owner);
    EXPECT_FALSE(loaded->GetDateCreation().empty());

    // Delete keeps the record; saving it again writes the row back under the same CodeID.
    ASSERT_TRUE(loaded->Delete());
    EXPECT_EQ(loaded->GetCodeId(), codeId);
    EXPECT_EQ(Int("SELECT count(*) FROM " + table), 0);
    ASSERT_TRUE(loaded->Save());
    EXPECT_EQ(loaded->GetCodeId(), codeId);
    EXPECT_EQ(Int("SELECT count(*) FROM " + table + " WHERE CodeID = " + std::to_string(codeId)), 1);

    // A missing row leaves the cleared link with the asked CodeID.
    std::unique_ptr<KLibLienEtiquette> missing = NewLink(kind);
    missing->SetXrefEtiquette(label);
    missing->Load(codeId + 100);
    EXPECT_EQ(missing->GetCodeId(), codeId + 100);
    EXPECT_EQ(missing->GetXrefEtiquette(), 0);
    EXPECT_EQ(missing->GetXrefProprietaire(), 0);
  }
}

TEST_F(KLibLienEtiquetteTest, EmptyLinkIsStoredWithNullReferences) {
  KLibLienEtiquetteIndividu lien(Db());
  ASSERT_TRUE(lien.Save());
  ASSERT_GT(lien.GetCodeId(), 0);
  EXPECT_EQ(Int("SELECT XrefEtiquette IS NULL AND XrefIndividu IS NULL FROM LiensEtiquetteIndividu"), 1);
  KLibLienEtiquetteIndividu loaded(Db());
  loaded.Load(lien.GetCodeId());
  EXPECT_EQ(loaded.GetXrefEtiquette(), 0);
  EXPECT_EQ(loaded.GetXrefProprietaire(), 0);
}

TEST_F(KLibLienEtiquetteTest, UsageWordFollowsTheOwnerKind) {
  const int person = AddPerson('m');
  KLibLienEtiquetteIndividu lienIndividu(Db());
  lienIndividu.SetXrefProprietaire(person);
  EXPECT_EQ(lienIndividu.StrUtilisation(), Loc("KVLOC_INDIVIDU_CAP"));
  KLibLienEtiquetteMedia lienMedia(Db());
  lienMedia.SetXrefProprietaire(AddMedia("a.jpg"));
  EXPECT_EQ(lienMedia.StrUtilisation(), Loc("KVLOC_MEDIAS_CAP"));
  // A media is shown by its file name.
  EXPECT_EQ(lienMedia.StrProprietaire(), "a.jpg");
  const KLibLienEtiquette& asLink = lienMedia;
  EXPECT_EQ(asLink.StrProprietaire(), "a.jpg");

  // Events use the words of their media links: a fact is a custom heading.
  KLibLienEtiquetteEvenement lienEvenement(Db());
  lienEvenement.SetXrefProprietaire(AddEvent(person, kEvtDEAT, "1950")->GetCodeId());
  EXPECT_EQ(lienEvenement.StrUtilisation(), Loc("KVLOC_MEDIA_UTILISATION_EVENT"));
  lienEvenement.SetXrefProprietaire(AddEvent(person, kFactEDUC, "")->GetCodeId());
  EXPECT_EQ(lienEvenement.StrUtilisation(), Loc("KVLOC_MEDIA_UTILISATION_RUB_PERSO"));
  EXPECT_NE(Loc("KVLOC_MEDIA_UTILISATION_EVENT"), Loc("KVLOC_MEDIA_UTILISATION_RUB_PERSO"));

  // An event is shown by the text its media links show.
  const int death = AddEvent(person, kEvtDEAT, "1950")->GetCodeId();
  lienEvenement.SetXrefProprietaire(death);
  const std::string owner = KLibEvenement(Db(), death).StrUtilisationMediaDetail();
  EXPECT_FALSE(owner.empty());
  const KLibLienEtiquette& asEventLink = lienEvenement;
  EXPECT_EQ(asEventLink.StrProprietaire(), owner);
}

TEST_F(KLibLienEtiquetteTest, APersonLinkShowsItsPerson) {
  KLibIndividu person(Db(), 0);
  person.SetSexe(eSexeFeminin);
  person.SetPrenoms("Anne");
  ASSERT_TRUE(person.Save());
  person.SetNomsFromString("Martin");
  const std::string label = KLibIndividu(Db(), person.GetCodeId()).StrNomPrenomsAvecDates();
  ASSERT_NE(label.find("Anne"), std::string::npos) << label;

  KLibLienEtiquetteIndividu lien(Db());
  lien.SetXrefEtiquette(AddLabel("Rouge"));
  lien.SetXrefProprietaire(person.GetCodeId());
  ASSERT_TRUE(lien.Save());
  KLibLienEtiquetteIndividu loaded(Db());
  loaded.Load(lien.GetCodeId());
  const KLibLienEtiquette& asLink = loaded;
  EXPECT_EQ(asLink.StrProprietaire(), label);
}

TEST_F(KLibLienEtiquetteTest, MixInListsTheLabelsOfEveryOwnerKind) {
  const int zebre = AddLabel("Zèbre");
  const int ecole = AddLabel("école");
  const int eglise = AddLabel("Eglise", true);
  const int person = AddPerson('f');
  const int event = AddEvent(person, kEvtBIRT, "1900")->GetCodeId();
  const int media = AddMedia("photo.jpg");
  const int owners[] = {person, event, media};
  for (int kind = 0; kind < 3; ++kind) {
    AddLabelLink(kind, zebre, owners[kind]);
    AddLabelLink(kind, eglise, owners[kind]);
    AddLabelLink(kind, ecole, owners[kind]);
  }

  KLibIndividu individu(Db(), person);
  KLibEvenement evenement(Db(), event);
  KLibMedia fichier(Db(), media);
  KLibPropertyEtiquette* records[] = {&individu, &evenement, &fichier};
  const char* const tables[] = {"LiensEtiquetteIndividu", "LiensEtiquetteEvenement", "LiensEtiquetteMedia"};
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    KLibPropertyEtiquette* record = records[kind];
    EXPECT_EQ(record->GetType(), kind);
    std::vector<int> labels = {123};
    record->GetEtiquettes(labels, false);
    EXPECT_EQ(labels, (std::vector<int>{ecole, eglise, zebre}));
    record->GetEtiquettes(labels, true);
    EXPECT_EQ(labels, (std::vector<int>{ecole, zebre}));
    EXPECT_EQ(record->GetNbEtiquettes(), 3);
    const auto requete = std::dynamic_pointer_cast<KLibRequeteLienEtiquette>(record->GetRequeteLienEtiquette());
    ASSERT_TRUE(requete);
    EXPECT_EQ(requete->GetTableName(), tables[kind]);
  }

  // An unknown kind has no link query; a record without CodeID has no labels.
  individu.SetType(static_cast<EKLibTypeLienEtiquette>(7));
  EXPECT_FALSE(individu.GetRequeteLienEtiquette());
  std::vector<int> labels = {1};
  individu.GetEtiquettes(labels, false);
  EXPECT_TRUE(labels.empty());
  EXPECT_EQ(individu.GetNbEtiquettes(), 0);
  KLibIndividu nouveau(Db(), 0);
  nouveau.GetEtiquettes(labels, false);
  EXPECT_TRUE(labels.empty());
  EXPECT_EQ(nouveau.GetNbEtiquettes(), 0);
}

TEST_F(KLibLienEtiquetteTest, IconOfTheLabelsIsAskedOfTheApplicationForTheRecord) {
  KLibEvenement evenement(Db(), AddEvent(AddPerson('m'), kEvtBIRT, "1900")->GetCodeId());
  const KLibImageRef icon = evenement.GetIconeEtiquettes(16, 12, true);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->GetSize(), (KLibSize{16, 12}));
  ASSERT_EQ(mCallback.iconRecords.size(), 1u);
  EXPECT_EQ(mCallback.iconRecords[0], static_cast<KLibPropertyEtiquette*>(&evenement));
  EXPECT_TRUE(mCallback.iconWithoutPrivate[0]);
}
