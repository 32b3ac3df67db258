#pragma once
// A category of historical facts, in one language.

#include <string>

class KLibHistoryDatabase;

class KLibHistoryCategorie {
 public:
  // codeId 0 gives a new category in the database's language; otherwise it is loaded.
  KLibHistoryCategorie(KLibHistoryDatabase* database, int codeId, const std::string& language);
  virtual ~KLibHistoryCategorie();

  void Load(int codeId, const std::string& language);
  void Clear();
  // True only when a new row was inserted.
  bool Save();

  int GetCodeId() const { return mCodeId; }
  void SetCodeId(int codeId) { mCodeId = codeId; }
  std::string GetNom() const { return mNom; }
  void SetNom(const std::string& text) { mNom = text; }
  std::string GetLanguage() const { return mLanguage; }
  void SetLanguage(const std::string& text) { mLanguage = text; }
  std::string GetUUID() const { return mUUID; }
  void SetUUID(const std::string& text) { mUUID = text; }

 private:
  KLibHistoryDatabase* mDatabase;
  int mCodeId = 0;
  std::string mNom;
  std::string mLanguage;
  std::string mUUID;
};
