#include "model/KLibPropertyEtiquette.h"

KLibPropertyEtiquette::KLibPropertyEtiquette(EKLibTypeLienEtiquette type) : mTypeLienEtiquette(type) {
  KLibPropertyEtiquette::Clear();
}

KLibPropertyEtiquette::~KLibPropertyEtiquette() = default;

KLibPropertyEtiquette& KLibPropertyEtiquette::operator=(const KLibPropertyEtiquette& other) {
  mTypeLienEtiquette = other.mTypeLienEtiquette;
  return *this;
}

void KLibPropertyEtiquette::Clear() {}
