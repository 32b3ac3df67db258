// KLibRequeteEvenement: the lists and menus of event types with the custom titles of the file,
// the shown-in-list flag of the titles, the completion of titles and causes, and the user's
// order of the fact types (table OrdreRubriquesPerso).
//
// Every value typed by the user is bound; LIKE patterns escape the wildcards typed.

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "database/KLibConnection.h"
#include "session/KLibComparisonForms.h"
#include "database/KLibEvenementTypes.h"
#include "queries/KLibRequeteEvenement.h"
#include "session/KLibLog.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibSession.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The menu range of a category; false for a category that has none.
bool RequeteEvtTypesRange(int category, int& first, int& last) {
  switch (category) {
    case 1:
    case 2:
    case 3:
      first = 0;
      last = 41;
      return true;
    case 4:
    case 5:
    case 6:
      first = 54;
      last = 70;
      return true;
    case 8:
      first = 86;
      last = 99;
      return true;
    default:
      return false;
  }
}

// The major types of the category's side, in their fixed order (none for facts).
std::vector<int> RequeteEvtTypesMajors(int category) {
  if (category >= 1 && category <= 3) return {4, 8, 12, 6};
  if (category >= 4 && category <= 6) return {59, 61, 68, 69};
  return {};
}

bool RequeteEvtTypesIsMajor(int type) { return !KLibEvenementFields::IsPartageableType(static_cast<EKLibTypeEvenements>(type)); }

bool RequeteEvtTypesExcluded(const std::vector<EKLibTypeEvenements>& excluded, int type) {
  return std::find(excluded.begin(), excluded.end(), type) != excluded.end();
}

bool RequeteEvtTypesAfficherLDS(KLibSession* session) {
  return session != nullptr && session->GetPrefs() != nullptr &&
         session->GetPrefs()->GetPreferenceBool(kPrefsAfficherLDS, false);
}

// The sort text of a type: the comparison form of its label.
std::string RequeteEvtTypesTri(KLibSession* session, int type) {
  return StrToUCD(StrTypeEvenement(session, type, false), ucdStandard);
}

std::string RequeteEvtTypesJoin(const std::vector<int>& codes) {
  std::string text;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(codes[i]);
  }
  return text;
}

// The shown flag of the events of one type and title.
const char kRequeteEvtTypesShowSql[] = "UPDATE Evenements SET ShowInTypesList = ? WHERE EventType = ? AND Titre = ?";

}  // namespace

void TousTypesEvenementsId(KLibSession* session, std::vector<EKLibTypeEvenements>& types, int category) {
  int first = 0;
  int last = 0;
  if (!RequeteEvtTypesRange(category, first, last)) {
    KLIB_LOG(3, "KLibRequeteEvenement", "Cette catégorie d'événements n'est pas gérée par cette méthode");
    return;
  }
  std::vector<EKLibTypeEvenements> excluded;
  KLibRequeteEvenement::GetTypesEvenementsExclus(session, excluded);
  std::map<std::string, int> byLabel;
  for (int type = first; type <= last; ++type) {
    if (RequeteEvtTypesExcluded(excluded, type)) continue;
    byLabel.emplace(StrUCD(StrTypeEvenement(session, type, false)), type);
  }
  for (const auto& [label, type] : byLabel) {
    const bool major = RequeteEvtTypesIsMajor(type);
    if ((category == 2 || category == 5) && major) continue;
    if ((category == 3 || category == 6) && !major) continue;
    types.push_back(static_cast<EKLibTypeEvenements>(type));
  }
}

