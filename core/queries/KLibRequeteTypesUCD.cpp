// The localised sort texts of event and union types, recomputed when the interface language
// changes.

#include "database/KLibDatabaseFiler.h"
#include "database/KLibProgressCallback.h"
#include "model/KLibEvenementTypes.h"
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

  SQLiteStatement reader(mConnexion);
  SQLiteStatement writer(mConnexion);
  try {
    if (!force) reader.BeginTransaction();

    const unsigned eventRows = static_cast<unsigned>(Count("Evenements"));
    const unsigned unionRows = static_cast<unsigned>(Count("Unions"));

    bool eventsDone = false;
    try {
      reader.Sql("SELECT EventType FROM Evenements GROUP BY EventType");
      const unsigned types = static_cast<unsigned>(reader.CountRows());
      unsigned step = 1;
      writer.Sql("UPDATE Evenements SET TriTypeUCD = ? WHERE EventType = ?");
      while (reader.FetchRow()) {
        const int type = reader.GetColumnInt("EventType");
        writer.Reset();
        writer.BindString(1, StrUCD(StrTypeEvenement(session, type, false)));
        writer.BindInt(2, type);
        while (writer.FetchRow()) {
        }
        RequeteTypesReportProgress(progress, session, "KVLOC_KELVORA_FICHIER_MAJ_EVENTS_BUNDLE", eventRows, types,
                                   step);
        ++step;
      }
      reader.Finalize();
      writer.SqlStatement("UPDATE Evenements SET TriTitreUCD = TitreUCD WHERE TitreUCD != ''");
      writer.SqlStatement("UPDATE Evenements SET TriTitreUCD = TriTypeUCD WHERE TitreUCD = ''");
      eventsDone = true;
    } catch (SQLiteException& exception) {
      HandleException(exception);
    }

    if (eventsDone) {
      try {
        reader.Sql("SELECT TypeUnion FROM Unions WHERE TypeUnion != ? GROUP BY TypeUnion");
        reader.BindInt(1, kRequeteTypesCustomUnionType);
        const unsigned types = static_cast<unsigned>(reader.CountRows());
        unsigned step = 1;
        writer.Sql("UPDATE Unions SET TypeUnionUCD = ? WHERE TypeUnion = ?");
        while (reader.FetchRow()) {
          const int type = reader.GetColumnInt("TypeUnion");
          writer.Reset();
          writer.BindString(1, StrUCD(KLibUnion::StrTypeUnionLibelle(session, type)));
          writer.BindInt(2, type);
          while (writer.FetchRow()) {
          }
          RequeteTypesReportProgress(progress, session, "KVLOC_KELVORA_FICHIER_MAJ_UNIONS_BUNDLE", unionRows, types,
                                     step);
          ++step;
        }
        reader.Finalize();
      } catch (SQLiteException& exception) {
        HandleException(exception);
      }
    }
    writer.Finalize();

    SetLocalisationEvent(current);
    if (!force) reader.CommitTransaction();
  } catch (SQLiteException& exception) {
    // Never leave the savepoint open on the connection.
    reader.RollbackTransactionIfOpen();
    HandleException(exception);
    return false;
  }
  return true;
}
