// KLibRequeteEvenement: the lookups by owner and type, the persons of an event, the title
// completion, the excluded types and the deletions by owner.

#include <algorithm>

#include "session/KLibComparisonForms.h"
#include "model/KLibEvenement.h"
#include "model/KLibLienIndividuEvenement.h"
#include "queries/KLibRequeteEvenement.h"
#include "queries/KLibRequeteLienIndividuEvenement.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteStatement.h"

void KLibRequeteEvenement::GetEvenementsOfIndividu(std::vector<int>& out, int xrefIndividu,
                                                   EKLibIndividuEvenements kind, bool avecPrivees) {
  out.clear();
  if (xrefIndividu <= 0) return;
  const std::string privateOwn = avecPrivees ? "" : " AND Private = 0";
  std::string own = "SELECT DISTINCT e.CodeId aCodeId, e.DateTri, (e.DateTri = 0.0) hasDate FROM Evenements e ";
  std::string ownCondition;
  bool withOwn = true;
  bool withLinked = false;
  bool withUnions = false;
  std::string order = " ORDER BY hasDate, e.DateTri";
  switch (kind) {
    case eIndividuEvenementsTous:
      withLinked = true;
      break;
    case eIndividuEvenementsIndividu:
      ownCondition = " AND EventType < 53";
      withLinked = true;
      break;
    case eIndividuEvenementsSecondaires:
      ownCondition = " AND EventType NOT IN (4,8,12,6) AND EventType < 53";
      withLinked = true;
      break;
    case eIndividuEvenementsPrincipaux:
      ownCondition = " AND EventType IN (4,8,12,6)";
      break;
    case eIndividuEvenementsPartages:
      withOwn = false;
      withLinked = true;
      order.clear();
      break;
    case eIndividuEvenementsFaits:
      own += "LEFT JOIN OrdreRubriquesPerso o ON e.EventType = o.TypeRubrique ";
      ownCondition = " AND EventType > 85";
      order = " ORDER BY o.Ordre, hasDate, e.DateTri, e.TriTitreUCD";
      break;
    case eIndividuEvenementsNonPartages:
      ownCondition = " AND EventType < 53 AND Shared = 0 ";
      break;
    case eIndividuEvenementsAvecUnions:
      withLinked = true;
      withUnions = true;
      break;
    default:
      break;
  }
  std::string sql;
  if (withOwn) sql = own + " WHERE e.XrefIndividuProprio = ?1" + privateOwn + ownCondition;
  if (withLinked) {
    if (!sql.empty()) sql += " UNION ";
    sql +=
        "SELECT DISTINCT e.CodeId aCodeId, e.DateTri, (e.DateTri = 0.0) FROM LienIndividuEvenement li "
        "INNER JOIN Evenements e ON li.XrefEvenement = e.CodeId AND +e.Shared = 1 AND li.XrefIndividuOrig = ?1";
    if (!avecPrivees) sql += " WHERE Private = 0 ";
    sql += " GROUP BY aCodeId";
  }
  if (withUnions) {
    sql +=
        " UNION SELECT DISTINCT e.CodeId aCodeId, e.DateTri, (e.DateTri = 0.0) hasDate FROM Evenements e "
        "INNER JOIN IndividusUnions iu ON iu.XrefUnion = e.XrefUnionProprio WHERE iu.XrefIndividu = ?1" +
        privateOwn;
  }
  sql += order;
  Guard([&] { AppendIds(out, sql, xrefIndividu); });
}

void KLibRequeteEvenement::GetEvenementsOfUnion(std::vector<int>& out, int xrefUnion, EKLibUnionEvenements kind,
                                                bool avecPrivees) {
  out.clear();
  if (xrefUnion <= 0) return;
  std::string sql =
      "SELECT DISTINCT e.CodeId aCodeId, e.DateTri, (e.DateTri = 0.0) hasDate FROM Evenements e "
      " WHERE e.XrefUnionProprio = ?1";
  if (!avecPrivees) sql += " AND Private = 0";
  if (kind == eUnionEvenementsMariage)
    sql += " AND EventType IN (59, 61 ,68, 69)";
  else if (kind == eUnionEvenementsAutres)
    sql += " AND EventType NOT IN (59, 61 ,68, 69)";
  sql += " ORDER BY hasDate, e.DateTri";
  Guard([&] { AppendIds(out, sql, xrefUnion); });
}

