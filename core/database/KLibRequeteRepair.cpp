#include "database/KLibRequeteRepair.h"

#include <utility>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibProgressCallback.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteUnion.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Sort key of a missing birth or death.
constexpr double kRepairNoDateTri = 100000000000.0;

// A person and the parents stored on it.
struct RepairParentsRow {
  int individu;
  int pere;
  int mere;
};

// Reads (person, father, mother) rows of a walk before anything is changed, so that the
// repairs never write into a table while a statement still walks it.
std::vector<RepairParentsRow> RepairReadParentsRows(KLibDatabaseFiler* connexion, const std::string& sql,
                                                    const char* individu, const char* pere, const char* mere) {
  std::vector<RepairParentsRow> rows;
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  while (statement.FetchRow())
    rows.push_back({statement.GetColumnInt(individu), statement.GetColumnInt(pere), statement.GetColumnInt(mere)});
  statement.Finalize();
  return rows;
}

}  // namespace

KLibRequeteRepair::KLibRequeteRepair(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteRepair::~KLibRequeteRepair() = default;

void KLibRequeteRepair::NotifyRepairProgress(KLibProgressCallback* progress, const char* key, int first, int second,
                                             int value, int maximum) {
  if (progress == nullptr) return;
  KLibSession* session = GetSession();
  const std::string format = session != nullptr ? session->GetLocalizedString(key) : std::string(key);
  const std::string text =
      second == -1 ? StringWithFormat(format, first) : StringWithFormat(format, first, second);
  progress->NotifyProgress(text, value, maximum);
}

std::vector<std::vector<std::string>> KLibRequeteRepair::ForeignKeysTo(const std::string& parentTable) {
  std::vector<std::vector<std::string>> keys;
  SQLiteStatement statement(mConnexion);
  statement.Sql(
      "SELECT m.name AS tableName, fk.\"from\" AS columnName, ifnull(fk.\"to\", '') AS parentColumn "
      "FROM sqlite_master AS m, pragma_foreign_key_list(m.name) AS fk "
      "WHERE m.type = 'table' AND fk.\"table\" = ?1 COLLATE NOCASE ORDER BY m.name, fk.id");
  statement.BindString(1, parentTable);
  while (statement.FetchRow())
    keys.push_back({statement.GetColumnString("tableName"), statement.GetColumnString("columnName"),
                    statement.GetColumnString("parentColumn")});
  statement.Finalize();
  return keys;
}

// ---- Couples, parents and main events ----

bool KLibRequeteRepair::RepairAll(KLibProgressCallback* progress, int firstUnionId) {
  return RebuildIndividusUnions() && ClearUnionParentsWithoutParents() && RemoveEmptyUnions(firstUnionId) &&
         RemoveHalfEmptyUnions(firstUnionId) && LinkIndividusToParentsUnion(progress) &&
         FixWrongUnionParents(progress) && MergeDuplicateCouples(progress) && FixMissingUnionParents(progress) &&
         SetMissingMainMarriages(progress) && ResetForeignMainMarriages(progress) && RecomputeUnionAges(progress) &&
         DeleteEventsOfHalfEmptyUnions(firstUnionId);
}

bool KLibRequeteRepair::RebuildIndividusUnions() {
  try {
    // A NULL among the listed unions would make NOT IN select nothing at all.
    std::vector<std::pair<int, std::pair<int, int>>> unions;
    {
      SQLiteStatement statement(mConnexion);
      statement.Sql(
          "SELECT CodeID, XrefEpoux, XrefEpouse FROM Unions WHERE CodeId NOT IN ( SELECT DISTINCT XrefUnion FROM "
          "IndividusUnions WHERE XrefUnion IS NOT NULL )");
      while (statement.FetchRow())
        unions.push_back({statement.GetColumnInt("CodeID"),
                          {statement.GetColumnInt("XrefEpoux"), statement.GetColumnInt("XrefEpouse")}});
      statement.Finalize();
    }
    if (unions.empty()) return true;
    KLibCachedStatement cached = mConnexion->GetStatement(
        "rqtRebuildIndividusUnionsInsert", "INSERT INTO IndividusUnions ( XrefIndividu,XrefUnion) VALUES ( ?,? )");
    SQLiteStatement& insert = *cached.GetStatement();
    for (const auto& [codeId, partners] : unions) {
      for (int partner : {partners.first, partners.second}) {
        if (partner <= 0) continue;
        insert.BindInt(1, partner);
        insert.BindInt(2, codeId);
        insert.Execute();
        insert.ClearBindings();
        insert.Reset();
      }
    }
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

bool KLibRequeteRepair::RunRepairStatement(const std::string& sql, std::optional<int> value) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    if (value) statement.BindInt(1, *value);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteRepair::ClearUnionParentsWithoutParents() {
  return RunRepairStatement("UPDATE Individus SET XrefUnionParents = NULL WHERE XrefPere IS NULL AND XrefMere IS NULL");
}

bool KLibRequeteRepair::RemoveEmptyUnions(int firstUnionId) {
  return RunRepairStatement("DELETE FROM Unions WHERE XrefEpoux IS NULL AND XrefEpouse IS NULL AND CodeID >= ?",
                            firstUnionId);
}

bool KLibRequeteRepair::RemoveHalfEmptyUnions(int firstUnionId) {
  return RunRepairStatement(
      "DELETE FROM Unions WHERE ( XrefEpoux IS NULL OR XrefEpouse IS NULL ) AND CodeID >= ? "
      "AND CodeID NOT IN ( SELECT XrefUnionParents FROM Individus WHERE XrefUnionParents IS NOT NULL ) "
      "AND CodeID NOT IN ( SELECT XrefUnionParents FROM LiensIndividuParents WHERE XrefUnionParents IS NOT NULL )",
      firstUnionId);
}

bool KLibRequeteRepair::LinkIndividusToParentsUnion(KLibProgressCallback* progress) {
  return ResetParentsOfRows(
      "SELECT indi.CodeID AS CodeID, indi.XrefPere AS CodePere, indi.XrefMere AS CodeMere FROM Individus indi WHERE "
      "indi.XrefUnionParents IS NULL AND ( indi.XrefPere IS NOT NULL OR indi.XrefMere IS NOT NULL ) ",
      "CodeID", "CodePere", "CodeMere", 50, "KVLOC_KELVORA_FICHIER_MAJ_INDIVIDU_CODE_UNION_PARENT", true, progress);
}

bool KLibRequeteRepair::ResetParentsOfRows(const std::string& sql, const char* individu, const char* pere,
                                           const char* mere, int every, const char* key, bool withTotal,
                                           KLibProgressCallback* progress) {
  try {
    const std::vector<RepairParentsRow> rows = RepairReadParentsRows(mConnexion, sql, individu, pere, mere);
    const int total = withTotal ? static_cast<int>(rows.size()) : -1;
    KLibRequeteIndividu requeteIndividu(mConnexion, false);
    int counter = 0;
    for (const RepairParentsRow& row : rows) {
      requeteIndividu.SetParents(row.individu, row.pere, row.mere, 0, 0);
      if (++counter % every == 0) NotifyRepairProgress(progress, key, counter, total, 0, 0);
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteRepair::FixWrongUnionParents(KLibProgressCallback* progress) {
  return ResetParentsOfRows(
      "SELECT i.CodeID indiID, i.XrefPere pereID, i.XrefMere mereID  FROM Individus i "
      "INNER JOIN Unions u ON i.XrefPere = u.XrefEpoux AND i.XrefMere = u.XrefEpouse "
      "WHERE i.XrefUnionParents IS NOT NULL AND i.XrefUnionParents != u.CodeID"
      " UNION SELECT i.CodeID indiID, i.XrefPere pereID, i.XrefMere mereID  FROM Individus i "
      "LEFT JOIN Unions u ON u.CodeID = i.XrefUnionParents "
      "WHERE i.XrefUnionParents IS NOT NULL AND (XrefPere IS NOT XrefEpoux OR XrefMere IS NOT XrefEpouse) ",
      "indiID", "pereID", "mereID", 10, "KVLOC_KELVORA_FICHIER_MAJ_UNIONS", false, progress);
}

void KLibRequeteRepair::MoveUnionReferences(int keptUnion, const std::vector<int>& deletedUnions) {
  const std::vector<std::vector<std::string>> keys = ForeignKeysTo("Unions");
  // The media-link tables carry a main-medium mark and an order among the owner's media.
  auto hasColumn = [this](const std::string& table, const std::string& column) {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2");
    statement.BindString(1, table);
    statement.BindString(2, column);
    const bool found = statement.FetchRow() && statement.GetColumnInt(0) > 0;
    statement.Finalize();
    return found;
  };
  auto run = [this](const std::string& sql, int kept, int deleted) {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, kept);
    statement.BindInt(2, deleted);
    statement.Execute();
    statement.Finalize();
  };

  for (int deleted : deletedUnions) {
    // The note and the main marriage event of a duplicate go to the kept union when it has none.
    run("UPDATE Unions SET XrefNote = ( SELECT XrefNote FROM Unions WHERE CodeID = ?2 ) "
        "WHERE CodeID = ?1 AND XrefNote IS NULL",
        keptUnion, deleted);
    run("UPDATE Unions SET XrefMainEventMariage = d.XrefMainEventMariage, MainEventMariageTri = d.MainEventMariageTri "
        "FROM ( SELECT XrefMainEventMariage, MainEventMariageTri FROM Unions WHERE CodeID = ?2 "
        "AND XrefMainEventMariage IS NOT NULL ) AS d WHERE Unions.CodeID = ?1 AND Unions.XrefMainEventMariage IS NULL",
        keptUnion, deleted);
    for (const std::vector<std::string>& key : keys) {
      const std::string& table = key[0];
      const std::string& column = key[1];
      const std::string t = QuoteSQLIdentifier(table);
      const std::string c = QuoteSQLIdentifier(column);
      if (table == "IndividusUnions") {
        // The partners' rows: the kept union has the same partners; only a row of a person
        // the kept union lacks moves, the others go with the deleted union.
        run("UPDATE " + t + " SET " + c + " = ?1 WHERE " + c + " = ?2 AND XrefIndividu NOT IN ( SELECT XrefIndividu FROM " +
                t + " WHERE " + c + " = ?1 AND XrefIndividu IS NOT NULL )",
            keptUnion, deleted);
      } else if (table == "OrdreUnions") {
        // One order row per union: the kept union keeps its own.
        run("UPDATE " + t + " SET " + c + " = ?1 WHERE rowid = ( SELECT min(rowid) FROM " + t + " WHERE " + c +
                " = ?2 ) AND NOT EXISTS ( SELECT 1 FROM " + t + " WHERE " + c + " = ?1 )",
            keptUnion, deleted);
      } else if (hasColumn(table, "MediaPrincipal")) {
        // A medium linked to both stays linked once; the kept union keeps its main medium and
        // the moved links follow its own in order.
        const std::string ordre = hasColumn(table, "Ordre")
                                      ? ", Ordre = Ordre + ifnull( ( SELECT max(Ordre) + 1 FROM " + t + " WHERE " + c +
                                            " = ?1 ), 0 )"
                                      : std::string();
        run("UPDATE OR IGNORE " + t + " SET " + c + " = ?1, MediaPrincipal = CASE WHEN EXISTS ( SELECT 1 FROM " + t +
                " WHERE " + c + " = ?1 AND MediaPrincipal <> 0 ) THEN 0 ELSE MediaPrincipal END" + ordre + " WHERE " +
                c + " = ?2",
            keptUnion, deleted);
      } else {
        // Events owned by the union, parents' unions of persons and parent links, and any
        // other reference; a row that would duplicate one of the kept union stays behind.
        run("UPDATE OR IGNORE " + t + " SET " + c + " = ?1 WHERE " + c + " = ?2", keptUnion, deleted);
      }
    }
  }
}

bool KLibRequeteRepair::MergeDuplicateCouples(KLibProgressCallback* progress) {
  try {
    std::vector<std::pair<int, int>> groups;
    {
      SQLiteStatement statement(mConnexion);
      statement.Sql(
          "SELECT couple.XrefEpoux AS CodePere, couple.XrefEpouse AS CodeMere FROM Unions couple GROUP BY "
          "couple.XrefEpoux, couple.XrefEpouse HAVING COUNT(couple.CodeID) > 1 ");
      while (statement.FetchRow())
        groups.push_back({statement.GetColumnInt("CodePere"), statement.GetColumnInt("CodeMere")});
      statement.Finalize();
    }
    const int total = static_cast<int>(groups.size());
    int counter = 0;
    for (const auto& [pere, mere] : groups) {
      ++counter;
      // Unions without any partner are no couple (RemoveEmptyUnions deletes them); merging
      // them would give every parentless person a parents' union.
      if (pere == 0 && mere == 0) continue;
      std::vector<int> members;
      {
        SQLiteStatement statement(mConnexion);
        statement.Sql("SELECT CodeID FROM Unions WHERE XrefEpoux IS ?1 AND XrefEpouse IS ?2 ORDER BY CodeID");
        if (pere > 0) statement.BindInt(1, pere); else statement.BindNull(1);
        if (mere > 0) statement.BindInt(2, mere); else statement.BindNull(2);
        while (statement.FetchRow()) members.push_back(statement.GetColumnInt(0));
        statement.Finalize();
      }
      if (members.size() < 2) continue;
      KLibRequeteUnion requeteUnion(mConnexion, false);
      int kept = requeteUnion.GetUnionCouple(pere, mere);
      // The union found must be one of the group (it may be a union of the two persons in the
      // other partner order, or none at all): else the group's first union is kept.
      bool inGroup = false;
      for (int member : members) inGroup = inGroup || member == kept;
      if (!inGroup) kept = members.front();
      std::vector<int> deleted;
      for (int member : members)
        if (member != kept) deleted.push_back(member);

      {
        SQLiteStatement statement(mConnexion);
        statement.Sql("UPDATE Individus SET XrefUnionParents = ?1 WHERE XrefPere IS ?2 AND XrefMere IS ?3");
        statement.BindInt(1, kept);
        if (pere > 0) statement.BindInt(2, pere); else statement.BindNull(2);
        if (mere > 0) statement.BindInt(3, mere); else statement.BindNull(3);
        statement.Execute();
        statement.Finalize();
      }
      // Parent links, events, media links and the other references of the deleted unions.
      MoveUnionReferences(kept, deleted);
      {
        SQLiteStatement statement(mConnexion);
        statement.Sql("DELETE FROM Unions WHERE CodeID = ?1");
        for (int member : deleted) {
          statement.BindInt(1, member);
          statement.Execute();
          statement.ClearBindings();
          statement.Reset();
        }
        statement.Finalize();
      }
      if (counter % 50 == 0) NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_UNIONS", counter, total, 0, 0);
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteRepair::FixMissingUnionParents(KLibProgressCallback* progress) {
  return ResetParentsOfRows(
      "SELECT i.CodeID indiID, i.XrefPere pereID, i.XrefMere mereID FROM Individus i "
      "LEFT JOIN Unions u ON i.XrefUnionParents = u.CodeID "
      "WHERE i.XrefUnionParents IS NOT NULL AND u.CodeID IS NULL",
      "indiID", "pereID", "mereID", 10, "KVLOC_KELVORA_FICHIER_MAJ_INDIVIDU_CODE_UNION_PARENT", true, progress);
}

bool KLibRequeteRepair::SetMissingMainMarriages(KLibProgressCallback* progress) {
  try {
    std::vector<std::pair<int, int>> choices;  // union, event
    {
      SQLiteStatement statement(mConnexion);
      statement.Sql(
          "SELECT u.CodeID idUnion, e.CodeID idEvent, (e.EventType != 61)isMar, (e.EventType != 68)isMarReli FROM "
          "Unions u INNER JOIN Evenements e ON u.CodeID = e.XrefUnionProprio WHERE u.XrefMainEventMariage IS NULL AND "
          "e.EventType  IN (59,61,68,69)  ORDER BY u.CodeID, isMar, isMarReli");
      int last = 0;
      while (statement.FetchRow()) {
        const int idUnion = statement.GetColumnInt("idUnion");
        if (idUnion == last) continue;
        choices.push_back({idUnion, statement.GetColumnInt("idEvent")});
        last = idUnion;
      }
      statement.Finalize();
    }
    if (choices.empty()) return true;
    SQLiteStatement update(mConnexion);
    update.Sql("UPDATE Unions SET XrefMainEventMariage = @codeEvent WHERE CodeID = @codeUnion");
    int counter = 0;
    for (const auto& [idUnion, idEvent] : choices) {
      update.BindInt(1, idEvent);
      update.BindInt(2, idUnion);
      update.Execute();
      update.ClearBindings();
      update.Reset();
      if (++counter % 50 == 0) NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_UNIONS", counter, -1, 0, 0);
    }
    update.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteRepair::ResetForeignMainMarriages(KLibProgressCallback* progress) {
  (void)progress;
  return RunRepairStatement(
      "UPDATE Unions SET XrefMainEventMariage = NULL, MainEventMariageTri = 0 WHERE CodeID IN ( SELECT couple.CodeID "
      "FROM Unions couple INNER JOIN Evenements event ON couple.XrefMainEventMariage = event.CodeId WHERE "
      "couple.CodeId <> event.XrefUnionProprio ) ");
}

bool KLibRequeteRepair::RecomputeUnionAges(KLibProgressCallback* progress) {
  try {
    struct Ages {
      int codeId;
      double epoux;
      double epouse;
    };
    std::vector<Ages> rows;
    {
      SQLiteStatement statement(mConnexion);
      statement.Sql(
          "SELECT couple.CodeID AS UnionCodeID, couple.MainEventMariageTri, epoux.MainEventNaissanceTri AS "
          "EpouxNaissanceDateTri, epouse.MainEventNaissanceTri AS EpouseNaissanceDateTri FROM Unions couple INNER "
          "JOIN Individus epoux ON couple.XrefEpoux = epoux.CodeID INNER JOIN Individus epouse ON couple.XrefEpouse "
          "= epouse.CodeID WHERE ((couple.MainEventMariageTri = 0 OR epoux.MainEventNaissanceTri = 100000000000.0) "
          "AND couple.AgeUnionEpouxTri <> 0) OR ((couple.MainEventMariageTri > 0 AND epoux.MainEventNaissanceTri <> "
          "100000000000.0) AND couple.AgeUnionEpouxTri <> (couple.MainEventMariageTri - "
          "epoux.MainEventNaissanceTri)) OR ((couple.MainEventMariageTri = 0 OR epouse.MainEventNaissanceTri = "
          "100000000000.0) AND couple.AgeUnionEpouseTri <> 0) OR ((couple.MainEventMariageTri > 0 AND "
          "epouse.MainEventNaissanceTri <> 100000000000.0) AND couple.AgeUnionEpouseTri <> "
          "(couple.MainEventMariageTri - epouse.MainEventNaissanceTri)) ");
      while (statement.FetchRow()) {
        const double mariage = statement.GetColumnDouble("MainEventMariageTri");
        const double naissanceEpoux = statement.GetColumnDouble("EpouxNaissanceDateTri");
        const double naissanceEpouse = statement.GetColumnDouble("EpouseNaissanceDateTri");
        Ages ages{statement.GetColumnInt("UnionCodeID"), 0.0, 0.0};
        if (mariage > 0) {
          if (naissanceEpoux != kRepairNoDateTri) ages.epoux = mariage - naissanceEpoux;
          if (naissanceEpouse != kRepairNoDateTri) ages.epouse = mariage - naissanceEpouse;
        }
        rows.push_back(ages);
      }
      statement.Finalize();
    }
    if (rows.empty()) return true;
    SQLiteStatement update(mConnexion);
    update.Sql(
        "UPDATE Unions SET AgeUnionEpouxTri = @ageUnionEpouxTri, AgeUnionEpouseTri = @ageUnionEpouseTri WHERE "
        "CodeID = @unionCodeId");
    int counter = 0;
    for (const Ages& row : rows) {
      update.BindDouble(1, row.epoux);
      update.BindDouble(2, row.epouse);
      update.BindInt(3, row.codeId);
      update.Execute();
      update.ClearBindings();
      update.Reset();
      if (++counter % 50 == 0) NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_UNION_AGE", counter, -1, 0, 0);
    }
    update.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteRepair::DeleteEventsOfHalfEmptyUnions(int firstUnionId) {
  // A union kept as somebody's parents' union keeps its events with it.
  return RunRepairStatement(
      "DELETE FROM Evenements WHERE CodeID IN (SELECT e.CodeID FROM Evenements e INNER JOIN Unions u ON u.CodeID = "
      "e.XrefUnionProprio WHERE (u.XrefEpoux IS NULL OR  u.XrefEpouse IS NULL) AND u.CodeID >= ? "
      "AND u.CodeID NOT IN ( SELECT XrefUnionParents FROM Individus WHERE XrefUnionParents IS NOT NULL ) "
      "AND u.CodeID NOT IN ( SELECT XrefUnionParents FROM LiensIndividuParents WHERE XrefUnionParents IS NOT NULL ))",
      firstUnionId);
}

bool KLibRequeteRepair::RecomputeBirthDeathSortKeys(KLibProgressCallback* progress) {
  try {
    struct Keys {
      int codeId;
      double naissance;
      double deces;
    };
    std::vector<Keys> rows;
    {
      SQLiteStatement statement(mConnexion);
      statement.Sql(
          "SELECT indi.CodeID AS IndividuCodeID, indi.XrefMainEventNaissance AS IndiNaissanceCode, "
          "indi.XrefMainEventDeces AS IndiDecesCode, naissance.DateTri AS NaissanceDateTri, deces.DateTri  AS "
          "DecesDateTri FROM Individus indi LEFT JOIN Evenements naissance ON naissance.CodeID = "
          "indi.XrefMainEventNaissance LEFT JOIN Evenements deces ON deces.CodeID = indi.XrefMainEventDeces WHERE ( "
          "(indi.MainEventNaissanceTri <> naissance.DateTri  AND (naissanceDateTri != 0) ) OR "
          "(indi.MainEventDecesTri <> deces.DateTri  AND (decesDateTri != 0) ) ) ");
      while (statement.FetchRow()) {
        Keys keys{statement.GetColumnInt("IndividuCodeID"), kRepairNoDateTri, kRepairNoDateTri};
        if (statement.GetColumnInt("IndiNaissanceCode") != 0) {
          keys.naissance = statement.GetColumnDouble("NaissanceDateTri");
          if (keys.naissance == 0) keys.naissance = kRepairNoDateTri;
        }
        if (statement.GetColumnInt("IndiDecesCode") != 0) {
          keys.deces = statement.GetColumnDouble("DecesDateTri");
          if (keys.deces == 0) keys.deces = kRepairNoDateTri;
        }
        rows.push_back(keys);
      }
      statement.Finalize();
    }
    if (rows.empty()) return true;
    SQLiteStatement update(mConnexion);
    update.Sql(
        "UPDATE Individus SET MainEventNaissanceTri = @naissanceDateTri, MainEventDecesTri = @decesDateTri WHERE "
        "CodeID = @individuCodeId");
    int counter = 0;
    for (const Keys& row : rows) {
      update.BindDouble(1, row.naissance);
      update.BindDouble(2, row.deces);
      update.BindInt(3, row.codeId);
      update.Execute();
      update.ClearBindings();
      update.Reset();
      if (++counter % 50 == 0)
        NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_DATE_TRI_INDIVIDU", counter, -1, 0, 0);
    }
    update.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteRepair::RecomputeAgesAtDeath(KLibProgressCallback* progress) {
  try {
    std::vector<std::pair<int, double>> rows;
    {
      SQLiteStatement statement(mConnexion);
      statement.Sql(
          "SELECT indi.CodeID AS IndividuCodeID, indi.MainEventNaissanceTri, indi.MainEventDecesTri, "
          "indi.AgeAuDecesTri FROM Individus indi WHERE (indi.MainEventNaissanceTri <> 100000000000.0 AND "
          "indi.MainEventDecesTri <> 100000000000.0 AND (indi.MainEventDecesTri - indi.MainEventNaissanceTri) <> "
          "indi.AgeAuDecesTri) OR ((indi.MainEventNaissanceTri = 100000000000.0 OR indi.MainEventDecesTri = "
          "100000000000.0) AND indi.AgeAuDecesTri <> 0.0) ");
      while (statement.FetchRow()) {
        const double naissance = statement.GetColumnDouble("MainEventNaissanceTri");
        const double deces = statement.GetColumnDouble("MainEventDecesTri");
        const double age = naissance != kRepairNoDateTri && deces != kRepairNoDateTri ? deces - naissance : 0.0;
        rows.push_back({statement.GetColumnInt("IndividuCodeID"), age});
      }
      statement.Finalize();
    }
    if (rows.empty()) return true;
    SQLiteStatement update(mConnexion);
    update.Sql("UPDATE Individus SET AgeAuDecesTri = @ageAuDecesTri WHERE CodeID = @individuCodeId");
    int counter = 0;
    for (const auto& [codeId, age] : rows) {
      update.BindDouble(1, age);
      update.BindInt(2, codeId);
      update.Execute();
      update.ClearBindings();
      update.Reset();
      if (++counter % 50 == 0)
        NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_AGE_DECES_INDIVIDU", counter, -1, 0, 0);
    }
    update.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}
