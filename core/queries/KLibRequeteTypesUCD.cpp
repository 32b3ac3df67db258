// The localised sort texts of event and union types, recomputed when the interface language
// changes.

#include "session/KLibProgressCallback.h"
#include "database/KLibEvenementTypes.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequete.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The union type whose sort text comes from its own custom text.
const int kRequeteTypesCustomUnionType = 7;

void RequeteTypesReportProgress(KLibProgressCallback* progress, KLibSession* session, const char* key,
                                unsigned rows, unsigned types, unsigned step) {
  if (progress == nullptr || types == 0) return;
  const unsigned value = (rows / types) * step;
  const std::string format = session != nullptr ? session->GetLocalizedString(key) : std::string(key);
  progress->NotifyProgress(StringWithFormat(format, static_cast<int>(value)), static_cast<int>(value), 0);
}

}  // namespace

bool KLibRequete::RefreshTypesUCD(bool force, KLibProgressCallback* progress) {
  KLibSession* session = GetSession();
  const std::string stored = GetLocalisationEvent();
  const std::string current =
      (session != nullptr && session->GetPrefs() != nullptr) ? session->GetPrefs()->CurrentAppLanguage() : std::string();
  if (stored == current && !force) return false;

  const auto refresh = [&] {
    const unsigned eventRows = static_cast<unsigned>(Count("Evenements"));
    const unsigned unionRows = static_cast<unsigned>(Count("Unions"));

    // A failure of the events is reported and ends their refresh; the unions are then left
    // alone, and the language is stored all the same.
    const bool eventsDone = Guard([&] {
      const std::vector<int> types = QueryIds("SELECT EventType FROM Evenements GROUP BY EventType");
      unsigned step = 1;
      for (int type : types) {
        Execute("UPDATE Evenements SET TriTypeUCD = ? WHERE EventType = ?",
                StrUCD(StrTypeEvenement(session, type, false)), type);
        RequeteTypesReportProgress(progress, session, "KVLOC_KELVORA_FICHIER_MAJ_EVENTS_BUNDLE", eventRows,
                                   static_cast<unsigned>(types.size()), step);
        ++step;
      }
      Execute("UPDATE Evenements SET TriTitreUCD = TitreUCD WHERE TitreUCD != ''");
      Execute("UPDATE Evenements SET TriTitreUCD = TriTypeUCD WHERE TitreUCD = ''");
    });

    if (eventsDone) {
      Guard([&] {
        const std::vector<int> types = QueryIds("SELECT TypeUnion FROM Unions WHERE TypeUnion != ? GROUP BY TypeUnion",
                                                kRequeteTypesCustomUnionType);
        unsigned step = 1;
        for (int type : types) {
          Execute("UPDATE Unions SET TypeUnionUCD = ? WHERE TypeUnion = ?",
                  StrUCD(KLibUnion::StrTypeUnionLibelle(session, type)), type);
          RequeteTypesReportProgress(progress, session, "KVLOC_KELVORA_FICHIER_MAJ_UNIONS_BUNDLE", unionRows,
                                     static_cast<unsigned>(types.size()), step);
          ++step;
        }
      });
    }
    SetLocalisationEvent(current);
  };
  // A forced refresh runs as it goes; otherwise in one savepoint, never left open.
  return force ? Guard(refresh) : GuardTransaction(refresh);
}
