#include "queries/KLibRequeteIndividu.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibIndividu.h"
#include "model/KLibIndividuFields.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequeteUnion.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// How a column of Individus is read and written.
enum class IndividuColumnKind { kReference, kInteger, kText, kFlag, kReal, kDateLocal };

struct IndividuColumn {
  int flag;
  std::string column;
  IndividuColumnKind kind;
};

// The columns of the field mask, in the order of the masked load (the death event's reference
// before the birth event's). Flags 1 and 2 read the timestamps in local time.
const std::vector<IndividuColumn>& IndividuMaskedColumns() {
  static const std::vector<IndividuColumn> columns = {
      {kIndiFieldDateCreation, KLibRequete::LocalTimeOf("DateCreation") + " AS DateCreationLocal",
       IndividuColumnKind::kDateLocal},
      {kIndiFieldDateModification, KLibRequete::LocalTimeOf("DateModification") + " AS DateModificationLocal",
       IndividuColumnKind::kDateLocal},
      {kIndiFieldXrefUnionParents, "XrefUnionParents", IndividuColumnKind::kReference},
      {kIndiFieldXrefPere, "XrefPere", IndividuColumnKind::kReference},
      {kIndiFieldXrefMere, "XrefMere", IndividuColumnKind::kReference},
      {kIndiFieldNomTri, "NomTri", IndividuColumnKind::kText},
      {kIndiFieldPrenoms, "Prenoms", IndividuColumnKind::kText},
      {kIndiFieldPrenomsUCD, "PrenomsUCD", IndividuColumnKind::kText},
      {kIndiFieldProfession, "Profession", IndividuColumnKind::kText},
      {kIndiFieldProfessionUCD, "ProfessionUCD", IndividuColumnKind::kText},
      {kIndiFieldSexe, "Sexe", IndividuColumnKind::kInteger},
      {kIndiFieldNumero, "Numero", IndividuColumnKind::kText},
      {kIndiFieldSansPosterite, "SansPosterite", IndividuColumnKind::kFlag},
      {kIndiFieldSignature, "Signature", IndividuColumnKind::kInteger},
      {kIndiFieldFiliation, "Filiation", IndividuColumnKind::kInteger},
      {kIndiFieldMarque, "Marque", IndividuColumnKind::kFlag},
      {kIndiFieldConfidentiel, "Confidentiel", IndividuColumnKind::kFlag},
      {kIndiFieldSecondaire, "Secondaire", IndividuColumnKind::kFlag},
      {kIndiFieldSansAlliance, "SansAlliance", IndividuColumnKind::kFlag},
      {kIndiFieldPrefixe, "Prefixe", IndividuColumnKind::kText},
      {kIndiFieldPrefixeUCD, "PrefixeUCD", IndividuColumnKind::kText},
      {kIndiFieldSuffixe, "Suffixe", IndividuColumnKind::kText},
      {kIndiFieldSuffixeUCD, "SuffixeUCD", IndividuColumnKind::kText},
      {kIndiFieldSurnom, "Surnom", IndividuColumnKind::kText},
      {kIndiFieldSurnomUCD, "SurnomUCD", IndividuColumnKind::kText},
      {kIndiFieldTitre, "Titre", IndividuColumnKind::kText},
      {kIndiFieldTitreUCD, "TitreUCD", IndividuColumnKind::kText},
      {kIndiFieldFicheComplete, "FicheComplete", IndividuColumnKind::kFlag},
      {kIndiFieldFicheCoherente, "FicheCoherente", IndividuColumnKind::kFlag},
      {kIndiFieldMainEventNaissanceTri, "MainEventNaissanceTri", IndividuColumnKind::kReal},
      {kIndiFieldMainEventDecesTri, "MainEventDecesTri", IndividuColumnKind::kReal},
      {kIndiFieldAgeAuDecesTri, "AgeAuDecesTri", IndividuColumnKind::kReal},
      {kIndiFieldXrefMainEventDeces, "XrefMainEventDeces", IndividuColumnKind::kReference},
      {kIndiFieldXrefMainEventNaissance, "XrefMainEventNaissance", IndividuColumnKind::kReference},
      {kIndiFieldNombreUnions, "NombreUnions", IndividuColumnKind::kInteger},
      {kIndiFieldNombreMedias, "NombreMedias", IndividuColumnKind::kInteger},
      {kIndiFieldXrefNote, "XrefNote", IndividuColumnKind::kReference},
      {kIndiFieldXrefNoteRecherche, "XrefNoteRecherche", IndividuColumnKind::kReference},
      {kIndiFieldNombreSources, "NombreSources", IndividuColumnKind::kInteger},
      {kIndiFieldPereIntrouvable, "PereIntrouvable", IndividuColumnKind::kFlag},
      {kIndiFieldMereIntrouvable, "MereIntrouvable", IndividuColumnKind::kFlag},
  };
  return columns;
}

