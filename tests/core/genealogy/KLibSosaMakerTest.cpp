// The Sosa numbering of a family file: full and partial runs over pedigrees written straight
// into a family database in memory (implex at equal and at different generations, a loop in
// the ancestry, numbers beyond 64 bits), stopping and restarting a run (also from another
// thread, without timing), the root setting, and the readers of the numbering.

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "../queries/KLibFamilyTestSupport.h"
#include "genealogy/KLibSosaMaker.h"
#include "model/KLibIndividu.h"
#include "model/KLibNumerosSosa.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequetePreference.h"
#include "session/KLibLog.h"

// Captures what is logged under one category while it lives.
class KLibSosaMakerTestLog {
 public:
  explicit KLibSosaMakerTestLog(const char* category) : mCategory(category), mFile(std::tmpfile()) {
    SetLogCategoryFile(mCategory, mFile);
  }
  ~KLibSosaMakerTestLog() {
    RemoveLogCategoryFile(mCategory);
    if (mFile != nullptr) std::fclose(mFile);
  }
  KLibSosaMakerTestLog(const KLibSosaMakerTestLog&) = delete;
  KLibSosaMakerTestLog& operator=(const KLibSosaMakerTestLog&) = delete;
  std::string Text() {
    std::string text;
    if (mFile == nullptr) return text;
    std::fflush(mFile);
    std::rewind(mFile);
    char buffer[512];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, mFile)) > 0) text.append(buffer, read);
    return text;
  }

 private:
  std::string mCategory;
  FILE* mFile;
};

class KLibSosaMakerTest : public KLibFamilyFileTest {
 protected:
  using Row = std::tuple<std::string, int, bool>;  // number, generation, multiple

  int Homme() { return AddPerson('m'); }
  int Femme() { return AddPerson('f'); }
  // Main parents written straight into the person's row (0: none).
  void Parents(int enfant, int pere, int mere) {
    SQLiteStatement statement(Db());
    statement.Sql("UPDATE Individus SET XrefPere = ?, XrefMere = ? WHERE CodeID = ?");
    BindXref(statement, 1, pere);
    BindXref(statement, 2, mere);
    statement.BindInt(3, enfant);
    statement.ExecuteAndFinalize();
  }
  // The person's row of the numbering; ("none", 0, false) without one.
  Row RowOf(int person) {
    SQLiteStatement statement(Db());
    statement.Sql("SELECT SosaNumStr, Generation, Multiple FROM NumerosSosa WHERE XrefIndividu = ?");
    statement.BindInt(1, person);
    Row row("none", 0, false);
    if (statement.FetchRow())
      row = Row(statement.GetColumnString(0), statement.GetColumnInt(1), statement.GetColumnInt(2) != 0);
    statement.Finalize();
    return row;
  }
  int Rows() { return Int("SELECT count(*) FROM NumerosSosa"); }
  int Num1Sosa() { return Int("SELECT ifnull((SELECT Value FROM Informations WHERE Key = 'Num1Sosa'), -1)"); }
  void SetNum1Sosa(int root) { ASSERT_TRUE(KLibRequetePreference(Db(), false).SetValue("Num1Sosa", root)); }
  static std::vector<std::string> Texts(const std::vector<KLibSosaValue>& values) {
    std::vector<std::string> texts;
    for (const KLibSosaValue& value : values) texts.push_back(value.ToString());
    return texts;
  }

  // A root with both parents and four grandparents: r, f 2, m 3, ff 4, fm 5, mf 6, mm 7.
  struct Pedigree {
    int r, f, m, ff, fm, mf, mm;
  };
  Pedigree Build() {
    Pedigree p{Homme(), Homme(), Femme(), Homme(), Femme(), Homme(), Femme()};
    Parents(p.r, p.f, p.m);
    Parents(p.f, p.ff, p.fm);
    Parents(p.m, p.mf, p.mm);
    return p;
  }
};

