// The texts an event gives of itself (type name and title, symbols and abbreviations, date,
// weekday, time, one-line text, research state, timeline key) and the written dates of
// documents, in English and in French. Dates are written day first.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibSQLFunctions.h"
#include "dates/KLibDate.h"
#include "model/KLibEvenement.h"
#include "model/KLibLieu.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "sqlite/SQLiteStatement.h"

class KLibEvenementTextesTest : public ::testing::Test {
 protected:
  // A session in the language and a new family database in memory; day-first dates.
  void Open(const std::string& language) {
    mTestSession = std::make_unique<KLibTestSession>(language);
    mSavedOrder = GetOrdreDate(Session());
    SetOrder(kOrdreDateDayFirst);
    mConnection = KLibDatabaseFiler::CreateMemoryDB(Session());
    ASSERT_NE(mConnection, nullptr);
    RegisterSQLFunctions(mConnection->GetDatabaseHandle(), kSQLMatchModesDefault);
  }
  void TearDown() override {
    if (mConnection) mConnection->CloseDatabase();
    mConnection.reset();
    if (mTestSession) SetOrder(mSavedOrder);
  }
  void SetOrder(int order) {
    mTestSession->GetPrefs()->SetPreferenceInt(order, "kPrefsOrdreDates");
    InitDateWithOrder(Session());
  }
  KLibSession* Session() const { return mTestSession->GetSession(); }
  KLibDatabaseFiler* Db() const { return mConnection.get(); }
  std::string Loc(const std::string& key) const { return Session()->GetLocalizedString(key); }
  std::string TypeName(int type, bool capitale) const { return StrTypeEvenement(Session(), type, capitale); }

  // An event of a new person (of a new union for a union type), saved unless asked.
  std::shared_ptr<KLibEvenement> Event(EKLibTypeEvenements type, const std::string& dateGed = "", bool save = true) {
    auto event = std::make_shared<KLibEvenement>(Db(), 0);
    event->SetEventType(type);
    SQLiteStatement statement(Db());
    if (KLibEvenementFields::IsUnionEvent(type)) {
      statement.SqlStatement("INSERT INTO Unions ( TypeUnion ) VALUES ( 0 )");
      event->SetXrefUnionProprio(statement.FirstValueInt("SELECT last_insert_rowid()", 0));
    } else {
      statement.SqlStatement("INSERT INTO Individus ( Sexe, NomTri ) VALUES ( 109, 'X' )");
      event->SetXrefIndividuProprio(statement.FirstValueInt("SELECT last_insert_rowid()", 0));
    }
    event->SetDateGed(dateGed);
    if (save) {
      EXPECT_TRUE(event->Save());
    }
    return event;
  }

  std::unique_ptr<KLibTestSession> mTestSession;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
  int mSavedOrder = 0;
};

struct KLibEvenementTextesDateCase {
  const char* dateGed;
  int format;
  const char* expected;
};

TEST_F(KLibEvenementTextesTest, WrittenDatesInEnglish) {
  Open("en");
  const KLibEvenementTextesDateCase cases[] = {
      {"1 MAR 1900", 7, "on 1st March 1900"},
      {"1 MAR 1900", 5, "on Thursday 1st March 1900"},
      {"3 MAR 1900", 7, "on 3 March 1900"},
      {"1 MAR 1900", 3, "on 1.3.1900"},  // not a text format: no ordinal
      {"MAR 1900", 7, "in March 1900"},
      {"1900", 7, "in 1900"},
      {"CAL 1900", 7, "in 1900"},  // a calculated date reads as a plain one
      {"3 MAR 1900", 9, "in 1900"},  // format 9 never has day wording
      {"BET 1900 AND 1910", 9, "between 1900 and 1910"},
      {"BET 1 JAN 1900 AND 3 FEB 1900", 7, "between 1st January 1900 and 3 February 1900"},
      {"BET 3 JAN 1900 AND 1 FEB 1900", 8, "between 3 Jan 1900 and 1st Feb 1900"},
      {"AFT 3 MAR 1900", 8, "after 3 Mar 1900"},
      {"AFT 1 MAR 1900", 8, "after 1st Mar 1900"},
      {"ABT MAR 1900", 3, "about 3.1900"},
      {"BEF 1900", 7, "before 1900"},
      {"EST 1900", 7, "estimated 1900"},  // as the formatter writes it
      {"FROM 1900 TO 1910", 7, "from 1900 to 1910"},
  };
  for (const KLibEvenementTextesDateCase& c : cases)
    EXPECT_EQ(Event(kEvtBIRT, c.dateGed)->DateRedigee(c.format, false), c.expected)
        << c.dateGed << ", format " << c.format;
  EXPECT_EQ(Event(kEvtBIRT)->DateRedigee(7, false), "");
  EXPECT_EQ(Event(kFactEDUC, "3 MAR 1900")->DateRedigee(7, false), "");  // a fact
}

