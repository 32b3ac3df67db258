#pragma once
// A postal and contact address of one or more persons: one row of table Adresses, linked to
// its persons through LiensAdresses (kept by the address query, never by Save). It holds a
// main address, an optional second one (used only while Adresse2Activee is set), telephone
// numbers, e-mail addresses, a web page, the names of the persons using it, a private flag
// and a note. A new or cleared address is private.

#include <string>

#include "model/KLibObjetDb.h"
#include "model/KLibPropertyNote.h"

class KLibAdresse : public KLibObjetDb, public KLibPropertyNote {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  explicit KLibAdresse(KLibDatabaseFiler* connexion, int codeId = 0);
  KLibAdresse(const KLibAdresse& other) = default;
  KLibAdresse& operator=(const KLibAdresse& other) = default;
  ~KLibAdresse() override;

  // Clear, CodeID set, the row read (a missing row leaves the cleared, private address).
  void Load(int codeId) override;
  // Every field written; the row is updated when it exists, else inserted (the record takes
  // the new CodeID). The links to persons are not touched. False when the write failed.
  [[nodiscard]] bool Save() override;
  // CodeID 0, note cleared, every text empty, no second address, private.
  void Clear() override;

  const std::string& GetNomsIndividus() const { return mNomsIndividus; }
  void SetNomsIndividus(const std::string& value) { mNomsIndividus = value; }
  const std::string& GetAdresse1() const { return mAdresse1; }
  void SetAdresse1(const std::string& value) { mAdresse1 = value; }
  const std::string& GetAdresse2() const { return mAdresse2; }
  void SetAdresse2(const std::string& value) { mAdresse2 = value; }
  const std::string& GetCodePostal() const { return mCodePostal; }
  void SetCodePostal(const std::string& value) { mCodePostal = value; }
  const std::string& GetVille() const { return mVille; }
  void SetVille(const std::string& value) { mVille = value; }
  const std::string& GetPays() const { return mPays; }
  void SetPays(const std::string& value) { mPays = value; }
  const std::string& GetDepartement() const { return mDepartement; }
  void SetDepartement(const std::string& value) { mDepartement = value; }
  const std::string& GetAdresse1bis() const { return mAdresse1bis; }
  void SetAdresse1bis(const std::string& value) { mAdresse1bis = value; }
  const std::string& GetAdresse2bis() const { return mAdresse2bis; }
  void SetAdresse2bis(const std::string& value) { mAdresse2bis = value; }
  const std::string& GetCodePostalbis() const { return mCodePostalbis; }
  void SetCodePostalbis(const std::string& value) { mCodePostalbis = value; }
  const std::string& GetVillebis() const { return mVillebis; }
  void SetVillebis(const std::string& value) { mVillebis = value; }
  const std::string& GetPaysbis() const { return mPaysbis; }
  void SetPaysbis(const std::string& value) { mPaysbis = value; }
  const std::string& GetDepartementbis() const { return mDepartementbis; }
  void SetDepartementbis(const std::string& value) { mDepartementbis = value; }
  const std::string& GetTel() const { return mTel; }
  void SetTel(const std::string& value) { mTel = value; }
  const std::string& GetFax() const { return mFax; }
  void SetFax(const std::string& value) { mFax = value; }
  const std::string& GetEmail() const { return mEmail; }
  void SetEmail(const std::string& value) { mEmail = value; }
  const std::string& GetEmail2() const { return mEmail2; }
  void SetEmail2(const std::string& value) { mEmail2 = value; }
  const std::string& GetPageWeb() const { return mPageWeb; }
  void SetPageWeb(const std::string& value) { mPageWeb = value; }
  const std::string& GetTelPro() const { return mTelPro; }
  void SetTelPro(const std::string& value) { mTelPro = value; }
  const std::string& GetTelPortable() const { return mTelPortable; }
  void SetTelPortable(const std::string& value) { mTelPortable = value; }
  bool GetAdresse2Activee() const { return mAdresse2Activee; }
  void SetAdresse2Activee(bool value) { mAdresse2Activee = value; }
  bool GetPrivate() const { return mPrivate; }
  void SetPrivate(bool value) { mPrivate = value; }

 private:
  std::string mNomsIndividus;
  std::string mAdresse1;
  std::string mAdresse2;
  std::string mCodePostal;
  std::string mVille;
  std::string mPays;
  std::string mDepartement;
  std::string mAdresse1bis;
  std::string mAdresse2bis;
  std::string mCodePostalbis;
  std::string mVillebis;
  std::string mPaysbis;
  std::string mDepartementbis;
  std::string mTel;
  std::string mFax;
  std::string mEmail;
  std::string mEmail2;
  std::string mPageWeb;
  std::string mTelPro;
  std::string mTelPortable;
  bool mAdresse2Activee = false;
  bool mPrivate = true;
};
