#pragma once
// The other options of a GEDCOM import window.

#include <string>

struct KLibGedcomParamsOthers {
  // OBJE and _PHOTO records and links are imported.
  bool withImages = true;
  // Where the media files of the GEDCOM file are looked for (besides the GEDCOM file's own
  // folder); for a GEDZ archive, the folder it was extracted to.
  std::string mediaFolder;
  // The window offers the choice of a media folder (cleared for a GEDZ archive).
  bool askMediaFolder = true;
  // SOUR and REPO records and citations are imported.
  bool withSources = true;
  // The first-name option of the window: 1 when a text between double quotes in the given
  // names is a nickname.
  int prenomUsuelMode = 0;
};
