#pragma once
// The parent couple record: one row of table LiensIndividuParents, linking a person (the
// child) to a union that acts as its parents, with the kind of each parent link (biological,
// adoptive, other) and an optional wording that replaces the standard label. A person may
// have several parent couples; its own XrefUnionParents, XrefPere and XrefMere name the main
// one. The father side always goes with the union's XrefEpoux, the mother side with its
// XrefEpouse.

#include <cstdint>
#include <memory>
#include <string>

#include "model/KLibObjetDb.h"

class KLibDatabaseFiler;
class KLibSession;
class KLibUnion;

// Kind of a parent link (TypePere, TypeMere).
enum EKLibParentType : int32_t {
  eParentBiologique = 0,
  eParentAdoptif = 1,
  eParentAutre = 2,  // named by the link's wording
};

// The absence of a kind in the answer of KLibRequeteCoupleParents::GetTypeSurchargeParent;
// never stored.
inline constexpr EKLibParentType eParentTypeAucun = static_cast<EKLibParentType>(0xFFFF);

class KLibCoupleParents : public KLibObjetDb {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibCoupleParents(KLibDatabaseFiler* connexion, int codeId);
  KLibCoupleParents(const KLibCoupleParents& other) = default;
  KLibCoupleParents& operator=(const KLibCoupleParents& other) = default;
  ~KLibCoupleParents() override;

  // Clear, CodeID = codeId, the row read (a missing row leaves the cleared record).
  void Load(int codeId) override;
  // The parents' union is loaded afresh; a side without spouse gets kind 0 and no wording;
  // then the row is written (inserted when CodeID is 0 or its row is missing, the record then
  // takes the new CodeID). False when the write failed.
  [[nodiscard]] bool Save() override;
  // Save for a caller that knows the partners of the parents' union as stored (0 for a
  // missing partner or union): the same write without reading the union. The cached union is
  // left as it is.
  [[nodiscard]] bool SaveForPartners(int xrefEpoux, int xrefEpouse);
  // CodeID 0, every field (the timestamps included) to its empty value, cached union emptied.
  void Clear() override;

  int GetXrefIndividu() const { return mXrefIndividu; }
  void SetXrefIndividu(int xref) { mXrefIndividu = xref; }
  int GetXrefUnionParents() const { return mXrefUnionParents; }
  // Also empties the cached parents' union.
  void SetXrefUnionParents(int xref);
  EKLibParentType GetTypePere() const { return mTypePere; }
  void SetTypePere(EKLibParentType type) { mTypePere = type; }
  EKLibParentType GetTypeMere() const { return mTypeMere; }
  void SetTypeMere(EKLibParentType type) { mTypeMere = type; }
  std::string GetSurchargePere() const { return mSurchargePere; }
  void SetSurchargePere(const std::string& text) { mSurchargePere = text; }
  std::string GetSurchargeMere() const { return mSurchargeMere; }
  void SetSurchargeMere(const std::string& text) { mSurchargeMere = text; }

  // The cached parents' union; loaded on first use (an empty union for id 0).
  std::shared_ptr<KLibUnion> GetUnionParents();
  // The union's XrefEpoux when above 0, else its XrefEpouse.
  int GetXrefPremierParent();

  // SurchargePere when not empty; else, when the union has a first spouse, the label of
  // TypePere for that spouse's sex; else "".
  std::string StrPere();
  // The same for the mother side (SurchargeMere, XrefEpouse, TypeMere).
  std::string StrMere();
  // The localised label of a kind for a sex ('m' father, 'f' mother, other: neutral); any
  // kind other than 1 and 2 gets the biological label.
  static std::string StrTypeParent(KLibSession* session, int type, int sexe);
  // The couple as shown when the user switches between a person's parent couples: each
  // spouse's name and first names, joined by " & ", a parent of a kind other than biological
  // followed by its label in brackets.
  std::string StrParents();

 private:
  int mXrefIndividu = 0;
  int mXrefUnionParents = 0;
  EKLibParentType mTypePere = eParentBiologique;
  EKLibParentType mTypeMere = eParentBiologique;
  std::string mSurchargePere;
  std::string mSurchargeMere;
  std::shared_ptr<KLibUnion> mUnionParents;
};
