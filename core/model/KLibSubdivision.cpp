#include "model/KLibSubdivision.h"

#include <charconv>

#include "session/KLibComparisonForms.h"
#include "model/KLibSubdivisionQueries.h"
#include "session/KLibSession.h"
#include "session/KLibStringTrim.h"

namespace {

// The number at the start of a coordinate text ("" reads 0); false when no number starts it.
bool SubdivisionReadCoordinate(const std::string& text, double& value) {
  value = 0.0;
  if (text.empty()) return true;
  const char* begin = text.data();
  const auto [end, error] = std::from_chars(begin, begin + text.size(), value, std::chars_format::fixed);
  return error == std::errc() && end != begin;
}

// Only "0123456789.,-" and at least one digit.
bool SubdivisionCoordinateCharacters(const std::string& text) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '.' && c != ',' && c != '-')
      return false;
  }
  return digit;
}

void SubdivisionDecimalPoint(std::string& text) {
  for (char& c : text)
    if (c == ',') c = '.';
}

}  // namespace

KLibSubdivision::KLibSubdivision(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, 0) {
  KLibSubdivision::Clear();
  if (codeId != 0) KLibSubdivision::Load(codeId);
}

KLibSubdivision::~KLibSubdivision() = default;

void KLibSubdivision::Clear() {
  KLibObjetDb::Clear();
  KLibPropertyGeolocalized::Clear();
  mTitre.clear();
  mXrefLieu = 0;
}

void KLibSubdivision::Load(int codeId) {
  KLibSubdivisionQueries::Open(mConnexion)->Load(*this, codeId);
}

bool KLibSubdivision::Save() {
  mTitre = TitreOuDefaut(GetSession(), mTitre);
  return KLibSubdivisionQueries::Open(mConnexion)->Save(*this);
}

std::string KLibSubdivision::GetTitreUCD() const { return StrToUCD(mTitre, ucdStandard); }

std::string KLibSubdivision::TitreOuDefaut(KLibSession* session, const std::string& titre) {
  if (!titre.empty()) return titre;
  return session != nullptr ? session->GetLocalizedString("KVLOC_NOM_PAR_DEFAUT") : std::string();
}

bool KLibSubdivision::CheckCoordonnees(const std::string& titre, std::string& latitude, std::string& longitude) {
  if (titre.empty()) return false;
  latitude = StrTrim(latitude);
  longitude = StrTrim(longitude);
  if (latitude.empty() && longitude.empty()) return true;
  SubdivisionDecimalPoint(latitude);
  SubdivisionDecimalPoint(longitude);
  for (const std::string* text : {&latitude, &longitude})
    if (!text->empty() && !SubdivisionCoordinateCharacters(*text)) return false;
  double lat = 0.0;
  double lon = 0.0;
  if (!SubdivisionReadCoordinate(latitude, lat) || !SubdivisionReadCoordinate(longitude, lon)) return false;
  return lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0;
}

std::string KLibSubdivision::StrEditionInvalide() const {
  KLibSession* session = GetSession();
  return session != nullptr ? session->GetLocalizedString("KVLOC_SUBDIVISION_EDITION_INVALIDE") : std::string();
}
