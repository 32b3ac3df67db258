#pragma once
#include "sqlite/Low.h"
