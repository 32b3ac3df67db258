#pragma once
// The link of a person to an event in which the person took part without owning it (a
// witness, a godparent, the registrar, an heir, the persons of a shared event): one row of
// table LienIndividuEvenement with the person's role, an optional role title (kept for the
// role "other" only), the age written on the record and a comment.
//
// Role labels: two process-wide tables (masculine and feminine) read once, in the language of
// the first session that asks, from the keys "KVLOC_LIEN_TYPE_" + suffix + "_MASC" / "_FEM".
// Menu labels: keys "KVLOC_EVT_MENU_ROLE_" + suffix, read at each call.

#include <cstdint>
#include <string>

#include "model/KLibObjetDb.h"

class KLibSession;

// Role of a person in an event (column TypeLienIndividu).
enum EKLibTypeLienIndiEvent : int32_t {
  kRoleDeclarant = 101,
  kRoleOfficierEtatCivil = 102,
  kRoleOfficiantReligieux = 103,
  kRoleParrain = 104,
  kRolePresent = 105,
  kRoleTemoin = 106,
  kRoleAutre = 107,
  kRoleNotaire = 108,
  kRoleHuissier = 109,  // labelled as "other", never offered
  kRoleCiteActe = 110,
  kRoleHeritier = 111,
  kRoleTestateur = 112,
  kRoleJumeau = 113,
  kRoleParticipant = 114,  // every person of a shared event
  kRoleOrganisateur = 115,
  kRoleVendeur = 116,
  kRoleAcheteur = 117,
  kRoleAdoptant = 118,
  kRoleAdopte = 119,
  kRoleChefFamille = 120,
  kRolePere = 121,
  kRoleMere = 122,
  kRoleConjoint = 123,
  kRoleEnfant = 124,
  kRoleDomestique = 125,
  kRoleSeparateur = 126,  // separator entry of the role lists, not a role
  kRoleAucun = 65535,     // no role chosen
};

class KLibLienIndividuEvenement : public KLibObjetDb {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibLienIndividuEvenement(KLibDatabaseFiler* connexion, int codeId);
  KLibLienIndividuEvenement(const KLibLienIndividuEvenement& other) = default;
  KLibLienIndividuEvenement& operator=(const KLibLienIndividuEvenement& other) = default;
  ~KLibLienIndividuEvenement() override;

  // Clear, CodeID set, every column of the row read (dates in local time).
  void Load(int codeId) override;
  // Titre emptied unless the role is 107, then the row inserted (the link takes the new
  // CodeID) or updated. False when the write failed.
  [[nodiscard]] bool Save() override;
  // CodeID 0, role 65535, the other fields empty or 0.
  void Clear() override;

  int GetXrefEvenement() const { return mXrefEvenement; }
  void SetXrefEvenement(int xref) { mXrefEvenement = xref; }
  int GetXrefIndividuOrig() const { return mXrefIndividuOrig; }
  void SetXrefIndividuOrig(int xref) { mXrefIndividuOrig = xref; }
  EKLibTypeLienIndiEvent GetTypeLienIndividu() const { return mTypeLienIndividu; }
  void SetTypeLienIndividu(EKLibTypeLienIndiEvent type) { mTypeLienIndividu = type; }
  const std::string& GetTitre() const { return mTitre; }
  void SetTitre(const std::string& titre) { mTitre = titre; }
  const std::string& GetCommentaire() const { return mCommentaire; }
  void SetCommentaire(const std::string& commentaire) { mCommentaire = commentaire; }
  const std::string& GetAge() const { return mAge; }
  void SetAge(const std::string& age) { mAge = age; }

  // Titre when set; otherwise the role label in the person's gender (feminine when the linked
  // person's Sexe is "f"); "" for a code outside 101 to 125.
  std::string StrTypeLien() const;
  // The feminine label for sex 102, else the masculine one; "" outside 101 to 125.
  static std::string StrTypeLienSexe(KLibSession* session, int role, int sexe);
  // The menu label of the role; "" for 109 and outside 101 to 125.
  static std::string StrRole(KLibSession* session, int role);
  // StrRole of the link's own role.
  std::string GetStrRole() const;
  // Fills both label tables (once per process).
  static void InitLibelles(KLibSession* session);

 private:
  int mXrefEvenement = 0;
  int mXrefIndividuOrig = 0;
  EKLibTypeLienIndiEvent mTypeLienIndividu = kRoleAucun;
  std::string mCommentaire;
  std::string mAge;
  std::string mTitre;
};
