#include "genealogy/KLibSosaMaker.h"

#include <algorithm>
#include <ctime>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibIndividu.h"
#include "model/KLibNumerosSosa.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteNumerosSosa.h"
#include "queries/KLibRequetePreference.h"
#include "session/KLibLog.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kSosaMakerCategory = "KLibSosaMaker";
const char* const kSosaMakerLigne = "-------------------------------------------------";
// Listing all the numbers of a person stops at this many numbers.
constexpr int kSosaMakerMaxNumeros = 10000;

// The processor clock in microseconds.
uint64_t SosaMakerProcessorMicroseconds() {
  const std::clock_t ticks = std::clock();
  if (ticks == static_cast<std::clock_t>(-1)) return 0;
  return static_cast<uint64_t>(ticks) * 1000000u / static_cast<uint64_t>(CLOCKS_PER_SEC);
}

// Sex of the person (its partial load): a woman is numbered as a mother.
bool SosaMakerIsFemme(KLibDatabaseFiler* connexion, int codeIndividu) {
  if (codeIndividu <= 0) return false;
  KLibIndividu individu(connexion, codeIndividu, true);
  return individu.GetSexe() == eSexeFeminin;
}

}  // namespace

KLibSosaMaker::KLibSosaMaker(KLibDatabaseFiler* connexion, int maximumGeneration)
    : mMaximumGeneration(maximumGeneration),
      mConnexion(connexion),
      mRequeteNumerosSosa(std::make_unique<KLibRequeteNumerosSosa>(connexion, false)),
      mRequeteIndividu(std::make_unique<KLibRequeteIndividu>(connexion, false)) {}

KLibSosaMaker::~KLibSosaMaker() = default;

void KLibInstallSosaMaker() {
  KLibSosaCalculator::Install(
      [](KLibDatabaseFiler* connexion, int maximumGeneration) -> std::unique_ptr<KLibSosaCalculator> {
        return std::make_unique<KLibSosaMaker>(connexion, maximumGeneration);
      });
}

std::unique_ptr<KLibSosaMaker> KLibSosaMaker::CreateSosaMaker(KLibDatabaseFiler* connexion, int maximumGeneration) {
  return std::make_unique<KLibSosaMaker>(connexion, maximumGeneration);
}

void KLibSosaMaker::SaveNumeroSosa(const KLibNumerosSosa& numero) { mRequeteNumerosSosa->Save(numero); }

bool KLibSosaMaker::LoadNumeroSosa(KLibNumerosSosa& numero) { return mRequeteNumerosSosa->Load(numero); }

void KLibSosaMaker::ClearNumerosSosa() { mRequeteNumerosSosa->DeleteAll(); }

void KLibSosaMaker::GetEnfantsSosa(EnfantsSosa& enfants, int codeIndividu) {
  mRequeteIndividu->GetEnfantsSosa(enfants, codeIndividu);
}

void KLibSosaMaker::SetConnexion(KLibDatabaseFiler* connexion) {
  mConnexion = connexion;
  mRequeteNumerosSosa->SetConnexion(connexion);
  mRequeteIndividu->SetConnexion(connexion);
}

// ---------------------------------------------------------------------------------------------
// Reading the numbering

int KLibSosaMaker::GetDeCujusID() {
  if (mDeCujusID == 0 && mConnexion != nullptr) mDeCujusID = KLibRequetePreference(mConnexion, false).GetNum1Sosa();
  return mDeCujusID;
}

std::pair<bool, std::string> KLibSosaMaker::GetNumeroSosaForDeCujus(int codeIndividu, int codeDeCujus) {
  return mRequeteNumerosSosa->GetSosaOfIndividu(codeIndividu, codeDeCujus);
}

std::pair<bool, std::string> KLibSosaMaker::GetNumeroSosa(int codeIndividu) {
  const int deCujus = GetDeCujusID();
  if (deCujus == 0) return {false, "0"};
  return GetNumeroSosaForDeCujus(codeIndividu, deCujus);
}

// ---------------------------------------------------------------------------------------------
// Numbers of a text

