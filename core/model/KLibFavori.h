#pragma once
// One favourite person of the favourites palette: the person, the title shown for it and its
// position in the list. A plain value: the list of a family file is read and written whole
// by the favourites query (queries/KLibRequeteFavori.h), never one favourite at a time.

#include <string>
#include <utility>

class KLibFavori {
 public:
  // Clear.
  KLibFavori();
  KLibFavori(const KLibFavori& other) = default;
  KLibFavori& operator=(const KLibFavori& other) = default;
  virtual ~KLibFavori();

  // No person, empty title, position 0.
  virtual void Clear();

  // CodeID of the person, 0 for none.
  int GetXrefIndividu() const { return mXrefIndividu; }
  void SetXrefIndividu(int xrefIndividu) { mXrefIndividu = xrefIndividu; }
  const std::string& GetTitre() const { return mTitre; }
  void SetTitre(std::string titre) { mTitre = std::move(titre); }
  // Position in the list (0 for the first); a save of the list stores the list's own order.
  int GetOrdre() const { return mOrdre; }
  void SetOrdre(int ordre) { mOrdre = ordre; }

 private:
  int mXrefIndividu = 0;
  std::string mTitre;
  int mOrdre = 0;
};
