#pragma once
// The user's place options of a GEDCOM import, filled by the import window between the
// pre-parse pass and the import.

#include <array>
#include <cstdint>

struct KLibGedcomParamsLieux {
  // True when the places are identified automatically (the place splitter); false when each
  // comma-separated position of a place text fills the level that Levels gives it.
  bool Automatic = true;
  // For the positions 1 to 6 of a place text, the level (place field) each one fills.
  std::array<int32_t, 6> Levels{};
};
