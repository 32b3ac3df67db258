#include "session/KLibLocalisationRessource.h"

KLibLocalisationRessource::KLibLocalisationRessource(const std::string& name, const std::string& extension,
                                                     int32_t type)
    : mName(name), mExtension(extension), mType(type) {}
