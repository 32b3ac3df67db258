#pragma once
// Helpers of the source, repository and citation tests: sources, repositories, citations,
// notes and media rows written straight into a new family database in memory.

#include <gtest/gtest.h>

#include <string>

#include "KLibEvenementTestSupport.h"
#include "session/KLibPrefsApp.h"
#include "sqlite/SQLiteStatement.h"

class KLibSourceFileTest : public KLibEvenementFileTest {
 protected:
  // A source row with a title (and the private flag).
  int AddSource(const std::string& titre, bool isPrivate = false) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Sources ( Titre, Private, DateCreation, DateModification ) VALUES ( ?, ?, "
                  "datetime('now'), datetime('now') )");
    statement.BindString(1, titre);
    statement.BindInt(2, isPrivate ? 1 : 0);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  // A repository row.
  int AddRepository(const std::string& titre, const std::string& adresse = std::string()) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Repositories ( Titre, TitreUCD, Adresse ) VALUES ( ?, upper(?), ? )");
    statement.BindString(1, titre);
    statement.BindString(2, titre);
    statement.BindString(3, adresse);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  // A citation row of a person (table LiensSourceIndividu) or an event (LiensSourceEvenement).
  int AddCitation(const char* table, const char* ownerColumn, int owner, int source, int evidence = 0,
                  const std::string& citation = std::string()) {
    SQLiteStatement statement(Db());
    statement.Sql(std::string("INSERT INTO ") + table + " ( XrefSource, " + ownerColumn +
                  ", Quality_Evidence, Citation ) VALUES ( ?, ?, ?, ? )");
    statement.BindInt(1, source);
    statement.BindInt(2, owner);
    statement.BindInt(3, evidence);
    statement.BindString(4, citation);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  int AddCitationIndividu(int person, int source, int evidence = 0, const std::string& citation = std::string()) {
    return AddCitation("LiensSourceIndividu", "XrefIndividu", person, source, evidence, citation);
  }
  int AddCitationEvenement(int event, int source, int evidence = 0, const std::string& citation = std::string()) {
    return AddCitation("LiensSourceEvenement", "XrefEvenement", event, source, evidence, citation);
  }
  // A note row of plain text.
  int AddNote(const std::string& text) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Notes ( Note, NoteRTF, Private ) VALUES ( ?, '', 0 )");
    statement.BindString(1, text);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  // A media row (its file is never read by these tests).
  int AddMedia(const std::string& filePath, bool isPrivate = false) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Medias ( FilePath, FileName, FileNameUCD, Private ) VALUES ( ?, ?, upper(?), ? )");
    statement.BindString(1, filePath);
    statement.BindString(2, filePath);
    statement.BindString(3, filePath);
    statement.BindInt(4, isPrivate ? 1 : 0);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  // A media link row of an owner in one of the media link tables.
  int AddMediaLink(const char* table, const char* ownerColumn, int owner, int media, int ordre = 0) {
    SQLiteStatement statement(Db());
    statement.Sql(std::string("INSERT INTO ") + table + " ( XrefMedia, " + ownerColumn +
                  ", Ordre, MediaPrincipal, DateCreation ) VALUES ( ?, ?, ?, 0, datetime('now') )");
    statement.BindInt(1, media);
    statement.BindInt(2, owner);
    statement.BindInt(3, ordre);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  void SetPref(const char* key, const std::string& value) { Prefs()->SetPreference(value, key); }
};