void KLibRequeteEvenement::GetTitresPersonnalises(KLibDatabaseFiler* connexion, KLibEventMenuItems& entries,
                                                  int category, bool onlyShown) {
  entries.clear();
  int first = 0;
  int last = 0;
  if (connexion == nullptr || !RequeteEvtTypesRange(category, first, last)) return;
  std::string sql = "SELECT EventType, Titre, lower(Titre) lowerTitre, ShowInTypesList, TriTitreUCD FROM Evenements";
  sql += " WHERE EventType BETWEEN " + std::to_string(first) + " AND " + std::to_string(last);
  const std::vector<int> majors = RequeteEvtTypesMajors(category);
  if (category == 2 || category == 5) sql += " AND EventType NOT IN (" + RequeteEvtTypesJoin(majors) + ")";
  if (category == 3 || category == 6) sql += " AND EventType IN (" + RequeteEvtTypesJoin(majors) + ")";
  if (onlyShown) sql += " AND ShowInTypesList = 1";
  if (!RequeteEvtTypesAfficherLDS(KLibConnectionOf(connexion)->GetSession()))
    sql += " AND EventType NOT IN (" + RequeteEvtTypesJoin(EventTypesLDS()) + ")";
  sql += " GROUP BY lowerTitre, EventType, ShowInTypesList ORDER BY TriTypeUCD, TriTitreUCD";
  // A query of its own without the rethrow flag: a failure is logged whatever the caller's flag.
  KLibRequeteEvenement requete(connexion, false);
  requete.Guard([&] {
    KLibRequeteRows rows = requete.Select(sql);
    while (rows.Next()) {
      auto entry = std::make_shared<KLibEventMenuItemObject>();
      entry->SetEventType(static_cast<EKLibTypeEvenements>(rows->GetColumnInt(0)));
      entry->SetSurcharge(rows->GetColumnString(1));
      entry->SetShowInList(rows->GetColumnBool(3));
      entry->SetTriUCD(rows->GetColumnString(4));
      entries.push_back(entry);
    }
  });
}

void KLibRequeteEvenement::GetTypesEvenements(KLibDatabaseFiler* connexion, int category, bool onlyShown,
                                              KLibEventMenu& inUse, KLibEventMenu& others, bool& ajoutes) {
  inUse.clear();
  others.clear();
  if (connexion == nullptr) return;
  KLibSession* session = KLibConnectionOf(connexion)->GetSession();
  if (category != 8) {
    KLibEventMenuItems titres;
    if (category == 1 || category == 3) GetTitresPersonnalises(connexion, titres, 3, false);
    if (category == 4 || category == 6) GetTitresPersonnalises(connexion, titres, 6, false);
    if (category == 1 || category == 3 || category == 4 || category == 6) {
      for (int major : RequeteEvtTypesMajors(category)) {
        auto main = std::make_shared<KLibEventMenuItemObject>();
        main->SetEventType(static_cast<EKLibTypeEvenements>(major));
        main->SetTriUCD(RequeteEvtTypesTri(session, major));
        main->SetIsMainType(true);
        KLibEventMenuGroup group(static_cast<EKLibTypeEvenements>(major), {main});
        for (const auto& titre : titres)
          if (titre->GetEventType() == major && !titre->GetSurcharge().empty()) group.second.push_back(titre);
        inUse.push_back(group);
      }
    }
    if (category == 3 || category == 6) return;
  }
  int sub = 0;
  if (category == 1 || category == 2) sub = 2;
  else if (category == 4 || category == 5) sub = 5;
  else if (category == 8) sub = 8;
  const size_t before = inUse.size();
  if (sub != 0) {
    KLibEventMenuItems titres;
    GetTitresPersonnalises(connexion, titres, sub, onlyShown);
    AjouteTypesUtilises(session, inUse, titres, onlyShown);
  }
  ajoutes = inUse.size() > before;

  int first = 0;
  int last = 0;
  if (!RequeteEvtTypesRange(category, first, last)) return;
  std::vector<EKLibTypeEvenements> excluded;
  GetTypesEvenementsExclus(session, excluded);
  std::set<int> used;
  for (const auto& group : inUse) used.insert(group.first);
  std::vector<int> unused;
  for (int type = first; type <= last; ++type) {
    if (RequeteEvtTypesExcluded(excluded, type) || type == 101 || RequeteEvtTypesIsMajor(type)) continue;
    if (used.count(type) == 0) unused.push_back(type);
  }
  GetTypesNonUtilises(session, others, unused);
}

