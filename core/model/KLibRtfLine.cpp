#include "model/KLibRtfLine.h"

KLibRtfLine::KLibRtfLine(std::string texte, int style) : mTexte(std::move(texte)), mStyle(style) {}
