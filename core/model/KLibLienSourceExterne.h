#pragma once
// The tie of a source to its record in an outside service: one row of table
// LiensSourcesExternes with the outside reference, the version of the outside record and the
// date it was consulted. A source has at most one tie (KLibSource::SetXternalRef makes or
// reuses it).

#include <string>

#include "model/KLibObjetDb.h"

class KLibLienSourceExterne : public KLibObjetDb {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienSourceExterne(KLibDatabaseFiler* connexion, int codeId);
  KLibLienSourceExterne(const KLibLienSourceExterne& other) = default;
  KLibLienSourceExterne& operator=(const KLibLienSourceExterne& other) = default;
  ~KLibLienSourceExterne() override;

  // Clear; CodeID = codeId; the row is read (a missing row leaves the cleared fields).
  void Load(int codeId) override;
  // Refused (false, nothing written, the record unchanged) when no source XrefSource exists or
  // another tie already holds it; otherwise the row is updated, or inserted and the tie takes
  // the new CodeID. False when the write failed.
  [[nodiscard]] bool Save() override;
  // Base clear, no source, the three texts emptied.
  void Clear() override;

  int GetXrefSource() const { return mXrefSource; }
  void SetXrefSource(int xrefSource) { mXrefSource = xrefSource; }
  std::string GetXternalRef() const { return mXternalRef; }
  void SetXternalRef(const std::string& reference) { mXternalRef = reference; }
  std::string GetXternalVersion() const { return mXternalVersion; }
  void SetXternalVersion(const std::string& version) { mXternalVersion = version; }
  std::string GetDateConsultation() const { return mDateConsultation; }
  void SetDateConsultation(const std::string& date) { mDateConsultation = date; }

 private:
  int mXrefSource = 0;
  std::string mXternalRef;
  std::string mXternalVersion;
  std::string mDateConsultation;
};