void KLibRequeteEvenement::AjouteTypesUtilises(KLibSession* session, KLibEventMenu& groups,
                                               const KLibEventMenuItems& entries, bool onlyShown) {
  std::set<int> types;
  std::vector<KLibEventMenuItemObject> representatives;
  for (const auto& group : groups) {
    types.insert(group.first);
    if (!group.second.empty() && group.second.front()) {
      representatives.push_back(*group.second.front());
    } else {
      KLibEventMenuItemObject representative;
      representative.SetEventType(group.first);
      representative.SetTriUCD(RequeteEvtTypesTri(session, group.first));
      representatives.push_back(representative);
    }
  }
  KLibEventMenu work = groups;
  for (const auto& entry : entries) {
    if (!entry || types.count(entry->GetEventType()) != 0) continue;
    const EKLibTypeEvenements type = entry->GetEventType();
    entry->SetTriUCD(RequeteEvtTypesTri(session, type));
    types.insert(type);
    representatives.push_back(*entry);
    std::shared_ptr<KLibEventMenuItemObject> firstLine;
    if (entry->GetSurcharge().empty()) {
      firstLine = std::make_shared<KLibEventMenuItemObject>(*entry);
    } else {
      for (const auto& other : entries) {
        if (other && other->GetEventType() == type && other->GetSurcharge().empty()) {
          firstLine = other;
          break;
        }
      }
      if (!firstLine && onlyShown) {
        firstLine = std::make_shared<KLibEventMenuItemObject>(*entry);
        firstLine->SetSurcharge("");
      }
    }
    KLibEventMenuGroup group(type, {});
    if (firstLine) group.second.push_back(firstLine);
    work.push_back(group);
  }
  for (const auto& entry : entries) {
    if (!entry || entry->GetSurcharge().empty()) continue;
    for (auto& group : work) {
      if (group.first == entry->GetEventType()) {
        group.second.push_back(entry);
        break;
      }
    }
  }
  std::vector<size_t> order(work.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return representatives[a] < representatives[b]; });
  groups.clear();
  for (size_t index : order) groups.push_back(work[index]);
}

void KLibRequeteEvenement::GetTypesNonUtilises(KLibSession* session, KLibEventMenu& groups,
                                               const std::vector<int>& types) {
  std::map<std::string, int> byLabel;
  for (int type : types) byLabel.emplace(RequeteEvtTypesTri(session, type), type);
  groups.clear();
  for (const auto& [label, type] : byLabel) {
    auto entry = std::make_shared<KLibEventMenuItemObject>();
    entry->SetEventType(static_cast<EKLibTypeEvenements>(type));
    entry->SetTriUCD(label);
    groups.emplace_back(static_cast<EKLibTypeEvenements>(type), KLibEventMenuItems{entry});
  }
}

bool KLibRequeteEvenement::SetShowInTypesList(bool show, int type, const std::string& titre) {
  return Guard([&] { Execute(kRequeteEvtTypesShowSql, show, type, titre); });
}

bool KLibRequeteEvenement::SaveShowInTypesList(const KLibEventMenuItems& entries) {
  return GuardTransaction([&] {
    for (const auto& entry : entries) {
      if (!entry) continue;
      Execute(kRequeteEvtTypesShowSql, entry->GetShowInList(), entry->GetEventType(), entry->GetSurcharge());
    }
  });
}

bool KLibRequeteEvenement::GetShowInTypesList(int type, const std::string& titreUCD) {
  return Guard(true, [&] {
    KLibRequeteRows rows =
        Select("SELECT ShowInTypesList FROM Evenements WHERE EventType = ? AND TitreUCD = ? LIMIT 1", type, titreUCD);
    return rows.Next() ? rows->GetColumnBool(0) : true;
  });
}

void KLibRequeteEvenement::GetTitresOfType(std::vector<std::string>& out, int type) {
  out.clear();
  Guard([&] {
    KLibRequeteRows rows =
        Select("SELECT DISTINCT Titre FROM Evenements WHERE EventType = ? AND Titre != '' ORDER BY TriTitreUCD", type);
    while (rows.Next()) out.push_back(rows->GetColumnString(0));
  });
}

