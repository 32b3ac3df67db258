// The date and place texts of a person's main birth and death events.

#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"

std::string KLibIndividu::StrDateNaissance(int format, bool withCalendar, bool enGregorien, int symboleGen) {
  const std::shared_ptr<KLibEvenement> evenement = GetMainEventNaissance();
  return evenement ? evenement->StrDate(format, withCalendar, enGregorien, symboleGen) : std::string();
}

std::string KLibIndividu::StrDateDeces(int format, bool withCalendar, bool enGregorien, int symboleGen) {
  const std::shared_ptr<KLibEvenement> evenement = GetMainEventDeces();
  return evenement ? evenement->StrDate(format, withCalendar, enGregorien, symboleGen) : std::string();
}

std::string KLibIndividu::StrLieuNaissance(int layout, int intitule, bool withSubdivision) {
  const std::shared_ptr<KLibEvenement> evenement = GetMainEventNaissance();
  return evenement ? evenement->StrLieu(layout, intitule, withSubdivision) : std::string();
}

std::string KLibIndividu::StrLieuDeces(int layout, int intitule, bool withSubdivision) {
  const std::shared_ptr<KLibEvenement> evenement = GetMainEventDeces();
  return evenement ? evenement->StrLieu(layout, intitule, withSubdivision) : std::string();
}

std::string KLibIndividu::StrDatesNaissanceDeces(int format, bool withCalendar, bool enGregorien, int symboleGen) {
  const bool naissance = GetXrefMainEventNaissance() > 0;
  const bool deces = GetXrefMainEventDeces() > 0;
  std::string texte;
  if (naissance) texte = StrDateNaissance(format, withCalendar, enGregorien, symboleGen);
  if (naissance && deces) texte += " - ";
  if (deces) texte += StrDateDeces(format, withCalendar, enGregorien, symboleGen);
  return texte;
}
