#include "gedcom/KLibLocaliseLieuGedcom.h"

#include "session/KLibComparisonForms.h"
#include "database/KLibGazetteerReader.h"
#include "database/KLibSharedData.h"
#include "model/KLibReferencePlaces.h"
#include "model/KLibLieu.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"

namespace {

// Words that name a town or a department when a part begins or ends with them (compared in
// their accent-free upper-case forms).
const char* const kCommuneMarkers[] = {"town of", "D.C."};
const char* const kDepartementMarkers[] = {"county", "co."};

// The value of key, empty when absent.
std::string LocaliseLieuValue(const KLibLocaliseLieuGedcom::Parts& result, const char* key) {
  const auto found = result.find(key);
  return found != result.end() ? found->second : std::string();
}

// Whether form begins or ends with marker (plain bytes, no word boundary).
bool LocaliseLieuHasMarker(const std::string& form, const std::string& marker) {
  if (marker.empty() || form.size() < marker.size()) return false;
  return form.compare(0, marker.size(), marker) == 0 ||
         form.compare(form.size() - marker.size(), marker.size(), marker) == 0;
}

bool LocaliseLieuIsDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The walk shared by the region, department and town steps: from the last part towards the
// first, empty parts skipped; the first part that lookup answers for is removed and given back
// with its answer.
template <typename Lookup>
bool LocaliseLieuWalk(std::vector<std::string>& remaining, Lookup lookup, std::string& part, std::string& code) {
  for (size_t i = remaining.size(); i-- > 0;) {
    if (remaining[i].empty()) continue;
    code = lookup(remaining[i]);
    if (!code.empty()) {
      part = remaining[i];
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

}  // namespace

KLibLocaliseLieuGedcom::KLibLocaliseLieuGedcom(KLibDatabaseFiler* connexion)
    : mConnexion(connexion),
      mReader(std::make_unique<KLibGazetteerReader>()),
      mCommuneByMarker(false),
      mDepartementByMarker(false),
      mPartCount(0) {}

KLibLocaliseLieuGedcom::~KLibLocaliseLieuGedcom() = default;

void KLibLocaliseLieuGedcom::Localise(Parts& result, const std::string& text) {
  const auto known = mKnown.find(text);
  if (known != mKnown.end()) {
    result = known->second;
    return;
  }
  LocaliseText(result, text);
  mKnown.emplace(text, result);
}

void KLibLocaliseLieuGedcom::LocaliseText(Parts& result, const std::string& text) {
  mSubdivision.clear();
  result.clear();

  std::vector<std::string> pieces;
  SplitStringToVectorUTF8(pieces, text, ",");
  mCommuneByMarker = false;
  mDepartementByMarker = false;
  mPartCount = pieces.size();

  std::vector<std::string> communeMarkers;
  for (const char* marker : kCommuneMarkers) communeMarkers.push_back(StrUCD(marker));
  std::vector<std::string> departementMarkers;
  for (const char* marker : kDepartementMarkers) departementMarkers.push_back(StrUCD(marker));

  std::vector<std::string> remaining;
  remaining.reserve(pieces.size());
  for (const std::string& piece : pieces) {
    const std::string trimmed = StrTrim(piece);
    const std::string form = StrUCD(trimmed);
    for (const std::string& marker : communeMarkers) {
      if (LocaliseLieuHasMarker(form, marker)) {
        result.emplace("Commune", trimmed);
        mCommuneByMarker = true;
      }
    }
    for (const std::string& marker : departementMarkers) {
      if (LocaliseLieuHasMarker(form, marker)) {
        result.emplace("Departement", trimmed);
        mDepartementByMarker = true;
      }
    }
    remaining.push_back(trimmed);
  }

  FindPays(result, remaining);
  FindRegion(result, remaining);
  if (!mDepartementByMarker) FindDepartement(result, remaining);
  if (!mCommuneByMarker) FindCommune(result, remaining);
  BuildSubdivision(result, remaining);
  FindCodePostal(result);
  FindCoordonnees(result);
  CorrectLevels(result);
}

void KLibLocaliseLieuGedcom::FindPays(Parts& result, std::vector<std::string>& remaining) {
  for (size_t i = remaining.size(); i-- > 0;) {
    const std::string code = KLibSharedData::GetCodePays(remaining[i], mReader.get());
    if (code.empty()) continue;
    result.emplace("Pays", remaining[i]);
    result.emplace("codePays", code);
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void KLibLocaliseLieuGedcom::FindRegion(Parts& result, std::vector<std::string>& remaining) {
  const std::string codePays = LocaliseLieuValue(result, "codePays");
  std::string part;
  std::string code;
  if (LocaliseLieuWalk(
          remaining, [&](const std::string& name) { return KLibSharedData::GetCodeLieuxAdmin1(name, codePays, mReader.get()); },
          part, code)) {
    result.emplace("Region", part);
    result.emplace("codeRegion", code);
  }
}

void KLibLocaliseLieuGedcom::FindDepartement(Parts& result, std::vector<std::string>& remaining) {
  const std::string codeRegion = LocaliseLieuValue(result, "codeRegion");
  const std::string codePays = LocaliseLieuValue(result, "codePays");
  std::string part;
  std::string code;
  if (LocaliseLieuWalk(
          remaining,
          [&](const std::string& name) { return KLibSharedData::GetCodeLieuxAdmin2(name, codeRegion, codePays, mReader.get()); },
          part, code)) {
    result.emplace("codeDepartement", code);
    result.emplace("Departement", part);
  }
}

void KLibLocaliseLieuGedcom::FindCommune(Parts& result, std::vector<std::string>& remaining) {
  const std::string codePays = LocaliseLieuValue(result, "codePays");
  std::string part;
  std::string code;
  if (LocaliseLieuWalk(
          remaining, [&](const std::string& name) { return KLibSharedData::GetCodePostal(name, codePays, mReader.get()); }, part,
          code)) {
    result.emplace("codeTemp", code);
    result.emplace("Commune", part);
  }
}

void KLibLocaliseLieuGedcom::BuildSubdivision(Parts& result, std::vector<std::string>& remaining) {
  // Nothing recognised by the gazetteer: marker words alone do not decide.
  if (remaining.size() == mPartCount) result.clear();

  // A part placed by a marker word stays in the list; it is not written a second time.
  const std::string markerCommune = mCommuneByMarker ? LocaliseLieuValue(result, "Commune") : std::string();
  const std::string markerDepartement =
      mDepartementByMarker ? LocaliseLieuValue(result, "Departement") : std::string();
  const auto codeTemp = result.find("codeTemp");
  for (const std::string& remainingPart : remaining) {
    const std::string part = StrTrim(remainingPart);
    if (part.empty()) continue;
    if (codeTemp != result.end() && codeTemp->second == part) {
      result.emplace("codePostal", part);
      continue;
    }
    if ((!markerCommune.empty() && part == markerCommune) ||
        (!markerDepartement.empty() && part == markerDepartement))
      continue;
    if (!mSubdivision.empty()) mSubdivision += ",";
    mSubdivision += part;
  }
  result["subdivision"] = mSubdivision;
}

void KLibLocaliseLieuGedcom::FindCodePostal(Parts& result) {
  std::vector<std::string> pieces;
  SplitStringToVectorUTF8(pieces, LocaliseLieuValue(result, "subdivision"), ",");
  if (pieces.size() == 1 && result.find("Commune") == result.end()) {
    result["Commune"] = StrTrim(pieces[0]);
    result["subdivision"] = std::string();
    return;
  }
  if (!StrTrim(LocaliseLieuValue(result, "codePostal")).empty()) return;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string& piece = pieces[i];
    if (piece.find_first_of(" \t") != std::string::npos) continue;
    if (piece.find_first_of("0123456789") == std::string::npos) continue;
    result["codePostal"] = piece;
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
    result["subdivision"] = JoinStrings(pieces, ",");
    return;
  }
}

void KLibLocaliseLieuGedcom::FindCoordonnees(Parts& result) {
  const std::string form = StrToUCD(result["Commune"], ucdLieuReference);
  if (form.empty()) return;
  KLibLieu lieu(mConnexion, 0);
  lieu.SetVille(form);
  lieu.SetDepartement(LocaliseLieuValue(result, "Departement"));
  lieu.SetRegion(LocaliseLieuValue(result, "Region"));
  lieu.SetPays(LocaliseLieuValue(result, "Pays"));
  // GeolocalizeLieu works on a copy of the names and computes their comparison forms itself.
  KLibReferencePlaces::GeolocalizeLieu(lieu, mReader.get());
  result.emplace("Latitude", StringWithFormat("%.6f", lieu.GetLatitude()));
  result.emplace("Longitude", StringWithFormat("%.6f", lieu.GetLongitude()));
}

void KLibLocaliseLieuGedcom::CorrectLevels(Parts& result) {
  const std::string commune = LocaliseLieuValue(result, "Commune");
  if (!commune.empty() && LocaliseLieuValue(result, "codeRegion").empty() && LocaliseLieuIsDigits(commune)) {
    result["codeRegion"] = commune;
    result["Commune"] = std::string();
    // The number is a code, not a town: it is kept as the place code, or in the subdivision
    // when the place already has one, so that the text is not lost.
    if (StrTrim(LocaliseLieuValue(result, "codePostal")).empty()) {
      result["codePostal"] = commune;
    } else {
      std::string& subdivision = result["subdivision"];
      subdivision = subdivision.empty() ? commune : commune + "," + subdivision;
    }
  }
  if (LocaliseLieuValue(result, "Commune").empty()) {
    const std::string region = LocaliseLieuValue(result, "Region");
    if (!region.empty() && KLibSharedData::CountCommunes(region, mReader.get()) > 0) {
      result["Commune"] = region;
      result["Region"] = std::string();
    }
  }
  if (LocaliseLieuValue(result, "Commune").empty()) {
    const std::string departement = LocaliseLieuValue(result, "Departement");
    if (!departement.empty() && KLibSharedData::CountCommunes(departement, mReader.get()) > 0) {
      result["Commune"] = departement;
      result["Departement"] = std::string();
    }
  }
}
