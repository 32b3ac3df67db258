#pragma once
// What persons ask of the person queries (KLibRequeteIndividu): their row, their surname and
// first-name links, their unions, children and siblings, and the dates of their events.

#include <string>
#include <vector>

#include "model/KLibIndividuFields.h"
#include "model/KLibQueryMaker.h"

class KLibIndividuQueries : public KLibQueryMaker<KLibIndividuQueries> {
 public:
  virtual ~KLibIndividuQueries() = default;

  // ---- The person's row ----
  // Every column but the surname texts and the counts; the mask then becomes full.
  virtual void Load(KLibIndividuFields& record) = 0;
  // The columns of the flags set in mask; the record's mask then becomes mask.
  virtual void LoadFields(KLibIndividuFields& record, KLibIndividuMask mask) = 0;
  virtual void LoadPartiel(KLibIndividuFields& record) = 0;
  // Writes the columns of the record's mask (a record of CodeID 0 takes the new row's). False
  // when the row was not written.
  [[nodiscard]] virtual bool Save(KLibIndividuFields& record) = 0;
  // The person's Sexe, 63 ('?') when there is no row.
  virtual int GetSexe(int codeId) = 0;

  // ---- Surnames and first names ----
  // Appends the person's surname ids in their order.
  virtual void GetNoms(std::vector<int>& ids, int xrefIndividu) = 0;
  // Rewrites the person's surname links in that order; a failure leaves the former links.
  [[nodiscard]] virtual bool SetNoms(const std::vector<int>& noms, int xrefIndividu) = 0;
  // SetNoms for a person whose links the caller knows: hasLinks says whether it has any
  // (nothing is looked for; none deleted when it has none).
  [[nodiscard]] virtual bool SetNomsKnown(const std::vector<int>& noms, int xrefIndividu, bool hasLinks) = 0;
  // Stores the person's surname columns Noms, NomsUCD and NomTri.
  [[nodiscard]] virtual bool UpdateNoms(int xrefIndividu, const std::string& noms, const std::string& nomsUCD,
                                        const std::string& nomTri) = 0;
  // The person's usual first name, 0 when none.
  virtual int GetPrenomUsuel(int xrefIndividu) = 0;
  virtual void SetPrenomUsuel(int xrefPrenom, int xrefIndividu) = 0;

  // ---- Unions, children, siblings ----
  // ids emptied, then the person's unions by marriage date: every one / only those with both
  // partners.
  virtual void GetUnionsOrdonnees(std::vector<int>& ids, int xrefIndividu) = 0;
  virtual void GetUnions(std::vector<int>& ids, int xrefIndividu) = 0;
  virtual int GetUnionMonoParentale(int xrefIndividu) = 0;
  // The listed unions that the user ordered, in the user's order.
  virtual std::vector<int> GetOrdreUnions(const std::vector<int>& unions) = 0;
  // out emptied, then the person's children by birth, undated last.
  virtual void GetEnfants(std::vector<int>& out, int xrefIndividu) = 0;
  // out emptied, then the listed children that the user ordered, in the user's order.
  virtual void GetOrdreEnfants(std::vector<int>& out, std::vector<int>& enfants) = 0;
  virtual std::vector<int> GetEnfantsOrdonnes(int xrefIndividu) = 0;
  // Every partner of the person once.
  virtual std::vector<int> GetEpouxOfUnion(int xrefIndividu) = 0;
  // out emptied, then the children linked to a union of the person by a parent link other
  // than their main parents.
  virtual void GetAutresEnfants(std::vector<int>& out, int xrefIndividu) = 0;
  virtual bool IsPere(int xrefIndividu) = 0;
  virtual bool IsMere(int xrefIndividu) = 0;
  virtual void GetFreresSoeurs(std::vector<int>& out, int xrefIndividu, int xrefPere, int xrefMere,
                               bool sansLuiMeme) = 0;
  virtual bool IsAncestor(int xrefIndividu, int xrefAncetre) = 0;

  // ---- Events ----
  // Smallest / largest dated sort key of the person's, its unions' and its linked events.
  virtual double GetFirstDateTri(int xrefIndividu) = 0;
  virtual double GetLastDateTri(int xrefIndividu) = 0;
  // Stores the main birth event of the person's row; false when the update failed.
  [[nodiscard]] virtual bool SetXrefMainEventNaissance(int xrefIndividu, int xrefEvenement) = 0;
};
