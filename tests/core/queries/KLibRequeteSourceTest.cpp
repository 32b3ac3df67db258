// The sources query: storage, use and counts, unused sources, merging of sources, signatures
// and identical sources, and the import of the sources of another family file.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KLibSourceTestSupport.h"
#include "database/KLibSQLFunctions.h"
#include "model/KLibRepository.h"
#include "model/KLibSource.h"
#include "queries/KLibRequeteLiensSourcesExternes.h"
#include "queries/KLibRequeteSource.h"

class KLibRequeteSourceTest : public KLibSourceFileTest {
 protected:
  KLibRequeteSource Query() { return KLibRequeteSource(Db(), false); }
};

TEST_F(KLibRequeteSourceTest, UseAndCounts) {
  const int person = AddPerson();
  const int event = AddEvent(person, kEvtBIRT, "1900")->GetCodeId();
  const int cited = AddSource("cited");
  const int personOnly = AddSource("person only");
  const int unused = AddSource("unused");
  for (int i = 0; i < 2; ++i) AddCitationEvenement(event, cited);
  for (int i = 0; i < 3; ++i) AddCitationIndividu(person, cited);
  AddCitationIndividu(person, personOnly);

  KLibRequeteSource query = Query();
  EXPECT_EQ(query.CountCitations(cited), 5);
  EXPECT_EQ(query.CountCitations(unused), 0);
  EXPECT_TRUE(query.IsUsed(personOnly));
  EXPECT_FALSE(query.IsUsed(unused));
  std::vector<int> ids = {99};
  query.GetUnusedSources(ids);
  EXPECT_EQ(ids, std::vector<int>{unused});
  query.GetSources(ids);
  EXPECT_EQ(ids, (std::vector<int>{cited, personOnly, unused}));

  // A citation without source must not hide the unused sources.
  Exec("INSERT INTO LiensSourceIndividu ( XrefSource, XrefIndividu ) VALUES ( NULL, " + std::to_string(person) + " )");
  query.GetUnusedSources(ids);
  EXPECT_EQ(ids, std::vector<int>{unused});

  query.DeleteUnusedSources();
  query.GetSources(ids);
  EXPECT_EQ(ids, (std::vector<int>{cited, personOnly}));
}

TEST_F(KLibRequeteSourceTest, SourcesOfARepositoryAreAppended) {
  const int repository = AddRepository("R");
  const int a = AddSource("a");
  const int b = AddSource("b");
  AddSource("c");
  Exec("UPDATE Sources SET XrefRepository = " + std::to_string(repository) + " WHERE CodeID IN (" + std::to_string(a) +
       "," + std::to_string(b) + ")");
  std::vector<int> ids = {7};
  Query().GetSourcesOfRepository(ids, repository);
  EXPECT_EQ(ids, (std::vector<int>{7, a, b}));
}

TEST_F(KLibRequeteSourceTest, DeleteTakesTheCitationsAndTheOutsideLink) {
  const int person = AddPerson();
  const int event = AddEvent(person, kEvtBIRT, "1900")->GetCodeId();
  const int source = AddSource("S");
  const int other = AddSource("O");
  AddCitationIndividu(person, source);
  AddCitationEvenement(event, source);
  AddCitationEvenement(event, other);
  KLibSource record(Db(), source);
  ASSERT_TRUE(record.SetXternalRef("ref"));
  ASSERT_TRUE(Query().Delete(source));
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE CodeID = " + std::to_string(source)), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourcesExternes"), 0);
  // A source without row: nothing deleted, nothing reported as failed.
  EXPECT_TRUE(Query().Delete(12345));
}

TEST_F(KLibRequeteSourceTest, ReplaceMovesEveryCitationThenDeletesTheOldSource) {
  const int person = AddPerson();
  const int event = AddEvent(person, kEvtBIRT, "1900")->GetCodeId();
  const int a = AddSource("A");
  const int b = AddSource("B");
  AddCitationIndividu(person, a);
  AddCitationEvenement(event, a);
  AddCitationEvenement(event, b);
  ASSERT_TRUE(Query().ReplaceSource(a, b));
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE CodeID = " + std::to_string(a)), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu WHERE XrefSource = " + std::to_string(b)), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE XrefSource = " + std::to_string(b)), 2);
}

