#pragma once
// One usage group of the label usages listing (KLibRequeteEtiquette::GetUtilisations): a
// link table, its owner kind, the localised name of the group and, for the events, the
// category of events it holds.

#include <string>

struct KLibInfosLiensEtiquettes {
  std::string nomTable;  // link table
  int typeLien = 0;      // owner kind: 0 person, 1 event, 2 media
  std::string libelle;   // localised name of the group
  int categorie = 0;     // events: 1 person events, 2 union events, 4 facts; 0 otherwise
};
