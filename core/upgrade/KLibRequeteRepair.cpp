#include "upgrade/KLibRequeteRepair.h"

#include <utility>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteRows.h"
#include "queries/KLibRequeteUnion.h"
#include "session/KLibProgressCallback.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Sort key of a missing birth or death.
constexpr double kRepairNoDateTri = 100000000000.0;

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
  KLibRequeteRows rows = Select(
      "SELECT m.name AS tableName, fk.\"from\" AS columnName, ifnull(fk.\"to\", '') AS parentColumn "
      "FROM sqlite_master AS m, pragma_foreign_key_list(m.name) AS fk "
      "WHERE m.type = 'table' AND fk.\"table\" = ?1 COLLATE NOCASE ORDER BY m.name, fk.id",
      parentTable);
  while (rows.Next())
    keys.push_back({rows->GetColumnString("tableName"), rows->GetColumnString("columnName"),
                    rows->GetColumnString("parentColumn")});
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
  // Failures are shown whatever the rethrow flag.
  return GuardLogOnly([&] {
    // A NULL among the listed unions would make NOT IN select nothing at all.
    std::vector<std::pair<int, std::pair<int, int>>> unions;
    {
      KLibRequeteRows rows = Select(
          "SELECT CodeID, XrefEpoux, XrefEpouse FROM Unions WHERE CodeId NOT IN ( SELECT DISTINCT XrefUnion FROM "
          "IndividusUnions WHERE XrefUnion IS NOT NULL )");
      while (rows.Next())
        unions.push_back(
            {rows->GetColumnInt("CodeID"), {rows->GetColumnInt("XrefEpoux"), rows->GetColumnInt("XrefEpouse")}});
    }
    for (const auto& [codeId, partners] : unions) {
      for (int partner : {partners.first, partners.second}) {
        if (partner > 0)
          Execute("INSERT INTO IndividusUnions ( XrefIndividu,XrefUnion) VALUES ( ?,? )", partner, codeId);
      }
    }
  });
}

bool KLibRequeteRepair::ClearUnionParentsWithoutParents() {
  return Guard([&] {
    Execute("UPDATE Individus SET XrefUnionParents = NULL WHERE XrefPere IS NULL AND XrefMere IS NULL");
  });
}

bool KLibRequeteRepair::RemoveEmptyUnions(int firstUnionId) {
  return Guard([&] {
    Execute("DELETE FROM Unions WHERE XrefEpoux IS NULL AND XrefEpouse IS NULL AND CodeID >= ?", firstUnionId);
  });
}

bool KLibRequeteRepair::RemoveHalfEmptyUnions(int firstUnionId) {
  return Guard([&] {
    Execute(
        "DELETE FROM Unions WHERE ( XrefEpoux IS NULL OR XrefEpouse IS NULL ) AND CodeID >= ? "
        "AND CodeID NOT IN ( SELECT XrefUnionParents FROM Individus WHERE XrefUnionParents IS NOT NULL ) "
        "AND CodeID NOT IN ( SELECT XrefUnionParents FROM LiensIndividuParents WHERE XrefUnionParents IS NOT NULL )",
        firstUnionId);
  });
}

bool KLibRequeteRepair::LinkIndividusToParentsUnion(KLibProgressCallback* progress) {
  return ResetParentsOfRows(
      "SELECT indi.CodeID AS CodeID, indi.XrefPere AS CodePere, indi.XrefMere AS CodeMere FROM Individus indi WHERE "
      "indi.XrefUnionParents IS NULL AND ( indi.XrefPere IS NOT NULL OR indi.XrefMere IS NOT NULL ) ",
      50, "KVLOC_KELVORA_FICHIER_MAJ_INDIVIDU_CODE_UNION_PARENT", true, progress);
}

