#include "model/KLibPropertyMedias.h"

#include "model/KLibLienMediaQueries.h"
#include "model/KLibObjetDb.h"

KLibPropertyMedias::KLibPropertyMedias() = default;

KLibPropertyMedias::~KLibPropertyMedias() = default;

void KLibPropertyMedias::Clear() {}

std::shared_ptr<KLibLienMediaQueries> KLibPropertyMedias::GetRequeteLienMedia(KLibDatabaseFiler* /*connexion*/) {
  return std::shared_ptr<KLibLienMediaQueries>();
}

void KLibPropertyMedias::GetXrefMedias(std::vector<int>& /*out*/, EKLibMediaKind /*kind*/) {}

void KLibPropertyMedias::ListMedias(std::vector<int>& out, bool privateOnly) {
  out.clear();
  KLibObjetDb* owner = GetBase();
  if (owner == nullptr || owner->GetCodeId() == 0) return;
  std::shared_ptr<KLibLienMediaQueries> requete = GetRequeteLienMedia(nullptr);
  if (!requete) return;
  requete->GetMediasOfOwner(out, owner->GetCodeId(), privateOnly, eTriMediasFichier);
}

void KLibPropertyMedias::GetMedias(std::vector<int>& out) { ListMedias(out, false); }

void KLibPropertyMedias::GetMediasPrives(std::vector<int>& out) { ListMedias(out, true); }

int KLibPropertyMedias::GetNbMedias() {
  std::vector<int> medias;
  GetMedias(medias);
  return static_cast<int>(medias.size());
}

bool KLibPropertyMedias::HasMedias() { return GetNbMedias() > 0; }

int KLibPropertyMedias::GetNbMediasPrives() {
  std::vector<int> medias;
  GetMediasPrives(medias);
  return static_cast<int>(medias.size());
}

bool KLibPropertyMedias::HasMediaPrive() { return GetNbMediasPrives() > 0; }

int KLibPropertyMedias::GetMediaPrincipal() {
  KLibObjetDb* owner = GetBase();
  if (owner == nullptr) return 0;
  std::shared_ptr<KLibLienMediaQueries> requete = GetRequeteLienMedia(nullptr);
  if (!requete) return 0;
  return requete->GetMediaPrincipal(owner->GetCodeId());
}
