#pragma once
// A historical fact: a dated event of general history in one language, with a title, a
// place, a description and a thumbnail, stored in the historical facts database.

#include <cstdint>
#include <memory>
#include <string>

class KLibHistoryDatabase;
class KLibSession;

class KLibHistoryFact {
 public:
  // codeId 0 gives a new fact in the database's language (language is then not used);
  // otherwise the fact is loaded in the language (the database's language when empty).
  KLibHistoryFact(KLibHistoryDatabase* database, int codeId, const std::string& language);
  virtual ~KLibHistoryFact();

  KLibHistoryFact(const KLibHistoryFact&) = delete;
  KLibHistoryFact& operator=(const KLibHistoryFact&) = delete;

  // Clears the fact, keeps codeId and fills the fields from its row in the language; no row
  // leaves the fact cleared with that CodeId.
  void Load(int codeId, const std::string& language);
  void Clear();
  // True only when a new row was inserted; afterwards CodeId names the row when there is one
  // and UUID is never empty. Errors are logged, never thrown.
  bool Save();

  int GetCodeId() const { return mCodeId; }
  void SetCodeId(int codeId) { mCodeId = codeId; }
  std::string GetDateGed() const { return mDateGed; }
  void SetDateGed(const std::string& text) { mDateGed = text; }
  std::string GetTitre() const { return mTitre; }
  void SetTitre(const std::string& text) { mTitre = text; }
  std::string GetLieu() const { return mLieu; }
  void SetLieu(const std::string& text) { mLieu = text; }
  std::string GetDescription() const { return mDescription; }
  void SetDescription(const std::string& text) { mDescription = text; }
  std::string GetLanguage() const { return mLanguage; }
  void SetLanguage(const std::string& text) { mLanguage = text; }
  std::string GetUUID() const { return mUUID; }
  void SetUUID(const std::string& text) { mUUID = text; }

  // The thumbnail bytes (null when none), valid until the thumbnail is replaced or released.
  const unsigned char* GetVignetteData() const { return mVignetteData.get(); }
  uint64_t GetVignetteSize() const { return mVignetteSize; }
  const unsigned char* GetVignette(uint64_t& size) const;
  // Replaces the thumbnail by a copy of the bytes; a null pointer leaves none.
  void SetVignetteData(const void* data, uint64_t size);

  // The date in a numbered display format, in the Gregorian calendar without its name;
  // empty for an empty or unparsable date.
  std::string GetDateString(int format) const;
  // Whether the text is acceptable as the date of a historical fact: a valid plain date, a
  // period BET ... AND ... or a period FROM ... (with or without its end).
  static bool IsValidDate(KLibSession* session, const std::string& text);
  // Stores the normalised form of the text when it is acceptable.
  [[nodiscard]] bool SetDateIfValid(const std::string& text);

  // Writes the thumbnail to a new private temporary file and gives "Media?urlFile=" followed
  // by its path; "" when the fact has no thumbnail or the file cannot be written. The files
  // of all but the two latest exports are removed.
  std::string GetCheminImage() const;

  // The summary of the fact codeId in the language of the session's historical facts
  // database: a compact JSON object ("FichierHisto" the names of its categories joined with
  // " - ", "CheminImage", "Fait_Titre", "Fait_Date", "Fait_Lieu", "Fait_Description" with its
  // line feeds as "<br>"), percent-encoded.
  static std::string GetResumeFait(int codeId, KLibSession* session);

 private:
  KLibHistoryDatabase* mDatabase;
  int mCodeId = 0;
  std::string mDateGed;
  std::string mTitre;
  std::string mLieu;
  std::string mDescription;
  std::string mLanguage;
  std::string mUUID;
  std::unique_ptr<unsigned char[]> mVignetteData;
  uint64_t mVignetteSize = 0;
};
