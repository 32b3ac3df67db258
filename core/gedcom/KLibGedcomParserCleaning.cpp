// The cleaning pass after a GEDCOM import: removes the records that the import left empty or
// unused, then releases the parser's working objects, removes the extraction folder of a GEDZ
// archive, reports the end and closes the import log.
//
// Only records of this import are removed (persons, notes, repositories, the default name,
// unions): what the family file held before the import stays, however empty or unused it is.
// The union repair of the family file runs over the whole file but removes only the unions of
// the import that have no spouse, or one spouse and nobody's parents.

#include <climits>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "upgrade/KLibRequeteRepair.h"
#include "gedcom/KLibGedcomParser.h"
#include "gedcom/KLibGedzExtractor.h"
#include "model/KLibCoupleParents.h"
#include "model/KLibNote.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequete.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteNom.h"
#include "queries/KLibRequeteNote.h"
#include "queries/KLibRequeteRepository.h"

KLibGedcomParser::CleaningLastIds KLibGedcomParser::CleaningReadLastIds(KLibDatabaseFiler* connection) {
  CleaningLastIds last;
  if (connection == nullptr) return last;
  KLibRequete requete(connection, false);
  // GetNextId answers 0 when the table cannot be read: nothing of that table is then taken
  // for a record of the import.
  const auto lastId = [&requete](const char* table) {
    const int next = requete.GetNextId(table);
    return next > 0 ? next - 1 : INT_MAX;
  };
  last.individus = lastId("Individus");
  last.notes = lastId("Notes");
  last.noms = lastId("Noms");
  last.repositories = lastId("Repositories");
  last.unions = lastId("Unions");
  return last;
}

void KLibGedcomParser::CleanAfterImport() {
  AddConsoleMessage(3, "[ End GEDCOM parsing ===== ]");
  AddConsoleMessage(3, "[ Begin cleaning process = ]");

  CleanDefaultName();
  CleanNotes();
  CleanRepositories();
  CleanPersons();
  CleanUnions();

  // The parent couples still waiting for a family that never came; the entries stay.
  for (auto& entry : mParentLinks.pending) entry.second.reset();
  // The parser's query objects: nothing after this pass uses them.
  mRequete.reset();

  AddConsoleMessage(3, "[ End cleaning process === ]");
  const double elapsed = std::floor(std::difftime(std::time(nullptr), mStartTime));
  AddConsoleMessage(3, "Elapsed time : " + FormatDuration(elapsed > 0 ? elapsed : 0));

  CloseInput();
  mPreparse.gedz.reset();
  // A folder that cannot be removed is said through the message sink.
  static_cast<void>(KLibGedzExtractor::RemoveExtractDir(mPreparse.extractDir, [this](const std::string& message) {
    AddConsoleMessage(3, message);
  }));

  if (mCallback != nullptr) mCallback->OnEnd(mProgress);
  CloseImportLog();
}

void KLibGedcomParser::CleanDefaultName() {
  AddConsoleMessage(3, "-- Cleaning default name ");
  if (mConnection == nullptr) return;
  KLibRequeteNom requeteNom(mConnection, false);
  std::vector<int> bearers;
  requeteNom.GetIndividusOfNom(mPersons.defaultNameId, bearers, eSexeIndetermine, true);
  AddConsoleMessage(3, "Found " + std::to_string(bearers.size()) + " indis with default name");
  // A surname that the family file had already (the default text reused) is kept.
  if (bearers.empty() && mPersons.defaultNameId > mLastIdsBeforeImport.noms) {
    AddConsoleMessage(3, "Deleted default name");
    // A name left behind unused is harmless; the error policy showed why.
    static_cast<void>(requeteNom.Delete(mPersons.defaultNameId));
  }
}

void KLibGedcomParser::CleanNotes() {
  AddConsoleMessage(3, "-- Cleaning empty notes ... ");
  if (mConnection != nullptr) KLibRequeteNote(mConnection).DeleteEmptyNotes(mLastIdsBeforeImport.notes);

  AddConsoleMessage(3, "-- Cleaning orphan notes ...  ");
  std::vector<int> orphans;
  if (mConnection != nullptr) {
    std::vector<int> all;
    KLibRequeteNote(mConnection).GetOrphanNotes(all);
    for (const int id : all)
      if (id > mLastIdsBeforeImport.notes) orphans.push_back(id);
  }
  const size_t count = orphans.size();
  AddConsoleMessage(3, "Found " + std::to_string(count) + " notes to delete");
  if (count == 0) return;
  KLibRequeteNote requeteNote(mConnection);
  for (const int id : orphans) {
    if (count < 50 && mNotes.merge.count(id) != 0) {
      KLibNote note(mConnection, id);
      AddConsoleMessage(3, "[" + std::to_string(id) + "] : " + note.GetNotePlain());
      AddConsoleMessage(3, "---------");
    }
    // An empty note left behind is harmless; the error policy showed why.
    static_cast<void>(requeteNote.Delete(id));
  }
}

void KLibGedcomParser::CleanRepositories() {
  AddConsoleMessage(3, "-- Cleaning unused repositories ...  ");
  std::vector<int> unused;
  std::unique_ptr<KLibRequeteRepository> requete;
  if (mConnection != nullptr) {
    requete = std::make_unique<KLibRequeteRepository>(mConnection, false);
    std::vector<int> all;
    requete->GetUnused(all);
    for (const int id : all)
      if (id > mLastIdsBeforeImport.repositories) unused.push_back(id);
  }
  AddConsoleMessage(3, "Found " + std::to_string(unused.size()) + " repositories to delete");
  // An unused repository left behind is harmless; the error policy showed why.
  for (const int id : unused) static_cast<void>(requete->Delete(id));
}

void KLibGedcomParser::CleanPersons() {
  AddConsoleMessage(3, "-- Delete unused individus ...  ");
  if (mConnection == nullptr) return;
  KLibRequeteIndividu requeteIndividu(mConnection, false);
  for (const auto& [codeId, defined] : mPersons.defined) {
    if (defined || codeId <= mLastIdsBeforeImport.individus) continue;
    // The unions of the import keep their other spouse and their children: the person only
    // leaves them (the union repair then removes those left with nothing).
    std::vector<int> unions;
    requeteIndividu.GetUnionsOrdonnees(unions, codeId);
    for (const int unionId : unions) {
      KLibUnion record(mConnection, unionId);
      if (record.GetXrefEpoux() == codeId) record.SetXrefEpoux(0);
      if (record.GetXrefEpouse() == codeId) record.SetXrefEpouse(0);
      WarnIfFailed(record.Save(), "union write");
    }
    // Its parent links and person links go with its row.
    WarnIfFailed(requeteIndividu.Delete(codeId), "removal of an empty person");
  }
}

void KLibGedcomParser::CleanUnions() {
  AddConsoleMessage(3, "-- Cleaning empty unions ...  ");
  int removed = 0;
  if (mConnection != nullptr) {
    KLibRequete counter(mConnection, false);
    const int before = counter.Count("Unions");
    // Unions the family file held before the import are not removed, however empty.
    const int firstImported = mLastIdsBeforeImport.unions == INT_MAX ? INT_MAX : mLastIdsBeforeImport.unions + 1;
    // The repair shows its failures through the error policy; the count below tells what it removed.
    static_cast<void>(KLibRequeteRepair(mConnection, false).RepairAll(nullptr, firstImported));
    removed = before - counter.Count("Unions");
  }
  AddConsoleMessage(3, "Found " + std::to_string(removed) + " unions to delete");
}