void KLibRequeteEvenement::GetEvenementsOfType(std::vector<int>& out, int xrefOwner, EKLibTypeEvenements type) {
  out.clear();
  const char* ownerColumn = KLibEvenementFields::IsUnionEvent(type) ? "e.XrefUnionProprio" : "e.XrefIndividuProprio";
  std::string sql = StringWithFormat(
      "SELECT e.CodeID, e.DateTri FROM Evenements e WHERE %s = ?1 AND e.EventType = ?2 AND +e.Shared = 0",
      ownerColumn);
  if (KLibEvenementFields::IsPartageable(type)) {
    sql +=
        " UNION SELECT e.CodeId, e.DateTri FROM LienIndividuEvenement li INNER JOIN Evenements e ON "
        "li.XrefEvenement = e.CodeId WHERE e.EventType = ?2 AND +e.Shared = 1 AND li.XrefIndividuOrig = ?1";
  }
  sql += " ORDER BY e.DateTri";
  Guard([&] { AppendIds(out, sql, xrefOwner, static_cast<int>(type)); });
}

int KLibRequeteEvenement::GetFirstEvenementOfType(int xrefOwner, EKLibTypeEvenements type) {
  std::vector<int> events;
  GetEvenementsOfType(events, xrefOwner, type);
  return events.empty() ? 0 : events.front();
}

void KLibRequeteEvenement::GetEvenementsOfTypeForProprietaires(std::vector<int>& out, const std::vector<int>& owners,
                                                               EKLibTypeEvenements type) {
  for (int owner : owners) {
    std::vector<int> events;
    GetEvenementsOfType(events, owner, type);
    out.insert(out.end(), events.begin(), events.end());
  }
}

void KLibRequeteEvenement::GetEvenementsIndiUnions(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  if (xrefIndividu <= 0) return;
  static const std::string kSql =
      "SELECT e.CodeID, (DateTri = 0.0) hasNoDate, DateTri FROM Evenements e WHERE e.XrefIndividuProprio = ? AND "
      "EventType < ? UNION SELECT e.CodeID, (DateTri = 0.0) hasNoDate, DateTri FROM Unions u INNER JOIN Evenements "
      "e ON e.XrefUnionProprio = u.CodeID WHERE u.XrefEpoux = ? UNION SELECT e.CodeID, (DateTri = 0.0) hasNoDate, "
      "DateTri FROM Unions u INNER JOIN Evenements e ON e.XrefUnionProprio = u.CodeID WHERE u.XrefEpouse = ? UNION "
      "SELECT e.CodeId, (DateTri = 0.0) hasNoDate, DateTri FROM LienIndividuEvenement ie INNER JOIN Evenements e ON "
      "ie.XrefEvenement = e.CodeId WHERE ie.XrefIndividuOrig = ? AND +e.Shared = 1  ORDER BY hasNoDate, DateTri";
  Guard([&] { AppendIds(out, kSql, xrefIndividu, 85, xrefIndividu, xrefIndividu, xrefIndividu); });
}

void KLibRequeteEvenement::GetEvenementsUnionsOfIndividu(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  if (xrefIndividu <= 0) return;
  static const std::string sql =
      " SELECT e.CodeID, (DateTri = 0.0) hasNoDate, DateTri FROM Unions u INNER JOIN Evenements e ON "
      "e.XrefUnionProprio = u.CodeID WHERE u.XrefEpoux = ?1 AND EventType != 59 AND EventType != 61 AND "
      "EventType != 68 UNION SELECT e.CodeID, (DateTri = 0.0) hasNoDate, DateTri FROM Unions u INNER JOIN "
      "Evenements e ON e.XrefUnionProprio = u.CodeID WHERE u.XrefEpouse = ?1 AND EventType != 59 AND EventType != "
      "61 AND EventType != 68 ORDER BY hasNoDate, DateTri";
  Guard([&] { AppendIds(out, sql, xrefIndividu); });
}

int KLibRequeteEvenement::GetMainEventSeparation(int xrefUnion) {
  return Guard(0, [&] {
    return QueryInt(
        "SELECT CodeID , (DateTri = 0.0) hasNoDate, DateTri FROM Evenements e WHERE e.XrefUnionProprio = ?1 AND "
        "EventType IN (54, 55, 65, 67) ORDER BY hasNoDate, DateTri LIMIT 1",
        xrefUnion);
  });
}