std::string KLibSosaMaker::GetParentSosaNumber(const std::string& number, bool mere, bool grouped) {
  if (number == "0") return "1";
  return KLibSosaValue(number, " ").GetParent(mere).ToString(grouped ? " " : "");
}

std::string KLibSosaMaker::GetEnfantSosaNumber(const std::string& number) {
  return KLibSosaValue(number, " ").GetEnfant().ToString();
}

int KLibSosaMaker::GetGenerationForSosaNumber(const std::string& number) {
  return KLibSosaValue(number, " ").GetGeneration();
}

// ---------------------------------------------------------------------------------------------
// The walk

void KLibSosaMaker::SignaleBoucle(int codeIndividu) {
  if (!mBouclesSignalees.insert(codeIndividu).second) return;
  KLIB_LOG(2, kSosaMakerCategory, "Boucle dans l'ascendance : l'individu %d est son propre ancêtre", codeIndividu);
}

int KLibSosaMaker::CalculSosaRecursif(int codeIndividu, const std::string& numeroEnfant, bool mere, int generation,
                                      int codeDeCujus) {
  if (mStop.load()) return -1;
  if (mMaximumGeneration > 0 && generation > mMaximumGeneration) return 0;
  if (codeIndividu <= 0) return 0;

  ++mNombrePasses;
  // A person met again on the line being walked is his own ancestor. The rules below end the
  // walk all the same (a second meeting only sets the multiple flag, and every turn of the loop
  // comes back at a higher generation); the loop is reported.
  if (mChemin.count(codeIndividu) != 0) SignaleBoucle(codeIndividu);
  const std::pair<int, int> parents = mRequeteIndividu->GetParents(codeIndividu);

  KLibNumerosSosa numero;
  numero.SetCodeIndividu(codeIndividu);
  numero.SetCodeDeCujus(codeDeCujus);
  // Without a stored row the record keeps its empty number, which is what the walk expects.
  static_cast<void>(LoadNumeroSosa(numero));

  bool change = false;
  if (numero.GetSosaNumber() != "0") {
    if (!numero.GetMultiple()) {
      numero.SetMultiple(true);
      change = true;
    }
    if (generation < numero.GetGeneration()) {
      numero.SetSosaNumber(GetParentSosaNumber(numeroEnfant, mere, false));
      numero.SetGeneration(generation);
      change = true;
    }
  } else {
    numero.SetSosaNumber(GetParentSosaNumber(numeroEnfant, mere, false));
    numero.SetGeneration(generation);
    change = true;
  }
  if (!change) return 0;

  SaveNumeroSosa(numero);
  const std::string numeroPersonne = numero.GetSosaNumber();
  mChemin.insert(codeIndividu);
  int result = CalculSosaRecursif(parents.first, numeroPersonne, false, generation + 1, codeDeCujus);
  if (result != -1) result = CalculSosaRecursif(parents.second, numeroPersonne, true, generation + 1, codeDeCujus);
  mChemin.erase(mChemin.find(codeIndividu));
  return result == -1 ? -1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Runs

void KLibSosaMaker::CalculSosaWithDeCujusID(int codeDeCujus) {
  KLIB_LOG(3, kSosaMakerCategory, "%s", kSosaMakerLigne);
  KLIB_LOG(3, kSosaMakerCategory, "%s", "Lancement du calcul des sosas");
  mNombrePasses = 0;
  mStop.store(false);
  mChemin.clear();
  mBouclesSignalees.clear();
  if (mConnexion == nullptr) return;
  const uint64_t debut = SosaMakerProcessorMicroseconds();
  const bool mere = SosaMakerIsFemme(mConnexion, codeDeCujus);

  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    ClearNumerosSosa();
    const int result = CalculSosaRecursif(codeDeCujus, "0", mere, 1, codeDeCujus);
    if (result == 0) {
      // The numbers are written; a root that cannot be recorded is shown by the error policy.
      static_cast<void>(KLibRequetePreference(mConnexion, false).SetValue("Num1Sosa", codeDeCujus));
      const double secondes = DiffTime(debut, SosaMakerProcessorMicroseconds());
      KLIB_LOG(3, kSosaMakerCategory, "%s", kSosaMakerLigne);
      KLIB_LOG(3, kSosaMakerCategory, "Calcul Sosa en %1.5f secondes", secondes);
      KLIB_LOG(3, kSosaMakerCategory, "Nombre de passes dans récursion : %d", mNombrePasses);
      KLIB_LOG(3, kSosaMakerCategory, "%s", kSosaMakerLigne);
    } else {
      KLIB_LOG(3, kSosaMakerCategory, "%s", "Recherche des sosa interrompue");
    }
    transaction.CommitTransaction();
    // The root is cached once it is stored for good.
    if (result == 0) mDeCujusID = codeDeCujus;
    mConnexion->SetLastUpdateTimeToNow();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    transaction.RollbackTransactionIfOpen();
  }
}

