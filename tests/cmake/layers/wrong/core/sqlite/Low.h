#pragma once
// A lower area reaching up: the layer check must refuse it.
#include <string>

#include "session/High.h"