TEST_F(KLibEvenementTextesTest, WrittenDatesInFrench) {
  Open("fr");
  const KLibEvenementTextesDateCase cases[] = {
      {"1 MAR 1900", 7, "le 1er mars 1900"},
      {"3 MAR 1900", 5, "le samedi 3 mars 1900"},
      {"MAR 1900", 7, "en mars 1900"},
      {"1900", 9, "en 1900"},
      {"BET 1 JAN 1900 AND 3 FEB 1900", 7, "entre le 1er janvier 1900 et le 3 février 1900"},
      {"BET 1900 AND 1910", 9, "entre 1900 et 1910"},
      {"AFT 3 MAR 1900", 8, "après le 3 mars 1900"},
      {"AFT 1 MAR 1900", 7, "après le 1er mars 1900"},
      {"BEF 1900", 7, "avant 1900"},
      {"ABT 3 MAR 1900", 7, "vers le 3 mars 1900"},
      {"ABT MAR 1900", 7, "vers mars 1900"},
  };
  for (const KLibEvenementTextesDateCase& c : cases)
    EXPECT_EQ(Event(kEvtDEAT, c.dateGed)->DateRedigee(c.format, false), c.expected)
        << c.dateGed << ", format " << c.format;
}

TEST_F(KLibEvenementTextesTest, TitlesTypeNamesAndKeys) {
  Open("en");
  const auto bapteme = Event(kEvtCHR, "1900");
  EXPECT_EQ(bapteme->StrTitre(false), TypeName(kEvtCHR, false));
  EXPECT_EQ(bapteme->StrTitre(true), TypeName(kEvtCHR, true));
  EXPECT_EQ(bapteme->StrTitreEtType(true), TypeName(kEvtCHR, true));
  EXPECT_EQ(bapteme->GetEventTypeUniqueKey(), "8-" + TypeName(kEvtCHR, true));

  bapteme->SetTitre("private baptism");
  EXPECT_EQ(bapteme->StrTitre(false), "private baptism");
  EXPECT_EQ(bapteme->StrTitre(true), "Private baptism");
  EXPECT_EQ(bapteme->StrTitreEtType(true), TypeName(kEvtCHR, true) + " (private baptism)");
  EXPECT_EQ(bapteme->StrTitreEtType(false), "private baptism (" + TypeName(kEvtCHR, true) + ")");
  EXPECT_EQ(bapteme->GetEventTypeUniqueKey(), "8-private baptism");
  EXPECT_EQ(KLibEvenementFields::MakeEventTypeUniqueKey(61, ""), "61");

  EXPECT_EQ(bapteme->StrUtilisationMedia(), Loc("KVLOC_MEDIA_UTILISATION_EVENT"));
  EXPECT_EQ(Event(kFactFACT)->StrUtilisationMedia(), Loc("KVLOC_MEDIA_UTILISATION_RUB_PERSO"));

  const struct {
    EKLibEventRechercheActe state;
    const char* key;
  } states[] = {{kRechercheActeNePasRechercher, "KVLOC_EVENEMENT_RECHERCHER_ACTE_NON"},
                {kRechercheActeARechercher, "KVLOC_EVENEMENT_RECHERCHER_ACTE_OUI"},
                {kRechercheActeIntrouvable, "KVLOC_EVENEMENT_ACTE_INTROUVABLE"},
                {kRechercheActeEnCours, "KVLOC_EVENEMENT_ACTE_EN_COURS"}};
  for (const auto& state : states) {
    bapteme->SetRechercheActe(state.state);
    EXPECT_EQ(bapteme->StrRechercheActe(), Loc(state.key));
    EXPECT_NE(bapteme->StrRechercheActe(), "");
  }
  bapteme->SetRechercheActe(static_cast<EKLibEventRechercheActe>(7));
  EXPECT_EQ(bapteme->StrRechercheActe(), "");
}

