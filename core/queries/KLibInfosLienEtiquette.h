#pragma once
// One usage of a label, as the labels dictionary lists them (KLibRequeteEtiquette::
// GetUtilisations): the link row, the owner kind with the localised name of its usage group,
// and the owner record.

#include <string>

struct KLibInfosLienEtiquette {
  int codeLien = 0;          // CodeID of the link row
  int typeLien = 0;          // owner kind: 0 person, 1 event, 2 media
  std::string libelle;       // localised name of the usage group
  int xrefProprietaire = 0;  // CodeID of the owner record
  std::string proprioName;   // owner text; left empty by the query
};
