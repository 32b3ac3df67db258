#include "model/KLibLienSource.h"

#include <vector>

#include "model/KLibLienMedia.h"
#include "model/KLibLienMediaQueries.h"
#include "model/KLibLienSourceQueries.h"
#include "model/KLibNote.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"

namespace {

const char* const kLienSourceQualitySource[][2] = {
    {"KVLOC_CITATION_SOURCE_ORIGINAL_SHORT", "KVLOC_QUALITY_SOURCE_WITH_LABEL_ORIGINAL"},
    {"KVLOC_CITATION_SOURCE_DERIVATIVE_SHORT", "KVLOC_QUALITY_SOURCE_WITH_LABEL_DERIVATIVE"},
    {"KVLOC_CITATION_SOURCE_UNKNOWN_SHORT", "KVLOC_QUALITY_SOURCE_WITH_LABEL_UNKNOWN"}};
const char* const kLienSourceQualityInfo[][2] = {
    {"KVLOC_CITATION_INFO_PRIMARY_SHORT", "KVLOC_QUALITY_INFOS_WITH_LABEL_PRIMARY"},
    {"KVLOC_CITATION_INFO_SECONDARY_SHORT", "KVLOC_QUALITY_INFOS_WITH_LABEL_SECONDARY"},
    {"KVLOC_CITATION_INFO_UNKNOWN_SHORT", "KVLOC_QUALITY_INFOS_WITH_LABEL_UNKNOWN"}};
const char* const kLienSourceQualityEvidence[][2] = {
    {"KVLOC_CITATION_EVIDENCE_DIRECT_SHORT", "KVLOC_QUALITY_EVIDENCE_WITH_LABEL_DIRECT"},
    {"KVLOC_CITATION_EVIDENCE_INDIRECT_SHORT", "KVLOC_QUALITY_EVIDENCE_WITH_LABEL_INDIRECT"},
    {"KVLOC_CITATION_EVIDENCE_NEGATIVE_SHORT", "KVLOC_QUALITY_EVIDENCE_WITH_LABEL_NEGATIVE"},
    {"KVLOC_CITATION_EVIDENCE_UNKNOWN_SHORT", "KVLOC_QUALITY_EVIDENCE_WITH_LABEL_UNKNOWN"}};

// The key of a rating in its scale (rows of two keys: short, labelled); a code outside the
// scale takes the last row (unknown).
template <size_t N>
std::string LienSourceQualityText(KLibSession* session, const char* const (&scale)[N][2], int code, int column) {
  if (session == nullptr) return std::string();
  const size_t row = code >= 0 && static_cast<size_t>(code) < N ? static_cast<size_t>(code) : N - 1;
  return session->GetLocalizedString(scale[row][column]);
}
}  // namespace

KLibLienSource::KLibLienSource(KLibDatabaseFiler* connexion) : KLibObjetDb(connexion, 0) { KLibLienSource::Clear(); }

KLibLienSource::~KLibLienSource() = default;

void KLibLienSource::Clear() {
  KLibObjetDb::Clear();
  KLibPropertyMedias::Clear();
  KLibPropertyNote::Clear();
  KLibPropertyTranscription::Clear();
  mPrivate = false;
  mXrefSource = 0;
  mCitation.clear();
  KLibSession* session = GetSession();
  KLibPrefsApp* prefs = session != nullptr ? session->GetPrefs() : nullptr;
  if (prefs != nullptr) {
    mSourceQuality = static_cast<EKLibCitationSourceQuality>(prefs->GetPreferenceInt(kPrefsDefaultSourceQuality, 0));
    mInfoQuality = static_cast<EKLibCitationInfoQuality>(prefs->GetPreferenceInt(kPrefsDefaultInfoQuality, 0));
    mEvidenceQuality =
        static_cast<EKLibCitationEvidenceQuality>(prefs->GetPreferenceInt(kPrefsDefaultEvidenceQuality, 0));
  } else {
    mSourceQuality = eCitationSourceOriginal;
    mInfoQuality = eCitationInfoPrimary;
    mEvidenceQuality = eCitationEvidenceDirect;
  }
}