TEST_F(KLibRequeteSourceTest, AFailedReplaceKeepsTheOldSourceAndItsCitations) {
  const int person = AddPerson();
  const int event = AddEvent(person, kEvtBIRT, "1900")->GetCodeId();
  const int a = AddSource("A");
  const int b = AddSource("B");
  AddCitationIndividu(person, a);
  AddCitationEvenement(event, a);
  Exec("CREATE TEMP TRIGGER KLibRequeteSourceTestFail BEFORE UPDATE ON LiensSourceEvenement BEGIN SELECT "
       "RAISE(ABORT, 'refused'); END");
  EXPECT_FALSE(Query().ReplaceSource(a, b));
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE CodeID = " + std::to_string(a)), 1);
  // The person citation moved in the same step is moved back.
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu WHERE XrefSource = " + std::to_string(a)), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE XrefSource = " + std::to_string(a)), 1);
}

TEST_F(KLibRequeteSourceTest, AReplaceWhoseDeleteFailsMovesNoCitation) {
  const int person = AddPerson();
  const int event = AddEvent(person, kEvtBIRT, "1900")->GetCodeId();
  const int a = AddSource("A");
  const int b = AddSource("B");
  AddCitationIndividu(person, a);
  AddCitationEvenement(event, a);
  Exec("CREATE TEMP TRIGGER KLibRequeteSourceTestKeep BEFORE DELETE ON Sources BEGIN SELECT RAISE(ABORT, 'kept'); "
       "END");
  EXPECT_FALSE(Query().ReplaceSource(a, b));
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE CodeID = " + std::to_string(a)), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu WHERE XrefSource = " + std::to_string(a)), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE XrefSource = " + std::to_string(a)), 1);
}

TEST_F(KLibRequeteSourceTest, ReplaceRunsInsideTheCallersTransaction) {
  const int person = AddPerson();
  const int a = AddSource("A");
  const int b = AddSource("B");
  AddCitationIndividu(person, a);
  SQLiteStatement outer(Db());
  outer.BeginTransaction();
  EXPECT_TRUE(Query().ReplaceSource(a, b));
  outer.CommitTransaction();
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE CodeID = " + std::to_string(a)), 0);
  EXPECT_EQ(Int("SELECT XrefSource FROM LiensSourceIndividu"), b);
}

TEST_F(KLibRequeteSourceTest, AFailedReadNeverReadsAsUnused) {
  const int person = AddPerson();
  const int cited = AddSource("cited");
  const int uncited = AddSource("uncited");
  AddCitationIndividu(person, cited);
  Exec("DROP TABLE LiensSourceEvenement");

  KLibRequeteSource query = Query();
  for (int source : {cited, uncited}) {
    EXPECT_TRUE(query.IsUsed(source)) << source;
    EXPECT_TRUE(KLibSource(Db(), source).IsUsed()) << source;
    EXPECT_EQ(query.CountCitations(source), -1) << source;
  }
  std::vector<int> ids = {cited};
  query.GetUnusedSources(ids);
  EXPECT_TRUE(ids.empty());
  query.DeleteUnusedSources();
  EXPECT_EQ(Int("SELECT count(*) FROM Sources"), 2);
}

