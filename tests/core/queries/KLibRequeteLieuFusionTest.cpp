// Place queries: deleting and merging places leave nothing pointing to the place that goes;
// place keys; renaming of former French regions; completion of subdivision titles.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KLibSubdivisionTestSupport.h"
#include "queries/KLibRequeteLieu.h"
#include "queries/KLibRequeteSubdivision.h"

class KLibRequeteLieuFusionTest : public KLibSubdivisionFileTest {
 protected:
  int AddMediaLink(int xrefLieu, int xrefMedia) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO LiensMediaLieu ( XrefLieu, XrefMedia ) VALUES ( ?, ? )");
    statement.BindInt(1, xrefLieu);
    statement.BindInt(2, xrefMedia);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  int Count(const std::string& where) { return Int("SELECT count(*) FROM " + where); }
  bool PlaceExists(int codeId) { return Count("Lieux WHERE CodeID = " + std::to_string(codeId)) == 1; }
  bool TriggerExists(const std::string& name) {
    return Count("sqlite_master WHERE type = 'trigger' AND name = '" + name + "'") == 1;
  }
};

TEST_F(KLibRequeteLieuFusionTest, DeletingAPlaceLeavesNothingPointingToIt) {
  const int lieu = AddPlace("Brest");
  const int autre = AddPlace("Quimper");
  const int rue = AddSubdivision("Rue de Siam", lieu);
  const int vide = AddSubdivision("Recouvrance", lieu);
  const int ailleurs = AddSubdivision("Locmaria", autre);
  const int sansLieu = AddSubdivision("Hameau", 0);
  const auto dansRue = AddEventAt(lieu, rue);
  const auto dansLieu = AddEventAt(lieu, 0);
  const auto dansAutre = AddEventAt(autre, ailleurs);

  KLibRequeteLieu requete(Db(), false);
  ASSERT_TRUE(requete.DeleteLieu(lieu));
  EXPECT_FALSE(PlaceExists(lieu));
  EXPECT_EQ(Count("Evenements WHERE XrefLieu = " + std::to_string(lieu)), 0);
  EXPECT_EQ(Count("Subdivisions WHERE XrefLieu = " + std::to_string(lieu)), 0);
  EXPECT_EQ(EventPlace(dansRue->GetCodeId()), 0);
  EXPECT_EQ(EventSubdivision(dansRue->GetCodeId()), 0);
  EXPECT_EQ(EventPlace(dansLieu->GetCodeId()), 0);
  EXPECT_EQ(SubdivisionPlace(rue), -1);
  EXPECT_EQ(SubdivisionPlace(vide), -1);
  // Other places and subdivisions without place are left alone.
  EXPECT_EQ(EventPlace(dansAutre->GetCodeId()), autre);
  EXPECT_EQ(EventSubdivision(dansAutre->GetCodeId()), ailleurs);
  EXPECT_EQ(SubdivisionPlace(sansLieu), 0);
}

