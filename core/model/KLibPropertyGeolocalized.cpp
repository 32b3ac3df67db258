#include "model/KLibPropertyGeolocalized.h"

#include <cmath>
#include <cstdio>

KLibPropertyGeolocalized::KLibPropertyGeolocalized() { KLibPropertyGeolocalized::Clear(); }

KLibPropertyGeolocalized::~KLibPropertyGeolocalized() = default;

KLibPropertyGeolocalized& KLibPropertyGeolocalized::operator=(const KLibPropertyGeolocalized& other) {
  mLatitude = other.mLatitude;
  mLongitude = other.mLongitude;
  return *this;
}

void KLibPropertyGeolocalized::Clear() {
  mLatitude = kKLibCoordinateNone;
  mLongitude = kKLibCoordinateNone;
}

bool KLibPropertyGeolocalized::IsLocalized() const {
  return mLatitude != kKLibCoordinateNone && mLongitude != kKLibCoordinateNone;
}

namespace {

// Six decimals with "." as separator whatever the C locale says.
std::string GeolocalizedSixDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.6f", value);
  std::string text(buffer);
  for (char& c : text)
    if (c == ',') c = '.';
  return text;
}

std::string GeolocalizedGedcom(double value, char positive, char negative) {
  if (value == kKLibCoordinateNone) return std::string();
  return std::string(1, value >= 0.0 ? positive : negative) + GeolocalizedSixDecimals(std::fabs(value));
}

}  // namespace

std::string KLibPropertyGeolocalized::StrLatitude() const {
  return mLatitude == kKLibCoordinateNone ? std::string() : GeolocalizedSixDecimals(mLatitude);
}

std::string KLibPropertyGeolocalized::StrLongitude() const {
  return mLongitude == kKLibCoordinateNone ? std::string() : GeolocalizedSixDecimals(mLongitude);
}

std::string KLibPropertyGeolocalized::StrLatitudeGedcom() const { return GeolocalizedGedcom(mLatitude, 'N', 'S'); }

std::string KLibPropertyGeolocalized::StrLongitudeGedcom() const { return GeolocalizedGedcom(mLongitude, 'E', 'W'); }
