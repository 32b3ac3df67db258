// Kinship wording of the person record: the names of person-to-person link types by sense,
// form and sex; the relationship of two persons through a common ancestor in English, French
// and German; an event told from a relative's point of view in the documents.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibFamilyTestSupport.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienIndividuEvenement.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"

// ---------------------------------------------------------------------------------------------
// Link types

class KLibIndividuParenteTest : public KLibFamilyFileTest {
 protected:
  KLibSession* Session() { return mTestSession.GetSession(); }
  std::string Doc(const char* key) { return Session()->GetLocalizedDocString(key); }
  // A person record without identifier, of that sex.
  std::unique_ptr<KLibIndividu> Sexed(int sexe) {
    auto person = std::make_unique<KLibIndividu>(Db(), 0);
    person->SetSexe(static_cast<EKLibSexe>(sexe));
    return person;
  }
  std::string Name(int id) { return KLibIndividu(Db(), id).StrNomsAvecPrefixe(0, 0, 0); }
  int Event(int type, int owner) {
    KLibEvenement event(Db(), 0);
    event.SetEventType(static_cast<EKLibTypeEvenements>(type));
    if (KLibEvenementFields::IsUnionEvent(static_cast<EKLibTypeEvenements>(type)))
      event.SetXrefUnionProprio(owner);
    else
      event.SetXrefIndividuProprio(owner);
    EXPECT_TRUE(event.Save());
    return event.GetCodeId();
  }
  std::string Title(int event) { return KLibEvenement(Db(), event).StrTitre(true); }
  void Role(int event, int person, int role) {
    Exec("INSERT INTO LienIndividuEvenement ( XrefEvenement, XrefIndividuOrig, TypeLienIndividu ) VALUES ( " +
         std::to_string(event) + ", " + std::to_string(person) + ", " + std::to_string(role) + " )");
  }
  std::string Wording(int person, int event) {
    return KLibIndividu(Db(), person).StrParenteDocument(event, 0, false, false, 0, false);
  }
};

TEST_F(KLibIndividuParenteTest, LinkTypeNamesBySenseFormAndSex) {
  struct Case {
    int type;
    int sexe;
    std::string sens1, sens2, redac1, redac2;
  };
  const Case cases[] = {
      {1, 'f', "Ancestor", "Descendant", "is the ancestor of", "is a descendant of"},
      {3, 'm', "Brother-in-law", "Brother-in-law", "is the brother-in-law of", "is the brother-in-law of"},
      {3, 'f', "Sister-in-law", "Sister-in-law", "is the sister-in-law of", "is the sister-in-law of"},
      {4, 'm', "Father-in-law", "Son-in-law", "is the father-in-law of", "is the son-in-law of"},
      {4, 'f', "Mother-in-law", "Daughter-in-law", "is the mother-in-law of", "is the daughter-in-law of"},
      {11, '?', "Uncle", "Nephew", "is the uncle of", "is the nephew of"},
      {11, 'f', "Aunt", "Niece", "is the aunt of", "is the niece of"},
      {17, 'f', "Biological mother", "Biological daughter", "is the biological mother of",
       "is the biological daughter of"},
      {18, 'm', "Employer", "Employee", "is the employer of", "is employed by"},
  };
  for (const Case& c : cases) {
    auto person = Sexed(c.sexe);
    EXPECT_EQ(person->StrLienTypeSens1(c.type), c.sens1) << c.type;
    EXPECT_EQ(person->StrLienTypeSens2(c.type), c.sens2) << c.type;
    EXPECT_EQ(person->StrLienTypeRedacSens1(c.type), c.redac1) << c.type;
    EXPECT_EQ(person->StrLienTypeRedacSens2(c.type), c.redac2) << c.type;
  }
  // The keys of type 15 by sex; no text outside 1 to 18.
  EXPECT_EQ(Sexed('f')->StrLienTypeSens1(15), Session()->GetLocalizedString("KVLOC_LIEN_TYPE_AUTRE_SENS1_FEM"));
  EXPECT_EQ(Sexed('?')->StrLienTypeSens1(15), Session()->GetLocalizedString("KVLOC_LIEN_TYPE_AUTRE_SENS1_MASC"));
  for (int outside : {0, -1, 19, 65535}) {
    EXPECT_EQ(Sexed('m')->StrLienTypeSens1(outside), "") << outside;
    EXPECT_EQ(Sexed('f')->StrLienTypeRedacSens2(outside), "") << outside;
  }
}

