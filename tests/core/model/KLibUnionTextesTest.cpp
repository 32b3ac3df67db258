// Display texts of a union: type label and adjective, the couple's labels, the main marriage
// date, place and year, the spouses' ages written in a record, the abbreviated union number
// and the family wording that a couple sheet puts after an event title.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibPersonneTestSupport.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibUnion.h"
#include "session/KLibStringFormat.h"

class KLibUnionTextesTest : public KLibPersonneFileTest {
 protected:
  void SetUp() override {
    KLibPersonneFileTest::SetUp();
    epoux = AddPersonne("Jean", "Martin");
    epouse = AddPersonne("Anne", "Leroy", 'f');
    couple = AddUnionRow(epoux, epouse);
  }
  int Mariage(int xrefUnion, const std::string& date) {
    const int event = AddEvent(kEvtMARR, date, xrefUnion);
    SetMainMariage(xrefUnion, event);
    return event;
  }
  // A child of the couple.
  int Enfant(const std::string& prenoms, int sexe) {
    const int id = AddPersonne(prenoms, "Martin", sexe);
    SetParents(id, couple, epoux, epouse);
    return id;
  }
  std::string Titre(int evenement) { return KLibEvenement(Db(), evenement).StrTitre(true); }
  std::string Famille(int evenement, bool prefixe = false) {
    return KLibUnion(Db(), couple).StrTitreEvenementFamille(evenement, 6, prefixe, false, 0, false);
  }
  int epoux = 0;
  int epouse = 0;
  int couple = 0;
};

TEST_F(KLibUnionTextesTest, TypeLabelsAndAdjectives) {
  KLibUnion record(Db(), couple);
  record.SetTypeUnion(eTypeUnionAutre).SetTypeSurcharge("Pacte");
  EXPECT_EQ(record.StrTypeUnion(), "Pacte");
  EXPECT_EQ(record.StrTypeUnionAdj(), "Pacte");
  record.SetTypeSurcharge("");
  EXPECT_EQ(record.StrTypeUnion(), Loc("KVLOC_TYPE_UNION_AUTRE"));
  EXPECT_EQ(record.StrTypeUnionAdj(), "");
  record.SetTypeUnion(eTypeUnionLibre).SetTypeSurcharge("Pacte");  // only type 7 reads it
  EXPECT_EQ(record.StrTypeUnionAdj(), Loc("KVLOC_TYPE_UNION_LIBRE_ADJ"));

  EXPECT_EQ(KLibUnion::StrTypeUnionAdjLibelle(Session(), 0), Loc("KVLOC_TYPE_UNION_MARIAGE_ADJ"));
  for (int type : {7, 8, -1}) EXPECT_EQ(KLibUnion::StrTypeUnionAdjLibelle(Session(), type), "") << type;
  for (int type : {8, -1}) EXPECT_EQ(KLibUnion::StrTypeUnionLibelle(Session(), type), "") << type;

  const std::vector<std::string> liste = KLibUnion::GetListeTypesUnion(Session());
  ASSERT_EQ(liste.size(), 8u);
  EXPECT_EQ(liste[0], Loc("KVLOC_TYPE_UNION_MARIAGE"));
  EXPECT_EQ(liste[5], Loc("KVLOC_TYPE_UNION_LIBRE"));
  EXPECT_EQ(liste[7], Loc("KVLOC_TYPE_UNION_AUTRE"));
  const int index[][2] = {{0, 0}, {6, 6}, {7, 7}, {9, 7}, {-1, 7}};
  for (const auto& c : index) EXPECT_EQ(KLibUnion::GetIndexTypeUnion(c[0]), c[1]) << c[0];
}

TEST_F(KLibUnionTextesTest, CoupleLabels) {
  SetMainEvents(epoux, AddEvent(kEvtBIRT, "1900", epoux), 0);
  KLibUnion record(Db(), couple);
  EXPECT_EQ(record.StrEpouxEtEpouse(false), "Martin Jean & Leroy Anne");
  EXPECT_EQ(record.StrEpouxEtEpouse(true), "Martin Jean (1900-) & Leroy Anne");
  EXPECT_EQ(record.StrEpouxEtEpouseDatesHtml(), "Martin Jean (1900-) <br /> Leroy Anne");

  KLibUnion seule(Db(), AddUnionRow(0, epouse));
  EXPECT_EQ(seule.StrEpouxEtEpouse(false), "Leroy Anne");
  EXPECT_EQ(seule.StrEpouxEtEpouseDatesHtml(), " <br /> Leroy Anne");
}

