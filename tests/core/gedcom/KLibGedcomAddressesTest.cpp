// Addresses and contacts of persons and families in the GEDCOM import: one address per
// person, the family's address given to both spouses, identical addresses kept once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "KLibGedcomParserTestSupport.h"
#include "KLibGedcomRecordsTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"

class KLibGedcomAddressesTest : public KLibGedcomRecordsTest {
 protected:
  // A header naming the program (this program's files by default), version 20.
  int Import(const std::vector<std::string>& records, const std::string& program = "KELVORA") {
    return ImportWithHeader({"1 SOUR " + program, "2 VERS 20"}, records);
  }

  // The addresses linked to the person, one row per link.
  std::vector<int> AddressesOf(const std::string& xref) {
    std::vector<int> ids;
    SQLiteStatement statement(Db());
    statement.Sql("SELECT XrefAdresse FROM LiensAdresses WHERE XrefIndividu = ? ORDER BY XrefAdresse");
    statement.BindInt(1, Id(xref));
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    return ids;
  }
  std::string Column(int address, const std::string& column) {
    return Text("SELECT " + column + " FROM Adresses WHERE CodeID = " + std::to_string(address));
  }
  int DanglingLinks() {
    return Int("SELECT count(*) FROM LiensAdresses WHERE XrefAdresse NOT IN ( SELECT CodeID FROM Adresses )");
  }
};

TEST_F(KLibGedcomAddressesTest, ContactLinesOfOnePersonFillOneAddress) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 ADDR Smith family", "2 ADR1 1 Main Street", "3 CONT Building B", "2 ADR2 Flat 2",
                    "2 CITY Paris", "2 POST 75001", "2 CTRY France", "2 STAE Ile-de-France", "1 SEX M",
                    "1 PHON 01 02 03", "1 EMAIL smith@example.org", "1 _FAX 04 05", "1 WWW http://smith.example",
                    "2 CITY Lyon", "0 @I2@ INDI", "1 FAX 09 09", "2 STAT Texas", "2 RESN privacy"}),
            0);
  const std::vector<int> first = AddressesOf("@I1@");
  ASSERT_EQ(first.size(), 1u);
  const int a = first[0];
  EXPECT_EQ(Column(a, "NomsIndividus"), "Smith family");
  EXPECT_EQ(Column(a, "Adresse1"), "1 Main Street\r\nBuilding B");
  EXPECT_EQ(Column(a, "Adresse2"), "Flat 2");
  // A later CITY line replaces the earlier one.
  EXPECT_EQ(Column(a, "Ville"), "Lyon");
  EXPECT_EQ(Column(a, "CodePostal"), "75001");
  EXPECT_EQ(Column(a, "Pays"), "France");
  EXPECT_EQ(Column(a, "Departement"), "Ile-de-France");
  EXPECT_EQ(Column(a, "Tel"), "01 02 03");
  EXPECT_EQ(Column(a, "Email"), "smith@example.org");
  EXPECT_EQ(Column(a, "Fax"), "04 05");
  EXPECT_EQ(Column(a, "PageWeb"), "http://smith.example");
  // The person's own fields are read between its contact lines.
  EXPECT_EQ(Int("SELECT Sexe FROM Individus WHERE CodeID = " + std::to_string(Id("@I1@"))), 'm');

  const std::vector<int> second = AddressesOf("@I2@");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second[0], a);
  EXPECT_EQ(Column(second[0], "Fax"), "09 09");
  EXPECT_EQ(Column(second[0], "Departement"), "Texas");
  EXPECT_EQ(Int("SELECT count(*) FROM Adresses"), 2);
  EXPECT_FALSE(mLog.Has("Ignored tag")) << mLog.Text();
}

TEST_F(KLibGedcomAddressesTest, AddrUnderAPersonOfAnotherProgramIsNoAddress) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 ADDR 3 Rue Haute", "2 CITY Nantes", "1 PHON 0102"}, "OTHERSOFT"), 0);
  const std::vector<int> ids = AddressesOf("@I1@");
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(Column(ids[0], "Tel"), "0102");
  EXPECT_EQ(Column(ids[0], "NomsIndividus"), "");
  EXPECT_EQ(Column(ids[0], "Ville"), "");
  EXPECT_EQ(Int("SELECT count(*) FROM Adresses"), 1);
}

