#include "queries/KLibRequeteEvenement.h"

#include <algorithm>

#include "session/KLibComparisonForms.h"
#include "model/KLibEvenement.h"
#include "database/KLibEvenementTypes.h"
#include "model/KLibIndividu.h"
#include "model/KLibUnion.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The column read for each mask bit 1 to 29 (the dates in local time).
const std::string& RequeteEvenementColumn(int bit) {
  static const std::string kColumns[30] = {
      "",
      KLibRequete::LocalTimeOf("DateCreation") + " AS DateCreationLocal",
      KLibRequete::LocalTimeOf("DateModification") + " AS DateModificationLocal",
      "EventType", "XrefLieu", "DateTri", "DateGed", "TimeGed", "JourDeLAnnee", "XrefSubdivision", "Titre",
      "TitreUCD", "TriTitreUCD", "TriTypeUCD", "ShowInTypesList", "AgeSurActe", "AgeLui", "AgeElle", "Cause",
      "CauseUCD", "RechercheActe", "Private", "NombreMedias", "NombreTemoins", "NombreSources", "XrefNote",
      "Shared", "XrefIndividuProprio", "XrefUnionProprio", "XrefInfosRecherche"};
  return kColumns[bit];
}

// The set bits of the mask from 1 to 29, in order.
std::vector<int> RequeteEvenementBits(const KLibEvenementMask& mask) {
  std::vector<int> bits;
  for (int bit = 1; bit <= 29; ++bit)
    if (mask.test(static_cast<size_t>(bit))) bits.push_back(bit);
  return bits;
}

// "SELECT CodeID,<the columns of the bits> FROM Evenements WHERE CodeID = ?".
std::string RequeteEvenementSelectSql(const std::vector<int>& bits) {
  std::string sql = "SELECT CodeID";
  for (int bit : bits) sql += "," + RequeteEvenementColumn(bit);
  return sql + " FROM Evenements WHERE CodeID = ?";
}

// The bits of the full load: every column but the sort texts and the counters.
const std::vector<int>& RequeteEvenementLoadBits() {
  static const std::vector<int> bits = [] {
    KLibEvenementMask mask = KLibEvenementFullMask();
    for (int bit : {kEvtBitTriTitreUCD, kEvtBitTriTypeUCD, kEvtBitNombreMedias, kEvtBitNombreTemoins,
                    kEvtBitNombreSources})
      mask.reset(static_cast<size_t>(bit));
    return RequeteEvenementBits(mask);
  }();
  return bits;
}

