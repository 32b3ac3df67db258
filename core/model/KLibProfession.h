#pragma once
// One profession name of table Professions, the dictionary of the professions used in a
// family file. Persons are linked to professions through LiensProfessionsIndi (derived from
// their own profession text). A profession carries a note and media and can be declared a
// variant of a main profession (XrefRattachementProfession).

#include <memory>
#include <string>

#include "model/KLibObjetDb.h"
#include "model/KLibPropertyMedias.h"
#include "model/KLibPropertyNote.h"
#include "model/KLibPropertyRattachement.h"

class KLibProfession : public KLibObjetDb,
                       public KLibPropertyNote,
                       public KLibPropertyMedias,
                       public KLibPropertyRattachement {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibProfession(KLibDatabaseFiler* connexion, int codeId);
  KLibProfession(const KLibProfession& other) = default;
  KLibProfession& operator=(const KLibProfession& other) = default;
  ~KLibProfession() override;

  // Clear; CodeID = codeId; reads the row (no row: the fields stay cleared).
  void Load(int codeId) override;
  // ProfessionUCD = StrToUCD(Profession, 0) (the name itself is stored as it is), then the
  // row is updated or inserted (the record takes the new CodeID) and the connection's
  // profession table emptied. False when the write failed.
  [[nodiscard]] bool Save() override;
  // The note, media and attachment mix-ins cleared, both texts emptied; CodeID and the dates
  // are kept.
  void Clear() override;
  // The media-link query of professions on connexion (the record's own connection when null).
  std::shared_ptr<KLibLienMediaQueries> GetRequeteLienMedia(KLibDatabaseFiler* connexion = nullptr) override;

  const std::string& GetProfession() const { return mProfession; }
  void SetProfession(const std::string& profession) { mProfession = profession; }
  const std::string& GetProfessionUCD() const { return mProfessionUCD; }
  void SetProfessionUCD(const std::string& professionUCD) { mProfessionUCD = professionUCD; }
  // The name with its first character in upper case (where a profession starts a sentence).
  std::string GetProfessionCap() const;
  std::string StrDump() const;

 private:
  std::string mProfession;
  std::string mProfessionUCD;
};