// ---------------------------------------------------------------------------------------------
// Relationship through a common ancestor

namespace {

// A line from the common ancestor (1) down to a person: len persons; branch makes the second
// entry differ from the other line's.
std::vector<int> ParenteLine(int len, int branch) {
  std::vector<int> line{1};
  for (int i = 1; i < len; ++i) line.push_back(branch * 100 + i);
  return line;
}

struct ParenteAncetreCase {
  int a, b;
  bool sameBranch;  // a direct line: the two lines share their second entry
  int sex1, sex2;
  const char* english;
  const char* french;
};

}  // namespace

TEST(KLibIndividuParenteAncetreTest, WordingInEnglishAndFrench) {
  KLibTestSession english("en");
  KLibTestSession french("fr");
  const ParenteAncetreCase cases[] = {
      // siblings (half-siblings share one parent, the ancestor: the same wording)
      {2, 2, false, 'f', 'f', "sisters", "sœurs"},
      {2, 2, false, 'm', 'm', "brothers", "frères"},
      {2, 2, false, 'm', 'f', "brother and sister", "frère et sœur"},
      {2, 2, false, '?', 'm', "brother and sister", "frère et sœur"},
      // cousins of the same generation
      {3, 3, false, 'm', 'm', "first cousins", "cousins germains"},
      {3, 3, false, 'f', 'f', "first cousins", "cousines germaines"},
      {4, 4, false, 'f', 'm', "second cousins", "cousins issus de germains"},
      {5, 5, false, 'm', 'm', "3rd cousins", "parents au 4e degré"},
      {6, 6, false, 'f', 'f', "4th cousins", "parentes au 5e degré"},
      // removed cousins
      {3, 4, false, 'm', 'f', "1st cousins 1 times removed", "parents aux degrés 2 et 3"},
      {3, 5, false, 'm', 'm', "1st cousins 2 times removed", "parents aux degrés 2 et 4"},
      {6, 4, false, 'f', 'f', "2nd cousins 2 times removed", "parentes aux degrés 5 et 3"},
      // direct line (from four generations, the number of "great-" stands before both words)
      {2, 3, true, 'm', 'm', "father/son", "parents aux degrés 1 et 2"},
      {3, 2, true, 'f', 'f', "daughter/mother", "parentes aux degrés 2 et 1"},
      {2, 4, true, 'f', 'm', "grandmother/grandson", "parents aux degrés 1 et 3"},
      {2, 5, true, 'm', 'f', "great-grandfather/great-granddaughter", "parents aux degrés 1 et 4"},
      {2, 6, true, 'm', 'm', "2× great-grandfather/grandson", "parents aux degrés 1 et 5"},
      {7, 2, true, 'f', 'f', "3× great-granddaughter/grandmother", "parentes aux degrés 6 et 1"},
      // uncle and aunt lines
      {2, 3, false, 'm', 'm', "uncle/nephew", "parents aux degrés 1 et 2"},
      {3, 2, false, 'm', 'm', "nephew/uncle", "parents aux degrés 2 et 1"},
      {2, 3, false, 'f', 'f', "aunt/niece", "parentes aux degrés 1 et 2"},
      {4, 2, false, 'f', 'm', "great-niece/great-uncle", "parents aux degrés 3 et 1"},
      {2, 5, false, 'f', 'm', "great-great-aunt/great-great-nephew", "parents aux degrés 1 et 4"},
      {2, 6, false, 'm', 'f', "2× great-great-uncle/great-niece", "parents aux degrés 1 et 5"},
  };
  for (const ParenteAncetreCase& c : cases) {
    const std::vector<int> line1 = ParenteLine(c.a, 1);
    const std::vector<int> line2 = ParenteLine(c.b, c.sameBranch ? 1 : 2);
    SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
    EXPECT_EQ(KLibIndividu::StrLienAncetreCommun(english.GetSession(), line1, line2, c.sex1, c.sex2), c.english);
    EXPECT_EQ(KLibIndividu::StrLienAncetreCommun(french.GetSession(), line1, line2, c.sex1, c.sex2), c.french);
  }
  // Lines too short to compare give no text.
  EXPECT_EQ(KLibIndividu::StrLienAncetreCommun(english.GetSession(), {1}, {1, 2}, 'm', 'm'), "");
}