TEST_F(KLibRequeteLieuFusionTest, ReplacingAPlaceMovesEveryReference) {
  const int ancien = AddPlace("Lutèce");
  const int nouveau = AddPlace("Paris");
  // Both places have a "Rue Haute": the events of the old one go to the new one's.
  const int rueAncienne = AddSubdivision("Rue Haute", ancien);
  const int rueNouvelle = AddSubdivision("Rue Haute", nouveau);
  // Only the old place has these: the used one moves, the unused one goes.
  const int ferme = AddSubdivision("La Ferme", ancien);
  const int vide = AddSubdivision("Le Pré", ancien);
  const auto dansRue = AddEventAt(ancien, rueAncienne);
  const auto dansFerme = AddEventAt(ancien, ferme);
  const auto sansSubdivision = AddEventAt(ancien, 0);
  const auto dejaNouveau = AddEventAt(nouveau, rueNouvelle);
  // Media 7 is linked to both places, media 8 to the old one only.
  AddMediaLink(ancien, 7);
  AddMediaLink(nouveau, 7);
  AddMediaLink(ancien, 8);

  KLibRequeteLieu requete(Db(), false);
  ASSERT_TRUE(requete.ReplaceLieu(ancien, nouveau));

  EXPECT_FALSE(PlaceExists(ancien));
  EXPECT_EQ(EventPlace(dansRue->GetCodeId()), nouveau);
  EXPECT_EQ(EventSubdivision(dansRue->GetCodeId()), rueNouvelle);
  EXPECT_EQ(SubdivisionPlace(rueAncienne), -1);
  EXPECT_EQ(EventPlace(dansFerme->GetCodeId()), nouveau);
  EXPECT_EQ(EventSubdivision(dansFerme->GetCodeId()), ferme);
  EXPECT_EQ(SubdivisionPlace(ferme), nouveau);
  EXPECT_EQ(SubdivisionPlace(vide), -1);
  EXPECT_EQ(EventPlace(sansSubdivision->GetCodeId()), nouveau);
  EXPECT_EQ(EventSubdivision(dejaNouveau->GetCodeId()), rueNouvelle);
  EXPECT_EQ(Count("Evenements WHERE XrefLieu = " + std::to_string(ancien)), 0);
  EXPECT_EQ(Count("Subdivisions WHERE XrefLieu = " + std::to_string(ancien)), 0);
  EXPECT_EQ(Count("LiensMediaLieu WHERE XrefLieu = " + std::to_string(ancien)), 0);
  EXPECT_EQ(Count("LiensMediaLieu WHERE XrefLieu = " + std::to_string(nouveau) + " AND XrefMedia = 7"), 1);
  EXPECT_EQ(Count("LiensMediaLieu WHERE XrefLieu = " + std::to_string(nouveau) + " AND XrefMedia = 8"), 1);
  // The suspended trigger is back.
  EXPECT_TRUE(TriggerExists("ComputeEventCodeLieuUpdate"));

  // A place replaced by itself stays.
  ASSERT_TRUE(requete.ReplaceLieu(nouveau, nouveau));
  EXPECT_TRUE(PlaceExists(nouveau));
}

TEST_F(KLibRequeteLieuFusionTest, ReplacingSeveralPlaces) {
  KLibRequeteLieu requete(Db(), false);
  const int cible = AddPlace("Bordeaux");
  const int a = AddPlace("Burdigala");
  const int b = AddPlace("Bourdèu");
  const int tete = AddPlace("Bordèu");
  const int variante = AddPlace("Bordo");
  ASSERT_TRUE(requete.AddVariante(tete, 0));
  ASSERT_TRUE(requete.AddVariante(variante, tete));
  const auto ea = AddEventAt(a, AddSubdivision("Port", a));
  const auto eb = AddEventAt(b, 0);

  // A list holding the head of a variant group is refused whole.
  EXPECT_EQ(requete.ReplaceLieux({a, tete, b}, cible), tete);
  EXPECT_TRUE(PlaceExists(a));
  EXPECT_EQ(EventPlace(ea->GetCodeId()), a);

  // The replacing place may be listed: it is kept.
  EXPECT_EQ(requete.ReplaceLieux({a, cible, b}, cible), 0);
  EXPECT_FALSE(PlaceExists(a));
  EXPECT_FALSE(PlaceExists(b));
  EXPECT_TRUE(PlaceExists(cible));
  EXPECT_EQ(EventPlace(ea->GetCodeId()), cible);
  EXPECT_EQ(SubdivisionPlace(EventSubdivision(ea->GetCodeId())), cible);
  EXPECT_EQ(EventPlace(eb->GetCodeId()), cible);
}

TEST_F(KLibRequeteLieuFusionTest, AFailedReplacementChangesNothing) {
  KLibRequeteLieu requete(Db(), false);
  const int a = AddPlace("Nantes");
  const int rue = AddSubdivision("Quai de la Fosse", a);
  const auto event = AddEventAt(a, rue);
  // The replacing place does not exist: moving the events breaks the foreign key.
  EXPECT_EQ(requete.ReplaceLieux({a}, 9999), -1);
  EXPECT_TRUE(PlaceExists(a));
  EXPECT_EQ(EventPlace(event->GetCodeId()), a);
  EXPECT_EQ(EventSubdivision(event->GetCodeId()), rue);
  EXPECT_EQ(SubdivisionPlace(rue), a);
  EXPECT_TRUE(TriggerExists("ComputeEventCodeLieuUpdate"));
}

