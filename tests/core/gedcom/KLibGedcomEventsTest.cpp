// Events of the GEDCOM import: person and family events with their fields, witnesses and
// shared participants, research entries, attribute events of OCCU, TITL and REFN, links
// between persons, tags without a rule, tags of particular programs and the shared source.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "KLibGedcomParserTestSupport.h"
#include "KLibGedcomRecordsTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibSource.h"

class KLibGedcomEventsTest : public KLibGedcomRecordsTest {
 protected:
  // The first event (by CodeID) of the person or union of xref with that type; -1 when none.
  int Event(const std::string& xref, int type) {
    const bool isUnion = xref[1] == 'F';
    return Int(std::string("SELECT CodeID FROM Evenements WHERE ") +
               (isUnion ? "XrefUnionProprio = " + std::to_string(Id(xref, "Unions"))
                        : "XrefIndividuProprio = " + std::to_string(Id(xref))) +
               " AND EventType = " + std::to_string(type) + " ORDER BY CodeID LIMIT 1");
  }
  std::string EventText(int event, const std::string& column) {
    return Text("SELECT ifnull(" + column + ", '') FROM Evenements WHERE CodeID = " + std::to_string(event));
  }
  int EventInt(int event, const std::string& column) {
    return Int("SELECT ifnull(" + column + ", 0) FROM Evenements WHERE CodeID = " + std::to_string(event));
  }
  int EventCount() { return Int("SELECT count(*) FROM Evenements"); }
};

TEST_F(KLibGedcomEventsTest, PersonEventFields) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 DATE 12 MAR 1850", "3 TIME 9:05", "2 AGE 0", "2 _SUR Born at home",
                    "2 RESN", "1 DEAT Y", "2 CAUS Fever", "2 TITL at", "3 CONT home", "2 AGE 70y",
                    "2 RESN privacy", "1 CENS", "2 DATE 1881", "3 _TIME 14:00", "3 _XDATE skipped"}),
            0);
  const int birth = Event("@I1@", 4);
  ASSERT_GT(birth, 0);
  EXPECT_EQ(EventText(birth, "DateGed"), "12 MAR 1850");
  EXPECT_EQ(EventText(birth, "TimeGed"), "09:05");
  EXPECT_EQ(EventText(birth, "Titre"), "Born at home");
  EXPECT_EQ(EventText(birth, "Cause"), "");
  EXPECT_EQ(EventInt(birth, "Private"), 1);
  EXPECT_EQ(EventInt(birth, "XrefUnionProprio"), 0);
  EXPECT_EQ(Int("SELECT DateTri > 0 FROM Evenements WHERE CodeID = " + std::to_string(birth)), 1);

  const int death = Event("@I1@", 12);
  ASSERT_GT(death, 0);
  // The event line's value, then CAUS, then TITL (its CONT joined by a blank).
  EXPECT_EQ(EventText(death, "Cause"), "Y Fever at home");
  EXPECT_EQ(EventText(death, "AgeSurActe"), "70y");
  EXPECT_EQ(EventInt(death, "Private"), 1);

  const int census = Event("@I1@", 7);
  ASSERT_GT(census, 0);
  EXPECT_EQ(EventText(census, "TimeGed"), "14:00");
  EXPECT_EQ(EventInt(census, "Private"), 0);
  EXPECT_TRUE(mLog.Has("Ignored tag _XDATE -> EndStateGoToUnknownSection")) << mLog.Text();

  // Events made by StartEvent are listed in order.
  EXPECT_EQ(mParser->GetEventIds(), (std::vector<int>{birth, death, census}));
}

TEST_F(KLibGedcomEventsTest, ValueOfAGenericEventGoesToCauseOrTitle) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 EVEN Party", "2 DATE 1900", "1 EVEN Lonely", "1 EVEN Long", "2 CONC er",
                    "1 EVEN", "2 TYPE Military service", "1 EVEN", "2 TYPE Separation", "1 EVEN", "2 TYPE Dance"}),
            0);
  const std::vector<int>& ids = mParser->GetEventIds();
  ASSERT_EQ(ids.size(), 6u);
  EXPECT_EQ(EventText(ids[0], "Cause"), "Party");
  EXPECT_EQ(EventText(ids[0], "Titre"), "");
  EXPECT_EQ(EventText(ids[1], "Cause"), "Lonely");
  EXPECT_EQ(EventText(ids[2], "Cause"), "Longer");
  // A known TYPE name sets the type; an unknown one is the title.
  EXPECT_EQ(EventInt(ids[3], "EventType"), 27);
  EXPECT_EQ(EventText(ids[3], "Titre"), "");
  // A union type name keeps a person's event a person event.
  EXPECT_EQ(EventInt(ids[4], "EventType"), 15);
  EXPECT_EQ(EventText(ids[4], "Titre"), "Separation");
  EXPECT_EQ(EventInt(ids[5], "EventType"), 15);
  EXPECT_EQ(EventText(ids[5], "Titre"), "Dance");
}

