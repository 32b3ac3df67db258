#pragma once
// Coordinates mix-in of places and subdivisions: latitude and longitude in decimal degrees
// (south and west negative), stored by the owner in its columns Latitude and Longitude. The
// value kKLibCoordinateNone (2000000.0) means that the coordinate is not set.

#include <string>

#include "model/KLibProperty.h"

inline constexpr double kKLibCoordinateNone = 2000000.0;

class KLibPropertyGeolocalized : public virtual KLibProperty {
 public:
  KLibPropertyGeolocalized();
  KLibPropertyGeolocalized(const KLibPropertyGeolocalized& other) = default;
  ~KLibPropertyGeolocalized() override;
  KLibPropertyGeolocalized& operator=(const KLibPropertyGeolocalized& other);

  // Both coordinates = 2000000.0.
  virtual void Clear();
  double GetLatitude() const { return mLatitude; }
  double GetLongitude() const { return mLongitude; }
  void SetLatitude(double latitude) { mLatitude = latitude; }
  void SetLongitude(double longitude) { mLongitude = longitude; }
  // Neither coordinate is 2000000.0.
  bool IsLocalized() const;
  // Six decimals, "." as decimal separator; "" when not set.
  std::string StrLatitude() const;
  std::string StrLongitude() const;
  // GEDCOM form: N/S (latitude) or E/W (longitude) then the absolute value with six decimals;
  // "" when not set.
  std::string StrLatitudeGedcom() const;
  std::string StrLongitudeGedcom() const;

 protected:
  double mLatitude = kKLibCoordinateNone;
  double mLongitude = kKLibCoordinateNone;
};
