// Personal names of the GEDCOM import: the main name (given names, slash surname, SURN lists,
// particles, nicknames, prefix and suffix, married names, citations) and the alternate names
// with their types.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "KLibStatementLog.h"
#include "KLibGedcomParserTestSupport.h"
#include "KLibGedcomRecordsTestSupport.h"
#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParamsOthers.h"
#include "gedcom/KLibGedcomParser.h"
#include "sqlite/SQLiteStatement.h"

class KLibGedcomNamesTest : public KLibGedcomRecordsTest {
 protected:
  std::string Person(const std::string& xref) { return std::to_string(mParser->GetCodeIdForXref(xref, "Individus")); }
  std::string PersonText(const std::string& xref, const std::string& column) {
    return Text("SELECT ifnull(" + column + ", '') FROM Individus WHERE CodeID = " + Person(xref));
  }
  // The person's surnames in their order, joined by "|".
  std::string Surnames(const std::string& xref) {
    return Text(
        "SELECT ifnull(group_concat(Nom, '|'), '') FROM (SELECT n.Nom FROM LiensIndividuNom l JOIN Noms n ON "
        "n.CodeID = l.XrefNom WHERE l.XrefIndividu = " +
        Person(xref) + " ORDER BY l.Ordre)");
  }
  // The alternate names of the person, by CodeID.
  std::vector<int> AlternateNames(const std::string& xref) {
    std::vector<int> ids;
    SQLiteStatement statement(Db());
    statement.Sql("SELECT CodeID FROM AlternateNames WHERE XrefIndividu = " + Person(xref) + " ORDER BY CodeID");
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
    return ids;
  }
  // Empties the family file between two imports (the CodeIDs are given again).
  void ClearFile() {
    for (const char* table : {"LiensIndividuNom", "LiensAlternateNameNom", "LiensAlternateNamesPrenoms",
                              "AlternateNames", "LiensPrenoms", "Noms", "Individus"})
      Exec(std::string("DELETE FROM ") + table);
  }
  int PersonInt(const std::string& xref, const std::string& column) {
    return Int("SELECT ifnull(" + column + ", 0) FROM Individus WHERE CodeID = " + Person(xref));
  }
  std::string AlternateText(int id, const std::string& column) {
    return Text("SELECT ifnull(" + column + ", '') FROM AlternateNames WHERE CodeID = " + std::to_string(id));
  }
  int AlternateType(int id) { return Int("SELECT Type FROM AlternateNames WHERE CodeID = " + std::to_string(id)); }
  std::string AlternateSurnames(int id) {
    return Text(
        "SELECT ifnull(group_concat(Nom, '|'), '') FROM (SELECT n.Nom FROM LiensAlternateNameNom l JOIN Noms n ON "
        "n.CodeID = l.XrefNom WHERE l.XrefAlternateName = " +
        std::to_string(id) + " ORDER BY l.Ordre)");
  }
};

TEST_F(KLibGedcomNamesTest, NameValueIsSplitIntoGivenNamesAndSlashSurname) {
  const struct {
    const char* value;
    const char* prenoms;
    const char* surnames;
  } cases[] = {
      {"Jean Pierre /Dupont/", "Jean Pierre", "DUPONT"},
      {"/Dupont/", "", "DUPONT"},
      {"Jean", "Jean", "UNKNOWN"},          // no slash: the default surname
      {"Jean /Dupont", "Jean", "UNKNOWN"},  // no closing slash: the default surname
      {"Jean /Dupont/ Jr", "Jean", "DUPONT"},
      {"  Jean  /  Dupont  / x/y/", "Jean", "DUPONT"},
      {"Jean //", "Jean", "UNKNOWN"},
  };
  std::vector<std::string> records;
  for (size_t i = 0; i < std::size(cases); ++i) {
    records.push_back("0 @I" + std::to_string(i) + "@ INDI");
    records.push_back(std::string("1 NAME ") + cases[i].value);
    records.push_back("1 SEX F");
  }
  ASSERT_EQ(Import(records), 0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].value);
    const std::string xref = "@I" + std::to_string(i) + "@";
    EXPECT_EQ(PersonText(xref, "Prenoms"), cases[i].prenoms);
    EXPECT_EQ(Surnames(xref), cases[i].surnames);
    // The joined surname column follows the links.
    EXPECT_EQ(PersonText(xref, "Noms"), cases[i].surnames);
    EXPECT_EQ(PersonText(xref, "Suffixe"), "");
    // The line after the name still reaches the person.
    EXPECT_EQ(PersonInt(xref, "Sexe"), 102);
  }
  // One surname row per text, shared by every person bearing it.
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE Nom = 'DUPONT'"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE Nom = 'UNKNOWN'"), 1);
  // A NAME starts again as the main name in each record.
  EXPECT_EQ(Int("SELECT count(*) FROM AlternateNames"), 0);
  EXPECT_EQ(mLog.Count("Ignored tag"), 0) << mLog.Text();
}

