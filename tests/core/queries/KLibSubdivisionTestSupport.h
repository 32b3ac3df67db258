#pragma once
// Helpers of the subdivision, place-merge and event-text tests: places, subdivisions and
// events placed in them, written into a new family database in memory.

#include <gtest/gtest.h>

#include <string>

#include "KLibEvenementTestSupport.h"
#include "model/KLibEvenement.h"
#include "model/KLibLieu.h"
#include "model/KLibPropertyGeolocalized.h"
#include "model/KLibSubdivision.h"

class KLibSubdivisionFileTest : public KLibEvenementFileTest {
 protected:
  // A saved place (never looked up in the gazetteer).
  int AddPlace(const std::string& ville, double latitude = kKLibCoordinateNone,
               double longitude = kKLibCoordinateNone) {
    KLibLieu lieu(Db());
    lieu.SetVille(ville);
    lieu.SetLatitude(latitude);
    lieu.SetLongitude(longitude);
    EXPECT_TRUE(lieu.SaveLieu(false));
    return lieu.GetCodeId();
  }
  // A saved subdivision of a place (0: none).
  int AddSubdivision(const std::string& titre, int xrefLieu, double latitude = kKLibCoordinateNone,
                     double longitude = kKLibCoordinateNone) {
    KLibSubdivision subdivision(Db());
    subdivision.SetTitre(titre);
    subdivision.SetXrefLieu(xrefLieu);
    subdivision.SetLatitude(latitude);
    subdivision.SetLongitude(longitude);
    EXPECT_TRUE(subdivision.Save());
    return subdivision.GetCodeId();
  }
  // A saved birth of a new person, in the place and subdivision given (0: none).
  std::shared_ptr<KLibEvenement> AddEventAt(int xrefLieu, int xrefSubdivision, const std::string& dateGed = "") {
    auto event = std::make_shared<KLibEvenement>(Db(), 0);
    event->SetEventType(kEvtBIRT);
    event->SetXrefIndividuProprio(AddPerson());
    event->SetDateGed(dateGed);
    event->SetXrefLieu(xrefLieu);
    event->SetXrefSubdivision(xrefSubdivision);
    EXPECT_TRUE(event->Save());
    return event;
  }
  // The stored place and subdivision of an event (0 for NULL).
  int EventPlace(int xrefEvenement) {
    return Int("SELECT ifnull(XrefLieu, 0) FROM Evenements WHERE CodeID = " + std::to_string(xrefEvenement));
  }
  int EventSubdivision(int xrefEvenement) {
    return Int("SELECT ifnull(XrefSubdivision, 0) FROM Evenements WHERE CodeID = " + std::to_string(xrefEvenement));
  }
  // The stored place of a subdivision; -1 when the row is gone.
  int SubdivisionPlace(int xrefSubdivision) {
    return Int("SELECT ifnull(XrefLieu, 0) FROM Subdivisions WHERE CodeID = " + std::to_string(xrefSubdivision), -1);
  }
};
