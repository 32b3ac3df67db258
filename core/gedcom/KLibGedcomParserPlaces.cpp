// Places of events in the GEDCOM import: a PLAC value becomes a place record (town, place
// code, department, region, country) and, for what goes beyond those levels, a subdivision of
// that place given to the event. Equal places share one record: the comparison keys of the
// family file's places and of the places saved by the import are in mPlaces.keys. MAP and
// _SUBMAP give the coordinates of the place and of the subdivision.
//
// While the lines under PLAC are read, ContextStack holds from its top: the place, the
// subdivision being built, the event. MAP pushes a reference to the place, _SUBMAP one to the
// subdivision.

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <utility>

#include "gedcom/KLibGedcomParser.h"
#include "gedcom/KLibLocaliseLieuGedcom.h"
#include "model/KLibEvenement.h"
#include "model/KLibLieu.h"
#include "model/KLibNote.h"
#include "model/KLibSubdivision.h"
#include "queries/KLibRequeteLieu.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"

namespace {

bool GedcomPlacesIsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The number at the start of text as the C library's atof reads it in the "C" locale (leading
// white space, an optional sign, digits with an optional fraction and exponent; the rest is
// ignored; 0 when there is no number), whatever the locale of the process.
double GedcomPlacesReadNumber(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && GedcomPlacesIsCSpace(text[at])) ++at;
  double sign = 1.0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    if (text[at] == '-') sign = -1.0;
    ++at;
  }
  // A second sign is no number.
  if (at >= text.size() || text[at] == '+' || text[at] == '-') return 0.0;
  double value = 0.0;
  const char* begin = text.data() + at;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value, std::chars_format::general);
  if (error != std::errc() || end == begin) return 0.0;
  return sign * value;
}

// A LATI or LONG value: an upper-case hemisphere letter in first position gives the sign
// (positive: +1, negative: -1), a decimal comma is read as a point.
double GedcomPlacesReadCoordinate(std::string value, char positive, char negative) {
  double sign = 1.0;
  if (!value.empty() && value[0] == positive) {
    value.erase(0, 1);
  } else if (!value.empty() && value[0] == negative) {
    value.erase(0, 1);
    sign = -1.0;
  }
  std::replace(value.begin(), value.end(), ',', '.');
  return GedcomPlacesReadNumber(value) * sign;
}

bool GedcomPlacesHasCoordinate(const KLibPropertyGeolocalized& coordinates) {
  return coordinates.GetLatitude() != kKLibCoordinateNone || coordinates.GetLongitude() != kKLibCoordinateNone;
}

// The value of key in the splitter's result, "" when absent.
std::string GedcomPlacesPart(const std::map<std::string, std::string>& parts, const char* key) {
  const auto found = parts.find(key);
  return found != parts.end() ? found->second : std::string();
}

}  // namespace

