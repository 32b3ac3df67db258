#include "queries/KLibRequeteLienSource.h"

#include "model/KLibLienSource.h"
#include "model/KLibLienSourceEvenement.h"
#include "model/KLibLienSourceIndividu.h"
#include "queries/KLibRecordColumns.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "sqlite/SQLiteStatement.h"

namespace {

using LienSourceColumnSet = KLibRecordColumns<KLibLienSource>;

// The columns of a citation table, whose owner column is ownerColumn. The source and the
// owner are written as held (0 included); the note and the transcription NULL for 0.
LienSourceColumnSet LienSourceDescribe(const char* table, const char* ownerColumn) {
  using Columns = LienSourceColumnSet;
  return Columns(
      table,
      {Columns::Integer("XrefSource", &KLibLienSource::GetXrefSource, &KLibLienSource::SetXrefSource),
       Columns::Integer(ownerColumn, &KLibLienSource::GetXrefProprietaire, &KLibLienSource::SetXrefProprietaire),
       Columns::Text("Citation", &KLibLienSource::GetCitation, &KLibLienSource::SetCitation),
       Columns::Flag("Private", &KLibLienSource::GetPrivate, &KLibLienSource::SetPrivate),
       Columns::Enum<EKLibCitationSourceQuality>("Quality_Source", &KLibLienSource::GetSourceQuality,
                                                 &KLibLienSource::SetSourceQuality),
       Columns::Enum<EKLibCitationInfoQuality>("Quality_Info", &KLibLienSource::GetInfoQuality,
                                               &KLibLienSource::SetInfoQuality),
       Columns::Enum<EKLibCitationEvidenceQuality>("Quality_Evidence", &KLibLienSource::GetEvidenceQuality,
                                                   &KLibLienSource::SetEvidenceQuality),
       Columns::Reference("XrefNote", &KLibLienSource::GetXrefNote, &KLibLienSource::SetXrefNote),
       Columns::Reference("XrefNoteTranscription", &KLibLienSource::GetXrefTranscription,
                          &KLibLienSource::SetXrefTranscription)});
}

// The columns of the citation's kind (its table and owner column).
const LienSourceColumnSet& LienSourceColumns(const KLibLienSource& lien) {
  static const LienSourceColumnSet individu = LienSourceDescribe("LiensSourceIndividu", "XrefIndividu");
  static const LienSourceColumnSet evenement = LienSourceDescribe("LiensSourceEvenement", "XrefEvenement");
  return lien.GetTableName() == evenement.GetTable() ? evenement : individu;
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
std::string LienSourceFiltre(EKLibLienSourceFiltre filtre) {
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
  // A failure was shown or forwarded by the error policy.
  static_cast<void>(lien.Save());
}

}  // namespace

KLibRequeteLienSource::KLibRequeteLienSource(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteLienSource::KLibRequeteLienSource(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteLienSource::~KLibRequeteLienSource() = default;

// ---------------------------------------------------------------------------------------------
// One citation

void KLibRequeteLienSource::Load(KLibLienSource& lien) { LoadRecord(LienSourceColumns(lien), lien); }

bool KLibRequeteLienSource::Save(KLibLienSource& lien) { return SaveRecord(LienSourceColumns(lien), lien); }

bool KLibRequeteLienSource::DeleteLien(const char* sql, int codeId) {
  return Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute(sql, codeId);
  });
}

bool KLibRequeteLienSource::DeleteLienIndividu(int codeId) {
  return DeleteLien("DELETE FROM LiensSourceIndividu WHERE CodeID = ?", codeId);
}

bool KLibRequeteLienSource::DeleteLienEvenement(int codeId) {
  return DeleteLien("DELETE FROM LiensSourceEvenement WHERE CodeID = ?", codeId);
}

int KLibRequeteLienSource::GetSourceOfLienIndividu(int codeId) {
  return Guard(0, [&] { return QueryInt("SELECT XrefSource FROM LiensSourceIndividu WHERE CodeId = ?", codeId); });
}

int KLibRequeteLienSource::GetSourceOfLienEvenement(int codeId) {
  return Guard(0, [&] { return QueryInt("SELECT XrefSource FROM LiensSourceEvenement WHERE CodeId = ?", codeId); });
}

// ---------------------------------------------------------------------------------------------
// Citations of a record

void KLibRequeteLienSource::GetLiensOfIndividu(std::vector<int>& ids, int xrefIndividu, bool withPrivate) {
  // Read for every person shown or loaded: each statement is kept by the connection.
  static const std::string all = LienSourceListSql("LiensSourceIndividu", "XrefIndividu", true);
  static const std::string visible = LienSourceListSql("LiensSourceIndividu", "XrefIndividu", false);
  ids.clear();
  Guard([&] { AppendIds(ids, withPrivate ? all : visible, xrefIndividu); });
}

void KLibRequeteLienSource::GetLiensOfEvenement(std::vector<int>& ids, int xrefEvenement, bool withPrivate) {
  static const std::string all = LienSourceListSql("LiensSourceEvenement", "XrefEvenement", true);
  static const std::string visible = LienSourceListSql("LiensSourceEvenement", "XrefEvenement", false);
  ids.clear();
  Guard([&] { AppendIds(ids, withPrivate ? all : visible, xrefEvenement); });
}

void KLibRequeteLienSource::GetLiensOfEvenementTri(std::vector<int>& ids, int xrefEvenement, bool withPrivate) {
  GetLiensOfEvenement(ids, xrefEvenement, withPrivate);
}

void KLibRequeteLienSource::GetLiensIndividuSource(std::vector<int>& ids, int xrefSource, int xrefIndividu) {
  ids.clear();
  Guard([&] {
    AppendIds(ids, "SELECT CodeID FROM LiensSourceIndividu WHERE XrefIndividu = ? AND XrefSource = ?", xrefIndividu,
              xrefSource);
  });
}

void KLibRequeteLienSource::GetLiensEvenementSource(std::vector<int>& ids, int xrefSource, int xrefEvenement) {
  ids.clear();
  Guard([&] {
    AppendIds(ids, "SELECT CodeID FROM LiensSourceEvenement WHERE XrefEvenement = ? AND XrefSource = ?",
              xrefEvenement, xrefSource);
  });
}

void KLibRequeteLienSource::GetSourcesOfIndividu(std::vector<int>& ids, int xrefIndividu) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT XrefSource FROM LiensSourceIndividu WHERE XrefIndividu = ? ", xrefIndividu); });
}

