#pragma once
// The shared source of a GEDCOM import: a source the import may cite for the records it
// creates, filled by the import window.

#include <cstdint>
#include <string>

class KLibSource;

// The records that cite the shared source.
enum EKLibGedcomSharedSourceLink : int32_t {
  kGedcomSharedSourcePersons = 0,
  // Events other than facts.
  kGedcomSharedSourceEvents = 1,
  // Persons and events other than facts.
  kGedcomSharedSourcePersonsAndEvents = 2,
  // Persons and all events.
  kGedcomSharedSourceEverything = 3,
};

struct KLibGedcomParamsSource {
  bool enabled = false;
  // The source record (not owned: KLibImportGedcom owns the one of its import).
  KLibSource* source = nullptr;
  EKLibGedcomSharedSourceLink linkMode = kGedcomSharedSourcePersons;
  // The title of the repository saved with the source.
  std::string origin;
};
