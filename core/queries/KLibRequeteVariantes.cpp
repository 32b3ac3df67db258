#include "queries/KLibRequeteVariantes.h"

#include "session/KLibStringCase.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

KLibRequeteVariantes::KLibRequeteVariantes(KLibDatabaseFiler* connexion, bool forwardException, const char* table,
                                           const char* groupColumn, const char* ucdColumn, TypeUCD normalisation)
    : KLibRequete(connexion, forwardException),
      mTable(std::string("\"") + table + "\""),
      mGroupColumn(std::string("\"") + groupColumn + "\""),
      mUcdColumn(std::string("\"") + ucdColumn + "\""),
      mNormalisation(normalisation) {}

std::string KLibRequeteVariantes::Sql(const std::string& pattern) const {
  std::string sql;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
      const char key = pattern[i + 1];
      sql += key == 'T' ? mTable : key == 'G' ? mGroupColumn : mUcdColumn;
      i += 2;
    } else {
      sql += pattern[i];
    }
  }
  return sql;
}

void KLibRequeteVariantes::ReadIds(const std::string& pattern, std::vector<int>& ids) {
  ids.clear();
  Guard([&] { AppendIds(ids, Sql(pattern)); });
}

void KLibRequeteVariantes::GetVariantesPrincipales(std::vector<int>& ids) {
  ReadIds("SELECT CodeID FROM {T} WHERE {G} = CodeID", ids);
}

void KLibRequeteVariantes::GetNonVariantesPrincipales(std::vector<int>& ids) {
  ReadIds("SELECT CodeID FROM {T} WHERE {G} <> CodeID OR {G} IS NULL", ids);
}

void KLibRequeteVariantes::GetVariantesSecondaires(std::vector<int>& ids) {
  ReadIds("SELECT CodeID FROM {T} WHERE {G} != CodeID AND {G} NOT NULL", ids);
}

void KLibRequeteVariantes::GetVariantes(std::vector<int>& out, int headId) {
  Guard([&] { AppendIds(out, Sql("SELECT CodeID FROM {T} WHERE {G} = ? ORDER BY {U}"), headId); });
}

void KLibRequeteVariantes::RechercheNoVariante(std::vector<int>& out, int excludedId, const std::string& text) {
  out.clear();
  const auto pattern = StrLikeKeyPattern(StrToUCD(text, mNormalisation), 0);
  if (!pattern) return;
  Guard([&] {
    AppendIds(out,
              Sql("SELECT CodeID FROM {T} WHERE {G} IS NULL AND CodeID <> ? AND {U} LIKE ? ESCAPE '\\' ORDER BY {U}"),
              excludedId, *pattern);
  });
}

void KLibRequeteVariantes::AddVariante(int codeId, int headId) {
  Guard([&] { Execute(Sql("UPDATE {T} SET {G} = ? WHERE CodeID = ?"), headId != 0 ? headId : codeId, codeId); });
}

void KLibRequeteVariantes::RemoveVariante(int codeId, int headId) {
  std::vector<int> group;
  GetVariantes(group, headId);
  if (group.size() <= 2) {
    RemoveGroupVariantes(headId);
    return;
  }
  Guard([&] {
    if (codeId == headId) {
      // The head leaves a group of three or more: the first of the others by search form
      // heads those that remain, so that no member points at a row outside its group.
      int newHead = 0;
      for (int id : group) {
        if (id != headId) {
          newHead = id;
          break;
        }
      }
      Execute(Sql("UPDATE {T} SET {G} = ? WHERE {G} = ? AND CodeID <> ?"), newHead, headId, headId);
    }
    Execute(Sql("UPDATE {T} SET {G} = NULL WHERE CodeID = ?"), codeId);
  });
}

void KLibRequeteVariantes::RemoveGroupVariantes(int headId) {
  Guard([&] { Execute(Sql("UPDATE {T} SET {G} = NULL WHERE {G} = ?"), headId); });
}

void KLibRequeteVariantes::RemoveAllVariantes() {
  Guard([&] { Execute(Sql("UPDATE {T} SET {G} = NULL")); });
}

void KLibRequeteVariantes::SelectVariantePrincipale(int oldHeadId, int newHeadId) {
  Guard([&] {
    Execute(Sql("UPDATE {T} SET {G} = ?, DateModification = datetime('now') WHERE {G} = ?"), newHeadId, oldHeadId);
  });
}

void KLibRequeteVariantes::DissolveGroupOf(int codeId) {
  int count = 0;
  int head = 0;
  {
    KLibRequeteRows rows =
        Select(Sql("SELECT COUNT(), {G} FROM {T} WHERE {G} IN (SELECT {G} from {T} WHERE CodeID = ?)"), codeId);
    if (rows.Next()) {
      count = rows->GetColumnInt(0);
      head = rows->GetColumnInt(1);
    }
  }
  if (head > 0 && (head == codeId || count == 2)) Execute(Sql("UPDATE {T} SET {G} = NULL WHERE {G} = ?"), head);
}

std::string KLibRequeteVariantes::UsagesOrderBy(EKLibTriUtilisations sortCode, bool ascending) {
  const std::string direction = ascending ? " ASC" : " DESC";
  switch (sortCode) {
    case eTriUtilisationsNom:
      return "Individus.NomTri" + direction + " , Individus.PrenomsUCD" + direction;
    case eTriUtilisationsNaissance:
      return "Individus.MainEventNaissanceTri" + direction;
    case eTriUtilisationsDeces:
      return "Individus.MainEventDecesTri" + direction;
    default:
      return "Individus.NomTri, Individus.PrenomsUCD";
  }
}

bool KLibRequeteVariantes::NextWrittenLike(KLibRequeteRows& rows, const std::string& text) {
  const std::string upper = StrToUpperUTF8(text);
  while (rows.Next())
    if (StrToUpperUTF8(rows->GetColumnString(1)) == upper) return true;
  return false;
}
