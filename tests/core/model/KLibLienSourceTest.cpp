// Citations of sources on persons and events: storage with the ratings, the default ratings,
// QUAY, rating texts, deletion, copies onto another owner, and the tie of a source to an
// outside service.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibSourceTestSupport.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienMedia.h"
#include "model/KLibLienSourceEvenement.h"
#include "model/KLibLienSourceExterne.h"
#include "model/KLibLienSourceIndividu.h"
#include "queries/KLibRequeteEvenement.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteLienMedia.h"
#include "queries/KLibRequeteSource.h"
#include "session/KLibPrefsKeys.h"

class KLibLienSourceTest : public KLibSourceFileTest {
 protected:
  void SetUp() override {
    KLibSourceFileTest::SetUp();
    SetPref(kPrefsDefaultSourceQuality, "0");
    SetPref(kPrefsDefaultInfoQuality, "0");
    SetPref(kPrefsDefaultEvidenceQuality, "0");
  }
};

TEST_F(KLibLienSourceTest, NewCitationsTakeTheDefaultRatings) {
  SetPref(kPrefsDefaultSourceQuality, "");
  SetPref(kPrefsDefaultInfoQuality, "");
  SetPref(kPrefsDefaultEvidenceQuality, "");
  KLibLienSourceIndividu empty(Db(), 0);
  EXPECT_EQ(empty.GetSourceQuality(), 0);
  EXPECT_EQ(empty.GetInfoQuality(), 0);
  EXPECT_EQ(empty.GetEvidenceQuality(), 0);
  EXPECT_EQ(empty.GetXrefIndividu(), 0);

  SetPref(kPrefsDefaultSourceQuality, "1");
  SetPref(kPrefsDefaultInfoQuality, "2");
  SetPref(kPrefsDefaultEvidenceQuality, "3");
  KLibLienSourceEvenement citation(Db(), 0);
  EXPECT_EQ(citation.GetSourceQuality(), eCitationSourceDerivative);
  EXPECT_EQ(citation.GetInfoQuality(), eCitationInfoUnknown);
  EXPECT_EQ(citation.GetEvidenceQuality(), eCitationEvidenceUnknown);
  // Clear applies them again.
  citation.SetEvidenceQuality(eCitationEvidenceDirect);
  citation.Clear();
  EXPECT_EQ(citation.GetEvidenceQuality(), eCitationEvidenceUnknown);
}

TEST_F(KLibLienSourceTest, BothKindsRoundTripWithTheirRatings) {
  KLibRequeteTestTimeZone zone("America/New_York");
  const int person = AddPerson();
  const int event = AddEvent(person, kEvtBIRT, "1 JAN 1900")->GetCodeId();
  const int source = AddSource("S");
  const int note = AddNote("note");
  const int transcription = AddNote("transcription");

  KLibLienSourceIndividu onPerson(Db(), 0);
  onPerson.SetXrefIndividu(person);
  onPerson.SetXrefSource(source);
  onPerson.SetCitation("page 12, l'acte \"n° 3\"");
  onPerson.SetPrivate(true);
  onPerson.SetSourceQuality(eCitationSourceDerivative);
  onPerson.SetInfoQuality(eCitationInfoSecondary);
  onPerson.SetEvidenceQuality(eCitationEvidenceNegative);
  onPerson.SetXrefNote(note);
  onPerson.SetXrefTranscription(transcription);
  ASSERT_TRUE(onPerson.Save());
  ASSERT_GT(onPerson.GetCodeId(), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu"), 1);

  KLibLienSourceIndividu loaded(Db(), onPerson.GetCodeId());
  EXPECT_EQ(loaded.GetXrefIndividu(), person);
  EXPECT_EQ(loaded.GetXrefProprietaire(), person);
  EXPECT_EQ(loaded.GetXrefSource(), source);
  EXPECT_EQ(loaded.GetCitation(), "page 12, l'acte \"n° 3\"");
  EXPECT_TRUE(loaded.GetPrivate());
  EXPECT_EQ(loaded.GetSourceQuality(), eCitationSourceDerivative);
  EXPECT_EQ(loaded.GetInfoQuality(), eCitationInfoSecondary);
  EXPECT_EQ(loaded.GetEvidenceQuality(), eCitationEvidenceNegative);
  EXPECT_EQ(loaded.GetXrefNote(), note);
  EXPECT_EQ(loaded.GetXrefTranscription(), transcription);
  const std::string created = loaded.GetDateCreation();
  EXPECT_FALSE(created.empty());

  // A second save updates the same row and keeps its creation date.
  loaded.SetCitation("page 13");
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(loaded.GetCodeId(), onPerson.GetCodeId());
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu"), 1);
  KLibLienSourceIndividu again(Db(), onPerson.GetCodeId());
  EXPECT_EQ(again.GetCitation(), "page 13");
  EXPECT_EQ(again.GetDateCreation(), created);

  KLibLienSourceEvenement onEvent(Db(), 0);
  onEvent.SetXrefEvenement(event);
  onEvent.SetXrefSource(source);
  onEvent.SetEvidenceQuality(eCitationEvidenceIndirect);
  ASSERT_TRUE(onEvent.Save());
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE XrefNote IS NULL AND XrefNoteTranscription IS NULL"),
            1);
  KLibLienSourceEvenement eventLoaded(Db(), onEvent.GetCodeId());
  EXPECT_EQ(eventLoaded.GetXrefEvenement(), event);
  EXPECT_EQ(eventLoaded.GetEvidenceQuality(), eCitationEvidenceIndirect);
  EXPECT_EQ(eventLoaded.GetXrefNote(), 0);
  EXPECT_EQ(eventLoaded.GetTableName(), "LiensSourceEvenement");
  EXPECT_EQ(eventLoaded.GetColumnXrefProprietaire(), "XrefEvenement");
  // The counter of the event follows its citations.
  EXPECT_EQ(Int("SELECT NombreSources FROM Evenements WHERE CodeID = " + std::to_string(event)), 1);
}

