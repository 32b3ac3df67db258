#pragma once
// The user's place options of a GEDCOM import, filled by the import window between the
// pre-parse pass and the import.

#include <array>
#include <cstdint>

// The place fields a comma-separated position of a place text can fill.
enum EKLibGedcomPlaceLevel : int32_t {
  // The position fills no field (its text is dropped).
  kGedcomPlaceNotUsed = -1,
  kGedcomPlaceTown = 0,
  kGedcomPlaceCode = 1,
  kGedcomPlaceDepartment = 2,
  kGedcomPlaceRegion = 3,
  kGedcomPlaceCountry = 4,
  kGedcomPlaceSubdivision = 5,
};
// The number of fields (kGedcomPlaceTown to kGedcomPlaceSubdivision).
inline constexpr int kGedcomPlaceLevelCount = 6;

struct KLibGedcomParamsLieux {
  // True when the places are identified automatically (the place splitter); false when each
  // comma-separated position of a place text fills the level that Levels gives it.
  bool Automatic = true;
  // For the positions 1 to 6 of a place text, the level (place field) each one fills; a later
  // position given the same level wins.
  std::array<EKLibGedcomPlaceLevel, 6> Levels{};
};
