#pragma once
// The one query class behind the three label link tables (persons, events, media): all SQL
// is written here with the table, the owner column and the owner table put in by name; each
// subclass (KLibRequeteLienEtiquetteIndividu, KLibRequeteLienEtiquetteEvenement,
// KLibRequeteLienEtiquetteMedia) only names them and makes the link records of its kind.
//
// Table and column names are program constants, written as quoted identifiers; every value is
// bound, owner lists included: a long list of owners is handled a slice at a time, so that no
// statement goes beyond SQLite's limit on parameters. Texts are stored and read byte for byte.
// A label reference of 0 is stored as NULL, and so is an owner reference of 0.

#include <memory>
#include <string>
#include <vector>

#include "model/KLibLienEtiquetteQueries.h"
#include "queries/KLibRequeteEtiquette.h"

class KLibLienEtiquette;

class KLibRequeteLienEtiquette : public KLibRequeteEtiquette, public KLibLienEtiquetteQueries {
 public:
  explicit KLibRequeteLienEtiquette(bool forwardException);
  KLibRequeteLienEtiquette(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienEtiquette() override;

  // The link table, its owner column and the owners' own table.
  virtual std::string GetTableName() const = 0;
  virtual std::string GetOwnerColumn() const = 0;
  virtual std::string GetOwnerTable() const = 0;
  // A new empty link record of the owner kind on the query's connection.
  [[nodiscard]] virtual std::shared_ptr<KLibLienEtiquette> NewLien() const = 0;

  // CodeID, dates (local time), label and owner of the row of the link's CodeID; nothing
  // changes without a row.
  void Load(KLibLienEtiquette& lien) override;
  // Updates the row when the link's CodeID names one, else inserts it (under CodeID when not
  // 0) and the link takes the new CodeID. False when the write failed.
  [[nodiscard]] bool Save(KLibLienEtiquette& lien) override;
  // Deletes link codeId (the last update time is recorded, also after a failure). False when
  // the delete failed.
  [[nodiscard]] bool Delete(int codeId) override;

  // The first link of the label on the owner; 0 when none.
  int GetLien(int xrefEtiquette, int xrefOwner);
  // Appends (does not empty out) the label's links of this table, each loaded.
  void GetLiensOfEtiquette(std::vector<std::shared_ptr<KLibLienEtiquette>>& out, int xrefEtiquette);
  // out emptied, then the owner's link ids in the order of their labels' titles (collation
  // _TRI_UCD); with excludePrivate only the labels whose Private is not 1. Links whose label
  // row is missing never appear.
  void GetLiens(std::vector<int>& out, int xrefOwner, bool excludePrivate);
  // out emptied, then the links of GetLiens, each loaded.
  void LoadLiens(std::vector<std::shared_ptr<KLibLienEtiquette>>& out, int xrefOwner, bool excludePrivate);
  // The number of link rows of the owner; 0 on failure.
  int CountLiens(int xrefOwner);
  // Appends the distinct labels carried by any of the owners, once each, ordered by title.
  void GetEtiquettesOfOwners(std::vector<int>& out, const std::vector<int>& owners);
  // Puts the label on every owner of the list that exists and does not carry it yet (an owner
  // named twice is linked once), in one transaction. False when a statement failed.
  [[nodiscard]] bool AddLiens(int xrefEtiquette, const std::vector<int>& owners);
  // Takes the label off every owner of the list, all or nothing. False on failure.
  [[nodiscard]] bool DeleteLiens(int xrefEtiquette, const std::vector<int>& owners);

 private:
  // The link table and its owner column as quoted identifiers.
  std::string Table() const;
  std::string Owner() const;
};