TEST_F(KLibGedcomNamesTest, ExtractQuotedNickname) {
  const struct {
    const char* text;
    const char* textAfter;
    const char* nickname;  // "-" when the nickname is left as it was
  } cases[] = {
      {"Jean \"Johnny\"  Pierre", "Jean Pierre", "Johnny"},
      {"\"Bob\" Robert", "Robert", "Bob"},
      {"Robert \"Bob\"", "Robert", "Bob"},
      {"Jean \" Jo \"x", "Jean x", " Jo "},
      {"Jean \"\" Pierre", "Jean Pierre", ""},
      {"Jean \"A\" \"B\" Pierre", "Jean \"B\" Pierre", "A"},
      {"Jean Pierre", "Jean Pierre", "-"},
      {"Jean \"Pierre", "Jean \"Pierre", "-"},
      {"", "", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    std::string nickname = "-";
    KLibGedcomParser::ExtractQuotedNickname(text, nickname);
    EXPECT_EQ(text, c.textAfter);
    EXPECT_EQ(nickname, c.nickname);
  }
}

TEST_F(KLibGedcomNamesTest, QuotedNicknameOption) {
  const std::vector<std::string> records = {"0 @I1@ INDI", "1 NAME Jean \"Johnny\"  Pierre /Dupont/",
                                            "0 @I2@ INDI", "1 NAME Jean \"Johnny\" Pierre /Dupont/",
                                            "2 GIVN Jean \"Johnny\" Pierre", "0 @I3@ INDI",
                                            "1 NAME Jean \"Johnny\" /Dupont/", "2 GIVN Jean \"Jo\"",
                                            "0 @I4@ INDI", "1 NAME Jean /Dupont/",
                                            "2 GIVN Paul \"Popol\"", "2 NICK  Lulu "};
  mOptions.prenomUsuelMode = kGedcomNicknameQuoted;
  ASSERT_EQ(Import(records), 0);
  EXPECT_EQ(PersonText("@I1@", "Surnom"), "Johnny");
  EXPECT_EQ(PersonText("@I1@", "Prenoms"), "Jean Pierre");
  // The same nickname again in GIVN is not repeated.
  EXPECT_EQ(PersonText("@I2@", "Surnom"), "Johnny");
  EXPECT_EQ(PersonText("@I2@", "Prenoms"), "Jean Pierre");
  // Another one is added; GIVN replaces the given names of the NAME line.
  EXPECT_EQ(PersonText("@I3@", "Surnom"), "Johnny Jo");
  EXPECT_EQ(PersonText("@I3@", "Prenoms"), "Jean");
  // NICK replaces the nickname.
  EXPECT_EQ(PersonText("@I4@", "Surnom"), "Lulu");
  EXPECT_EQ(PersonText("@I4@", "Prenoms"), "Paul");

  // Without the option the quotes stay in the given names, blanks inside included.
  mOptions.prenomUsuelMode = kGedcomNicknameNone;
  ClearFile();
  ASSERT_EQ(Import(records), 0);
  EXPECT_EQ(PersonText("@I1@", "Surnom"), "");
  EXPECT_EQ(PersonText("@I1@", "Prenoms"), "Jean \"Johnny\"  Pierre");
  EXPECT_EQ(PersonText("@I3@", "Surnom"), "");
  EXPECT_EQ(PersonText("@I3@", "Prenoms"), "Jean \"Jo\"");
}

TEST_F(KLibGedcomNamesTest, PartsOfTheMainName) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NAME Jean /Dupont/ Jr", "2 NPFX  Dr ", "2 NSFX Jr", "2 GIVN Jean",
                    "3 CONT Marie", "2 _MARNM Martin/ Durand /", "1 SEX M", "0 @I2@ INDI", "1 NAME Anne /Roy/",
                    "2 NSFX III", "1 NAME Anne /Leroy/"}),
            0);
  EXPECT_EQ(PersonText("@I1@", "Prefixe"), "Dr");
  EXPECT_EQ(PersonText("@I1@", "Suffixe"), "Jr");
  EXPECT_EQ(PersonText("@I1@", "Prenoms"), "Jean\r\nMarie");
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 109);
  EXPECT_EQ(Surnames("@I1@"), "DUPONT");
  // The married name is an alternate name of its own, without given names.
  const std::vector<int> married = AlternateNames("@I1@");
  ASSERT_EQ(married.size(), 1u);
  EXPECT_EQ(AlternateType(married[0]), 4);
  EXPECT_EQ(AlternateSurnames(married[0]), "MARTIN|DURAND");
  EXPECT_EQ(AlternateText(married[0], "Prenoms"), "");
  // The main name's suffix does not reach the alternate name.
  EXPECT_EQ(PersonText("@I2@", "Suffixe"), "III");
  EXPECT_EQ(Surnames("@I2@"), "ROY");
  ASSERT_EQ(AlternateNames("@I2@").size(), 1u);
  EXPECT_EQ(AlternateText(AlternateNames("@I2@")[0], "Suffixe"), "");
}

