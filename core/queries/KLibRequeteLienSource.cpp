#include "queries/KLibRequeteLienSource.h"

#include <initializer_list>

#include "database/KLibCachedStatement.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibLienSource.h"
#include "model/KLibLienSourceEvenement.h"
#include "model/KLibLienSourceIndividu.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "sqlite/SQLiteStatement.h"

namespace {

KLib::KLibAnyObject LienSourceRef(int value) {
  return value == 0 ? KLib::KLibAnyObject() : KLib::KLibAnyObject(static_cast<int32_t>(value));
}

// The citation lists of a record: the statement of one owner column and table.
std::string LienSourceListSql(const char* table, const char* ownerColumn, bool withPrivate) {
  if (withPrivate)
    return std::string("SELECT CodeID FROM ") + table + " WHERE " + ownerColumn + " = ? ORDER BY Quality_Evidence ASC";
  return std::string("SELECT ls.CodeID FROM ") + table + " ls INNER JOIN Sources s ON ls.XrefSource = s.CodeID WHERE ls." +
         ownerColumn + " = ? AND s.Private = 0 ORDER BY Quality_Evidence ASC";
}

// The type condition and order of the filters of GetEvenementsProprios and
// GetEvenementsOfSourceByType.
std::string LienSourceFiltre(int filtre) {
  if (filtre == kLienSourceFiltreEvenements) return " AND e.EventType < 84";
  if (filtre == kLienSourceFiltreRubriques) return " AND e.EventType > 85 ORDER BY o.Ordre, e.TriTitreUCD";
  return std::string();
}

// Adds the text to the first citation of ids (loaded into lien), creating none here.
void LienSourceAddText(KLibLienSource& lien, int codeId, const std::string& texte) {
  if (texte.empty()) return;
  lien.Load(codeId);
  const std::string old = lien.GetCitation();
  lien.SetCitation(old.empty() ? texte : old + " - " + texte);
  lien.Save();
}

}  // namespace

KLibRequeteLienSource::KLibRequeteLienSource(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteLienSource::KLibRequeteLienSource(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteLienSource::~KLibRequeteLienSource() = default;

void KLibRequeteLienSource::RunIds(std::vector<int>& ids, const std::string& sql, std::initializer_list<int> params) {
  SQLiteStatement statement(mConnexion);
  statement.Sql(sql);
  int index = 1;
  for (int value : params) statement.BindInt(index++, value);
  while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
  statement.Finalize();
}

void KLibRequeteLienSource::RunIdsCached(std::vector<int>& ids, const std::string& key, const std::string& sql,
                                         int param) {
  if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", key);
  KLibCachedStatement cached = mConnexion->GetStatement(key.c_str(), sql.c_str());
  SQLiteStatement& statement = *cached.GetStatement();
  statement.BindInt(1, param);
  while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
}

// ---------------------------------------------------------------------------------------------
// One citation

void KLibRequeteLienSource::Load(KLibLienSource& lien) {
  try {
    if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", "rqtLienSourceLoad");
    const std::string table = lien.GetTableName();
    const std::string sql =
        "SELECT CodeID, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( "
        "substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal, XrefSource, " +
        lien.GetColumnXrefProprietaire() +
        ", Citation, Private, Quality_Source, Quality_Info, Quality_Evidence, XrefNote, XrefNoteTranscription FROM " +
        table + " WHERE CodeID = ? ;";
    const std::string key = "rqtLienSourceLoad" + table;
    KLibCachedStatement cached = mConnexion->GetStatement(key.c_str(), sql.c_str());
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, lien.GetCodeId());
    while (statement.FetchRow()) {
      lien.SetCodeId(statement.GetColumnInt(0));
      lien.SetDateCreation(statement.GetColumnString(1));
      lien.SetDateModification(statement.GetColumnString(2));
      lien.SetXrefSource(statement.GetColumnInt(3));
      lien.SetXrefProprietaire(statement.GetColumnInt(4));
      lien.SetCitation(statement.GetColumnString(5));
      lien.SetPrivate(statement.GetColumnBool(6));
      lien.SetSourceQuality(static_cast<EKLibCitationSourceQuality>(statement.GetColumnInt(7)));
      lien.SetInfoQuality(static_cast<EKLibCitationInfoQuality>(statement.GetColumnInt(8)));
      lien.SetEvidenceQuality(static_cast<EKLibCitationEvidenceQuality>(statement.GetColumnInt(9)));
      lien.SetXrefNote(statement.GetColumnInt(10));
      lien.SetXrefTranscription(statement.GetColumnInt(11));
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteLienSource::Save(KLibLienSource& lien) {
  if (mConnexion == nullptr) return false;
  const std::string table = lien.GetTableName();
  const int codeId = lien.GetCodeId();
  KLibRequeteColumnMap columns;
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(&lien, columns);
  columns["XrefSource"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.GetXrefSource()));
  columns[lien.GetColumnXrefProprietaire()] = KLib::KLibAnyObject(static_cast<int32_t>(lien.GetXrefProprietaire()));
  columns["Citation"] = KLib::KLibAnyObject(lien.GetCitation());
  columns["Private"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.GetPrivate() ? 1 : 0));
  columns["Quality_Source"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.GetSourceQuality()));
  columns["Quality_Info"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.GetInfoQuality()));
  columns["Quality_Evidence"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.GetEvidenceQuality()));
  columns["XrefNote"] = LienSourceRef(lien.GetXrefNote());
  columns["XrefNoteTranscription"] = LienSourceRef(lien.GetXrefTranscription());
  if (codeId != 0 && Exists(table, codeId)) return Update(table, columns, codeId);
  if (!Insert(table, columns)) return false;
  lien.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteLienSource::DeleteLien(const char* sql, int codeId) {
  bool done = true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, codeId);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    done = false;
    if (mConnexion != nullptr) mConnexion->SetLastUpdateTimeToNow();
    HandleException(exception);
  }
  if (done) mConnexion->SetLastUpdateTimeToNow();
  return done;
}