void KLibGedcomParser::PlacesSplitValue(const std::string& value, std::string (&levels)[kGedcomPlaceLevelCount]) {
  if (mHeader.fromKelvora) {
    // The program's own export: town, place code, department, region, country, then the
    // subdivision (everything after the fifth comma, commas included).
    size_t start = 0;
    for (int level = kGedcomPlaceTown; level < kGedcomPlaceSubdivision; ++level) {
      const size_t comma = value.find(',', start);
      if (comma == std::string::npos) {
        levels[level] = value.substr(start);
        return;
      }
      levels[level] = value.substr(start, comma - start);
      start = comma + 1;
    }
    levels[kGedcomPlaceSubdivision] = value.substr(start);
    return;
  }
  if (mPlaceParams->Automatic) {
    PlacesLocalise(value, levels);
    return;
  }
  // The user's order: each of the first six comma-separated positions fills the level chosen
  // for it (a later position given the same level wins); text after the sixth comma is dropped.
  size_t start = 0;
  for (size_t position = 0; position < mPlaceParams->Levels.size(); ++position) {
    const size_t comma = value.find(',', start);
    const std::string field =
        comma == std::string::npos ? value.substr(start) : value.substr(start, comma - start);
    const int32_t level = mPlaceParams->Levels[position];
    if (level >= kGedcomPlaceTown && level < kGedcomPlaceLevelCount) levels[level] = field;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

void KLibGedcomParser::PlacesLocalise(const std::string& value, std::string (&levels)[kGedcomPlaceLevelCount]) {
  mPlaces.parts.clear();
  if (mPlaces.splitter) mPlaces.splitter->Localise(mPlaces.parts, value);
  levels[kGedcomPlaceTown] = GedcomPlacesPart(mPlaces.parts, "Commune");
  levels[kGedcomPlaceCode] = GedcomPlacesPart(mPlaces.parts, "codePostal");
  levels[kGedcomPlaceDepartment] = GedcomPlacesPart(mPlaces.parts, "Departement");
  levels[kGedcomPlaceRegion] = GedcomPlacesPart(mPlaces.parts, "Region");
  levels[kGedcomPlaceCountry] = GedcomPlacesPart(mPlaces.parts, "Pays");
  levels[kGedcomPlaceSubdivision] = GedcomPlacesPart(mPlaces.parts, "subdivision");
}

void KLibGedcomParser::StartLieu() {
  const std::string value = ReadValue(GetLevel(), false);
  auto lieu = std::make_unique<KLibLieu>(mConnection, 0);
  std::string levels[kGedcomPlaceLevelCount];
  PlacesSplitValue(value, levels);
  // Tested before the trimming: a town of blanks ends empty, not "?".
  if (levels[kGedcomPlaceTown].empty()) levels[kGedcomPlaceTown] = "?";
  for (std::string& text : levels) TrimAndCollapseSpaces(text);
  lieu->SetVille(levels[kGedcomPlaceTown]);
  lieu->SetCodeLieu(levels[kGedcomPlaceCode]);
  lieu->SetDepartement(levels[kGedcomPlaceDepartment]);
  lieu->SetRegion(levels[kGedcomPlaceRegion]);
  lieu->SetPays(levels[kGedcomPlaceCountry]);
  if (!lieu->IsEmpty()) {
    const std::string key = KLibRequeteLieu::CleLieu(lieu->GetVille(), lieu->GetDepartement(), lieu->GetCodeLieu(),
                                                     lieu->GetRegion(), lieu->GetPays());
    const auto found = mPlaces.keys.find(key);
    // A place the family file or this import has already: that record is used.
    if (found != mPlaces.keys.end() && found->second > 0) lieu->SetCodeId(found->second);
  }
  auto subdivision = std::make_unique<KLibSubdivision>(mConnection, 0);
  subdivision->SetTitre(levels[kGedcomPlaceSubdivision]);
  PushContext(ContextEntry::Record(std::move(subdivision)));
  mCurrentState = &KLibGedcomParser::OnLieu;
  PushContext(ContextEntry::Record(std::move(lieu)));
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnLieu() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnLieu, &KLibGedcomParser::EndLieu, result)) return result;
  ReadTag();
  SkipSpaces();
  if (TopContext().kind != ContextEntry::kRecord) return kFatal;
  if (GetTag() == "NOTE") return StartNoteStructure(&KLibGedcomParser::OnLieu);
  if (GetTag() == "MAP") {
    GoDeeper(&KLibGedcomParser::OnLieu, &KLibGedcomParser::OnLieuMap);
    // The place once more on top.
    PushContext(TopContext().Reference());
    return kHandled;
  }
  if (GetTag() == "_SUBMAP") {
    GoDeeper(&KLibGedcomParser::OnLieu, &KLibGedcomParser::OnLieuMap);
    // The subdivision (under the place) goes on top, as a reference.
    ContextEntry place = PopContext();
    ContextEntry subdivision = TopContext().Reference();
    PushContext(std::move(place));
    PushContext(std::move(subdivision));
    return kHandled;
  }
  return CitationOrUnknownTag(GetLevel(), &KLibGedcomParser::OnLieu);
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnLieuMap() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnLieuMap, &KLibGedcomParser::EndLieuMap, result)) return result;
  ReadTag();
  SkipSpaces();
  const ContextEntry& top = TopContext();
  KLibPropertyGeolocalized* coordinates =
      top.kind == ContextEntry::kRecord && top.record != nullptr ? top.record->GetPropertyGeolocalized() : nullptr;
  if (coordinates == nullptr) return kFatal;
  // Continuation lines are not gathered here.
  const std::string value = RestOfLine();
  if (value.empty()) return kHandled;
  if (GetTag() == "LATI") {
    coordinates->SetLatitude(GedcomPlacesReadCoordinate(value, 'N', 'S'));
  } else if (GetTag() == "LONG") {
    coordinates->SetLongitude(GedcomPlacesReadCoordinate(value, 'E', 'W'));
  }
  return kHandled;
}