TEST_F(KLibGedcomNamesTest, SurnLinesGiveTheSurnames) {
  const std::vector<std::string> records = {"0 @I1@ INDI", "1 NAME Jean /Durand/", "2 SURN Dupont,Martin",
                                            "2 SURN  Martin , ,", "0 @I2@ INDI", "1 NAME Paul /Durand/",
                                            "2 SURN Durand", "0 @I3@ INDI", "1 NAME Luc",
                                            "2 SURN Petit"};
  ASSERT_EQ(Import(records), 0);
  // SURN wins over the slash surname; a surname already listed is not added twice; blank
  // pieces name nobody.
  EXPECT_EQ(Surnames("@I1@"), "DUPONT|MARTIN");
  EXPECT_EQ(Surnames("@I2@"), "DURAND");
  EXPECT_EQ(Surnames("@I3@"), "PETIT");
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE Nom = 'UNKNOWN'"), 0);

  // That program lists the SURN surnames in reverse: the slash surname is appended and the
  // list reversed.
  ClearFile();
  ASSERT_EQ(Import(records, "GENEANET"), 0);
  EXPECT_EQ(Surnames("@I1@"), "DURAND|MARTIN|DUPONT");
  EXPECT_EQ(PersonText("@I1@", "Noms"), "DURAND MARTIN DUPONT");
  EXPECT_EQ(Surnames("@I2@"), "DURAND");
  EXPECT_EQ(Surnames("@I3@"), "PETIT");
}

