// Media links of the ten owner kinds and media frames: rows, texts and clears.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../queries/KLibMediaTestSupport.h"
#include "model/KLibLienMediaCitationEvenement.h"
#include "model/KLibLienMediaCitationIndividu.h"
#include "model/KLibLienMediaEvenement.h"
#include "model/KLibLienMediaIndividu.h"
#include "model/KLibLienMediaLieu.h"
#include "model/KLibLienMediaNom.h"
#include "model/KLibLienMediaPrenom.h"
#include "model/KLibLienMediaProfession.h"
#include "model/KLibLienMediaSource.h"
#include "model/KLibLienMediaUnion.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLieu.h"
#include "model/KLibMediaCadre.h"
#include "model/KLibNom.h"
#include "model/KLibSource.h"
#include "model/KLibUnion.h"

class KLibLienMediaTest : public KLibMediaFileTest {
 protected:
  struct Kind {
    std::string table;
    std::string ownerTable;
    std::function<std::unique_ptr<KLibLienMedia>(KLibDatabaseFiler*, int)> make;
    std::string key;
  };
  template <class T>
  static std::function<std::unique_ptr<KLibLienMedia>(KLibDatabaseFiler*, int)> Maker() {
    return [](KLibDatabaseFiler* db, int id) { return std::make_unique<T>(db, id); };
  }
  std::vector<Kind> Kinds() {
    return {
        {"LiensMediaIndividu", "Individus", Maker<KLibLienMediaIndividu>(), "KVLOC_MEDIA_UTILISATION_INDIVIDU"},
        {"LiensMediaUnion", "Unions", Maker<KLibLienMediaUnion>(), "KVLOC_UNION_CAP"},
        {"LiensMediaEvenement", "Evenements", Maker<KLibLienMediaEvenement>(), "KVLOC_MEDIA_UTILISATION_EVENT"},
        {"LiensMediaNom", "Noms", Maker<KLibLienMediaNom>(), "KVLOC_MEDIA_UTILISATION_NOM"},
        {"LiensMediaPrenom", "Prenoms", Maker<KLibLienMediaPrenom>(), "KVLOC_MEDIA_UTILISATION_PRENOM"},
        {"LiensMediaProfession", "Professions", Maker<KLibLienMediaProfession>(),
         "KVLOC_MEDIA_UTILISATION_PROFESSION"},
        {"LiensMediaLieu", "Lieux", Maker<KLibLienMediaLieu>(), "KVLOC_MEDIA_UTILISATION_LIEU"},
        {"LiensMediaSource", "Sources", Maker<KLibLienMediaSource>(), "KVLOC_MEDIA_UTILISATION_SOURCE"},
        {"LiensMediaLiensSourceIndividu", "LiensSourceIndividu", Maker<KLibLienMediaCitationIndividu>(),
         "KVLOC_MEDIA_UTILISATION_CITATION"},
        {"LiensMediaLiensSourceEvenement", "LiensSourceEvenement", Maker<KLibLienMediaCitationEvenement>(),
         "KVLOC_MEDIA_UTILISATION_CITATION"},
    };
  }
  std::string Count(const std::string& table) { return std::to_string(Int("SELECT count(*) FROM " + table)); }
};

TEST_F(KLibLienMediaTest, EveryKindWritesReadsAndDeletesItsRow) {
  for (const Kind& kind : Kinds()) {
    const int media = AddMedia("a.jpg");
    const int owner = kind.ownerTable == "Evenements" ? AddEvent(AddPerson(), static_cast<EKLibTypeEvenements>(4), "")->GetCodeId() : AddRow(kind.ownerTable);
    std::unique_ptr<KLibLienMedia> lien = kind.make(Db(), 0);
    // A new link is empty.
    EXPECT_EQ(lien->GetXrefMedia(), 0);
    EXPECT_FALSE(lien->GetMediaPrincipal());
    EXPECT_EQ(lien->GetOrdre(), 0);
    EXPECT_EQ(lien->GetXrefProprietaire(), 0);
    lien->SetXrefMedia(media);
    lien->SetXrefProprietaire(owner);
    lien->SetMediaPrincipal(true);
    lien->SetOrdre(3);
    ASSERT_TRUE(lien->Save()) << kind.table;
    ASSERT_GT(lien->GetCodeId(), 0);
    std::unique_ptr<KLibLienMedia> loaded = kind.make(Db(), lien->GetCodeId());
    EXPECT_EQ(loaded->GetXrefMedia(), media) << kind.table;
    EXPECT_EQ(loaded->GetXrefProprietaire(), owner) << kind.table;
    EXPECT_TRUE(loaded->GetMediaPrincipal()) << kind.table;
    EXPECT_EQ(loaded->GetOrdre(), 3) << kind.table;
    EXPECT_NE(loaded->GetDateCreation(), "") << kind.table;
    EXPECT_EQ(loaded->StrUtilisation(), Loc(kind.key)) << kind.table;
    // Delete leaves the record as it was; saving it again writes the row again, same id.
    const int id = loaded->GetCodeId();
    ASSERT_TRUE(loaded->Delete());
    EXPECT_EQ(Count(kind.table + " WHERE CodeID = " + std::to_string(id)), "0");
    EXPECT_EQ(loaded->GetCodeId(), id);
    ASSERT_TRUE(loaded->Save());
    EXPECT_EQ(loaded->GetCodeId(), id);
    EXPECT_EQ(Count(kind.table + " WHERE CodeID = " + std::to_string(id)), "1");
    // Clear empties the record, the owner included.
    loaded->Clear();
    EXPECT_EQ(loaded->GetCodeId(), 0);
    EXPECT_EQ(loaded->GetXrefProprietaire(), 0);
    EXPECT_EQ(loaded->GetXrefMedia(), 0);
  }
}

