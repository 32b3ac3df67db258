#pragma once
// Coded fields of a person (table Individus), stored as 32-bit integers.

#include <cstdint>

// Sex of a person (column Sexe) and default sex of a first name (Prenoms.SexeDefaut): the
// character codes 'm', 'f' and '?'. A new person has '?'. A person whose sex was not loaded
// answers 0 (see KLibIndividuFields).
enum EKLibSexe : int32_t {
  eSexeMasculin = 'm',     // 109
  eSexeFeminin = 'f',      // 102
  eSexeIndetermine = '?',  // 63
};

// Kind of filiation (column Filiation); labels KVLOC_FILIATION_... A new person has 0.
enum EKLibFiliation : int32_t {
  eFiliationLegitime = 0,
  eFiliationNaturel = 1,
  eFiliationReconnu = 2,
  eFiliationLegitime2 = 3,
  eFiliationTrouve = 4,
  eFiliationAdopte = 5,
  eFiliationAdulterin = 6,
  eFiliationMortNe = 7,
  eFiliationNonConnue = 8,
};

// Whether the person signed (column Signature); labels KVLOC_SIGNE_...
enum EKLibSignature : int32_t {
  eSignaturePeutEtre = 0,
  eSignatureOui = 1,
  eSignatureNon = 2,
};

// Sort key of a person's birth or death that has no date (MainEventNaissanceTri,
// MainEventDecesTri): such persons sort after every dated one.
inline constexpr double kIndividuDateTriAbsente = 100000000000.0;
