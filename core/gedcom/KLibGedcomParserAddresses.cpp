// Addresses and contacts of persons and families (ADDR with its sub-lines, PHON, EMAIL, FAX,
// _FAX, WWW).
//
// All the contact lines of one person fill one address record, linked to the person as soon
// as it is made. A family record's contact lines each make an address; the first one is kept
// in mAddresses.unionAddresses and linked to both spouses when the family record ends. When an address
// ends and another row of the family file holds the same texts, the other row is kept and
// the new one deleted.
//
// A person's address may be shared with other persons (an identical one was kept in its
// place). Later contact lines of that person then go to a copy of it of its own: the other
// persons' address is never changed by them.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gedcom/KLibGedcomParser.h"
#include "model/KLibAdresse.h"
#include "model/KLibIndividu.h"
#include "queries/KLibRequeteAdresse.h"
#include "session/KLibStringFormat.h"

namespace {

// The field a contact or address tag sets; null for a tag that sets none.
using GedcomAddressesSetter = void (KLibAdresse::*)(const std::string&);

GedcomAddressesSetter GedcomAddressesSetterOf(const std::string& tag) {
  static const struct {
    const char* tag;
    GedcomAddressesSetter setter;
  } kSetters[] = {
      {"ADDR", &KLibAdresse::SetNomsIndividus}, {"ADR1", &KLibAdresse::SetAdresse1},
      {"ADR2", &KLibAdresse::SetAdresse2},      {"CITY", &KLibAdresse::SetVille},
      {"POST", &KLibAdresse::SetCodePostal},    {"CTRY", &KLibAdresse::SetPays},
      {"STAT", &KLibAdresse::SetDepartement},   {"STAE", &KLibAdresse::SetDepartement},
      {"PHON", &KLibAdresse::SetTel},           {"EMAIL", &KLibAdresse::SetEmail},
      {"FAX", &KLibAdresse::SetFax},            {"_FAX", &KLibAdresse::SetFax},
      {"WWW", &KLibAdresse::SetPageWeb},
  };
  for (const auto& entry : kSetters)
    if (tag == entry.tag) return entry.setter;
  return nullptr;
}

// Whether a person other than xrefIndividu is linked to the address.
bool GedcomAddressesSharedWithOthers(KLibRequeteAdresse& requete, int xrefAdresse, int xrefIndividu) {
  std::vector<int> persons;
  requete.GetIndividusOfAdresse(xrefAdresse, persons);
  return std::any_of(persons.begin(), persons.end(), [xrefIndividu](int id) { return id != xrefIndividu; });
}

}  // namespace

KLibGedcomParser::HandlerResult KLibGedcomParser::StartAdresse(bool forPerson) {
  if (mConnection == nullptr) {
    // Without a family file (the fuzz target) the lines are read and dropped.
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    return kHandled;
  }
  mCurrentState = &KLibGedcomParser::OnAddress;
  const ContextEntry& owner = TopContext();
  if (owner.kind != ContextEntry::kRecord) return kFatal;
  const int ownerId = owner.record->GetCodeId();
  auto address = std::make_unique<KLibAdresse>(mConnection);
  KLibRequeteAdresse requete(mConnection, false);
  bool written = true;
  if (forPerson) {
    const int current = requete.GetAdresseOfIndividu(ownerId);
    if (current == 0) {
      written = address->Save() && requete.AddLienIndividu(address->GetCodeId(), ownerId);
    } else {
      address->Load(current);
      if (GedcomAddressesSharedWithOthers(requete, current, ownerId)) {
        // The address was kept for other persons too: this person's lines go to its own copy.
        address->SetCodeId(0);
        address->SetXrefNote(0);
        written = address->Save() && requete.DeleteLienIndividu(current, ownerId) &&
                  requete.AddLienIndividu(address->GetCodeId(), ownerId);
      }
    }
  } else {
    written = address->Save();
    // The first address of the family is the one its spouses get.
    if (written) mAddresses.unionAddresses.emplace(ownerId, address->GetCodeId());
  }
  if (!written)
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> address not written ( %s )", GetLineNumber(),
                                          GetLine().c_str()));
  if (GedcomAddressesSetter setter = GedcomAddressesSetterOf(GetTag())) (address.get()->*setter)(RestOfLine());
  PushContext(ContextEntry::Record(std::move(address)));
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnAddress() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnAddress, &KLibGedcomParser::EndAddress, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibAdresse* address = TopContext().As<KLibAdresse>();
  if (address == nullptr) return kFatal;
  if (GedcomAddressesSetter setter = GedcomAddressesSetterOf(GetTag())) {
    (address->*setter)(ReadValue(GetLevel(), false));
    return kHandled;
  }
  if (GetTag() == "RESN") {
    address->SetPrivate(true);
    return kHandled;
  }
  return CitationOrUnknownTag(GetLevel(), &KLibGedcomParser::OnAddress);
}

bool KLibGedcomParser::EndAddress() {
  std::unique_ptr<KLibAdresse> address = PopContext().TakeAs<KLibAdresse>();
  if (!address) return false;
  auto* person = TopContext().As<KLibIndividu>();

  KLibRequeteAdresse requete(mConnection, false);
  const int codeId = address->GetCodeId();
  const int existing = requete.FindAdresseIdentique(*address);
  if (existing != 0) {
    for (auto& unionAddress : mAddresses.unionAddresses) {
      if (unionAddress.second == codeId) {
        unionAddress.second = existing;
        break;
      }
    }
    // The address's links go with its row.
    WarnIfFailed(requete.Delete(codeId), "removal of the merged address");
    if (person != nullptr) WarnIfFailed(requete.AddLienIndividu(existing, person->GetCodeId()), "address link write");
    return true;
  }
  address->SetConnexion(mConnection);
  if (!address->Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> address %d not written", GetLineNumber(), codeId));
  return true;
}
