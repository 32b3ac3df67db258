#pragma once
// The tie of a person of the family file to the same person in an outside service
// (FamilySearch): one row of table LiensIndividusExternes with the outside identifier, the
// version of the outside record and the date it was last consulted. Readers take the first
// row of a person, so a person has one tie.

#include <string>
#include <utility>

#include "model/KLibObjetDb.h"

class KLibLienExterne : public KLibObjetDb {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienExterne(KLibDatabaseFiler* connexion, int codeId);
  KLibLienExterne(const KLibLienExterne& other) = default;
  KLibLienExterne& operator=(const KLibLienExterne& other) = default;
  ~KLibLienExterne() override;

  // Clear; CodeID = codeId; the row is read (a missing row leaves the cleared fields with that
  // CodeID).
  void Load(int codeId) override;
  // Writes the row: updated when CodeID names an existing row, else inserted and the tie takes
  // the new CodeID. False when the write failed.
  [[nodiscard]] bool Save() override;
  // Base clear, no person, the three texts emptied.
  void Clear() override;

  int GetXrefIndividu() const { return mXrefIndividu; }
  void SetXrefIndividu(int xrefIndividu) { mXrefIndividu = xrefIndividu; }
  const std::string& GetXternalRef() const { return mXternalRef; }
  void SetXternalRef(std::string xternalRef) { mXternalRef = std::move(xternalRef); }
  const std::string& GetXternalVersion() const { return mXternalVersion; }
  void SetXternalVersion(std::string xternalVersion) { mXternalVersion = std::move(xternalVersion); }
  const std::string& GetDateConsultation() const { return mDateConsultation; }
  void SetDateConsultation(std::string dateConsultation) { mDateConsultation = std::move(dateConsultation); }

 private:
  int mXrefIndividu = 0;
  std::string mXternalRef;
  std::string mXternalVersion;
  std::string mDateConsultation;
};