bool KLibRequeteLienSource::DeleteLienIndividu(int codeId) {
  return DeleteLien("DELETE FROM LiensSourceIndividu WHERE CodeID = ?", codeId);
}

bool KLibRequeteLienSource::DeleteLienEvenement(int codeId) {
  return DeleteLien("DELETE FROM LiensSourceEvenement WHERE CodeID = ?", codeId);
}

int KLibRequeteLienSource::GetSourceOfLien(const char* sql, int codeId) {
  int found = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, codeId);
    if (statement.FetchRow()) found = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return found;
}

int KLibRequeteLienSource::GetSourceOfLienIndividu(int codeId) {
  return GetSourceOfLien("SELECT XrefSource FROM LiensSourceIndividu WHERE CodeId = ?", codeId);
}

int KLibRequeteLienSource::GetSourceOfLienEvenement(int codeId) {
  return GetSourceOfLien("SELECT XrefSource FROM LiensSourceEvenement WHERE CodeId = ?", codeId);
}

// ---------------------------------------------------------------------------------------------
// Citations of a record

void KLibRequeteLienSource::GetLiensOfIndividu(std::vector<int>& ids, int xrefIndividu, bool withPrivate) {
  ids.clear();
  try {
    // Read for every person shown or loaded: the statement is kept by the connection.
    RunIdsCached(ids, withPrivate ? "rqtLiensOfIndividuAll" : "rqtLiensOfIndividuPublic",
                 LienSourceListSql("LiensSourceIndividu", "XrefIndividu", withPrivate), xrefIndividu);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienSource::GetLiensOfEvenement(std::vector<int>& ids, int xrefEvenement, bool withPrivate) {
  ids.clear();
  try {
    RunIdsCached(ids, withPrivate ? "rqtLiensOfEvenementAll" : "rqtLiensOfEvenementPublic",
                 LienSourceListSql("LiensSourceEvenement", "XrefEvenement", withPrivate), xrefEvenement);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienSource::GetLiensOfEvenementTri(std::vector<int>& ids, int xrefEvenement, bool withPrivate) {
  GetLiensOfEvenement(ids, xrefEvenement, withPrivate);
}

void KLibRequeteLienSource::GetLiensIndividuSource(std::vector<int>& ids, int xrefSource, int xrefIndividu) {
  ids.clear();
  try {
    RunIds(ids, "SELECT CodeID FROM LiensSourceIndividu WHERE XrefIndividu = ? AND XrefSource = ?",
           {xrefIndividu, xrefSource});
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienSource::GetLiensEvenementSource(std::vector<int>& ids, int xrefSource, int xrefEvenement) {
  ids.clear();
  try {
    RunIds(ids, "SELECT CodeID FROM LiensSourceEvenement WHERE XrefEvenement = ? AND XrefSource = ?",
           {xrefEvenement, xrefSource});
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienSource::GetSourcesOfIndividu(std::vector<int>& ids, int xrefIndividu) {
  ids.clear();
  try {
    RunIds(ids, "SELECT XrefSource FROM LiensSourceIndividu WHERE XrefIndividu = ? ", {xrefIndividu});
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienSource::GetSourcesOfEvenement(std::vector<int>& ids, int xrefEvenement) {
  ids.clear();
  try {
    RunIds(ids, "SELECT XrefSource FROM LiensSourceEvenement WHERE XrefEvenement = ? ", {xrefEvenement});
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

// ---------------------------------------------------------------------------------------------
// Citations of a source

bool KLibRequeteLienSource::ReadLiensOfSource(std::vector<int>& liensEvenement, std::vector<int>& liensIndividu,
                                              int xrefSource) {
  liensEvenement.clear();
  liensIndividu.clear();
  try {
    RunIds(liensIndividu, "SELECT CodeID FROM LiensSourceIndividu WHERE XrefSource = ? ", {xrefSource});
    RunIds(liensEvenement, "SELECT CodeID FROM LiensSourceEvenement WHERE XrefSource = ? ", {xrefSource});
  } catch (...) {
    return false;
  }
  return true;
}

void KLibRequeteLienSource::GetLiensOfSource(std::vector<int>& liensEvenement, std::vector<int>& liensIndividu,
                                             int xrefSource) {
  ReadLiensOfSource(liensEvenement, liensIndividu, xrefSource);
}

int KLibRequeteLienSource::CountLiensOfSource(int xrefSource) {
  std::vector<int> liensEvenement;
  std::vector<int> liensIndividu;
  // A count of lists read in part would take a cited source for less used, or unused.
  if (!ReadLiensOfSource(liensEvenement, liensIndividu, xrefSource)) return -1;
  return static_cast<int>(liensEvenement.size() + liensIndividu.size());
}

void KLibRequeteLienSource::GetIndividusOfSource(std::vector<int>& ids, int xrefSource) {
  ids.clear();
  try {
    RunIds(ids, "SELECT XrefIndividu FROM LiensSourceIndividu WHERE XrefSource = ?", {xrefSource});
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienSource::GetEvenementsOfSource(std::vector<int>& ids, int xrefSource) {
  ids.clear();
  try {
    RunIds(ids, "SELECT XrefEvenement FROM LiensSourceEvenement WHERE XrefSource = ?", {xrefSource});
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienSource::GetIndividusCites(std::vector<int>& ids, int xrefSource) {
  ids.clear();
  try {
    RunIds(ids, "SELECT XrefIndividu FROM LiensSourceIndividu WHERE XrefSource = ? ", {xrefSource});
  } catch (...) {
  }
}

void KLibRequeteLienSource::GetEvenementsCites(std::vector<int>& ids, int xrefSource) {
  ids.clear();
  try {
    RunIds(ids, "SELECT XrefEvenement FROM LiensSourceEvenement WHERE XrefSource = ? ", {xrefSource});
  } catch (...) {
  }
}

void KLibRequeteLienSource::GetUtilisations(std::vector<KLibUtilisationSource>& out, int xrefSource, int mode,
                                            bool ascending) {
  out.clear();
  std::string sql;
  if (mode < eUtilisationTriType || mode > eUtilisationTriPreuve) {
    sql =
        "SELECT CodeID, 2 AS typeLien FROM LiensSourceIndividu WHERE XrefSource = ?1 UNION SELECT CodeID, 1 AS "
        "typeLien FROM LiensSourceEvenement WHERE XrefSource = ?1";
  } else {
    std::string evenement = "SELECT LE.CodeId, 1 AS typeLien ";
    std::string individu = "SELECT LI.CodeId, 2 AS typeLien ";
    const std::string d = ascending ? " ASC" : " DESC";
    if (mode == eUtilisationTriType || mode == eUtilisationTriProprietaire) {
      KLibSession* session = GetSession();
      const int ordre =
          session != nullptr && session->GetPrefs() != nullptr ? session->GetPrefs()->GetPreferenceInt(kPrefsOrderNomPrenom, 0) : 0;
      const std::string n1 = ordre == 0 ? "NomTri" : "PrenomsUCD";
      const std::string n2 = ordre == 0 ? "PrenomsUCD" : "NomTri";
      if (mode == eUtilisationTriType) {
        individu += ",1 AS type ";
        evenement += ",(CASE WHEN e.EventType < 85 THEN 2 else 3 END) AS type ";
      }
      individu += ",i." + n1 + " AS  firstSort ,i." + n2 + " AS  secondSort ,i.MainEventNaissanceTri AS thirdSort ";
      evenement += ",e.TriTitreUCD AS firstSort ";
      evenement += ",(CASE WHEN e.Shared = 1 THEN i4." + n1 +
                   " ELSE (CASE WHEN e.EventType > 53 AND e.EventType < 70 THEN i3." + n1 + " ELSE i2." + n1 +
                   " END)  END) AS secondSort ";
      evenement += ",(CASE WHEN e.Shared = 1 THEN i4." + n2 +
                   " ELSE (CASE WHEN e.EventType > 53 AND e.EventType < 70 THEN i3." + n2 + " ELSE i2." + n2 +
                   " END)  END) AS thirdSort ";
    } else if (mode == eUtilisationTriDate) {
      evenement += ",e.DateTri AS orderVal ";
      individu += ",0 AS orderVal ";
    } else if (mode == eUtilisationTriLieu) {
      evenement += ",li.VilleUCD AS orderVal ";
      individu += ",0 AS orderVal ";
    } else if (mode == eUtilisationTriSubdivision) {
      evenement += ",su.TitreUCD AS orderVal ";
      individu += ",0 AS orderVal ";
    } else if (mode == eUtilisationTriCommentaire) {
      evenement += ",LE.Citation COLLATE _TRI_UCD AS orderVal ";
      individu += ",LI.Citation COLLATE _TRI_UCD AS orderVal ";
    } else {
      evenement += ",LE.Quality_Evidence AS orderVal ";
      individu += ",LI.Quality_Evidence AS orderVal ";
    }
    evenement += "FROM LiensSourceEvenement LE ";
    individu += "FROM LiensSourceIndividu LI ";
    if (mode == eUtilisationTriType || mode == eUtilisationTriProprietaire) {
      // A shared event sorts by a person who shares it: its person-event links.
      evenement +=
          "LEFT JOIN Evenements e ON LE.XrefEvenement = e.CodeID LEFT JOIN Individus i2 ON i2.CodeID = "
          "e.XrefIndividuProprio LEFT JOIN Unions u ON u.CodeID = e.XrefUnionProprio LEFT JOIN Individus i3 ON "
          "i3.codeID = u.XrefEpoux LEFT JOIN LienIndividuEvenement li ON li.XrefEvenement = e.CodeID LEFT JOIN "
          "Individus i4 ON li.XrefIndividuOrig = i4.CodeID ";
      individu += "LEFT JOIN Individus i ON LI.XrefIndividu = i.CodeID ";
    } else if (mode == eUtilisationTriDate || mode == eUtilisationTriLieu || mode == eUtilisationTriSubdivision) {
      evenement += "LEFT JOIN Evenements e ON LE.XrefEvenement = e.CodeID ";
      if (mode == eUtilisationTriLieu) evenement += "LEFT JOIN Lieux li ON li.CodeID = e.XrefLieu ";
      if (mode == eUtilisationTriSubdivision) evenement += " LEFT JOIN Subdivisions su ON su.CodeID = e.XrefSubdivision ";
    }
    evenement += "WHERE LE.XrefSource = ?1  GROUP BY LE.CodeID ";
    individu += "WHERE LI.XrefSource = ?1  GROUP BY LI.CodeID ";
    sql = evenement + " UNION " + individu + " ORDER BY ";
    if (mode == eUtilisationTriType)
      sql += "type " + d + " , firstSort " + d + ", secondSort " + d + ", thirdSort " + d;
    else if (mode == eUtilisationTriProprietaire)
      sql += " firstSort " + d + ", secondSort " + d + ", thirdSort " + d;
    else
      sql += "orderVal " + d;
  }
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, xrefSource);
    while (statement.FetchRow())
      out.emplace_back(statement.GetColumnInt("CodeID"), statement.GetColumnInt("typeLien") == 1 ? 2 : 1);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienSource::GetEvenementsProprios(std::vector<int>& ids, int xrefSource, int filtre) {
  ids.clear();
  std::string sql =
      " SELECT lse.XrefEvenement, e.XrefIndividuProprio, u.XrefEpoux, u.XrefEpouse, e.Shared, lie.XrefIndividuOrig "
      "FROM LiensSourceEvenement lse  LEFT JOIN Evenements e ON lse.XrefEvenement = e.CodeID  LEFT JOIN Unions u ON "
      "e.XrefUnionProprio = u.CodeID  LEFT JOIN LienIndividuEvenement lie ON e.CodeId = lie.XrefEvenement AND "
      "e.Shared = 1";
  if (filtre == kLienSourceFiltreRubriques) sql += " LEFT JOIN OrdreRubriquesPerso o ON e.EventType = o.TypeRubrique ";
  sql += " WHERE lse.XrefSource = ?" + LienSourceFiltre(filtre);
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, xrefSource);
    while (statement.FetchRow()) {
      const int proprio = statement.GetColumnInt(1);
      if (proprio != 0) {
        ids.push_back(statement.GetColumnInt(4) != 0 ? statement.GetColumnInt(5) : proprio);
      } else {
        ids.push_back(statement.GetColumnInt(2));
        ids.push_back(statement.GetColumnInt(3));
      }
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteLienSource::GetEvenementsOfSourceByType(std::vector<int>& ids, int xrefSource, int filtre) {
  ids.clear();
  std::string sql =
      " SELECT lse.XrefEvenement FROM LiensSourceEvenement lse  LEFT JOIN Evenements e ON lse.XrefEvenement = "
      "e.CodeID ";
  if (filtre == kLienSourceFiltreRubriques) sql += " LEFT JOIN OrdreRubriquesPerso o ON e.EventType = o.TypeRubrique ";
  sql += " WHERE lse.XrefSource = ?" + LienSourceFiltre(filtre);
  try {
    RunIds(ids, sql, {xrefSource});
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

// ---------------------------------------------------------------------------------------------
// Deletions and batch additions

bool KLibRequeteLienSource::DeleteLiensOfEvenement(int xrefEvenement) {
  std::vector<int> ids;
  GetLiensOfEvenement(ids, xrefEvenement, true);
  bool done = true;
  for (int codeId : ids) done = DeleteLienEvenement(codeId) && done;
  if (mConnexion != nullptr) mConnexion->SetLastUpdateTimeToNow();
  return done;
}

bool KLibRequeteLienSource::DeleteLiensOfSource(int xrefSource) {
  std::vector<int> liensEvenement;
  std::vector<int> liensIndividu;
  bool done = ReadLiensOfSource(liensEvenement, liensIndividu, xrefSource);
  for (int codeId : liensEvenement) done = DeleteLienEvenement(codeId) && done;
  for (int codeId : liensIndividu) done = DeleteLienIndividu(codeId) && done;
  if (mConnexion != nullptr) mConnexion->SetLastUpdateTimeToNow();
  return done;
}

void KLibRequeteLienSource::AddCitationToEvenements(int xrefSource, const std::vector<int>& evenements,
                                                    const std::string& texte) {
  for (int xrefEvenement : evenements) {
    std::vector<int> ids;
    GetLiensEvenementSource(ids, xrefSource, xrefEvenement);
    if (ids.empty()) {
      KLibLienSourceEvenement lien(mConnexion, 0);
      lien.SetXrefEvenement(xrefEvenement);
      lien.SetXrefSource(xrefSource);
      lien.Save();
      GetLiensEvenementSource(ids, xrefSource, xrefEvenement);
    }
    if (ids.empty()) continue;
    KLibLienSourceEvenement lien(mConnexion, 0);
    LienSourceAddText(lien, ids.front(), texte);
  }
}

void KLibRequeteLienSource::AddCitationToIndividus(int xrefSource, const std::vector<int>& individus,
                                                   const std::string& texte) {
  for (int xrefIndividu : individus) {
    std::vector<int> ids;
    GetLiensIndividuSource(ids, xrefSource, xrefIndividu);
    if (ids.empty()) {
      KLibLienSourceIndividu lien(mConnexion, 0);
      lien.SetXrefIndividu(xrefIndividu);
      lien.SetXrefSource(xrefSource);
      lien.Save();
      GetLiensIndividuSource(ids, xrefSource, xrefIndividu);
    }
    if (ids.empty()) continue;
    KLibLienSourceIndividu lien(mConnexion, 0);
    LienSourceAddText(lien, ids.front(), texte);
  }
}
