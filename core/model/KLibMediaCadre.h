#pragma once
// A frame of table MediasCadres: a rectangle marked on a picture (for example one face on a
// group photograph), tied to the person it shows and to the media made from the cut-out part.
// The edges are fractions of the picture's size (left and right of its width, top and bottom
// of its height), so a frame keeps its place at any display size.

#include "model/KLibObjetDb.h"

class KLibMediaCadre : public KLibObjetDb {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibMediaCadre(KLibDatabaseFiler* connexion, int codeId);
  KLibMediaCadre(const KLibMediaCadre& other) = default;
  KLibMediaCadre& operator=(const KLibMediaCadre& other) = default;
  ~KLibMediaCadre() override;

  // Clear; CodeID = codeId; the row is read (a missing row leaves the cleared fields).
  void Load(int codeId) override;
  // Inserts the row (the frame takes the new CodeID) or writes it over the row of its CodeID.
  [[nodiscard]] bool Save() override;
  // Base clear, then the three ids and the four edges 0.
  void Clear() override;

  int GetXrefMediaOrigine() const { return mXrefMediaOrigine; }
  KLibMediaCadre& SetXrefMediaOrigine(int xref) {
    mXrefMediaOrigine = xref;
    return *this;
  }
  int GetXrefNewMedia() const { return mXrefNewMedia; }
  KLibMediaCadre& SetXrefNewMedia(int xref) {
    mXrefNewMedia = xref;
    return *this;
  }
  // The person shown; 0 = none.
  int GetXrefProprietaire() const { return mXrefProprietaire; }
  KLibMediaCadre& SetXrefProprietaire(int xref) {
    mXrefProprietaire = xref;
    return *this;
  }
  float GetLeft() const { return mLeft; }
  void SetLeft(float value) { mLeft = value; }
  float GetTop() const { return mTop; }
  void SetTop(float value) { mTop = value; }
  float GetRight() const { return mRight; }
  void SetRight(float value) { mRight = value; }
  float GetBottom() const { return mBottom; }
  void SetBottom(float value) { mBottom = value; }

 private:
  int mXrefMediaOrigine = 0;
  int mXrefNewMedia = 0;
  int mXrefProprietaire = 0;
  float mLeft = 0.0f;
  float mTop = 0.0f;
  float mRight = 0.0f;
  float mBottom = 0.0f;
};