void KLibSosaMaker::CalculSosaPartiel(int codeParent, int codeEnfant) {
  if (mConnexion == nullptr || codeParent <= 0) return;
  // The child's number is read for the root recorded in the file now, and the parent is
  // numbered for that same root.
  std::unique_ptr<KLibSosaMaker> lecteur = CreateSosaMaker(mConnexion, -1);
  const int deCujus = lecteur->GetDeCujusID();
  const std::string numeroEnfant = lecteur->GetNumeroSosaForDeCujus(codeEnfant, deCujus).second;
  if (numeroEnfant == "0") return;
  const int generationEnfant = GetGenerationForSosaNumber(numeroEnfant);
  if (generationEnfant < 1) return;  // a stored text that is no number
  const bool mere = SosaMakerIsFemme(mConnexion, codeParent);

  mNombrePasses = 0;
  mStop.store(false);
  mChemin.clear();
  mBouclesSignalees.clear();
  {
    SQLiteStatement transaction(mConnexion);
    try {
      transaction.BeginTransaction();
      const int result = CalculSosaRecursif(codeParent, numeroEnfant, mere, generationEnfant + 1, deCujus);
      if (result == -1) {
        transaction.RollbackTransaction();
        KLIB_LOG(3, kSosaMakerCategory, "%s", "Recherche des sosa interrompue");
      } else {
        transaction.CommitTransaction();
      }
    } catch (SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
      transaction.RollbackTransactionIfOpen();
    }
  }

  // A parent of a person with several numbers has several numbers too.
  if (lecteur->GetNumeroSosaForDeCujus(codeEnfant, deCujus).first) {
    KLibNumerosSosa numero;
    numero.SetCodeIndividu(codeParent);
    numero.SetCodeDeCujus(deCujus);
    if (LoadNumeroSosa(numero)) {
      numero.SetMultiple(true);
      SaveNumeroSosa(numero);
    }
  }
}

void KLibSosaMaker::InitialDeCujus() {
  if (mConnexion == nullptr) return;
  const int deCujus = GetDeCujusID();
  if (deCujus > 0) {
    if (mRequeteNumerosSosa->Count("NumerosSosa") == 0) CalculSosaWithDeCujusID(deCujus);
    return;
  }
  if (deCujus < 0) return;
  int premier = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM Individus LIMIT 1");
    if (statement.FetchRow()) premier = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return;
  }
  if (premier > 0) CalculSosaWithDeCujusID(premier);
}

// ---------------------------------------------------------------------------------------------
// Persons and numbers

int KLibSosaMaker::FindIndividuBySosaNumber(const std::string& number) {
  KLibSosaValue value(number, " ");
  // The chain of numbers from generation 2 up to the number.
  std::vector<KLibSosaValue> chaine;
  while (value.GetGeneration() >= 2) {
    chaine.push_back(value);
    value = value.GetEnfant();
  }
  if (chaine.empty()) return number == "1" ? GetDeCujusID() : 0;
  int courant = GetDeCujusID();
  for (auto it = chaine.rbegin(); it != chaine.rend() && courant > 0; ++it) {
    const std::pair<int, int> parents = mRequeteIndividu->GetParents(courant);
    courant = it->IsEven() ? parents.first : parents.second;
  }
  return courant;
}