// The columns a save writes after the two timestamps, in statement order: those of the field
// mask but the timestamps, the main events with their sort keys and the age at death, and the
// counts, which have writers of their own.
const std::vector<IndividuColumn>& IndividuSavedColumns() {
  static const std::vector<IndividuColumn> columns = [] {
    const std::set<int> notSaved = {kIndiFieldDateCreation,         kIndiFieldDateModification,
                                    kIndiFieldMainEventNaissanceTri, kIndiFieldMainEventDecesTri,
                                    kIndiFieldAgeAuDecesTri,         kIndiFieldXrefMainEventDeces,
                                    kIndiFieldXrefMainEventNaissance, kIndiFieldNombreUnions,
                                    kIndiFieldNombreMedias,          kIndiFieldNombreSources};
    std::vector<IndividuColumn> saved;
    for (const IndividuColumn& column : IndividuMaskedColumns())
      if (notSaved.count(column.flag) == 0) saved.push_back(column);
    return saved;
  }();
  return columns;
}

// The whole load: every column of the field set but Noms, NomsUCD, AgeAuDecesTri and the
// counts, in the order of kIndividuLoadOrder.
const std::string& IndividuLoadSql() {
  static const std::string sql =
      "SELECT CodeID, XrefUnionParents, XrefPere, XrefMere, NomTri, Prenoms, PrenomsUCD, Profession, Sexe, Numero, "
      "SansPosterite, Signature, Filiation, Marque, Confidentiel, Secondaire, Prefixe, PrefixeUCD, Suffixe, "
      "SuffixeUCD, Surnom, SurnomUCD, Titre, TitreUCD, FicheComplete, FicheCoherente, ProfessionUCD, SansAlliance, "
      "MainEventNaissanceTri, MainEventDecesTri, XrefMainEventNaissance, XrefMainEventDeces, " +
      KLibRequete::LocalTimestampColumns() +
      ", XrefNote, XrefNoteRecherche, PereIntrouvable, MereIntrouvable FROM Individus WHERE CodeID = ?";
  return sql;
}

// The flags of the columns of the whole load after CodeID.
const int kIndividuLoadOrder[] = {
    kIndiFieldXrefUnionParents, kIndiFieldXrefPere, kIndiFieldXrefMere, kIndiFieldNomTri,
    kIndiFieldPrenoms, kIndiFieldPrenomsUCD, kIndiFieldProfession, kIndiFieldSexe, kIndiFieldNumero,
    kIndiFieldSansPosterite, kIndiFieldSignature, kIndiFieldFiliation, kIndiFieldMarque,
    kIndiFieldConfidentiel, kIndiFieldSecondaire, kIndiFieldPrefixe, kIndiFieldPrefixeUCD,
    kIndiFieldSuffixe, kIndiFieldSuffixeUCD, kIndiFieldSurnom, kIndiFieldSurnomUCD, kIndiFieldTitre,
    kIndiFieldTitreUCD, kIndiFieldFicheComplete, kIndiFieldFicheCoherente, kIndiFieldProfessionUCD,
    kIndiFieldSansAlliance, kIndiFieldMainEventNaissanceTri, kIndiFieldMainEventDecesTri,
    kIndiFieldXrefMainEventNaissance, kIndiFieldXrefMainEventDeces, kIndiFieldDateCreation,
    kIndiFieldDateModification, kIndiFieldXrefNote, kIndiFieldXrefNoteRecherche,
    kIndiFieldPereIntrouvable, kIndiFieldMereIntrouvable};

const char* const kIndividuTimestampValue = "CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END";