TEST_F(KLibLienSourceTest, ACitationOfNoRecordOrNoSourceIsNotStored) {
  const int source = AddSource("S");
  KLibLienSourceIndividu withoutOwner(Db(), 0);
  withoutOwner.SetXrefSource(source);
  EXPECT_FALSE(withoutOwner.Save());
  EXPECT_EQ(withoutOwner.GetCodeId(), 0);

  KLibLienSourceIndividu withoutSource(Db(), 0);
  withoutSource.SetXrefIndividu(AddPerson());
  withoutSource.SetXrefSource(999);
  EXPECT_FALSE(withoutSource.Save());
  EXPECT_EQ(withoutSource.GetCodeId(), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu"), 0);
}

TEST_F(KLibLienSourceTest, LoadOfAMissingRowLeavesTheClearedCitation) {
  KLibLienSourceEvenement citation(Db(), 0);
  citation.SetCitation("stale");
  citation.SetXrefEvenement(4);
  citation.Load(123);
  EXPECT_EQ(citation.GetCodeId(), 123);
  EXPECT_EQ(citation.GetCitation(), "");
  EXPECT_EQ(citation.GetXrefEvenement(), 0);
}

TEST_F(KLibLienSourceTest, DeleteRemovesOnlyTheCitationRow) {
  const int person = AddPerson();
  const int source = AddSource("S");
  const int kept = AddCitationIndividu(person, source);
  KLibLienSourceIndividu citation(Db(), AddCitationIndividu(person, source));
  ASSERT_TRUE(citation.Delete());
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu"), 1);
  EXPECT_EQ(Int("SELECT CodeID FROM LiensSourceIndividu"), kept);
  EXPECT_EQ(Int("SELECT count(*) FROM Sources"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Individus"), 1);
}

TEST_F(KLibLienSourceTest, DeletingTheCitedOrCitingRecordLeavesNoDanglingCitation) {
  const int person = AddPerson();
  const int other = AddPerson();
  const int event = AddEvent(person, kEvtBIRT, "1900")->GetCodeId();
  const int otherEvent = AddEvent(other, kEvtBIRT, "1901")->GetCodeId();
  const int source = AddSource("S");
  const int kept = AddSource("K");
  const int citationOfEvent = AddCitationEvenement(event, source);
  AddCitationIndividu(person, kept);
  AddCitationIndividu(other, source);
  AddCitationEvenement(otherEvent, kept);
  AddMediaLink("LiensMediaLiensSourceEvenement", "XrefSourceEvenement", citationOfEvent, AddMedia("m.jpg"));

  KLibRequeteEvenement events(Db(), false);
  ASSERT_TRUE(events.Delete(event));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE XrefEvenement = " + std::to_string(event)), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaLiensSourceEvenement"), 0);

  KLibRequeteIndividu persons(Db(), false);
  ASSERT_TRUE(persons.Delete(person));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu WHERE XrefIndividu = " + std::to_string(person)), 0);

  KLibRequeteSource sources(Db(), false);
  ASSERT_TRUE(sources.Delete(source));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu WHERE XrefSource = " + std::to_string(source)), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE XrefSource = " + std::to_string(source)), 0);
  // What the other records cite stays.
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE XrefSource = " + std::to_string(kept)), 1);
  // No citation of the file points to a missing record.
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu ls LEFT JOIN Individus i ON i.CodeID = ls.XrefIndividu "
                "LEFT JOIN Sources s ON s.CodeID = ls.XrefSource WHERE i.CodeID IS NULL OR s.CodeID IS NULL"),
            0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement ls LEFT JOIN Evenements e ON e.CodeID = ls.XrefEvenement "
                "LEFT JOIN Sources s ON s.CodeID = ls.XrefSource WHERE e.CodeID IS NULL OR s.CodeID IS NULL"),
            0);
}

