#pragma once
// The entry menus of the person's coded fields (sex, filiation, signature): the localised
// labels in menu order, the menu position of a stored code, and the labels of single codes.
// KLibIndividu derives from this class, so every operation is reached as
// KLibIndividu::GetListeSexes and so on. Codes outside their table give an empty label and
// the last menu position, never an error.

#include <string>
#include <vector>

class KLibSession;

class KLibIndividuValueLists {
 public:
  // [label of 'm', label of 'f', label of '?'] by StrSexeCap.
  static std::vector<std::string> GetListeSexes(KLibSession* session);
  // 'm', 'f', '?': the mobile-table texts of "KViOSLOC_SEXE_MASCULIN_CAP",
  // "KViOSLOC_SEXE_FEMININ_CAP", "KViOSLOC_SEXE_INDETERMINE_CAP"; any other value "".
  static std::string StrSexeCap(KLibSession* session, int sexe);
  // 'm' 0, 'f' 1, any other value 2.
  static int GetIndexSexe(int sexe);

  // The labels of the filiation codes 0 to 6 and 8 (7, stillborn, is not offered).
  static std::vector<std::string> GetListeFiliations(KLibSession* session);
  // Codes 0 to 6 give themselves, every other code 7 (the position of code 8).
  static int GetIndexFiliation(int filiation);
  // The label of a filiation code 0 to 8 ("KVLOC_FILIATION_..."); "" for any other value.
  static std::string StrFiliationFromCode(KLibSession* session, int code);

  // The labels of the signature codes 0, 1, 2 (maybe, yes, no).
  static std::vector<std::string> GetListeSignatures(KLibSession* session);
  // 0 gives 0, 1 gives 1, every other value 2.
  static int GetIndexSignature(int signature);
  // The label of a signature code 0 to 2 ("KVLOC_SIGNE_..."); "" for any other value.
  static std::string StrSignatureFromCode(KLibSession* session, int code);
  // The short label ("KVLOC_SIGNE_..._COURT") of a signature code 0 to 2; "" otherwise.
  static std::string StrSignatureCourt(KLibSession* session, int signature);
};
