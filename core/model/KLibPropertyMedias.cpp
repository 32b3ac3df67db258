#include "model/KLibPropertyMedias.h"

KLibPropertyMedias::KLibPropertyMedias() = default;

KLibPropertyMedias::~KLibPropertyMedias() = default;

void KLibPropertyMedias::Clear() {}

void KLibPropertyMedias::GetXrefMedias(std::vector<int>& /*out*/, int /*kind*/) {}