TEST_F(KLibSosaMakerTest, RootWithoutParentsAndRootZero) {
  const int root = Femme();
  KLibSosaMaker maker(Db(), 0);
  maker.CalculSosaWithDeCujusID(root);
  EXPECT_EQ(Rows(), 1);
  // The root is 1 whatever its sex.
  EXPECT_EQ(RowOf(root), Row("1", 1, false));
  EXPECT_EQ(Num1Sosa(), root);
  EXPECT_EQ(maker.GetDeCujusID(), root);
  EXPECT_EQ(Int("SELECT XrefDeCujus FROM NumerosSosa"), root);

  maker.CalculSosaWithDeCujusID(0);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(Num1Sosa(), 0);
}

TEST_F(KLibSosaMakerTest, FullRunNumbersFathersAndMothers) {
  const Pedigree p = Build();
  KLibSosaMaker maker(Db(), 0);
  maker.CalculSosaWithDeCujusID(p.r);
  EXPECT_EQ(Rows(), 7);
  EXPECT_EQ(RowOf(p.f), Row("2", 2, false));
  EXPECT_EQ(RowOf(p.m), Row("3", 2, false));
  EXPECT_EQ(RowOf(p.fm), Row("5", 3, false));
  EXPECT_EQ(RowOf(p.mm), Row("7", 3, false));
  EXPECT_EQ(maker.GetNombrePasses(), 7);
  EXPECT_EQ(maker.GetNumeroSosa(p.mf), std::make_pair(false, std::string("6")));

  // A new root renumbers from scratch: the former root's other ancestors lose their rows.
  maker.CalculSosaWithDeCujusID(p.m);
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(RowOf(p.m), Row("1", 1, false));
  EXPECT_EQ(RowOf(p.mm), Row("3", 2, false));
  EXPECT_EQ(RowOf(p.f), Row("none", 0, false));
  EXPECT_EQ(Num1Sosa(), p.m);
}

TEST_F(KLibSosaMakerTest, MaximumGenerationLimitsTheWalk) {
  const Pedigree p = Build();
  KLibSosaMaker maker(Db(), 2);
  maker.CalculSosaWithDeCujusID(p.r);
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(RowOf(p.ff), Row("none", 0, false));
}

TEST_F(KLibSosaMakerTest, ImplexAtEqualGenerationKeepsTheFathersSide) {
  // The root's father and mother have the same father g, whose father is h.
  const int r = Homme(), f = Homme(), m = Femme(), g = Homme(), h = Homme();
  Parents(r, f, m);
  Parents(f, g, 0);
  Parents(m, g, 0);
  Parents(g, h, 0);
  KLibSosaMaker maker(Db(), 0);
  maker.CalculSosaWithDeCujusID(r);
  EXPECT_EQ(RowOf(g), Row("4", 3, true));
  EXPECT_EQ(RowOf(h), Row("8", 4, true));
  EXPECT_EQ(RowOf(f), Row("2", 2, false));
  EXPECT_EQ(RowOf(m), Row("3", 2, false));
  EXPECT_EQ(Texts(maker.GetSortedSosaNumbers(g)), (std::vector<std::string>{"4", "6"}));
  EXPECT_EQ(Texts(maker.GetSortedSosaNumbers(h)), (std::vector<std::string>{"8", "12"}));
  EXPECT_EQ(maker.GetNombreNumeros(), 2);
  // Generations travel with the derived numbers.
  for (const KLibSosaValue& value : maker.GetAllSosaNumbers(h)) EXPECT_EQ(value.GetGeneration(), 4);
}

TEST_F(KLibSosaMakerTest, ImplexAtLowerGenerationTakesTheLowerNumber) {
  // x is first reached as 8 (the father of the father's father), then as 6 (the mother's
  // father); his father y follows him from 16 to 12.
  const int r = Homme(), f = Homme(), m = Femme(), ff = Homme(), x = Homme(), y = Homme();
  Parents(r, f, m);
  Parents(f, ff, 0);
  Parents(ff, x, 0);
  Parents(m, x, 0);
  Parents(x, y, 0);
  KLibSosaMaker maker(Db(), 0);
  maker.CalculSosaWithDeCujusID(r);
  EXPECT_EQ(RowOf(x), Row("6", 3, true));
  EXPECT_EQ(RowOf(y), Row("12", 4, true));
  EXPECT_EQ(RowOf(ff), Row("4", 3, false));
  EXPECT_EQ(Texts(maker.GetSortedSosaNumbers(x)), (std::vector<std::string>{"6", "8"}));
  EXPECT_EQ(Texts(maker.GetSortedSosaNumbers(y)), (std::vector<std::string>{"12", "16"}));
}