TEST(KLibIndividuParenteAncetreTest, GermanNumbersEveryUnevenRelationship) {
  KLibTestSession german("de");
  KLibSession* session = german.GetSession();
  const std::string key = "KVLOC_RECHERCHE_LIENS_REDAC_ANC_COMMUN_PARENTS_X_ET_Y_";
  EXPECT_EQ(KLibIndividu::StrLienAncetreCommun(session, ParenteLine(2, 1), ParenteLine(3, 1), 'm', 'm'),
            StringWithFormat(session->GetLocalizedString(key + "M"), "1", 2));
  EXPECT_EQ(KLibIndividu::StrLienAncetreCommun(session, ParenteLine(4, 1), ParenteLine(2, 2), 'f', 'f'),
            StringWithFormat(session->GetLocalizedString(key + "F"), "3", 1));
}

// ---------------------------------------------------------------------------------------------
// An event told from a relative

TEST_F(KLibIndividuParenteTest, EventsOfTheFamilyToldFromThePerson) {
  const int father = AddPerson('m', "Pierre");
  const int mother = AddPerson('f', "Anne");
  const int parents = AddUnion(father, mother);
  const int daughter = AddPerson('f', "Julie");
  const int son = AddPerson('m', "Marc");
  const int halfBrother = AddPerson('m', "Luc");
  const int childUndetermined = AddPerson('?', "Camille");
  SetMainParents(daughter, parents);
  SetMainParents(son, parents);
  SetMainParents(halfBrother, AddUnion(father, 0));
  const int husband = AddPerson('m', "Paul");
  AddUnion(husband, daughter);
  SetMainParents(childUndetermined, AddUnion(husband, daughter));
  const int sonsWife = AddPerson('f', "Lise");
  const int sonsMarriage = AddUnion(son, sonsWife);
  const int stranger = AddPerson('f', "Zoé");
  const int strangerHusband = AddPerson('m', "Yves");
  const int strangers = AddUnion(strangerHusband, stranger);

  const std::string herSa = " " + Doc("KVLOC_DOC_DE_SA_HER") + " ";
  const std::string herSon = " " + Doc("KVLOC_DOC_DE_SON_HER") + " ";
  const std::string hisSa = " " + Doc("KVLOC_DOC_DE_SA_HIS") + " ";
  const std::string hisSon = " " + Doc("KVLOC_DOC_DE_SON_HIS") + " ";
  const std::string avec = " " + Doc("KVLOC_DOC_AVEC") + " ";

  // Her own birth: the title, then her role.
  const int birth = Event(4, daughter);
  Role(birth, daughter, 106);
  EXPECT_EQ(Wording(daughter, birth),
            Title(birth) + " (" + KLibLienIndividuEvenement::StrTypeLienSexe(Session(), 106, 'f') + ")");

  // The death of the mother, told by her son and by her daughter.
  const int death = Event(12, mother);
  EXPECT_EQ(Wording(son, death), Title(death) + hisSa + Doc("KVLOC_DOC_MERE") + " " + Name(mother));
  EXPECT_EQ(Wording(daughter, death), Title(death) + herSa + Doc("KVLOC_DOC_MERE") + " " + Name(mother));
  const int fatherDeath = Event(12, father);
  EXPECT_EQ(Wording(daughter, fatherDeath), Title(fatherDeath) + herSon + Doc("KVLOC_DOC_PERE") + " " + Name(father));

  // Siblings, the half-brother included; a spouse; a child of undetermined sex.
  const int sisterBirth = Event(4, daughter);
  EXPECT_EQ(Wording(son, sisterBirth), Title(sisterBirth) + hisSa + Doc("KVLOC_DOC_SOEUR") + " " + Name(daughter));
  const int halfBirth = Event(4, halfBrother);
  EXPECT_EQ(Wording(daughter, halfBirth), Title(halfBirth) + herSon + Doc("KVLOC_DOC_FRERE") + " " + Name(halfBrother));
  const int husbandDeath = Event(12, husband);
  EXPECT_EQ(Wording(daughter, husbandDeath),
            Title(husbandDeath) + herSon + Doc("KVLOC_DOC_CONJOINT") + " " + Name(husband));
  const int grandChildBirth = Event(4, childUndetermined);
  EXPECT_EQ(Wording(daughter, grandChildBirth),
            Title(grandChildBirth) + herSon + Doc("KVLOC_DOC_ENFANT") + " " + Name(childUndetermined));
  EXPECT_EQ(Wording(mother, sisterBirth), Title(sisterBirth) + herSa + Doc("KVLOC_DOC_FILLE") + " " + Name(daughter));

  // The son's marriage told by his father; his own marriage told by him.
  const int marriage = Event(61, sonsMarriage);
  EXPECT_EQ(Wording(father, marriage),
            Title(marriage) + hisSon + Doc("KVLOC_DOC_FILS") + " " + Name(son) + avec + Name(sonsWife));
  EXPECT_EQ(Wording(son, marriage), Title(marriage) + avec + Name(sonsWife));
  EXPECT_EQ(Wording(sonsWife, marriage), Title(marriage) + avec + Name(son));

  // A witness at an unrelated couple's marriage, and an unrelated person's event.
  const int otherMarriage = Event(61, strangers);
  Role(otherMarriage, daughter, 106);
  EXPECT_EQ(Wording(daughter, otherMarriage),
            Title(otherMarriage) + " " + Doc("KVLOC_DOC_DE") + " " + Name(strangerHusband) + " " + Doc("KVLOC_DOC_ET") +
                " " + Name(stranger) + " (" + KLibLienIndividuEvenement::StrTypeLienSexe(Session(), 106, 'f') + ")");
  const int strangerBirth = Event(4, stranger);
  EXPECT_EQ(Wording(son, strangerBirth), Title(strangerBirth) + " " + Doc("KVLOC_DOC_DE") + " " + Name(stranger));
}

