#pragma once
// The other options of a GEDCOM import window.

#include <cstdint>
#include <string>

// The first-name option of the window.
enum EKLibGedcomNicknameMode : int32_t {
  // The given names are taken as they are.
  kGedcomNicknameNone = 0,
  // A text between double quotes in the given names is a nickname.
  kGedcomNicknameQuoted = 1,
};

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
  EKLibGedcomNicknameMode prenomUsuelMode = kGedcomNicknameNone;
};