// "DateCreation,DateModification,XrefUnionParents,...,MereIntrouvable".
std::string IndividuSavedColumnList() {
  std::string list = "DateCreation,DateModification";
  for (const IndividuColumn& column : IndividuSavedColumns()) {
    list += ",";
    list += column.column;
  }
  return list;
}

// The value list of the saves: the two timestamp expressions, then one "?" per column.
std::string IndividuSavedValueList() {
  std::string list = std::string(kIndividuTimestampValue) + ", " + kIndividuTimestampValue + ", ";
  for (size_t i = 0; i < IndividuSavedColumns().size(); ++i) list += (i == 0 ? "?" : ",?");
  return list;
}

const std::string& IndividuInsertSql() {
  static const std::string sql =
      "INSERT INTO Individus ( " + IndividuSavedColumnList() + ") VALUES ( " + IndividuSavedValueList() + " ) ";
  return sql;
}

// Whether a save may write the column of this flag to an existing row.
bool IndividuWritesColumn(const KLibIndividuMask& mask, int flag) { return mask.test(static_cast<size_t>(flag)); }

// The upsert: every column on insert; on conflict only the columns of the mask (the
// modification date always, the creation date only when it was loaded).
std::string IndividuUpsertSql(const KLibIndividuMask& mask) {
  std::string sql = "INSERT INTO Individus ( CodeID," + IndividuSavedColumnList() + ") VALUES ( ?, " +
                    IndividuSavedValueList() + " ) ON CONFLICT ( CodeID ) DO UPDATE SET ";
  std::vector<std::string> items;
  // A record without a creation date of its own (saved new and saved again without a reload)
  // keeps the stored one: parameter 2 tells that the record's date is empty.
  if (IndividuWritesColumn(mask, kIndiFieldDateCreation)) {
    items.emplace_back(
        "DateCreation = CASE WHEN ?2 AND Individus.DateCreation IS NOT NULL THEN Individus.DateCreation ELSE "
        "excluded.DateCreation END");
  }
  items.emplace_back("DateModification = excluded.DateModification");
  for (const IndividuColumn& column : IndividuSavedColumns()) {
    if (!IndividuWritesColumn(mask, column.flag)) continue;
    items.push_back(column.column + " = excluded." + column.column);
  }
  for (size_t i = 0; i < items.size(); ++i) sql += (i == 0 ? "" : ", ") + items[i];
  sql += " ;";
  return sql;
}

// The UPDATE of an existing person: the columns of the mask, with the parameter numbers of
// the upsert (?1 CodeID, ?2..?5 the timestamps, then one per saved column), so that both bind
// alike. The creation date follows the upsert's rule; the modification date is always written.
std::string IndividuUpdateSql(const KLibIndividuMask& mask) {
  std::vector<std::string> items;
  if (IndividuWritesColumn(mask, kIndiFieldDateCreation)) {
    items.emplace_back(
        "DateCreation = CASE WHEN ?2 AND DateCreation IS NOT NULL THEN DateCreation ELSE CASE WHEN ?2 THEN "
        "datetime('now') ELSE datetime( ?3 , 'utc' ) END END");
  }
  items.emplace_back("DateModification = CASE WHEN ?4 THEN datetime('now') ELSE datetime( ?5 , 'utc' ) END");
  int parameter = 6;
  for (const IndividuColumn& column : IndividuSavedColumns()) {
    if (IndividuWritesColumn(mask, column.flag)) items.push_back(column.column + " = ?" + std::to_string(parameter));
    ++parameter;
  }
  std::string sql = "UPDATE Individus SET ";
  for (size_t i = 0; i < items.size(); ++i) sql += (i == 0 ? "" : ", ") + items[i];
  sql += " WHERE CodeID = ?1";
  return sql;
}

// The save statement of a mask (the UPDATE of an existing row, or the upsert), built once per
// mask and process; the connection's statement cache then prepares each text once.
const std::string& IndividuSaveSqlOf(const KLibIndividuMask& mask, bool update) {
  static std::mutex mutex;
  static std::map<std::pair<bool, unsigned long long>, std::string> texts;
  std::lock_guard<std::mutex> lock(mutex);
  const auto key = std::make_pair(update, mask.to_ullong());
  auto found = texts.find(key);
  if (found == texts.end())
    found = texts.emplace(key, update ? IndividuUpdateSql(mask) : IndividuUpsertSql(mask)).first;
  return found->second;
}

