// A family of three generations stored in a family file through the records and queries, the
// file closed and opened again, and everything read back exactly: persons with their names,
// professions and notes; unions with their types, notes and main marriages; children and
// unions in the order the user chose; a second parent couple; events with dates and places
// shared between events; plain and RTF notes.
//
// Every record of the file is described field by field before the file is closed, and the
// description made after it is opened again must be identical; the values that the family was
// built with are checked as well.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KLibTestSession.h"
#include "KLibTestTempFolder.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibCoupleParents.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLieu.h"
#include "model/KLibNom.h"
#include "model/KLibNote.h"
#include "model/KLibProfession.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequete.h"
#include "queries/KLibRequeteCoupleParents.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteProfession.h"
#include "queries/KLibRequeteUnion.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"

using ::testing::ElementsAre;

// The records of a family file described field by field: "kind id field" to value.
using KLibFamilyRoundTripDescription = std::map<std::string, std::string>;

class KLibFamilyRoundTripTest : public KLibTempFolderTest {
 protected:
  void SetUp() override {
    KLibTempFolderTest::SetUp();
    mPath = P("Famille.kelvora");
    mConnection = std::make_unique<KLibDatabaseFiler>(mTestSession.GetSession());
    ASSERT_TRUE(mConnection->CreateDBWithPath(mPath, mPath));
  }
  void TearDown() override {
    if (mConnection) mConnection->CloseDatabase();
    mConnection.reset();
    KLibTempFolderTest::TearDown();
  }
  KLibDatabaseFiler* Db() { return mConnection.get(); }

  void Reopen() {
    mConnection->CloseDatabase();
    mConnection = std::make_unique<KLibDatabaseFiler>(mTestSession.GetSession());
    ASSERT_TRUE(mConnection->OpenDatabase(mPath, mPath));
  }

  // ---- Building the family through the records ----
  int Place(const std::string& ville, const std::string& departement, const std::string& code) {
    KLibLieu lieu(Db(), 0);
    lieu.SetVille(ville);
    lieu.SetDepartement(departement);
    lieu.SetRegion("Région d'essai");
    lieu.SetPays("France");
    lieu.SetCodeLieu(code);
    EXPECT_TRUE(lieu.SaveLieu(false));
    return lieu.GetCodeId();
  }
  int Note(const std::string& text, bool rtf, bool isPrivate = false) {
    KLibNote note(Db(), 0);
    note.SetTexte(rtf ? KLibComApplication::GetApplicationCallback()->GetRTFFromPlainText(text) : text);
    note.SetPrivate(isPrivate);
    EXPECT_TRUE(note.Save());
    return note.GetCodeId();
  }
  int Person(EKLibSexe sexe, const std::string& prenoms, const std::string& noms, const std::string& profession,
             int xrefNote = 0) {
    KLibIndividu individu(Db(), 0, false);
    individu.SetSexe(sexe);
    individu.SetPrenoms(prenoms);
    individu.SetProfession(profession);
    individu.SetXrefNote(xrefNote);
    EXPECT_TRUE(individu.Save());
    individu.SetNomsFromString(noms);
    return individu.GetCodeId();
  }
  int Event(int owner, int type, const std::string& dateGed, int xrefLieu, int xrefNote = 0) {
    KLibEvenement event(Db(), 0);
    event.SetEventType(static_cast<EKLibTypeEvenements>(type));
    if (KLibEvenementFields::IsUnionEvent(static_cast<EKLibTypeEvenements>(type)))
      event.SetXrefUnionProprio(owner);
    else
      event.SetXrefIndividuProprio(owner);
    event.SetDateGed(dateGed);
    event.SetXrefLieu(xrefLieu);
    event.SetXrefNote(xrefNote);
    EXPECT_TRUE(event.Save());
    return event.GetCodeId();
  }
  void Birth(int person, const std::string& dateGed, int xrefLieu) {
    EXPECT_TRUE(KLibRequeteIndividu(Db(), false).SetXrefMainEventNaissance(person, Event(person, 4, dateGed, xrefLieu)));
  }
  int Union(int epoux, int epouse, EKLibTypeUnion type, const std::string& surcharge, int xrefNote = 0) {
    KLibUnion record(Db(), 0);
    record.SetXrefEpoux(epoux).SetXrefEpouse(epouse).SetTypeUnion(type).SetTypeSurcharge(surcharge);
    record.SetXrefNote(xrefNote);
    EXPECT_TRUE(record.Save());
    return record.GetCodeId();
  }
  void Marriage(int xrefUnion, const std::string& dateGed, int xrefLieu, int xrefNote = 0) {
    KLibRequeteUnion(Db(), false).SetXrefMainEventMariage(xrefUnion, Event(xrefUnion, 61, dateGed, xrefLieu, xrefNote));
  }