TEST_F(KLibRequeteLieuFusionTest, PlaceKeys) {
  EXPECT_EQ(KLibRequeteLieu::CleLieu("Évry", "Essonne", "91000", "", "France"), "EVRY-ESSONNE-91000--FRANCE");
  EXPECT_EQ(KLibRequeteLieu::CleLieu("", "", "", "", ""), "----");
  const int first = AddPlace("Paris");
  AddPlace("PARIS");
  const int other = AddPlace("Saint-Malo");
  std::map<std::string, int> lieux;
  KLibRequeteLieu requete(Db(), false);
  requete.GetLieuxParCle(lieux);
  ASSERT_EQ(lieux.size(), 2u);
  EXPECT_EQ(lieux["PARIS----"], first);
  // The key keeps the dash (no place-name normalisation).
  EXPECT_EQ(lieux["SAINT-MALO----"], other);
}

TEST_F(KLibRequeteLieuFusionTest, FormerFrenchRegions) {
  auto placeInRegion = [&](const std::string& ville, const std::string& region) {
    KLibLieu lieu(Db());
    lieu.SetVille(ville);
    lieu.SetRegion(region);
    EXPECT_TRUE(lieu.SaveLieu(false));
    return lieu.GetCodeId();
  };
  const int amiens = placeInRegion("Amiens", "Picardie");
  const int poitiers = placeInRegion("Poitiers", "Poitou-Charentes");
  const int rennes = placeInRegion("Rennes", "Bretagne");
  const int orleans = placeInRegion("Orléans", "Centre");
  KLibRequeteLieu requete(Db(), false);
  EXPECT_EQ(requete.CountAnciennesRegions(), 3);

  ASSERT_TRUE(requete.UpdateRegions());
  auto region = [&](int id) {
    return Text("SELECT Region || '|' || RegionUCD FROM Lieux WHERE CodeID = " + std::to_string(id));
  };
  EXPECT_EQ(region(amiens), "Hauts-de-France|HAUTS FRANCE");
  EXPECT_EQ(region(poitiers), "Nouvelle-Aquitaine|NOUVELLE AQUITAINE");
  EXPECT_EQ(region(orleans), "Centre-Val de Loire|CENTRE VAL LOIRE");
  EXPECT_EQ(region(rennes), "Bretagne|BRETAGNE");
  EXPECT_EQ(requete.CountAnciennesRegions(), 0);
  ASSERT_TRUE(requete.UpdateRegions());
  EXPECT_EQ(region(amiens), "Hauts-de-France|HAUTS FRANCE");
}

TEST_F(KLibRequeteLieuFusionTest, CompletionOfSubdivisionTitles) {
  const int paris = AddPlace("Paris");
  const int lyon = AddPlace("Lyon");
  for (const char* titre : {"Rue A", "Rue B", "Rue C", "Place"}) AddSubdivision(titre, paris);
  for (const char* titre : {"Rue D", "Rue E", "Rue F", "Rue G", "Rue H", "Rue I", "Rue J", "Rue K"})
    AddSubdivision(titre, lyon);
  AddSubdivision("Rue A", lyon);  // the same title elsewhere
  AddSubdivision("100% Rue", lyon);
  KLibRequeteLieu requete(Db(), false);
  std::vector<std::string> ofPlace, others;

  requete.GetCompletionSubdivisions(ofPlace, others, "rue", paris, 10);
  EXPECT_EQ(ofPlace, (std::vector<std::string>{"Rue A", "Rue B", "Rue C"}));
  EXPECT_EQ(others, (std::vector<std::string>{"Rue A", "Rue D", "Rue E", "Rue F", "Rue G", "Rue H"}));

  // No place: only the second list, limited to limit - 1 titles.
  requete.GetCompletionSubdivisions(ofPlace, others, "RUE", 0, 3);
  EXPECT_TRUE(ofPlace.empty());
  EXPECT_EQ(others, (std::vector<std::string>{"Rue A", "Rue B"}));

  // No limit.
  requete.GetCompletionSubdivisions(ofPlace, others, "Rue", paris, 0);
  EXPECT_EQ(ofPlace.size(), 3u);
  EXPECT_EQ(others.size(), 9u);

  // The place's titles fill the limit: no other title.
  requete.GetCompletionSubdivisions(ofPlace, others, "rue", paris, 3);
  EXPECT_EQ(ofPlace.size(), 3u);
  EXPECT_TRUE(others.empty());

  // The typed "%" is a character, not a wildcard.
  requete.GetCompletionSubdivisions(ofPlace, others, "100%", 0, 0);
  EXPECT_EQ(others, std::vector<std::string>{"100% Rue"});
  requete.GetCompletionSubdivisions(ofPlace, others, "1%", 0, 0);
  EXPECT_TRUE(others.empty());
}

