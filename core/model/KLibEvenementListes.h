#pragma once
// The kinds of event lists that persons and unions ask of the event queries
// (KLibEvenementQueries::GetEvenementsOfIndividu, GetEvenementsOfUnion).

// Event lists of a person. Person types are those below 53; the main ones are birth (4),
// christening (8), death (12) and burial (6). Any other code lists every own event.
enum EKLibIndividuEvenements : int {
  eIndividuEvenementsTous = 0,          // own events, and the shared events the person is linked to
  eIndividuEvenementsIndividu = 1,      // own events of person types, and the linked shared events
  eIndividuEvenementsSecondaires = 2,   // the same without the main types
  eIndividuEvenementsPrincipaux = 3,    // own events of the main types
  eIndividuEvenementsPartages = 7,      // only the linked shared events, in no order
  eIndividuEvenementsFaits = 8,         // facts, in the order of the user's headings
  eIndividuEvenementsNonPartages = 10,  // own events of person types that are not shared
  eIndividuEvenementsAvecUnions = 11,   // every own event and linked shared event, with the unions' events
};

// Event lists of a union (also KLibUnion::GetXrefEvenements, GetEvenements). Any other code
// lists every event.
enum EKLibUnionEvenements : int {
  eUnionEvenementsTous = 4,     // every event of the union
  eUnionEvenementsAutres = 5,   // every type but the marriage kinds
  eUnionEvenementsMariage = 6,  // the marriage kinds 59, 61, 68, 69
};
