#pragma once
// The shared source of a GEDCOM import: a source the import may cite for the records it
// creates, filled by the import window.

#include <string>

class KLibSource;

struct KLibGedcomParamsSource {
  bool enabled = false;
  // The source record, owned by the import object (KLibImportGedcom).
  KLibSource* source = nullptr;
  // What cites it: 0 persons, 1 events other than facts, 2 persons and events other than
  // facts, 3 persons and all events.
  int linkMode = 0;
  // The title of the repository saved with the source.
  std::string origin;
};
