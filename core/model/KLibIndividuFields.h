#pragma once
// The field set of a person: every column of table Individus that a person record carries,
// with gated getters and raw setters, and a mask of 64 flags telling which fields hold loaded
// values. The person record KLibIndividu derives from it and adds the behaviour.
//
// Gating: a getter answers its field only when the field's flag is set in the mask, else the
// empty value of its type ("", 0, false, 0.0 - not the "no date" value of the sort keys).
// Raw setters (_SetX) store their argument and nothing else: they never touch the mask. A
// record loaded with a partial mask serves for reading; saving it writes only the loaded
// columns (see KLibRequeteIndividu::Save), so the columns it did not read keep their values.
//
// Flags (bit numbers of the mask): see EKLibIndividuField. Flags 0, 6 and 45 to 63 gate
// nothing. Flag 38 gates the note mix-in's XrefNote.

#include <bitset>
#include <memory>
#include <string>

#include "model/KLibIndividuEnums.h"
#include "model/KLibObjetDb.h"
#include "model/KLibPropertyEtiquette.h"
#include "model/KLibPropertyMedias.h"
#include "model/KLibPropertyNote.h"

class KLibDatabaseFiler;

using KLibIndividuMask = std::bitset<64>;

// Bit numbers of the person's field mask.
enum EKLibIndividuField : int {
  kIndiFieldDateCreation = 1,
  kIndiFieldDateModification = 2,
  kIndiFieldXrefUnionParents = 3,
  kIndiFieldXrefPere = 4,
  kIndiFieldXrefMere = 5,
  kIndiFieldNomTri = 7,
  kIndiFieldPrenoms = 8,
  kIndiFieldPrenomsUCD = 9,
  kIndiFieldProfession = 10,
  kIndiFieldProfessionUCD = 11,
  kIndiFieldSexe = 12,
  kIndiFieldNumero = 13,
  kIndiFieldSansPosterite = 14,
  kIndiFieldSignature = 15,
  kIndiFieldFiliation = 16,
  kIndiFieldMarque = 17,
  kIndiFieldConfidentiel = 18,
  kIndiFieldSecondaire = 19,
  kIndiFieldSansAlliance = 20,
  kIndiFieldPrefixe = 21,
  kIndiFieldPrefixeUCD = 22,
  kIndiFieldSuffixe = 23,
  kIndiFieldSuffixeUCD = 24,
  kIndiFieldSurnom = 25,
  kIndiFieldSurnomUCD = 26,
  kIndiFieldTitre = 27,
  kIndiFieldTitreUCD = 28,
  kIndiFieldFicheComplete = 29,
  kIndiFieldFicheCoherente = 30,
  kIndiFieldMainEventNaissanceTri = 31,
  kIndiFieldMainEventDecesTri = 32,
  kIndiFieldAgeAuDecesTri = 33,
  kIndiFieldXrefMainEventNaissance = 34,
  kIndiFieldXrefMainEventDeces = 35,
  kIndiFieldNombreUnions = 36,
  kIndiFieldNombreMedias = 37,
  kIndiFieldXrefNote = 38,
  kIndiFieldXrefNoteRecherche = 39,
  kIndiFieldNombreSources = 40,
  kIndiFieldPereIntrouvable = 41,
  kIndiFieldMereIntrouvable = 42,
  kIndiFieldNoms = 43,
  kIndiFieldNomsUCD = 44,
};