void KLibRequeteLienSource::GetSourcesOfEvenement(std::vector<int>& ids, int xrefEvenement) {
  ids.clear();
  Guard([&] {
    AppendIds(ids, "SELECT XrefSource FROM LiensSourceEvenement WHERE XrefEvenement = ? ", xrefEvenement);
  });
}

// ---------------------------------------------------------------------------------------------
// Citations of a source

bool KLibRequeteLienSource::ReadLiensOfSource(std::vector<int>& liensEvenement, std::vector<int>& liensIndividu,
                                              int xrefSource) {
  liensEvenement.clear();
  liensIndividu.clear();
  return GuardLogOnly([&] {
    AppendIds(liensIndividu, "SELECT CodeID FROM LiensSourceIndividu WHERE XrefSource = ? ", xrefSource);
    AppendIds(liensEvenement, "SELECT CodeID FROM LiensSourceEvenement WHERE XrefSource = ? ", xrefSource);
  });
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
  Guard([&] { AppendIds(ids, "SELECT XrefIndividu FROM LiensSourceIndividu WHERE XrefSource = ?", xrefSource); });
}

void KLibRequeteLienSource::GetEvenementsOfSource(std::vector<int>& ids, int xrefSource) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT XrefEvenement FROM LiensSourceEvenement WHERE XrefSource = ?", xrefSource); });
}

void KLibRequeteLienSource::GetIndividusCites(std::vector<int>& ids, int xrefSource) {
  ids.clear();
  GuardLogOnly(
      [&] { AppendIds(ids, "SELECT XrefIndividu FROM LiensSourceIndividu WHERE XrefSource = ? ", xrefSource); });
}

void KLibRequeteLienSource::GetEvenementsCites(std::vector<int>& ids, int xrefSource) {
  ids.clear();
  GuardLogOnly([&] {
    AppendIds(ids, "SELECT XrefEvenement FROM LiensSourceEvenement WHERE XrefSource = ? ", xrefSource);
  });
}

