#include "queries/KLibRequeteVariantes.h"

#include "database/KLibDatabaseFiler.h"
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

void KLibRequeteVariantes::Run(SQLiteStatement& statement) {
  while (statement.FetchRow()) {
  }
  statement.Finalize();
}

void KLibRequeteVariantes::ReadIds(const std::string& pattern, std::vector<int>& ids) {
  ids.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(Sql(pattern));
    while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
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
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(Sql("SELECT CodeID FROM {T} WHERE {G} = ? ORDER BY {U}"));
    statement.BindInt(1, headId);
    while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteVariantes::RechercheNoVariante(std::vector<int>& out, int excludedId, const std::string& text) {
  out.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(Sql("SELECT CodeID FROM {T} WHERE {G} IS NULL AND CodeID <> ? AND {U} LIKE ? ESCAPE '\\' ORDER BY {U}"));
    statement.BindInt(1, excludedId);
    statement.BindString(2, StrLikePattern(StrLikeEscape(StrToUCD(text, mNormalisation)), 0));
    while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteVariantes::AddVariante(int codeId, int headId) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(Sql("UPDATE {T} SET {G} = ? WHERE CodeID = ?"));
    statement.BindInt(1, headId != 0 ? headId : codeId);
    statement.BindInt(2, codeId);
    Run(statement);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteVariantes::RemoveVariante(int codeId, int headId) {
  std::vector<int> group;
  GetVariantes(group, headId);
  if (group.size() <= 2) {
    RemoveGroupVariantes(headId);
    return;
  }
  try {
    SQLiteStatement statement(mConnexion);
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
      statement.Sql(Sql("UPDATE {T} SET {G} = ? WHERE {G} = ? AND CodeID <> ?"));
      statement.BindInt(1, newHead);
      statement.BindInt(2, headId);
      statement.BindInt(3, headId);
      Run(statement);
    }
    statement.Sql(Sql("UPDATE {T} SET {G} = NULL WHERE CodeID = ?"));
    statement.BindInt(1, codeId);
    Run(statement);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteVariantes::RemoveGroupVariantes(int headId) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(Sql("UPDATE {T} SET {G} = NULL WHERE {G} = ?"));
    statement.BindInt(1, headId);
    Run(statement);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteVariantes::RemoveAllVariantes() {
  try {
    SQLiteStatement statement(mConnexion);
    statement.SqlStatement(Sql("UPDATE {T} SET {G} = NULL"));
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteVariantes::SelectVariantePrincipale(int oldHeadId, int newHeadId) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(Sql("UPDATE {T} SET {G} = ?, DateModification = datetime('now') WHERE {G} = ?"));
    statement.BindInt(1, newHeadId);
    statement.BindInt(2, oldHeadId);
    Run(statement);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}