class KLibIndividuFields : public KLibObjetDb,
                           public KLibPropertyNote,
                           public KLibPropertyMedias,
                           public KLibPropertyEtiquette {
 public:
  // Every flag set (a new person, a fully loaded one).
  static KLibIndividuMask MaskAll();
  // The partial set of lists and chart boxes: flags 2, 4, 5, 7, 8, 12, 20, 29, 34 and 35.
  static KLibIndividuMask MaskPartiel();

  // Cleared field set on the connection; the mask stays empty, so every getter answers its
  // empty value until fields are loaded or the mask is set.
  explicit KLibIndividuFields(KLibDatabaseFiler* connexion);
  // As above, then the masked load of codeId (also when codeId is 0).
  KLibIndividuFields(KLibDatabaseFiler* connexion, int codeId, KLibIndividuMask mask);
  KLibIndividuFields(const KLibIndividuFields& other);
  KLibIndividuFields& operator=(const KLibIndividuFields& other);
  ~KLibIndividuFields() override;

  // Gated timestamps: flag 1 (creation) and flag 2 (modification).
  std::string GetDateCreation() const override;
  std::string GetDateModification() const override;
  // The masked load with every flag set.
  void Load(int codeId) override;
  // Nothing at this level (the person's save is KLibIndividu::Save); answers true.
  [[nodiscard]] bool Save() override;
  // Empties the mask, CodeID 0, the mix-ins cleared, every field to its cleared value (the
  // signature from the preference "kPrefsDefaultSignature"). Timestamps stay.
  void Clear() override;
  // XrefNote when flag 38 is set, else 0.
  int GetXrefNote() const override;
  // The media-link query of persons on connexion (the record's own connection when null).
  std::shared_ptr<KLibLienMediaQueries> GetRequeteLienMedia(KLibDatabaseFiler* connexion = nullptr) override;

  // Clear(), CodeID = codeId, then the person query reads the columns of the set flags; the
  // mask becomes the one given, whether or not a row was found.
  void LoadFields(int codeId, KLibIndividuMask mask);

  const KLibIndividuMask& GetMask() const { return mMask; }
  void SetMask(const KLibIndividuMask& mask) { mMask = mask; }
  bool IsLoaded(int flag) const { return flag >= 0 && flag < 64 && mMask.test(static_cast<size_t>(flag)); }

  // ---- Gated getters ----
  int GetXrefUnionParents() const { return IsLoaded(kIndiFieldXrefUnionParents) ? mXrefUnionParents : 0; }
  int GetXrefPere() const { return IsLoaded(kIndiFieldXrefPere) ? mXrefPere : 0; }
  int GetXrefMere() const { return IsLoaded(kIndiFieldXrefMere) ? mXrefMere : 0; }
  std::string GetNoms() const { return IsLoaded(kIndiFieldNoms) ? mNoms : std::string(); }
  std::string GetNomsUCD() const { return IsLoaded(kIndiFieldNomsUCD) ? mNomsUCD : std::string(); }
  std::string GetNomTri() const { return IsLoaded(kIndiFieldNomTri) ? mNomTri : std::string(); }
  std::string GetPrenoms() const { return IsLoaded(kIndiFieldPrenoms) ? mPrenoms : std::string(); }
  std::string GetPrenomsUCD() const { return IsLoaded(kIndiFieldPrenomsUCD) ? mPrenomsUCD : std::string(); }
  std::string GetProfession() const { return IsLoaded(kIndiFieldProfession) ? mProfession : std::string(); }
  std::string GetProfessionUCD() const {
    return IsLoaded(kIndiFieldProfessionUCD) ? mProfessionUCD : std::string();
  }
  EKLibSexe GetSexe() const { return IsLoaded(kIndiFieldSexe) ? mSexe : static_cast<EKLibSexe>(0); }
  std::string GetNumero() const { return IsLoaded(kIndiFieldNumero) ? mNumero : std::string(); }
  bool GetSansPosterite() const { return IsLoaded(kIndiFieldSansPosterite) && mSansPosterite; }
  EKLibSignature GetSignature() const {
    return IsLoaded(kIndiFieldSignature) ? mSignature : static_cast<EKLibSignature>(0);
  }
  EKLibFiliation GetFiliation() const {
    return IsLoaded(kIndiFieldFiliation) ? mFiliation : static_cast<EKLibFiliation>(0);
  }
  bool GetMarque() const { return IsLoaded(kIndiFieldMarque) && mMarque; }
  bool GetConfidentiel() const { return IsLoaded(kIndiFieldConfidentiel) && mConfidentiel; }
  bool GetSecondaire() const { return IsLoaded(kIndiFieldSecondaire) && mSecondaire; }
  bool GetSansAlliance() const { return IsLoaded(kIndiFieldSansAlliance) && mSansAlliance; }
  std::string GetPrefixe() const { return IsLoaded(kIndiFieldPrefixe) ? mPrefixe : std::string(); }
  std::string GetPrefixeUCD() const { return IsLoaded(kIndiFieldPrefixeUCD) ? mPrefixeUCD : std::string(); }
  std::string GetSuffixe() const { return IsLoaded(kIndiFieldSuffixe) ? mSuffixe : std::string(); }
  std::string GetSuffixeUCD() const { return IsLoaded(kIndiFieldSuffixeUCD) ? mSuffixeUCD : std::string(); }
  std::string GetSurnom() const { return IsLoaded(kIndiFieldSurnom) ? mSurnom : std::string(); }
  std::string GetSurnomUCD() const { return IsLoaded(kIndiFieldSurnomUCD) ? mSurnomUCD : std::string(); }
  std::string GetTitre() const { return IsLoaded(kIndiFieldTitre) ? mTitre : std::string(); }
  std::string GetTitreUCD() const { return IsLoaded(kIndiFieldTitreUCD) ? mTitreUCD : std::string(); }
  bool GetFicheComplete() const { return IsLoaded(kIndiFieldFicheComplete) && mFicheComplete; }
  bool GetFicheCoherente() const { return IsLoaded(kIndiFieldFicheCoherente) && mFicheCoherente; }
  double GetMainEventNaissanceTri() const {
    return IsLoaded(kIndiFieldMainEventNaissanceTri) ? mMainEventNaissanceTri : 0.0;
  }
  double GetMainEventDecesTri() const { return IsLoaded(kIndiFieldMainEventDecesTri) ? mMainEventDecesTri : 0.0; }
  double GetAgeAuDecesTri() const { return IsLoaded(kIndiFieldAgeAuDecesTri) ? mAgeAuDecesTri : 0.0; }
  int GetXrefMainEventNaissance() const {
    return IsLoaded(kIndiFieldXrefMainEventNaissance) ? mXrefMainEventNaissance : 0;
  }
  int GetXrefMainEventDeces() const { return IsLoaded(kIndiFieldXrefMainEventDeces) ? mXrefMainEventDeces : 0; }
  int GetNombreUnions() const { return IsLoaded(kIndiFieldNombreUnions) ? mNombreUnions : 0; }
  int GetNombreMedias() const { return IsLoaded(kIndiFieldNombreMedias) ? mNombreMedias : 0; }
  int GetXrefNoteRecherche() const { return IsLoaded(kIndiFieldXrefNoteRecherche) ? mXrefNoteRecherche : 0; }
  int GetNombreSources() const { return IsLoaded(kIndiFieldNombreSources) ? mNombreSources : 0; }
  bool GetPereIntrouvable() const { return IsLoaded(kIndiFieldPereIntrouvable) && mPereIntrouvable; }
  bool GetMereIntrouvable() const { return IsLoaded(kIndiFieldMereIntrouvable) && mMereIntrouvable; }

  // ---- Raw setters: store the value, nothing else ----
  void _SetXrefUnionParents(int value) { mXrefUnionParents = value; }
  void _SetXrefPere(int value) { mXrefPere = value; }
  void _SetXrefMere(int value) { mXrefMere = value; }
  void _SetNoms(const std::string& value) { mNoms = value; }
  void _SetNomsUCD(const std::string& value) { mNomsUCD = value; }
  void _SetNomTri(const std::string& value) { mNomTri = value; }
  void _SetPrenoms(const std::string& value) { mPrenoms = value; }
  void _SetPrenomsUCD(const std::string& value) { mPrenomsUCD = value; }
  void _SetProfession(const std::string& value) { mProfession = value; }
  void _SetProfessionUCD(const std::string& value) { mProfessionUCD = value; }
  void _SetSexe(EKLibSexe value) { mSexe = value; }
  void _SetNumero(const std::string& value) { mNumero = value; }
  void _SetSansPosterite(bool value) { mSansPosterite = value; }
  void _SetSignature(EKLibSignature value) { mSignature = value; }
  void _SetFiliation(EKLibFiliation value) { mFiliation = value; }
  void _SetMarque(bool value) { mMarque = value; }
  void _SetConfidentiel(bool value) { mConfidentiel = value; }
  void _SetSecondaire(bool value) { mSecondaire = value; }
  void _SetSansAlliance(bool value) { mSansAlliance = value; }
  void _SetPrefixe(const std::string& value) { mPrefixe = value; }
  void _SetPrefixeUCD(const std::string& value) { mPrefixeUCD = value; }
  void _SetSuffixe(const std::string& value) { mSuffixe = value; }
  void _SetSuffixeUCD(const std::string& value) { mSuffixeUCD = value; }
  void _SetSurnom(const std::string& value) { mSurnom = value; }
  void _SetSurnomUCD(const std::string& value) { mSurnomUCD = value; }
  void _SetTitre(const std::string& value) { mTitre = value; }
  void _SetTitreUCD(const std::string& value) { mTitreUCD = value; }
  void _SetFicheComplete(bool value) { mFicheComplete = value; }
  void _SetFicheCoherente(bool value) { mFicheCoherente = value; }
  void _SetMainEventNaissanceTri(double value) { mMainEventNaissanceTri = value; }
  void _SetMainEventDecesTri(double value) { mMainEventDecesTri = value; }
  void _SetAgeAuDecesTri(double value) { mAgeAuDecesTri = value; }
  void _SetXrefMainEventNaissance(int value) { mXrefMainEventNaissance = value; }
  void _SetXrefMainEventDeces(int value) { mXrefMainEventDeces = value; }
  void _SetNombreUnions(int value) { mNombreUnions = value; }
  void _SetNombreMedias(int value) { mNombreMedias = value; }
  void _SetXrefNoteRecherche(int value) { mXrefNoteRecherche = value; }
  void _SetNombreSources(int value) { mNombreSources = value; }
  void _SetPereIntrouvable(bool value) { mPereIntrouvable = value; }
  void _SetMereIntrouvable(bool value) { mMereIntrouvable = value; }

 protected:
  // The person query reads and writes the fields as held, whatever the mask.
  friend class KLibRequeteIndividu;
  friend class KLibRequeteIndividuReader;

  // Field values as "after Clear" (the signature read from the preferences).
  void ClearFieldValues();

  KLibIndividuMask mMask;
  int mXrefUnionParents = 0;
  int mXrefPere = 0;
  int mXrefMere = 0;
  std::string mNoms;
  std::string mNomsUCD;
  std::string mNomTri;
  std::string mPrenoms;
  std::string mPrenomsUCD;
  std::string mProfession;
  std::string mProfessionUCD;
  EKLibSexe mSexe = eSexeIndetermine;
  std::string mNumero;
  bool mSansPosterite = false;
  EKLibSignature mSignature = eSignaturePeutEtre;
  EKLibFiliation mFiliation = eFiliationLegitime;
  bool mMarque = false;
  bool mConfidentiel = false;
  bool mSecondaire = false;
  bool mSansAlliance = false;
  std::string mPrefixe;
  std::string mPrefixeUCD;
  std::string mSuffixe;
  std::string mSuffixeUCD;
  std::string mSurnom;
  std::string mSurnomUCD;
  std::string mTitre;
  std::string mTitreUCD;
  bool mFicheComplete = false;
  bool mFicheCoherente = false;
  double mMainEventNaissanceTri = kIndividuDateTriAbsente;
  double mMainEventDecesTri = kIndividuDateTriAbsente;
  double mAgeAuDecesTri = kIndividuDateTriAbsente;
  int mXrefMainEventNaissance = 0;
  int mXrefMainEventDeces = 0;
  int mNombreUnions = 0;
  int mNombreMedias = 0;
  int mXrefNoteRecherche = 0;
  int mNombreSources = 0;
  bool mPereIntrouvable = false;
  bool mMereIntrouvable = false;
};
