#include "queries/KLibRequeteEvenement.h"

#include <algorithm>

#include "database/KLibCachedStatement.h"
#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibEvenement.h"
#include "model/KLibEvenementTypes.h"
#include "model/KLibIndividu.h"
#include "model/KLibUnion.h"
#include "session/KLibLog.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char kRequeteEvenementLoadSql[] =
    "SELECT CodeID, EventType, XrefLieu, DateTri, DateGed, TimeGed, JourDeLAnnee, Titre, XrefSubdivision, "
    "TitreUCD, ShowInTypesList, AgeSurActe, AgeLui, AgeElle, Cause, CauseUCD, RechercheActe, Private, Shared, "
    "datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, "
    "datetime( substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal, XrefNote, "
    "XrefIndividuProprio, XrefUnionProprio, XrefInfosRecherche FROM Evenements WHERE CodeID = ?";

// The 24 columns written after the two dates, in the order of the save statements.
const char* const kRequeteEvenementSaveColumns[] = {
    "EventType", "XrefLieu",  "DateTri",   "DateGed",  "TimeGed",        "JourDeLAnnee",
    "XrefSubdivision", "Titre", "TitreUCD", "AgeSurActe", "AgeLui",      "AgeElle",
    "Cause",     "CauseUCD",  "RechercheActe", "Private", "Shared",      "XrefNote",
    "XrefIndividuProprio", "XrefUnionProprio", "TriTypeUCD", "TriTitreUCD", "ShowInTypesList",
    "XrefInfosRecherche"};
// The mask bit of each of those columns.
const int kRequeteEvenementSaveBits[] = {
    kEvtBitEventType,  kEvtBitXrefLieu,  kEvtBitDateTri,       kEvtBitDateGed,
    kEvtBitTimeGed,    kEvtBitJourDeLAnnee, kEvtBitXrefSubdivision, kEvtBitTitre,
    kEvtBitTitreUCD,   kEvtBitAgeSurActe, kEvtBitAgeLui,       kEvtBitAgeElle,
    kEvtBitCause,      kEvtBitCauseUCD,  kEvtBitRechercheActe, kEvtBitPrivate,
    kEvtBitShared,     kEvtBitXrefNote,  kEvtBitXrefIndividuProprio, kEvtBitXrefUnionProprio,
    kEvtBitTriTypeUCD, kEvtBitTriTitreUCD, kEvtBitShowInTypesList, kEvtBitXrefInfosRecherche};
constexpr int kRequeteEvenementSaveColumnCount = 24;

const char kRequeteEvenementValuesSql[] =
    "CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, "
    "CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END,  ?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, "
    "?,?,?,?,?,?,? ) ";

std::string RequeteEvenementColumnList() {
  std::string list;
  for (const char* column : kRequeteEvenementSaveColumns) list += std::string(",") + column;
  return list;
}

// The statement of a new row.
std::string RequeteEvenementInsertSql() {
  return "INSERT INTO Evenements ( DateCreation,DateModification" + RequeteEvenementColumnList() + ") VALUES ( " +
         kRequeteEvenementValuesSql;
}

// The upsert of a row of known CodeID, rewriting the columns whose write flag is set. A
// record without creation date keeps the stored one (parameter 2 is its "no date" flag).
std::string RequeteEvenementUpsertSql(const bool (&written)[kRequeteEvenementSaveColumnCount], bool writeCreation) {
  std::string sql = "INSERT INTO Evenements ( CodeID,DateCreation,DateModification" + RequeteEvenementColumnList() +
                    ") VALUES ( ?, " + kRequeteEvenementValuesSql + "ON CONFLICT ( CodeID ) DO UPDATE SET ";
  if (writeCreation)
    sql += "DateCreation = CASE WHEN ?2 THEN ifnull( Evenements.DateCreation, excluded.DateCreation ) "
           "ELSE excluded.DateCreation END,";
  sql += "DateModification = excluded.DateModification";
  for (int i = 0; i < kRequeteEvenementSaveColumnCount; ++i) {
    if (!written[i]) continue;
    sql += std::string(",") + kRequeteEvenementSaveColumns[i] + " = excluded." + kRequeteEvenementSaveColumns[i];
  }
  return sql + " ;";
}

