#include "model/KLibIndividuValueLists.h"

#include "model/KLibIndividuEnums.h"
#include "session/KLibSession.h"

namespace {

std::string IndividuValueListsLookup(KLibSession* session, const char* key) {
  return session != nullptr ? session->GetLocalizedString(key) : std::string();
}

}  // namespace

std::vector<std::string> KLibIndividuValueLists::GetListeSexes(KLibSession* session) {
  return {StrSexeCap(session, eSexeMasculin), StrSexeCap(session, eSexeFeminin),
          StrSexeCap(session, eSexeIndetermine)};
}

std::string KLibIndividuValueLists::StrSexeCap(KLibSession* session, int sexe) {
  const char* key = nullptr;
  switch (sexe) {
    case eSexeMasculin: key = "KViOSLOC_SEXE_MASCULIN_CAP"; break;
    case eSexeFeminin: key = "KViOSLOC_SEXE_FEMININ_CAP"; break;
    case eSexeIndetermine: key = "KViOSLOC_SEXE_INDETERMINE_CAP"; break;
    default: return std::string();
  }
  return session != nullptr ? session->GetLocalizedMobileString(key) : std::string();
}

int KLibIndividuValueLists::GetIndexSexe(int sexe) {
  if (sexe == eSexeMasculin) return 0;
  if (sexe == eSexeFeminin) return 1;
  return 2;
}

std::vector<std::string> KLibIndividuValueLists::GetListeFiliations(KLibSession* session) {
  std::vector<std::string> labels;
  for (int code : {0, 1, 2, 3, 4, 5, 6, 8}) labels.push_back(StrFiliationFromCode(session, code));
  return labels;
}

int KLibIndividuValueLists::GetIndexFiliation(int filiation) {
  return (filiation >= 0 && filiation <= 6) ? filiation : 7;
}

std::string KLibIndividuValueLists::StrFiliationFromCode(KLibSession* session, int code) {
  static const char* const kKeys[] = {
      "KVLOC_FILIATION_LEGITIME", "KVLOC_FILIATION_NATUREL",   "KVLOC_FILIATION_RECONNU",
      "KVLOC_FILIATION_LEGITIME2", "KVLOC_FILIATION_TROUVE",   "KVLOC_FILIATION_ADOPTE",
      "KVLOC_FILIATION_ADULTERIN", "KVLOC_FILIATION_MORTNE",   "KVLOC_FILIATION_NONCONNUE"};
  if (code < 0 || code > 8) return std::string();
  return IndividuValueListsLookup(session, kKeys[code]);
}

std::vector<std::string> KLibIndividuValueLists::GetListeSignatures(KLibSession* session) {
  return {StrSignatureFromCode(session, 0), StrSignatureFromCode(session, 1), StrSignatureFromCode(session, 2)};
}

int KLibIndividuValueLists::GetIndexSignature(int signature) {
  if (signature == 0) return 0;
  if (signature == 1) return 1;
  return 2;
}

std::string KLibIndividuValueLists::StrSignatureFromCode(KLibSession* session, int code) {
  static const char* const kKeys[] = {"KVLOC_SIGNE_PEUTETRE", "KVLOC_SIGNE_OUI", "KVLOC_SIGNE_NON"};
  if (code < 0 || code > 2) return std::string();
  return IndividuValueListsLookup(session, kKeys[code]);
}

std::string KLibIndividuValueLists::StrSignatureCourt(KLibSession* session, int signature) {
  static const char* const kKeys[] = {"KVLOC_SIGNE_PEUTETRE_COURT", "KVLOC_SIGNE_OUI_COURT",
                                      "KVLOC_SIGNE_NON_COURT"};
  if (signature < 0 || signature > 2) return std::string();
  return IndividuValueListsLookup(session, kKeys[signature]);
}
