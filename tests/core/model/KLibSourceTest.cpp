// The source record: storage of every field, its labels and GEDCOM names, the one-line label,
// field operations, copies, and its tie to an outside service.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../queries/KLibSourceTestSupport.h"
#include "session/KLibComparisonForms.h"
#include "dates/KLibDate.h"
#include "model/KLibLienSourceExterne.h"
#include "model/KLibNote.h"
#include "model/KLibSource.h"
#include "queries/KLibRequeteLiensSourcesExternes.h"

class KLibSourceTest : public KLibSourceFileTest {};

TEST_F(KLibSourceTest, NewSourceHasItsClearedValues) {
  KLibSource source(Db(), 0);
  EXPECT_EQ(source.GetCodeId(), 0);
  EXPECT_EQ(source.GetTypeSource(), eTypeSourceActe);
  EXPECT_EQ(source.GetNatureActe(), eNatureActeAutre);
  EXPECT_EQ(source.GetCertitude(), 0);
  EXPECT_FALSE(source.GetPrivate());
  EXPECT_EQ(source.GetXrefRepository(), 0);
}

TEST_F(KLibSourceTest, EveryFieldRoundTripsByteForByte) {
  KLibRequeteTestTimeZone zone("Europe/Paris");
  const int repository = AddRepository("Archives");
  const int note = AddNote("note");
  const int transcription = AddNote("transcription");
  KLibSource source(Db(), 0);
  source.SetTitre("Registre d'état civil \"BMS\"")
      .SetDocument("Naissances ''1790''")
      .SetCote("5 Mi 12")
      .SetArchivage("Boîte 3")
      .SetNumero("n° 42")
      .SetAuteur("Curé Lefèvre")
      .SetEmail("a@b.fr")
      .SetUrl("https://example.org/?a=1&b='2'")
      .SetDateGED("12 MAR 1790")
      .SetTypeSource(eTypeSourceListeNominative)
      .SetNatureActe(eNatureActeMicrofilm)
      .SetCertitude(3)
      .SetPrivate(true)
      .SetXrefRepository(repository)
      .SetXrefTranscription(transcription);
  source.SetXrefNote(note);
  ASSERT_TRUE(source.Save());
  ASSERT_GT(source.GetCodeId(), 0);

  KLibSource loaded(Db(), source.GetCodeId());
  EXPECT_EQ(loaded.GetTitre(), "Registre d'état civil \"BMS\"");
  EXPECT_EQ(loaded.GetDocument(), "Naissances ''1790''");
  EXPECT_EQ(loaded.GetCote(), "5 Mi 12");
  EXPECT_EQ(loaded.GetArchivage(), "Boîte 3");
  EXPECT_EQ(loaded.GetNumero(), "n° 42");
  EXPECT_EQ(loaded.GetAuteur(), "Curé Lefèvre");
  EXPECT_EQ(loaded.GetEmail(), "a@b.fr");
  EXPECT_EQ(loaded.GetUrl(), "https://example.org/?a=1&b='2'");
  EXPECT_EQ(loaded.GetDateGED(), "12 MAR 1790");
  EXPECT_DOUBLE_EQ(loaded.GetDateTri(), KLibDate::ComputeDateTri(Session(), "12 MAR 1790", ""));
  EXPECT_GT(loaded.GetDateTri(), 0.0);
  EXPECT_EQ(loaded.GetTypeSource(), eTypeSourceListeNominative);
  EXPECT_EQ(loaded.GetNatureActe(), eNatureActeMicrofilm);
  EXPECT_EQ(loaded.GetCertitude(), 3);
  EXPECT_TRUE(loaded.GetPrivate());
  EXPECT_EQ(loaded.GetXrefRepository(), repository);
  EXPECT_EQ(loaded.GetXrefNote(), note);
  EXPECT_EQ(loaded.GetXrefTranscription(), transcription);
  EXPECT_EQ(loaded.GetTitreUCD(), StrToUCD("Registre d'état civil \"BMS\"", ucdStandard));
  EXPECT_EQ(loaded.GetAuteurUCD(), StrToUCD("Curé Lefèvre", ucdStandard));
  EXPECT_EQ(loaded.GetArchivageUCD(), StrToUCD("Boîte 3", ucdStandard));
  EXPECT_FALSE(loaded.GetDateCreation().empty());

  // A second save keeps the row and its creation date (local time round trip).
  const std::string created = loaded.GetDateCreation();
  loaded.SetTitre("Autre");
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(loaded.GetCodeId(), source.GetCodeId());
  EXPECT_EQ(Int("SELECT count(*) FROM Sources"), 1);
  KLibSource again(Db(), source.GetCodeId());
  EXPECT_EQ(again.GetTitre(), "Autre");
  EXPECT_EQ(again.GetDateCreation(), created);
}

