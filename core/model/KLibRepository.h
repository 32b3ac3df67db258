#pragma once
// A repository of a family file (one row of table Repositories): the archive, record office,
// library or person that holds sources. A source points to its repository by XrefRepository.
// The repository has a title, a postal address, a telephone number, an e-mail address, a web
// address and a note. A repository is never stored without a title: Save puts the localised
// empty-name text in place of a blank one.

#include <string>

#include "model/KLibObjetDb.h"
#include "model/KLibPropertyNote.h"

class KLibRepository : public KLibObjetDb, public KLibPropertyNote {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibRepository(KLibDatabaseFiler* connexion, int codeId);
  KLibRepository(const KLibRepository& other) = default;
  KLibRepository& operator=(const KLibRepository& other) = default;
  ~KLibRepository() override;

  // Clear; CodeID = codeId; the row is read (a missing row leaves the cleared fields).
  void Load(int codeId) override;
  // A blank title becomes the localised text of "KVLOC_REPO_NOM_VIDE"; the upper-case title
  // is recomputed; the row is updated when it exists, else inserted and the record takes the
  // new CodeID. False when the write failed.
  [[nodiscard]] bool Save() override;
  // Base and note clears, then the five texts emptied (the upper-case title is kept).
  void Clear() override;

  std::string GetTitle() const { return mTitre; }
  std::string GetTitre() const { return mTitre; }
  void SetTitle(const std::string& titre) { mTitre = titre; }
  std::string GetAddress() const { return mAdresse; }
  void SetAddress(const std::string& adresse) { mAdresse = adresse; }
  std::string GetPhoneNumber() const { return mTelephone; }
  void SetPhoneNumber(const std::string& telephone) { mTelephone = telephone; }
  std::string GetEmail() const { return mEmail; }
  void SetEmail(const std::string& email) { mEmail = email; }
  std::string GetUrl() const { return mUrl; }
  void SetUrl(const std::string& url) { mUrl = url; }
  // The stored accent-free upper-case title (read and written by the query).
  const std::string& GetTitreUCD() const { return mTitreUCD; }
  void _SetTitreUCD(const std::string& titreUCD) { mTitreUCD = titreUCD; }

  // The title is the localised empty-name text and the four other texts are empty.
  bool IsEmpty() const;

 private:
  std::string mTitre;
  std::string mTitreUCD;
  std::string mAdresse;
  std::string mTelephone;
  std::string mEmail;
  std::string mUrl;
};