// The SELECT of the masked load: CodeID, then the columns of the flags set in mask.
std::string IndividuMaskedLoadSql(const KLibIndividuMask& mask) {
  std::string sql = "SELECT CodeID";
  for (const IndividuColumn& column : IndividuMaskedColumns()) {
    if (!mask.test(static_cast<size_t>(column.flag))) continue;
    sql += ",";
    sql += column.column;
  }
  return sql + " FROM Individus WHERE CodeID = ?";
}

// Full-text rows of persons are keyed: the row's rowid (the docid of the full-text table) is
// the person's CodeID (XrefIndividu holds it too, for the searches), so that a save or a
// delete reaches the row directly instead of scanning the whole index. Rows written before
// the index was keyed, or by other means, may carry another rowid: a keyed statement that
// finds no row falls back to the reference column.

// The update of a person's full-text row: the columns the record loaded are bound (?1, ?2),
// the others copied from the stored person (?3 is the CodeID); the keyed form looks the row up
// by its rowid.
const std::string& IndividuFullTextUpdateSql(bool prenoms, bool profession, bool keyed) {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    for (int i = 0; i < 8; ++i) {
      const bool withPrenoms = (i & 1) != 0;
      const bool withProfession = (i & 2) != 0;
      const bool byRowid = (i & 4) != 0;
      all.push_back(std::string("UPDATE IndividusFullText SET PrenomsUCD = ") +
                    (withPrenoms ? "?1" : "( SELECT PrenomsUCD FROM Individus WHERE CodeID = ?3 )") +
                    ", ProfessionUCD = " +
                    (withProfession ? "?2" : "( SELECT ProfessionUCD FROM Individus WHERE CodeID = ?3 )") +
                    (byRowid ? " WHERE rowid = ?3 AND XrefIndividu = ?3" : " WHERE XrefIndividu = ?3"));
    }
    return all;
  }();
  return texts[(prenoms ? 1 : 0) + (profession ? 2 : 0) + (keyed ? 4 : 0)];
}

// The insert of a person's full-text row under its CodeID (?1; ?2 PrenomsUCD, ?3
// ProfessionUCD); when that rowid already holds another row nothing is written and the row
// goes in with a rowid of its own (kIndividuFullTextInsertSql): the row beside it is never
// replaced.
const char* const kIndividuFullTextInsertKeyedSql =
    "INSERT OR IGNORE INTO IndividusFullText ( rowid, XrefIndividu, PrenomsUCD, ProfessionUCD ) VALUES ( ?1, ?1, ?2, "
    "?3 ) ";
const char* const kIndividuFullTextInsertSql =
    "INSERT INTO IndividusFullText (XrefIndividu, PrenomsUCD, ProfessionUCD ) VALUES ( ?1, ?2, ?3 ) ";

// Whether every column that a save writes is in the mask.
bool IndividuMaskCoversSave(const KLibIndividuMask& mask) {
  if (!mask.test(kIndiFieldDateCreation) || !mask.test(kIndiFieldDateModification)) return false;
  for (const IndividuColumn& column : IndividuSavedColumns())
    if (!mask.test(static_cast<size_t>(column.flag))) return false;
  return true;
}

void IndividuBindReference(SQLiteStatement& statement, int index, int value) {
  if (value == 0)
    statement.BindNull(index);
  else
    statement.BindInt(index, value);
}

}  // namespace