void KLibRequeteLienSource::GetUtilisations(std::vector<KLibUtilisationSource>& out, int xrefSource,
                                            EKLibUtilisationSourceTri mode, bool ascending) {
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
      const bool surnamesFirst =
          GetOrdreNom(session != nullptr ? session->GetPrefs() : nullptr) == kOrdreNomSurnamesFirst;
      const std::string n1 = surnamesFirst ? "NomTri" : "PrenomsUCD";
      const std::string n2 = surnamesFirst ? "PrenomsUCD" : "NomTri";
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
  Guard([&] {
    KLibRequeteRows rows = Select(sql, xrefSource);
    while (rows.Next()) out.emplace_back(rows->GetColumnInt("CodeID"), rows->GetColumnInt("typeLien") == 1 ? 2 : 1);
  });
}

void KLibRequeteLienSource::GetEvenementsProprios(std::vector<int>& ids, int xrefSource,
                                                  EKLibLienSourceFiltre filtre) {
  ids.clear();
  std::string sql =
      " SELECT lse.XrefEvenement, e.XrefIndividuProprio, u.XrefEpoux, u.XrefEpouse, e.Shared, lie.XrefIndividuOrig "
      "FROM LiensSourceEvenement lse  LEFT JOIN Evenements e ON lse.XrefEvenement = e.CodeID  LEFT JOIN Unions u ON "
      "e.XrefUnionProprio = u.CodeID  LEFT JOIN LienIndividuEvenement lie ON e.CodeId = lie.XrefEvenement AND "
      "e.Shared = 1";
  if (filtre == kLienSourceFiltreRubriques) sql += " LEFT JOIN OrdreRubriquesPerso o ON e.EventType = o.TypeRubrique ";
  sql += " WHERE lse.XrefSource = ?" + LienSourceFiltre(filtre);
  Guard([&] {
    KLibRequeteRows rows = Select(sql, xrefSource);
    while (rows.Next()) {
      const int proprio = rows->GetColumnInt(1);
      if (proprio != 0) {
        ids.push_back(rows->GetColumnInt(4) != 0 ? rows->GetColumnInt(5) : proprio);
      } else {
        ids.push_back(rows->GetColumnInt(2));
        ids.push_back(rows->GetColumnInt(3));
      }
    }
  });
}

void KLibRequeteLienSource::GetEvenementsOfSourceByType(std::vector<int>& ids, int xrefSource,
                                                        EKLibLienSourceFiltre filtre) {
  ids.clear();
  std::string sql =
      " SELECT lse.XrefEvenement FROM LiensSourceEvenement lse  LEFT JOIN Evenements e ON lse.XrefEvenement = "
      "e.CodeID ";
  if (filtre == kLienSourceFiltreRubriques) sql += " LEFT JOIN OrdreRubriquesPerso o ON e.EventType = o.TypeRubrique ";
  sql += " WHERE lse.XrefSource = ?" + LienSourceFiltre(filtre);
  Guard([&] { AppendIds(ids, sql, xrefSource); });
}

// ---------------------------------------------------------------------------------------------
// Deletions and batch additions

bool KLibRequeteLienSource::DeleteLiensOfEvenement(int xrefEvenement) {
  std::vector<int> ids;
  GetLiensOfEvenement(ids, xrefEvenement, true);
  bool done = true;
  for (int codeId : ids) done = DeleteLienEvenement(codeId) && done;
  return done;
}

bool KLibRequeteLienSource::DeleteLiensOfSource(int xrefSource) {
  std::vector<int> liensEvenement;
  std::vector<int> liensIndividu;
  bool done = ReadLiensOfSource(liensEvenement, liensIndividu, xrefSource);
  for (int codeId : liensEvenement) done = DeleteLienEvenement(codeId) && done;
  for (int codeId : liensIndividu) done = DeleteLienIndividu(codeId) && done;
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
      // A link that cannot be written is not found below: the event gets none.
      static_cast<void>(lien.Save());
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
      // A link that cannot be written is not found below: the person gets none.
      static_cast<void>(lien.Save());
      GetLiensIndividuSource(ids, xrefSource, xrefIndividu);
    }
    if (ids.empty()) continue;
    KLibLienSourceIndividu lien(mConnexion, 0);
    LienSourceAddText(lien, ids.front(), texte);
  }
}