TEST_F(KLibLienSourceTest, Quay) {
  KLibLienSourceIndividu citation(Db(), 0);
  citation.SetSourceQuality(eCitationSourceOriginal);
  EXPECT_EQ(citation.GetQuay(), -1);  // not saved
  citation.SetCodeId(5);
  struct Case {
    int source, info, evidence, quay;
  };
  for (const Case& c : std::vector<Case>{{2, 2, 3, -1}, {0, 0, 0, 3}, {1, 2, 0, 1}, {0, 2, 3, 1}, {1, 1, 1, 0}}) {
    citation.SetSourceQuality(static_cast<EKLibCitationSourceQuality>(c.source));
    citation.SetInfoQuality(static_cast<EKLibCitationInfoQuality>(c.info));
    citation.SetEvidenceQuality(static_cast<EKLibCitationEvidenceQuality>(c.evidence));
    EXPECT_EQ(citation.GetQuay(), c.quay) << c.source << c.info << c.evidence;
  }
  for (const auto& q : std::vector<std::pair<int, int>>{{0, 3}, {1, 2}, {2, 1}, {3, 0}, {5, 0}}) {
    citation.SetEvidenceQuality(eCitationEvidenceNegative);
    citation.SetQuay(q.first);
    EXPECT_EQ(citation.GetEvidenceQuality(), q.second) << q.first;
  }
  citation.SetEvidenceQuality(eCitationEvidenceNegative);
  citation.SetQuay(-1);
  EXPECT_EQ(citation.GetEvidenceQuality(), eCitationEvidenceNegative);
}

TEST_F(KLibLienSourceTest, RatingTexts) {
  KLibLienSourceEvenement citation(Db(), 0);
  citation.SetSourceQuality(static_cast<EKLibCitationSourceQuality>(7));
  citation.SetInfoQuality(eCitationInfoSecondary);
  citation.SetEvidenceQuality(eCitationEvidenceNegative);
  EXPECT_EQ(citation.StrQualitySource(), Loc("KVLOC_CITATION_SOURCE_UNKNOWN_SHORT"));
  EXPECT_EQ(citation.StrQualitySourceWithLabel(), Loc("KVLOC_QUALITY_SOURCE_WITH_LABEL_UNKNOWN"));
  EXPECT_EQ(citation.StrQualityInfo(), Loc("KVLOC_CITATION_INFO_SECONDARY_SHORT"));
  EXPECT_EQ(citation.StrQualityInfoWithLabel(), Loc("KVLOC_QUALITY_INFOS_WITH_LABEL_SECONDARY"));
  EXPECT_EQ(citation.StrQualityEvidence(), Loc("KVLOC_CITATION_EVIDENCE_NEGATIVE_SHORT"));
  EXPECT_EQ(citation.StrQualityEvidenceWithLabel(), Loc("KVLOC_QUALITY_EVIDENCE_WITH_LABEL_NEGATIVE"));
  citation.SetEvidenceQuality(eCitationEvidenceUnknown);
  EXPECT_EQ(citation.StrQualityEvidence(), Loc("KVLOC_CITATION_EVIDENCE_UNKNOWN_SHORT"));
  citation.SetEvidenceQuality(static_cast<EKLibCitationEvidenceQuality>(-2));
  EXPECT_EQ(citation.StrQualityEvidence(), Loc("KVLOC_CITATION_EVIDENCE_UNKNOWN_SHORT"));
  EXPECT_NE(citation.StrQualityEvidence().rfind("xxx", 0), 0u) << "key missing from the strings table";
}

