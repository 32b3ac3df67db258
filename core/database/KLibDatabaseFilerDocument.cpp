// Questions and media notices that core code sends to the application through the document
// callback of a family connection, and the name of the family file shown to the user.

#include "database/KLibDatabaseFiler.h"
#include "database/KLibDocumentCallback.h"
#include "session/KLibFileServices.h"
#include "session/KLibLog.h"

KLibDialogButton KLibDatabaseFiler::ShowModalDialog(KLibDialogButton firstButton, KLibDialogButton secondButton,
                                                    KLibDialogStyle style, const std::string& message,
                                                    const std::string& informativeText) {
  if (mDocumentCallback == nullptr) return KLibDialogButton::kNone;
  if (firstButton == secondButton) {
    KLIB_LOG(1, "KLibDatabaseFiler", "Les 2 boutons doivent être différents.");
    return KLibDialogButton::kNone;
  }
  // The application's document takes and answers the codes by their values.
  return static_cast<KLibDialogButton>(mDocumentCallback->ShowModalDialog(
      static_cast<int>(firstButton), static_cast<int>(secondButton), static_cast<int>(style), message, informativeText));
}

bool KLibDatabaseFiler::CanResampleMedias() {
  if (mDocumentCallback == nullptr) return true;
  return mDocumentCallback->CanResampleMedias();
}

void KLibDatabaseFiler::ReloadMedia(int codeId) {
  if (mDocumentCallback != nullptr) mDocumentCallback->ReloadMedia(codeId);
}

std::string KLibDatabaseFiler::GetFileName() const {
  return DeletePathExtension(GetLastPathComponent(GetPackagePath()));
}