int KLibSosaMaker::FindIndividuBySosaNumber(int64_t number) {
  if (number < 1) return 0;
  // Steps from the person down to the root: an odd number is a mother's position.
  std::vector<bool> meres;
  for (int64_t n = number; n > 1; n /= 2) meres.push_back(n % 2 == 1);
  int courant = GetDeCujusID();
  for (auto it = meres.rbegin(); it != meres.rend() && courant > 0; ++it) {
    const std::pair<int, int> parents = mRequeteIndividu->GetParents(courant);
    courant = *it ? parents.second : parents.first;
  }
  return courant;
}

std::vector<KLibSosaValue> KLibSosaMaker::GetAllSosaNumbers(int codeIndividu) {
  mNombreNumeros = 0;
  mChemin.clear();
  mBouclesSignalees.clear();
  const std::pair<bool, std::string> numero = GetNumeroSosa(codeIndividu);
  return CollectSosaNumbers(codeIndividu, numero.second, numero.first);
}

std::vector<KLibSosaValue> KLibSosaMaker::CollectSosaNumbers(int codeIndividu, const std::string& number,
                                                             bool multiple) {
  std::vector<KLibSosaValue> result;
  if (number == "0" || mNombreNumeros >= kSosaMakerMaxNumeros) return result;
  if (!multiple) {
    ++mNombreNumeros;
    result.emplace_back(number, " ");
    return result;
  }
  // Going down through the numbered children: a person met again on the way is his own
  // ancestor, and following the loop would never end.
  if (mChemin.count(codeIndividu) != 0) {
    SignaleBoucle(codeIndividu);
    return result;
  }
  const bool mere = KLibSosaValue(number, " ").IsOdd();
  EnfantsSosa enfants;
  GetEnfantsSosa(enfants, codeIndividu);
  mChemin.insert(codeIndividu);
  for (const auto& enfant : enfants) {
    if (!enfant) continue;
    const auto code = enfant->find("CodeID");
    const auto sosa = enfant->find("SosaNumStr");
    const auto flag = enfant->find("Multiple");
    const int codeEnfant = code != enfant->end() ? code->second.IntValue() : 0;
    const std::string numeroEnfant = sosa != enfant->end() ? sosa->second.StringValue() : std::string("0");
    const bool multipleEnfant = flag != enfant->end() && flag->second.BoolValue();
    for (const KLibSosaValue& valeur : CollectSosaNumbers(codeEnfant, numeroEnfant, multipleEnfant))
      result.push_back(valeur.GetParent(mere));
  }
  mChemin.erase(mChemin.find(codeIndividu));
  return result;
}

std::vector<KLibSosaValue> KLibSosaMaker::GetSortedSosaNumbers(int codeIndividu) {
  std::vector<KLibSosaValue> numbers = GetAllSosaNumbers(codeIndividu);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

void KLibSosaMaker::GetLigneeSosa(const KLibSosaValue& value, std::vector<std::shared_ptr<KLibIndividu>>& individus) {
  individus.clear();
  // Steps from the root up to the value: true for a father.
  std::vector<bool> peres;
  KLibSosaValue courante = value;
  while (courante.GetGeneration() >= 2) {
    peres.push_back(courante.IsEven());
    courante = courante.GetEnfant();
  }
  auto individu = std::make_shared<KLibIndividu>(mConnexion, GetDeCujusID());
  individus.insert(individus.begin(), individu);
  for (auto it = peres.rbegin(); it != peres.rend(); ++it) {
    const int suivant = *it ? individu->GetXrefPere() : individu->GetXrefMere();
    individu = std::make_shared<KLibIndividu>(mConnexion, suivant);
    individus.insert(individus.begin(), individu);
  }
}

int KLibSosaMaker::PreviousSosaForNumSosa(const std::string& number, int codeDeCujus) {
  return mRequeteNumerosSosa->GetSosaPrecedent(number, codeDeCujus);
}

int KLibSosaMaker::NextSosaForNumSosa(const std::string& number, int codeDeCujus) {
  return mRequeteNumerosSosa->GetSosaSuivant(number, codeDeCujus);
}
