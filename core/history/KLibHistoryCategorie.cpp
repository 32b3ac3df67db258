#include "history/KLibHistoryCategorie.h"

#include "history/KLibHistoryDatabase.h"
#include "history/KLibHistoryRequete.h"

KLibHistoryCategorie::KLibHistoryCategorie(KLibHistoryDatabase* database, int codeId, const std::string& language)
    : mDatabase(database) {
  if (codeId == 0)
    Clear();
  else
    Load(codeId, language);
}

KLibHistoryCategorie::~KLibHistoryCategorie() = default;

void KLibHistoryCategorie::Load(int codeId, const std::string& language) {
  Clear();
  mCodeId = codeId;
  KLibHistoryRequete(mDatabase, false).LoadCategorie(*this, language);
}

void KLibHistoryCategorie::Clear() {
  mCodeId = 0;
  mNom.clear();
  mUUID.clear();
  mLanguage = mDatabase->GetLocale();
}

bool KLibHistoryCategorie::Save() { return KLibHistoryRequete(mDatabase, false).SaveCategorie(*this); }