TEST_F(KLibLienMediaTest, SavingUnderTheIdOfAMissingRowInsertsThatId) {
  const int person = AddPerson();
  KLibLienMediaIndividu lien(Db(), 0);
  lien.SetCodeId(77);
  lien.SetXrefMedia(AddMedia("a.jpg"));
  lien.SetXrefIndividu(person);
  ASSERT_TRUE(lien.Save());
  EXPECT_EQ(lien.GetCodeId(), 77);
  EXPECT_EQ(Int("SELECT XrefIndividu FROM LiensMediaIndividu WHERE CodeID = 77"), person);
  // A missing row loads as the cleared record with that id.
  KLibLienMediaIndividu missing(Db(), 78);
  EXPECT_EQ(missing.GetCodeId(), 78);
  EXPECT_EQ(missing.GetXrefMedia(), 0);
}

TEST_F(KLibLienMediaTest, UsageWordOfAnEventDependsOnWhetherItIsAFact) {
  const int person = AddPerson();
  const int fait = AddEvent(person, static_cast<EKLibTypeEvenements>(90), "")->GetCodeId();
  const int naissance = AddEvent(person, static_cast<EKLibTypeEvenements>(4), "")->GetCodeId();
  KLibLienMediaEvenement lien(Db(), 0);
  lien.SetXrefEvenement(fait);
  EXPECT_EQ(lien.StrUtilisation(), Loc("KVLOC_MEDIA_UTILISATION_RUB_PERSO"));
  lien.SetXrefEvenement(naissance);
  EXPECT_EQ(lien.StrUtilisation(), Loc("KVLOC_MEDIA_UTILISATION_EVENT"));
  // Both citation kinds share their word.
  EXPECT_EQ(KLibLienMediaCitationIndividu(Db(), 0).StrUtilisation(),
            KLibLienMediaCitationEvenement(Db(), 0).StrUtilisation());
}

TEST_F(KLibLienMediaTest, OwnerTextOfDictionaryOwners) {
  KLibNom nom(Db(), 0);
  nom.SetNom("de La Fontaine");
  ASSERT_TRUE(nom.Save());
  KLibLieu lieu(Db(), 0);
  lieu.SetVille("Lyon");
  lieu.SetPays("France");
  ASSERT_TRUE(lieu.SaveLieu(false));
  const int prenom = AddRow("Prenoms");
  Exec("UPDATE Prenoms SET Prenom = 'Jeanne' WHERE CodeID = " + std::to_string(prenom));
  const int profession = AddRow("Professions");
  Exec("UPDATE Professions SET NomProfession = 'Tisserand' WHERE CodeID = " + std::to_string(profession));

  KLibSource source(Db(), 0);
  source.SetTitre("Registre paroissial");
  ASSERT_TRUE(source.Save());
  KLibLienMediaSource lienSource(Db(), 0);
  lienSource.SetXrefSource(source.GetCodeId());
  EXPECT_EQ(lienSource.StrProprietaire(), KLibSource(Db(), source.GetCodeId()).StrLibelle(false));
  EXPECT_NE(lienSource.StrProprietaire(), "");

  KLibLienMediaNom lienNom(Db(), 0);
  lienNom.SetXrefNom(nom.GetCodeId());
  EXPECT_EQ(lienNom.StrProprietaire(), KLibNom(Db(), nom.GetCodeId()).GetNomSansParticule());
  EXPECT_NE(lienNom.StrProprietaire(), "");
  KLibLienMediaLieu lienLieu(Db(), 0);
  lienLieu.SetXrefLieu(lieu.GetCodeId());
  EXPECT_EQ(lienLieu.StrProprietaire(), KLibLieu(Db(), lieu.GetCodeId()).StrLieu(12, 0));
  KLibLienMediaPrenom lienPrenom(Db(), 0);
  lienPrenom.SetXrefPrenom(prenom);
  EXPECT_EQ(lienPrenom.StrProprietaire(), "Jeanne");
  KLibLienMediaProfession lienProfession(Db(), 0);
  lienProfession.SetXrefProfession(profession);
  EXPECT_EQ(lienProfession.StrProprietaire(), "Tisserand");
  // No owner, or a missing one: the text of an empty record of the kind.
  lienProfession.SetXrefProfession(0);
  EXPECT_EQ(lienProfession.StrProprietaire(), "");
  lienLieu.SetXrefLieu(999);
  EXPECT_EQ(lienLieu.StrProprietaire(), KLibLieu(Db(), 0).StrLieu(12, 0));
}

