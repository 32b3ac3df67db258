#pragma once
// Query class of table LiensIndividuParents: the links of a person to its parent couples
// (biological, adoptive, other with a wording). Load and save of a link record, deletion
// with the update of the person's main parents, the links of a person, the kinds and
// wordings already used for a parent, the biological parents of a child, the kind lists and
// the completion of wordings.
//
// Errors follow the policy of KLibRequete: every SQLiteException goes to HandleException
// (rethrown with the forward-exception flag, otherwise logged) and the operation answers its
// default. Every value reaches SQL as a bound parameter; only column names of the program are
// written into statement texts. Texts are bound as they are held and read back unchanged.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/KLibCoupleParentsQueries.h"
#include "queries/KLibRequete.h"

class KLibCoupleParents;
class KLibDatabaseFiler;
enum EKLibParentType : int32_t;

// A parent kind and a text (its label, or a wording).
using KLibTypeParentEntry = std::pair<EKLibParentType, std::string>;

class KLibRequeteCoupleParents : public KLibRequete, public KLibCoupleParentsQueries {
 public:
  explicit KLibRequeteCoupleParents(bool forwardException = false);
  KLibRequeteCoupleParents(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteCoupleParents() override;

  // The row of the record's CodeID (a missing row leaves the record as it was).
  void Load(KLibCoupleParents* record) override;
  // Updates the row when the CodeID is not 0 and its row exists, else inserts it and the
  // record takes the new CodeID. True when written.
  [[nodiscard]] bool Save(KLibCoupleParents* record) override;
  // Deletes the link; with a person (> 0): no link left clears the person's main parents;
  // the main link deleted makes the first remaining link's union the main one. False when
  // the link could not be deleted.
  [[nodiscard]] bool Delete(int xrefCoupleParents, int xrefIndividu);
  // out emptied; the person's links. With principalEnPremier, the link to the person's main
  // parents' union first (links of persons without a row left out).
  void GetLiensOfIndividu(std::vector<int>& out, int xrefIndividu, bool principalEnPremier) override;
  // The first link of the person to the union, 0 when none.
  int GetLien(int xrefIndividu, int xrefUnionParents);
  // More than one link for the person.
  bool HasMultipleParents(int xrefIndividu) override;
  // Every link of the child to a union where the parent is the husband gets the kind on its
  // father side, where the parent is the wife on its mother side. The wording is kept
  // (trimmed) for kind 2 only.
  void SetTypeParent(int xrefEnfant, int xrefParent, EKLibParentType type, const std::string& surcharge);
  // The kind (and for kind 2 the wording) of another link of the child in which the parent is
  // father or mother, leaving out link xrefExclu (when > 0); (eParentTypeAucun, "") when none.
  KLibTypeParentEntry GetTypeSurchargeParent(int xrefEnfant, int xrefParent, int xrefExclu);
  // The biological father (or mother) of the child among its links; 0 when none.
  int GetParentBiologique(int xrefEnfant, bool pere);
  bool HasParentBiologique(int xrefEnfant, bool pere) { return GetParentBiologique(xrefEnfant, pere) > 0; }
  // types: the three kinds with their labels for the sex ('m' father, 'f' mother, other
  // neutral); surcharges: the distinct wordings in use on that side (both sides for neutral),
  // as kind 2 entries, sorted by accent-free upper-case form.
  void GetTypesParent(std::vector<KLibTypeParentEntry>& types, std::vector<KLibTypeParentEntry>& surcharges, int sexe);
  // memeCote: the distinct wordings of the asked side (father when pere) that begin with the
  // typed text (accent-free upper-case comparison), sorted; autreCote: the same for the other
  // side. limit <= 0: no limit.
  void FindSurcharges(std::vector<std::string>& memeCote, std::vector<std::string>& autreCote,
                      const std::string& texte, bool pere, int limit);
};
