#pragma once
// A result column asked of a search engine: the column's identifier in the numbering of the
// engine that receives it, whether the engine also carries the column's sort form (the
// accent-free upper-case copy of a text column, the sort key of a date column), and the
// column's parameters (shared with the caller; empty when the column has none). Held through
// shared references; an engine keeps one column per identifier.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "session/KLibAnyObject.h"

using KLibColonneParametres = std::map<std::string, KLib::KLibAnyObject>;

class KLibColonne {
 public:
  // The parameters reference is copied: the column shares the map with the caller.
  KLibColonne(int id, bool avecTri, std::shared_ptr<KLibColonneParametres> parametres);
  ~KLibColonne();

  int GetId() const { return mId; }
  bool GetAvecTri() const { return mAvecTri; }
  // A copy of the shared reference (empty when the column has no parameters).
  std::shared_ptr<KLibColonneParametres> GetParametres() const { return mParametres; }
  void SetParametres(std::shared_ptr<KLibColonneParametres> parametres) { mParametres = std::move(parametres); }

 private:
  int mId;
  bool mAvecTri;
  std::shared_ptr<KLibColonneParametres> mParametres;
};
