#include "model/KLibReferenceNames.h"

#include "database/KLibSharedData.h"
#include "model/KLibPrenom.h"
#include "model/KLibPrenomsQueries.h"
#include "model/KLibProfession.h"
#include "session/KLibComparisonForms.h"
#include "session/KLibSQLText.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

std::shared_ptr<KLibPrenom> KLibReferenceNames::GetPrenomById(int index, KLibDatabaseFiler* connexion) {
  auto prenom = std::make_shared<KLibPrenom>(connexion, 0);
  if (!KLibSharedData::sDataDatabase.IsOpen()) return prenom;
  try {
    SQLiteStatement statement(&KLibSharedData::sDataDatabase);
    statement.Sql("SELECT * FROM Prenoms WHERE ind = ?");
    statement.BindInt(1, index);
    if (statement.FetchRow()) {
      prenom->SetPrenom(UnEscapeSQL(statement.GetColumnString("Prenom")));
      const std::string sexe = UnEscapeSQL(statement.GetColumnString("Sexe"));
      prenom->SetSexeDefaut(sexe == "M" ? eSexeMasculin : sexe == "F" ? eSexeFeminin : eSexeIndetermine);
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return prenom;
}

std::shared_ptr<KLibPrenom> KLibReferenceNames::FindPrenom(const std::string& text, KLibDatabaseFiler* connexion) {
  if (!KLibSharedData::sDataDatabase.IsOpen()) return nullptr;
  int index = 0;
  bool found = false;
  try {
    SQLiteStatement statement(&KLibSharedData::sDataDatabase);
    statement.Sql("SELECT ind FROM Prenoms WHERE Recherche = ? LIMIT 1");
    statement.BindString(1, StrToUCD(text, ucdPrenoms));
    if (statement.FetchRow()) {
      index = statement.GetColumnInt(0);
      found = true;
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return found ? GetPrenomById(index, connexion) : nullptr;
}

int KLibReferenceNames::ImportPrenom(int index, KLibDatabaseFiler* connexion) {
  std::shared_ptr<KLibPrenom> prenom = GetPrenomById(index, connexion);
  return KLibPrenomsQueries::Open(connexion)->FindOrCreate(prenom.get());
}

std::shared_ptr<KLibProfession> KLibReferenceNames::GetProfessionById(KLibSession* session, int index,
                                                                   KLibDatabaseFiler* connexion) {
  auto profession = std::make_shared<KLibProfession>(connexion, 0);
  if (!KLibSharedData::sDataDatabase.IsOpen()) return profession;
  try {
    SQLiteStatement statement(&KLibSharedData::sDataDatabase);
    statement.Sql("SELECT * FROM Professions WHERE ind = ? AND locale = ?");
    statement.BindInt(1, index);
    statement.BindString(2, KLibSharedData::GetLanguage(session));
    if (statement.FetchRow()) {
      profession->SetProfession(UnEscapeSQL(statement.GetColumnString("profession")));
      profession->SetProfessionUCD(UnEscapeSQL(statement.GetColumnString("Recherche")));
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return profession;
}
