// Event lookups of a person: main birth and death, first and last dates, the events shown on
// the person's sheet, record-research marks, roles, and the persons who have an event at a
// place.

#include <cstdio>
#include <string>
#include <vector>

#include "session/KLibComparisonForms.h"
#include "model/KLibIndividu.h"
#include "model/KLibIndividuEnums.h"
#include "model/KLibLienIndividuEvenement.h"
#include "model/KLibVectorOrder.h"
#include "queries/KLibRequeteIndividu.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The person's own events, its unions' events and the events it is linked to, dated only.
const char* const kRequeteIndividuDatesSql =
    "SELECT CodeID, DateTri AS dateTri FROM Evenements WHERE XrefIndividuProprio = ?1 AND DateTri != 0.0 "
    "UNION SELECT e.CodeID, e.DateTri FROM Evenements e INNER JOIN IndividusUnions iu ON e.XrefUnionProprio = "
    "iu.XrefUnion WHERE iu.XrefIndividu = ?1 AND e.DateTri != 0.0 "
    "UNION SELECT e.CodeID, e.DateTri FROM Evenements e INNER JOIN LienIndividuEvenement l ON l.XrefEvenement = "
    "e.CodeID WHERE l.XrefIndividuOrig = ?1 AND e.DateTri != 0.0";

// The main birth and death of the person whose CodeID the text owner names (a parameter, or a
// column of the row being updated): its own birth (else christening), dated ones first, then
// birth before christening, then the earlier date; its own death (else burial), dated ones
// first, then death before burial. The lookups of one person and the update of many read the
// same rule, so that both choose alike (ties included: the same plan meets them in the same
// order).
std::string RequeteIndividuMainNaissanceSql(const std::string& owner) {
  return "SELECT CodeID FROM Evenements e WHERE e.XrefIndividuProprio = " + owner +
         " AND EventType IN (4,8) ORDER BY (DateTri = 0.0), EventType, DateTri LIMIT 1";
}
std::string RequeteIndividuMainDecesSql(const std::string& owner) {
  return "SELECT CodeID FROM Evenements e WHERE e.XrefIndividuProprio = " + owner +
         " AND EventType IN (12,6) ORDER BY (DateTri = 0.0), EventType DESC LIMIT 1";
}

// The DateTri (column 1) of the first row of a query of kRequeteIndividuDatesSql;
// kIndividuDateTriAbsente without a row.
double RequeteIndividuDateTriOf(KLibRequeteRows rows) {
  return rows.Next() ? rows->GetColumnDouble(1) : kIndividuDateTriAbsente;
}

}  // namespace

int KLibRequeteIndividu::FindMainEventNaissance(int xrefIndividu) {
  static const std::string sql = RequeteIndividuMainNaissanceSql("?");
  return Guard(0, [&] { return QueryInt(sql, xrefIndividu); });
}

int KLibRequeteIndividu::FindMainEventDeces(int xrefIndividu) {
  static const std::string sql = RequeteIndividuMainDecesSql("?");
  return Guard(0, [&] { return QueryInt(sql, xrefIndividu); });
}

bool KLibRequeteIndividu::SetMainEventsOf(const std::vector<int>& xrefIndividus) {
  if (xrefIndividus.empty()) return true;
  // A person without a candidate keeps its columns, as SetXrefMainEvents with 0 does; persons
  // without any birth or death event are not written at all.
  static const std::string sql =
      "UPDATE Individus SET XrefMainEventNaissance = coalesce( ( " +
      RequeteIndividuMainNaissanceSql("Individus.CodeID") +
      " ), XrefMainEventNaissance ), XrefMainEventDeces = coalesce( ( " +
      RequeteIndividuMainDecesSql("Individus.CodeID") +
      " ), XrefMainEventDeces ) WHERE CodeID " + kSqlInIdList +
      " AND EXISTS ( SELECT 1 FROM Evenements c WHERE c.XrefIndividuProprio = Individus.CodeID AND c.EventType IN "
      "(4,8,12,6) )";
  return Guard([&] { Execute(sql, KLibIdList{xrefIndividus}); });
}

double KLibRequeteIndividu::GetFirstDateTri(int xrefIndividu) {
  static const std::string sql = std::string(kRequeteIndividuDatesSql) + " ORDER BY dateTri ASC LIMIT 1";
  return Guard(kIndividuDateTriAbsente, [&] { return RequeteIndividuDateTriOf(Select(sql, xrefIndividu)); });
}

double KLibRequeteIndividu::GetLastDateTri(int xrefIndividu) {
  static const std::string sql = std::string(kRequeteIndividuDatesSql) + " ORDER BY dateTri DESC LIMIT 1";
  return Guard(kIndividuDateTriAbsente, [&] { return RequeteIndividuDateTriOf(Select(sql, xrefIndividu)); });
}