TEST_F(KLibSourceTest, ZeroReferencesAreStoredAsNull) {
  KLibSource source(Db(), 0);
  source.SetTitre("T");
  ASSERT_TRUE(source.Save());
  const std::string id = std::to_string(source.GetCodeId());
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE XrefRepository IS NULL AND XrefNote IS NULL AND "
                "XrefNoteTranscription IS NULL AND CodeID = " + id),
            1);
  KLibSource loaded(Db(), source.GetCodeId());
  EXPECT_EQ(loaded.GetXrefRepository(), 0);
  EXPECT_EQ(loaded.GetXrefNote(), 0);
  EXPECT_EQ(loaded.GetXrefTranscription(), 0);
  EXPECT_DOUBLE_EQ(loaded.GetDateTri(), 0.0);
}

TEST_F(KLibSourceTest, SavingASourceWhoseRowWasDeletedWritesItBackUnderItsId) {
  KLibSource source(Db(), 0);
  source.SetTitre("T");
  ASSERT_TRUE(source.Save());
  const int id = source.GetCodeId();
  Exec("DELETE FROM Sources");
  ASSERT_TRUE(source.Save());
  EXPECT_EQ(source.GetCodeId(), id);
  EXPECT_EQ(Text("SELECT Titre FROM Sources WHERE CodeID = " + std::to_string(id)), "T");
}

TEST_F(KLibSourceTest, LoadOfAMissingRowLeavesTheClearedRecord) {
  KLibSource source(Db(), 0);
  source.SetTitre("stale");
  source.Load(77);
  EXPECT_EQ(source.GetCodeId(), 77);
  EXPECT_EQ(source.GetTitre(), "");
  EXPECT_EQ(source.GetNatureActe(), eNatureActeAutre);
}

TEST_F(KLibSourceTest, LabelsAndGedcomNames) {
  KLibSource source(Db(), 0);
  source.SetTypeSource(static_cast<EKLibTypeSource>(12));
  EXPECT_EQ(source.StrTypeSource(), "");
  EXPECT_EQ(source.StrTypeSourceGedcom(), "Other");
  source.SetTypeSource(eTypeSourceAutre);
  EXPECT_EQ(source.StrTypeSource(), Loc("KVLOC_SOURCE_TYPE_OTHER"));
  EXPECT_EQ(source.StrTypeSourceGedcom(), "Other");
  source.SetTypeSource(eTypeSourceListeNominative);
  EXPECT_EQ(source.StrTypeSource(), Loc("KVLOC_SOURCE_TYPE_LISTE_NOMI"));
  EXPECT_EQ(source.StrTypeSourceGedcom(), "Census");

  for (int nature : {-1, 6, 99}) {
    source.SetNatureActe(static_cast<EKLibNatureActe>(nature));
    EXPECT_EQ(source.StrNatureActe(), Loc("KVLOC_SOURCE_NATURE_AUTRE")) << nature;
    EXPECT_EQ(source.StrNatureActeGedcom(), "Other") << nature;
  }
  source.SetNatureActe(eNatureActeFichierNumerique);
  EXPECT_EQ(source.StrNatureActeGedcom(), "Numerisation");
  EXPECT_EQ(source.StrNatureActe(), Loc("KVLOC_SOURCE_NATURE_FICHIERNUM"));

  source.SetCertitude(4);
  EXPECT_EQ(source.StrCertitude(), "");
  source.SetCertitude(2);
  EXPECT_EQ(source.StrCertitude(), Loc("KVLOC_SOURCE_CERTITUDE_2"));
  EXPECT_NE(Loc("KVLOC_SOURCE_CERTITUDE_2").rfind("xxx", 0), 0u) << "key missing from the strings table";

  const auto natures = KLibSource::GetListeNaturesActe(Session());
  std::vector<int> codes;
  for (const auto& entry : natures) codes.push_back(entry.first);
  EXPECT_EQ(codes, (std::vector<int>{1, 5, 3, 2, -1, 0, 4}));
  EXPECT_EQ(natures[4].second, "");
  EXPECT_EQ(natures[0].second, Loc("KVLOC_SOURCE_NATURE_INTERNET"));
  const auto certitudes = KLibSource::GetListeCertitudes(Session());
  ASSERT_EQ(certitudes.size(), 4u);
  EXPECT_EQ(certitudes[3].first, 3);
  EXPECT_EQ(certitudes[3].second, Loc("KVLOC_SOURCE_CERTITUDE_3"));
}

