#pragma once
// One surname of table Noms. A surname is stored once per family file and shared by the
// persons and alternate names that bear it. The record keeps the surname as the user wants it
// shown (particle included), its sort key, its accent-free upper-case form, and whether the
// user's own casing wins over the casing preference. It splits a leading particle ("de ",
// "van der ", "d'" ... see KLibRequeteNom::GetParticules) off the surname for display and
// sorting, and turns what the user typed into an existing or a new surname row.
//
// A surname carries a note, media and a variant attachment (XrefRattachementNom: the head of
// its variant group).

#include <memory>
#include <string>

#include "model/KLibObjetDb.h"
#include "model/KLibPropertyMedias.h"
#include "model/KLibPropertyNote.h"
#include "model/KLibPropertyRattachement.h"

class KLibNom : public KLibObjetDb,
                public KLibPropertyNote,
                public KLibPropertyMedias,
                public KLibPropertyRattachement {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibNom(KLibDatabaseFiler* connexion, int codeId);
  KLibNom(const KLibNom& other) = default;
  KLibNom& operator=(const KLibNom& other) = default;
  ~KLibNom() override;

  // Clear; CodeID = codeId; reads the row (no row: the fields stay cleared).
  void Load(int codeId) override;
  // Normalises the text, puts it in its display form, recomputes NomTri and NomUCD, writes the
  // row, then refreshes the surname texts of every person bearing it. False when the row could
  // not be written.
  [[nodiscard]] bool Save() override;
  // Save without the refresh of the persons (for callers that rewrite the persons' surname
  // texts themselves).
  [[nodiscard]] bool SaveSansIndividus();
  // The note, media and attachment mix-ins cleared, every field emptied; CodeID and the dates
  // are kept.
  void Clear() override;
  // The media-link query of surnames on connexion (the record's own connection when null).
  std::shared_ptr<KLibLienMediaQueries> GetRequeteLienMedia(KLibDatabaseFiler* connexion = nullptr) override;

  const std::string& GetNom() const { return mNom; }
  void SetNom(const std::string& nom) { mNom = nom; }
  const std::string& GetNomTri() const { return mNomTri; }
  const std::string& GetNomUCD() const { return mNomUCD; }
  // The particle as last computed (no splitting here).
  const std::string& GetParticule() const { return mParticule; }
  bool GetUpperCaseByUser() const { return mUpperCaseByUser; }
  void SetUpperCaseByUser(bool upperCaseByUser) { mUpperCaseByUser = upperCaseByUser; }
  // Raw setters used by the query while loading.
  void _SetNomTri(const std::string& nomTri) { mNomTri = nomTri; }
  void _SetNomUCD(const std::string& nomUCD) { mNomUCD = nomUCD; }

  // Splits the leading particle off Nom: the first entry of the particle table with which Nom
  // begins (byte for byte, so case counts) is the particle, the rest NomSeul.
  void SepareParticule();
  // SepareParticule, then the name without / the particle.
  std::string GetNomSansParticule();
  std::string GetParticuleSeparee();

  // Display form: with UpperCaseByUser the stored text (without its particle when asked);
  // otherwise the particle as stored (when asked) followed by the name in the casing of the
  // preference "kPrefsCasseNom" with the surname capitalisation exceptions applied.
  std::string StrNomFormat(bool withParticle);
  std::string StrNomAffiche() { return StrNomFormat(true); }
  std::string StrNom() { return StrNomFormat(false); }

  // Sort key: StrUCD(NomSeul), tab, StrToUpperUTF8(NomSeul), then tab and the particle when
  // there is one. NomTri itself is not changed.
  std::string ComputeNomTri();
  // Trims Nom, collapses its runs of spaces and replaces an empty surname by the default one.
  void ControleNom();
  // The text when it is not empty, else the localised default surname "KVLOC_NOM_PAR_DEFAUT".
  static std::string CheckNomVide(KLibSession* session, const std::string& text);

  // Takes what the user typed: Nom = the trimmed text; UpperCaseByUser when the display form
  // differs from it; then the row of the same sort key is looked up. A row found whose text
  // differs is rewritten (when save) with this text and flag; the record then takes over the
  // row's note, variant group and creation date unless it was loaded from that very row. No row
  // found: with save a new row is saved. Returns the CodeID (0 for a new surname without
  // save).
  int ChangeNomAndUppercaseByUserWithSaisie(const std::string& saisie, bool save);

 private:
  std::string mNom;
  std::string mNomTri;
  std::string mNomUCD;
  bool mUpperCaseByUser = false;
  std::string mParticule;
  std::string mNomSeul;
};