TEST_F(KLibGedcomEventsTest, InvalidDateIsLoggedAndTheEventKept) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 DATE sometime in spring", "2 PLAC Paris"}), 0);
  const int birth = Event("@I1@", 4);
  ASSERT_GT(birth, 0);
  EXPECT_EQ(EventText(birth, "DateGed"), "");
  EXPECT_TRUE(mLog.Has("[Ligne 5] : Invalid date : 'sometime in spring'")) << mLog.Text();
}

TEST_F(KLibGedcomEventsTest, ResearchStates) {
  const struct {
    const char* value;
    int state;
  } cases[] = {{"not_found", 2}, {"IN_PROGRESS", 3}, {"yes", 1}, {"NO", 0}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Exec("DELETE FROM Evenements");
    ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 _FNA IN_PROGRESS", std::string("2 _FNA ") + c.value}), 0);
    EXPECT_EQ(EventInt(Event("@I1@", 4), "RechercheActe"), c.state);
    mParser.reset();
  }
}

TEST_F(KLibGedcomEventsTest, UnionEventsTypesAndSpouseAges) {
  ASSERT_EQ(Import({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1875", "2 HUSB", "3 AGE 25",
                    "3 NOTE ignored", "2 WIFE", "3 AGE 21", "1 RESI", "2 TYPE Residence", "1 EVEN", "2 TYPE Picnic",
                    "1 EVEN", "2 TYPE PACS", "1 EVEN", "2 TYPE Adoption", "1 EVEN", "2 TYPE Occupation",
                    "0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 SEX F"}),
            0);
  const int marriage = Event("@F1@", 61);
  ASSERT_GT(marriage, 0);
  EXPECT_EQ(EventText(marriage, "AgeLui"), "25");
  EXPECT_EQ(EventText(marriage, "AgeElle"), "21");
  EXPECT_EQ(EventInt(marriage, "XrefIndividuProprio"), 0);
  EXPECT_GT(Event("@F1@", 64), 0);
  const int picnic = Event("@F1@", 57);
  ASSERT_GT(picnic, 0);
  EXPECT_EQ(EventText(picnic, "Titre"), "Picnic");
  EXPECT_GT(Event("@F1@", 69), 0);
  EXPECT_GT(Event("@F1@", 66), 0);
  // A person's type name keeps a union event a union event.
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE EventType = 57 AND Titre = 'Occupation'"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE XrefUnionProprio IS NULL OR XrefUnionProprio = 0"), 0);
  EXPECT_FALSE(mLog.Has("Ignored tag")) << mLog.Text();
}

TEST_F(KLibGedcomEventsTest, EventNotesAndLabels) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 NOTE First li", "3 CONC ne", "3 CONT continued", "2 _ETI Checked",
                    "1 DEAT", "2 NOTE @N1@", "0 @N1@ NOTE Shared text"}),
            0);
  const int birth = Event("@I1@", 4);
  const int note = EventInt(birth, "XrefNote");
  ASSERT_GT(note, 0);
  EXPECT_NE(Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(note)).find("First line\r\ncontinued"),
            std::string::npos);
  EXPECT_EQ(EventInt(Event("@I1@", 12), "XrefNote"), Id("@N1@", "Notes"));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensEtiquetteEvenement JOIN Etiquettes ON Etiquettes.CodeID = XrefEtiquette "
                "WHERE Titre = 'Checked' AND XrefEvenement = " + std::to_string(birth)),
            1);
}