TEST_F(KLibGedcomNamesTest, SurnameParticle) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NAME Charles /Gaulle/", "2 SURN Gaulle", "2 SPFX de", "0 @I2@ INDI",
                    "1 NAME Anne /Gaulle/", "2 SPFX de", "2 SURN Gaulle", "0 @I3@ INDI", "1 NAME Jan /Berg/",
                    "2 SURN van den Berg", "2 SPFX van,den", "0 @I4@ INDI", "1 NAME Jan /Berg/", "2 SURN Berg",
                    "0 @I5@ INDI", "1 NAME Jan /Berg/", "2 SURN Berg", "2 SPFX van"}),
            0);
  EXPECT_EQ(Surnames("@I1@"), "de GAULLE");
  // Before SURN there is no surname to change.
  EXPECT_EQ(Surnames("@I2@"), "GAULLE");
  // The surname already carries that particle: nothing changes.
  EXPECT_EQ(Surnames("@I3@"), "van den BERG");
  EXPECT_EQ(Surnames("@I5@"), "van BERG");
  // The former surname is kept while somebody bears it.
  EXPECT_EQ(Surnames("@I4@"), "BERG");
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE Nom = 'GAULLE'"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE Nom = 'de GAULLE'"), 1);
}

TEST_F(KLibGedcomNamesTest, FormerSurnameWithoutBearerIsDeleted) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NAME Charles /Gaulle/", "2 SURN Gaulle", "2 SPFX de"}), 0);
  EXPECT_EQ(Surnames("@I1@"), "de GAULLE");
  EXPECT_EQ(Int("SELECT count(*) FROM Noms WHERE Nom = 'GAULLE'"), 0);
}

TEST_F(KLibGedcomNamesTest, AlternateNamesAndTheirTypes) {
  const std::vector<std::string> records = {
      "0 @I1@ INDI", "1 NAME Marie /Curie/", "1 NAME Maria /Sklodowska/", "2 TYPE maiden",
      "1 NAME Marya /Sklodowska/", "2 TYPE Maiden Name", "1 NAME Sœur Marie", "2 TYPE  nom de religion ",
      "1 NAME Mme /Curie/", "2 TYPE married", "1 NAME M. /X/", "2 TYPE aka", "1 NAME Marie", "1 SEX F"};
  ASSERT_EQ(Import(records), 0);
  EXPECT_EQ(Surnames("@I1@"), "CURIE");
  EXPECT_EQ(PersonText("@I1@", "Prenoms"), "Marie");
  std::vector<int> ids = AlternateNames("@I1@");
  ASSERT_EQ(ids.size(), 6u);
  EXPECT_EQ(AlternateType(ids[0]), 3);
  EXPECT_EQ(AlternateText(ids[0], "Prenoms"), "Maria");
  EXPECT_EQ(AlternateSurnames(ids[0]), "SKLODOWSKA");
  EXPECT_EQ(AlternateType(ids[1]), 3);
  EXPECT_EQ(AlternateType(ids[2]), 5);
  EXPECT_EQ(AlternateText(ids[2], "TypeString"), "nom de religion");
  EXPECT_EQ(AlternateText(ids[2], "Prenoms"), "Sœur Marie");
  EXPECT_EQ(AlternateSurnames(ids[2]), "");
  EXPECT_EQ(AlternateType(ids[3]), 4);
  EXPECT_EQ(AlternateType(ids[4]), 0);
  // Without TYPE: an alias.
  EXPECT_EQ(AlternateType(ids[5]), 0);
  EXPECT_EQ(AlternateSurnames(ids[5]), "");
  // The alternate names' first names are linked.
  EXPECT_EQ(Int("SELECT count(*) FROM LiensAlternateNamesPrenoms WHERE XrefAlternateName = " + std::to_string(ids[0])),
            1);
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 102);

  // That program writes a birth name as a maiden name.
  ClearFile();
  ASSERT_EQ(Import(records, "SyniumFamilyTree"), 0);
  ids = AlternateNames("@I1@");
  ASSERT_EQ(ids.size(), 6u);
  EXPECT_EQ(AlternateType(ids[0]), 1);
  EXPECT_EQ(AlternateType(ids[1]), 1);
  EXPECT_EQ(AlternateType(ids[3]), 4);
}