void KLibRequeteIndividu::GetIndividusParLieu(std::vector<int>& out, const std::string& column,
                                              const std::string& text) {
  out.clear();
  // Only the five place columns are accepted: the name goes into the statement.
  static const char* const kColonnes[] = {"Ville", "CodeLieu", "Departement", "Region", "Pays"};
  std::string colonne;
  for (const char* candidate : kColonnes)
    if (column == candidate) colonne = std::string(candidate) + "UCD";
  if (colonne.empty()) return;
  const auto pattern = StrLikeKeyPattern(StrToUCD(text, column == "CodeLieu" ? ucdCodeLieu : ucdLieu), 1);
  if (!pattern) return;
  Guard([&] {
    AppendIds(out,
              "SELECT e.XrefIndividuProprio AS idIndi FROM Evenements e LEFT JOIN Lieux l ON l.CodeID = e.XrefLieu "
              "WHERE e.EventType IN (4,8,12,6) AND l." +
                  colonne +
                  " LIKE ?1 ESCAPE '\\' UNION SELECT iu.XrefIndividu AS idIndi FROM Evenements e INNER JOIN Lieux l "
                  "ON l.CodeID = e.XrefLieu INNER JOIN IndividusUnions iu ON iu.XrefUnion = e.XrefUnionProprio WHERE "
                  "e.EventType IN (59,61,68,69) AND l." +
                  colonne + " LIKE ?1 ESCAPE '\\' ORDER BY idIndi",
              *pattern);
  });
}

bool KLibRequeteIndividu::HasRechercheActe(int xrefIndividu) {
  static const char* const kRequetes[] = {
      "SELECT e.CodeId FROM Individus i INNER JOIN Evenements e ON e.XrefIndividuProprio = i.CodeID WHERE i.CodeID "
      "= ?1 AND (e.RechercheActe = ?2 OR e.RechercheActe = ?3) LIMIT 1",
      "SELECT e.CodeId FROM LienIndividuEvenement l INNER JOIN Evenements e ON e.CodeID = l.XrefEvenement WHERE "
      "l.XrefIndividuOrig = ?1 AND e.Shared = 1 AND (e.RechercheActe = ?2 OR e.RechercheActe = ?3) LIMIT 1",
      "SELECT e.CodeId FROM IndividusUnions iu INNER JOIN Evenements e ON e.XrefUnionProprio = iu.XrefUnion WHERE "
      "iu.XrefIndividu = ?1 AND (e.RechercheActe = ?2 OR e.RechercheActe = ?3) LIMIT 1"};
  return Guard(false, [&] {
    for (const char* sql : kRequetes)
      if (Select(sql, xrefIndividu, 1, 3).Next()) return true;
    return false;
  });
}

std::string KLibRequeteIndividu::GetRoleDansEvenement(int xrefIndividu, int xrefEvenement) {
  const int lien = Guard(0, [&] {
    return QueryInt("SELECT CodeID FROM LienIndividuEvenement WHERE XrefIndividuOrig = ? AND XrefEvenement = ? LIMIT 1",
                    xrefIndividu, xrefEvenement);
  });
  if (lien == 0) return std::string();
  KLibLienIndividuEvenement record(mConnexion, lien);
  return record.StrTypeLien();
}

bool KLibRequeteIndividu::SetXrefMainEventNaissance(int xrefIndividu, int xrefEvenement) {
  return SetXrefMainEvents(xrefIndividu, xrefEvenement, 0);
}

bool KLibRequeteIndividu::SetXrefMainEventDeces(int xrefIndividu, int xrefEvenement) {
  return SetXrefMainEvents(xrefIndividu, 0, xrefEvenement);
}

bool KLibRequeteIndividu::SetXrefMainEvents(int xrefIndividu, int xrefNaissance, int xrefDeces) {
  if (xrefIndividu == 0 || (xrefNaissance == 0 && xrefDeces == 0)) return true;
  return Guard([&] {
    Execute(
        "UPDATE Individus SET XrefMainEventNaissance = CASE WHEN ?1 = 0 THEN XrefMainEventNaissance ELSE ?1 END, "
        "XrefMainEventDeces = CASE WHEN ?2 = 0 THEN XrefMainEventDeces ELSE ?2 END WHERE CodeID = ?3",
        xrefNaissance, xrefDeces, xrefIndividu);
  });
}

