#pragma once
// A link between two persons that is not a parent or union relation of the tree: an
// ancestor, a friend, a brother-in-law, a cousin, a duplicate record, a guardian, an
// employer ..., or any link named by the user (type "other" with a title). One row of table
// LienIndividuIndividu: from an origin person to a destination person, with a type, a
// comment and, for the type "other" only, a title. A person id of 0 is stored as NULL.

#include <cstdint>
#include <string>

#include "model/KLibObjetDb.h"

class KLibIndividu;
class KLibSession;

// Type of a person-to-person link (column TypeLienIndividu); menu labels
// "KVLOC_EVT_MENU_ROLE_...".
enum EKLibTypeLienIndiIndi : int32_t {
  kLienIndiAieul = 1,
  kLienIndiAmi = 2,
  kLienIndiBeauFrere = 3,
  kLienIndiBeauPere = 4,
  kLienIndiConsanguin = 5,
  kLienIndiCousin = 6,
  kLienIndiDoublon = 7,
  kLienIndiFrere = 8,
  kLienIndiJumeau = 9,
  kLienIndiHeritier = 10,
  kLienIndiOncle = 11,
  kLienIndiParent = 12,
  kLienIndiReconnu = 13,
  kLienIndiTuteur = 14,
  kLienIndiAutre = 15,  // named by the link's own title
  kLienIndiParentAdoptif = 16,
  kLienIndiParentBiologique = 17,
  kLienIndiEmployeur = 18,
  kLienIndiSeparateur = 19,  // separator entry of the relation lists, not a link type
  kLienIndiAucun = 65535,    // no type chosen
};

class KLibLienIndividuIndividu : public KLibObjetDb {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienIndividuIndividu(KLibDatabaseFiler* connexion, int codeId);
  KLibLienIndividuIndividu(const KLibLienIndividuIndividu& other) = default;
  KLibLienIndividuIndividu& operator=(const KLibLienIndividuIndividu& other) = default;
  ~KLibLienIndividuIndividu() override;

  // Clear; CodeID = codeId; the row is read (a missing row leaves the cleared fields).
  void Load(int codeId) override;
  // Titre emptied unless the type is 15 (other); then the row is updated when CodeID names an
  // existing row, else inserted and the link takes the new CodeID. False when the write failed.
  [[nodiscard]] bool Save() override;
  // Base clear; no persons, type 65535, comment and title empty.
  void Clear() override;

  int GetXrefOrigine() const { return mXrefOrigine; }
  void SetXrefOrigine(int xref) { mXrefOrigine = xref; }
  int GetXrefIndiDestination() const { return mXrefIndiDestination; }
  void SetXrefIndiDestination(int xref) { mXrefIndiDestination = xref; }
  EKLibTypeLienIndiIndi GetTypeLienIndividu() const { return mTypeLienIndividu; }
  void SetTypeLienIndividu(EKLibTypeLienIndiIndi type) { mTypeLienIndividu = type; }
  const std::string& GetCommentaire() const { return mCommentaire; }
  void SetCommentaire(const std::string& commentaire) { mCommentaire = commentaire; }
  const std::string& GetTitre() const { return mTitre; }
  void SetTitre(const std::string& titre) { mTitre = titre; }
  bool IsXrefOrigine(int id) const { return id == mXrefOrigine; }

  // Exchanges the origin and the destination.
  void SwapIndis();
  // The other end of the link for a person: the origin when id is the destination, else the
  // destination when id is the origin, else 0 (a link from a person to itself gives that
  // person).
  int GetXrefIndiLie(int id) const;

  // The label of the link for the person named (normally the other end of the link from the
  // person shown, GetXrefIndiLie): the link's own title when it has one; else the type's
  // wording in the person's gender, in the sense of the destination when the person is the
  // link's destination, in the sense of the origin otherwise.
  std::string StrTypeLienIndi(const KLibIndividu& person) const;
  // StrTypeLienIndi for the person of that id, loaded on the link's connection.
  std::string StrTypeLienIndiWithIndiLieId(int personId) const;
  // The sentence "<name1> <wording> <name2>": the written wording of the type for a person of
  // that sex, in the sense of the destination when swap is set, else of the origin.
  std::string StrLiensIndi1Indi2(const std::string& name1, const std::string& name2, int sex, bool swap) const;

  // The menu label of a link type; "" outside 1 to 18.
  static std::string StrRole(KLibSession* session, int type);
  // StrRole of the link's own type.
  std::string StrRoleLien() const;

 private:
  int mXrefOrigine = 0;
  int mXrefIndiDestination = 0;
  EKLibTypeLienIndiIndi mTypeLienIndividu = kLienIndiAucun;
  std::string mCommentaire;
  std::string mTitre;
};