TEST_F(KLibGedcomEventsTest, MediaCitationsAndPlaceOfAnEvent) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 OBJE @M1@", "2 SOUR @S1@", "3 PAGE Folio 3", "2 PLAC Lyon",
                    "2 CAUS after", "0 @S1@ SOUR", "1 TITL Register", "0 @M1@ OBJE", "1 FILE photo.jpg"}),
            0);
  const int birth = Event("@I1@", 4);
  ASSERT_GT(birth, 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaEvenement WHERE XrefEvenement = " + std::to_string(birth) +
                " AND XrefMedia = " + std::to_string(Id("@M1@", "Medias"))),
            1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement WHERE XrefEvenement = " + std::to_string(birth) +
                " AND XrefSource = " + std::to_string(Id("@S1@", "Sources"))),
            1);
  EXPECT_GT(EventInt(birth, "XrefLieu"), 0);
  EXPECT_EQ(EventText(birth, "Cause"), "after");
}

TEST_F(KLibGedcomEventsTest, WitnessesAndTheirRoles) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BAPM", "2 ASSO @I2@", "3 RELA Godfather", "3 AGE 30", "3 TITL not kept",
                    "3 NOTE Uncle of the chi", "4 CONC ld", "3 DATA ,", "3 SOUR @S1@", "4 PAGE dropped",
                    "2 ASSO @I3@", "3 RELA Neighbour", "3 TITL Next door", "2 ASSO", "3 RELA nobody",
                    "2 CAUS after", "0 @I2@ INDI", "1 SEX M"}),
            0);
  const int baptism = Event("@I1@", 1);
  ASSERT_GT(baptism, 0);
  const std::string links = "SELECT %s FROM LienIndividuEvenement WHERE XrefEvenement = " + std::to_string(baptism) +
                            " AND XrefIndividuOrig = ";
  auto linkInt = [&](const std::string& column, const std::string& xref) {
    std::string sql = links;
    sql.replace(sql.find("%s"), 2, column);
    return Int(sql + std::to_string(Id(xref)));
  };
  auto linkText = [&](const std::string& column, const std::string& xref) {
    std::string sql = links;
    sql.replace(sql.find("%s"), 2, column);
    return Text(sql + std::to_string(Id(xref)));
  };
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuEvenement"), 2);
  EXPECT_EQ(linkInt("TypeLienIndividu", "@I2@"), 104);
  EXPECT_EQ(linkText("Age", "@I2@"), "30");
  EXPECT_EQ(linkText("Titre", "@I2@"), "");
  EXPECT_EQ(linkText("Commentaire", "@I2@"), "Uncle of the child,");
  EXPECT_EQ(linkInt("TypeLienIndividu", "@I3@"), 107);
  // TITL comes after RELA: with the role "other" it replaces the RELA text.
  EXPECT_EQ(linkText("Titre", "@I3@"), "Next door");
  // A witness without record has an empty person row.
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE CodeID = " + std::to_string(Id("@I3@"))), 1);
  // The line after the links still belongs to the event; SOUR under a witness makes nothing.
  EXPECT_EQ(EventText(baptism, "Cause"), "after");
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu"), 0);
  EXPECT_FALSE(mLog.Has("Ignored tag")) << mLog.Text();
}

TEST_F(KLibGedcomEventsTest, SharedEventsAndTheirParticipants) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 CENS", "2 AGE 12", "2 _SHAR @I2@", "3 ROLE Witness", "1 BIRT", "2 _SHAR @I2@",
                    "0 @I2@ INDI", "1 SEX F"}),
            0);
  const int census = Event("@I1@", 7);
  ASSERT_GT(census, 0);
  EXPECT_EQ(EventInt(census, "Shared"), 1);
  EXPECT_EQ(Int("SELECT TypeLienIndividu FROM LienIndividuEvenement WHERE XrefEvenement = " + std::to_string(census) +
                " AND XrefIndividuOrig = " + std::to_string(Id("@I2@"))),
            106);
  // The owner joins as a participant with the age of the record.
  EXPECT_EQ(Int("SELECT TypeLienIndividu FROM LienIndividuEvenement WHERE XrefEvenement = " + std::to_string(census) +
                " AND XrefIndividuOrig = " + std::to_string(Id("@I1@"))),
            114);
  EXPECT_EQ(Text("SELECT Age FROM LienIndividuEvenement WHERE XrefEvenement = " + std::to_string(census) +
                 " AND XrefIndividuOrig = " + std::to_string(Id("@I1@"))),
            "12");
  // A birth is never shared; the person is still linked, with the role "other".
  const int birth = Event("@I1@", 4);
  ASSERT_GT(birth, 0);
  EXPECT_EQ(EventInt(birth, "Shared"), 0);
  EXPECT_EQ(Int("SELECT TypeLienIndividu FROM LienIndividuEvenement WHERE XrefEvenement = " + std::to_string(birth)),
            107);
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuEvenement WHERE XrefEvenement = " + std::to_string(birth)), 1);
}