TEST_F(KLibRequeteSourceTest, RelinkKeepsTheOldSourceAndItsDuplicateMediaLink) {
  const int person = AddPerson();
  const int a = AddSource("A");
  const int b = AddSource("B");
  AddCitationIndividu(person, a);
  const int shared = AddMedia("shared.jpg");
  const int own = AddMedia("own.jpg");
  AddMediaLink("LiensMediaSource", "XrefSource", a, shared);
  AddMediaLink("LiensMediaSource", "XrefSource", b, shared);
  AddMediaLink("LiensMediaSource", "XrefSource", a, own);
  ASSERT_TRUE(Query().RelinkSource(a, b));
  EXPECT_EQ(Int("SELECT count(*) FROM Sources"), 2);
  EXPECT_EQ(Int("SELECT XrefSource FROM LiensSourceIndividu"), b);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaSource WHERE XrefSource = " + std::to_string(b)), 2);
  EXPECT_EQ(Int("SELECT XrefMedia FROM LiensMediaSource WHERE XrefSource = " + std::to_string(a)), shared);
}

TEST_F(KLibRequeteSourceTest, SignaturesAndIdenticalSources) {
  KLibSource first(Db(), 0);
  first.SetTitre("Registre \"BMS\" d'Arles").SetCote("C").SetDateGED("1790");
  ASSERT_TRUE(first.Save());
  KLibSource second(Db(), 0);
  first.CopyChampsPropres(second);
  second.SetDateGED("1791");
  ASSERT_TRUE(second.Save());

  EXPECT_EQ(KLibRequeteSource::GetSourceSignature(first), "Registre \"BMS\" d'Arles--C-----");
  EXPECT_EQ(KLibRequeteSource::GetSourceSignature(first), KLibRequeteSource::GetSourceSignature(second));
  std::map<std::string, int> signatures = {{"kept", 1}};
  Query().GetSourceSignatures(signatures);
  EXPECT_EQ(signatures.size(), 2u);
  EXPECT_EQ(signatures[KLibRequeteSource::GetSourceSignature(first)], first.GetCodeId());

  KLibSource probe(Db(), 0);
  first.CopyChampsPropres(probe);
  EXPECT_EQ(Query().FindIdenticalSource(probe), first.GetCodeId());
  probe.SetDateGED("1791");
  EXPECT_EQ(Query().FindIdenticalSource(probe), second.GetCodeId());
  probe.SetTitre("registre \"BMS\" d'Arles");
  EXPECT_EQ(Query().FindIdenticalSource(probe), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Sources"), 2);
}

TEST_F(KLibRequeteSourceTest, ModificationDates) {
  KLibRequeteTestTimeZone zone("XST-5");  // five hours ahead of UTC, no summer time
  KLibSource source(Db(), 0);
  source.SetTitre("S");
  source.SetDateModification("2001-02-03 04:05:06");
  source.SetDateCreation("2000-01-01 12:00:00");
  Db()->DisableDateMajTriggers();
  ASSERT_TRUE(Query().Save(source));
  KLibSource loaded(Db(), source.GetCodeId());
  EXPECT_EQ(loaded.GetDateModification(), "2001-02-03 04:05:06");
  EXPECT_EQ(loaded.GetDateCreation(), "2000-01-01 12:00:00");
  EXPECT_EQ(Text("SELECT DateCreation FROM Sources"), "2000-01-01 07:00:00");

  Db()->CreateTriggersDateMaj("");
  ASSERT_TRUE(Query().Save(loaded));
  KLibSource stamped(Db(), source.GetCodeId());
  EXPECT_NE(stamped.GetDateModification(), "2001-02-03 04:05:06");
  EXPECT_EQ(stamped.GetDateCreation(), "2000-01-01 12:00:00");
}

// Two family files: the sources of the second are imported into the first.
class KLibRequeteSourceImportTest : public KLibRequeteSourceTest {
 protected:
  void SetUp() override {
    KLibRequeteSourceTest::SetUp();
    mOther = KLibDatabaseFiler::CreateMemoryDB(mTestSession.GetSession());
    ASSERT_NE(mOther, nullptr);
    RegisterSQLFunctions(mOther->GetDatabaseHandle(), kSQLMatchModesDefault);
  }
  void TearDown() override {
    if (mOther) mOther->CloseDatabase();
    KLibRequeteSourceTest::TearDown();
  }
  int OtherInt(const std::string& sql) { return SQLiteStatement(mOther.get()).FirstValueInt(sql, -1); }
  void OtherExec(const std::string& sql) { SQLiteStatement(mOther.get()).SqlStatement(sql); }
  std::unique_ptr<KLibDatabaseFiler> mOther;
};

TEST_F(KLibRequeteSourceImportTest, NewSourcesAreCopiedWithNotesRepositoriesAndMedia) {
  // Already here: a source of the same signature and a repository equal to the other file's.
  KLibSource present(Db(), 0);
  present.SetTitre("Présente");
  ASSERT_TRUE(present.Save());
  const int repositoryHere = AddRepository("Archives");
  const int mediaHere = AddMedia("photos/acte.jpg");
  AddNote("occupies the first note id here");

  // The other file.
  KLibRepository equal(mOther.get(), 0);
  equal.SetTitle("Archives");
  ASSERT_TRUE(equal.Save());
  KLibRepository fresh(mOther.get(), 0);
  fresh.SetTitle("Bibliothèque");
  OtherExec("INSERT INTO Notes ( Note, NoteRTF, Private ) VALUES ( 'horaires', '', 0 )");
  fresh.SetXrefNote(OtherInt("SELECT max(CodeID) FROM Notes"));
  ASSERT_TRUE(fresh.Save());

  KLibSource again(mOther.get(), 0);
  again.SetTitre("Présente");
  ASSERT_TRUE(again.Save());
  OtherExec("INSERT INTO Notes ( Note, NoteRTF, Private ) VALUES ( 'note de source', '', 0 )");
  KLibSource withNote(mOther.get(), 0);
  withNote.SetTitre("Avec note").SetCote("1");
  withNote.SetXrefNote(OtherInt("SELECT max(CodeID) FROM Notes"));
  withNote.SetXrefRepository(equal.GetCodeId());
  ASSERT_TRUE(withNote.Save());
  KLibSource withFresh(mOther.get(), 0);
  withFresh.SetTitre("Autre dépôt");
  withFresh.SetXrefRepository(fresh.GetCodeId());
  ASSERT_TRUE(withFresh.Save());
  OtherExec("INSERT INTO Medias ( FilePath, FileName ) VALUES ( 'photos/acte.jpg', 'acte.jpg' )");
  OtherExec("INSERT INTO LiensMediaSource ( XrefMedia, XrefSource, Ordre ) VALUES ( " +
            std::to_string(OtherInt("SELECT max(CodeID) FROM Medias")) + ", " + std::to_string(withNote.GetCodeId()) +
            ", 0 )");

  Query().ImportSources(mOther.get(), nullptr);

  EXPECT_EQ(Int("SELECT count(*) FROM Sources"), 3);
  EXPECT_EQ(Int("SELECT count(*) FROM Sources WHERE Titre = 'Présente'"), 1);
  const int copied = Int("SELECT CodeID FROM Sources WHERE Titre = 'Avec note'");
  KLibSource loaded(Db(), copied);
  EXPECT_EQ(loaded.GetCote(), "1");
  EXPECT_EQ(loaded.GetXrefRepository(), repositoryHere);
  EXPECT_EQ(Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(loaded.GetXrefNote())), "note de source");
  EXPECT_EQ(Int("SELECT XrefMedia FROM LiensMediaSource WHERE XrefSource = " + std::to_string(copied)), mediaHere);
  EXPECT_EQ(Int("SELECT count(*) FROM Medias"), 1);

  KLibSource other(Db(), Int("SELECT CodeID FROM Sources WHERE Titre = 'Autre dépôt'"));
  ASSERT_GT(other.GetXrefRepository(), 0);
  EXPECT_NE(other.GetXrefRepository(), repositoryHere);
  KLibRepository copiedRepository(Db(), other.GetXrefRepository());
  EXPECT_EQ(copiedRepository.GetTitle(), "Bibliothèque");
  // The repository's note is a note of this file with the same text.
  EXPECT_EQ(Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(copiedRepository.GetXrefNote())),
            "horaires");
}