TEST_F(KLibSosaMakerTest, OwnAncestorEndsTheRunAndIsLogged) {
  // a is the father of b and b the father of a.
  const int r = Homme(), a = Homme(), b = Homme(), c = Femme();
  Parents(r, a, c);
  Parents(a, b, 0);
  Parents(b, a, 0);
  KLibSosaMakerTestLog log("KLibSosaMaker");
  KLibSosaMaker maker(Db(), 0);
  maker.CalculSosaWithDeCujusID(r);
  EXPECT_EQ(RowOf(a), Row("2", 2, true));
  EXPECT_EQ(RowOf(b), Row("4", 3, true));
  // The run went on past the loop to the mother's side.
  EXPECT_EQ(RowOf(c), Row("3", 2, false));
  EXPECT_EQ(Num1Sosa(), r);
  // Listing the numbers of a person of the loop ends too.
  const std::vector<std::string> numbers = Texts(maker.GetSortedSosaNumbers(a));
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers.front(), "2");
  const std::string text = log.Text();
  EXPECT_NE(text.find("l'individu " + std::to_string(a) + " est son propre ancêtre"), std::string::npos) << text;
  EXPECT_NE(text.find("Lancement du calcul des sosas"), std::string::npos);
}

TEST_F(KLibSosaMakerTest, NumbersBeyondSixtyFourBits) {
  // Seventy generations of fathers: the last one is 2^70.
  std::vector<int> line = {Homme()};
  for (int i = 0; i < 70; ++i) {
    line.push_back(Homme());
    Parents(line[line.size() - 2], line.back(), 0);
  }
  KLibSosaMaker maker(Db(), 0);
  maker.CalculSosaWithDeCujusID(line.front());
  EXPECT_EQ(Rows(), 71);
  EXPECT_EQ(RowOf(line[64]), Row("18446744073709551616", 65, false));
  EXPECT_EQ(RowOf(line[70]), Row("1180591620717411303424", 71, false));
  EXPECT_EQ(maker.FindIndividuBySosaNumber("1 180 591 620 717 411 303 424"), line[70]);
  EXPECT_EQ(maker.FindIndividuBySosaNumber("1180591620717411303425"), 0);  // no mother there
  // Previous and next compare numbers, not texts.
  EXPECT_EQ(maker.PreviousSosaForNumSosa("18446744073709551616", line.front()), line[63]);
  EXPECT_EQ(maker.NextSosaForNumSosa("18446744073709551616", line.front()), line[65]);
  EXPECT_EQ(maker.NextSosaForNumSosa("9", line.front()), line[4]);  // 16
  std::vector<std::shared_ptr<KLibIndividu>> lignee;
  maker.GetLigneeSosa(KLibSosaValue("18446744073709551616", ""), lignee);
  ASSERT_EQ(lignee.size(), 65u);
  EXPECT_EQ(lignee.front()->GetCodeId(), line[64]);
  EXPECT_EQ(lignee.back()->GetCodeId(), line.front());
}