TEST_F(KLibUnionTextesTest, MainMarriageTexts) {
  KLibUnion sans(Db(), couple);
  EXPECT_EQ(sans.StrDateMariage(11, false, false, 3), "");
  EXPECT_EQ(sans.StrLieuMariage(0, 0, false), "");
  EXPECT_EQ(sans.StrAnneeDebutUnion(), "");

  const int mariage = Mariage(couple, "12 JUN 1925");
  Exec("INSERT INTO Lieux ( Ville, VilleUCD ) VALUES ( 'Paris', 'PARIS' )");
  Exec("UPDATE Evenements SET XrefLieu = " + std::to_string(LastId()) + " WHERE CodeID = " + std::to_string(mariage));
  KLibUnion record(Db(), couple);
  EXPECT_EQ(record.StrDateMariage(11, false, false, 3), "12 JUN 1925");
  EXPECT_EQ(record.StrDateMariage(9, false, false, 3), "1925");
  const std::string symbole = KLibEvenement(Db(), mariage).StrSymbole(0);
  ASSERT_FALSE(symbole.empty());
  EXPECT_EQ(record.StrDateMariage(11, false, false, 0), symbole + " 12 JUN 1925");
  EXPECT_EQ(record.StrAnneeDebutUnion(), "1925");
  EXPECT_NE(record.StrLieuMariage(0, 0, false).find("Paris"), std::string::npos);

  // A main marriage without date.
  const int autre = AddUnionRow(epoux, AddPersonne("Rose", "Petit", 'f'));
  Mariage(autre, "");
  KLibUnion nonDatee(Db(), autre);
  EXPECT_EQ(nonDatee.StrDateMariage(11, false, false, 0), "");
  EXPECT_EQ(nonDatee.StrAnneeDebutUnion(), "");
}

TEST_F(KLibUnionTextesTest, AgesWrittenInARecord) {
  const int mariage = AddEvent(kEvtMARR, "1925", couple);
  Exec("UPDATE Evenements SET AgeLui = '25 ans' WHERE CodeID = " + std::to_string(mariage));
  KLibEvenement event(Db(), mariage);
  KLibUnion record(Db(), couple);
  EXPECT_EQ(record.StrAgesSurActe(&event),
            Loc("KVLOC_LUI_CAP_2PTS") + " 25 ans - " + Loc("KVLOC_ELLE_CAP_2PTS") + " ");

  // Labels follow each spouse's sex.
  const int deuxFemmes = AddUnionRow(AddPersonne("Rose", "Petit", 'f'), epouse);
  const int pacs = AddEvent(kEvtMARR, "1930", deuxFemmes);
  Exec("UPDATE Evenements SET AgeLui = '30', AgeElle = '31' WHERE CodeID = " + std::to_string(pacs));
  KLibEvenement eventPacs(Db(), pacs);
  EXPECT_EQ(KLibUnion(Db(), deuxFemmes).StrAgesSurActe(&eventPacs),
            Loc("KVLOC_ELLE_CAP_2PTS") + " 30 - " + Loc("KVLOC_ELLE_CAP_2PTS") + " 31");

  // Not a union event, no age written, or a spouse missing: nothing.
  const int naissance = AddEvent(kEvtBIRT, "1900", epoux);
  Exec("UPDATE Evenements SET AgeLui = '1' WHERE CodeID = " + std::to_string(naissance));
  KLibEvenement birth(Db(), naissance);
  EXPECT_EQ(record.StrAgesSurActe(&birth), "");
  KLibEvenement sansAge(Db(), AddEvent(kEvtMARR, "1926", couple));
  EXPECT_EQ(record.StrAgesSurActe(&sansAge), "");
  EXPECT_EQ(KLibUnion(Db(), AddUnionRow(0, epouse)).StrAgesSurActe(&event), "");
  EXPECT_EQ(record.StrAgesSurActe(nullptr), "");
}