bool KLibRequeteRepair::ResetParentsOfRows(const std::string& sql, int every, const char* key, bool withTotal,
                                           KLibProgressCallback* progress) {
  return Guard([&] {
    // The rows are read before anything is changed, so that the repair never writes into a
    // table while a statement still walks it.
    struct ParentsRow {
      int individu;
      int pere;
      int mere;
    };
    std::vector<ParentsRow> rows;
    {
      KLibRequeteRows found = Select(sql);
      while (found.Next())
        rows.push_back({found->GetColumnInt(0), found->GetColumnInt(1), found->GetColumnInt(2)});
    }
    const int total = withTotal ? static_cast<int>(rows.size()) : -1;
    KLibRequeteIndividu requeteIndividu(mConnexion, false);
    int counter = 0;
    for (const ParentsRow& row : rows) {
      requeteIndividu.SetParents(row.individu, row.pere, row.mere, 0, 0);
      if (++counter % every == 0) NotifyRepairProgress(progress, key, counter, total, 0, 0);
    }
  });
}

bool KLibRequeteRepair::FixWrongUnionParents(KLibProgressCallback* progress) {
  return ResetParentsOfRows(
      "SELECT i.CodeID indiID, i.XrefPere pereID, i.XrefMere mereID  FROM Individus i "
      "INNER JOIN Unions u ON i.XrefPere = u.XrefEpoux AND i.XrefMere = u.XrefEpouse "
      "WHERE i.XrefUnionParents IS NOT NULL AND i.XrefUnionParents != u.CodeID"
      " UNION SELECT i.CodeID indiID, i.XrefPere pereID, i.XrefMere mereID  FROM Individus i "
      "LEFT JOIN Unions u ON u.CodeID = i.XrefUnionParents "
      "WHERE i.XrefUnionParents IS NOT NULL AND (XrefPere IS NOT XrefEpoux OR XrefMere IS NOT XrefEpouse) ",
      10, "KVLOC_KELVORA_FICHIER_MAJ_UNIONS", false, progress);
}

void KLibRequeteRepair::MoveUnionReferences(int keptUnion, const std::vector<int>& deletedUnions) {
  const std::vector<std::vector<std::string>> keys = ForeignKeysTo("Unions");
  // The media-link tables carry a main-medium mark and an order among the owner's media.
  auto hasColumn = [this](const std::string& table, const std::string& column) {
    return QueryInt("SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2", table, column) > 0;
  };
  auto run = [this](const std::string& sql, int kept, int deleted) { Execute(sql, kept, deleted); };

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
  return Guard([&] {
    std::vector<std::pair<int, int>> groups;
    {
      KLibRequeteRows rows = Select(
          "SELECT couple.XrefEpoux AS CodePere, couple.XrefEpouse AS CodeMere FROM Unions couple GROUP BY "
          "couple.XrefEpoux, couple.XrefEpouse HAVING COUNT(couple.CodeID) > 1 ");
      while (rows.Next()) groups.push_back({rows->GetColumnInt("CodePere"), rows->GetColumnInt("CodeMere")});
    }
    const int total = static_cast<int>(groups.size());
    int counter = 0;
    for (const auto& [pere, mere] : groups) {
      ++counter;
      // Unions without any partner are no couple (RemoveEmptyUnions deletes them); merging
      // them would give every parentless person a parents' union.
      if (pere == 0 && mere == 0) continue;
      const std::vector<int> members = QueryIds(
          "SELECT CodeID FROM Unions WHERE XrefEpoux IS ?1 AND XrefEpouse IS ?2 ORDER BY CodeID", NullIfZero(pere),
          NullIfZero(mere));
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

      Execute("UPDATE Individus SET XrefUnionParents = ?1 WHERE XrefPere IS ?2 AND XrefMere IS ?3", kept,
              NullIfZero(pere), NullIfZero(mere));
      // Parent links, events, media links and the other references of the deleted unions.
      MoveUnionReferences(kept, deleted);
      for (int member : deleted) Execute("DELETE FROM Unions WHERE CodeID = ?1", member);
      if (counter % 50 == 0) NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_UNIONS", counter, total, 0, 0);
    }
  });
}

bool KLibRequeteRepair::FixMissingUnionParents(KLibProgressCallback* progress) {
  return ResetParentsOfRows(
      "SELECT i.CodeID indiID, i.XrefPere pereID, i.XrefMere mereID FROM Individus i "
      "LEFT JOIN Unions u ON i.XrefUnionParents = u.CodeID "
      "WHERE i.XrefUnionParents IS NOT NULL AND u.CodeID IS NULL",
      10, "KVLOC_KELVORA_FICHIER_MAJ_INDIVIDU_CODE_UNION_PARENT", true, progress);
}

