#pragma once
// One row of table LiensAlternateNamesPrenoms as it is copied between two family files: the
// link of an alternate name to one of its first names, with the usual-first-name mark. The
// dates are the stored UTC texts, carried unchanged from the file read to the file written
// (KLibRequeteAlternateNames::LoadLienPrenom and SaveLienPrenom). Integers are 0 and texts
// empty until a row is read into it.

#include <string>

struct KLibLienAlternateNamePrenom {
  int CodeID = 0;
  std::string DateModification;
  std::string DateCreation;
  int XrefAlternateName = 0;
  int XrefPrenom = 0;
  bool Usuel = false;
};
