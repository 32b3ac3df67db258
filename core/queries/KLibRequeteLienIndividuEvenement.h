#pragma once
// The query class of table LienIndividuEvenement: the links that attach persons to events
// with a role (witnesses, declarants, godparents ..., and the participants of a shared
// event). Load and save of one link, deletion with the hand-over of a shared event's owner,
// the lists of links of an event, of a person or of a union, the role menus and the
// completion of role titles.
//
// Every value reaches SQL as a bound parameter; texts are stored and read byte for byte.
// Lists are emptied first. The four dated lists put the links of undated events last.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/KLibLienIndividuEvenementQueries.h"
#include "queries/KLibRequete.h"

class KLibLienIndividuEvenement;
enum EKLibTypeLienIndiEvent : int32_t;

// A role entry of the role menus: (role code, label or title).
using KLibRoleEntry = std::pair<EKLibTypeLienIndiEvent, std::string>;

class KLibRequeteLienIndividuEvenement : public KLibRequete, public KLibLienIndividuEvenementQueries {
 public:
  explicit KLibRequeteLienIndividuEvenement(bool forwardException);
  KLibRequeteLienIndividuEvenement(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienIndividuEvenement() override;

  // Every column of the row of the link's CodeID (dates in local time); nothing without a row.
  void Load(KLibLienIndividuEvenement& lien) override;
  // Updates the row when it exists, else inserts it and the link takes the new CodeID. False
  // when the write failed (the CodeID is then unchanged).
  [[nodiscard]] bool Save(KLibLienIndividuEvenement& lien) override;
  // Deletes link codeId. Before: when its event is shared, owned by the link's person and has
  // other links, the owner becomes the person of another link (NULL when every other link is
  // the owner's). After: every shared event of the file left without link is deleted. False
  // when a statement failed.
  [[nodiscard]] bool Delete(int codeId) override;

  // The last / first link of the event and the person, 0 when none.
  int GetLien(int xrefEvenement, int xrefIndividu) override;
  int FindLien(const KLibLienIndividuEvenement& lien) override;
  // Every link of the event and the person.
  void GetLiens(std::vector<int>& out, int xrefEvenement, int xrefIndividu) override;
  // The XrefIndividuOrig of every link of the event (0 for a link without person).
  void GetIndividusOfEvenement(std::vector<int>& out, int xrefEvenement) override;
  // The links of the event, without those of personToLeaveOut (when above 0); sorted: by the
  // persons' names, birth and death (links without an existing person left out).
  void GetLiensOfEvenement(std::vector<int>& out, int xrefEvenement, int personToLeaveOut, bool sorted);
  // The links on the person's own events that are not shared.
  void GetLiensOfEvenementsIndividu(std::vector<int>& out, int xrefIndividu) override;
  // The links on the union's events.
  void GetLiensOfEvenementsUnion(std::vector<int>& out, int xrefUnion) override;
  // The links on the person's own events that are not shared and on its unions' events.
  void GetLiensOfEvenementsIndividuAndUnions(std::vector<int>& out, int xrefIndividu) override;
  // The person's links on events that are not shared.
  void GetLiensOfIndividu(std::vector<int>& out, int xrefIndividu) override;
  // The links of linked person on the events owned by owner, on the events of the owner's
  // unions and, withShared, on the shared events the owner is linked to.
  void GetLiensBetween(std::vector<int>& out, int xrefProprietaire, int xrefIndividu, bool withShared);

  // The role menus of an event type: the suggested roles, the other roles (separator entries
  // 126 between the groups) and the custom titles in use.
  void GetRoles(std::vector<KLibRoleEntry>& suggested, std::vector<KLibRoleEntry>& others,
                std::vector<KLibRoleEntry>& titles, int eventType);
  // The distinct (role, title) pairs with a title, ordered by title.
  void GetTitres(std::vector<KLibRoleEntry>& out);
  // The distinct titles that begin with the typed text (comparison forms), ordered by their
  // comparison forms; limit <= 0: no limit.
  void FindTitres(std::vector<std::string>& out, const std::string& typed, int limit);
};