TEST_F(KLibGedcomEventsTest, RefusedWitnessReferenceStopsTheImport) {
  int runs = 0;
  for (const char* tag : {"ASSO", "_SHAR"}) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(Import({"0 @I1@ INDI", "1 BIRT", std::string("2 ") + tag + " @", "3 RELA Witness", "0 @I2@ INDI"}), 2);
    EXPECT_EQ(mLog.Count("[Ligne 5] : <fatal error> Invalid reference found : '@'"), ++runs) << mLog.Text();
    EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuEvenement"), 0);
    mParser.reset();
  }
}

TEST_F(KLibGedcomEventsTest, ResearchEntries) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 _RECH", "3 _PROJ First", "2 _RECH ignored value", "3 _PROJ Parish",
                    "3 TYPE Baptism record", "3 PLAC Archives", "3 DATE not a date", "3 REFN 5 Mi 12",
                    "3 WWW https://example.org/a", "3 NOTE Ask", "4 CONT again", "3 _OTHER passed", "4 _DEEP over",
                    "2 CAUS after", "1 DEAT", "2 _RECH", "3 _PROJ Kept", "2 _RECH", "3 _UNKNOWN nothing"}),
            0);
  EXPECT_EQ(Int("SELECT count(*) FROM RechercheEvenement"), 3);
  const int birth = Event("@I1@", 4);
  const int entry = EventInt(birth, "XrefInfosRecherche");
  ASSERT_GT(entry, 0);
  const std::string where = " FROM RechercheEvenement WHERE CodeID = " + std::to_string(entry);
  EXPECT_EQ(Text("SELECT Projet" + where), "Parish");
  EXPECT_EQ(Text("SELECT TypeActe" + where), "Baptism record");
  EXPECT_EQ(Text("SELECT LieuRecherche" + where), "Archives");
  EXPECT_EQ(Text("SELECT DateGed" + where), "not a date");
  EXPECT_EQ(Text("SELECT Reference" + where), "5 Mi 12");
  EXPECT_EQ(Text("SELECT URL" + where), "https://example.org/a");
  const int note = Int("SELECT ifnull(XrefNote, 0)" + where);
  ASSERT_GT(note, 0);
  EXPECT_NE(Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(note)).find("Ask"), std::string::npos);
  EXPECT_EQ(EventText(birth, "Cause"), "after");
  // An empty entry stores nothing and leaves the event's entry in place.
  const int deathEntry = EventInt(Event("@I1@", 12), "XrefInfosRecherche");
  ASSERT_GT(deathEntry, 0);
  EXPECT_EQ(Text("SELECT Projet FROM RechercheEvenement WHERE CodeID = " + std::to_string(deathEntry)), "Kept");
  EXPECT_FALSE(mLog.Has("Ignored tag")) << mLog.Text();
}

TEST_F(KLibGedcomEventsTest, AttributeLinesMakeEventsOnlyWithSubLines) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 OCCU Baker", "1 OCCU Miller", "2 DATE 1910", "2 PLAC Lyon", "1 TITL Count",
                    "2 DATE 1920", "1 REFN 12-A", "2 TYPE user", "1 TITL Duke", "1 REFN 13", "0 @I2@ INDI",
                    "1 OCCU Smith", "0 @I3@ INDI", "1 SEX M"}),
            0);
  const int occupation = Event("@I1@", 23);
  ASSERT_GT(occupation, 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE EventType = 23"), 1);
  EXPECT_EQ(EventText(occupation, "Titre"), "Miller");
  EXPECT_EQ(EventText(occupation, "DateGed"), "1910");
  const int title = Event("@I1@", 33);
  ASSERT_GT(title, 0);
  EXPECT_EQ(EventText(title, "Titre"), "Count");
  EXPECT_EQ(EventText(title, "DateGed"), "1920");
  const int number = Event("@I1@", 15);
  ASSERT_GT(number, 0);
  EXPECT_EQ(EventText(number, "Titre"), "user");
  EXPECT_EQ(EventCount(), 3);
  // Attribute events are not listed with the events of the file.
  EXPECT_TRUE(mParser->GetEventIds().empty());
  // The lines after an attribute without sub-lines reach the person and the next records.
  EXPECT_EQ(Text("SELECT Titre FROM Individus WHERE CodeID = " + std::to_string(Id("@I1@"))), "Duke");
  EXPECT_EQ(Text("SELECT Numero FROM Individus WHERE CodeID = " + std::to_string(Id("@I1@"))), "13");
  EXPECT_EQ(Text("SELECT Profession FROM Individus WHERE CodeID = " + std::to_string(Id("@I2@"))), "Smith");
  EXPECT_EQ(Int("SELECT Sexe FROM Individus WHERE CodeID = " + std::to_string(Id("@I3@"))), 'm');
}

