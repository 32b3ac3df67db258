#include "database/KLibSynchronize.h"

KLibSynchronize::KLibSynchronize() = default;

KLibSynchronize::~KLibSynchronize() = default;

void KLibSynchronize::Lock() { mSynchronizeMutex.lock(); }

void KLibSynchronize::UnLock() { mSynchronizeMutex.unlock(); }
