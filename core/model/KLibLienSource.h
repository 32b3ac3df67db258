#pragma once
// A citation: a source (KLibSource) cited for the record it supports, a person
// (KLibLienSourceIndividu, table LiensSourceIndividu) or an event (KLibLienSourceEvenement,
// table LiensSourceEvenement). This abstract base holds what every citation has: the cited
// source, the citation text (where in the source the information stands), a private flag and
// three quality ratings (of the source, of the information, of the evidence), with a note, a
// transcription and media. The kinds give their table, owner column, owner, media links and
// deletion, so that one query (KLibRequeteLienSource) and the copy of a citation onto another
// owner work on any kind.
//
// Ratings: code 0 is the best of each scale and the "unknown" code the highest. A new or
// cleared citation takes the user's default ratings (preferences kPrefsDefaultSourceQuality,
// kPrefsDefaultInfoQuality, kPrefsDefaultEvidenceQuality; 0 when empty).

#include <memory>
#include <string>

#include "model/KLibObjetDb.h"
#include "model/KLibPropertyMedias.h"
#include "model/KLibPropertyNote.h"
#include "model/KLibPropertyTranscription.h"

class KLibLienMedia;
class KLibLienMediaQueries;

enum EKLibCitationSourceQuality : int {
  eCitationSourceOriginal = 0,
  eCitationSourceDerivative = 1,
  eCitationSourceUnknown = 2,
};

enum EKLibCitationInfoQuality : int {
  eCitationInfoPrimary = 0,
  eCitationInfoSecondary = 1,
  eCitationInfoUnknown = 2,
};

enum EKLibCitationEvidenceQuality : int {
  eCitationEvidenceDirect = 0,
  eCitationEvidenceIndirect = 1,
  eCitationEvidenceNegative = 2,
  eCitationEvidenceUnknown = 3,
};

class KLibLienSource : public KLibObjetDb,
                       public KLibPropertyNote,
                       public KLibPropertyTranscription,
                       public KLibPropertyMedias {
 public:
  KLibLienSource(const KLibLienSource& other) = default;
  KLibLienSource& operator=(const KLibLienSource& other) = default;
  ~KLibLienSource() override;

  // Clear; CodeID = codeId; the kind's row is read (a missing row leaves the cleared values).
  void Load(int codeId) override = 0;
  // Updates the kind's row when CodeID names one, else inserts a row and the record takes the
  // new CodeID. False when the write failed.
  [[nodiscard]] bool Save() override = 0;
  // Base, media, note and transcription clears; not private, no source, no text; the default
  // ratings.
  void Clear() override;
  // The kind's table and owner column.
  virtual std::string GetTableName() const = 0;
  virtual std::string GetColumnXrefProprietaire() const = 0;
  // GetRequeteLienMedia (media mix-in): the media-link query of the kind's media; the base
  // keeps the mix-in's empty reference.
  // A new empty citation of the same kind on the same connection.
  [[nodiscard]] virtual std::unique_ptr<KLibLienSource> NewLienSource() const = 0;
  virtual int GetXrefProprietaire() const = 0;
  virtual void SetXrefProprietaire(int xrefProprietaire) = 0;
  // A one-line description of the owner, shown next to the citation; the base (and a kind
  // that gives none) answers "".
  virtual std::string StrProprietaire();
  // A new empty media link of the kind that hangs media on this kind of citation, on the
  // record's connection.
  [[nodiscard]] virtual std::unique_ptr<KLibLienMedia> NewLienMedia() const = 0;
  // Makes cible (any kind) a new saved citation owned by xrefProprietaire with this citation's
  // source, text, ratings and private flag, its own copies of the note and the transcription,
  // and links to the same media. False when cible or one of the media links could not be
  // saved.
  [[nodiscard]] virtual bool CopyTo(KLibLienSource& cible, int xrefProprietaire);
  // Deletes the kind's row of this CodeID (the record itself is left as it is).
  [[nodiscard]] virtual bool Delete() = 0;

  // ---- Fields (no value is checked) ----
  int GetXrefSource() const { return mXrefSource; }
  void SetXrefSource(int xrefSource) { mXrefSource = xrefSource; }
  std::string GetCitation() const { return mCitation; }
  void SetCitation(const std::string& citation) { mCitation = citation; }
  bool GetPrivate() const { return mPrivate; }
  void SetPrivate(bool isPrivate) { mPrivate = isPrivate; }
  EKLibCitationSourceQuality GetSourceQuality() const { return mSourceQuality; }
  void SetSourceQuality(EKLibCitationSourceQuality quality) { mSourceQuality = quality; }
  EKLibCitationInfoQuality GetInfoQuality() const { return mInfoQuality; }
  void SetInfoQuality(EKLibCitationInfoQuality quality) { mInfoQuality = quality; }
  EKLibCitationEvidenceQuality GetEvidenceQuality() const { return mEvidenceQuality; }
  void SetEvidenceQuality(EKLibCitationEvidenceQuality quality) { mEvidenceQuality = quality; }

  // ---- Rating texts (localised; a code outside its scale reads as "unknown") ----
  std::string StrQualitySource() const;
  std::string StrQualityInfo() const;
  std::string StrQualityEvidence() const;
  std::string StrQualitySourceWithLabel() const;
  std::string StrQualityInfoWithLabel() const;
  std::string StrQualityEvidenceWithLabel() const;

  // ---- GEDCOM QUAY ----
  // -1 for an unsaved citation or one rated unknown on all three scales; otherwise the number
  // of ratings that are 0.
  int GetQuay() const;
  // Only the evidence rating changes: 0 gives 3 (unknown), 1 gives 2, 2 gives 1, 3 or more
  // gives 0; a negative value changes nothing.
  void SetQuay(int quay);

 protected:
  // Binds the mix-ins and clears the record (the kinds then apply their own construction).
  explicit KLibLienSource(KLibDatabaseFiler* connexion);
  // The shared load and save of the kinds, through the citation query.
  void LoadLienSource(int codeId);
  [[nodiscard]] bool SaveLienSource();

 private:
  int mXrefSource = 0;
  bool mPrivate = false;
  std::string mCitation;
  EKLibCitationSourceQuality mSourceQuality = eCitationSourceOriginal;
  EKLibCitationInfoQuality mInfoQuality = eCitationInfoPrimary;
  EKLibCitationEvidenceQuality mEvidenceQuality = eCitationEvidenceDirect;
};
