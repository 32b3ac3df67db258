#pragma once
// What first names, first-name links, persons and the label cache ask of the first-name
// queries (KLibRequetePrenoms).

#include <string>
#include <vector>

#include "model/KLibQueryMaker.h"

class KLibPrenom;
class KLibLienPrenom;

class KLibPrenomsQueries : public KLibQueryMaker<KLibPrenomsQueries> {
 public:
  virtual ~KLibPrenomsQueries() = default;

  // CodeID of the first name written like the text (or the record's), case ignored and
  // accents counted; 0 when none.
  virtual int GetPrenomId(const std::string& text) = 0;
  virtual int GetPrenomId(KLibPrenom* prenom) = 0;
  // The record (cleared first) takes the row of the first name written like text. The CodeID
  // found; 0 when none (record untouched).
  virtual int LoadByText(KLibPrenom* prenom, const std::string& text) = 0;
  // The CodeID of the record's first name, saved first when the text is not stored; 0 when a
  // needed save failed.
  [[nodiscard]] virtual int FindOrCreate(KLibPrenom* prenom) = 0;
  // Fills the record of its CodeID; no row leaves it as it was.
  virtual void Load(KLibPrenom* prenom) = 0;
  // Writes the record (a record of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibPrenom* prenom) = 0;

  // ---- Many first names, each call one statement whatever their number ----
  // Appends the stored first names of the search forms keys (PrenomUCD): for each key its rows
  // in the order the lookups by text meet them.
  virtual void LoadBySearchForms(std::vector<KLibPrenom>& rows, const std::vector<std::string>& keys) = 0;
  // Inserts the records (of CodeID 0, of different texts) as new rows, their columns stored as
  // they are; each record takes its new CodeID. False when they could not be written (none was).
  [[nodiscard]] virtual bool InsertPrenoms(const std::vector<KLibPrenom*>& prenoms) = 0;
  // Writes Prenom, PrenomUCD and SexeDefaut of the stored records (their modification dates
  // as Save stamps them). False when the write failed (nothing was written).
  [[nodiscard]] virtual bool SaveSexeDefaut(const std::vector<KLibPrenom*>& prenoms) = 0;

  // ---- First-name links of persons ----
  virtual void LoadLienPrenom(KLibLienPrenom* lien) = 0;
  [[nodiscard]] virtual bool SaveLienPrenom(KLibLienPrenom* lien) = 0;
  // The person's first-name ids (appended).
  virtual void GetPrenomsOfIndividu(std::vector<int>& out, int personId) = 0;
  // True when the person's first-name links were deleted (or there were none).
  [[nodiscard]] virtual bool DeleteLiensPrenomsOfIndividu(int personId) = 0;
  // Adds new links of the person to the first names ids (0: none), in that order, each usual
  // when usual says so, all dated now, in one statement. False when they could not be written
  // (none was).
  [[nodiscard]] virtual bool InsertLiensPrenoms(int personId, const std::vector<int>& ids,
                                                const std::vector<bool>& usual) = 0;
};