// The places of another family file: new places are copied with their note, media links and
// variant groups; places whose texts exist here stand for themselves and join the groups.
TEST_F(KLibRequeteLieuFusionTest, ImportOfThePlacesOfAnotherFile) {
  std::unique_ptr<KLibDatabaseFiler> autre(KLibDatabaseFiler::CreateMemoryDB(Session()));
  ASSERT_NE(autre, nullptr);
  auto autreExec = [&](const std::string& sql) { SQLiteStatement(autre.get()).SqlStatement(sql); };
  auto autreLieu = [&](const std::string& ville, const std::string& departement = "") {
    KLibLieu lieu(autre.get());
    lieu.SetVille(ville);
    lieu.SetDepartement(departement);
    EXPECT_TRUE(lieu.SaveLieu(false));
    return lieu.GetCodeId();
  };
  auto placeOf = [&](const std::string& ville) { return Int("SELECT CodeID FROM Lieux WHERE Ville = '" + ville + "'", 0); };
  auto headOf = [&](int codeId) {
    return Int("SELECT ifnull(XrefRattachementLieu, 0) FROM Lieux WHERE CodeID = " + std::to_string(codeId));
  };

  // Here: Paris (no group), Rennes heading a group with Roazhon, and Lyon.
  const int paris = AddPlace("Paris");
  const int rennes = AddPlace("Rennes");
  const int roazhon = AddPlace("Roazhon");
  KLibRequeteLieu ici(Db(), false);
  ASSERT_TRUE(ici.AddVariante(rennes, 0));
  ASSERT_TRUE(ici.AddVariante(roazhon, rennes));
  const int lyon = AddPlace("Lyon");
  Exec("INSERT INTO Medias ( FilePath, FileName ) VALUES ( 'photos/pont.jpg', 'pont.jpg' )");
  const int pontIci = LastId();

  // There: Lutèce heading Paris (case differs) and Parisii; Condate alone with a note and two
  // media (one known here by its path); Nantes heading Naoned; Rennes heading Redon;
  // Lyon (Rhône) differs from Lyon by its department.
  KLibRequeteLieu laBas(autre.get(), false);
  const int lutece = autreLieu("Lutèce");
  const int parisLaBas = autreLieu("PARIS");
  const int parisii = autreLieu("Parisii");
  ASSERT_TRUE(laBas.AddVariante(lutece, 0));
  ASSERT_TRUE(laBas.AddVariante(parisLaBas, lutece));
  ASSERT_TRUE(laBas.AddVariante(parisii, lutece));
  const int condate = autreLieu("Condate");
  autreExec("INSERT INTO Notes ( Note, NoteRTF, Private ) VALUES ( 'Nom gaulois', '', 0 )");
  autreExec("UPDATE Lieux SET XrefNote = ( SELECT max(CodeID) FROM Notes ) WHERE CodeID = " + std::to_string(condate));
  autreExec("INSERT INTO Medias ( FilePath, FileName ) VALUES ( 'photos/pont.jpg', 'pont.jpg' )");
  autreExec("INSERT INTO LiensMediaLieu ( XrefMedia, XrefLieu ) VALUES ( ( SELECT max(CodeID) FROM Medias ), " +
            std::to_string(condate) + " )");
  autreExec("INSERT INTO Medias ( FilePath, FileName ) VALUES ( 'photos/carte.jpg', 'carte.jpg' )");
  autreExec("INSERT INTO LiensMediaLieu ( XrefMedia, XrefLieu ) VALUES ( ( SELECT max(CodeID) FROM Medias ), " +
            std::to_string(condate) + " )");
  const int nantes = autreLieu("Nantes");
  const int naoned = autreLieu("Naoned");
  ASSERT_TRUE(laBas.AddVariante(nantes, 0));
  ASSERT_TRUE(laBas.AddVariante(naoned, nantes));
  const int rennesLaBas = autreLieu("Rennes");
  const int redon = autreLieu("Redon");
  ASSERT_TRUE(laBas.AddVariante(rennesLaBas, 0));
  ASSERT_TRUE(laBas.AddVariante(redon, rennesLaBas));
  autreLieu("Lyon", "Rhône");
  // Orient heads a group here and is a variant there: the imported head Lorient joins it.
  const int orient = AddPlace("Orient");
  const int lorientVille = AddPlace("Lorient Ville");
  ASSERT_TRUE(ici.AddVariante(orient, 0));
  ASSERT_TRUE(ici.AddVariante(lorientVille, orient));
  const int lorient = autreLieu("Lorient");
  const int orientLaBas = autreLieu("Orient");
  ASSERT_TRUE(laBas.AddVariante(lorient, 0));
  ASSERT_TRUE(laBas.AddVariante(orientLaBas, lorient));
  // Roazhon is a variant here and heads a group there: its variant joins Rennes.
  const int roazhonLaBas = autreLieu("Roazhon");
  const int thabor = autreLieu("Thabor");
  ASSERT_TRUE(laBas.AddVariante(roazhonLaBas, 0));
  ASSERT_TRUE(laBas.AddVariante(thabor, roazhonLaBas));

  const int placesBefore = Count("Lieux");
  ici.ImportLieux(autre.get(), nullptr);

  // New places: Lutèce, Parisii, Condate, Nantes, Naoned, Redon, Lyon (Rhône), Lorient and
  // Thabor.
  EXPECT_EQ(Count("Lieux"), placesBefore + 9);
  EXPECT_EQ(Count("Lieux WHERE Ville = 'Lyon'"), 2);
  EXPECT_EQ(headOf(lyon), 0);
  // Paris matched the variant PARIS: it joins the imported group of Lutèce, with Parisii.
  const int luteceIci = placeOf("Lutèce");
  ASSERT_GT(luteceIci, 0);
  EXPECT_EQ(headOf(luteceIci), luteceIci);
  EXPECT_EQ(headOf(paris), luteceIci);
  EXPECT_EQ(headOf(placeOf("Parisii")), luteceIci);
  // An imported group stays whole.
  const int nantesIci = placeOf("Nantes");
  EXPECT_EQ(headOf(nantesIci), nantesIci);
  EXPECT_EQ(headOf(placeOf("Naoned")), nantesIci);
  // Rennes exists here as a head: Redon joins its group.
  EXPECT_EQ(headOf(placeOf("Redon")), rennes);
  EXPECT_EQ(headOf(roazhon), rennes);
  EXPECT_EQ(headOf(rennes), rennes);
  EXPECT_EQ(headOf(placeOf("Thabor")), rennes);
  EXPECT_EQ(headOf(placeOf("Lorient")), orient);
  EXPECT_EQ(headOf(lorientVille), orient);

  // Condate comes with a copy of its note and its two media links; the known media is reused.
  const int condateIci = placeOf("Condate");
  ASSERT_GT(condateIci, 0);
  EXPECT_EQ(headOf(condateIci), 0);
  EXPECT_EQ(Text("SELECT n.Note FROM Notes n JOIN Lieux l ON l.XrefNote = n.CodeID WHERE l.CodeID = " +
                 std::to_string(condateIci)),
            "Nom gaulois");
  EXPECT_EQ(Count("LiensMediaLieu WHERE XrefLieu = " + std::to_string(condateIci)), 2);
  EXPECT_EQ(Count("LiensMediaLieu WHERE XrefLieu = " + std::to_string(condateIci) + " AND XrefMedia = " +
                  std::to_string(pontIci)),
            1);
  EXPECT_EQ(Count("Medias WHERE FilePath = 'photos/pont.jpg'"), 1);
  EXPECT_EQ(Count("Medias WHERE FilePath = 'photos/carte.jpg'"), 1);

  // A second import finds every place: nothing more is written.
  ici.ImportLieux(autre.get(), nullptr);
  EXPECT_EQ(Count("Lieux"), placesBefore + 9);
  EXPECT_EQ(Count("LiensMediaLieu WHERE XrefLieu = " + std::to_string(condateIci)), 2);
  autre->CloseDatabase();
}