// Reads and binds the fields of a person record, whatever its mask.
class KLibRequeteIndividuReader {
 public:
  // Reads column index of the row into the field of the flag.
  static void ReadValue(KLibIndividuFields& record, int flag, const SQLiteStatement& statement, int index) {
    switch (flag) {
      case kIndiFieldDateCreation: record.SetDateCreation(statement.GetColumnString(index)); break;
      case kIndiFieldDateModification: record.SetDateModification(statement.GetColumnString(index)); break;
      case kIndiFieldXrefUnionParents: record.mXrefUnionParents = statement.GetColumnInt(index); break;
      case kIndiFieldXrefPere: record.mXrefPere = statement.GetColumnInt(index); break;
      case kIndiFieldXrefMere: record.mXrefMere = statement.GetColumnInt(index); break;
      case kIndiFieldNomTri: record.mNomTri = statement.GetColumnString(index); break;
      case kIndiFieldPrenoms: record.mPrenoms = statement.GetColumnString(index); break;
      case kIndiFieldPrenomsUCD: record.mPrenomsUCD = statement.GetColumnString(index); break;
      case kIndiFieldProfession: record.mProfession = statement.GetColumnString(index); break;
      case kIndiFieldProfessionUCD: record.mProfessionUCD = statement.GetColumnString(index); break;
      case kIndiFieldSexe: record.mSexe = static_cast<EKLibSexe>(statement.GetColumnInt(index)); break;
      case kIndiFieldNumero: record.mNumero = statement.GetColumnString(index); break;
      case kIndiFieldSansPosterite: record.mSansPosterite = statement.GetColumnInt(index) != 0; break;
      case kIndiFieldSignature: record.mSignature = static_cast<EKLibSignature>(statement.GetColumnInt(index)); break;
      case kIndiFieldFiliation: record.mFiliation = static_cast<EKLibFiliation>(statement.GetColumnInt(index)); break;
      case kIndiFieldMarque: record.mMarque = statement.GetColumnInt(index) != 0; break;
      case kIndiFieldConfidentiel: record.mConfidentiel = statement.GetColumnInt(index) != 0; break;
      case kIndiFieldSecondaire: record.mSecondaire = statement.GetColumnInt(index) != 0; break;
      case kIndiFieldSansAlliance: record.mSansAlliance = statement.GetColumnInt(index) != 0; break;
      case kIndiFieldPrefixe: record.mPrefixe = statement.GetColumnString(index); break;
      case kIndiFieldPrefixeUCD: record.mPrefixeUCD = statement.GetColumnString(index); break;
      case kIndiFieldSuffixe: record.mSuffixe = statement.GetColumnString(index); break;
      case kIndiFieldSuffixeUCD: record.mSuffixeUCD = statement.GetColumnString(index); break;
      case kIndiFieldSurnom: record.mSurnom = statement.GetColumnString(index); break;
      case kIndiFieldSurnomUCD: record.mSurnomUCD = statement.GetColumnString(index); break;
      case kIndiFieldTitre: record.mTitre = statement.GetColumnString(index); break;
      case kIndiFieldTitreUCD: record.mTitreUCD = statement.GetColumnString(index); break;
      case kIndiFieldFicheComplete: record.mFicheComplete = statement.GetColumnInt(index) != 0; break;
      case kIndiFieldFicheCoherente: record.mFicheCoherente = statement.GetColumnInt(index) != 0; break;
      case kIndiFieldMainEventNaissanceTri: record.mMainEventNaissanceTri = statement.GetColumnDouble(index); break;
      case kIndiFieldMainEventDecesTri: record.mMainEventDecesTri = statement.GetColumnDouble(index); break;
      case kIndiFieldAgeAuDecesTri: record.mAgeAuDecesTri = statement.GetColumnDouble(index); break;
      case kIndiFieldXrefMainEventNaissance: record.mXrefMainEventNaissance = statement.GetColumnInt(index); break;
      case kIndiFieldXrefMainEventDeces: record.mXrefMainEventDeces = statement.GetColumnInt(index); break;
      case kIndiFieldNombreUnions: record.mNombreUnions = statement.GetColumnInt(index); break;
      case kIndiFieldNombreMedias: record.mNombreMedias = statement.GetColumnInt(index); break;
      case kIndiFieldXrefNote: record.SetXrefNote(statement.GetColumnInt(index)); break;
      case kIndiFieldXrefNoteRecherche: record.mXrefNoteRecherche = statement.GetColumnInt(index); break;
      case kIndiFieldNombreSources: record.mNombreSources = statement.GetColumnInt(index); break;
      case kIndiFieldPereIntrouvable: record.mPereIntrouvable = statement.GetColumnInt(index) != 0; break;
      case kIndiFieldMereIntrouvable: record.mMereIntrouvable = statement.GetColumnInt(index) != 0; break;
      default: break;
    }
  }

