#pragma once
// One entry of the history of searches made on online sites for a person: the person, a
// readable title of the search and the address that was opened. One row of table
// LogsRechercheEnLigne, which keeps a creation date but no modification date.

#include <string>
#include <utility>

#include "model/KLibObjetDb.h"

class KLibHistoriqueRecherche : public KLibObjetDb {
 public:
  // An empty entry (CodeID 0); a stored entry is read with Load.
  explicit KLibHistoriqueRecherche(KLibDatabaseFiler* connexion);
  KLibHistoriqueRecherche(const KLibHistoriqueRecherche& other) = default;
  KLibHistoriqueRecherche& operator=(const KLibHistoriqueRecherche& other) = default;
  ~KLibHistoriqueRecherche() override;

  // Clear; CodeID = codeId; the row is read (creation date in local time; a missing row leaves
  // the cleared fields with that CodeID).
  void Load(int codeId) override;
  // Writes the row: updated when CodeID names an existing row, else inserted (under that
  // CodeID when it is not 0) and the entry takes the row's CodeID. False when the write failed.
  [[nodiscard]] bool Save() override;
  // CodeID 0, no person, empty title and address, no dates.
  void Clear() override;

  int GetXrefIndividu() const { return mXrefIndividu; }
  void SetXrefIndividu(int xrefIndividu) { mXrefIndividu = xrefIndividu; }
  std::string GetTitre() const { return mTitre; }
  void SetTitre(const std::string& titre) { mTitre = titre; }
  std::string GetUrl() const { return mUrl; }
  void SetUrl(const std::string& url) { mUrl = url; }

 private:
  int mXrefIndividu = 0;
  std::string mTitre;
  std::string mUrl;
};
