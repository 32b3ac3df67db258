#pragma once
// The query class of table Etiquettes (the user's labels) and the base of the label-link
// queries (KLibRequeteLienEtiquette): load and save of a label, deletion, lists, a new label
// with a free default title and a colour, the merge of one label into another, the labels of
// one record and every usage of a label.
//
// Owner kinds (EKLibTypeLienEtiquette): 0 persons, 1 events, 2 media; each has its link
// table and its link query. Deleting a label deletes its links with it (the link tables
// cascade on the label).
//
// Every value reaches SQL as a bound parameter; texts are stored and read byte for byte.

#include <memory>
#include <string>
#include <vector>

#include "model/KLibEtiquetteQueries.h"
#include "queries/KLibInfosLienEtiquette.h"
#include "queries/KLibRequete.h"

class KLibEtiquette;
class KLibLienEtiquette;
class KLibRequeteLienEtiquette;

// Orders of the usages of a label (GetUtilisations); any code but eTriEtiquetteGroupe orders
// as eTriEtiquetteTexte.
enum EKLibTriEtiquette : int {
  eTriEtiquetteGroupe = 0,  // by usage group, then by the owners' sort texts
  eTriEtiquetteTexte = 1,   // by the owners' sort texts, then by group
};

class KLibRequeteEtiquette : public KLibRequete, public KLibEtiquetteQueries {
 public:
  explicit KLibRequeteEtiquette(bool forwardException);
  KLibRequeteEtiquette(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteEtiquette() override;

  // Dates (local time), Titre, Description, Private and Couleur of the row of the label's
  // CodeID; nothing changes without a row.
  void Load(KLibEtiquette& etiquette) override;
  // Updates the row when the label's CodeID names one, else inserts it (under CodeID when not
  // 0) and the label takes the new CodeID. False when the write failed.
  [[nodiscard]] bool Save(KLibEtiquette& etiquette) override;
  // Deletes the label; its link rows go with it. False when the delete failed.
  [[nodiscard]] bool Delete(int codeId);

  // out emptied, then every label but exclu, in title order (collation _TRI_UCD).
  void GetEtiquettes(std::vector<int>& out, int exclu);
  // Whether the file has a label.
  bool HasEtiquettes();
  // The first label whose title is the given one once trimmed; 0 when none.
  int GetCodeIdOfTitre(const std::string& titre);
  bool TitreExists(const std::string& titre);
  // A new label (not saved) on the connection: a random colour among 24 hues 15 degrees apart
  // at full saturation and value, opaque, and the first free title among the localised default
  // name, then "<name> #1", "<name> #2" ...
  std::shared_ptr<KLibEtiquette> GetNewTitre();

  // out emptied, then the label's links of the person, event and media tables, in this order,
  // each loaded.
  void GetLiens(std::vector<std::shared_ptr<KLibLienEtiquette>>& out, int xrefEtiquette);
  // Moves every link of the replaced label to the kept label (a link that would duplicate a
  // link of the kept label on the same owner and usage is deleted instead), then deletes the
  // replaced label. No transaction: a failure part way leaves the links moved so far. False
  // when a step failed.
  [[nodiscard]] bool ReplaceEtiquette(int xrefRemplacee, int xrefConservee);

  // A new link query of the owner kind on the same connection (rethrow flag off); empty for a
  // kind other than 0, 1 or 2.
  [[nodiscard]] std::shared_ptr<KLibRequeteLienEtiquette> NewRequeteLienEtiquette(int kind);
  // out emptied, then the labels of the owner in title order (private labels left out when
  // sansPrivees). Nothing for an unknown kind.
  void GetEtiquettesOfOwner(std::vector<int>& out, int xrefOwner, int kind, bool sansPrivees) override;
  // The number of label links of the owner (private labels included); 0 for an unknown kind.
  int CountEtiquettesOfOwner(int xrefOwner, int kind) override;

  // out emptied, then every usage of the label: the usage groups (persons, events of persons,
  // events of unions, facts, media) in the order of their localised names, sorted by sortMode,
  // ascending or descending.
  void GetUtilisations(std::vector<std::shared_ptr<KLibInfosLienEtiquette>>& out, int xrefEtiquette,
                       EKLibTriEtiquette sortMode, bool ascending);
};
