#include "model/KLibColonne.h"

#include <utility>

KLibColonne::KLibColonne(int id, bool avecTri, std::shared_ptr<KLibColonneParametres> parametres)
    : mId(id), mAvecTri(avecTri), mParametres(std::move(parametres)) {}

KLibColonne::~KLibColonne() = default;
