#pragma once
// A user-defined label of table Etiquettes: a title, a description, a colour and a private
// flag. Labels are put on persons, events and media through the label links
// (KLibLienEtiquette...) and listed per owner by the label mix-in (KLibPropertyEtiquette).
// Wherever a label is shown the application draws it as a small coloured chip.
//
// The colour is stored as one signed 32-bit integer whose bytes are, from the highest to the
// lowest, red, green, blue and alpha (a red of 128 or more gives a negative number).

#include <string>
#include <vector>

#include "session/KLibColor.h"
#include "model/KLibObjetDb.h"
#include "session/KLibImage.h"

struct json_t;

class KLibEtiquette : public KLibObjetDb {
 public:
  // Colour opaque white first; then Load(codeId) when codeId is not 0, else Clear.
  KLibEtiquette(KLibDatabaseFiler* connexion, int codeId);
  KLibEtiquette(const KLibEtiquette& other) = default;
  KLibEtiquette& operator=(const KLibEtiquette& other) = default;
  ~KLibEtiquette() override;

  // Clear; CodeID = codeId; the row is read (a missing row leaves the cleared fields, default
  // title and orange colour included, with that CodeID).
  void Load(int codeId) override;
  // Writes Titre, Description, Private, Couleur and the dates: the row is updated when CodeID
  // names an existing row, else inserted and the label takes the new CodeID. False when the
  // write failed.
  [[nodiscard]] bool Save() override;
  // Base clear; Titre the localised default name, Description "", not private, colour opaque
  // orange (255, 164, 17, 255).
  void Clear() override;

  const std::string& GetTitre() const { return mTitre; }
  void SetTitre(const std::string& titre) { mTitre = titre; }
  const std::string& GetDescription() const { return mDescription; }
  void SetDescription(const std::string& description) { mDescription = description; }
  bool GetPrivate() const { return mPrivate; }
  void SetPrivate(bool isPrivate) { mPrivate = isPrivate; }
  const KLibColor& GetCouleur() const { return mCouleur; }
  void SetCouleur(const KLibColor& couleur) { mCouleur = couleur; }

  // The colour as stored in column Couleur, and back.
  static int32_t CouleurToInt32(const KLibColor& couleur);
  static KLibColor CouleurFromInt32(int32_t value);

  // The label's chip at that size, drawn by the application: a white disc filling the size
  // with, inset by one point, a disc in the label's colour. Empty when the application draws
  // none.
  KLibImageRef GetImage(int largeur, int hauteur);

  // A new JSON array (owned by the caller) with one object per id, in the order of ids
  // (repetitions kept): "nom" the title, "codeId" the id, "imageStr" the chip of size
  // taille x taille encoded as PNG in Base64 ("" when the application draws no chip). An id
  // that names no row gives the default title.
  static json_t* GetEtiquettesData(const std::vector<int>& ids, int taille, KLibDatabaseFiler* connexion);

 private:
  std::string mTitre;
  std::string mDescription;
  bool mPrivate = false;
  KLibColor mCouleur;
};