void KLibRequeteEvenement::GetIndividusOfEvenement(std::vector<int>& out, int codeId, int personToLeaveOut,
                                                   bool ordonnes) {
  out.clear();
  std::string sql =
      "SELECT DISTINCT XrefIndividuOrig FROM LienIndividuEvenement li INNER JOIN Evenements e ON li.XrefEvenement "
      "= e.CodeID ";
  if (ordonnes) sql += "INNER JOIN Individus i ON li.XrefIndividuOrig = i.CodeID ";
  sql += "WHERE XrefEvenement = ?1 AND +e.Shared = 1";
  if (personToLeaveOut > 0) sql += " AND XrefIndividuOrig != ?2";
  if (ordonnes) sql += " ORDER BY i.NomTri, i.PrenomsUCD";
  Guard([&] {
    if (personToLeaveOut > 0)
      AppendIds(out, sql, codeId, personToLeaveOut);
    else
      AppendIds(out, sql, codeId);
  });
}

void KLibRequeteEvenement::GetIndividusLiesOfEvenement(std::vector<int>& out, int codeId, int personToLeaveOut) {
  out.clear();
  std::string sql =
      "SELECT DISTINCT XrefIndividuOrig FROM LienIndividuEvenement li INNER JOIN Evenements e ON li.XrefEvenement "
      "= e.CodeID WHERE XrefEvenement = ?1 AND +e.Shared = 0";
  if (personToLeaveOut > 0) sql += " AND li.XrefIndividuOrig != ?2";
  Guard([&] {
    if (personToLeaveOut > 0)
      AppendIds(out, sql, codeId, personToLeaveOut);
    else
      AppendIds(out, sql, codeId);
  });
}

void KLibRequeteEvenement::GetLiensIndividus(std::vector<int>& out, int codeId) {
  out.clear();
  Guard([&] { AppendIds(out, "SELECT CodeId FROM LienIndividuEvenement WHERE XrefEvenement = ?1 ", codeId); });
}

void KLibRequeteEvenement::GetAllTitresStartingWith(std::vector<std::string>& out, const std::string& prefix) {
  out.clear();
  // The range of the comparison forms that begin with the prefix's form: from the form to the
  // form with its last byte raised (bytes 0xFF dropped first, as a carry).
  std::string lower = StrToUCD(prefix, ucdStandard);
  if (lower.empty()) return;
  std::string upper = lower;
  while (!upper.empty() && static_cast<unsigned char>(upper.back()) == 0xFF) upper.pop_back();
  if (upper.empty()) return;
  upper.back() = static_cast<char>(static_cast<unsigned char>(upper.back()) + 1);
  Guard([&] {
    KLibRequeteRows rows = Select(
        "SELECT Titre, lower(Titre) lowerTitre FROM Evenements WHERE TitreUCD != '' AND (TitreUCD >= ? AND "
        "TitreUCD < ?) GROUP BY lowerTitre ORDER BY TitreUCD",
        lower, upper);
    while (rows.Next()) out.push_back(rows->GetColumnString(0));
  });
}

void KLibRequeteEvenement::GetTypesEvenementsExclus(KLibSession* session, std::vector<EKLibTypeEvenements>& out) {
  out.clear();
  out.push_back(kEvtEMPL);
  out.push_back(kEvtHidden37);
  const bool afficherLDS = session != nullptr && session->GetPrefs() != nullptr &&
                           session->GetPrefs()->GetPreferenceBool(kPrefsAfficherLDS, false);
  if (afficherLDS) return;
  for (int type : EventTypesLDS()) out.push_back(static_cast<EKLibTypeEvenements>(type));
}

void KLibRequeteEvenement::DeleteEvenementsOfIndividu(int xrefIndividu) {
  std::vector<int> events;
  GetEvenementsOfIndividu(events, xrefIndividu, eIndividuEvenementsTous, true);
  KLibRequeteLienIndividuEvenement liens(mConnexion, mForwardException);
  for (int codeId : events) {
    KLibEvenement evenement(mConnexion, codeId);
    bool keep = false;
    if (evenement.GetShared()) {
      std::vector<int> links;
      liens.GetLiensOfEvenement(links, codeId, 0, false);
      for (int linkId : links) {
        KLibLienIndividuEvenement lien(mConnexion, linkId);
        if (lien.GetXrefIndividuOrig() != xrefIndividu) {
          keep = true;
          break;
        }
      }
    }
    // A failure was shown or forwarded by the error policy; the other events still go.
    if (!keep) static_cast<void>(Delete(codeId));
  }
}

bool KLibRequeteEvenement::DeleteEvenementsOfUnion(int xrefUnion) {
  return Guard([&] { Execute("DELETE FROM Evenements WHERE XrefUnionProprio = ?", xrefUnion); });
}
