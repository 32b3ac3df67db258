#pragma once
// A media link: one row of the media link table of an owner kind, joining one media
// (KLibMedia) to one owner record, with whether the media is the owner's main media and its
// position among the owner's media. Each owner kind has its subclass (KLibLienMediaIndividu,
// KLibLienMediaUnion, KLibLienMediaEvenement, KLibLienMediaNom, KLibLienMediaPrenom,
// KLibLienMediaProfession, KLibLienMediaLieu, KLibLienMediaSource,
// KLibLienMediaCitationIndividu, KLibLienMediaCitationEvenement), which names its owner and
// loads, saves and deletes itself through the media-link query of its kind.

#include <string>

#include "model/KLibLienMediaQueries.h"
#include "model/KLibObjetDb.h"

class KLibLienMedia : public KLibObjetDb {
 public:
  KLibLienMedia(const KLibLienMedia& other) = default;
  KLibLienMedia& operator=(const KLibLienMedia& other) = default;
  ~KLibLienMedia() override;

  // Clear; CodeID = codeId; the row is read (a missing row leaves the cleared fields).
  void Load(int codeId) override = 0;
  // Writes the row: updated when CodeID names an existing row, else inserted (under CodeID
  // when not 0) and the record takes the new CodeID.
  [[nodiscard]] bool Save() override = 0;
  // Base clear, then no media, not main, Ordre 0, no owner.
  void Clear() override;
  virtual int GetXrefProprietaire() const = 0;
  virtual void SetXrefProprietaire(int xrefOwner) = 0;
  // Deletes row CodeID (the record's fields stay as they are).
  [[nodiscard]] virtual bool Delete() = 0;
  // The localised name of the owner kind.
  virtual std::string StrUtilisation() const = 0;
  // The display text of the owner record (the base answers an empty text).
  virtual std::string StrProprietaire() const;

  int GetXrefMedia() const { return mXrefMedia; }
  void SetXrefMedia(int xrefMedia) { mXrefMedia = xrefMedia; }
  bool GetMediaPrincipal() const { return mMediaPrincipal; }
  void SetMediaPrincipal(bool principal) { mMediaPrincipal = principal; }
  int GetOrdre() const { return mOrdre; }
  void SetOrdre(int ordre) { mOrdre = ordre; }

 protected:
  explicit KLibLienMedia(KLibDatabaseFiler* connexion);
  // The shared steps of the subclasses, on the query of their kind.
  void LoadThrough(EKLibTypeLienMedia kind, int codeId);
  [[nodiscard]] bool SaveThrough(EKLibTypeLienMedia kind);
  [[nodiscard]] bool DeleteThrough(EKLibTypeLienMedia kind);
  // The localised text of a key of the common table.
  std::string Localized(const char* key) const;

 private:
  int mXrefMedia = 0;
  bool mMediaPrincipal = false;
  int mOrdre = 0;
};
