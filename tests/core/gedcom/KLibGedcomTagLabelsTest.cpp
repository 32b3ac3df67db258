// Labels of standard GEDCOM tags and titles of the record-type groups, in each language.

#include <gtest/gtest.h>

#include <string>

#include "KLibTestSession.h"
#include "gedcom/KLibGedcomTagLabels.h"
#include "session/KLibSession.h"

TEST(KLibGedcomTagLabelsTest, LabelsOfTableTagsAndTagsOutsideIt) {
  KLibTestSession testSession("en");
  const KLibSession* session = testSession.GetSession();
  EXPECT_EQ(GetGedcomTagLabel(session, "LANG"), session->GetLocalizedString("KVLOC_GTAG_LANG"));
  EXPECT_EQ(GetGedcomTagLabel(session, "LANG"), "Language");
  EXPECT_EQ(GetGedcomTagLabel(session, "FAMF"), "Family file");
  EXPECT_EQ(GetGedcomTagLabel(session, "RESI"), "Residence");
  // Custom tags, standard tags outside the table and other spellings come back unchanged.
  for (const char* tag : {"_MILT", "BIRT", "resi", "RESI ", "", "KVLOC_GTAG_RESI"})
    EXPECT_EQ(GetGedcomTagLabel(session, tag), tag) << tag;
  EXPECT_EQ(GetGedcomTagLabel(nullptr, "RESI"), "RESI");
}

TEST(KLibGedcomTagLabelsTest, EveryTableTagHasALabelInEveryLanguage) {
  const char* const tags[] = {
      "ADDR", "ADR1", "ADR2", "AFN",  "AGE",  "AGNC", "ANCE", "ANCI", "ASSO", "AUTH", "BLOB", "CALN",
      "CAST", "CAUS", "CHAN", "CITY", "COPR", "CORP", "CTRY", "DATA", "DATE", "DESC", "DESI", "DEST",
      "DSCR", "EDUC", "FAMF", "FILE", "FORM", "GIVN", "HEAL", "IDNO", "LANG", "LEGA", "MEDI", "NAMR",
      "NATI", "NICK", "NPFX", "NSFX", "OBJE", "PAGE", "PEDI", "PHON", "PLAC", "POST", "PROP", "PUBL",
      "QUAY", "RELA", "RELI", "REPO", "RESI", "RFN",  "RIN",  "ROLE", "SIGN", "SLGC", "SOUR", "SPFX",
      "SSN",  "STAE", "STAT", "SUBM", "SUBN", "TEMP", "TEXT"};
  for (const char* language : {"en", "fr", "de", "es"}) {
    KLibTestSession testSession(language);
    for (const char* tag : tags) {
      const std::string label = GetGedcomTagLabel(testSession.GetSession(), tag);
      EXPECT_NE(label, tag) << language << " " << tag;
      EXPECT_NE(label.rfind("xxx", 0), 0u) << language << " " << tag;
    }
    for (int type = 1; type <= 6; ++type) {
      const std::string title = GetPreparseTypeLabel(testSession.GetSession(), type);
      EXPECT_FALSE(title.empty()) << language << " " << type;
      EXPECT_NE(title.rfind("xxx", 0), 0u) << language << " " << type;
    }
  }
}

TEST(KLibGedcomTagLabelsTest, GroupTitles) {
  KLibTestSession testSession("fr");
  const KLibSession* session = testSession.GetSession();
  EXPECT_EQ(GetPreparseTypeLabel(session, 1), session->GetLocalizedString("KVLOC_UI_GEDCOM_IMPORT_TAGS_INDIVIDU"));
  EXPECT_EQ(GetPreparseTypeLabel(session, 5), session->GetLocalizedString("KVLOC_UI_GEDCOM_IMPORT_TAGS_REPOSITORY"));
  EXPECT_EQ(GetPreparseTypeLabel(session, 6), session->GetLocalizedString("KVLOC_UI_GEDCOM_IMPORT_TAGS_EVENEMENT"));
  EXPECT_NE(GetPreparseTypeLabel(session, 1), GetPreparseTypeLabel(session, 2));
  for (int type : {0, 7, -1, 100}) EXPECT_EQ(GetPreparseTypeLabel(session, type), "") << type;
  EXPECT_EQ(GetPreparseTypeLabel(nullptr, 1), "");
}