std::string KLibLienSource::StrProprietaire() { return std::string(); }

void KLibLienSource::LoadLienSource(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibLienSourceQueries::Open(mConnexion)->Load(*this);
}

bool KLibLienSource::SaveLienSource() {
  return KLibLienSourceQueries::Open(mConnexion)->Save(*this);
}

bool KLibLienSource::CopyTo(KLibLienSource& cible, int xrefProprietaire) {
  cible.Clear();
  cible.mXrefSource = mXrefSource;
  cible.mCitation = mCitation;
  cible.mSourceQuality = mSourceQuality;
  cible.mInfoQuality = mInfoQuality;
  cible.mEvidenceQuality = mEvidenceQuality;
  cible.mPrivate = mPrivate;
  cible.SetXrefProprietaire(xrefProprietaire);
  if (mXrefNote > 0) cible.SetXrefNote(KLibNote::CopyNote(mConnexion, cible.GetConnexion(), mXrefNote));
  if (mXrefTranscription > 0)
    cible.SetXrefTranscription(KLibNote::CopyNote(mConnexion, cible.GetConnexion(), mXrefTranscription));
  cible.SetCodeId(0);
  if (!cible.Save() || cible.GetCodeId() == 0) return false;

  std::unique_ptr<KLibLienMedia> lu = NewLienMedia();
  std::unique_ptr<KLibLienMedia> copie = cible.NewLienMedia();
  std::shared_ptr<KLibLienMediaQueries> requete = GetRequeteLienMedia(mConnexion);
  if (!lu || !copie || !requete) return true;
  std::vector<int> liens;
  requete->GetLiens(liens, GetCodeId(), true, false);
  bool copied = true;
  for (int lienId : liens) {
    lu->Load(lienId);
    copie->Clear();
    copie->SetXrefProprietaire(cible.GetCodeId());
    copie->SetXrefMedia(lu->GetXrefMedia());
    copie->SetMediaPrincipal(lu->GetMediaPrincipal());
    copie->SetOrdre(lu->GetOrdre());
    copied = copie->Save() && copied;
  }
  return copied;
}

std::string KLibLienSource::StrQualitySource() const {
  return LienSourceQualityText(GetSession(), kLienSourceQualitySource, mSourceQuality, 0);
}

std::string KLibLienSource::StrQualityInfo() const {
  return LienSourceQualityText(GetSession(), kLienSourceQualityInfo, mInfoQuality, 0);
}

std::string KLibLienSource::StrQualityEvidence() const {
  return LienSourceQualityText(GetSession(), kLienSourceQualityEvidence, mEvidenceQuality, 0);
}

std::string KLibLienSource::StrQualitySourceWithLabel() const {
  return LienSourceQualityText(GetSession(), kLienSourceQualitySource, mSourceQuality, 1);
}

std::string KLibLienSource::StrQualityInfoWithLabel() const {
  return LienSourceQualityText(GetSession(), kLienSourceQualityInfo, mInfoQuality, 1);
}

std::string KLibLienSource::StrQualityEvidenceWithLabel() const {
  return LienSourceQualityText(GetSession(), kLienSourceQualityEvidence, mEvidenceQuality, 1);
}

int KLibLienSource::GetQuay() const {
  if (GetCodeId() == 0) return -1;
  if (mSourceQuality == eCitationSourceUnknown && mInfoQuality == eCitationInfoUnknown &&
      mEvidenceQuality == eCitationEvidenceUnknown)
    return -1;
  return (mSourceQuality == 0 ? 1 : 0) + (mInfoQuality == 0 ? 1 : 0) + (mEvidenceQuality == 0 ? 1 : 0);
}

void KLibLienSource::SetQuay(int quay) {
  if (quay < 0) return;
  switch (quay) {
    case 0: mEvidenceQuality = eCitationEvidenceUnknown; break;
    case 1: mEvidenceQuality = eCitationEvidenceNegative; break;
    case 2: mEvidenceQuality = eCitationEvidenceIndirect; break;
    default: mEvidenceQuality = eCitationEvidenceDirect; break;
  }
}
