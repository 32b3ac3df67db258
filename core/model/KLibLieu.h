#pragma once
// A place of a family file: one row of table Lieux. A place is named by five texts (place
// code, town, department, region, country), may carry coordinates, a note and media, and may
// be a variant of a main place (XrefRattachementLieu). Events point to a place by their
// XrefLieu. The display texts of a place (StrLieu and the field texts) are written here too.

#include <memory>
#include <string>

#include "model/KLibObjetDb.h"
#include "model/KLibPropertyGeolocalized.h"
#include "model/KLibPropertyMedias.h"
#include "model/KLibPropertyNote.h"
#include "model/KLibPropertyRattachement.h"

class KLibLieu : public KLibObjetDb,
                 public KLibPropertyGeolocalized,
                 public KLibPropertyNote,
                 public KLibPropertyRattachement,
                 public KLibPropertyMedias {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  explicit KLibLieu(KLibDatabaseFiler* connexion, int codeId = 0);
  KLibLieu(const KLibLieu& other) = default;
  KLibLieu& operator=(const KLibLieu& other) = default;
  ~KLibLieu() override;

  // Clear, CodeID set, every column read.
  void Load(int codeId) override;
  // Clear, CodeID set, only CodeID, the five texts and their upper-case forms, the coordinates
  // and the modification date read: the variant link, the case flag, the note and the
  // creation date are not known afterwards (a later Save keeps their stored values).
  void LoadLieu(int codeId);
  // SaveLieu(true).
  [[nodiscard]] bool Save() override;
  // Upper-case forms recomputed; with geolocalise, a place without any coordinate takes those
  // of the reference gazetteer (town, else department, region, country; none when nothing
  // matches); then the row written (an empty town is stored as "?"). False when the write
  // failed.
  [[nodiscard]] bool SaveLieu(bool geolocalise);
  // Base and mix-in clears, then the eleven own fields empty.
  void Clear() override;
  // The media-link query of places on connexion (the record's own connection when null).
  std::shared_ptr<KLibLienMediaQueries> GetRequeteLienMedia(KLibDatabaseFiler* connexion = nullptr) override;

  const std::string& GetCodeLieu() const { return mCodeLieu; }
  const std::string& GetVille() const { return mVille; }
  const std::string& GetDepartement() const { return mDepartement; }
  const std::string& GetRegion() const { return mRegion; }
  const std::string& GetPays() const { return mPays; }
  void SetCodeLieu(const std::string& text) { mCodeLieu = text; }
  void SetVille(const std::string& text) { mVille = text; }
  void SetDepartement(const std::string& text) { mDepartement = text; }
  void SetRegion(const std::string& text) { mRegion = text; }
  void SetPays(const std::string& text) { mPays = text; }
  const std::string& GetCodeLieuUCD() const { return mCodeLieuUCD; }
  const std::string& GetVilleUCD() const { return mVilleUCD; }
  const std::string& GetDepartementUCD() const { return mDepartementUCD; }
  const std::string& GetRegionUCD() const { return mRegionUCD; }
  const std::string& GetPaysUCD() const { return mPaysUCD; }
  void SetCodeLieuUCD(const std::string& text) { mCodeLieuUCD = text; }
  void SetVilleUCD(const std::string& text) { mVilleUCD = text; }
  void SetDepartementUCD(const std::string& text) { mDepartementUCD = text; }
  void SetRegionUCD(const std::string& text) { mRegionUCD = text; }
  void SetPaysUCD(const std::string& text) { mPaysUCD = text; }
  bool GetUpperCaseByUser() const { return mUppercaseByUser; }
  void SetUpperCaseByUser(bool byUser) {
    mUppercaseByUser = byUser;
    mKeepStoredUppercase = false;
  }
  // The setters of the columns that LoadLieu does not read also mark them as given.
  void SetXrefRattachement(int xref) override;
  void SetXrefNote(int xrefNote);
  void SetDateCreation(const std::string& date);

  // Whether an event uses the place (subdivisions and variants do not count); false after a
  // database error.
  bool IsUsed();
  // The placeholder of a place saved without any text: town "?" and the four other texts
  // empty.
  bool IsEmpty() const;
  // Whether Save leaves the stored value of a column alone: the record was loaded by LoadLieu,
  // which did not read the column, and was not given a value for it since.
  bool KeepsStoredRattachement() const { return mKeepStoredRattachement && GetXrefRattachement() == 0; }
  bool KeepsStoredUppercase() const { return mKeepStoredUppercase && !mUppercaseByUser; }
  bool KeepsStoredNote() const { return mKeepStoredNote && mXrefNote == 0; }
  bool KeepsStoredDateCreation() const { return mKeepStoredDateCreation && mDateCreation.empty(); }

  // ---- Display texts ----
  // The place written in a layout (low byte 0 to 24; 0x100 and 0x200 add the main place of a
  // variant to the town); intitule 1 gives the wording of written documents.
  std::string StrLieu(int layout, int intitule) const;
  // The town after the case preferences (a part between brackets kept as typed), with the
  // main place of a variant appended for the flags 0x100 / 0x200 of layout.
  std::string StrVille(int layout) const;
  std::string StrCodeLieu() const;
  // StrCodeLieu, cut to its first 2 bytes.
  std::string StrCodeLieuAbrege() const;
  std::string StrDepartement() const;
  std::string StrRegion() const;
  std::string StrPays() const;
  // The place capitalisation exceptions, then the first character raised.
  std::string StrAvecExceptions(const std::string& text) const;
  // The localised "KVLOC_A_ACCENT" for intitule 1, else "".
  std::string StrPrefixeDoc(int intitule) const;

 private:
  // The field text of the code, department, region or country under its case preference.
  std::string StrChamp(const std::string& text, const char* casePreference) const;
  // The no-town form of layouts 16 to 19.
  std::string StrSansVille(int layout, int intitule) const;
  // The town part of layouts 3 and 12.
  std::string StrPartieVille(int layout, int intitule) const;

  std::string mCodeLieu;
  std::string mVille;
  std::string mDepartement;
  std::string mRegion;
  std::string mPays;
  std::string mCodeLieuUCD;
  std::string mVilleUCD;
  std::string mDepartementUCD;
  std::string mRegionUCD;
  std::string mPaysUCD;
  bool mUppercaseByUser = false;
  // Set by LoadLieu for the columns it does not read; cleared by the setters and by Clear.
  bool mKeepStoredRattachement = false;
  bool mKeepStoredUppercase = false;
  bool mKeepStoredNote = false;
  bool mKeepStoredDateCreation = false;
};
