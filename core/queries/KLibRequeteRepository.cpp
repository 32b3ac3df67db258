#include "queries/KLibRequeteRepository.h"

#include "session/KLibComparisonForms.h"
#include "model/KLibRepository.h"
#include "queries/KLibRecordColumns.h"
#include "session/KLibStringTrim.h"

namespace {

const KLibRecordColumns<KLibRepository>& RequeteRepositoryColumns() {
  using Columns = KLibRecordColumns<KLibRepository>;
  static const Columns columns(
      "Repositories",
      {Columns::Text("Titre", &KLibRepository::GetTitle, &KLibRepository::SetTitle),
       Columns::Text("TitreUCD", &KLibRepository::GetTitreUCD, &KLibRepository::_SetTitreUCD),
       Columns::Text("Adresse", &KLibRepository::GetAddress, &KLibRepository::SetAddress),
       Columns::Text("Email", &KLibRepository::GetEmail, &KLibRepository::SetEmail),
       Columns::Text("Url", &KLibRepository::GetUrl, &KLibRepository::SetUrl),
       Columns::Text("Telephone", &KLibRepository::GetPhoneNumber, &KLibRepository::SetPhoneNumber),
       Columns::Reference("XrefNote", &KLibRepository::GetXrefNote, &KLibRepository::SetXrefNote)});
  return columns;
}

std::string RequeteRepositoryKey(const std::string& titre, const std::string& adresse, const std::string& telephone,
                                 const std::string& email, const std::string& url) {
  return titre + "-" + adresse + "-" + telephone + "-" + email + "-" + url;
}

}  // namespace

KLibRequeteRepository::KLibRequeteRepository(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteRepository::KLibRequeteRepository(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteRepository::~KLibRequeteRepository() = default;

void KLibRequeteRepository::Load(KLibRepository& repository) { LoadRecord(RequeteRepositoryColumns(), repository); }

bool KLibRequeteRepository::Save(KLibRepository& repository) {
  return SaveRecord(RequeteRepositoryColumns(), repository);
}

bool KLibRequeteRepository::Delete(int codeId) {
  return Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM Repositories WHERE CodeID = ?", codeId);
  });
}

int KLibRequeteRepository::FindByTitre(const std::string& titre, bool create) {
  if (StrTrim(titre).empty()) return 0;
  KLibRepository repository(mConnexion, 0);
  repository.SetTitle(titre);
  return FindDoublon(repository, create);
}

int KLibRequeteRepository::FindDoublon(KLibRepository& repository, bool create) {
  const int found = Guard(0, [&] {
    return QueryInt(
        "SELECT CodeID FROM Repositories WHERE TitreUCD = ? AND Adresse = ? COLLATE _EGAL AND Telephone = ? COLLATE "
        "_EGAL AND Email = ? COLLATE _EGAL AND Url = ? COLLATE _EGAL",
        StrToUCD(repository.GetTitle(), ucdStandard), repository.GetAddress(), repository.GetPhoneNumber(),
        repository.GetEmail(), repository.GetUrl());
  });
  if (found == 0 && create && repository.Save()) return repository.GetCodeId();
  return found;
}

int KLibRequeteRepository::FindIdentique(KLibRepository& repository) {
  // A failure is logged, never rethrown.
  return GuardLogOnly(0, [&] {
    return QueryInt(
        "SELECT CodeID FROM Repositories WHERE Titre = ? AND Adresse = ? AND Email = ? AND Url = ? AND Telephone = ?",
        repository.GetTitle(), repository.GetAddress(), repository.GetEmail(), repository.GetUrl(),
        repository.GetPhoneNumber());
  });
}

void KLibRequeteRepository::GetUnused(std::vector<int>& ids) {
  ids.clear();
  // Assigned once read whole: a failed read leaves the list empty.
  Guard([&] {
    ids = QueryIds(
        "SELECT Repositories.CodeID FROM Repositories LEFT JOIN Sources ON Repositories.CodeID = "
        "Sources.XrefRepository WHERE Sources.XrefRepository ISNULL");
  });
}

void KLibRequeteRepository::DeleteUnused() {
  std::vector<int> ids;
  GetUnused(ids);
  // An unused repository left behind is harmless; the error policy showed why.
  for (int codeId : ids) static_cast<void>(Delete(codeId));
}

bool KLibRequeteRepository::ReplaceRepository(int ancien, int nouveau) {
  return Guard(false, [&] {
    Execute("UPDATE Sources SET XrefRepository = ? WHERE XrefRepository = ?", nouveau, ancien);
    return Delete(ancien);
  });
}

int KLibRequeteRepository::GetSourceOfRepository(int codeId) {
  // A failure is logged, never rethrown; the answer is then the last source read.
  int found = 0;
  GuardLogOnly([&] {
    KLibRequeteRows rows = Select("SELECT CodeID FROM Sources WHERE XrefRepository = ?", codeId);
    while (rows.Next()) found = rows->GetColumnInt(0);
  });
  return found;
}

void KLibRequeteRepository::GetKeyMap(std::map<std::string, int>& keys) {
  // A failure is logged, never rethrown; the map keeps what was read.
  GuardLogOnly([&] {
    KLibRequeteRows rows = Select("SELECT CodeID, Titre, Adresse, Telephone, Email, Url FROM Repositories");
    while (rows.Next()) {
      keys.emplace(RequeteRepositoryKey(rows->GetColumnString("Titre"), rows->GetColumnString("Adresse"),
                                        rows->GetColumnString("Telephone"), rows->GetColumnString("Email"),
                                        rows->GetColumnString("Url")),
                   rows->GetColumnInt("CodeID"));
    }
  });
}

std::string KLibRequeteRepository::GetKey(const KLibRepository& repository) {
  return RequeteRepositoryKey(repository.GetTitle(), repository.GetAddress(), repository.GetPhoneNumber(),
                              repository.GetEmail(), repository.GetUrl());
}
