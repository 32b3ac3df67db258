#include "model/KLibEtiquette.h"

#include <jansson.h>

#include "model/KLibEtiquetteQueries.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibSession.h"

KLibEtiquette::KLibEtiquette(KLibDatabaseFiler* connexion, int codeId)
    : KLibObjetDb(connexion, 0), mCouleur(255, 255, 255, 255) {
  if (codeId != 0)
    KLibEtiquette::Load(codeId);
  else
    KLibEtiquette::Clear();
}

KLibEtiquette::~KLibEtiquette() = default;

void KLibEtiquette::Clear() {
  KLibObjetDb::Clear();
  KLibSession* session = GetSession();
  mTitre = session != nullptr ? session->GetLocalizedString("KVLOC_ETIQUETTE_DEFAULT_NAME") : std::string();
  mDescription.clear();
  mPrivate = false;
  mCouleur = KLibColor(255, 164, 17, 255);
}

void KLibEtiquette::Load(int codeId) {
  Clear();
  SetCodeId(codeId);
  KLibEtiquetteQueries::Open(mConnexion)->Load(*this);
}

bool KLibEtiquette::Save() {
  return KLibEtiquetteQueries::Open(mConnexion)->Save(*this);
}

int32_t KLibEtiquette::CouleurToInt32(const KLibColor& couleur) { return static_cast<int32_t>(couleur.GetRGBA()); }

KLibColor KLibEtiquette::CouleurFromInt32(int32_t value) { return KLibColor(static_cast<uint32_t>(value)); }

KLibImageRef KLibEtiquette::GetImage(int largeur, int hauteur) {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  if (callback == nullptr) return KLibImageRef();
  return callback->GetLabelIcon(this, largeur, hauteur);
}

json_t* KLibEtiquette::GetEtiquettesData(const std::vector<int>& ids, int taille, KLibDatabaseFiler* connexion) {
  KLibEtiquette etiquette(connexion, 0);
  json_t* array = json_array();
  for (int id : ids) {
    etiquette.Load(id);
    const KLibImageRef image = etiquette.GetImage(taille, taille);
    // No chip from the application: the entry is still listed, without picture.
    const std::string encoded = image ? image->GetEncodedData(0) : std::string();
    json_t* object = json_object();
    json_object_set_new(object, "nom", json_stringn(etiquette.GetTitre().data(), etiquette.GetTitre().size()));
    json_object_set_new(object, "codeId", json_integer(id));
    json_object_set_new(object, "imageStr", json_stringn(encoded.data(), encoded.size()));
    json_array_append_new(array, object);
  }
  return array;
}
