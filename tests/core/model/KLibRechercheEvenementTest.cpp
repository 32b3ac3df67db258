// The record-search entry of an event: storage of an entry that is not empty, removal of one
// that became empty, the copy of an entry with its note, and the entry reached from its event.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../queries/KLibEvenementTestSupport.h"
#include "model/KLibNote.h"
#include "model/KLibRechercheEvenement.h"

class KLibRechercheEvenementTest : public KLibEvenementFileTest {
 protected:
  int AddNote(const std::string& text) {
    KLibNote note(Db(), 0);
    note.SetNotePlain(text);
    EXPECT_TRUE(note.Save());
    return note.GetCodeId();
  }
  int Rows() { return Int("SELECT count(*) FROM RechercheEvenement"); }
  std::string NoteText(int codeId) { return Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(codeId)); }
};

TEST_F(KLibRechercheEvenementTest, RoundTripAndEmptyEntries) {
  KLibRechercheEvenement entree(Db());
  EXPECT_TRUE(entree.IsEmpty());
  // Nothing to store: no row.
  ASSERT_TRUE(entree.Save());
  EXPECT_EQ(entree.GetCodeId(), 0);
  EXPECT_EQ(Rows(), 0);

  entree.SetProjet("Mariages de l'Yonne");
  entree.SetTypeActe("Acte de mariage");
  entree.SetLieuRecherche("AD 89");
  entree.SetDateGed("3 MAR 1900");
  entree.SetReference("5 Mi 12");
  entree.SetURL("https://archives.example/5Mi12");
  ASSERT_TRUE(entree.Save());
  const int id = entree.GetCodeId();
  ASSERT_GT(id, 0);
  EXPECT_DOUBLE_EQ(entree.GetDateTri(), KLibDate::ComputeDateTri(Session(), "3 MAR 1900", ""));
  EXPECT_EQ(Int("SELECT XrefNote IS NULL FROM RechercheEvenement"), 1);

  const KLibRechercheEvenement back(Db(), id);
  EXPECT_EQ(back.GetProjet(), "Mariages de l'Yonne");
  EXPECT_EQ(back.GetTypeActe(), "Acte de mariage");
  EXPECT_EQ(back.GetLieuRecherche(), "AD 89");
  EXPECT_EQ(back.GetDateGed(), "3 MAR 1900");
  EXPECT_EQ(back.GetReference(), "5 Mi 12");
  EXPECT_EQ(back.GetURL(), "https://archives.example/5Mi12");
  EXPECT_DOUBLE_EQ(back.GetDateTri(), entree.GetDateTri());
  EXPECT_EQ(back.GetXrefNote(), 0);
  EXPECT_FALSE(back.GetDateCreation().empty());
  EXPECT_EQ(back.StrDate(11, false, false), "3 MAR 1900");

  // Clear keeps the CodeID: the next save with new texts updates the same row.
  KLibRechercheEvenement reprise(Db(), id);
  reprise.Clear();
  EXPECT_EQ(reprise.GetCodeId(), id);
  reprise.SetProjet("Autre projet");
  ASSERT_TRUE(reprise.Save());
  EXPECT_EQ(reprise.GetCodeId(), id);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(KLibRechercheEvenement(Db(), id).GetReference(), "");
  // A date that does not parse is kept as typed, with no sort key.
  reprise.SetDateGed("n'importe quand");
  ASSERT_TRUE(reprise.Save());
  EXPECT_EQ(KLibRechercheEvenement(Db(), id).GetDateGed(), "n'importe quand");
  EXPECT_DOUBLE_EQ(KLibRechercheEvenement(Db(), id).GetDateTri(), 0.0);

  // An entry with only a note is stored.
  KLibRechercheEvenement noteSeule(Db());
  noteSeule.SetXrefNote(AddNote("Voir le registre paroissial"));
  EXPECT_FALSE(noteSeule.IsEmpty());
  ASSERT_TRUE(noteSeule.Save());
  EXPECT_GT(noteSeule.GetCodeId(), 0);
  EXPECT_EQ(Rows(), 2);

  // Emptying every text and removing the note deletes the row and gives CodeID 0.
  KLibRechercheEvenement videe(Db(), noteSeule.GetCodeId());
  videe.SetXrefNote(0);
  ASSERT_TRUE(videe.Save());
  EXPECT_EQ(videe.GetCodeId(), 0);
  EXPECT_EQ(Rows(), 1);
}

