#include "model/KLibNumerosSosa.h"

KLibNumerosSosa::~KLibNumerosSosa() = default;