TEST_F(KLibGedcomNamesTest, PartsOfAnAlternateName) {
  mOptions.prenomUsuelMode = kGedcomNicknameQuoted;
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NAME Jean /Dupont/", "1 NAME Jean \"Jeannot\" /Durand/", "2 GIVN Jean \"Jo\"",
                    "2 SURN Martin,Petit", "2 NPFX Dr", "2 NSFX Sr", "2 NOTE ignored", "3 CONT still ignored",
                    "2 SOUR @S1@", "3 PAGE 12", "2 _X y", "1 NAME Luc \"Lulu\" /Roy/", "2 NICK Lucky", "1 SEX M"}),
            0);
  const std::vector<int> ids = AlternateNames("@I1@");
  ASSERT_EQ(ids.size(), 2u);
  // A GIVN nickname replaces the one of the NAME line.
  EXPECT_EQ(AlternateText(ids[0], "Surnom"), "Jo");
  EXPECT_EQ(AlternateText(ids[0], "Prenoms"), "Jean");
  EXPECT_EQ(AlternateText(ids[0], "Prefixe"), "Dr");
  EXPECT_EQ(AlternateText(ids[0], "Suffixe"), "Sr");
  // SURN wins over the slash surname.
  EXPECT_EQ(AlternateSurnames(ids[0]), "MARTIN|PETIT");
  EXPECT_EQ(AlternateText(ids[1], "Surnom"), "Lucky");
  EXPECT_EQ(AlternateText(ids[1], "Prenoms"), "Luc");
  EXPECT_EQ(AlternateSurnames(ids[1]), "ROY");
  // Lines without a rule under an alternate name are skipped without a word.
  EXPECT_EQ(mLog.Count("Ignored tag"), 0) << mLog.Text();
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu"), 0);
  // The main name is untouched by the alternate names.
  EXPECT_EQ(PersonText("@I1@", "Prenoms"), "Jean");
  EXPECT_EQ(PersonText("@I1@", "Surnom"), "");
  EXPECT_EQ(Surnames("@I1@"), "DUPONT");
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 109);
}

TEST_F(KLibGedcomNamesTest, LinesWithoutRuleUnderTheMainNameAreLoggedAndSkipped) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NAME Jean /Dupont/", "2 TYPE birth", "3 NSFX not mine", "2 NSFX Jr",
                    "1 SEX M"}),
            0);
  EXPECT_TRUE(mLog.Has("[Ligne 5] : Ignored tag TYPE -> EndStateGoToUnknownSection ( 2 TYPE birth )")) << mLog.Text();
  EXPECT_EQ(PersonText("@I1@", "Suffixe"), "Jr");
  EXPECT_EQ(Int("SELECT count(*) FROM AlternateNames"), 0);
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 109);
}

TEST_F(KLibGedcomNamesTest, InlineSourceUnderTheNameIsCitedForThePerson) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NAME Jean /Dupont/", "2 SOUR Parish register", "3 TEXT Baptism",
                    "2 NSFX Jr", "1 SEX M"}),
            0);
  const int source = Int("SELECT XrefSource FROM LiensSourceIndividu WHERE XrefIndividu = " + Person("@I1@"));
  ASSERT_GT(source, 0);
  EXPECT_EQ(Text("SELECT Titre FROM Sources WHERE CodeID = " + std::to_string(source)), "Parish register");
  EXPECT_EQ(PersonText("@I1@", "Suffixe"), "Jr");
  EXPECT_EQ(Surnames("@I1@"), "DUPONT");
}

TEST_F(KLibGedcomNamesTest, HandlersWithoutRecordFail) {
  KLibGedcomTestDir dir;
  KLibGedcomParser parser(dir.Write("empty.ged", "0 HEAD\n0 TRLR\n"), Db());
  EXPECT_NE(parser.StartNomPrincipal(), 0);
  EXPECT_NE(parser.StartAlternateName(), 0);
  EXPECT_FALSE(parser.EndNomPrincipal());
  EXPECT_FALSE(parser.EndAlternateName());
}

