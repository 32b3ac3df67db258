// The written texts of events: load by identifier and by event, save (insert, update, insert
// under a given identifier), delete.

#include <gtest/gtest.h>

#include <string>

#include "KLibEvenementTestSupport.h"
#include "model/KLibRedaction.h"
#include "queries/KLibRequeteRedaction.h"

class KLibRequeteRedactionTest : public KLibEvenementFileTest {
 protected:
  int Rows(int xrefEvenement) {
    return Int("SELECT count(*) FROM Redactions WHERE XrefEvenement = " + std::to_string(xrefEvenement));
  }
};

TEST_F(KLibRequeteRedactionTest, SaveInsertsThenUpdatesAndReadsBackTheText) {
  KLibRequeteTestTimeZone zone("UTC");
  const int event = AddEvent(AddPerson(), kEvtBIRT, "1900")->GetCodeId();
  KLibRedaction redaction(Db(), 0);
  redaction.SetXrefEvenement(event);
  const std::string text = "L'acte dit ''né'' à 5 h -- DROP TABLE Redactions; %_";
  redaction.SetRedaction(text);
  redaction.SetType(static_cast<EKLibRedactionType>(3));
  ASSERT_TRUE(redaction.Save());
  const int id = redaction.GetCodeId();
  ASSERT_GT(id, 0);

  KLibRedaction loaded(Db(), id);
  EXPECT_EQ(loaded.GetRedaction(), text);
  EXPECT_EQ(loaded.GetXrefEvenement(), event);
  EXPECT_EQ(loaded.GetType(), 3);
  EXPECT_FALSE(loaded.GetDateCreation().empty());

  loaded.SetRedaction("second");
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(loaded.GetCodeId(), id);
  EXPECT_EQ(Rows(event), 1);
  KLibRedaction byEvent(Db(), 0);
  byEvent.LoadByEvenement(event);
  EXPECT_EQ(byEvent.GetCodeId(), id);
  EXPECT_EQ(byEvent.GetRedaction(), "second");
}

TEST_F(KLibRequeteRedactionTest, SaveUnderAnUnknownIdentifierInsertsThatRow) {
  const int event = AddEvent(AddPerson(), kEvtDEAT, "")->GetCodeId();
  KLibRedaction redaction(Db(), 0);
  redaction.SetCodeId(77);
  redaction.SetXrefEvenement(event);
  redaction.SetRedaction("texte");
  ASSERT_TRUE(redaction.Save());
  EXPECT_EQ(redaction.GetCodeId(), 77);
  EXPECT_EQ(Text("SELECT Redaction FROM Redactions WHERE CodeID = 77"), "texte");
}

TEST_F(KLibRequeteRedactionTest, LoadingAnEventWithoutTextLeavesTheClearedRecord) {
  const int event = AddEvent(AddPerson(), kEvtBIRT, "")->GetCodeId();
  KLibRedaction redaction(Db(), 0);
  redaction.SetRedaction("stale");
  redaction.LoadByEvenement(event);
  EXPECT_EQ(redaction.GetCodeId(), 0);
  EXPECT_EQ(redaction.GetXrefEvenement(), event);
  EXPECT_EQ(redaction.GetRedaction(), "");
  EXPECT_EQ(redaction.GetType(), 0);
}

TEST_F(KLibRequeteRedactionTest, DeleteByIdAndByEvent) {
  const int event = AddEvent(AddPerson(), kEvtBIRT, "")->GetCodeId();
  const int other = AddEvent(AddPerson(), kEvtBIRT, "")->GetCodeId();
  int ids[3] = {0, 0, 0};
  const int owners[3] = {event, event, other};
  for (int i = 0; i < 3; ++i) {
    KLibRedaction redaction(Db(), 0);
    redaction.SetXrefEvenement(owners[i]);
    redaction.SetRedaction("t" + std::to_string(i));
    ASSERT_TRUE(redaction.Save());
    ids[i] = redaction.GetCodeId();
  }
  KLibRequeteRedaction requete(Db(), false);
  EXPECT_TRUE(requete.DeleteById(ids[2]));
  EXPECT_EQ(Rows(other), 0);
  EXPECT_TRUE(requete.DeleteByEvenement(event));
  EXPECT_EQ(Rows(event), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Redactions"), 0);
}

TEST_F(KLibRequeteRedactionTest, FailuresFollowTheRethrowFlag) {
  Exec("DROP TABLE Redactions");
  KLibRedaction redaction(Db(), 0);
  redaction.SetCodeId(5);
  KLibRequeteRedaction quiet(Db(), false);
  EXPECT_NO_THROW(quiet.LoadById(redaction));
  EXPECT_FALSE(quiet.DeleteByEvenement(1));
  KLibRequeteRedaction loud(Db(), true);
  EXPECT_THROW(loud.LoadById(redaction), SQLiteException);
  EXPECT_THROW(static_cast<void>(loud.DeleteById(5)), SQLiteException);  // raises: no answer to read
}