bool KLibRequeteRepair::SetMissingMainMarriages(KLibProgressCallback* progress) {
  return Guard([&] {
    std::vector<std::pair<int, int>> choices;  // union, event
    {
      KLibRequeteRows rows = Select(
          "SELECT u.CodeID idUnion, e.CodeID idEvent, (e.EventType != 61)isMar, (e.EventType != 68)isMarReli FROM "
          "Unions u INNER JOIN Evenements e ON u.CodeID = e.XrefUnionProprio WHERE u.XrefMainEventMariage IS NULL AND "
          "e.EventType  IN (59,61,68,69)  ORDER BY u.CodeID, isMar, isMarReli");
      int last = 0;
      while (rows.Next()) {
        const int idUnion = rows->GetColumnInt("idUnion");
        if (idUnion == last) continue;
        choices.push_back({idUnion, rows->GetColumnInt("idEvent")});
        last = idUnion;
      }
    }
    int counter = 0;
    for (const auto& [idUnion, idEvent] : choices) {
      Execute("UPDATE Unions SET XrefMainEventMariage = @codeEvent WHERE CodeID = @codeUnion", idEvent, idUnion);
      if (++counter % 50 == 0) NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_UNIONS", counter, -1, 0, 0);
    }
  });
}

bool KLibRequeteRepair::ResetForeignMainMarriages(KLibProgressCallback* progress) {
  (void)progress;
  return Guard([&] {
    Execute(
        "UPDATE Unions SET XrefMainEventMariage = NULL, MainEventMariageTri = 0 WHERE CodeID IN ( SELECT couple.CodeID "
        "FROM Unions couple INNER JOIN Evenements event ON couple.XrefMainEventMariage = event.CodeId WHERE "
        "couple.CodeId <> event.XrefUnionProprio ) ");
  });
}