TEST_F(KLibSourceTest, OneLineLabel) {
  const int repository = AddRepository("  Archives départementales  ");
  const int twoLines = AddNote("première ligne\r\nseconde ligne");
  struct Case {
    const char* titre;
    bool withRepository;
    const char* document;
    const char* cote;
    int note;
    std::string full;
    std::string shortLabel;
  };
  const std::string type = Loc("KVLOC_SOURCE_TYPE_ACTE");
  const std::vector<Case> cases = {
      {"", false, "", "5 Mi 12", 0, "5 Mi 12", "5 Mi 12"},
      {"", true, "", "", 0, "Archives départementales", "Archives départementales"},
      {"Titre", false, "", "5 Mi 12", 0, "Titre, 5 Mi 12", "Titre"},
      {"Titre", true, "", "", 0, "Titre - Archives départementales", "Titre"},
      {"Titre", true, "Doc", "C", 0, "Titre - Archives départementales, Doc, C", "Titre"},
      {"", false, "Doc\nsuite", "C", 0, "Doc, C", "Doc"},
      {"Ligne 1\nLigne 2", false, "", "", 0, "Ligne 1", "Ligne 1"},
      {"   ", false, "", "", 0, type, type},
      {"", false, "", "", twoLines, type + ", première ligne", type + ", première ligne"},
  };
  for (const Case& c : cases) {
    KLibSource source(Db(), 0);
    source.SetTitre(c.titre).SetDocument(c.document).SetCote(c.cote);
    if (c.withRepository) source.SetXrefRepository(repository);
    source.SetXrefNote(c.note);
    EXPECT_EQ(source.StrLibelle(false), c.full) << c.titre << "/" << c.cote;
    EXPECT_EQ(source.StrLibelle(true), c.shortLabel) << c.titre << "/" << c.cote;
  }

  // A repository reference to no row gives no repository title.
  KLibSource orphan(Db(), 0);
  orphan.SetXrefRepository(999).SetCote("C");
  EXPECT_EQ(orphan.GetRepositoryTitle(), "");
  EXPECT_EQ(orphan.StrLibelle(false), "C");
}

TEST_F(KLibSourceTest, DateText) {
  KLibSource source(Db(), 0);
  EXPECT_EQ(source.StrDate(11, false, false, 3), "");
  source.SetDateGED("ABT 12 MAR 1790");
  const KLibDate date(Session(), "ABT 12 MAR 1790");
  EXPECT_EQ(source.StrDate(11, false, false, 3), date.GetString(11, false, false));
  EXPECT_EQ(source.StrDate(7, false, false, 3), date.GetString(7, false, false));
  EXPECT_FALSE(source.StrDate(7, false, false, 3).empty());
}

TEST_F(KLibSourceTest, FieldOperations) {
  KLibSource source(Db(), 0);
  source.SetTitre("T").SetCote("C").SetDocument("D").SetAuteur("A").SetArchivage("R").SetUrl("U").SetEmail("E");
  const std::vector<std::pair<int, std::string>> fields = {{501, "T"}, {502, "D"}, {504, "A"}, {505, "C"},
                                                           {506, "R"}, {510, "U"}, {511, "E"}, {503, ""}};
  for (const auto& field : fields) EXPECT_EQ(source.GetChamp(field.first), field.second) << field.first;
  source.SetChamp(503, "ignored");
  source.SetChamp(504, "Auteur");
  EXPECT_EQ(source.GetAuteur(), "Auteur");

  source.SwapChamps(501, 501);
  EXPECT_EQ(source.GetTitre(), "T");
  source.SwapChamps(501, 505);
  EXPECT_EQ(source.GetTitre(), "C");
  EXPECT_EQ(source.GetCote(), "T");
  // A code of no text field exchanges nothing (no field is emptied).
  source.SwapChamps(501, 999);
  EXPECT_EQ(source.GetTitre(), "C");
}

TEST_F(KLibSourceTest, NoteAndTranscriptionExchangeTheirRoles) {
  const int note = AddNote("la note");
  KLibSource source(Db(), 0);
  source.SetXrefNote(note);
  EXPECT_EQ(source.GetNote()->GetNotePlain(), "la note");
  source.SwapNoteTranscription();
  EXPECT_EQ(source.GetXrefNote(), 0);
  EXPECT_FALSE(source.HasNote());
  EXPECT_EQ(source.GetXrefTranscription(), note);
  EXPECT_EQ(source.GetTranscription()->GetNotePlain(), "la note");
  EXPECT_EQ(source.GetNote()->GetNotePlain(), "");
}