TEST_F(KLibRechercheEvenementTest, PasteCopiesTextsAndNote) {
  auto source = std::make_shared<KLibRechercheEvenement>(Db());
  source->SetProjet("Recensements");
  source->SetURL("https://example.org");
  source->SetXrefNote(AddNote("Chercher en 1906"));
  ASSERT_TRUE(source->Save());

  // A target without note receives a new note row holding a copy of the text.
  auto cible = std::make_shared<KLibRechercheEvenement>(Db());
  cible->SetReference("ancienne référence");
  ASSERT_TRUE(cible->Save());
  ASSERT_TRUE(source->PasteInfos(cible));
  EXPECT_EQ(cible->GetProjet(), "Recensements");
  EXPECT_EQ(cible->GetURL(), "https://example.org");
  EXPECT_EQ(cible->GetReference(), "");
  ASSERT_GT(cible->GetXrefNote(), 0);
  EXPECT_NE(cible->GetXrefNote(), source->GetXrefNote());
  EXPECT_EQ(NoteText(cible->GetXrefNote()), "Chercher en 1906");
  EXPECT_EQ(KLibRechercheEvenement(Db(), cible->GetCodeId()).GetProjet(), "Recensements");

  // A target with a note: the copy is written over its note row.
  auto avecNote = std::make_shared<KLibRechercheEvenement>(Db());
  const int ancienneNote = AddNote("ancien texte");
  avecNote->SetXrefNote(ancienneNote);
  ASSERT_TRUE(avecNote->Save());
  ASSERT_TRUE(source->PasteInfos(avecNote));
  EXPECT_EQ(avecNote->GetXrefNote(), ancienneNote);
  EXPECT_EQ(NoteText(ancienneNote), "Chercher en 1906");

  // From an entry without note, the target's note row is deleted.
  auto sansNote = std::make_shared<KLibRechercheEvenement>(Db());
  sansNote->SetTypeActe("Décès");
  ASSERT_TRUE(sansNote->Save());
  ASSERT_TRUE(sansNote->PasteInfos(avecNote));
  EXPECT_EQ(avecNote->GetXrefNote(), 0);
  EXPECT_EQ(avecNote->GetTypeActe(), "Décès");
  EXPECT_EQ(Int("SELECT count(*) FROM Notes WHERE CodeID = " + std::to_string(ancienneNote)), 0);
  EXPECT_EQ(KLibRechercheEvenement(Db(), avecNote->GetCodeId()).GetXrefNote(), 0);

  // Pasting an entry into itself keeps it.
  ASSERT_TRUE(source->PasteInfos(source));
  EXPECT_EQ(KLibRechercheEvenement(Db(), source->GetCodeId()).GetProjet(), "Recensements");
}

TEST_F(KLibRechercheEvenementTest, EntryOfAnEvent) {
  const auto event = AddEvent(AddPerson(), kEvtBIRT, "1900");
  EXPECT_EQ(event->GetRechercheEvenement(), nullptr);

  KLibRechercheEvenement entree(Db());
  entree.SetProjet("Naissances");
  ASSERT_TRUE(entree.Save());
  KLibEvenement loaded(Db(), event->GetCodeId());
  loaded.SetXrefInfosRecherche(entree.GetCodeId());
  ASSERT_TRUE(loaded.Save());

  KLibEvenement again(Db(), event->GetCodeId());
  const auto found = again.GetRechercheEvenement();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetProjet(), "Naissances");
  // The entry is kept, and shared by a copy, until Clear.
  EXPECT_EQ(again.GetRechercheEvenement(), found);
  KLibEvenement copy(again);
  EXPECT_EQ(copy.GetRechercheEvenement(), found);
  again.Clear();
  EXPECT_EQ(again.GetRechercheEvenement(), nullptr);
}