  // ---- Describing every record of the file ----
  std::vector<int> AllIds(const std::string& table) {
    std::vector<int> ids;
    KLibRequete(Db(), false).GetCodeIDs(ids, table, {});
    return ids;
  }
  static std::string List(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += std::to_string(id) + ",";
    return text;
  }
  static std::string Real(double value) { return std::to_string(value); }

  KLibFamilyRoundTripDescription Describe() {
    KLibFamilyRoundTripDescription d;
    for (int id : AllIds("Individus")) {
      KLibIndividu p(Db(), id, false);
      const std::string k = "person " + std::to_string(id) + " ";
      d[k + "created"] = p.GetDateCreation();
      d[k + "modified"] = p.GetDateModification();
      d[k + "sex"] = std::to_string(p.GetSexe());
      d[k + "first names"] = p.GetPrenoms();
      d[k + "first names UCD"] = p.GetPrenomsUCD();
      d[k + "sort name"] = p.GetNomTri();
      d[k + "names"] = p.StrNoms(false);
      d[k + "profession"] = p.GetProfession();
      d[k + "profession UCD"] = p.GetProfessionUCD();
      d[k + "father mother union"] = List({p.GetXrefPere(), p.GetXrefMere(), p.GetXrefUnionParents()});
      d[k + "main events"] = List({p.GetXrefMainEventNaissance(), p.GetXrefMainEventDeces()});
      d[k + "main sort keys"] = Real(p.GetMainEventNaissanceTri()) + " " + Real(p.GetMainEventDecesTri());
      d[k + "note"] = std::to_string(p.GetXrefNote());
      d[k + "flags"] = List({p.GetSansPosterite(), p.GetConfidentiel(), p.GetSignature(), p.GetFiliation()});
      std::vector<int> ids;
      p.GetXrefNoms(ids);
      d[k + "surname ids"] = List(ids);
      KLibRequeteProfession(Db(), false).GetProfessionsOfIndividu(ids, id);
      d[k + "profession ids"] = List(ids);
      p.GetUnionsIds(ids, true, true, false);
      d[k + "unions in user order"] = List(ids);
      p.GetXrefEnfants(ids, true);
      d[k + "children in user order"] = List(ids);
      p.GetXrefCouplesParents(ids, true);
      d[k + "parent couples"] = List(ids);
      for (int lien : ids) {
        KLibCoupleParents couple(Db(), lien);
        d[k + "couple " + std::to_string(lien)] =
            List({couple.GetXrefIndividu(), couple.GetXrefUnionParents(), couple.GetTypePere(), couple.GetTypeMere()}) +
            couple.GetSurchargePere() + "|" + couple.GetSurchargeMere();
      }
    }
    for (int id : AllIds("Unions")) {
      KLibUnion u(Db(), id);
      const std::string k = "union " + std::to_string(id) + " ";
      d[k + "created"] = u.GetDateCreation();
      d[k + "modified"] = u.GetDateModification();
      d[k + "spouses"] = List({u.GetXrefEpoux(), u.GetXrefEpouse()});
      d[k + "type"] = std::to_string(u.GetTypeUnion()) + " " + u.GetTypeSurcharge() + " " + u.StrTypeUnion();
      d[k + "main marriage"] = std::to_string(u.GetXrefMainEventMariage()) + " " + Real(u.GetMainEventMariageTri());
      d[k + "note"] = std::to_string(u.GetXrefNote());
      std::vector<int> ids;
      u.GetXrefEnfants(ids, true, false);
      d[k + "children in user order"] = List(ids);
      ids.clear();
      u.GetXrefEvenements(ids, eUnionEvenementsTous);
      d[k + "events"] = List(ids);
    }
    for (int id : AllIds("Evenements")) {
      KLibEvenement e(Db(), id);
      const std::string k = "event " + std::to_string(id) + " ";
      d[k + "created"] = e.GetDateCreation();
      d[k + "modified"] = e.GetDateModification();
      d[k + "type"] = std::to_string(e.GetEventType());
      d[k + "date"] = e.GetDateGed() + " " + Real(e.GetDateTri()) + " " + std::to_string(e.GetJourDeLAnnee());
      d[k + "place"] = std::to_string(e.GetXrefLieu());
      d[k + "owners"] = List({e.GetXrefIndividuProprio(), e.GetXrefUnionProprio()});
      d[k + "note"] = std::to_string(e.GetXrefNote());
      d[k + "title cause private"] = e.GetTitre() + "|" + e.GetCause() + "|" + std::to_string(e.GetPrivate());
    }
    for (int id : AllIds("Lieux")) {
      KLibLieu l(Db(), id);
      const std::string k = "place " + std::to_string(id) + " ";
      d[k + "texts"] = l.GetCodeLieu() + "|" + l.GetVille() + "|" + l.GetDepartement() + "|" + l.GetRegion() + "|" +
                       l.GetPays();
      d[k + "UCD"] = l.GetCodeLieuUCD() + "|" + l.GetVilleUCD() + "|" + l.GetDepartementUCD() + "|" +
                     l.GetRegionUCD() + "|" + l.GetPaysUCD();
      d[k + "note"] = std::to_string(l.GetXrefNote());
      d[k + "created"] = l.GetDateCreation();
    }
    for (int id : AllIds("Notes")) {
      KLibNote n(Db(), id);
      const std::string k = "note " + std::to_string(id) + " ";
      d[k + "plain"] = n.GetNotePlain();
      d[k + "rtf"] = n.GetNoteRTF();
      d[k + "private"] = std::to_string(n.GetPrivate());
      d[k + "dates"] = n.GetDateCreation() + " " + n.GetDateModification();
    }
    for (int id : AllIds("Noms")) {
      KLibNom n(Db(), id);
      d["surname " + std::to_string(id)] = n.GetNom() + "|" + n.GetNomTri();
    }
    for (int id : AllIds("Professions")) {
      KLibProfession p(Db(), id);
      d["profession " + std::to_string(id)] = p.GetProfession() + "|" + p.GetProfessionUCD();
    }
    return d;
  }