TEST_F(KLibIndividuParenteTest, FrenchWordingOfAMothersDeath) {
  KLibTestSession french("fr");
  std::unique_ptr<KLibDatabaseFiler> file(KLibDatabaseFiler::CreateMemoryDB(french.GetSession()));
  ASSERT_NE(file, nullptr);
  RegisterSQLFunctions(file->GetDatabaseHandle(), kSQLMatchModesDefault);
  SQLiteStatement(file.get())
      .SqlStatement("INSERT INTO Individus ( CodeID, Sexe, Prenoms ) VALUES ( 1, 102, 'Anne' ), ( 2, 109, 'Marc' )");
  SQLiteStatement(file.get()).SqlStatement("UPDATE Individus SET XrefMere = 1 WHERE CodeID = 2");
  KLibEvenement death(file.get(), 0);
  death.SetEventType(static_cast<EKLibTypeEvenements>(12));
  death.SetXrefIndividuProprio(1);
  ASSERT_TRUE(death.Save());
  KLibIndividu son(file.get(), 2);
  KLibIndividu mother(file.get(), 1);
  EXPECT_EQ(son.StrParenteDocument(death.GetCodeId(), 0, false, false, 0, false),
            death.StrTitre(true) + " de sa mère " + mother.StrNomsAvecPrefixe(0, 0, 0));
  file->CloseDatabase();
}