TEST_F(KLibGedcomEventsTest, MalformedLineUnderAnAttributeIsFatal) {
  EXPECT_EQ(Import({"0 @I1@ INDI", "1 OCCU Baker", "x2 DATE 1910", "1 SEX M"}), 2);
  EXPECT_EQ(mParser->GetFatalError(), 1);
  EXPECT_TRUE(mLog.Has("[Ligne 5] : <fatal error> malformed GEDCOM ( x2 DATE 1910 )")) << mLog.Text();
  EXPECT_EQ(EventCount(), 0);
}

TEST_F(KLibGedcomEventsTest, LinksBetweenPersons) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 ASSO @I2@", "2 RELA Friend", "2 NOTE Met in sch", "3 CONC ool", "2 TITL dropped",
                    "1 ASSO @I3@", "2 TYPE Pen pal", "2 TITL Letters", "2 SOUR @S1@", "3 PAGE 4", "1 ASSO",
                    "2 RELA none", "1 SEX F", "0 @I2@ INDI", "0 @S1@ SOUR", "1 TITL Letters box"}),
            0);
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuIndividu"), 2);
  const std::string from = " FROM LienIndividuIndividu WHERE XrefIndividuOrig = " + std::to_string(Id("@I1@")) +
                           " AND XrefIndividuDest = ";
  EXPECT_EQ(Int("SELECT TypeLienIndividu" + from + std::to_string(Id("@I2@"))), 2);
  EXPECT_EQ(Text("SELECT Commentaire" + from + std::to_string(Id("@I2@"))), "Met in school");
  EXPECT_EQ(Text("SELECT Titre" + from + std::to_string(Id("@I2@"))), "");
  EXPECT_EQ(Int("SELECT TypeLienIndividu" + from + std::to_string(Id("@I3@"))), 15);
  EXPECT_EQ(Text("SELECT Titre" + from + std::to_string(Id("@I3@"))), "Letters");
  // The other person's row exists at once; SOUR under the link cites the source for the person.
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE CodeID = " + std::to_string(Id("@I3@"))), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceIndividu WHERE XrefIndividu = " + std::to_string(Id("@I1@")) +
                " AND XrefSource = " + std::to_string(Id("@S1@", "Sources"))),
            1);
  EXPECT_EQ(Int("SELECT Sexe FROM Individus WHERE CodeID = " + std::to_string(Id("@I1@"))), 'f');
}

TEST_F(KLibGedcomEventsTest, RefusedPersonLinkReferenceStopsTheImport) {
  EXPECT_EQ(Import({"0 @I1@ INDI", "1 ASSO @", "2 RELA Friend"}), 2);
  EXPECT_TRUE(mLog.Has("<fatal error> Invalid reference found : '@'")) << mLog.Text();
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuIndividu"), 0);
}

