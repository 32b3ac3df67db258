#include "queries/KLibRequeteNumerosSosa.h"

#include <cstdlib>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibNumerosSosa.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kRequeteNumerosSosaLoad =
    "SELECT Multiple,Generation,SosaNumStr FROM NumerosSosa WHERE XrefIndividu = ? AND XrefDeCujus = ?;";
const char* const kRequeteNumerosSosaSave =
    "INSERT INTO NumerosSosa ( XrefIndividu,Multiple,Generation,XrefDeCujus ,SosaNumStr ) VALUES ( ?,?,?,?,? )ON "
    "CONFLICT ( XrefIndividu ) DO UPDATE SET Multiple = excluded.Multiple,Generation = "
    "excluded.Generation,XrefDeCujus = excluded.XrefDeCujus,SosaNumStr = excluded.SosaNumStr ;";
const char* const kRequeteNumerosSosaIsCodeIndi = "SELECT XrefIndividu FROM NumerosSosa where XrefIndividu = ?";

}  // namespace

KLibRequeteNumerosSosa::KLibRequeteNumerosSosa(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteNumerosSosa::KLibRequeteNumerosSosa(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteNumerosSosa::~KLibRequeteNumerosSosa() = default;

bool KLibRequeteNumerosSosa::Load(KLibNumerosSosa& numero) {
  try {
    if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", "rqtNumerosSosaLoad");
    KLibCachedStatement cached = mConnexion->GetStatement("rqtNumerosSosaLoad", kRequeteNumerosSosaLoad);
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, numero.GetCodeIndividu());
    statement.BindInt(2, numero.GetCodeDeCujus());
    if (!statement.FetchRow()) return false;
    const bool multiple = statement.GetColumnInt(0) != 0;
    const int generation = statement.GetColumnInt(1);
    const std::string sosaNumber = statement.GetColumnString(2);
    numero.SetMultiple(multiple);
    numero.SetGeneration(generation);
    numero.SetSosaNumber(sosaNumber);
    return true;
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return false;
}

void KLibRequeteNumerosSosa::Save(const KLibNumerosSosa& numero) {
  try {
    if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", "rqtNumerosSosaSave");
    KLibCachedStatement cached = mConnexion->GetStatement("rqtNumerosSosaSave", kRequeteNumerosSosaSave);
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, numero.GetCodeIndividu());
    statement.BindInt(2, numero.GetMultiple() ? 1 : 0);
    statement.BindInt(3, numero.GetGeneration());
    statement.BindInt(4, numero.GetCodeDeCujus());
    statement.BindString(5, numero.GetSosaNumber());
    while (statement.Step_TRV()) {
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteNumerosSosa::DeleteAll() {
  try {
    SQLiteStatement statement(mConnexion);
    statement.SqlStatement("DELETE FROM NumerosSosa");
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteNumerosSosa::IsCodeIndiInTable(int codeIndividu) {
  try {
    if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", "rqtIsCodeIndiInTable");
    KLibCachedStatement cached = mConnexion->GetStatement("rqtIsCodeIndiInTable", kRequeteNumerosSosaIsCodeIndi);
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, codeIndividu);
    return statement.FetchRow();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return false;
}

std::pair<bool, std::string> KLibRequeteNumerosSosa::GetSosaOfIndividu(int codeIndividu, int codeDeCujus) {
  std::pair<bool, std::string> result(false, "0");
  try {
    KLibCachedStatement cached = CachedStatement(
        "SELECT SosaNumStr, Multiple FROM NumerosSosa WHERE XrefIndividu = ? AND XrefDeCujus = ?");
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, codeIndividu);
    statement.BindInt(2, codeDeCujus);
    if (statement.FetchRow()) result = {statement.GetColumnInt(1) != 0, statement.GetColumnString(0)};
  } catch (SQLiteException& exception) {
    HandleException(exception);
    result = {false, "0"};
  }
  return result;
}

std::pair<bool, std::string> KLibRequeteNumerosSosa::GetPlusPetitSosaOfIndividu(int codeIndividu, int codeDeCujus) {
  std::pair<bool, std::string> result(false, "0");
  try {
    KLibCachedStatement cached = CachedStatement(
        "SELECT SosaNumStr, Multiple FROM NumerosSosa WHERE XrefIndividu = ? AND XrefDeCujus = ? ORDER BY "
        "SosaNumStr COLLATE _TRI_SOSA LIMIT 1");
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, codeIndividu);
    statement.BindInt(2, codeDeCujus);
    if (statement.FetchRow()) result = {statement.GetColumnInt(1) != 0, statement.GetColumnString(0)};
  } catch (SQLiteException& exception) {
    HandleException(exception);
    result = {false, "0"};
  }
  return result;
}

int KLibRequeteNumerosSosa::FirstIndividuOfSosaQuery(const char* sql, const std::string& sosaNumber,
                                                     int codeDeCujus) {
  try {
    KLibCachedStatement cached = CachedStatement(sql);
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindString(1, sosaNumber);
    statement.BindInt(2, codeDeCujus);
    if (statement.FetchRow()) return statement.GetColumnInt("XrefIndividu");
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return 0;
}

int KLibRequeteNumerosSosa::GetSosaPrecedent(const std::string& sosaNumber, int codeDeCujus) {
  return FirstIndividuOfSosaQuery(
      "SELECT XrefIndividu FROM NumerosSosa WHERE SosaNumStr COLLATE _TRI_SOSA < ? AND SosaNumStr COLLATE "
      "_TRI_SOSA > '0' AND XrefDeCujus = ? ORDER BY SosaNumStr COLLATE _TRI_SOSA DESC LIMIT 1",
      sosaNumber, codeDeCujus);
}

int KLibRequeteNumerosSosa::GetSosaSuivant(const std::string& sosaNumber, int codeDeCujus) {
  if (sosaNumber == "0") return 0;
  return FirstIndividuOfSosaQuery(
      "SELECT XrefIndividu FROM NumerosSosa WHERE SosaNumStr COLLATE _TRI_SOSA > ? AND XrefDeCujus = ? ORDER BY "
      "SosaNumStr COLLATE _TRI_SOSA LIMIT 1",
      sosaNumber, codeDeCujus);
}

int KLibRequeteNumerosSosa::GetIndividuBySosa(const std::string& sosaNumber) {
  try {
    KLibCachedStatement cached = CachedStatement("SELECT XrefIndividu FROM NumerosSosa WHERE SosaNumStr = ?");
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindString(1, sosaNumber);
    if (statement.FetchRow()) return statement.GetColumnInt("XrefIndividu");
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return 0;
}

int KLibRequeteNumerosSosa::CountOfDeCujus(int codeDeCujus) {
  try {
    KLibCachedStatement cached = CachedStatement("SELECT COUNT() cpt FROM NumerosSosa WHERE XrefDeCujus = ?");
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, codeDeCujus);
    if (statement.FetchRow()) return statement.GetColumnInt("cpt");
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return 0;
}

void KLibRequeteNumerosSosa::UpdateColonnes(const std::string& table, const KLibRequeteColumnMap& colonnes,
                                            int codeIndividu) {
  if (colonnes.empty()) return;
  try {
    std::string assignments;
    for (const auto& entry : colonnes) {
      if (!assignments.empty()) assignments += ",";
      assignments += QuoteSQLIdentifier(entry.first) + " = " + KLibSqlExpression::SqlPlaceholder(entry.second);
    }
    std::string sql = "UPDATE " + QuoteSQLIdentifier(table) + " SET " + assignments;
    if (codeIndividu > 0) sql += " WHERE XrefIndividu = ?";
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    int index = 1;
    for (const auto& entry : colonnes) BindColumnValue(statement, index, entry.second);
    if (codeIndividu > 0) statement.BindInt(index, codeIndividu);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}
