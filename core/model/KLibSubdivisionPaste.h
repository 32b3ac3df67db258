#pragma once
// A subdivision copied from the map web application: the text the application receives when
// the user copies a place name there (a URL-encoded JSON object with "codeidlieu",
// "localname", "latitude" and "longitude"). The event entry then offers to paste its title,
// its coordinates or both into the event's subdivision.

#include <string>

#include "model/KLibPropertyGeolocalized.h"

class KLibSubdivisionPaste {
 public:
  // Reads a copied text. Members of another JSON type than expected are ignored, and a text
  // that is not JSON leaves every field at its initial value; loaded is true in every case.
  explicit KLibSubdivisionPaste(const std::string& copie);

  // CodeID of the place of the copied subdivision (0 when the text had none).
  int codeIdLieu = 0;
  // Its name.
  std::string titreSubdivision;
  // Its coordinates in decimal degrees (kKLibCoordinateNone when the text had none).
  double latitudeSubdivision = kKLibCoordinateNone;
  double longitudeSubdivision = kKLibCoordinateNone;
  // The value was read from a copied text.
  bool loaded = false;
};