bool KLibRequeteRepair::RecomputeUnionAges(KLibProgressCallback* progress) {
  return Guard([&] {
    struct Ages {
      int codeId;
      double epoux;
      double epouse;
    };
    std::vector<Ages> ages;
    {
      KLibRequeteRows rows = Select(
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
      while (rows.Next()) {
        const double mariage = rows->GetColumnDouble("MainEventMariageTri");
        const double naissanceEpoux = rows->GetColumnDouble("EpouxNaissanceDateTri");
        const double naissanceEpouse = rows->GetColumnDouble("EpouseNaissanceDateTri");
        Ages row{rows->GetColumnInt("UnionCodeID"), 0.0, 0.0};
        if (mariage > 0) {
          if (naissanceEpoux != kRepairNoDateTri) row.epoux = mariage - naissanceEpoux;
          if (naissanceEpouse != kRepairNoDateTri) row.epouse = mariage - naissanceEpouse;
        }
        ages.push_back(row);
      }
    }
    int counter = 0;
    for (const Ages& row : ages) {
      Execute(
          "UPDATE Unions SET AgeUnionEpouxTri = @ageUnionEpouxTri, AgeUnionEpouseTri = @ageUnionEpouseTri WHERE "
          "CodeID = @unionCodeId",
          row.epoux, row.epouse, row.codeId);
      if (++counter % 50 == 0) NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_UNION_AGE", counter, -1, 0, 0);
    }
  });
}

bool KLibRequeteRepair::DeleteEventsOfHalfEmptyUnions(int firstUnionId) {
  // A union kept as somebody's parents' union keeps its events with it.
  return Guard([&] {
    Execute(
        "DELETE FROM Evenements WHERE CodeID IN (SELECT e.CodeID FROM Evenements e INNER JOIN Unions u ON u.CodeID = "
        "e.XrefUnionProprio WHERE (u.XrefEpoux IS NULL OR  u.XrefEpouse IS NULL) AND u.CodeID >= ? "
        "AND u.CodeID NOT IN ( SELECT XrefUnionParents FROM Individus WHERE XrefUnionParents IS NOT NULL ) "
        "AND u.CodeID NOT IN ( SELECT XrefUnionParents FROM LiensIndividuParents WHERE XrefUnionParents IS NOT NULL ))",
        firstUnionId);
  });
}

bool KLibRequeteRepair::RecomputeBirthDeathSortKeys(KLibProgressCallback* progress) {
  return Guard([&] {
    struct Keys {
      int codeId;
      double naissance;
      double deces;
    };
    std::vector<Keys> keys;
    {
      KLibRequeteRows rows = Select(
          "SELECT indi.CodeID AS IndividuCodeID, indi.XrefMainEventNaissance AS IndiNaissanceCode, "
          "indi.XrefMainEventDeces AS IndiDecesCode, naissance.DateTri AS NaissanceDateTri, deces.DateTri  AS "
          "DecesDateTri FROM Individus indi LEFT JOIN Evenements naissance ON naissance.CodeID = "
          "indi.XrefMainEventNaissance LEFT JOIN Evenements deces ON deces.CodeID = indi.XrefMainEventDeces WHERE ( "
          "(indi.MainEventNaissanceTri <> naissance.DateTri  AND (naissanceDateTri != 0) ) OR "
          "(indi.MainEventDecesTri <> deces.DateTri  AND (decesDateTri != 0) ) ) ");
      while (rows.Next()) {
        Keys row{rows->GetColumnInt("IndividuCodeID"), kRepairNoDateTri, kRepairNoDateTri};
        if (rows->GetColumnInt("IndiNaissanceCode") != 0) {
          row.naissance = rows->GetColumnDouble("NaissanceDateTri");
          if (row.naissance == 0) row.naissance = kRepairNoDateTri;
        }
        if (rows->GetColumnInt("IndiDecesCode") != 0) {
          row.deces = rows->GetColumnDouble("DecesDateTri");
          if (row.deces == 0) row.deces = kRepairNoDateTri;
        }
        keys.push_back(row);
      }
    }
    int counter = 0;
    for (const Keys& row : keys) {
      Execute(
          "UPDATE Individus SET MainEventNaissanceTri = @naissanceDateTri, MainEventDecesTri = @decesDateTri WHERE "
          "CodeID = @individuCodeId",
          row.naissance, row.deces, row.codeId);
      if (++counter % 50 == 0)
        NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_DATE_TRI_INDIVIDU", counter, -1, 0, 0);
    }
  });
}

bool KLibRequeteRepair::RecomputeAgesAtDeath(KLibProgressCallback* progress) {
  return Guard([&] {
    std::vector<std::pair<int, double>> ages;
    {
      KLibRequeteRows rows = Select(
          "SELECT indi.CodeID AS IndividuCodeID, indi.MainEventNaissanceTri, indi.MainEventDecesTri, "
          "indi.AgeAuDecesTri FROM Individus indi WHERE (indi.MainEventNaissanceTri <> 100000000000.0 AND "
          "indi.MainEventDecesTri <> 100000000000.0 AND (indi.MainEventDecesTri - indi.MainEventNaissanceTri) <> "
          "indi.AgeAuDecesTri) OR ((indi.MainEventNaissanceTri = 100000000000.0 OR indi.MainEventDecesTri = "
          "100000000000.0) AND indi.AgeAuDecesTri <> 0.0) ");
      while (rows.Next()) {
        const double naissance = rows->GetColumnDouble("MainEventNaissanceTri");
        const double deces = rows->GetColumnDouble("MainEventDecesTri");
        const double age = naissance != kRepairNoDateTri && deces != kRepairNoDateTri ? deces - naissance : 0.0;
        ages.push_back({rows->GetColumnInt("IndividuCodeID"), age});
      }
    }
    int counter = 0;
    for (const auto& [codeId, age] : ages) {
      Execute("UPDATE Individus SET AgeAuDecesTri = @ageAuDecesTri WHERE CodeID = @individuCodeId", age, codeId);
      if (++counter % 50 == 0)
        NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_AGE_DECES_INDIVIDU", counter, -1, 0, 0);
    }
  });
}