TEST_F(KLibGedcomAddressesTest, UnknownLinesUnderAnAddressAreLoggedAndSkipped) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 ADDR Smith family", "2 CONT second line", "2 _MOOD calm", "3 CITY Nowhere",
                    "2 CITY Paris", "1 SEX F"}),
            0);
  const std::vector<int> ids = AddressesOf("@I1@");
  ASSERT_EQ(ids.size(), 1u);
  // A CONT directly under the starting line does not continue the names line.
  EXPECT_EQ(Column(ids[0], "NomsIndividus"), "Smith family");
  EXPECT_EQ(Column(ids[0], "Ville"), "Paris");
  EXPECT_TRUE(mLog.Has("Ignored tag CONT")) << mLog.Text();
  EXPECT_TRUE(mLog.Has("Ignored tag _MOOD")) << mLog.Text();
  EXPECT_EQ(Int("SELECT Sexe FROM Individus WHERE CodeID = " + std::to_string(Id("@I1@"))), 'f');
}

TEST_F(KLibGedcomAddressesTest, IdenticalAddressesAreKeptOnce) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 ADDR Martin", "2 CITY Lille", "1 PHON 0203", "0 @I2@ INDI", "1 ADDR Martin",
                    "2 CITY Lille", "1 PHON 0203", "0 @I3@ INDI", "1 ADDR Martin", "2 CITY Lille", "2 POST 59000"}),
            0);
  // I2's own address became identical to I1's only with its PHON line: it is replaced.
  const std::vector<int> first = AddressesOf("@I1@");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(AddressesOf("@I2@"), first);
  EXPECT_EQ(Column(first[0], "Tel"), "0203");
  // A different postal code makes another address.
  const std::vector<int> third = AddressesOf("@I3@");
  ASSERT_EQ(third.size(), 1u);
  EXPECT_NE(third[0], first[0]);
  EXPECT_EQ(Int("SELECT count(*) FROM Adresses"), 2);
  EXPECT_EQ(DanglingLinks(), 0);
}

TEST_F(KLibGedcomAddressesTest, AddressKeptForSeveralPersonsIsNotChangedByOneOfThem) {
  // I2's postal address equals I1's and is replaced by it; I2's phone must not reach I1.
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 ADDR Durand", "2 CITY Brest", "0 @I2@ INDI", "1 ADDR Durand", "2 CITY Brest",
                    "1 PHON 0607", "1 EMAIL d@example.org"}),
            0);
  const std::vector<int> first = AddressesOf("@I1@");
  const std::vector<int> second = AddressesOf("@I2@");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(first[0], second[0]);
  EXPECT_EQ(Column(first[0], "Tel"), "");
  EXPECT_EQ(Column(first[0], "Email"), "");
  EXPECT_EQ(Column(second[0], "Ville"), "Brest");
  EXPECT_EQ(Column(second[0], "Tel"), "0607");
  EXPECT_EQ(Column(second[0], "Email"), "d@example.org");
  EXPECT_EQ(DanglingLinks(), 0);
}

TEST_F(KLibGedcomAddressesTest, FamilyAddressGoesToBothSpouses) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 SEX F", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
                    "1 PHON 0404", "2 CITY Rennes", "1 EMAIL family@example.org"},
                   "OTHERSOFT"),
            0);
  const std::vector<int> husband = AddressesOf("@I1@");
  ASSERT_EQ(husband.size(), 1u);
  EXPECT_EQ(AddressesOf("@I2@"), husband);
  EXPECT_EQ(Column(husband[0], "Tel"), "0404");
  EXPECT_EQ(Column(husband[0], "Ville"), "Rennes");
}

TEST_F(KLibGedcomAddressesTest, FamilyAddressEqualToAPersonsAddressIsThatAddress) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 PHON 0505", "0 @I2@ INDI", "1 SEX F", "0 @F1@ FAM", "1 HUSB @I1@",
                    "1 WIFE @I2@", "1 PHON 0505"}),
            0);
  const std::vector<int> own = AddressesOf("@I1@");
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(AddressesOf("@I2@"), std::vector<int>{own[0]});
  EXPECT_EQ(Int("SELECT count(*) FROM Adresses"), 1);
  EXPECT_EQ(DanglingLinks(), 0);
}

TEST_F(KLibGedcomAddressesTest, EndingWithoutAnAddressFails) {
  ASSERT_EQ(Import({}), 0);
  // Nothing on the context stack: no address to end.
  EXPECT_FALSE(mParser->EndAddress());
  EXPECT_TRUE(mLog.Has("ContextStack.Pop() on empty storage")) << mLog.Text();
}