TEST_F(KLibSosaMakerTest, NumberTexts) {
  struct Case {
    const char* number;
    bool mere;
    bool grouped;
    const char* parent;
  };
  const Case cases[] = {
      {"0", false, false, "1"},
      {"0", true, true, "1"},
      {"5", true, false, "11"},
      {"5", false, false, "10"},
      {"1234", false, true, "2 468"},
      {"1 234", true, false, "2469"},
      {"18446744073709551615", true, false, "36893488147419103231"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KLibSosaMaker::GetParentSosaNumber(c.number, c.mere, c.grouped), c.parent) << c.number;
  EXPECT_EQ(KLibSosaMaker::GetEnfantSosaNumber("11"), "5");
  EXPECT_EQ(KLibSosaMaker::GetEnfantSosaNumber("1"), "");
  EXPECT_EQ(KLibSosaMaker::GetEnfantSosaNumber("36893488147419103231"), "18446744073709551615");
  EXPECT_EQ(KLibSosaMaker::GetGenerationForSosaNumber("0"), -1);
  EXPECT_EQ(KLibSosaMaker::GetGenerationForSosaNumber("1"), 1);
  EXPECT_EQ(KLibSosaMaker::GetGenerationForSosaNumber("7"), 3);
  EXPECT_EQ(KLibSosaMaker::GetGenerationForSosaNumber("8"), 4);
  EXPECT_EQ(KLibSosaMaker::GetGenerationForSosaNumber("18446744073709551616"), 65);
}

TEST_F(KLibSosaMakerTest, PersonAtANumber) {
  const Pedigree p = Build();
  const int orphan = Homme();
  SetNum1Sosa(p.r);
  KLibSosaMaker maker(Db(), 0);
  // Read from the parents' links, not from the numbering table (which is empty here).
  EXPECT_EQ(maker.FindIndividuBySosaNumber("1"), p.r);
  EXPECT_EQ(maker.FindIndividuBySosaNumber("0"), 0);
  EXPECT_EQ(maker.FindIndividuBySosaNumber("x"), 0);
  EXPECT_EQ(maker.FindIndividuBySosaNumber("6"), p.mf);
  EXPECT_EQ(maker.FindIndividuBySosaNumber("5"), p.fm);
  EXPECT_EQ(maker.FindIndividuBySosaNumber("12"), 0);  // mf has no father
  EXPECT_EQ(maker.FindIndividuBySosaNumber(int64_t{6}), p.mf);
  EXPECT_EQ(maker.FindIndividuBySosaNumber(int64_t{7}), p.mm);
  EXPECT_EQ(maker.FindIndividuBySosaNumber(int64_t{1}), p.r);
  EXPECT_EQ(maker.FindIndividuBySosaNumber(int64_t{3}), p.m);
  EXPECT_EQ(maker.FindIndividuBySosaNumber(int64_t{0}), 0);
  EXPECT_EQ(maker.FindIndividuBySosaNumber(int64_t{13}), 0);

  // A missing link on the direct line gives persons with CodeID 0 for the rest of it.
  std::vector<std::shared_ptr<KLibIndividu>> lignee;
  maker.GetLigneeSosa(KLibSosaValue("13", ""), lignee);
  ASSERT_EQ(lignee.size(), 4u);
  EXPECT_EQ(lignee[3]->GetCodeId(), p.r);
  EXPECT_EQ(lignee[2]->GetCodeId(), p.m);
  EXPECT_EQ(lignee[1]->GetCodeId(), p.mf);
  EXPECT_EQ(lignee[0]->GetCodeId(), 0);

  maker.CalculSosaWithDeCujusID(p.r);
  EXPECT_TRUE(maker.GetAllSosaNumbers(orphan).empty());
  EXPECT_EQ(Texts(maker.GetAllSosaNumbers(p.fm)), (std::vector<std::string>{"5"}));
}

TEST_F(KLibSosaMakerTest, PreviousAndNext) {
  const Pedigree p = Build();
  KLibSosaMaker maker(Db(), 0);
  maker.CalculSosaWithDeCujusID(p.r);
  EXPECT_EQ(maker.PreviousSosaForNumSosa("3", p.r), p.f);
  EXPECT_EQ(maker.NextSosaForNumSosa("3", p.r), p.ff);
  EXPECT_EQ(maker.PreviousSosaForNumSosa("1", p.r), 0);
  EXPECT_EQ(maker.NextSosaForNumSosa("7", p.r), 0);
  EXPECT_EQ(maker.NextSosaForNumSosa("0", p.r), 0);
  // A number nobody holds still has neighbours.
  EXPECT_EQ(maker.PreviousSosaForNumSosa("100", p.r), p.mm);
  // Only the rows of the given root answer.
  EXPECT_EQ(maker.NextSosaForNumSosa("3", p.f), 0);
}

TEST_F(KLibSosaMakerTest, RootSettingNum1Sosa) {
  const Pedigree p = Build();
  KLibSosaMaker maker(Db(), 0);
  EXPECT_EQ(maker.GetDeCujusID(), 0);
  EXPECT_EQ(maker.GetNumeroSosa(p.r), std::make_pair(false, std::string("0")));
  // Read again while 0, then cached.
  SetNum1Sosa(p.m);
  EXPECT_EQ(maker.GetDeCujusID(), p.m);
  SetNum1Sosa(p.f);
  EXPECT_EQ(maker.GetDeCujusID(), p.m);
  // A full run stores and caches its root.
  maker.CalculSosaWithDeCujusID(p.f);
  EXPECT_EQ(maker.GetDeCujusID(), p.f);
  EXPECT_EQ(Num1Sosa(), p.f);
  EXPECT_EQ(maker.GetNumeroSosa(p.fm), std::make_pair(false, std::string("3")));
  EXPECT_EQ(maker.GetNumeroSosaForDeCujus(p.fm, p.r), std::make_pair(false, std::string("0")));
}

TEST_F(KLibSosaMakerTest, InitialNumbering) {
  const Pedigree p = Build();
  {
    // No root: the first person of the file becomes the root.
    KLibSosaMaker maker(Db(), 0);
    maker.InitialDeCujus();
    EXPECT_EQ(Num1Sosa(), p.r);
    EXPECT_EQ(Rows(), 7);
  }
  {
    // A root and rows: nothing is run.
    Exec("UPDATE NumerosSosa SET SosaNumStr = '99' WHERE XrefIndividu = " + std::to_string(p.mm));
    KLibSosaMaker maker(Db(), 0);
    maker.InitialDeCujus();
    EXPECT_EQ(std::get<0>(RowOf(p.mm)), "99");
  }
  {
    // A root and an empty table: a full run from that root.
    Exec("DELETE FROM NumerosSosa");
    SetNum1Sosa(p.m);
    KLibSosaMaker maker(Db(), 0);
    maker.InitialDeCujus();
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(RowOf(p.mf), Row("2", 2, false));
  }
}

TEST_F(KLibSosaMakerTest, PartialRun) {
  const int r = Homme(), f = Homme(), m = Femme(), stranger = Homme();
  Parents(r, f, m);
  KLibSosaMaker maker(Db(), 0);
  maker.CalculSosaWithDeCujusID(r);

  // A mother (by her sex) and her father, attached to the root's mother.
  const int mm = Femme(), mmf = Homme();
  Parents(mmf, 0, 0);
  Parents(mm, mmf, 0);
  Parents(m, 0, mm);
  maker.CalculSosaPartiel(mm, m);
  EXPECT_EQ(RowOf(mm), Row("7", 3, false));
  EXPECT_EQ(RowOf(mmf), Row("14", 4, false));
  EXPECT_EQ(maker.GetNombrePasses(), 2);

  // A parent of a person outside the numbering gets nothing.
  const int sf = Homme();
  Parents(stranger, sf, 0);
  maker.CalculSosaPartiel(sf, stranger);
  EXPECT_EQ(RowOf(sf), Row("none", 0, false));
  EXPECT_EQ(Rows(), 5);

  // A parent of a multiple person is multiple.
  Exec("UPDATE NumerosSosa SET Multiple = 1 WHERE XrefIndividu = " + std::to_string(f));
  const int ff = Homme();
  Parents(f, ff, 0);
  maker.CalculSosaPartiel(ff, f);
  EXPECT_EQ(RowOf(ff), Row("4", 3, true));
}

TEST_F(KLibSosaMakerTest, PartialRunFollowsTheRootOfTheFile) {
  // One maker caches a root; another maker then numbers from a new root.
  const int first = Homme(), second = Homme(), parent = Femme();
  KLibSosaMaker ancien(Db(), 0);
  ancien.CalculSosaWithDeCujusID(first);
  KLibSosaMaker(Db(), 0).CalculSosaWithDeCujusID(second);
  ASSERT_EQ(ancien.GetDeCujusID(), first);
  Parents(second, 0, parent);
  ancien.CalculSosaPartiel(parent, second);
  EXPECT_EQ(RowOf(parent), Row("3", 2, false));
  EXPECT_EQ(Int("SELECT XrefDeCujus FROM NumerosSosa WHERE XrefIndividu = " + std::to_string(parent)), second);
}

TEST_F(KLibSosaMakerTest, SettingAParentRenumbersBelowThePerson) {
  const int r = Homme(), m = Femme();
  Parents(r, 0, m);
  KLibSosaMaker(Db(), 0).CalculSosaWithDeCujusID(r);

  // A father who already has a father of his own; then a mother for the root's mother.
  const int f = Homme(), ff = Homme(), mm = Femme();
  Parents(f, ff, 0);
  KLibRequeteIndividu requete(Db(), false);
  requete.SetPere(r, f);
  EXPECT_EQ(RowOf(f), Row("2", 2, false));
  EXPECT_EQ(RowOf(ff), Row("4", 3, false));
  requete.SetMere(m, mm);
  EXPECT_EQ(RowOf(mm), Row("7", 3, false));
  EXPECT_EQ(Rows(), 5);
}

// A maker that asks itself to stop after a number of rows written.
class KLibSosaMakerTestStopping : public KLibSosaMaker {
 public:
  KLibSosaMakerTestStopping(KLibDatabaseFiler* connexion, int saves) : KLibSosaMaker(connexion, 0), mSaves(saves) {}
  void SaveNumeroSosa(const KLibNumerosSosa& numero) override {
    KLibSosaMaker::SaveNumeroSosa(numero);
    if (--mSaves == 0) StopCalculSosa();
  }
  int mSaves;
};

TEST_F(KLibSosaMakerTest, StoppedRunsAndRestart) {
  const Pedigree p = Build();
  SetNum1Sosa(p.f);
  KLibSosaMakerTestLog log("KLibSosaMaker");
  KLibSosaMakerTestStopping maker(Db(), 3);
  // A stopped full run keeps the rows it wrote and the former root.
  maker.CalculSosaWithDeCujusID(p.r);
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(RowOf(p.ff), Row("4", 3, false));
  EXPECT_EQ(Num1Sosa(), p.f);
  EXPECT_NE(log.Text().find("Recherche des sosa interrompue"), std::string::npos);

  // The next run lowers the flag and starts from an empty table.
  maker.CalculSosaWithDeCujusID(p.r);
  EXPECT_EQ(Rows(), 7);
  EXPECT_EQ(Num1Sosa(), p.r);

  // A stopped partial run leaves the table as it was.
  const int mmf = Homme(), mmff = Homme(), mmfm = Femme();
  Parents(p.mm, mmf, 0);
  Parents(mmf, mmff, mmfm);
  maker.mSaves = 2;
  maker.CalculSosaPartiel(mmf, p.mm);
  EXPECT_EQ(Rows(), 7);
  EXPECT_EQ(RowOf(mmf), Row("none", 0, false));
  // And runs whole once asked again.
  maker.CalculSosaPartiel(mmf, p.mm);
  EXPECT_EQ(RowOf(mmf), Row("14", 4, false));
  EXPECT_EQ(RowOf(mmfm), Row("29", 5, false));
}

// A maker whose first row written waits until the test has asked it, from another thread, to
// stop.
class KLibSosaMakerTestWaiting : public KLibSosaMaker {
 public:
  explicit KLibSosaMakerTestWaiting(KLibDatabaseFiler* connexion) : KLibSosaMaker(connexion, 0) {}
  void SaveNumeroSosa(const KLibNumerosSosa& numero) override {
    KLibSosaMaker::SaveNumeroSosa(numero);
    std::unique_lock<std::mutex> lock(mMutex);
    if (mHold) {
      mWaiting = true;
      mChanged.notify_all();
      mChanged.wait(lock, [this] { return !mHold; });
    }
  }
  void WaitUntilWaiting() {
    std::unique_lock<std::mutex> lock(mMutex);
    mChanged.wait(lock, [this] { return mWaiting; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mMutex);
    mHold = false;
    mChanged.notify_all();
  }

 private:
  std::mutex mMutex;
  std::condition_variable mChanged;
  bool mHold = true;
  bool mWaiting = false;
};

TEST_F(KLibSosaMakerTest, StopFromAnotherThreadThenRestartWithAnotherRoot) {
  const Pedigree p = Build();
  const int avant = Num1Sosa();
  KLibSosaMakerTestWaiting maker(Db());
  std::thread run([&maker, &p] { maker.CalculSosaWithDeCujusID(p.r); });
  maker.WaitUntilWaiting();
  maker.StopCalculSosa();
  maker.Release();
  run.join();
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Num1Sosa(), avant);

  maker.CalculSosaWithDeCujusID(p.m);
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(Num1Sosa(), p.m);
}