  std::string mPath;
  KLibTestSession mTestSession;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
};

TEST_F(KLibFamilyRoundTripTest, ThreeGenerationsAreReadBackExactly) {
  // Places, two of them shared by several events; professions of the dictionary.
  const int lyon = Place("Lyon", "Rhône", "69123");
  const int paris = Place("Paris", "Seine", "75056");
  {
    KLibLieu lieu(Db(), paris);
    lieu.SetXrefNote(Note("Paroisse Saint-Sulpice", false));
    ASSERT_TRUE(lieu.SaveLieu(false));
  }
  for (const char* name : {"Meunier", "Forgeron"}) {
    KLibProfession profession(Db(), 0);
    profession.SetProfession(name);
    ASSERT_TRUE(profession.Save());
  }

  // First generation.
  const int grandFather = Person(eSexeMasculin, "Pierre \"Jean\"", "MARTIN", "Meunier", Note("Meunier du moulin d'en bas", false));
  const int grandMother = Person(eSexeFeminin, "Anne Marie", "DURAND", "");
  Birth(grandFather, "ABT 1825", lyon);
  Birth(grandMother, "14 FEB 1828", lyon);
  const int death = Event(grandFather, 12, "1 JAN 1890", paris);
  ASSERT_TRUE(KLibRequeteIndividu(Db(), false).SetXrefMainEventDeces(grandFather, death));
  const int firstUnion = Union(grandFather, grandMother, eTypeUnionMariage, "", Note("Contrat chez maître Roux", true));
  Marriage(firstUnion, "12 MAY 1850", lyon, Note("Témoins : les deux frères", false, true));

  // Second generation: three children in an order of the user's own.
  const int louis = Person(eSexeMasculin, "Louis", "MARTIN", "Forgeron");
  const int claire = Person(eSexeFeminin, "Claire", "MARTIN", "");
  const int xavier = Person(eSexeMasculin, "Xavier", "MARTIN", "");  // no birth date
  Birth(louis, "3 MAR 1852", lyon);
  Birth(claire, "BET 1855 AND 1856", lyon);
  KLibRequeteIndividu requete(Db(), false);
  for (int child : {louis, claire, xavier}) requete.SetParents(child, grandFather, grandMother, 0, 0);
  std::vector<int> ordre = {xavier, claire, louis};
  requete.ChangeOrdreEnfants(ordre);

  // Louis's two unions, the later one first in the user's order.
  const int jeanne = Person(eSexeFeminin, "Jeanne", "DUBOIS", "");
  const int rose = Person(eSexeFeminin, "Rose", "LEBLANC", "");
  const int secondUnion = Union(louis, jeanne, eTypeUnionMariage, "");
  const int thirdUnion = Union(louis, rose, eTypeUnionAutre, "Union coutumière");
  Marriage(secondUnion, "20 JUN 1875", paris);
  Marriage(thirdUnion, "1880", lyon);
  ordre = {thirdUnion, secondUnion};
  requete.ChangeOrdreUnions(ordre);

  // Third generation.
  const int louise = Person(eSexeFeminin, "Louise", "MARTIN", "", Note("Née coiffée", true));
  const int paul = Person(eSexeMasculin, "Paul", "MARTIN", "Forgeron");
  const int jacques = Person(eSexeMasculin, "Jacques", "MARTIN", "");
  Birth(louise, "2 APR 1876", paris);
  Birth(paul, "17 AUG 1878", paris);
  Birth(jacques, "5 NOV 1881", lyon);
  requete.SetParents(louise, louis, jeanne, 0, 0);
  requete.SetParents(paul, louis, jeanne, 0, 0);
  requete.SetParents(jacques, louis, rose, 0, 0);
  ordre = {paul, louise};
  requete.ChangeOrdreEnfants(ordre);
  // Jacques is also raised by his grandparents: a second parent couple, adoptive.
  requete.SetParents(jacques, grandFather, grandMother, 1, 0);
  KLibRequeteCoupleParents(Db(), false).SetTypeParent(jacques, grandFather, eParentAdoptif, "");
  KLibRequeteCoupleParents(Db(), false).SetTypeParent(jacques, grandMother, eParentAutre, " Grand-mère tutrice ");

  const KLibFamilyRoundTripDescription before = Describe();
  Reopen();
  const KLibFamilyRoundTripDescription after = Describe();

  // Every record and field, read back exactly.
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [key, value] : before) {
    auto found = after.find(key);
    ASSERT_NE(found, after.end()) << key;
    EXPECT_EQ(found->second, value) << key;
  }

  // And the values the family was built with.
  KLibIndividu pierre(Db(), grandFather, false);
  EXPECT_EQ(pierre.GetPrenoms(), "Pierre \"Jean\"");
  EXPECT_EQ(pierre.GetSexe(), eSexeMasculin);
  EXPECT_EQ(pierre.GetProfession(), "Meunier");
  EXPECT_EQ(pierre.GetNote()->GetTexte(), "Meunier du moulin d'en bas");
  std::vector<int> ids;
  KLibRequeteProfession(Db(), false).GetProfessionsOfIndividu(ids, grandFather);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(KLibProfession(Db(), ids[0]).GetProfession(), "Meunier");
  pierre.GetXrefNoms(ids);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(KLibNom(Db(), ids[0]).GetNom(), "MARTIN");
  ASSERT_NE(pierre.GetMainEventNaissance(), nullptr);
  EXPECT_EQ(pierre.GetMainEventNaissance()->GetDateGed(), "ABT 1825");
  ASSERT_NE(pierre.GetMainEventDeces(), nullptr);
  EXPECT_EQ(pierre.GetMainEventDeces()->GetCodeId(), death);
  EXPECT_EQ(KLibLieu(Db(), pierre.GetMainEventDeces()->GetXrefLieu()).GetVille(), "Paris");

  KLibUnion premiere(Db(), firstUnion);
  EXPECT_EQ(premiere.GetXrefEpoux(), grandFather);
  EXPECT_EQ(premiere.GetXrefEpouse(), grandMother);
  ASSERT_NE(premiere.GetMainEventMariage(), nullptr);
  EXPECT_EQ(premiere.GetMainEventMariage()->GetDateGed(), "12 MAY 1850");
  EXPECT_EQ(premiere.GetMainEventMariage()->GetXrefLieu(), lyon);
  EXPECT_TRUE(premiere.GetMainEventMariage()->GetNote()->GetPrivate());
  EXPECT_TRUE(premiere.GetNote()->HasRtf());
  EXPECT_EQ(premiere.GetNote()->GetNotePlain(), "Contrat chez maître Roux");
  premiere.GetXrefEnfants(ids, true, false);
  EXPECT_THAT(ids, ElementsAre(xavier, claire, jacques, louis));  // Jacques has no stored place
  premiere.GetXrefEnfants(ids, false, false);
  EXPECT_THAT(ids, ElementsAre(louis, claire, jacques, xavier));  // by birth, the undated last

  KLibIndividu louisRecord(Db(), louis, false);
  louisRecord.GetUnionsIds(ids, true, false, false);
  EXPECT_THAT(ids, ElementsAre(thirdUnion, secondUnion));
  louisRecord.GetUnionsIds(ids, false, false, false);
  EXPECT_THAT(ids, ElementsAre(secondUnion, thirdUnion));
  EXPECT_EQ(KLibUnion(Db(), thirdUnion).StrTypeUnion(), "Union coutumière");
  louisRecord.GetXrefEnfants(ids, true);
  EXPECT_THAT(ids, ElementsAre(paul, louise, jacques));
  louisRecord.GetXrefConjoints(ids);
  EXPECT_THAT(ids, ElementsAre(rose, jeanne));

  KLibIndividu louiseRecord(Db(), louise, false);
  EXPECT_THAT(std::vector<int>({louiseRecord.GetXrefPere(), louiseRecord.GetXrefMere()}), ElementsAre(louis, jeanne));
  EXPECT_EQ(louiseRecord.GetNote()->GetNotePlain(), "Née coiffée");
  EXPECT_TRUE(louiseRecord.GetNote()->HasRtf());
  ASSERT_NE(louiseRecord.GetMainEventNaissance(), nullptr);
  EXPECT_EQ(louiseRecord.GetMainEventNaissance()->GetXrefLieu(), paris);

  KLibIndividu jacquesRecord(Db(), jacques, false);
  EXPECT_EQ(jacquesRecord.GetXrefUnionParents(), thirdUnion);
  jacquesRecord.GetXrefCouplesParents(ids, true);
  ASSERT_EQ(ids.size(), 2u);
  KLibCoupleParents adoption(Db(), ids[1]);
  EXPECT_EQ(adoption.GetXrefUnionParents(), firstUnion);
  EXPECT_EQ(adoption.GetTypePere(), eParentAdoptif);
  EXPECT_EQ(adoption.GetTypeMere(), eParentAutre);
  EXPECT_EQ(adoption.GetSurchargeMere(), "Grand-mère tutrice");
  EXPECT_EQ(adoption.StrMere(), "Grand-mère tutrice");

  // The two shared places.
  EXPECT_EQ(KLibLieu(Db(), paris).GetNote()->GetTexte(), "Paroisse Saint-Sulpice");
  EXPECT_EQ(KLibLieu(Db(), lyon).GetDepartement(), "Rhône");
  EXPECT_EQ(KLibRequete(Db(), false).Count("Lieux"), 2);
}