TEST_F(KLibGedcomEventsTest, EventTagsWithoutRule) {
  mTagParams.push_back({kPreparseTypePerson, "_WEATHER", "Wrong kind", kGedcomTagActionEventDescription});
  mTagParams.push_back({kPreparseTypeEvent, "_WEATHER", "Weather", kGedcomTagActionEventDescription});
  mTagParams.push_back({kPreparseTypeEvent, "_WEATHER", "Second entry", kGedcomTagActionNote});
  mTagParams.push_back({kPreparseTypeEvent, "_MEMO", "Memo", kGedcomTagActionNote});
  mTagParams.push_back({kPreparseTypeEvent, "_ROOM", "Room", kGedcomTagActionSubdivision});
  mTagParams.push_back({kPreparseTypeEvent, "_BED", "Bed", kGedcomTagActionSubdivision});
  mTagParams.push_back({kPreparseTypeEvent, "_SKIP", "Skip", kGedcomTagActionDoNotImport});
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 _WEATHER rainy", "3 _DETAIL dropped", "2 _MEMO Kept", "3 CONT more",
                    "2 _ROOM 12", "2 _BED left", "2 _SKIP x", "2 _NONE y", "2 CHAN", "3 DATE 1 JAN 2000",
                    "1 DEAT Old age", "2 _WEATHER sunny"}),
            0);
  const int birth = Event("@I1@", 4);
  ASSERT_GT(birth, 0);
  EXPECT_EQ(EventText(birth, "Cause"), "Weather rainy");
  EXPECT_EQ(EventText(Event("@I1@", 12), "Cause"), "Old age Weather sunny");
  const int note = EventInt(birth, "XrefNote");
  ASSERT_GT(note, 0);
  const std::string text = Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(note));
  EXPECT_NE(text.find("Memo Kept"), std::string::npos) << text;
  EXPECT_NE(text.find("more"), std::string::npos) << text;
  // The event had no place: it gets a new place holding the subdivision, whose title grows.
  const int subdivision = EventInt(birth, "XrefSubdivision");
  ASSERT_GT(subdivision, 0);
  EXPECT_EQ(Text("SELECT Titre FROM Subdivisions WHERE CodeID = " + std::to_string(subdivision)), "Room 12 - Bed left");
  EXPECT_GT(EventInt(birth, "XrefLieu"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM Subdivisions"), 1);
  for (const char* tag : {"_SKIP", "_NONE", "CHAN"}) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(mLog.Count(std::string("Ignored tag ") + tag + " -> beginParseUnknownEventRP ( 2 "), 1) << mLog.Text();
  }
  EXPECT_EQ(mLog.Count("beginParseUnknownEventRP"), 3) << mLog.Text();
  EXPECT_TRUE(mLog.Has("] : Ignored tag _SKIP -> beginParseUnknownEventRP ( 2 _SKIP x )")) << mLog.Text();
}

TEST_F(KLibGedcomEventsTest, SubdivisionUsedByAnotherEventIsNotRenamed) {
  mTagParams.push_back({kPreparseTypeEvent, "_ROOM", "Room", kGedcomTagActionSubdivision});
  mTagParams.push_back({kPreparseTypeEvent, "_BED", "Bed", kGedcomTagActionSubdivision});
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 PLAC Paris", "2 _ROOM 12", "0 @I2@ INDI", "1 BIRT", "2 PLAC Paris",
                    "2 _ROOM 12", "2 _BED left"}),
            0);
  const int first = EventInt(Event("@I1@", 4), "XrefSubdivision");
  const int second = EventInt(Event("@I2@", 4), "XrefSubdivision");
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(Text("SELECT Titre FROM Subdivisions WHERE CodeID = " + std::to_string(first)), "Room 12");
  EXPECT_EQ(Text("SELECT Titre FROM Subdivisions WHERE CodeID = " + std::to_string(second)), "Room 12 - Bed left");
  // The new subdivision lies in the place of the one it comes from.
  EXPECT_EQ(Int("SELECT XrefLieu FROM Subdivisions WHERE CodeID = " + std::to_string(second)),
            Int("SELECT XrefLieu FROM Subdivisions WHERE CodeID = " + std::to_string(first)));
}

TEST_F(KLibGedcomEventsTest, ProgramTagsUnderEvents) {
  // As during an import, the stored modification dates are the records' own.
  Db()->DisableDateMajTriggers();
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 _CRE", "3 DATE 2 FEB 2001", "2 CHAN", "3 DATE 3 MAR 2002",
                    "4 TIME 10:11:12", "2 CAUS after"},
                   "SYNIUMFAMILYTREE"),
            0);
  const int birth = Event("@I1@", 4);
  ASSERT_GT(birth, 0);
  EXPECT_EQ(EventText(birth, "Cause"), "after");
  EXPECT_EQ(Text("SELECT date(DateCreation) FROM Evenements WHERE CodeID = " + std::to_string(birth)), "2001-02-02");
  EXPECT_EQ(Text("SELECT date(DateModification) FROM Evenements WHERE CodeID = " + std::to_string(birth)),
            "2002-03-03");
  EXPECT_FALSE(mLog.Has("Ignored tag")) << mLog.Text();
}

