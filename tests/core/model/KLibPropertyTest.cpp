// The property mix-ins: the shared note and its deletion, transcriptions, variant attachment
// and coordinates.

#include <gtest/gtest.h>

#include <string>

#include "../queries/KLibRequeteTestSupport.h"
#include "model/KLibNote.h"
#include "model/KLibObjetDb.h"
#include "model/KLibPropertyEtiquette.h"
#include "model/KLibPropertyGeolocalized.h"
#include "model/KLibPropertyNote.h"
#include "model/KLibPropertyRattachement.h"
#include "model/KLibPropertyTranscription.h"

// A record with every mix-in that needs no other table.
class KLibPropertyTestRecord : public KLibObjetDb,
                               public KLibPropertyNote,
                               public KLibPropertyTranscription,
                               public KLibPropertyRattachement,
                               public KLibPropertyGeolocalized,
                               public KLibPropertyEtiquette {
 public:
  explicit KLibPropertyTestRecord(KLibDatabaseFiler* connexion)
      : KLibObjetDb(connexion, 0), KLibPropertyEtiquette(eLienEtiquetteEvenement) {}
  void Clear() override {
    KLibPropertyNote::Clear();
    KLibPropertyTranscription::Clear();
    KLibPropertyRattachement::Clear();
    KLibPropertyGeolocalized::Clear();
    KLibPropertyEtiquette::Clear();
    KLibObjetDb::Clear();
  }
  void Load(int) override {}
  bool Save() override { return true; }
};

class KLibPropertyTest : public KLibRequeteFileTest {
 protected:
  int SavedNote(const std::string& text, bool isPrivate) {
    KLibNote note(Db(), 0);
    note.SetNotePlain(text);
    note.SetPrivate(isPrivate);
    EXPECT_TRUE(note.Save());
    return note.GetCodeId();
  }
};

TEST_F(KLibPropertyTest, NoteIsCreatedOnceAndShared) {
  KLibPropertyTestRecord record(Db());
  EXPECT_FALSE(record.IsNotePrivate());
  const auto first = record.GetNote();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetCodeId(), 0);
  EXPECT_EQ(record.GetNote(), first);

  // SetXrefNote does not replace the cached note; Clear releases it.
  const int id = SavedNote("private text", true);
  record.SetXrefNote(id);
  EXPECT_EQ(record.GetNote(), first);
  record.KLibPropertyNote::Clear();
  record.SetXrefNote(id);
  EXPECT_EQ(record.GetNote()->GetNotePlain(), "private text");
  EXPECT_FALSE(record.IsNotePrivate());  // the owner has no row yet
  record.SetCodeId(3);
  EXPECT_TRUE(record.IsNotePrivate());

  // Copies share the note object.
  KLibPropertyTestRecord copy(record);
  EXPECT_EQ(copy.GetNote(), record.GetNote());
  EXPECT_EQ(copy.GetXrefNote(), id);
}

TEST_F(KLibPropertyTest, HasNoteOnlyForPositiveReferences) {
  KLibPropertyTestRecord record(Db());
  for (int xref : {0, -4}) {
    record.SetXrefNote(xref);
    EXPECT_FALSE(record.HasNote());
  }
  record.SetXrefNote(1);
  EXPECT_TRUE(record.HasNote());
}

TEST_F(KLibPropertyTest, DeleteNoteEmptiesTheCachedNote) {
  KLibPropertyTestRecord record(Db());
  const int id = SavedNote("bye", false);
  record.SetXrefNote(id);
  const auto note = record.GetNote();
  ASSERT_TRUE(record.DeleteNote());
  EXPECT_FALSE(record.HasNote());
  EXPECT_EQ(record.GetNote(), note);
  EXPECT_EQ(note->GetCodeId(), 0);
  EXPECT_EQ(note->GetNotePlain(), "");
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), 0);
}

TEST_F(KLibPropertyTest, TranscriptionIsANoteOfItsOwn) {
  KLibPropertyTestRecord record(Db());
  const int id = SavedNote("transcribed", true);
  record.SetXrefTranscription(id);
  record.SetCodeId(2);
  EXPECT_TRUE(record.HasTranscription());
  EXPECT_TRUE(record.IsTranscriptionPrivate());
  const auto transcription = record.GetTranscription();
  EXPECT_EQ(transcription->GetNotePlain(), "transcribed");
  ASSERT_TRUE(record.DeleteTranscription());
  EXPECT_FALSE(record.HasTranscription());
  EXPECT_EQ(record.GetTranscription(), transcription);  // left as it is
  EXPECT_EQ(Int("SELECT count(*) FROM Notes"), 0);
}

TEST_F(KLibPropertyTest, PrincipalAndVariant) {
  KLibPropertyTestRecord record(Db());
  EXPECT_TRUE(record.IsPrincipal());  // new record, no attachment
  EXPECT_FALSE(record.IsVariante());
  record.SetCodeId(5);
  EXPECT_FALSE(record.IsPrincipal());
  EXPECT_FALSE(record.IsVariante());
  record.SetXrefRattachement(5);
  EXPECT_TRUE(record.IsPrincipal());
  EXPECT_FALSE(record.IsVariante());
  record.SetXrefRattachement(8);
  EXPECT_FALSE(record.IsPrincipal());
  EXPECT_TRUE(record.IsVariante());
}

TEST_F(KLibPropertyTest, CoordinatesAndTheirTexts) {
  KLibPropertyTestRecord record(Db());
  EXPECT_FALSE(record.IsLocalized());
  EXPECT_EQ(record.StrLatitude(), "");
  EXPECT_EQ(record.StrLongitudeGedcom(), "");
  record.SetLatitude(0.0);
  EXPECT_FALSE(record.IsLocalized());
  record.SetLongitude(0.0);
  EXPECT_TRUE(record.IsLocalized());
  EXPECT_EQ(record.StrLatitudeGedcom(), "N0.000000");
  EXPECT_EQ(record.StrLongitudeGedcom(), "E0.000000");
  record.SetLatitude(-33.8688);
  record.SetLongitude(2.3522);
  EXPECT_EQ(record.StrLatitude(), "-33.868800");
  EXPECT_EQ(record.StrLatitudeGedcom(), "S33.868800");
  EXPECT_EQ(record.StrLongitude(), "2.352200");
  EXPECT_EQ(record.StrLongitudeGedcom(), "E2.352200");
  record.SetLongitude(-0.5);
  EXPECT_EQ(record.StrLongitudeGedcom(), "W0.500000");
  record.Clear();
  EXPECT_FALSE(record.IsLocalized());
}

TEST_F(KLibPropertyTest, LabelKindSurvivesClearAndIsCopied) {
  KLibPropertyTestRecord record(Db());
  EXPECT_EQ(record.GetType(), eLienEtiquetteEvenement);
  record.Clear();
  EXPECT_EQ(record.GetType(), eLienEtiquetteEvenement);
  KLibPropertyTestRecord other(Db());
  other.SetType(eLienEtiquetteMedia);
  record = other;
  EXPECT_EQ(record.GetType(), eLienEtiquetteMedia);
  EXPECT_EQ(record.GetPropertyEtiquette(), static_cast<KLibPropertyEtiquette*>(&record));
}

TEST_F(KLibPropertyTest, NoteOfARecordWithoutConnectionIsEmptyNotACrash) {
  KLibPropertyTestRecord record(nullptr);
  record.SetXrefNote(5);
  const auto note = record.GetNote();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetCodeId(), 5);
  EXPECT_FALSE(note->HasTexte());
  EXPECT_FALSE(record.DeleteNote());
  EXPECT_EQ(record.GetXrefNote(), 5);
}