TEST_F(KLibGedcomNamesTest, RecordReadAgainKeepsItsGivenNames) {
  // The second record of the same person keeps the first names and surnames it has; the first
  // names of its NAME line still join the dictionary, once each.
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NAME Jean /Dupont/", "0 @I2@ INDI", "1 NAME Paul Luc /Roy/", "0 @I1@ INDI",
                    "1 NAME Paul  Marc /Martin/"}),
            0);
  EXPECT_EQ(PersonText("@I1@", "Prenoms"), "Jean");
  EXPECT_EQ(Surnames("@I1@"), "DUPONT");
  EXPECT_EQ(Int("SELECT count(*) FROM Prenoms WHERE PrenomUCD = 'PAUL'"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Prenoms WHERE PrenomUCD = 'MARC'"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Prenoms WHERE PrenomUCD = 'JEAN'"), 1);
}

TEST_F(KLibGedcomNamesTest, PersonsReadOnceReadNoneOfTheirLinksBack) {
  // The links of a person read once are written by the import alone: it holds them, and
  // neither reads nor deletes any. A record read again still replaces what it had.
  std::vector<std::string> records;
  for (int i = 0; i < 6; ++i) {
    records.push_back("0 @I" + std::to_string(i) + "@ INDI");
    records.push_back(i % 2 == 0 ? "1 NAME Jean Louis /Dupont/" : "1 NAME Anne /Martin/");
    if (i % 3 == 0) records.push_back("2 SURN Martin,Durand");
    records.push_back("1 SEX M");
    records.push_back("1 OCCU Meunier");
  }
  std::unique_ptr<KLibStatementLog> log = std::make_unique<KLibStatementLog>(Db()->GetDatabaseHandle());
  ASSERT_EQ(Import(records), 0);
  for (const char* statement : {"FROM LiensIndividuNom", "DELETE FROM LiensPrenoms", "DELETE FROM LiensProfessionsIndi",
                                "Usuel = 1", "FROM Noms WHERE CodeID"}) {
    EXPECT_EQ(log->CountContaining(statement), 0) << statement;
  }
  // The file's version is read once by the connection, not by each person.
  EXPECT_LE(log->CountContaining("DatabaseVersion"), 1);
  log.reset();
  for (int i = 0; i < 6; ++i) {
    const std::string xref = "@I" + std::to_string(i) + "@";
    SCOPED_TRACE(xref);
    const std::string surnames = i % 3 == 0 ? "MARTIN|DURAND" : (i % 2 == 0 ? "DUPONT" : "MARTIN");
    EXPECT_EQ(Surnames(xref), surnames);
    EXPECT_EQ(PersonText(xref, "Noms"), i % 3 == 0 ? "MARTIN DURAND" : surnames);
    EXPECT_EQ(Int("SELECT count(*) FROM LiensPrenoms WHERE XrefIndividu = " + Person(xref)), i % 2 == 0 ? 2 : 1);
  }
}

TEST_F(KLibGedcomNamesTest, SourcePointerUnderTheNameCitesThePerson) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 NAME Jean /Dupont/", "2 SOUR @S1@", "3 PAGE folio 12", "2 NSFX Jr", "1 SEX M",
                    "0 @S1@ SOUR", "1 TITL Census"}),
            0);
  const std::string person = Person("@I1@");
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu WHERE XrefIndividu = " + person), 1);
  EXPECT_EQ(Int("SELECT XrefSource FROM LiensSourceIndividu WHERE XrefIndividu = " + person),
            mParser->GetCodeIdForXref("@S1@", "Sources"));
  EXPECT_EQ(Text("SELECT Citation FROM LiensSourceIndividu WHERE XrefIndividu = " + person), "folio 12");
  EXPECT_EQ(PersonText("@I1@", "Suffixe"), "Jr");
  EXPECT_EQ(PersonInt("@I1@", "Sexe"), 109);
}

TEST_F(KLibGedcomNamesTest, UnresolvableSourcePointerUnderTheNameStopsTheImport) {
  EXPECT_EQ(Import({"0 @I1@ INDI", "1 NAME Jean /Dupont/", "2 SOUR @"}), 2);
}