TEST_F(KLibLienMediaTest, OwnerTextOfPersonsAndUnions) {
  KLibIndividu mari(Db(), 0);
  mari.SetSexe(eSexeMasculin);
  mari.SetPrenoms("Pierre");
  ASSERT_TRUE(mari.Save());
  mari.SetNomsFromString("MARTIN");
  KLibIndividu femme(Db(), 0);
  femme.SetSexe(eSexeFeminin);
  femme.SetPrenoms("Anne");
  ASSERT_TRUE(femme.Save());
  femme.SetNomsFromString("DURAND");
  KLibUnion couple(Db(), 0);
  couple.SetXrefEpoux(mari.GetCodeId()).SetXrefEpouse(femme.GetCodeId());
  ASSERT_TRUE(couple.Save());

  KLibLienMediaIndividu lienIndividu(Db(), 0);
  lienIndividu.SetXrefIndividu(mari.GetCodeId());
  EXPECT_EQ(lienIndividu.StrProprietaire(), KLibIndividu(Db(), mari.GetCodeId()).StrNomPrenomsAvecDates());
  EXPECT_NE(lienIndividu.StrProprietaire().find("Pierre"), std::string::npos);
  KLibLienMediaUnion lienUnion(Db(), 0);
  lienUnion.SetXrefUnion(couple.GetCodeId());
  EXPECT_EQ(lienUnion.StrProprietaire(), KLibUnion(Db(), couple.GetCodeId()).StrEpouxEtEpouse(true));
  EXPECT_NE(lienUnion.StrProprietaire().find("Anne"), std::string::npos);
  KLibEvenement naissance(Db(), 0);
  naissance.SetEventType(static_cast<EKLibTypeEvenements>(4));
  naissance.SetXrefIndividuProprio(mari.GetCodeId());
  naissance.SetDateGed("1828");
  ASSERT_TRUE(naissance.Save());
  KLibLienMediaEvenement lienEvenement(Db(), 0);
  lienEvenement.SetXrefProprietaire(naissance.GetCodeId());
  EXPECT_EQ(lienEvenement.StrProprietaire(), KLibEvenement(Db(), naissance.GetCodeId()).StrUtilisationMediaDetail());
  EXPECT_NE(lienEvenement.StrProprietaire().find("Pierre"), std::string::npos);
  // A missing owner: the text of an empty record of the kind.
  lienIndividu.SetXrefIndividu(999);
  EXPECT_EQ(lienIndividu.StrProprietaire(), KLibIndividu(Db(), 0).StrNomPrenomsAvecDates());
}

TEST_F(KLibLienMediaTest, FramesKeepTheirEdgesAndTheirRow) {
  const int origine = AddMedia("groupe.jpg");
  const int person = AddPerson();
  KLibMediaCadre cadre(Db(), 0);
  cadre.SetXrefMediaOrigine(origine);
  cadre.SetLeft(0.0f);
  cadre.SetTop(0.0f);
  cadre.SetRight(1.0f);
  cadre.SetBottom(1.0f);
  ASSERT_TRUE(cadre.Save());
  ASSERT_GT(cadre.GetCodeId(), 0);
  // Without a person the column is NULL and reads 0.
  EXPECT_EQ(Int("SELECT XrefIndividu IS NULL FROM MediasCadres WHERE CodeID = " + std::to_string(cadre.GetCodeId())), 1);
  KLibMediaCadre loaded(Db(), cadre.GetCodeId());
  EXPECT_EQ(loaded.GetXrefProprietaire(), 0);
  EXPECT_EQ(loaded.GetXrefMediaOrigine(), origine);
  EXPECT_EQ(loaded.GetXrefNewMedia(), 0);
  EXPECT_FLOAT_EQ(loaded.GetLeft(), 0.0f);
  EXPECT_FLOAT_EQ(loaded.GetTop(), 0.0f);
  EXPECT_FLOAT_EQ(loaded.GetRight(), 1.0f);
  EXPECT_FLOAT_EQ(loaded.GetBottom(), 1.0f);
  EXPECT_NE(loaded.GetDateCreation(), "");

  // Saving a frame twice keeps one row.
  loaded.SetXrefProprietaire(person);
  loaded.SetLeft(0.25f);
  ASSERT_TRUE(loaded.Save());
  ASSERT_TRUE(loaded.Save());
  KLibMediaCadre nouveau(Db(), 0);
  nouveau.SetXrefMediaOrigine(origine);
  ASSERT_TRUE(nouveau.Save());
  ASSERT_TRUE(nouveau.Save());
  EXPECT_EQ(Count("MediasCadres"), "2");
  KLibMediaCadre again(Db(), cadre.GetCodeId());
  EXPECT_EQ(again.GetXrefProprietaire(), person);
  EXPECT_FLOAT_EQ(again.GetLeft(), 0.25f);
  again.Clear();
  EXPECT_EQ(again.GetXrefMediaOrigine(), 0);
  EXPECT_FLOAT_EQ(again.GetRight(), 0.0f);
}