std::string KLibRequeteEvenement::StrTypeEtTitres(int type, bool enLigne) {
  std::vector<std::string> titres;
  GetTitresOfType(titres, type);
  if (titres.empty() && !enLigne) return "";
  std::string text = StrTypeEvenement(GetSession(), type, true);
  if (titres.empty()) return text;
  if (enLigne) {
    text += " (";
    for (size_t i = 0; i < titres.size(); ++i) text += (i > 0 ? " - " : "") + titres[i];
    text += ")";
  } else {
    for (const auto& titre : titres) text += "\n- " + titre;
  }
  return text;
}

void KLibRequeteEvenement::GetFieldValuesStartingWith(std::vector<std::string>& out, const std::string& text,
                                                      int fieldCode, bool facts, int type, int limit) {
  out.clear();
  if (fieldCode != 1540) return;
  std::string typeClause;
  if (type == 101)
    typeClause = facts ? "AND EventType > 85" : "AND EventType < 84";
  else
    typeClause = "AND EventType = " + std::to_string(type);
  const std::string limitClause = limit > 0 ? "LIMIT " + std::to_string(limit) : std::string();
  const auto pattern = StrLikeKeyPattern(StrToUCD(text, ucdStandard), 1);
  if (!pattern) return;
  Guard([&] {
    KLibRequeteRows rows =
        Select("SELECT DISTINCT Cause FROM Evenements WHERE CauseUCD LIKE ? ESCAPE '\\' " + typeClause +
                   " ORDER BY CauseUCD " + limitClause,
               *pattern);
    while (rows.Next()) out.push_back(rows->GetColumnString(0));
  });
}

void KLibRequeteEvenement::GetTitresStartingWith(std::vector<std::string>& ofType, std::vector<std::string>& others,
                                                 const std::string& text, int type, int limit) {
  ofType.clear();
  others.clear();
  const auto pattern = StrLikeKeyPattern(StrToUCD(text, ucdStandard), 1);
  if (!pattern) return;
  const std::string common = "SELECT DISTINCT Titre FROM Evenements WHERE TitreUCD LIKE ?1 ESCAPE '\\' ";
  Guard([&] {
    if (type >= 0) {
      KLibRequeteRows rows = Select(common + " AND EventType = ?2 ORDER BY TriTypeUCD" +
                                        (limit > 0 ? " LIMIT " + std::to_string(limit) : std::string()),
                                    *pattern, type);
      while (rows.Next()) ofType.push_back(rows->GetColumnString(0));
    }
    std::string sql = common;
    if (type > 0) sql += " AND EventType != ?2";
    sql += " ORDER BY TriTypeUCD";
    if (limit > 0) {
      const int left = limit - static_cast<int>(ofType.size()) - 1;
      if (left <= 0) return;
      sql += " LIMIT " + std::to_string(left);
    }
    KLibRequeteRows rows = type > 0 ? Select(sql, *pattern, type) : Select(sql, *pattern);
    while (rows.Next()) others.push_back(rows->GetColumnString(0));
  });
}

void KLibRequeteEvenement::GetOrdreRubriques(std::vector<EKLibTypeEvenements>& out) {
  out.clear();
  const bool read = Guard([&] {
    KLibRequeteRows rows = Select("SELECT TypeRubrique FROM OrdreRubriquesPerso ORDER BY Ordre");
    while (rows.Next()) out.push_back(static_cast<EKLibTypeEvenements>(rows->GetColumnInt(0)));
  });
  if (!read) return;
  for (int type = 86; type <= 99; ++type)
    if (std::find(out.begin(), out.end(), type) == out.end()) out.push_back(static_cast<EKLibTypeEvenements>(type));
}

bool KLibRequeteEvenement::SetOrdreRubriques(const std::vector<EKLibTypeEvenements>& ordre) {
  return GuardTransaction([&] {
    Execute("DELETE FROM OrdreRubriquesPerso");
    for (size_t k = 0; k < ordre.size(); ++k)
      Execute("INSERT INTO OrdreRubriquesPerso (Ordre, TypeRubrique) VALUES (?, ?)", static_cast<int>(k), ordre[k]);
  });
}