// Reads a row of RequeteEvenementSelectSql(bits) into the record.
void RequeteEvenementRead(KLibEvenementFields& record, const std::vector<int>& bits, const SQLiteStatement& row) {
  int column = 1;
  for (int bit : bits) {
    const int c = column++;
    switch (bit) {
      case kEvtBitDateCreation: record.SetDateCreation(row.GetColumnString(c)); break;
      case kEvtBitDateModification: record.SetDateModification(row.GetColumnString(c)); break;
      case kEvtBitEventType: record._SetEventType(static_cast<EKLibTypeEvenements>(row.GetColumnInt(c))); break;
      case kEvtBitXrefLieu: record._SetXrefLieu(row.GetColumnInt(c)); break;
      case kEvtBitDateTri: record._SetDateTri(row.GetColumnDouble(c)); break;
      case kEvtBitDateGed: record._SetDateGed(row.GetColumnString(c)); break;
      case kEvtBitTimeGed: record._SetTimeGed(row.GetColumnString(c)); break;
      case kEvtBitJourDeLAnnee: record._SetJourDeLAnnee(row.GetColumnInt(c)); break;
      case kEvtBitXrefSubdivision: record._SetXrefSubdivision(row.GetColumnInt(c)); break;
      case kEvtBitTitre: record._SetTitre(row.GetColumnString(c)); break;
      case kEvtBitTitreUCD: record._SetTitreUCD(row.GetColumnString(c)); break;
      case kEvtBitTriTitreUCD: record._SetTriTitreUCD(row.GetColumnString(c)); break;
      case kEvtBitTriTypeUCD: record._SetTriTypeUCD(row.GetColumnString(c)); break;
      case kEvtBitShowInTypesList: record._SetShowInTypesList(row.GetColumnInt(c) != 0); break;
      case kEvtBitAgeSurActe: record._SetAgeSurActe(row.GetColumnString(c)); break;
      case kEvtBitAgeLui: record._SetAgeLui(row.GetColumnString(c)); break;
      case kEvtBitAgeElle: record._SetAgeElle(row.GetColumnString(c)); break;
      case kEvtBitCause: record._SetCause(row.GetColumnString(c)); break;
      case kEvtBitCauseUCD: record._SetCauseUCD(row.GetColumnString(c)); break;
      case kEvtBitRechercheActe:
        record._SetRechercheActe(static_cast<EKLibEventRechercheActe>(row.GetColumnInt(c)));
        break;
      case kEvtBitPrivate: record._SetPrivate(row.GetColumnBool(c)); break;
      case kEvtBitNombreMedias: record._SetNombreMedias(row.GetColumnInt(c)); break;
      case kEvtBitNombreTemoins: record._SetNombreTemoins(row.GetColumnInt(c)); break;
      case kEvtBitNombreSources: record._SetNombreSources(row.GetColumnInt(c)); break;
      case kEvtBitXrefNote: record.SetXrefNote(row.GetColumnInt(c)); break;
      case kEvtBitShared: record._SetShared(row.GetColumnBool(c)); break;
      case kEvtBitXrefIndividuProprio: record._SetXrefIndividuProprio(row.GetColumnInt(c)); break;
      case kEvtBitXrefUnionProprio: record._SetXrefUnionProprio(row.GetColumnInt(c)); break;
      case kEvtBitXrefInfosRecherche: record._SetXrefInfosRecherche(row.GetColumnInt(c)); break;
      default: break;
    }
  }
}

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
const std::string& RequeteEvenementInsertSql() {
  static const std::string sql = "INSERT INTO Evenements ( DateCreation,DateModification" +
                                 RequeteEvenementColumnList() + ") VALUES ( " + kRequeteEvenementValuesSql;
  return sql;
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

// The upsert of a fully loaded record: every column rewritten. Built once, it is the text of
// most saves.
const std::string& RequeteEvenementFullUpsertSql() {
  static const std::string sql = [] {
    bool written[kRequeteEvenementSaveColumnCount];
    for (bool& write : written) write = true;
    return RequeteEvenementUpsertSql(written, true);
  }();
  return sql;
}

// The sort text of an event type: the comparison form of its label.
std::string RequeteEvenementTriType(KLibSession* session, EKLibTypeEvenements type) {
  return StrToUCD(StrTypeEvenement(session, type, false), ucdStandard);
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
  static const std::string sql = RequeteEvenementSelectSql(RequeteEvenementLoadBits());
  Guard([&] {
    KLibRequeteRows rows = Select(sql, record.GetCodeId());
    if (!rows.Next()) return;
    RequeteEvenementRead(record, RequeteEvenementLoadBits(), *rows);
    if (record.mXrefIndividuProprio != 0) record.AddLienIndividu(record.mXrefIndividuProprio);
    LoadIndividusPartage(record);
  });
}

void KLibRequeteEvenement::LoadIndividusPartage(KLibEvenementFields& record) {
  if (KLibEvenementFields::IsUnionEvent(record.mEventType) || !record.GetShared()) return;
  record.mLiensIndividus.clear();
  GetIndividusEvenementPartage(mConnexion, record.GetCodeId(), record.mLiensIndividus);
}

void KLibRequeteEvenement::GetIndividusEvenementPartage(KLibDatabaseFiler* connexion, int codeId,
                                                        std::vector<int>& persons) {
  // A query of its own without the rethrow flag: a failure is logged whatever the caller's flag.
  KLibRequeteEvenement requete(connexion, false);
  requete.Guard([&] {
    requete.AppendIds(persons, "SELECT XrefIndividuOrig FROM LienIndividuEvenement WHERE XRefEvenement = ?", codeId);
  });
}

void KLibRequeteEvenement::LoadWithMask(KLibEvenementFields& record, const KLibEvenementMask& asked) {
  KLibEvenementMask mask = asked;
  if (mask.test(kEvtBitXrefIndividuProprio) || mask.test(kEvtBitXrefUnionProprio)) {
    mask.set(kEvtBitXrefIndividuProprio);
    mask.set(kEvtBitXrefUnionProprio);
  }
  record.SetMask(mask);
  const std::vector<int> bits = RequeteEvenementBits(mask);
  // The masks asked for are program constants: each text is prepared once and kept.
  const std::string sql = RequeteEvenementSelectSql(bits);
  Guard([&] {
    KLibRequeteRows rows = Select(sql, record.GetCodeId());
    if (!rows.Next()) return;
    RequeteEvenementRead(record, bits, *rows);
    if (mask.test(kEvtBitXrefIndividuProprio)) {
      if (record.mXrefIndividuProprio != 0) record.AddLienIndividu(record.mXrefIndividuProprio);
      LoadIndividusPartage(record);
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Save

bool KLibRequeteEvenement::Save(KLibEvenementFields& record) {
  if (record.GetCodeId() == 0) return SaveInsert(record);

  const KLibEvenementMask& mask = record.GetMask();
  const bool full = mask.all();
  // Columns rewritten on conflict: all of them for a fully loaded record; otherwise those
  // loaded and those the event's save derives from loaded columns.
  std::string partial;
  if (!full) {
    bool written[kRequeteEvenementSaveColumnCount];
    for (int i = 0; i < kRequeteEvenementSaveColumnCount; ++i) {
      const int bit = kRequeteEvenementSaveBits[i];
      bool write = mask.test(static_cast<size_t>(bit));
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
    partial = RequeteEvenementUpsertSql(written, mask.test(kEvtBitDateCreation));
  }
  // A partial text follows the record's mask; the masks of the program are few, so each text
  // is prepared once like the full one.
  const std::string& sql = full ? RequeteEvenementFullUpsertSql() : partial;

  return Guard(false, [&] {
    const std::string triType = RequeteEvenementTriType(GetSession(), record.mEventType);
    const std::string& triTitre = record.mTitreUCD.empty() ? triType : record.mTitreUCD;
    const std::string creation = record.GetDateCreation();
    const std::string modification = record.GetDateModification();
    Execute(sql, record.GetCodeId(), creation.empty(), creation,
            Connection()->IsModificationDateUpdateEnabled() || modification.empty(), modification, record.mEventType,
            NullIfZero(record.mXrefLieu), record.mDateTri, record.mDateGed, record.mTimeGed, record.mJourDeLAnnee,
            NullIfZero(record.mXrefSubdivision), record.mTitre, record.mTitreUCD, record.mAgeSurActe, record.mAgeLui,
            record.mAgeElle, record.mCause, record.mCauseUCD, record.mRechercheActe, record.mPrivate, record.mShared,
            NullIfZero(record.mXrefNote), NullIfZero(record.mXrefIndividuProprio),
            NullIfZero(record.mXrefUnionProprio), triType, triTitre, record.mShowInTypesList,
            NullIfZero(record.mXrefInfosRecherche));
    return true;
  });
}

bool KLibRequeteEvenement::SaveInsert(KLibEvenementFields& record) {
  return Guard(false, [&] {
    const EKLibTypeEvenements type = record.GetEventType();
    const std::string triType = RequeteEvenementTriType(GetSession(), type);
    const std::string titreUCD = record.GetTitreUCD();
    const std::string& triTitre = titreUCD.empty() ? triType : titreUCD;
    const std::string creation = record.GetDateCreation();
    const std::string modification = record.GetDateModification();
    Execute(RequeteEvenementInsertSql(), creation.empty(), creation,
            Connection()->IsModificationDateUpdateEnabled() || modification.empty(), modification, type,
            NullIfZero(record.GetXrefLieu()), record.GetDateTri(), record.GetDateGed(), record.GetTimeGed(),
            record.GetJourDeLAnnee(), NullIfZero(record.GetXrefSubdivision()), record.GetTitre(), titreUCD,
            record.GetAgeSurActe(), record.GetAgeLui(), record.GetAgeElle(), record.GetCause(), record.GetCauseUCD(),
            record.GetRechercheActe(), record.GetPrivate(), record.GetShared(), NullIfZero(record.GetXrefNote()),
            NullIfZero(record.GetXrefIndividuProprio()), NullIfZero(record.GetXrefUnionProprio()), triType, triTitre,
            record.GetShowInTypesList(), NullIfZero(record.GetXrefInfosRecherche()));
    record.SetCodeId(GetLastInsertId());
    return true;
  });
}

// ---------------------------------------------------------------------------------------------
// Owners and deletion

void KLibRequeteEvenement::GetProprietaires(int codeId, std::vector<int>& owners) {
  owners.clear();
  bool shared = false;
  bool ownedByUnion = false;
  const bool read = Guard([&] {
    KLibRequeteRows rows =
        Select("SELECT XrefIndividuProprio, XrefUnionProprio, Shared FROM Evenements WHERE CodeID = ?", codeId);
    while (rows.Next()) {
      shared = rows->GetColumnInt(2) != 0;
      const int person = rows->GetColumnInt(0);
      if (person != 0) {
        owners.push_back(person);
      } else {
        owners.push_back(rows->GetColumnInt(1));
        ownedByUnion = true;
      }
    }
  });
  if (read && !ownedByUnion && shared) {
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
  return Guard(0, [&] {
    return QueryInt("SELECT COUNT (*) as nombreSources FROM LiensSourceEvenement WHERE XrefEvenement = ?", codeId);
  });
}

bool KLibRequeteEvenement::Delete(int codeId) {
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

  // A failed delete (when the error policy lets it through) still clears the references read.
  const bool deleted = Guard([&] { Execute("DELETE FROM Evenements WHERE CodeID = ?", codeId); });
  bool referencesCleared = true;
  if (couple) {
    couple->ResetMainEventMariage();
    if (!couple->Save()) referencesCleared = false;
  }
  for (const auto& person : persons) {
    if (person->GetXrefMainEventNaissance() == codeId)
      person->ResetMainEventNaissance();
    else
      person->ResetMainEventDeces();
    if (!person->Save()) referencesCleared = false;
  }
  return deleted && referencesCleared;
}
