#pragma once
// Automatic identification of the levels of a place text ("Lyon, Rhône, France"): each
// comma-separated part is looked up in the reference gazetteer (KLibSharedData) as a country,
// a region, a department or a town, from the end of the text towards its beginning; marker
// words ("Town of", "County" ...) name a town or a department; what is left becomes the postal
// code and the subdivision.
//
// Result keys (absent keys read as empty): "Pays", "codePays", "Region", "codeRegion",
// "Departement", "codeDepartement", "Commune", "codeTemp" (working value: the gazetteer's
// postal code of the town, "vide" when it has none), "codePostal", "subdivision" (always set,
// parts joined with ","), "Latitude" and "Longitude" (the town's coordinates, six decimals,
// 2000000.000000 when unknown).
//
// The user's text is never lost: every part ends in a level, the postal code or the
// subdivision. One object serves one thread at a time.
//
// The result depends only on the text and on the gazetteer (its tables and the word lists the
// comparison forms take from it), which do not change while a splitter lives: Localise keeps
// the result of each distinct text and answers it again without a lookup. The lookups go
// through the splitter's gazetteer reader (statements kept, one read transaction, ended when
// the splitter goes), so a splitter must go before the gazetteer is closed.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class KLibDatabaseFiler;
class KLibGazetteerReader;

class KLibLocaliseLieuGedcom {
 public:
  using Parts = std::map<std::string, std::string>;

  // connexion (not owned) only carries the temporary place of the coordinate lookup.
  explicit KLibLocaliseLieuGedcom(KLibDatabaseFiler* connexion);
  virtual ~KLibLocaliseLieuGedcom();

  // Empties result, then fills it from the levels identified in text (the kept result when
  // this text was localised before).
  void Localise(Parts& result, const std::string& text);

  // ---- Steps of Localise, in call order ----
  // Each takes the remaining parts (trimmed, in text order) and removes the part it recognises.
  void FindPays(Parts& result, std::vector<std::string>& remaining);
  void FindRegion(Parts& result, std::vector<std::string>& remaining);
  void FindDepartement(Parts& result, std::vector<std::string>& remaining);
  void FindCommune(Parts& result, std::vector<std::string>& remaining);
  // Nothing recognised: the result is emptied. Then the parts left become "subdivision",
  // except the town's postal code ("codePostal") and a part a marker word already placed.
  void BuildSubdivision(Parts& result, std::vector<std::string>& remaining);
  // A lone leftover part becomes the town; otherwise the first leftover part without blanks
  // holding a digit becomes the postal code when none was found.
  void FindCodePostal(Parts& result);
  // "Latitude" and "Longitude" of the town found, through the gazetteer.
  void FindCoordonnees(Parts& result);

 private:
  // Final corrections: a numeric town, a town read as a region or department.
  void CorrectLevels(Parts& result);

  // Localise without the kept results.
  void LocaliseText(Parts& result, const std::string& text);

  KLibDatabaseFiler* mConnexion;
  std::unique_ptr<KLibGazetteerReader> mReader;
  // Exact text → its result.
  std::unordered_map<std::string, Parts> mKnown;
  bool mCommuneByMarker;
  bool mDepartementByMarker;
  std::string mSubdivision;
  size_t mPartCount;
};