  // Binds the columns of a save from parameter first on: the two timestamps, then the saved
  // columns as the record holds them.
  static void BindSavedValues(KLibIndividuFields& record, SQLiteStatement& statement, int first,
                              const KLibIndividuMask* columns = nullptr) {
    const std::string creation = record.GetDateCreation();
    const std::string modification = record.GetDateModification();
    KLibDatabaseFiler* connexion = record.GetConnexion();
    const bool stampModification =
        (connexion != nullptr && connexion->IsModificationDateUpdateEnabled()) || modification.empty();
    statement.BindInt(first, creation.empty() ? 1 : 0);
    statement.BindString(first + 1, creation);
    statement.BindInt(first + 2, stampModification ? 1 : 0);
    statement.BindString(first + 3, modification);
    if (connexion != nullptr) connexion->SetLastUpdateTimeToNow();
    int index = first + 4;
    for (const IndividuColumn& column : IndividuSavedColumns()) {
      // An update names only the columns of its mask: the others have no parameter to bind.
      if (columns != nullptr && !columns->test(static_cast<size_t>(column.flag))) {
        ++index;
        continue;
      }
      switch (column.flag) {
        case kIndiFieldXrefUnionParents: IndividuBindReference(statement, index, record.mXrefUnionParents); break;
        case kIndiFieldXrefPere: IndividuBindReference(statement, index, record.mXrefPere); break;
        case kIndiFieldXrefMere: IndividuBindReference(statement, index, record.mXrefMere); break;
        case kIndiFieldNomTri: statement.BindString(index, record.mNomTri); break;
        case kIndiFieldPrenoms: statement.BindString(index, record.mPrenoms); break;
        case kIndiFieldPrenomsUCD: statement.BindString(index, record.mPrenomsUCD); break;
        case kIndiFieldProfession: statement.BindString(index, record.mProfession); break;
        case kIndiFieldProfessionUCD: statement.BindString(index, record.mProfessionUCD); break;
        case kIndiFieldSexe: statement.BindInt(index, record.mSexe); break;
        case kIndiFieldNumero: statement.BindString(index, record.mNumero); break;
        case kIndiFieldSansPosterite: statement.BindInt(index, record.mSansPosterite ? 1 : 0); break;
        case kIndiFieldSignature: statement.BindInt(index, record.mSignature); break;
        case kIndiFieldFiliation: statement.BindInt(index, record.mFiliation); break;
        case kIndiFieldMarque: statement.BindInt(index, record.mMarque ? 1 : 0); break;
        case kIndiFieldConfidentiel: statement.BindInt(index, record.mConfidentiel ? 1 : 0); break;
        case kIndiFieldSecondaire: statement.BindInt(index, record.mSecondaire ? 1 : 0); break;
        case kIndiFieldSansAlliance: statement.BindInt(index, record.mSansAlliance ? 1 : 0); break;
        case kIndiFieldPrefixe: statement.BindString(index, record.mPrefixe); break;
        case kIndiFieldPrefixeUCD: statement.BindString(index, record.mPrefixeUCD); break;
        case kIndiFieldSuffixe: statement.BindString(index, record.mSuffixe); break;
        case kIndiFieldSuffixeUCD: statement.BindString(index, record.mSuffixeUCD); break;
        case kIndiFieldSurnom: statement.BindString(index, record.mSurnom); break;
        case kIndiFieldSurnomUCD: statement.BindString(index, record.mSurnomUCD); break;
        case kIndiFieldTitre: statement.BindString(index, record.mTitre); break;
        case kIndiFieldTitreUCD: statement.BindString(index, record.mTitreUCD); break;
        case kIndiFieldFicheComplete: statement.BindInt(index, record.mFicheComplete ? 1 : 0); break;
        case kIndiFieldFicheCoherente: statement.BindInt(index, record.mFicheCoherente ? 1 : 0); break;
        case kIndiFieldXrefNote: IndividuBindReference(statement, index, record.mXrefNote); break;
        case kIndiFieldXrefNoteRecherche: IndividuBindReference(statement, index, record.mXrefNoteRecherche); break;
        case kIndiFieldPereIntrouvable: statement.BindInt(index, record.mPereIntrouvable ? 1 : 0); break;
        case kIndiFieldMereIntrouvable: statement.BindInt(index, record.mMereIntrouvable ? 1 : 0); break;
        default: break;
      }
      ++index;
    }
  }
};