bool KLibGedcomParser::EndLieuMap() {
  PopContext();
  return true;
}

bool KLibGedcomParser::EndLieu() {
  ContextEntry placeEntry = PopContext();
  std::unique_ptr<KLibLieu> lieu = placeEntry.TakeAs<KLibLieu>();
  if (!lieu) {
    // Whatever was there goes back to the stack.
    if (placeEntry.kind == ContextEntry::kRecord) PushContext(std::move(placeEntry));
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <fatal error> No place to end ( %s )", GetLineNumber(),
                                          GetLine().c_str()));
    return false;
  }

  if (lieu->GetCodeId() == 0) {
    const std::string key = KLibRequeteLieu::CleLieu(lieu->GetVille(), lieu->GetDepartement(), lieu->GetCodeLieu(),
                                                     lieu->GetRegion(), lieu->GetPays());
    lieu->SetCodeId(0);
    lieu->SetConnexion(mConnection);
    // A save error is logged by the save; the event then takes the CodeID the place has.
    if (mConnection != nullptr) WarnIfFailed(lieu->Save(), "place write");
    if (!lieu->IsEmpty() && lieu->GetCodeId() > 0) mPlaces.keys.emplace(key, lieu->GetCodeId());
  } else if (mConnection != nullptr && (GedcomPlacesHasCoordinate(*lieu) || lieu->GetXrefNote() > 0)) {
    // A place met before keeps what it has stored. One stored without coordinates takes those
    // given under this PLAC; a note given here becomes its note, or is added to the note it
    // has.
    KLibLieu stored(mConnection);
    stored.Load(lieu->GetCodeId());
    bool changed = false;
    if (GedcomPlacesHasCoordinate(*lieu) && !GedcomPlacesHasCoordinate(stored)) {
      stored.SetLatitude(lieu->GetLatitude());
      stored.SetLongitude(lieu->GetLongitude());
      changed = true;
    }
    const int noteId = lieu->GetXrefNote();
    if (noteId > 0 && noteId != stored.GetXrefNote()) {
      if (stored.GetXrefNote() <= 0) {
        stored.SetXrefNote(noteId);
        changed = true;
      } else {
        // The note row given here is left unused; the cleaning pass removes it.
        KLibNote given(mConnection, noteId);
        const std::string text = given.GetNotePlainText();
        // A place always has a note property.
        if (!text.empty()) static_cast<void>(AppendNoteText(&stored, text, std::string()));
      }
    }
    if (changed) WarnIfFailed(stored.SaveLieu(false), "place write");
  }

  ContextEntry subdivisionEntry = PopContext();
  std::unique_ptr<KLibSubdivision> subdivision = subdivisionEntry.TakeAs<KLibSubdivision>();
  if (!subdivision) {
    if (subdivisionEntry.kind == ContextEntry::kRecord) PushContext(std::move(subdivisionEntry));
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <fatal error> No subdivision to end ( %s )", GetLineNumber(),
                                          GetLine().c_str()));
    return false;
  }

  auto* event = TopContext().As<KLibEvenement>();
  if (event == nullptr) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <fatal error> Place without event ( %s )", GetLineNumber(),
                                          GetLine().c_str()));
    return false;
  }
  event->SetXrefLieu(lieu->GetCodeId());
  if (!subdivision->GetTitre().empty() && mConnection != nullptr) {
    event->SetSubdivisionByTitre(subdivision->GetTitre());
    // The coordinates of _SUBMAP reach a stored subdivision that has none yet.
    if (GedcomPlacesHasCoordinate(*subdivision) && event->GetXrefSubdivision() > 0) {
      KLibSubdivision stored(mConnection, event->GetXrefSubdivision());
      if (stored.GetCodeId() > 0 && !GedcomPlacesHasCoordinate(stored)) {
        stored.SetLatitude(subdivision->GetLatitude());
        stored.SetLongitude(subdivision->GetLongitude());
        WarnIfFailed(stored.Save(), "place write");
      }
    }
  }
  return true;
}
