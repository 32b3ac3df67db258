// The persons an event names: its owners or the persons sharing it (with the limit on their
// number), the detail of a media use, and the tooltip of the event seen from a person.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibEvenementTestSupport.h"
#include "model/KLibIndividu.h"
#include "model/KLibNote.h"
#include "session/KLibStringFormat.h"

class KLibEvenementPersonnesTest : public KLibEvenementFileTest {
 protected:
  // A saved person with first names and a surname.
  int Named(const std::string& prenoms, const std::string& nom, int sexe = 'm') {
    KLibIndividu individu(Db(), 0);
    individu.SetSexe(static_cast<EKLibSexe>(sexe));
    individu.SetPrenoms(prenoms);
    EXPECT_TRUE(individu.Save());
    individu.SetNomsFromString(nom);  // the surname links need the person's row
    return individu.GetCodeId();
  }
  std::string Label(int xrefIndividu) { return KLibIndividu(Db(), xrefIndividu).StrNomPrenoms(); }
  std::string LabelWithDates(int xrefIndividu) { return KLibIndividu(Db(), xrefIndividu).StrNomPrenomsAvecDates(); }
  // An event of the first person shared with all the persons, read back from the file.
  std::shared_ptr<KLibEvenement> Shared(const std::vector<int>& persons) {
    const auto event = AddEvent(persons.front(), kEvtRESI, "1900");
    Exec("UPDATE Evenements SET Shared = 1 WHERE CodeID = " + std::to_string(event->GetCodeId()));
    for (int person : persons) AddLink(event->GetCodeId(), person, 114);
    return std::make_shared<KLibEvenement>(Db(), event->GetCodeId());
  }
  // Persons with distinct names, in name order.
  std::vector<int> Persons(int count) {
    std::vector<int> persons;
    for (int i = 0; i < count; ++i) persons.push_back(Named("Jean", std::string("Nom") + static_cast<char>('A' + i)));
    return persons;
  }
  std::string Joined(const std::vector<int>& persons, size_t count, bool withDates) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
      text += (i == 0 ? "" : " & ") + (withDates ? LabelWithDates(persons[i]) : Label(persons[i]));
    return text;
  }
};

TEST_F(KLibEvenementPersonnesTest, OwnersAndSharingPersons) {
  const std::vector<int> cinq = Persons(5);
  ASSERT_NE(Label(cinq[0]), "");
  ASSERT_NE(Label(cinq[0]), Label(cinq[1]));
  const auto partage = Shared(cinq);
  ASSERT_TRUE(partage->IsSharedEvent());

  // Three names at most: two of them, then the count of the three others.
  const std::string autres = StringWithFormat(Loc("KVLOC_SHARED_NB_AUTRES_REDAC"), 3);
  ASSERT_NE(autres, "");
  struct Case {
    int maxNoms;
    std::string expected;
  };
  const Case cases[] = {
      {3, Joined(cinq, 2, true) + " & " + autres},
      {2, Joined(cinq, 1, true) + " & " + StringWithFormat(Loc("KVLOC_SHARED_NB_AUTRES_REDAC"), 4)},
      {1, Joined(cinq, 5, true)},  // a limit below 2 is no limit
      {0, Joined(cinq, 5, true)},
      {5, Joined(cinq, 5, true)},  // as many names as persons: every name
  };
  for (const Case& c : cases) EXPECT_EQ(partage->StrPartage(false, c.maxNoms), c.expected) << c.maxNoms;
  EXPECT_EQ(partage->StrProprietaires(false, false, 0), Joined(cinq, 5, false));
  EXPECT_EQ(partage->StrProprietaires(true, false, 0).find(KLibIndividu(Db(), cinq[0]).StrNomPrenomsOrdreNP()), 0u);

  // A person's own event gives its owner; a union event the husband, " & " and the wife.
  const int seul = Named("Paul", "Seul");
  EXPECT_EQ(AddEvent(seul, kEvtBIRT, "1900")->StrProprietaires(false, true, 0), LabelWithDates(seul));
  EXPECT_EQ(AddEvent(seul, kEvtBIRT, "1900")->StrProprietaires(true, true, 0),
            KLibIndividu(Db(), seul).StrNomPrenomsDatesCourtes());
  const int epouse = Named("Anne", "Epouse", 'f');
  const int couple = AddUnion(seul, epouse);
  EXPECT_EQ(AddEvent(couple, kEvtMARR, "1920")->StrProprietaires(false, false, 0),
            Label(seul) + " & " + Label(epouse));
}

TEST_F(KLibEvenementPersonnesTest, DetailOfAMediaUse) {
  const std::vector<int> dix = Persons(10);
  // Nine names at most; " & ..." when a tenth person follows.
  const auto neuf = Shared(std::vector<int>(dix.begin(), dix.begin() + 9));
  EXPECT_EQ(neuf->StrUtilisationMediaDetail(), neuf->StrTitreEtType(false) + " - " + Joined(dix, 9, true));
  const auto tous = Shared(dix);
  EXPECT_EQ(tous->StrUtilisationMediaDetail(), tous->StrTitreEtType(false) + " - " + Joined(dix, 9, true) + " & ...");

  const int seul = Named("Paul", "Seul");
  const auto naissance = AddEvent(seul, kEvtBIRT, "1900");
  EXPECT_EQ(naissance->StrUtilisationMediaDetail(), naissance->StrTitreEtType(false) + " - " + LabelWithDates(seul));
}

TEST_F(KLibEvenementPersonnesTest, TooltipSeenFromAPerson) {
  const int mari = Named("Paul", "Mari");
  const int femme = Named("Anne", "Femme", 'f');
  const int couple = AddUnion(mari, femme);
  const auto mariage = AddEvent(couple, kEvtMARR, "3 MAR 1920");
  KLibIndividu elle(Db(), femme);
  KLibIndividu lui(Db(), 0);
  lui.LoadPartiel(mari);
  const std::string ligneUnion = StringWithFormat(Loc("KVLOC_EVENEMENT_TOOLTIP_UNION_AVEC"), elle.GetNumeroUnion(couple),
                                                  lui.StrNomPrenomsEtDates(0, false, true, false).c_str());
  ASSERT_NE(lui.StrNomPrenomsEtDates(0, false, true, false), "");
  EXPECT_EQ(mariage->StrTooltip(femme), ligneUnion + "\n" + mariage->StrTitreEtType(false) + "\n" +
                                            mariage->StrDate(7, true, false, 3));

  // A fact with its cause and a note: the note under its heading, shortened.
  auto fait = AddEvent(mari, kFactFACT, "");
  fait->SetTitre("Service militaire");
  fait->SetCause("Conscription");
  KLibNote note(Db(), 0);
  note.SetNotePlain(std::string(300, 'x'));
  ASSERT_TRUE(note.Save());
  fait->SetXrefNote(note.GetCodeId());
  ASSERT_TRUE(fait->Save());
  const auto relu = std::make_shared<KLibEvenement>(Db(), fait->GetCodeId());
  EXPECT_EQ(relu->StrTooltip(mari), relu->StrTitreEtType(false) + "\nConscription\n\n" +
                                        Loc("KVLOC_EVENEMENT_TOOLTIP_NOTE") + "\n" + std::string(255, 'x') + "...");
  // An event without date, place or note: its title and type alone.
  const auto nue = AddEvent(mari, kEvtBIRT, "");
  EXPECT_EQ(nue->StrTooltip(mari), nue->StrTitreEtType(false));
}
