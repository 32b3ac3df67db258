#include "model/KLibLienIndividuEvenement.h"

#include <array>
#include <atomic>
#include <mutex>

#include "model/KLibIndividuQueries.h"
#include "model/KLibLienIndividuEvenementQueries.h"
#include "session/KLibSession.h"

namespace {

constexpr int kLienIndividuEvenementFirstRole = 101;
constexpr int kLienIndividuEvenementLastRole = 125;
constexpr int kLienIndividuEvenementRoleCount = kLienIndividuEvenementLastRole - kLienIndividuEvenementFirstRole + 1;

// Suffixes of the label keys and of the menu keys, by role code from 101 ("" for no menu).
const std::array<const char*, kLienIndividuEvenementRoleCount> kLienIndividuEvenementLabelSuffixes = {
    "DECLARANT",  "OFFCIV",    "OFFRELIG",  "PARRAIN",   "PRESENT",     "TEMOIN",       "AUTRE",
    "NOTAIRE",    "AUTRE",     "CITE_ACTE", "HERITIER",  "TESTATEUR",   "JUMEAU",       "PARTICIPANT",
    "ORGANISATEUR", "VENDEUR", "ACHETEUR",  "ADOPTANT",  "ADOPTE",      "CHEF_FAMILLE", "PERE",
    "MERE",       "CONJOINT",  "ENFANT",    "DOMESTIQUE"};
const std::array<const char*, kLienIndividuEvenementRoleCount> kLienIndividuEvenementMenuSuffixes = {
    "DECLARANT",  "OFF_ETAT_CIVIL", "OFFICIANTRELIGIEUX", "PARRAIN_MARRAINE", "PRESENT", "TEMOIN", "AUTRE",
    "NOTAIRE",    "",               "CITE_ACTE",          "HERITIER",         "TESTATEUR", "JUMEAU", "PARTICIPANT",
    "ORGANISATEUR", "VENDEUR",      "ACHETEUR",           "ADOPTANT",         "ADOPTE",  "CHEF_FAMILLE", "PERE",
    "MERE",       "CONJOINT",       "ENFANT",             "DOMESTIQUE"};

// The process-wide role label tables.
struct LienIndividuEvenementLabels {
  std::mutex mutex;
  std::atomic<bool> filled{false};
  std::array<std::string, kLienIndividuEvenementRoleCount> masculine;
  std::array<std::string, kLienIndividuEvenementRoleCount> feminine;
};

LienIndividuEvenementLabels& LienIndividuEvenementLabelTables() {
  static LienIndividuEvenementLabels labels;
  return labels;
}

bool LienIndividuEvenementIsRole(int role) {
  return role >= kLienIndividuEvenementFirstRole && role <= kLienIndividuEvenementLastRole;
}

}  // namespace

KLibLienIndividuEvenement::KLibLienIndividuEvenement(KLibDatabaseFiler* connexion, int codeId)
    : KLibObjetDb(connexion, 0) {
  KLibLienIndividuEvenement::Clear();
  if (codeId != 0) KLibLienIndividuEvenement::Load(codeId);
}

KLibLienIndividuEvenement::~KLibLienIndividuEvenement() = default;

void KLibLienIndividuEvenement::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibLienIndividuEvenementQueries::Open(mConnexion)->Load(*this);
}

bool KLibLienIndividuEvenement::Save() {
  if (mTypeLienIndividu != kRoleAutre) mTitre.clear();
  return KLibLienIndividuEvenementQueries::Open(mConnexion)->Save(*this);
}

void KLibLienIndividuEvenement::Clear() {
  KLibObjetDb::Clear();
  mXrefEvenement = 0;
  mXrefIndividuOrig = 0;
  mTypeLienIndividu = kRoleAucun;
  mCommentaire.clear();
  mAge.clear();
  mTitre.clear();
}

// ---------------------------------------------------------------------------------------------
// Labels

void KLibLienIndividuEvenement::InitLibelles(KLibSession* session) {
  if (session == nullptr) return;
  LienIndividuEvenementLabels& labels = LienIndividuEvenementLabelTables();
  std::lock_guard<std::mutex> lock(labels.mutex);
  if (labels.filled.load(std::memory_order_relaxed)) return;
  for (size_t i = 0; i < labels.masculine.size(); ++i) {
    const std::string key = std::string("KVLOC_LIEN_TYPE_") + kLienIndividuEvenementLabelSuffixes[i];
    labels.masculine[i] = session->GetLocalizedString(key + "_MASC");
    labels.feminine[i] = session->GetLocalizedString(key + "_FEM");
  }
  labels.filled.store(true, std::memory_order_release);
}

std::string KLibLienIndividuEvenement::StrTypeLienSexe(KLibSession* session, int role, int sexe) {
  LienIndividuEvenementLabels& labels = LienIndividuEvenementLabelTables();
  if (!labels.filled.load(std::memory_order_acquire)) InitLibelles(session);
  if (!LienIndividuEvenementIsRole(role) || !labels.filled.load(std::memory_order_acquire)) return std::string();
  const size_t index = static_cast<size_t>(role - kLienIndividuEvenementFirstRole);
  return sexe == 'f' ? labels.feminine[index] : labels.masculine[index];
}

std::string KLibLienIndividuEvenement::StrTypeLien() const {
  if (!mTitre.empty()) return mTitre;
  int sexe = 'm';
  if (mXrefIndividuOrig > 0) {
    if (KLibIndividuQueries::Open(mConnexion)->GetSexe(mXrefIndividuOrig) == 'f') sexe = 'f';
  }
  return StrTypeLienSexe(GetSession(), mTypeLienIndividu, sexe);
}

std::string KLibLienIndividuEvenement::StrRole(KLibSession* session, int role) {
  if (session == nullptr || !LienIndividuEvenementIsRole(role)) return std::string();
  const char* suffix = kLienIndividuEvenementMenuSuffixes[static_cast<size_t>(role - kLienIndividuEvenementFirstRole)];
  if (suffix[0] == '\0') return std::string();
  return session->GetLocalizedString(std::string("KVLOC_EVT_MENU_ROLE_") + suffix);
}

std::string KLibLienIndividuEvenement::GetStrRole() const {
  return StrRole(GetSession(), mTypeLienIndividu);
}
