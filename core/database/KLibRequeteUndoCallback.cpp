#include "database/KLibRequeteUndoCallback.h"

KLibRequeteUndoCallback::KLibRequeteUndoCallback() = default;

KLibRequeteUndoCallback::~KLibRequeteUndoCallback() = default;

void KLibRequeteUndoCallback::RecordChange(int /*kind*/, int /*action*/, int /*codeId*/) {}

void KLibRequeteUndoCallback::RecordIds(int /*kind*/, int /*action*/, std::vector<int>& /*ids*/) {}

void KLibRequeteUndoCallback::BeginGroup() {}

void KLibRequeteUndoCallback::EndGroup() {}
