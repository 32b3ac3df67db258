#pragma once
// Query class of the alternate names of persons: table AlternateNames (one row per alternate
// name), its surname links LiensAlternateNameNom (in order, Ordre from 0) and its first-name
// links LiensAlternateNamesPrenoms (one of them possibly marked usual).
//
// Every value reaches SQL as a bound parameter; texts are stored and read back byte for byte.
// A person id of 0 is stored as NULL. The record dates of an alternate name are read in local
// time and written back in UTC, so that a load then a save keeps them. The link records of
// LoadLienPrenom / SaveLienPrenom carry the stored UTC texts unchanged (file to file copies).
// SQL failures follow the policy of KLibRequete. Lists are emptied first unless said
// otherwise. Deleting an alternate name deletes its links with it (schema cascade).

#include <string>
#include <vector>

#include "model/KLibAlternateNamesQueries.h"
#include "model/KLibLienAlternateNamePrenom.h"
#include "queries/KLibRequete.h"

class KLibAlternateName;

class KLibRequeteAlternateNames : public KLibRequete, public KLibAlternateNamesQueries {
 public:
  explicit KLibRequeteAlternateNames(bool forwardException);
  KLibRequeteAlternateNames(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteAlternateNames() override;

  // ---- Records ----
  // Reads the row of id into the record (CodeID, dates in local time, every column); an empty
  // TypeString then becomes the localised type name. No row leaves the record unchanged.
  void Load(KLibAlternateName* alternateName, int id) override;
  // Appends one record per alternate name of the person, filled as by Load. A failure
  // empties the list.
  void LoadOfIndividu(std::vector<KLibAlternateName>& out, int person);
  // Writes the row: updated when the CodeID is not 0 and its row exists, else inserted and the
  // record takes the new CodeID. TypeString is written for type 5 only ("" otherwise). False
  // when the write failed.
  [[nodiscard]] bool Save(KLibAlternateName* alternateName) override;
  // Rewrites the first-name links from the record's Prenoms: words split at spaces, commas,
  // braces, brackets and typographic double quotes; capitalisation-exception words and
  // parenthesised words skipped; a word equal to the text of a current link keeps that link;
  // a word between straight double quotes is the usual first name; the other words are found
  // or saved as first names (an undetermined default sex takes the person's) and linked; the
  // links no word kept are deleted.
  void SavePrenoms(KLibAlternateName* alternateName) override;
  // Deletes the row (then records the last update time, also after a failure).
  [[nodiscard]] bool Delete(KLibAlternateName* alternateName);
  [[nodiscard]] bool Delete(int id);
  // Deletes every alternate name of the person.
  void DeleteOfIndividu(int person);

  // ---- Lookups ----
  void GetAlternateNamesOfIndividu(std::vector<int>& out, int person);
  void GetAllAlternateNames(std::vector<int>& out);
  void GetAlternateNamesOfNom(std::vector<int>& out, int nom);
  void GetAlternateNamesOfPrenom(std::vector<int>& out, int prenom);
  // The distinct non-empty free type texts of the type-5 alternate names, ascending; returns
  // their number.
  int GetTypeStrings(std::vector<std::string>& out) override;

  // ---- Surname links ----
  // The surname ids in Ordre, APPENDED to out.
  void GetNoms(std::vector<int>& out, int alternateName) override;
  // Replaces every surname link of the alternate name by the ids in order (Ordre 0, 1, ...);
  // an id given twice is linked twice; an empty list removes them all.
  void SetNoms(const std::vector<int>& noms, int alternateName) override;

  // ---- First-name links ----
  void GetLiensPrenoms(std::vector<int>& out, int alternateName);
  // The row of the link id (dates as the stored UTC texts); an empty record without row.
  KLibLienAlternateNamePrenom LoadLienPrenom(int id);
  // Writes the link with its dates exactly as held: updated when its CodeID names a row, else
  // inserted (under that CodeID when not 0). False when the write failed.
  [[nodiscard]] bool SaveLienPrenom(const KLibLienAlternateNamePrenom& lien);

  // ---- Persons ----
  // The first names of the person's alternate names that suggest no sex take sexe (nothing
  // for sexe 63).
  void SetSexeDefautPrenoms(int person, int sexe);
  // The alternate names of mergedPerson that keptPerson lacks (same surnames, first names,
  // prefix, suffix, type and free type; the nickname not compared) are copied to keptPerson;
  // then every alternate name of mergedPerson is deleted.
  void MergeAlternateNames(int keptPerson, int mergedPerson);
};