void RequeteEvenementBindRef(SQLiteStatement& statement, int index, int value) {
  if (value == 0)
    statement.BindNull(index);
  else
    statement.BindInt(index, value);
}

}  // namespace

KLibRequeteEvenement::KLibRequeteEvenement(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteEvenement::KLibRequeteEvenement(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteEvenement::~KLibRequeteEvenement() = default;

// ---------------------------------------------------------------------------------------------
// Load

void KLibRequeteEvenement::Load(KLibEvenementFields& record) {
  record.SetMask(KLibEvenementFullMask());
  if (mConnexion == nullptr) return;
  try {
    KLibCachedStatement cached = mConnexion->GetStatement("rqtEvtLoad", kRequeteEvenementLoadSql);
    SQLiteStatement* statement = cached.GetStatement();
    statement->BindInt(1, record.GetCodeId());
    while (statement->FetchRow()) {
      record._SetEventType(static_cast<EKLibTypeEvenements>(statement->GetColumnInt(1)));
      record._SetXrefLieu(statement->GetColumnInt(2));
      record._SetDateTri(statement->GetColumnDouble(3));
      record._SetDateGed(statement->GetColumnString(4));
      record._SetTimeGed(statement->GetColumnString(5));
      record._SetJourDeLAnnee(statement->GetColumnInt(6));
      record._SetTitre(statement->GetColumnString(7));
      record._SetXrefSubdivision(statement->GetColumnInt(8));
      record._SetTitreUCD(statement->GetColumnString(9));
      record._SetShowInTypesList(statement->GetColumnInt(10) != 0);
      record._SetAgeSurActe(statement->GetColumnString(11));
      record._SetAgeLui(statement->GetColumnString(12));
      record._SetAgeElle(statement->GetColumnString(13));
      record._SetCause(statement->GetColumnString(14));
      record._SetCauseUCD(statement->GetColumnString(15));
      record._SetRechercheActe(static_cast<EKLibEventRechercheActe>(statement->GetColumnInt(16)));
      record._SetPrivate(statement->GetColumnBool(17));
      record._SetShared(statement->GetColumnBool(18));
      record.SetDateCreation(statement->GetColumnString(19));
      record.SetDateModification(statement->GetColumnString(20));
      record.SetXrefNote(statement->GetColumnInt(21));
      record._SetXrefIndividuProprio(statement->GetColumnInt(22));
      if (record.mXrefIndividuProprio != 0) record.AddLienIndividu(record.mXrefIndividuProprio);
      record._SetXrefUnionProprio(statement->GetColumnInt(23));
      record._SetXrefInfosRecherche(statement->GetColumnInt(24));
      LoadIndividusPartage(record);
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteEvenement::LoadIndividusPartage(KLibEvenementFields& record) {
  if (KLibEvenementFields::IsUnionEvent(record.mEventType) || !record.GetShared()) return;
  record.mLiensIndividus.clear();
  GetIndividusEvenementPartage(mConnexion, record.GetCodeId(), record.mLiensIndividus);
}

void KLibRequeteEvenement::GetIndividusEvenementPartage(KLibDatabaseFiler* connexion, int codeId,
                                                        std::vector<int>& persons) {
  if (connexion == nullptr) return;
  try {
    KLibCachedStatement cached = connexion->GetStatement(
        "rqtEvtPropIndi", "SELECT XrefIndividuOrig FROM LienIndividuEvenement WHERE XRefEvenement = ?");
    SQLiteStatement* statement = cached.GetStatement();
    statement->BindInt(1, codeId);
    while (statement->FetchRow()) persons.push_back(statement->GetColumnInt(0));
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

void KLibRequeteEvenement::LoadWithMask(KLibEvenementFields& record, const KLibEvenementMask& asked) {
  KLibEvenementMask mask = asked;
  if (mask.test(kEvtBitXrefIndividuProprio) || mask.test(kEvtBitXrefUnionProprio)) {
    mask.set(kEvtBitXrefIndividuProprio);
    mask.set(kEvtBitXrefUnionProprio);
  }
  record.SetMask(mask);
  if (mConnexion == nullptr) return;

  // The columns of the set bits 1 to 29, in bit order.
  static const char* const kColumns[30] = {
      nullptr,
      "datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal",
      "datetime( substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal",
      "EventType", "XrefLieu", "DateTri", "DateGed", "TimeGed", "JourDeLAnnee", "XrefSubdivision", "Titre",
      "TitreUCD", "TriTitreUCD", "TriTypeUCD", "ShowInTypesList", "AgeSurActe", "AgeLui", "AgeElle", "Cause",
      "CauseUCD", "RechercheActe", "Private", "NombreMedias", "NombreTemoins", "NombreSources", "XrefNote",
      "Shared", "XrefIndividuProprio", "XrefUnionProprio", "XrefInfosRecherche"};
  std::string sql = "SELECT CodeID";
  std::vector<int> bits;
  for (int bit = 1; bit <= 29; ++bit) {
    if (!mask.test(static_cast<size_t>(bit))) continue;
    sql += std::string(",") + kColumns[bit];
    bits.push_back(bit);
  }
  sql += " FROM Evenements WHERE CodeID = ?";

  try {
    const std::string key = StrMD5(sql);
    KLibCachedStatement cached = mConnexion->GetStatement(key.c_str(), sql.c_str());
    SQLiteStatement* statement = cached.GetStatement();
    statement->BindInt(1, record.GetCodeId());
    while (statement->FetchRow()) {
      int column = 1;
      for (int bit : bits) {
        const int c = column++;
        switch (bit) {
          case kEvtBitDateCreation: record.SetDateCreation(statement->GetColumnString(c)); break;
          case kEvtBitDateModification: record.SetDateModification(statement->GetColumnString(c)); break;
          case kEvtBitEventType:
            record._SetEventType(static_cast<EKLibTypeEvenements>(statement->GetColumnInt(c)));
            break;
          case kEvtBitXrefLieu: record._SetXrefLieu(statement->GetColumnInt(c)); break;
          case kEvtBitDateTri: record._SetDateTri(statement->GetColumnDouble(c)); break;
          case kEvtBitDateGed: record._SetDateGed(statement->GetColumnString(c)); break;
          case kEvtBitTimeGed: record._SetTimeGed(statement->GetColumnString(c)); break;
          case kEvtBitJourDeLAnnee: record._SetJourDeLAnnee(statement->GetColumnInt(c)); break;
          case kEvtBitXrefSubdivision: record._SetXrefSubdivision(statement->GetColumnInt(c)); break;
          case kEvtBitTitre: record._SetTitre(statement->GetColumnString(c)); break;
          case kEvtBitTitreUCD: record._SetTitreUCD(statement->GetColumnString(c)); break;
          case kEvtBitTriTitreUCD: record._SetTriTitreUCD(statement->GetColumnString(c)); break;
          case kEvtBitTriTypeUCD: record._SetTriTypeUCD(statement->GetColumnString(c)); break;
          case kEvtBitShowInTypesList: record._SetShowInTypesList(statement->GetColumnInt(c) != 0); break;
          case kEvtBitAgeSurActe: record._SetAgeSurActe(statement->GetColumnString(c)); break;
          case kEvtBitAgeLui: record._SetAgeLui(statement->GetColumnString(c)); break;
          case kEvtBitAgeElle: record._SetAgeElle(statement->GetColumnString(c)); break;
          case kEvtBitCause: record._SetCause(statement->GetColumnString(c)); break;
          case kEvtBitCauseUCD: record._SetCauseUCD(statement->GetColumnString(c)); break;
          case kEvtBitRechercheActe:
            record._SetRechercheActe(static_cast<EKLibEventRechercheActe>(statement->GetColumnInt(c)));
            break;
          case kEvtBitPrivate: record._SetPrivate(statement->GetColumnBool(c)); break;
          case kEvtBitNombreMedias: record._SetNombreMedias(statement->GetColumnInt(c)); break;
          case kEvtBitNombreTemoins: record._SetNombreTemoins(statement->GetColumnInt(c)); break;
          case kEvtBitNombreSources: record._SetNombreSources(statement->GetColumnInt(c)); break;
          case kEvtBitXrefNote: record.SetXrefNote(statement->GetColumnInt(c)); break;
          case kEvtBitShared: record._SetShared(statement->GetColumnBool(c)); break;
          case kEvtBitXrefIndividuProprio: record._SetXrefIndividuProprio(statement->GetColumnInt(c)); break;
          case kEvtBitXrefUnionProprio: record._SetXrefUnionProprio(statement->GetColumnInt(c)); break;
          case kEvtBitXrefInfosRecherche: record._SetXrefInfosRecherche(statement->GetColumnInt(c)); break;
          default: break;
        }
      }
      if (mask.test(kEvtBitXrefIndividuProprio)) {
        if (record.mXrefIndividuProprio != 0) record.AddLienIndividu(record.mXrefIndividuProprio);
        LoadIndividusPartage(record);
      }
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

// ---------------------------------------------------------------------------------------------
// Save

bool KLibRequeteEvenement::Save(KLibEvenementFields& record) {
  if (record.GetCodeId() == 0) return SaveInsert(record);
  if (mConnexion == nullptr) return false;

  const KLibEvenementMask& mask = record.GetMask();
  const bool full = mask.all();
  // Columns rewritten on conflict: all of them for a fully loaded record; otherwise those
  // loaded and those the event's save derives from loaded columns.
  bool written[kRequeteEvenementSaveColumnCount];
  for (int i = 0; i < kRequeteEvenementSaveColumnCount; ++i) {
    const int bit = kRequeteEvenementSaveBits[i];
    bool write = full || mask.test(static_cast<size_t>(bit));
    if (!write) {
      switch (bit) {
        case kEvtBitTitreUCD: write = mask.test(kEvtBitTitre); break;
        case kEvtBitCauseUCD: write = mask.test(kEvtBitCause); break;
        case kEvtBitDateTri:
        case kEvtBitJourDeLAnnee: write = mask.test(kEvtBitDateGed) && mask.test(kEvtBitTimeGed); break;
        case kEvtBitTriTypeUCD: write = mask.test(kEvtBitEventType); break;
        case kEvtBitTriTitreUCD: write = mask.test(kEvtBitEventType) && mask.test(kEvtBitTitre); break;
        default: break;
      }
    }
    written[i] = write;
  }
  const bool writeCreation = full || mask.test(kEvtBitDateCreation);
  const std::string sql = RequeteEvenementUpsertSql(written, writeCreation);
  const std::string key = full ? std::string("rqtEventSaveUpsert") : StrMD5(sql);

  KLibSession* session = GetSession();
  const std::string triType = StrToUCD(StrTypeEvenement(session, record.mEventType, false), ucdStandard);
  const std::string triTitre = record.mTitreUCD.empty() ? triType : record.mTitreUCD;
  try {
    KLibCachedStatement cached = mConnexion->GetStatement(key.c_str(), sql.c_str());
    SQLiteStatement* statement = cached.GetStatement();
    const std::string creation = record.GetDateCreation();
    const std::string modification = record.GetDateModification();
    int p = 1;
    statement->BindInt(p++, record.GetCodeId());
    statement->BindBool(p++, creation.empty());
    statement->BindString(p++, creation);
    statement->BindBool(p++, mConnexion->IsModificationDateUpdateEnabled() || modification.empty());
    statement->BindString(p++, modification);
    statement->BindInt(p++, record.mEventType);
    RequeteEvenementBindRef(*statement, p++, record.mXrefLieu);
    statement->BindDouble(p++, record.mDateTri);
    statement->BindString(p++, record.mDateGed);
    statement->BindString(p++, record.mTimeGed);
    statement->BindInt(p++, record.mJourDeLAnnee);
    RequeteEvenementBindRef(*statement, p++, record.mXrefSubdivision);
    statement->BindString(p++, record.mTitre);
    statement->BindString(p++, record.mTitreUCD);
    statement->BindString(p++, record.mAgeSurActe);
    statement->BindString(p++, record.mAgeLui);
    statement->BindString(p++, record.mAgeElle);
    statement->BindString(p++, record.mCause);
    statement->BindString(p++, record.mCauseUCD);
    statement->BindInt(p++, record.mRechercheActe);
    statement->BindBool(p++, record.mPrivate);
    statement->BindBool(p++, record.mShared);
    RequeteEvenementBindRef(*statement, p++, record.mXrefNote);
    RequeteEvenementBindRef(*statement, p++, record.mXrefIndividuProprio);
    RequeteEvenementBindRef(*statement, p++, record.mXrefUnionProprio);
    statement->BindString(p++, triType);
    statement->BindString(p++, triTitre);
    statement->BindBool(p++, record.mShowInTypesList);
    RequeteEvenementBindRef(*statement, p++, record.mXrefInfosRecherche);
    mConnexion->SetLastUpdateTimeToNow();
    while (statement->FetchRow()) {
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteEvenement::SaveInsert(KLibEvenementFields& record) {
  if (mConnexion == nullptr) return false;
  KLibSession* session = GetSession();
  const EKLibTypeEvenements type = record.GetEventType();
  const std::string triType = StrToUCD(StrTypeEvenement(session, type, false), ucdStandard);
  const std::string titreUCD = record.GetTitreUCD();
  const std::string triTitre = titreUCD.empty() ? triType : titreUCD;
  int newId = 0;
  try {
    static const std::string sql = RequeteEvenementInsertSql();
    KLibCachedStatement cached = mConnexion->GetStatement("rqtEventSaveInsert", sql.c_str());
    SQLiteStatement* statement = cached.GetStatement();
    const std::string creation = record.GetDateCreation();
    const std::string modification = record.GetDateModification();
    int p = 1;
    statement->BindBool(p++, creation.empty());
    statement->BindString(p++, creation);
    statement->BindBool(p++, mConnexion->IsModificationDateUpdateEnabled() || modification.empty());
    statement->BindString(p++, modification);
    statement->BindInt(p++, type);
    RequeteEvenementBindRef(*statement, p++, record.GetXrefLieu());
    statement->BindDouble(p++, record.GetDateTri());
    statement->BindString(p++, record.GetDateGed());
    statement->BindString(p++, record.GetTimeGed());
    statement->BindInt(p++, record.GetJourDeLAnnee());
    RequeteEvenementBindRef(*statement, p++, record.GetXrefSubdivision());
    statement->BindString(p++, record.GetTitre());
    statement->BindString(p++, titreUCD);
    statement->BindString(p++, record.GetAgeSurActe());
    statement->BindString(p++, record.GetAgeLui());
    statement->BindString(p++, record.GetAgeElle());
    statement->BindString(p++, record.GetCause());
    statement->BindString(p++, record.GetCauseUCD());
    statement->BindInt(p++, record.GetRechercheActe());
    statement->BindBool(p++, record.GetPrivate());
    statement->BindBool(p++, record.GetShared());
    RequeteEvenementBindRef(*statement, p++, record.GetXrefNote());
    RequeteEvenementBindRef(*statement, p++, record.GetXrefIndividuProprio());
    RequeteEvenementBindRef(*statement, p++, record.GetXrefUnionProprio());
    statement->BindString(p++, triType);
    statement->BindString(p++, triTitre);
    statement->BindBool(p++, record.GetShowInTypesList());
    RequeteEvenementBindRef(*statement, p++, record.GetXrefInfosRecherche());
    mConnexion->SetLastUpdateTimeToNow();
    while (statement->FetchRow()) {
    }
    newId = GetLastInsertId();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  record.SetCodeId(newId);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Owners and deletion

void KLibRequeteEvenement::GetProprietaires(int codeId, std::vector<int>& owners) {
  owners.clear();
  if (mConnexion == nullptr) return;
  bool shared = false;
  bool ownedByUnion = false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT XrefIndividuProprio, XrefUnionProprio, Shared FROM Evenements WHERE CodeID = ?");
    statement.BindInt(1, codeId);
    while (statement.FetchRow()) {
      shared = statement.GetColumnInt(2) != 0;
      const int person = statement.GetColumnInt(0);
      if (person != 0) {
        owners.push_back(person);
      } else {
        owners.push_back(statement.GetColumnInt(1));
        ownedByUnion = true;
      }
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return;
  }
  if (!ownedByUnion && shared) {
    owners.clear();
    GetIndividusEvenementPartage(mConnexion, codeId, owners);
  }
}

bool KLibRequeteEvenement::HasSameProprietaires(int firstEvent, int secondEvent) {
  std::vector<int> first;
  std::vector<int> second;
  GetProprietaires(firstEvent, first);
  GetProprietaires(secondEvent, second);
  if (first.size() != second.size()) return false;
  for (int owner : first)
    if (std::find(second.begin(), second.end(), owner) == second.end()) return false;
  return true;
}

int KLibRequeteEvenement::CountSources(int codeId) {
  if (mConnexion == nullptr) return 0;
  int count = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT COUNT (*) as nombreSources FROM LiensSourceEvenement WHERE XrefEvenement = ?");
    statement.BindInt(1, codeId);
    if (statement.FetchRow()) count = statement.GetColumnInt("nombreSources");
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return count;
}

bool KLibRequeteEvenement::Delete(int codeId) {
  if (mConnexion == nullptr) return false;
  KLibEvenement evenement(mConnexion, codeId);
  const bool personEvent = KLibEvenementFields::IsIndividualEvent(evenement.GetEventType());
  std::vector<int> owners;
  GetProprietaires(codeId, owners);

  // The owners that point to the event are read before the row goes (the family file clears
  // such references itself when the row is deleted), then cleared and saved after.
  std::vector<std::shared_ptr<KLibIndividu>> persons;
  std::shared_ptr<KLibUnion> couple;
  if (personEvent) {
    for (int owner : owners) {
      if (owner == 0) continue;
      auto person = std::make_shared<KLibIndividu>(mConnexion, owner);
      if (person->GetXrefMainEventNaissance() == codeId || person->GetXrefMainEventDeces() == codeId)
        persons.push_back(person);
    }
  } else if (!owners.empty() && owners.front() != 0) {
    auto candidate = std::make_shared<KLibUnion>(mConnexion, owners.front());
    if (candidate->GetXrefMainEventMariage() == codeId) couple = candidate;
  }

  bool deleted = true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM Evenements WHERE CodeID = ?");
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    deleted = false;
    HandleException(exception);
  }

  if (couple) {
    couple->ResetMainEventMariage();
    couple->Save();
  }
  for (const auto& person : persons) {
    if (person->GetXrefMainEventNaissance() == codeId)
      person->ResetMainEventNaissance();
    else
      person->ResetMainEventDeces();
    person->Save();
  }
  mConnexion->SetLastUpdateTimeToNow();
  return deleted;
}