TEST_F(KLibGedcomEventsTest, AgesWitnessTag) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 _ASSO @I2@", "3 RELA Registrar", "2 _ASSO @", "3 _INNER x",
                    "2 _ASSO", "2 CAUS after", "0 @I2@ INDI"},
                   "AGES"),
            0);
  const int birth = Event("@I1@", 4);
  ASSERT_GT(birth, 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuEvenement"), 1);
  EXPECT_EQ(Int("SELECT TypeLienIndividu FROM LienIndividuEvenement WHERE XrefIndividuOrig = " +
                std::to_string(Id("@I2@"))),
            107);
  EXPECT_EQ(Text("SELECT Titre FROM LienIndividuEvenement WHERE XrefIndividuOrig = " + std::to_string(Id("@I2@"))),
            "Registrar");
  // A refused reference leaves the stacks as they were: the line is a tag without a rule, and
  // the lines after it still reach the event.
  EXPECT_EQ(mLog.Count("Ignored tag _ASSO -> beginParseUnknownEventRP"), 1) << mLog.Text();
  EXPECT_EQ(EventText(birth, "Cause"), "after");
  EXPECT_EQ(mParser->GetStateDepth(), 0u);
  EXPECT_EQ(mParser->ContextCount(), 0);

  // In files of other programs _ASSO is a tag without a rule.
  mParser.reset();
  Exec("DELETE FROM LienIndividuEvenement");
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "2 _ASSO @I2@"}), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuEvenement"), 0);
}

TEST_F(KLibGedcomEventsTest, ReunionWritesTheNotePointerAsTheEventValue) {
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 EVEN @N1@", "2 TYPE Fair", "0 @N1@ NOTE Fair notes"}, "Reunion"), 0);
  const int event = Event("@I1@", 15);
  ASSERT_GT(event, 0);
  EXPECT_EQ(EventText(event, "Cause"), "");
  EXPECT_EQ(EventText(event, "Titre"), "Fair");
  EXPECT_EQ(EventInt(event, "XrefNote"), Id("@N1@", "Notes"));
  EXPECT_NE(Text("SELECT Note FROM Notes WHERE CodeID = " + std::to_string(Id("@N1@", "Notes"))).find("Fair notes"),
            std::string::npos);

  mParser.reset();
  Exec("DELETE FROM Evenements");
  ASSERT_EQ(Import({"0 @I1@ INDI", "1 EVEN @N1@"}), 0);
  EXPECT_EQ(EventText(Event("@I1@", 15), "Cause"), "@N1@");
}

TEST_F(KLibGedcomEventsTest, SharedSourceIsCitedForEventsByItsLinkMode) {
  KLibSource source(Db(), 0);
  source.SetTitre("Parish registers");
  ASSERT_TRUE(source.Save());
  const struct {
    EKLibGedcomSharedSourceLink mode;
    int eventCitations;
    int factCitations;
  } cases[] = {{kGedcomSharedSourcePersons, 0, 0},
               {kGedcomSharedSourceEvents, 1, 0},
               {kGedcomSharedSourcePersonsAndEvents, 1, 0},
               {kGedcomSharedSourceEverything, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Exec("DELETE FROM Evenements");
    KLibGedcomParamsSource shared;
    shared.enabled = true;
    shared.source = &source;
    shared.linkMode = c.mode;
    mBeforeParse = [this, &shared] { mParser->SetSharedSource(&shared); };
    ASSERT_EQ(Import({"0 @I1@ INDI", "1 BIRT", "1 EDUC College"}), 0);
    const std::string count = "SELECT count(*) FROM LiensSourceEvenement WHERE XrefSource = " +
                              std::to_string(source.GetCodeId()) + " AND XrefEvenement = ";
    EXPECT_EQ(Int(count + std::to_string(Event("@I1@", 4))), c.eventCitations);
    const int fact = Event("@I1@", 88);
    ASSERT_GT(fact, 0);
    EXPECT_EQ(EventText(fact, "Cause"), "College");
    EXPECT_EQ(Int(count + std::to_string(fact)), c.factCitations);
    mParser.reset();
  }
  mBeforeParse = nullptr;
}

TEST_F(KLibGedcomEventsTest, EndingWithoutAnEventFails) {
  ASSERT_EQ(Import({}), 0);
  EXPECT_FALSE(mParser->EndEvenement());
  EXPECT_FALSE(mParser->EndRechercheEvenement());
  EXPECT_FALSE(mParser->EndLienIndividuEvenement());
  EXPECT_FALSE(mParser->EndLienIndividuIndividu());
  EXPECT_EQ(mParser->OnEvenement(), 1);
}
