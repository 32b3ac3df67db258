#include "model/KLibColonneTri.h"

KLibColonneTri::KLibColonneTri(int id, bool desc) : mId(id), mDesc(desc) {}

KLibColonneTri::~KLibColonneTri() = default;
