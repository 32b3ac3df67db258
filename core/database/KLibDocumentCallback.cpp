#include "database/KLibDocumentCallback.h"

KLibDocumentCallback::KLibDocumentCallback() = default;

KLibDocumentCallback::~KLibDocumentCallback() = default;

int KLibDocumentCallback::ShowModalDialog(int /*firstButton*/, int /*secondButton*/, int /*style*/,
                                          std::string /*message*/, std::string /*informativeText*/) {
  return 0;
}

bool KLibDocumentCallback::CanResampleMedias() { return false; }

void KLibDocumentCallback::ReloadMedia(int /*codeId*/) {}
