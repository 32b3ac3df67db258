#pragma once
// A higher area using a lower one: allowed.
#include "sqlite/Low.h"