TEST_F(KLibUnionTextesTest, AbbreviatedUnionNumber) {
  EXPECT_EQ(KLibUnion::StrNumeroUnionAbrege(Session(), 3), StringWithFormat(Loc("KVLOC_EVENT_NUM_UNION"), 3));
  EXPECT_NE(KLibUnion::StrNumeroUnionAbrege(Session(), 3).find('3'), std::string::npos);
}

TEST_F(KLibUnionTextesTest, FamilyWordingOfACoupleSheet) {
  const std::string de = " " + LocDoc("KVLOC_DOC_DE") + " ";
  const std::string et = " " + LocDoc("KVLOC_DOC_ET") + " ";
  // The union's own marriage.
  const int mariage = Mariage(couple, "1925");
  EXPECT_EQ(Famille(mariage), Titre(mariage) + de + "Martin" + et + "Leroy");
  // A shared union event both spouses are linked to belongs to the couple.
  const int residence = AddEvent(66, "1930", couple);
  Exec("UPDATE Evenements SET Shared = 1 WHERE CodeID = " + std::to_string(residence));
  Exec("INSERT INTO LienIndividuEvenement ( XrefEvenement, XrefIndividuOrig, TypeLienIndividu ) VALUES ( " +
       std::to_string(residence) + ", " + std::to_string(epoux) + ", 106 ), ( " + std::to_string(residence) + ", " +
       std::to_string(epouse) + ", 106 )");
  EXPECT_EQ(Famille(residence), Titre(residence) + de + "Martin" + et + "Leroy");
  // An event of one spouse.
  const int naissance = AddEvent(kEvtBIRT, "1900", epoux);
  EXPECT_EQ(Famille(naissance), Titre(naissance) + de + "Martin");
  Exec("UPDATE Individus SET Prefixe = 'Dr' WHERE CodeID = " + std::to_string(epoux));
  EXPECT_EQ(Famille(naissance, true), Titre(naissance) + de + "Dr Martin");

  // Events of the children.
  const std::string leurF = " " + LocDoc("KVLOC_DOC_DE_LEUR_F") + " " + LocDoc("KVLOC_DOC_FILLE") + " ";
  const std::string leurM = " " + LocDoc("KVLOC_DOC_DE_LEUR_M") + " ";
  const int fille = Enfant("Marie", 'f');
  const int bapteme = AddEvent(kEvtBAPM, "1926", fille);
  EXPECT_EQ(Famille(bapteme), Titre(bapteme) + leurF + "Martin");
  const int fils = Enfant("Luc", 'm');
  const int naissanceFils = AddEvent(kEvtBIRT, "1927", fils);
  EXPECT_EQ(Famille(naissanceFils), Titre(naissanceFils) + leurM + LocDoc("KVLOC_DOC_FILS") + " Martin");
  const int enfant = Enfant("Dominique", '?');
  const int naissanceEnfant = AddEvent(kEvtBIRT, "1928", enfant);
  EXPECT_EQ(Famille(naissanceEnfant), Titre(naissanceEnfant) + leurM + LocDoc("KVLOC_DOC_ENFANT") + " Martin");

  // The marriage of a son: the son, then his partner.
  const int belleFille = AddPersonne("Rose", "Petit", 'f');
  const int mariageFils = Mariage(AddUnionRow(fils, belleFille), "1950");
  EXPECT_EQ(Famille(mariageFils), Titre(mariageFils) + leurM + LocDoc("KVLOC_DOC_FILS") + " Martin " +
                                      LocDoc("KVLOC_DOC_AVEC") + " Petit");

  // Someone else's events: the title alone.
  const int etranger = AddPersonne("Paul", "Durand");
  const int naissanceEtranger = AddEvent(kEvtBIRT, "1901", etranger);
  EXPECT_EQ(Famille(naissanceEtranger), Titre(naissanceEtranger));
  const int autreMariage = Mariage(AddUnionRow(etranger, AddPersonne("Eve", "Roux", 'f')), "1930");
  EXPECT_EQ(Famille(autreMariage), Titre(autreMariage));
}
