#pragma once
// The query class of table NumerosSosa, the Sosa numbers of the ancestors of a root person
// (one row per person, XrefIndividu unique). The numbering writes the rows through it; the
// readers find a person's number, or the person before or after a number.
//
// Numbers are decimal texts compared with the collation _TRI_SOSA (shorter first, then byte
// by byte: the numeric order of digit strings without leading zeros). Every value, number
// texts included, reaches SQL as a bound parameter. Error policy of the query base.

#include <string>
#include <utility>

#include "model/KLibNumerosSosaQueries.h"
#include "queries/KLibRequete.h"

class KLibNumerosSosa;

class KLibRequeteNumerosSosa : public KLibRequete, public KLibNumerosSosaQueries {
 public:
  explicit KLibRequeteNumerosSosa(bool forwardException = false);
  KLibRequeteNumerosSosa(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteNumerosSosa() override;

  // Reads the row of (CodeIndividu, CodeDeCujus): true when found, then Multiple, Generation
  // and SosaNumber are set. Otherwise (or on failure) the record is left as it was.
  [[nodiscard]] bool Load(KLibNumerosSosa& numero);
  // Writes the person's row, replacing any row the person had (also one of another root).
  void Save(const KLibNumerosSosa& numero);
  // Empties the table.
  void DeleteAll();
  // Whether the person has a row (any root).
  bool IsCodeIndiInTable(int codeIndividu);
  // (Multiple, SosaNumStr) of the person for the root; (false, "0") when there is no row.
  std::pair<bool, std::string> GetSosaOfIndividu(int codeIndividu, int codeDeCujus) override;
  // The same, the smallest number first when several rows match.
  std::pair<bool, std::string> GetPlusPetitSosaOfIndividu(int codeIndividu, int codeDeCujus);
  // The person of the root holding the greatest number below sosaNumber (the number "0"
  // left out); 0 when none.
  int GetSosaPrecedent(const std::string& sosaNumber, int codeDeCujus);
  // The person of the root holding the smallest number above sosaNumber; 0 when none, and 0
  // at once for the number "0".
  int GetSosaSuivant(const std::string& sosaNumber, int codeDeCujus);
  // The person holding that number (any root); 0 when none.
  int GetIndividuBySosa(const std::string& sosaNumber);
  // Number of rows of the root; 0 on failure.
  int CountOfDeCujus(int codeDeCujus);
  // Sets the map's columns (in key order, values bound) on the person's rows of table, or on
  // every row when codeIndividu <= 0. Table and column names are quoted identifiers.
  void UpdateColonnes(const std::string& table, const KLibRequeteColumnMap& colonnes, int codeIndividu);

 private:
  // The XrefIndividu of the first row of a query bound with the number (1) and the root (2);
  // 0 when none or on failure.
  int FirstIndividuOfSosaQuery(const char* sql, const std::string& sosaNumber, int codeDeCujus);
};