TEST_F(KLibSourceTest, EqualityOfOwnFieldsCountsLetterCase) {
  KLibSource a(Db(), 0);
  KLibSource b(Db(), 0);
  a.SetTitre("Registre").SetCote("C").SetCertitude(2);
  a.CopyChampsPropres(b);
  EXPECT_TRUE(a.IsEqualChampsPropres(b));
  b.SetTitre("registre");
  EXPECT_FALSE(a.IsEqualChampsPropres(b));
  b.SetTitre("Registre").SetPrivate(true);
  EXPECT_FALSE(a.IsEqualChampsPropres(b));
  // The note does not count.
  b.SetPrivate(false);
  b.SetXrefNote(5);
  EXPECT_TRUE(a.IsEqualChampsPropres(b));
}

TEST_F(KLibSourceTest, CriteriaPositions) {
  const std::vector<std::pair<int, int>> types = {{0, 0}, {1, 4}, {2, 10}, {3, 1}, {4, 8}, {5, 5},  {6, 2},
                                                  {7, 3}, {8, 7}, {9, 9}, {10, 6}, {11, 11}, {-1, 11}};
  for (const auto& t : types) EXPECT_EQ(KLibSource::GetTypeSourceFromCritere(t.first), t.second) << t.first;
  EXPECT_EQ(KLibSource::GetNatureActeFromCritere(7), eNatureActeAutre);
  EXPECT_EQ(KLibSource::GetNatureActeFromCritere(4), eNatureActeCopie);
  EXPECT_EQ(KLibSource::GetNatureActeFromCritere(0), eNatureActeFichierNumerique);
}

TEST_F(KLibSourceTest, DuplicateMakesItsOwnNotesAndSharesTheMedia) {
  const int note = AddNote("note de la source");
  const int transcription = AddNote("texte transcrit");
  KLibSource source(Db(), 0);
  source.SetTitre("Original").SetCote("C");
  source.SetXrefNote(note);
  source.SetXrefTranscription(transcription);
  ASSERT_TRUE(source.Save());
  const int media1 = AddMedia("a.jpg");
  const int media2 = AddMedia("b.jpg", true);
  AddMediaLink("LiensMediaSource", "XrefSource", source.GetCodeId(), media1, 0);
  AddMediaLink("LiensMediaSource", "XrefSource", source.GetCodeId(), media2, 1);

  KLibSource copie(Db(), 0);
  ASSERT_TRUE(source.Duplicate(copie));
  ASSERT_GT(copie.GetCodeId(), 0);
  EXPECT_NE(copie.GetCodeId(), source.GetCodeId());
  EXPECT_TRUE(source.IsEqualChampsPropres(copie));
  EXPECT_GT(copie.GetXrefNote(), 0);
  EXPECT_NE(copie.GetXrefNote(), note);
  EXPECT_NE(copie.GetXrefTranscription(), transcription);
  EXPECT_EQ(Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(copie.GetXrefNote())), "note de la source");
  EXPECT_EQ(Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(copie.GetXrefTranscription())),
            "texte transcrit");
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaSource WHERE XrefSource = " + std::to_string(copie.GetCodeId())), 2);
  EXPECT_EQ(Int("SELECT count(*) FROM Medias"), 2);
  EXPECT_EQ(copie.GetNbMedias(), 2);
  EXPECT_EQ(copie.GetNbMediasPrives(), 1);
  KLibSource reloaded(Db(), copie.GetCodeId());
  EXPECT_EQ(reloaded.GetXrefNote(), copie.GetXrefNote());
}

TEST_F(KLibSourceTest, UseByCitations) {
  KLibSource source(Db(), 0);
  source.SetTitre("S");
  ASSERT_TRUE(source.Save());
  EXPECT_FALSE(source.IsUsed());
  AddCitationIndividu(AddPerson(), source.GetCodeId());
  EXPECT_TRUE(source.IsUsed());
}

TEST_F(KLibSourceTest, OutsideReferenceIsStoredOnceAndReused) {
  KLibSource unsaved(Db(), 0);
  EXPECT_FALSE(unsaved.SetXternalRef("FS-0"));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourcesExternes"), 0);

  KLibSource source(Db(), 0);
  source.SetTitre("S");
  ASSERT_TRUE(source.Save());
  ASSERT_TRUE(source.SetXternalRef("FS-1"));
  ASSERT_TRUE(source.SetXternalRef("FS-2 l'autre"));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourcesExternes"), 1);
  KLibRequeteLiensSourcesExternes requete(Db(), false);
  EXPECT_EQ(requete.GetXternalRefOfSource(source.GetCodeId()), "FS-2 l'autre");
  EXPECT_EQ(requete.GetSourceOfXternalRef("FS-2 l'autre"), source.GetCodeId());
}