KLibRequeteIndividu::KLibRequeteIndividu(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteIndividu::KLibRequeteIndividu(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteIndividu::~KLibRequeteIndividu() = default;

void KLibRequeteIndividu::GetIndividus(std::vector<int>& ids, const std::map<std::string, std::string>& options,
                                       EKLibOrdreIndividus order) {
  ids.clear();
  Guard([&] {
    std::string sql = "SELECT CodeID FROM Individus";
    switch (order) {
      case eOrdreIndividusNom:
        sql += " ORDER BY Individus.NomTri ASC, Individus.PrenomsUCD ASC, Individus.MainEventNaissanceTri ASC, "
               "Individus.MainEventDecesTri ASC";
        break;
      case eOrdreIndividusNaissance:
        sql += " ORDER BY Individus.MainEventNaissanceTri ASC, Individus.NomTri ASC, Individus.PrenomsUCD ASC, "
               "Individus.MainEventDecesTri ASC";
        break;
      case eOrdreIndividusModification:
        sql += " ORDER BY Individus.DateModification DESC, Individus.NomTri ASC, Individus.PrenomsUCD ASC";
        break;
      default:
        break;
    }
    const auto limit = options.find(kREQUETE_OPTION_LIMIT);
    if (limit != options.end()) {
      // Only a count reaches the statement: anything but decimal digits is refused.
      const std::string& text = limit->second;
      if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        KLIB_SQLITE_THROW("invalid LIMIT option", text);
      sql += " LIMIT " + std::to_string(std::stol(text));
    }
    AppendIds(ids, KLibUncachedSql{sql});
  });
}

void KLibRequeteIndividu::Load(KLibIndividuFields& record) {
  Guard([&] {
    KLibRequeteRows rows = Select(IndividuLoadSql(), record.GetCodeId());
    while (rows.Next()) {
      record.SetCodeId(rows->GetColumnInt(0));
      int index = 1;
      for (int flag : kIndividuLoadOrder) KLibRequeteIndividuReader::ReadValue(record, flag, *rows, index++);
    }
  });
  record.SetMask(KLibIndividuFields::MaskAll());
}

void KLibRequeteIndividu::LoadFields(KLibIndividuFields& record, std::bitset<64> mask) {
  Guard([&] {
    KLibRequeteRows rows = Select(IndividuMaskedLoadSql(mask), record.GetCodeId());
    while (rows.Next()) {
      record.SetCodeId(rows->GetColumnInt(0));
      int index = 1;
      for (const IndividuColumn& column : IndividuMaskedColumns()) {
        if (mask.test(static_cast<size_t>(column.flag)))
          KLibRequeteIndividuReader::ReadValue(record, column.flag, *rows, index++);
      }
    }
  });
  record.SetMask(mask);
}

void KLibRequeteIndividu::LoadPartiel(KLibIndividuFields& record) {
  LoadFields(record, KLibIndividuFields::MaskPartiel());
}

bool KLibRequeteIndividu::Save(KLibIndividuFields& record) {
  if (record.GetCodeId() == 0) return SaveInsert(record);
  // The row and its full-text row, both or neither.
  const bool written = GuardSave(record, [&] {
    const KLibIndividuMask mask = record.GetMask();
    const int codeId = record.GetCodeId();
    const bool exists = Exists("Individus", codeId);
    if (mConnexion->HandlesFullTextIndividu()) {
      // A column the record did not load keeps its stored value in the full-text row too: a
      // record that loaded neither of the two leaves the row of an existing person as it is.
      const bool prenoms = mask.test(kIndiFieldPrenomsUCD);
      const bool profession = mask.test(kIndiFieldProfessionUCD);
      if (!exists) {
        if (Execute(kIndividuFullTextInsertKeyedSql, codeId, record.mPrenomsUCD, record.mProfessionUCD) == 0)
          Execute(kIndividuFullTextInsertSql, codeId, record.mPrenomsUCD, record.mProfessionUCD);
      } else if (prenoms || profession) {
        // The row is looked for by its rowid first, then (row not keyed) by XrefIndividu. A
        // value the text does not use (?1 or ?2 left out) is bound and ignored.
        for (const bool keyed : {true, false}) {
          if (Execute(IndividuFullTextUpdateSql(prenoms, profession, keyed), record.mPrenomsUCD,
                      record.mProfessionUCD, codeId) > 0)
            break;
        }
      }
    }
    WriteRow(record, exists);
    return true;
  });
  if (mConnexion != nullptr) mConnexion->NotifyDatabaseChanged(KLibChangeKind::kPersonOrUnion);
  return written;
}

void KLibRequeteIndividu::WriteRow(KLibIndividuFields& record, bool exists) {
  // The row is there: an UPDATE of the record's columns (the upsert would first build the
  // whole row to insert). Otherwise the upsert, every value bound.
  const KLibIndividuMask mask = record.GetMask();
  const KLibIndividuMask columns = IndividuMaskCoversSave(mask) ? KLibIndividuFields::MaskAll() : mask;
  KLibRequeteRows rows = Prepare(IndividuSaveSqlOf(columns, exists));
  rows->BindInt(1, record.GetCodeId());
  KLibRequeteIndividuReader::BindSavedValues(record, *rows, 2, exists ? &columns : nullptr);
  rows.RunToEnd();
}

bool KLibRequeteIndividu::SaveInsert(KLibIndividuFields& record) {
  // The row and its full-text row, both or neither: a failure leaves the record at CodeID 0.
  const bool written = GuardSave(record, [&] {
    {
      KLibRequeteRows rows = Prepare(IndividuInsertSql());
      KLibRequeteIndividuReader::BindSavedValues(record, *rows, 1);
      rows.RunToEnd();
    }
    // Read only once the insert succeeded: after a failure the last inserted row id is that
    // of another row.
    const int newId = GetLastInsertId();
    record.SetCodeId(newId);
    if (mConnexion->HandlesFullTextIndividu()) {
      if (Execute(kIndividuFullTextInsertKeyedSql, newId, record.mPrenomsUCD, record.mProfessionUCD) == 0)
        Execute(kIndividuFullTextInsertSql, newId, record.mPrenomsUCD, record.mProfessionUCD);
    }
    return true;
  });
  if (mConnexion != nullptr) mConnexion->NotifyDatabaseChanged(KLibChangeKind::kPersonOrUnion);
  return written;
}

int KLibRequeteIndividu::GetSexe(int codeId) {
  const int indetermine = eSexeIndetermine;
  return Guard(indetermine, [&] {
    KLibRequeteRows rows = Select("SELECT Sexe FROM Individus WHERE CodeID = ?", codeId);
    return rows.Next() ? rows->GetColumnInt(0) : indetermine;
  });
}

bool KLibRequeteIndividu::Delete(int codeId) {
  // The person's parents' union, read before the row goes.
  KLibIndividu person(mConnexion, codeId);
  const int unionParents = person.GetXrefUnionParents();
  // Its unions: each partner left keeps the children.
  std::vector<int> unions;
  GetUnionsOrdonnees(unions, codeId);
  KLibRequeteUnion requeteUnion(mConnexion, false);
  // Each failure was shown or forwarded by the error policy; the person still goes.
  for (int xrefUnion : unions) static_cast<void>(requeteUnion.Delete(xrefUnion, codeId));

  // The person counts as deleted once its row went, whatever happens to its full-text row.
  bool deleted = false;
  Guard([&] {
    Execute("DELETE FROM Individus WHERE CodeID = ?", codeId);
    deleted = true;
    // The keyed row first; a row that is not keyed is looked for by XrefIndividu.
    if (Execute("DELETE FROM IndividusFullText WHERE rowid = ?1 AND XrefIndividu = ?1", codeId) == 0)
      Execute("DELETE FROM IndividusFullText WHERE XrefIndividu = ?", codeId);
  });
  // A single-parent union of the parents left without any child goes too.
  if (unionParents > 0) {
    KLibUnion parents(mConnexion, unionParents);
    // A union left behind is harmless; the error policy showed why.
    if (parents.IsMonoParentale() && !parents.HasEnfants()) static_cast<void>(requeteUnion.Delete(unionParents, 0));
  }
  return deleted;
}