TEST_F(KLibLienSourceTest, CopyOfAPersonCitationOntoAnEvent) {
  const int person = AddPerson();
  const int event = AddEvent(person, kEvtBIRT, "1900")->GetCodeId();
  const int source = AddSource("S");
  const int note = AddNote("la note de la citation");
  KLibLienSourceIndividu original(Db(), 0);
  original.SetXrefIndividu(person);
  original.SetXrefSource(source);
  original.SetCitation("folio 3");
  original.SetPrivate(true);
  original.SetSourceQuality(eCitationSourceDerivative);
  original.SetInfoQuality(eCitationInfoUnknown);
  original.SetEvidenceQuality(eCitationEvidenceIndirect);
  original.SetXrefNote(note);
  ASSERT_TRUE(original.Save());
  const int media1 = AddMedia("a.jpg");
  const int media2 = AddMedia("b.jpg", true);
  AddMediaLink("LiensMediaLiensSourceIndividu", "XrefSourceIndividu", original.GetCodeId(), media1, 0);
  AddMediaLink("LiensMediaLiensSourceIndividu", "XrefSourceIndividu", original.GetCodeId(), media2, 1);

  KLibLienSourceEvenement copie(Db(), 0);
  ASSERT_TRUE(original.CopyTo(copie, event));
  ASSERT_GT(copie.GetCodeId(), 0);
  KLibLienSourceEvenement loaded(Db(), copie.GetCodeId());
  EXPECT_EQ(loaded.GetXrefEvenement(), event);
  EXPECT_EQ(loaded.GetXrefSource(), source);
  EXPECT_EQ(loaded.GetCitation(), "folio 3");
  EXPECT_TRUE(loaded.GetPrivate());
  EXPECT_EQ(loaded.GetSourceQuality(), eCitationSourceDerivative);
  EXPECT_EQ(loaded.GetInfoQuality(), eCitationInfoUnknown);
  EXPECT_EQ(loaded.GetEvidenceQuality(), eCitationEvidenceIndirect);
  EXPECT_GT(loaded.GetXrefNote(), 0);
  EXPECT_NE(loaded.GetXrefNote(), note);
  EXPECT_EQ(Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(loaded.GetXrefNote())),
            "la note de la citation");
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaLiensSourceEvenement WHERE XrefSourceEvenement = " +
                std::to_string(copie.GetCodeId())),
            2);
  EXPECT_EQ(Int("SELECT Ordre FROM LiensMediaLiensSourceEvenement WHERE XrefMedia = " + std::to_string(media2)), 1);

  // Deleting the copy's note leaves the original's.
  ASSERT_TRUE(loaded.DeleteNote());
  EXPECT_EQ(Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(note)), "la note de la citation");
}