TEST_F(KLibEvenementTextesTest, SymbolsByStyle) {
  Open("en");
  struct Case {
    EKLibTypeEvenements type;
    int style;
    std::string expected;  // a text beginning with KVLOC_ is a key of the common table
  };
  const Case cases[] = {
      {kEvtBIRT, 2, "°"},
      {kEvtBIRT, 7, "°"},
      {kEvtBIRT, 8, "&ordm;"},
      {kEvtBIRT, 5, "KVLOC_ABREVIATION_NAISSANCE"},
      {kEvtBIRT, 3, ""},
      {kEvtBIRT, 9, ""},
      {kEvtBURI, 4, "(†)"},
      {kEvtBURI, 7, "[]"},
      {kEvtCHR, 2, "KVLOC_SYMBOLE_BAPTEME"},
      {kEvtCHR, 6, "~~"},
      {kEvtDEAT, 6, "+"},
      {kEvtDEAT, 8, "&dagger;"},
      {kEvtMARC, 6, "KVLOC_SYMBOLE_MARIAGE_CONTRAT"},
      {kEvtMARR, 2, "KVLOC_SYMBOLE_MARIAGE_CIVIL"},
      {kEvtMARR, 6, "oo"},
      {kEvtMARRELI, 7, "ooR"},
      {kEvtMARRELI, 5, "KVLOC_ABREVIATION_MARIAGE_RELIGIEUX"},
      {kEvtOtherUnion, 8, "KVLOC_SYMBOLE_MAIN_EVENT_UNION"},
      {kEvtDIV, 4, "•"},
      {kEvtDIV, 7, "•"},
      {kEvtDIV, 5, "•"},
      {kEvtDIV, 2, ""},
      {kEvtDIV, 6, ""},
      {kEvtDIV, 8, ""},
      {kEvtDIV, 1, ""},
  };
  for (const Case& c : cases) {
    const std::string expected = c.expected.rfind("KVLOC_", 0) == 0 ? Loc(c.expected) : c.expected;
    EXPECT_EQ(Event(c.type, "", false)->StrSymbole(c.style), expected) << "type " << c.type << ", style " << c.style;
  }
  const auto naissance = Event(kEvtBIRT, "", false);
  EXPECT_EQ(naissance->StrSymbole(0), TypeName(kEvtBIRT, true) + Loc("KVLOC_ABREVIATION_EVENT_2PTS"));
  EXPECT_EQ(naissance->StrSymbole(1), Loc("KVLOC_ABREVIATION_NAISSANCE") + Loc("KVLOC_ABREVIATION_EVENT_2PTS"));
  EXPECT_EQ(naissance->StrAbreviation(true), Loc("KVLOC_ABREVIATION_NAISSANCE"));
  EXPECT_EQ(Event(kEvtDIV, "", false)->StrAbreviation(false), "");
}

TEST_F(KLibEvenementTextesTest, DateTimeAndEventTexts) {
  Open("en");
  // A saved birth without date: the symbol and its blank; an unsaved event: nothing.
  EXPECT_EQ(Event(kEvtBIRT)->StrDate(7, true, false, 4), "° ");
  EXPECT_EQ(Event(kEvtBIRT, "3 MAR 1900", false)->StrDate(7, true, false, 4), "");
  EXPECT_EQ(Event(kEvtBIRT, "3 MAR 1900", false)->StrEvenement(7, true, false, 4, 2, false), "");

  const auto naissance = Event(kEvtBIRT, "3 MAR 1900");
  EXPECT_EQ(naissance->StrDate(7, true, false, 3), "3 March 1900");
  EXPECT_EQ(naissance->StrDate(7, true, false, 2), "° 3 March 1900");
  EXPECT_EQ(naissance->StrDateSlashUnChiffre(), "3/3/1900");
  EXPECT_EQ(naissance->StrSymboleAnnee(), "1900");
  EXPECT_EQ(naissance->StrJourSemaine(false), "Saturday");
  EXPECT_EQ(naissance->StrJourSemaine(true), "(Saturday)");
  EXPECT_EQ(Event(kEvtBIRT, "MAR 1900")->StrJourSemaine(true), "");
  EXPECT_EQ(Event(kEvtDEAT, "ABT 1900")->StrSymboleAnnee(), "~ 1900");

  // The one-line text: date and place, the symbol in front.
  KLibLieu lieu(Db());
  lieu.SetVille("Paris");
  ASSERT_TRUE(lieu.SaveLieu(false));
  EXPECT_EQ(naissance->StrEvenement(7, true, false, 4, 3, false), "3 March 1900");
  naissance->SetXrefLieu(lieu.GetCodeId());
  EXPECT_EQ(naissance->StrEvenement(7, true, false, 4, 3, false), "3 March 1900 - Paris");
  EXPECT_EQ(naissance->StrEvenement(7, true, false, 4, 0, false),
            TypeName(kEvtBIRT, true) + Loc("KVLOC_ABREVIATION_EVENT_2PTS") + " 3 March 1900 - Paris");
  const auto sansDate = Event(kEvtBIRT);
  EXPECT_EQ(sansDate->StrEvenement(7, true, false, 4, 2, false), "° ");
  sansDate->SetXrefLieu(lieu.GetCodeId());
  EXPECT_EQ(sansDate->StrEvenement(7, true, false, 4, 3, false), "Paris");

  // The time alone, in the standard time form.
  naissance->SetTimeGed("14:30");
  EXPECT_EQ(naissance->StrHeure(), "14:30");
  naissance->SetTimeGed("");
  EXPECT_EQ(naissance->StrHeure(), "");
  naissance->SetTimeGed("midi");
  EXPECT_EQ(naissance->StrHeure(), "");
}

TEST_F(KLibEvenementTextesTest, TextsInFrench) {
  Open("fr");
  const auto naissance = Event(kEvtBIRT, "1 MAR 1900");
  EXPECT_EQ(naissance->StrDate(7, true, false, 3), "1er mars 1900");
  EXPECT_EQ(naissance->StrJourSemaine(true), "(jeudi)");
  EXPECT_EQ(naissance->StrSymbole(0), naissance->StrTitre(true) + " :");
  naissance->SetRechercheActe(kRechercheActeARechercher);
  EXPECT_EQ(naissance->StrRechercheActe(), "Acte à rechercher");
  EXPECT_EQ(Event(kEvtMARR, "", false)->StrSymbole(2), "x");
}
