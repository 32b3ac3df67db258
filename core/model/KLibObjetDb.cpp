#include "model/KLibObjetDb.h"

#include "database/KLibConnection.h"
#include "model/KLibPropertyEtiquette.h"
#include "model/KLibPropertyGeolocalized.h"
#include "model/KLibPropertyMedias.h"
#include "model/KLibPropertyNote.h"
#include "model/KLibPropertyRattachement.h"
#include "model/KLibPropertyTranscription.h"
#include "sqlite/SQLiteException.h"

KLibObjetDb::KLibObjetDb(KLibDatabaseFiler* connexion, int codeId) : mConnexion(nullptr), mCodeID(0) {
  KLibObjetDb::Clear();
  mConnexion = connexion;
  mCodeID = codeId;
}

KLibObjetDb::KLibObjetDb(const KLibObjetDb& other)
    : mConnexion(other.mConnexion),
      mCodeID(other.mCodeID),
      mDateCreation(other.mDateCreation),
      mDateModification(other.mDateModification) {}

KLibObjetDb::~KLibObjetDb() = default;

KLibObjetDb& KLibObjetDb::operator=(const KLibObjetDb& other) {
  if (this != &other) {
    mConnexion = other.mConnexion;
    mCodeID = other.mCodeID;
    mDateCreation = other.mDateCreation;
    mDateModification = other.mDateModification;
  }
  return *this;
}

void KLibObjetDb::Clear() { mCodeID = 0; }

KLibSession* KLibObjetDb::GetSession() const {
  return mConnexion != nullptr ? KLibConnectionOf(mConnexion)->GetSession() : nullptr;
}

bool KLibObjetDb::SaveInOneSavepoint(const std::function<bool()>& steps) {
  KLibConnection* connection = KLibConnectionOf(mConnexion);
  if (connection == nullptr) return false;
  const int codeId = mCodeID;
  bool saved = false;
  try {
    saved = connection->RunAsOneSave(steps);
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  if (!saved) mCodeID = codeId;
  return saved;
}

// The mix-ins are found in the complete object itself, so a copy of a record always answers
// its own mix-ins.
KLibPropertyNote* KLibObjetDb::GetPropertyNote() const {
  return dynamic_cast<KLibPropertyNote*>(const_cast<KLibObjetDb*>(this));
}

KLibPropertyEtiquette* KLibObjetDb::GetPropertyEtiquette() const {
  return dynamic_cast<KLibPropertyEtiquette*>(const_cast<KLibObjetDb*>(this));
}

KLibPropertyTranscription* KLibObjetDb::GetPropertyTranscription() const {
  return dynamic_cast<KLibPropertyTranscription*>(const_cast<KLibObjetDb*>(this));
}

KLibPropertyGeolocalized* KLibObjetDb::GetPropertyGeolocalized() const {
  return dynamic_cast<KLibPropertyGeolocalized*>(const_cast<KLibObjetDb*>(this));
}

KLibPropertyMedias* KLibObjetDb::GetPropertyMedias() const {
  return dynamic_cast<KLibPropertyMedias*>(const_cast<KLibObjetDb*>(this));
}

KLibPropertyRattachement* KLibObjetDb::GetPropertyRattachement() const {
  return dynamic_cast<KLibPropertyRattachement*>(const_cast<KLibObjetDb*>(this));
}