TEST_F(KLibLienSourceTest, CitationsShowTheirOwners) {
  KLibIndividu person(Db(), 0);
  person.SetSexe(eSexeMasculin);
  person.SetPrenoms("Jean Marie");
  ASSERT_TRUE(person.Save());
  person.SetNomsFromString("Dupont");
  const std::string label = KLibIndividu(Db(), person.GetCodeId()).StrNomPrenomsAvecDates();
  ASSERT_NE(label.find("Jean Marie"), std::string::npos) << label;

  KLibLienSourceIndividu citation(Db(), 0);
  citation.SetXrefIndividu(person.GetCodeId());
  citation.SetXrefSource(AddSource("S"));
  ASSERT_TRUE(citation.Save());
  EXPECT_EQ(KLibLienSourceIndividu(Db(), citation.GetCodeId()).StrProprietaire(), label);

  // An event: its title and type, " - " and its persons; the dash stays when nobody is named.
  auto birth = AddEvent(person.GetCodeId(), kEvtBIRT, "1850");
  auto shared = AddEvent(person.GetCodeId(), kEvtRESI, "1870");
  Exec("UPDATE Evenements SET Shared = 1 WHERE CodeID = " + std::to_string(shared->GetCodeId()));
  Exec("DELETE FROM LienIndividuEvenement WHERE XrefEvenement = " + std::to_string(shared->GetCodeId()));
  for (const auto& event : {birth, shared}) {
    KLibLienSourceEvenement lien(Db(), 0);
    lien.SetXrefEvenement(event->GetCodeId());
    lien.SetXrefSource(citation.GetXrefSource());
    ASSERT_TRUE(lien.Save());
    KLibEvenement loaded(Db(), event->GetCodeId());
    const std::string expected = loaded.StrTitreEtType(false) + " - " + loaded.StrPartage(false, 0);
    EXPECT_EQ(KLibLienSourceEvenement(Db(), lien.GetCodeId()).StrProprietaire(), expected);
  }
  KLibLienSourceEvenement nobody(Db(), 0);
  nobody.SetXrefEvenement(shared->GetCodeId());
  const std::string text = nobody.StrProprietaire();
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text.substr(text.size() - 3), " - ");
}

TEST_F(KLibLienSourceTest, NewObjectsOfTheKind) {
  KLibLienSourceIndividu person(Db(), 0);
  std::unique_ptr<KLibLienSource> other = person.NewLienSource();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetTableName(), "LiensSourceIndividu");
  EXPECT_EQ(other->GetConnexion(), Db());
  std::unique_ptr<KLibLienMedia> lien = person.NewLienMedia();
  ASSERT_NE(lien, nullptr);
  EXPECT_EQ(lien->GetCodeId(), 0);
  const auto personQuery = std::dynamic_pointer_cast<KLibRequeteLienMedia>(person.GetRequeteLienMedia());
  ASSERT_NE(personQuery, nullptr);
  EXPECT_EQ(personQuery->GetTableName(), "LiensMediaLiensSourceIndividu");
  KLibLienSourceEvenement event(Db(), 0);
  const auto eventQuery = std::dynamic_pointer_cast<KLibRequeteLienMedia>(event.GetRequeteLienMedia());
  ASSERT_NE(eventQuery, nullptr);
  EXPECT_EQ(eventQuery->GetTableName(), "LiensMediaLiensSourceEvenement");
  EXPECT_EQ(event.NewLienSource()->GetTableName(), "LiensSourceEvenement");
}

TEST_F(KLibLienSourceTest, OutsideLinkOfASource) {
  const int source = AddSource("S");
  KLibLienSourceExterne orphan(Db(), 0);
  orphan.SetXrefSource(999);
  orphan.SetXternalRef("X");
  EXPECT_FALSE(orphan.Save());
  EXPECT_EQ(orphan.GetCodeId(), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourcesExternes"), 0);

  KLibLienSourceExterne lien(Db(), 0);
  lien.SetXrefSource(source);
  lien.SetXternalRef("MMD8-L'S");
  lien.SetXternalVersion("v1");
  lien.SetDateConsultation("2024-05-01 10:00:00");
  ASSERT_TRUE(lien.Save());
  ASSERT_GT(lien.GetCodeId(), 0);

  KLibLienSourceExterne second(Db(), 0);
  second.SetXrefSource(source);
  second.SetXternalRef("other");
  EXPECT_FALSE(second.Save());
  EXPECT_EQ(second.GetCodeId(), 0);

  KLibLienSourceExterne loaded(Db(), lien.GetCodeId());
  EXPECT_EQ(loaded.GetXrefSource(), source);
  EXPECT_EQ(loaded.GetXternalRef(), "MMD8-L'S");
  EXPECT_EQ(loaded.GetXternalVersion(), "v1");
  EXPECT_EQ(loaded.GetDateConsultation(), "2024-05-01 10:00:00");
  loaded.SetXternalRef("MMD8-NEW");
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourcesExternes"), 1);
  EXPECT_EQ(Text("SELECT XternalRef FROM LiensSourcesExternes"), "MMD8-NEW");
}