void KLibRequeteIndividu::GetEvenementsIndividu(std::vector<int>& out, int xrefIndividu, bool allTypes,
                                                bool familyEvents, bool estimatedLifeSpan) {
  if (xrefIndividu == 0) return;
  KLibIndividu person(mConnexion, xrefIndividu);
  const std::string p = std::to_string(xrefIndividu);
  const std::string columns = "SELECT CodeID, (DateTri = 0.0) hasDate, DateTri FROM Evenements ";
  const std::string joinedColumns = "SELECT e.CodeID, (e.DateTri = 0.0) hasDate, e.DateTri FROM Evenements e ";
  // 1. Own events, then the shared events the person is linked to.
  std::string sql = columns + "WHERE XrefIndividuProprio = " + p + " AND EventType < 85";
  if (!allTypes) sql += " AND EventType IN (4,8,12,6)";
  sql += " UNION " + joinedColumns +
         "INNER JOIN LienIndividuEvenement l ON l.XrefEvenement = e.CodeID WHERE e.Shared = 1 AND "
         "l.XrefIndividuOrig = " +
         p;
  // 2. The events of the person's unions.
  sql += " UNION " + joinedColumns + "INNER JOIN IndividusUnions iu ON iu.XrefUnion = e.XrefUnionProprio WHERE " +
         "iu.XrefIndividu = " + p;
  if (!allTypes) sql += " AND e.EventType IN (59,61,68,69)";
  // 3. The close family during the person's life.
  if (familyEvents) {
    sql += " UNION " + joinedColumns +
           "INNER JOIN LienIndividuEvenement l ON l.XrefEvenement = e.CodeID WHERE l.XrefIndividuOrig = " + p +
           " AND e.EventType < 85";
    const double debut = estimatedLifeSpan ? person.GetDateNaissanceEstimeeTri() : person.GetDateNaissanceTri();
    const double fin = estimatedLifeSpan ? person.GetDateDecesEstimeeTri() : person.GetDateDecesTri();
    if (debut != kIndividuDateTriAbsente && fin != kIndividuDateTriAbsente && debut != fin) {
      const std::string span = " AND DateTri >= " + std::to_string(debut) + " AND DateTri <= " + std::to_string(fin);
      const auto mainEventsOf = [&](int relative) {
        return " UNION " + columns + "WHERE XrefIndividuProprio = " + std::to_string(relative) +
               " AND EventType IN (4,8,12,6)" + span;
      };
      std::vector<int> relatives;
      if (person.GetXrefPere() > 0) relatives.push_back(person.GetXrefPere());
      if (person.GetXrefMere() > 0) relatives.push_back(person.GetXrefMere());
      std::vector<int> conjoints;
      person.GetXrefConjoints(conjoints);
      relatives.insert(relatives.end(), conjoints.begin(), conjoints.end());
      std::vector<int> freres;
      GetFreresSoeurs(freres, xrefIndividu, person.GetXrefPere(), person.GetXrefMere(), true);
      relatives.insert(relatives.end(), freres.begin(), freres.end());
      for (int relative : relatives) sql += mainEventsOf(relative);

      std::vector<std::shared_ptr<KLibIndividu>> enfants;
      person.GetEnfants(enfants, true);
      for (const std::shared_ptr<KLibIndividu>& enfant : enfants) {
        sql += mainEventsOf(enfant->GetCodeId());
        std::vector<int> unions;
        enfant->GetUnionsIds(unions, true, false, false);
        for (int xrefUnion : unions) {
          // The union's one main event within the span: a marriage first, then a religious
          // marriage, the main union event, the marriage contract; the earliest of a kind.
          // A union whose event cannot be read is passed over: the list is made without it.
          Guard([&] {
            KLibRequeteRows rows = Select(
                "SELECT CodeID, (DateTri = 0.0) hasDate, DateTri, (EventType != 61) isMar, (EventType != 68) "
                "isMarReli, (EventType != 69) isMain FROM Evenements WHERE XrefUnionProprio = ? AND EventType IN "
                "(59,61,68,69) AND DateTri >= ? AND DateTri <= ? ORDER BY hasDate, isMar, isMarReli, isMain, DateTri "
                "LIMIT 1",
                xrefUnion, debut, fin);
            if (rows.Next()) sql += " UNION " + columns + "WHERE CodeID = " + std::to_string(rows->GetColumnInt(0));
          });
        }
      }
    }
  }
  sql += " ORDER BY hasDate, DateTri";

  // The text holds the ids of the person and its kin: it is run once, not kept.
  std::vector<int> naturel;
  if (!Guard([&] { AppendIds(naturel, KLibUncachedSql{sql}); })) return;
  // 5. The person's own and union events in the order the person shows them.
  std::vector<int> ordre;
  person.GetEvenementsPersonneEtUnions(ordre, false);
  SortVectorByReference(out, naturel, ordre);
}
