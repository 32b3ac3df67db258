// The layout of a new family file as the shipped creation scripts make it: every table and
// column the record queries read and write, the indexes on the reference columns, the named
// triggers and what they keep, the key rows, and the file's consistency.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DatabaseFilerTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibComApplication.h"
#include "sqlite/SQLiteStatement.h"

// Tables of a family file and the columns the program reads and writes in each.
const std::map<std::string, std::vector<std::string>>& KLibSchemaTestExpectedTables() {
  static const std::map<std::string, std::vector<std::string>> tables = {
    {"Notes",
     {"CodeID", "DateCreation", "DateModification", "Note", "NoteRTF", "Private"}},
    {"NotesFullText",
     {"XrefNote", "NoteUCD"}},
    {"Lieux",
     {"CodeID", "DateCreation", "DateModification", "CodeLieu", "Ville", "Departement", "Region",
      "Pays", "CodeLieuUCD", "VilleUCD", "DepartementUCD", "RegionUCD", "PaysUCD", "Latitude",
      "Longitude", "UppercaseByUser", "XrefRattachementLieu", "XrefNote"}},
    {"Subdivisions",
     {"CodeID", "DateCreation", "DateModification", "Titre", "TitreUCD", "Latitude", "Longitude",
      "XrefLieu"}},
    {"Noms",
     {"CodeID", "DateCreation", "DateModification", "Nom", "NomTri", "NomUCD",
      "XrefRattachementNom", "UppercaseByUser", "XrefNote"}},
    {"Prenoms",
     {"CodeID", "DateCreation", "DateModification", "Prenom", "PrenomUCD", "SexeDefaut",
      "XrefRattachementPrenom", "UppercaseByUser", "XrefNote"}},
    {"Professions",
     {"CodeID", "DateCreation", "DateModification", "NomProfession", "NomProfessionUCD",
      "XrefRattachementProfession", "XrefNote"}},
    {"Individus",
     {"CodeID", "DateCreation", "DateModification", "XrefUnionParents", "XrefPere", "XrefMere",
      "NomTri", "Prenoms", "PrenomsUCD", "Profession", "ProfessionUCD", "Sexe", "Numero",
      "SansPosterite", "Signature", "Filiation", "Marque", "Confidentiel", "Secondaire",
      "SansAlliance", "Prefixe", "PrefixeUCD", "Suffixe", "SuffixeUCD", "Surnom", "SurnomUCD",
      "Titre", "TitreUCD", "FicheComplete", "FicheCoherente", "XrefNote", "XrefNoteRecherche",
      "PereIntrouvable", "MereIntrouvable", "MainEventNaissanceTri", "MainEventDecesTri",
      "XrefMainEventNaissance", "XrefMainEventDeces", "AgeAuDecesTri", "NombreUnions",
      "NombreMedias", "NombreSources", "NombreEnfants", "Noms", "NomsUCD"}},
    {"IndividusFullText",
     {"XrefIndividu", "PrenomsUCD", "ProfessionUCD"}},
    {"Unions",
     {"CodeID", "DateCreation", "DateModification", "XrefEpoux", "XrefEpouse", "TypeUnion",
      "TypeUnionUCD", "TypeSurcharge", "XrefNote", "XrefMainEventMariage", "MainEventMariageTri",
      "AgeUnionEpouxTri", "AgeUnionEpouseTri", "NombreEnfants", "NombreMedias"}},
    {"RechercheEvenement",
     {"CodeID", "DateCreation", "DateModification", "Projet", "TypeActe", "LieuRecherche",
      "DateGed", "DateTri", "Reference", "URL", "XrefNote"}},
    {"Evenements",
     {"CodeID", "DateCreation", "DateModification", "EventType", "XrefLieu", "DateTri",
      "DateGed", "TimeGed", "JourDeLAnnee", "XrefSubdivision", "Titre", "TitreUCD", "AgeSurActe",
      "AgeLui", "AgeElle", "Cause", "CauseUCD", "RechercheActe", "Private", "Shared", "XrefNote",
      "XrefIndividuProprio", "XrefUnionProprio", "TriTypeUCD", "TriTitreUCD", "ShowInTypesList",
      "XrefInfosRecherche", "NombreMedias", "NombreSources", "NombreTemoins"}},
    {"LiensIndividuNom",
     {"DateCreation", "DateModification", "XrefIndividu", "XrefNom", "Ordre"}},
    {"LiensPrenoms",
     {"CodeID", "DateCreation", "DateModification", "XrefIndividu", "XrefPrenom", "Usuel"}},
    {"AlternateNames",
     {"CodeID", "DateCreation", "DateModification", "XrefIndividu", "Type", "TypeString",
      "Prenoms", "Prefixe", "Suffixe", "Surnom"}},
    {"LiensAlternateNameNom",
     {"DateCreation", "DateModification", "XrefAlternateName", "XrefNom", "Ordre"}},
    {"LiensAlternateNamesPrenoms",
     {"CodeID", "DateCreation", "DateModification", "XrefAlternateName", "XrefPrenom", "Usuel"}},
    {"LiensProfessionsIndi",
     {"CodeID", "XrefIndividu", "XrefProfession"}},
    {"IndividusUnions",
     {"XrefIndividu", "XrefUnion"}},
    {"LiensIndividuParents",
     {"CodeID", "DateCreation", "DateModification", "XrefIndividu", "XrefUnionParents",
      "TypePere", "SurchargePere", "TypeMere", "SurchargeMere"}},
    {"OrdreUnions",
     {"XrefUnion", "Ordre"}},
    {"OrdreEnfants",
     {"XrefIndividu", "Ordre"}},
    {"LienIndividuIndividu",
     {"CodeID", "DateCreation", "DateModification", "XrefIndividuOrig", "XrefIndividuDest",
      "TypeLienIndividu", "Commentaire", "Titre"}},
    {"NumerosSosa",
     {"XrefIndividu", "Multiple", "Generation", "XrefDeCujus", "SosaNumStr"}},
    {"DoublonsExclus",
     {"XrefIndividu1", "XrefIndividu2"}},
    {"BranchesMemorisees",
     {"CodeID", "XrefIndividu", "TypeBranche"}},
    {"Favoris",
     {"XrefIndividu", "Titre", "Ordre"}},
    {"LiensIndividusExternes",
     {"CodeID", "DateCreation", "DateModification", "XrefIndividu", "XternalRef",
      "XternalVersion", "DateConsultation"}},
    {"LogsRechercheEnLigne",
     {"CodeID", "DateCreation", "XrefIndividu", "Titre", "URL"}},
    {"LienIndividuEvenement",
     {"CodeID", "DateCreation", "DateModification", "XrefEvenement", "XrefIndividuOrig",
      "TypeLienIndividu", "Commentaire", "Age", "Titre"}},
    {"Redactions",
     {"CodeID", "DateCreation", "DateModification", "XrefEvenement", "Redaction", "Type"}},
    {"OrdreRubriquesPerso",
     {"Ordre", "TypeRubrique"}},
    {"Repositories",
     {"CodeID", "DateCreation", "DateModification", "Titre", "TitreUCD", "Adresse", "Email",
      "Url", "Telephone", "XrefNote"}},
    {"Sources",
     {"CodeID", "DateCreation", "DateModification", "TypeSource", "NatureActe", "Certitude",
      "Private", "DateGED", "DateTri", "Titre", "Document", "Cote", "Archivage", "Numero",
      "Auteur", "TitreUCD", "DocumentUCD", "CoteUCD", "ArchivageUCD", "NumeroUCD", "AuteurUCD",
      "Email", "Url", "XrefRepository", "XrefNote", "XrefNoteTranscription"}},
    {"LiensSourceEvenement",
     {"CodeID", "DateCreation", "DateModification", "XrefSource", "XrefEvenement", "Citation",
      "Private", "Quality_Source", "Quality_Info", "Quality_Evidence", "XrefNote",
      "XrefNoteTranscription"}},
    {"LiensSourceIndividu",
     {"CodeID", "DateCreation", "DateModification", "XrefSource", "XrefIndividu", "Citation",
      "Private", "Quality_Source", "Quality_Info", "Quality_Evidence", "XrefNote",
      "XrefNoteTranscription"}},
    {"LiensSourcesExternes",
     {"CodeID", "DateCreation", "DateModification", "XrefSource", "XternalRef", "XternalVersion",
      "DateConsultation"}},
    {"Medias",
     {"CodeID", "DateCreation", "DateModification", "DateGed", "DateTri", "FilePath",
      "FilePathUCD", "FileName", "FileNameUCD", "Private", "DateModifFile", "DateUtilisation",
      "FileSize", "Uploadable", "Hash", "HashOriginal", "XrefNote"}},
    {"MediasVignette",
     {"CodeID", "XrefMedia", "Vignette"}},
    {"MediasCadres",
     {"CodeID", "DateCreation", "DateModification", "XrefMediaOrigine", "XrefIndividu",
      "XrefMediaNewMedia", "left", "right", "top", "bottom"}},
    {"LiensMediaIndividu",
     {"CodeID", "DateCreation", "DateModification", "XrefMedia", "XrefIndividu",
      "MediaPrincipal", "Ordre"}},
    {"LiensMediaUnion",
     {"CodeID", "DateCreation", "DateModification", "XrefMedia", "XrefUnion", "MediaPrincipal",
      "Ordre"}},
    {"LiensMediaEvenement",
     {"CodeID", "DateCreation", "DateModification", "XrefMedia", "XrefEvenement",
      "MediaPrincipal", "Ordre"}},
    {"LiensMediaNom",
     {"CodeID", "DateCreation", "DateModification", "XrefMedia", "XrefNom", "MediaPrincipal",
      "Ordre"}},
    {"LiensMediaPrenom",
     {"CodeID", "DateCreation", "DateModification", "XrefMedia", "XrefPrenom", "MediaPrincipal",
      "Ordre"}},
    {"LiensMediaProfession",
     {"CodeID", "DateCreation", "DateModification", "XrefMedia", "XrefProfession",
      "MediaPrincipal", "Ordre"}},
    {"LiensMediaLieu",
     {"CodeID", "DateCreation", "DateModification", "XrefMedia", "XrefLieu", "MediaPrincipal",
      "Ordre"}},
    {"LiensMediaSource",
     {"CodeID", "DateCreation", "DateModification", "XrefMedia", "XrefSource", "MediaPrincipal",
      "Ordre"}},
    {"LiensMediaLiensSourceEvenement",
     {"CodeID", "DateCreation", "DateModification", "XrefMedia", "XrefSourceEvenement",
      "MediaPrincipal", "Ordre"}},
    {"LiensMediaLiensSourceIndividu",
     {"CodeID", "DateCreation", "DateModification", "XrefMedia", "XrefSourceIndividu",
      "MediaPrincipal", "Ordre"}},
    {"Etiquettes",
     {"CodeID", "DateCreation", "DateModification", "Titre", "Description", "Private", "Couleur"}},
    {"LiensEtiquetteIndividu",
     {"CodeID", "DateCreation", "DateModification", "XrefEtiquette", "XrefIndividu"}},
    {"LiensEtiquetteEvenement",
     {"CodeID", "DateCreation", "DateModification", "XrefEtiquette", "XrefEvenement"}},
    {"LiensEtiquetteMedia",
     {"CodeID", "DateCreation", "DateModification", "XrefEtiquette", "XrefMedia"}},
    {"Taches",
     {"CodeID", "DateCreation", "DateModification", "DateEcheance", "DateAlerte", "Titre",
      "Description", "Priorite", "TacheRealisee"}},
    {"Adresses",
     {"CodeID", "DateCreation", "DateModification", "NomsIndividus", "Adresse1", "Adresse2",
      "CodePostal", "Ville", "Pays", "Departement", "Adresse1bis", "Adresse2bis",
      "CodePostalbis", "Villebis", "Paysbis", "Departementbis", "Tel", "Fax", "Email", "Email2",
      "PageWeb", "TelPro", "TelPortable", "Adresse2Activee", "Private", "XrefNote"}},
    {"LiensTachesIndis",
     {"XrefTache", "XrefIndividu"}},
    {"LiensTachesAdresses",
     {"XrefTache", "XrefAdresse"}},
    {"LiensAdresses",
     {"XrefAdresse", "XrefIndividu"}},
    {"Informations",
     {"Key", "Value"}},
    {"DatabaseUpgradeLog",
     {"DateCreation", "Log", "VersionFrom", "VersionTo", "DateStart", "DateFinish", "Status"}},
    {"Preferences",
     {"DatabaseVersion", "GUID"}},
  };
  return tables;
}

// Tables written by "INSERT INTO <table> VALUES (...)" without a column list: their columns are
// exactly these, in this order.
const std::map<std::string, std::vector<std::string>>& KLibSchemaTestPositionalTables() {
  static const std::map<std::string, std::vector<std::string>> tables = {
      {"NotesFullText", {"XrefNote", "NoteUCD"}},
      {"OrdreUnions", {"XrefUnion", "Ordre"}},
      {"OrdreEnfants", {"XrefIndividu", "Ordre"}},
      {"DoublonsExclus", {"XrefIndividu1", "XrefIndividu2"}},
  };
  return tables;
}

// The counting triggers that the program names.
const std::vector<std::string>& KLibSchemaTestCountingTriggers() {
  static const std::vector<std::string> names = {
      "ComputeNbEnfantsPereInsert",          "ComputeNbEnfantsPereUpdate",
      "ComputeNbEnfantsPereDelete",          "ComputeNbEnfantsMereInsert",
      "ComputeNbEnfantsMereUpdate",          "ComputeNbEnfantsMereDelete",
      "ComputeNbLiensMediaIndividuInsert",   "ComputeNbLiensMediaIndividuDelete",
      "ComputeNbUnionsIndividuInsert",       "ComputeNbUnionsIndividuUpdateOLD",
      "ComputeNbUnionsIndividuUpdateNEW",    "ComputeNbUnionsIndividuDelete",
      "ComputeNbLiensSourceIndividuInsert",  "ComputeNbLiensSourceIndividuUpdate",
      "ComputeNbLiensSourceIndividuDelete",  "ComputeNbLiensMediaEvenementInsert",
      "ComputeNbLiensMediaEvenementDelete",  "ComputeNbLiensSourceEvenementInsert",
      "ComputeNbLiensSourceEvenementUpdate", "ComputeNbLiensSourceEvenementDelete",
      "ComputeNbLienIndividuEvenementInsert", "ComputeNbLienIndividuEvenementDelete",
      "ComputeNbEnfantsUnionInsert",         "ComputeNbEnfantsUnionUpdate",
      "ComputeNbEnfantsUnionDelete",         "ComputeNbLiensMediaUnionInsert",
      "ComputeNbLiensMediaUnionDelete"};
  return names;
}

// A new family file made through CreateDBWithPath, closed at the end.
class KLibSchemaTest : public DatabaseFilerTestBase {
 protected:
  void SetUp() override {
    mPath = mDir.File("Schema.kelvora");
    mConnection = std::make_unique<KLibDatabaseFiler>(Session());
    ASSERT_TRUE(mConnection->CreateDBWithPath(mPath, mPath));
  }
  void TearDown() override {
    if (mConnection) mConnection->CloseDatabase();
  }

  KLibDatabaseFiler& Db() { return *mConnection; }
  void Exec(const std::string& sql) { SQLiteStatement(mConnection.get()).SqlStatement(sql); }
  int Int(const std::string& sql, int fallback = -1) { return QueryInt(*mConnection, sql, fallback); }
  std::string Text(const std::string& sql) { return QueryText(*mConnection, sql); }
  double Real(const std::string& sql) {
    SQLiteStatement statement(mConnection.get());
    return statement.FirstValueDouble(sql, -1.0);
  }
  std::vector<std::string> Column(const std::string& sql) {
    std::vector<std::string> values;
    SQLiteStatement statement(mConnection.get());
    statement.Sql(sql);
    while (statement.FetchRow()) values.push_back(statement.GetColumnString(0));
    return values;
  }
  std::vector<std::string> Columns(const std::string& table) {
    return Column("SELECT name FROM pragma_table_info('" + table + "') ORDER BY cid");
  }
  // Names of the rows that "PRAGMA foreign_key_check" reports (empty when consistent).
  std::vector<std::string> ForeignKeyViolations() { return Column("PRAGMA foreign_key_check"); }

  std::string mPath;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
};

TEST_F(KLibSchemaTest, EveryTableHoldsTheColumnsTheProgramUses) {
  for (const auto& [table, expected] : KLibSchemaTestExpectedTables()) {
    const std::vector<std::string> columns = Columns(table);
    ASSERT_FALSE(columns.empty()) << "missing table " << table;
    for (const std::string& column : expected) {
      EXPECT_NE(std::find(columns.begin(), columns.end(), column), columns.end())
          << "missing column " << table << "." << column;
    }
  }
  for (const auto& [table, expected] : KLibSchemaTestPositionalTables()) EXPECT_EQ(Columns(table), expected) << table;
}

TEST_F(KLibSchemaTest, ColumnsKeepWhatTheProgramWrites) {
  // Sosa numbers longer than any integer keep their digits; a number bound as an integer is
  // stored as text so that text comparisons order it with the others.
  Exec("INSERT INTO Individus ( Prenoms ) VALUES ( 'Root' )");
  Exec("INSERT INTO NumerosSosa ( XrefIndividu, SosaNumStr ) VALUES ( 1, 123456789012345678901234567890 )");
  EXPECT_EQ(Text("SELECT typeof( SosaNumStr ) FROM NumerosSosa"), "text");
  // The upserts of the program rely on unique keys.
  Exec("INSERT INTO NumerosSosa ( XrefIndividu, SosaNumStr ) VALUES ( 1, '2' ) ON CONFLICT ( XrefIndividu ) DO UPDATE "
       "SET SosaNumStr = excluded.SosaNumStr");
  EXPECT_EQ(Text("SELECT group_concat( SosaNumStr ) FROM NumerosSosa"), "2");
  Exec("INSERT INTO Informations ( Key, Value ) VALUES ( 'Num1Sosa', 12 ) ON CONFLICT ( Key ) DO UPDATE SET Value = "
       "excluded.Value");
  Exec("INSERT INTO Informations ( Key, Value ) VALUES ( 'Num1Sosa', 40 ) ON CONFLICT ( Key ) DO UPDATE SET Value = "
       "excluded.Value");
  EXPECT_EQ(Int("SELECT count(*) FROM Informations WHERE Key = 'Num1Sosa'"), 1);
  EXPECT_EQ(Int("SELECT Value FROM Informations WHERE Key = 'Num1Sosa'"), 40);
  Exec("INSERT INTO Unions ( XrefEpoux ) VALUES ( 1 )");
  Exec("INSERT INTO Medias ( FileName ) VALUES ( 'a.jpg' )");
  Exec("INSERT OR IGNORE INTO LiensMediaUnion( XrefMedia, XrefUnion ) VALUES ( 1, 1 )");
  Exec("INSERT OR IGNORE INTO LiensMediaUnion( XrefMedia, XrefUnion ) VALUES ( 1, 1 )");
  EXPECT_EQ(Int("SELECT count(*) FROM LiensMediaUnion"), 1);

  // Columns written as 0 for "none" carry no foreign key.
  Exec("INSERT INTO Subdivisions ( Titre, XrefLieu ) VALUES ( 'Hameau', 0 )");
  Exec("INSERT INTO MediasCadres ( XrefMediaOrigine, XrefMediaNewMedia, left, right, top, bottom ) "
       "VALUES ( 1, 0, 0.1, 0.9, 0.2, 0.8 )");
  Exec("INSERT INTO LiensMediaIndividu ( XrefMedia, XrefIndividu ) VALUES ( 0, 1 )");
  EXPECT_TRUE(ForeignKeyViolations().empty());
  // The other references are checked.
  EXPECT_THROW(Exec("INSERT INTO Evenements ( EventType, XrefIndividuProprio ) VALUES ( 4, 999 )"), SQLiteException);

  // The positional inserts of the program fit their tables, and the full-text tables answer
  // MATCH searches on their comparison columns.
  Exec("INSERT INTO OrdreUnions VALUES (1, 0)");
  Exec("INSERT INTO OrdreEnfants VALUES (1, 0)");
  Exec("INSERT INTO Individus ( Prenoms ) VALUES ( 'Other' )");
  Exec("INSERT INTO DoublonsExclus VALUES (1, 2)");
  Exec("INSERT INTO Notes ( Note ) VALUES ( 'Jean-Pierre est né' )");
  Exec("INSERT INTO NotesFullText VALUES (1, 'JEAN PIERRE EST NE')");
  EXPECT_EQ(Int("SELECT CodeID FROM Notes WHERE CodeID IN ( SELECT XrefNote FROM NotesFullText WHERE NoteUCD MATCH "
                "'PIER*' )"),
            1);
  Exec("INSERT INTO IndividusFullText ( XrefIndividu, PrenomsUCD, ProfessionUCD ) VALUES ( 2, 'MARIE LOUISE', "
       "'TISSERAND' )");
  EXPECT_EQ(Int("SELECT XrefIndividu FROM IndividusFullText WHERE PrenomsUCD MATCH 'LOUISE'"), 2);
  EXPECT_EQ(Int("SELECT count(*) FROM IndividusFullText WHERE PrenomsUCD MATCH 'TISSERAND'"), 0);
}

TEST_F(KLibSchemaTest, EveryReferenceColumnIsIndexed) {
  std::set<std::pair<std::string, std::string>> indexedFirst;
  for (const std::string& table : Column("SELECT name FROM sqlite_master WHERE type = 'table'")) {
    for (const std::string& index : Column("SELECT name FROM pragma_index_list('" + table + "')")) {
      const std::vector<std::string> first = Column("SELECT name FROM pragma_index_info('" + index + "') WHERE seqno = 0");
      if (!first.empty()) indexedFirst.insert({table, first[0]});
    }
  }
  int checked = 0;
  for (const auto& [table, columns] : KLibSchemaTestExpectedTables()) {
    if (table.find("FullText") != std::string::npos || table == "Preferences") continue;
    for (const std::string& column : columns) {
      if (column.rfind("Xref", 0) != 0) continue;
      ++checked;
      EXPECT_TRUE(indexedFirst.count({table, column})) << "no index on " << table << "." << column;
    }
  }
  EXPECT_GT(checked, 100);
  // The two indexes that the program drops and re-creates by name.
  EXPECT_EQ(Int("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN ( "
                "'LiensIndividuNom_XrefIndividu', 'LiensIndividuNom_XrefNom' )"),
            2);
  // Names of indexes of older layouts, which upgrades drop, are not reused.
  EXPECT_EQ(Int("SELECT count(*) FROM sqlite_master WHERE name IN ( 'Individus_Index01', 'Individus_Index02', "
                "'Medias_Index01', 'Unions_Index01', 'Individus_XrefNom_NomTri_PrenomsUCD' )"),
            0);
}

TEST_F(KLibSchemaTest, TriggersCarryTheNamesTheProgramUses) {
  const std::vector<std::string> triggers = Column("SELECT name FROM sqlite_master WHERE type = 'trigger'");
  const std::set<std::string> names(triggers.begin(), triggers.end());
  for (const std::string& name : KLibSchemaTestCountingTriggers()) EXPECT_TRUE(names.count(name)) << name;
  EXPECT_TRUE(names.count("ComputeEventCodeLieuUpdate"));
  const auto countPrefix = [&](const std::string& prefix) {
    return std::count_if(triggers.begin(), triggers.end(),
                         [&](const std::string& name) { return name.rfind(prefix, 0) == 0; });
  };
  const auto dateTriggers = countPrefix("MajDate");
  EXPECT_GT(dateTriggers, 0);
  EXPECT_GT(countPrefix("ComputeXrefMainEvent"), 0);
  // Names that upgrades drop as obsolete are not used.
  EXPECT_FALSE(names.count("MajIndividusDateAlternateNamesInsert"));
  EXPECT_FALSE(names.count("ComputeEnfantsMereUpdate"));

  // The modification-date triggers come and go as one group, by their script.
  Db().DisableDateMajTriggers();
  EXPECT_EQ(Int("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'MajDate%'"), 0);
  EXPECT_FALSE(Db().IsModificationDateUpdateEnabled());
  Db().CreateTriggersDateMaj("");
  EXPECT_EQ(Int("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'MajDate%'"), dateTriggers);
  EXPECT_TRUE(Db().IsModificationDateUpdateEnabled());
}

TEST_F(KLibSchemaTest, KeyRowsVersionAndPreferencesView) {
  EXPECT_GE(Int("SELECT DatabaseVersion FROM Preferences"), 2610);
  EXPECT_EQ(KLibDatabaseFiler::GetDatabaseVersion(Session(), &Db()), Int("SELECT DatabaseVersion FROM Preferences"));
  EXPECT_EQ(KLibDatabaseFiler::GetDatabaseVersion(Session(), nullptr), Int("SELECT DatabaseVersion FROM Preferences"));
  EXPECT_EQ(KLibDatabaseFiler::CheckVersion(Session(), &Db()), KLibVersionCheck::kSameVersion);

  const std::string guid = Text("SELECT Value FROM Informations WHERE Key = 'GUID'");
  EXPECT_THAT(guid, ::testing::MatchesRegex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));
  EXPECT_EQ(Text("SELECT GUID FROM Preferences"), guid);
  EXPECT_EQ(Db().GetUUIDFile(), guid);
  EXPECT_EQ(KLibComApplication::GetConnection(guid), &Db());

  EXPECT_EQ(Text("SELECT Value FROM Informations WHERE Key = 'VersionText'"), "KELVORA_OSX 26.2");
  EXPECT_EQ(Text("SELECT Value FROM Informations WHERE Key = 'LastModifier'"), "KELVORA_OSX 26.2");
  const std::string created = Text("SELECT Value FROM Informations WHERE Key = 'DateCreation'");
  EXPECT_THAT(created, ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
  EXPECT_EQ(Text("SELECT Value FROM Informations WHERE Key = 'DateModification'"), created);

  // The version follows the key that the upgrade steps write.
  Exec("UPDATE Informations SET Value = 2700 WHERE Key = 'DatabaseVersion'");
  EXPECT_EQ(Int("SELECT DatabaseVersion FROM Preferences"), 2700);
  Exec("DELETE FROM Informations WHERE Key = 'DatabaseVersion'");
  EXPECT_EQ(Int("SELECT ifnull( DatabaseVersion, 0 ) FROM Preferences"), 0);

  // Two default labels, opaque, titled from the localisation.
  EXPECT_EQ(Column("SELECT Titre FROM Etiquettes ORDER BY CodeID"), (std::vector<std::string>{"Label 1", "Label 2"}));
  EXPECT_EQ(Int("SELECT count(*) FROM Etiquettes WHERE ( Couleur & 255 ) = 255 AND DateCreation NOT NULL"), 2);
}

TEST_F(KLibSchemaTest, NewFileIsConsistent) {
  EXPECT_TRUE(ForeignKeyViolations().empty());
  EXPECT_EQ(Text("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(Int("PRAGMA foreign_keys"), 1);
  // The rollback journal stays in force.
  EXPECT_EQ(Text("PRAGMA journal_mode"), "delete");
}

// The triggers at work, with SQLite's recursive triggers off (its usual default) and on (the
// default of some builds).
class KLibSchemaTriggersTest : public KLibSchemaTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    KLibSchemaTest::SetUp();
    Exec(GetParam() ? "PRAGMA recursive_triggers = on" : "PRAGMA recursive_triggers = off");
  }
  int Person(int id, const std::string& column) {
    return Int("SELECT " + column + " FROM Individus WHERE CodeID = " + std::to_string(id));
  }
  int Union(int id, const std::string& column) {
    return Int("SELECT " + column + " FROM Unions WHERE CodeID = " + std::to_string(id));
  }
  int Event(int id, const std::string& column) {
    return Int("SELECT " + column + " FROM Evenements WHERE CodeID = " + std::to_string(id));
  }
};

TEST_P(KLibSchemaTriggersTest, CountersFollowPersonsUnionsAndLinks) {
  Exec("INSERT INTO Individus ( CodeID, Prenoms ) VALUES ( 1, 'Father' ), ( 2, 'Mother' ), ( 5, 'Other' )");
  Exec("INSERT INTO Unions ( CodeID, XrefEpoux, XrefEpouse ) VALUES ( 1, 1, 2 )");
  Exec("INSERT INTO Individus ( CodeID, Prenoms, XrefPere, XrefMere, XrefUnionParents ) VALUES ( 3, 'Child', 1, 2, 1 )");
  Exec("INSERT INTO Individus ( CodeID, Prenoms, XrefPere, XrefMere, XrefUnionParents ) VALUES ( 4, 'Second', 1, 2, 1 )");
  EXPECT_EQ(Person(1, "NombreEnfants"), 2);
  EXPECT_EQ(Person(2, "NombreEnfants"), 2);
  EXPECT_EQ(Union(1, "NombreEnfants"), 2);
  EXPECT_EQ(Person(1, "NombreUnions"), 1);
  EXPECT_EQ(Person(2, "NombreUnions"), 1);
  EXPECT_EQ(Column("SELECT XrefIndividu FROM IndividusUnions WHERE XrefUnion = 1 ORDER BY XrefIndividu"),
            (std::vector<std::string>{"1", "2"}));

  // The person save rewrites every column through an upsert: unchanged parents count once.
  Exec("INSERT INTO Individus ( CodeID, Prenoms, XrefPere, XrefMere, XrefUnionParents ) VALUES ( 3, 'Child', 1, 2, 1 ) "
       "ON CONFLICT ( CodeID ) DO UPDATE SET Prenoms = excluded.Prenoms, XrefPere = excluded.XrefPere, XrefMere = "
       "excluded.XrefMere, XrefUnionParents = excluded.XrefUnionParents");
  EXPECT_EQ(Person(1, "NombreEnfants"), 2);
  EXPECT_EQ(Union(1, "NombreEnfants"), 2);
  // A child moved to another father.
  Exec("UPDATE Individus SET XrefPere = 5 WHERE CodeID = 4");
  EXPECT_EQ(Person(1, "NombreEnfants"), 1);
  EXPECT_EQ(Person(5, "NombreEnfants"), 1);

  // A single-parent union counts as a membership but not as a union of the parent.
  Exec("INSERT INTO Unions ( CodeID, XrefEpoux ) VALUES ( 2, 5 )");
  EXPECT_EQ(Person(5, "NombreUnions"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM IndividusUnions WHERE XrefUnion = 2"), 1);
  Exec("UPDATE Unions SET XrefEpouse = 2 WHERE CodeID = 2");
  EXPECT_EQ(Person(5, "NombreUnions"), 1);
  EXPECT_EQ(Person(2, "NombreUnions"), 2);
  EXPECT_EQ(Int("SELECT count(*) FROM IndividusUnions WHERE XrefUnion = 2"), 2);
  Exec("DELETE FROM Unions WHERE CodeID = 2");
  EXPECT_EQ(Person(5, "NombreUnions"), 0);
  EXPECT_EQ(Person(2, "NombreUnions"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM IndividusUnions WHERE XrefUnion = 2"), 0);

  // Media links, citations and witnesses.
  Exec("INSERT INTO Medias ( CodeID, FileName ) VALUES ( 1, 'a.jpg' )");
  Exec("INSERT INTO Sources ( CodeID, Titre ) VALUES ( 1, 'Register' )");
  Exec("INSERT INTO Evenements ( CodeID, EventType, XrefUnionProprio ) VALUES ( 1, 61, 1 )");
  Exec("INSERT INTO LiensMediaIndividu ( XrefMedia, XrefIndividu ) VALUES ( 1, 3 ), ( 1, 3 )");
  Exec("INSERT INTO LiensMediaUnion ( XrefMedia, XrefUnion ) VALUES ( 1, 1 )");
  Exec("INSERT INTO LiensMediaEvenement ( XrefMedia, XrefEvenement ) VALUES ( 1, 1 )");
  Exec("INSERT INTO LiensSourceIndividu ( XrefSource, XrefIndividu ) VALUES ( 1, 3 )");
  Exec("INSERT INTO LiensSourceEvenement ( XrefSource, XrefEvenement ) VALUES ( 1, 1 ), ( 1, 1 )");
  Exec("INSERT INTO LienIndividuEvenement ( XrefEvenement, XrefIndividuOrig ) VALUES ( 1, 5 )");
  EXPECT_EQ(Person(3, "NombreMedias"), 2);
  EXPECT_EQ(Person(3, "NombreSources"), 1);
  EXPECT_EQ(Union(1, "NombreMedias"), 1);
  EXPECT_EQ(Event(1, "NombreMedias"), 1);
  EXPECT_EQ(Event(1, "NombreSources"), 2);
  EXPECT_EQ(Event(1, "NombreTemoins"), 1);
  Exec("UPDATE LiensSourceIndividu SET XrefIndividu = 4");
  EXPECT_EQ(Person(3, "NombreSources"), 0);
  EXPECT_EQ(Person(4, "NombreSources"), 1);
  Exec("DELETE FROM LiensMediaIndividu WHERE CodeID = 1");
  EXPECT_EQ(Person(3, "NombreMedias"), 1);

  // Deleting the father: his children lose him, the union its husband, and the links that
  // named him go with him.
  Exec("DELETE FROM Individus WHERE CodeID = 1");
  EXPECT_EQ(Int("SELECT count(*) FROM Individus WHERE XrefPere = 1"), 0);
  EXPECT_EQ(Int("SELECT ifnull( XrefEpoux, 0 ) FROM Unions WHERE CodeID = 1"), 0);
  EXPECT_EQ(Person(2, "NombreUnions"), 0);
  EXPECT_EQ(Person(2, "NombreEnfants"), 2);
  EXPECT_EQ(Column("SELECT XrefIndividu FROM IndividusUnions WHERE XrefUnion = 1"), (std::vector<std::string>{"2"}));
  // Deleting a witness and a child.
  Exec("DELETE FROM Individus WHERE CodeID = 5");
  EXPECT_EQ(Event(1, "NombreTemoins"), 0);
  Exec("DELETE FROM Individus WHERE CodeID = 4");
  EXPECT_EQ(Person(2, "NombreEnfants"), 1);
  EXPECT_EQ(Union(1, "NombreEnfants"), 1);
  // A union that goes takes its events with it.
  Exec("DELETE FROM Unions WHERE CodeID = 1");
  EXPECT_EQ(Int("SELECT count(*) FROM Evenements"), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourceEvenement"), 0);
  EXPECT_EQ(Int("SELECT ifnull( XrefUnionParents, 0 ) FROM Individus WHERE CodeID = 3"), 0);

  EXPECT_TRUE(ForeignKeyViolations().empty());
  EXPECT_EQ(Text("PRAGMA integrity_check"), "ok");
}

TEST_P(KLibSchemaTriggersTest, MainEventKeysFollowTheirEvents) {
  const double noDate = 100000000000.0;
  Exec("INSERT INTO Individus ( CodeID, Prenoms ) VALUES ( 1, 'Husband' ), ( 2, 'Wife' )");
  EXPECT_EQ(Real("SELECT MainEventNaissanceTri FROM Individus WHERE CodeID = 1"), noDate);
  Exec("INSERT INTO Unions ( CodeID, XrefEpoux, XrefEpouse ) VALUES ( 1, 1, 2 )");
  Exec("INSERT INTO Evenements ( CodeID, EventType, DateTri, XrefIndividuProprio ) VALUES ( 1, 4, 1000.0, 1 ), "
       "( 2, 12, 9000.0, 1 ), ( 3, 4, 2000.0, 2 )");
  Exec("INSERT INTO Evenements ( CodeID, EventType, DateTri, XrefUnionProprio ) VALUES ( 4, 61, 5000.0, 1 )");

  Exec("UPDATE Individus SET XrefMainEventNaissance = 1, XrefMainEventDeces = 2 WHERE CodeID = 1");
  Exec("UPDATE Individus SET XrefMainEventNaissance = 3 WHERE CodeID = 2");
  Exec("UPDATE Unions SET XrefMainEventMariage = 4 WHERE CodeID = 1");
  EXPECT_EQ(Real("SELECT MainEventNaissanceTri FROM Individus WHERE CodeID = 1"), 1000.0);
  EXPECT_EQ(Real("SELECT MainEventDecesTri FROM Individus WHERE CodeID = 1"), 9000.0);
  EXPECT_EQ(Real("SELECT AgeAuDecesTri FROM Individus WHERE CodeID = 1"), 8000.0);
  EXPECT_EQ(Real("SELECT MainEventMariageTri FROM Unions WHERE CodeID = 1"), 5000.0);
  EXPECT_EQ(Real("SELECT AgeUnionEpouxTri FROM Unions WHERE CodeID = 1"), 4000.0);
  EXPECT_EQ(Real("SELECT AgeUnionEpouseTri FROM Unions WHERE CodeID = 1"), 3000.0);

  // A new date of a main event reaches every key and age that depends on it.
  Exec("UPDATE Evenements SET DateTri = 1500.0 WHERE CodeID = 1");
  EXPECT_EQ(Real("SELECT AgeAuDecesTri FROM Individus WHERE CodeID = 1"), 7500.0);
  EXPECT_EQ(Real("SELECT AgeUnionEpouxTri FROM Unions WHERE CodeID = 1"), 3500.0);
  Exec("UPDATE Evenements SET DateTri = 6000.0 WHERE CodeID = 4");
  EXPECT_EQ(Real("SELECT AgeUnionEpouseTri FROM Unions WHERE CodeID = 1"), 4000.0);
  // An undated birth counts as no date.
  Exec("UPDATE Evenements SET DateTri = 0.0 WHERE CodeID = 3");
  EXPECT_EQ(Real("SELECT MainEventNaissanceTri FROM Individus WHERE CodeID = 2"), noDate);
  EXPECT_EQ(Real("SELECT AgeUnionEpouseTri FROM Unions WHERE CodeID = 1"), 0.0);
  // A deleted main event leaves no key behind.
  Exec("DELETE FROM Evenements WHERE CodeID = 2");
  EXPECT_EQ(Int("SELECT ifnull( XrefMainEventDeces, 0 ) FROM Individus WHERE CodeID = 1"), 0);
  EXPECT_EQ(Real("SELECT MainEventDecesTri FROM Individus WHERE CodeID = 1"), noDate);
  EXPECT_EQ(Real("SELECT AgeAuDecesTri FROM Individus WHERE CodeID = 1"), 0.0);
  Exec("DELETE FROM Evenements WHERE CodeID = 4");
  EXPECT_EQ(Real("SELECT MainEventMariageTri FROM Unions WHERE CodeID = 1"), 0.0);
  EXPECT_EQ(Real("SELECT AgeUnionEpouxTri FROM Unions WHERE CodeID = 1"), 0.0);
}

TEST_P(KLibSchemaTriggersTest, DependentRowsStampTheirOwnerAndPlacesDropForeignSubdivisions) {
  Exec("INSERT INTO Individus ( CodeID, DateModification ) VALUES ( 1, '2000-01-01 00:00:00' )");
  Exec("INSERT INTO AlternateNames ( XrefIndividu, Prenoms ) VALUES ( 1, 'Jo' )");
  EXPECT_NE(Text("SELECT DateModification FROM Individus WHERE CodeID = 1"), "2000-01-01 00:00:00");
  // Without the date triggers the owner keeps its date.
  Db().DisableDateMajTriggers();
  Exec("UPDATE Individus SET DateModification = '2000-01-01 00:00:00' WHERE CodeID = 1");
  Exec("INSERT INTO AlternateNames ( XrefIndividu, Prenoms ) VALUES ( 1, 'Jojo' )");
  EXPECT_EQ(Text("SELECT DateModification FROM Individus WHERE CodeID = 1"), "2000-01-01 00:00:00");
  Db().CreateTriggersDateMaj("");

  // An event moved to another place leaves the subdivision of its former place; one moved
  // within its place, or to the place of its subdivision, keeps it.
  Exec("INSERT INTO Lieux ( CodeID, Ville ) VALUES ( 1, 'A' ), ( 2, 'B' )");
  Exec("INSERT INTO Subdivisions ( CodeID, Titre, XrefLieu ) VALUES ( 1, 'Quartier', 1 )");
  Exec("INSERT INTO Evenements ( CodeID, EventType, XrefIndividuProprio, XrefLieu, XrefSubdivision ) VALUES ( 1, 4, 1, "
       "1, 1 )");
  Exec("UPDATE Evenements SET XrefLieu = 1 WHERE CodeID = 1");
  EXPECT_EQ(Event(1, "ifnull( XrefSubdivision, 0 )"), 1);
  Exec("UPDATE Evenements SET XrefLieu = 2 WHERE CodeID = 1");
  EXPECT_EQ(Event(1, "ifnull( XrefSubdivision, 0 )"), 0);
  // While the trigger is suspended, the subdivision stays.
  Exec("UPDATE Evenements SET XrefLieu = 1, XrefSubdivision = 1 WHERE CodeID = 1");
  Db().SuspendTrigger("ComputeEventCodeLieuUpdate");
  Exec("UPDATE Evenements SET XrefLieu = 2 WHERE XrefLieu = 1");
  Db().RestoreTrigger("ComputeEventCodeLieuUpdate");
  EXPECT_EQ(Event(1, "ifnull( XrefSubdivision, 0 )"), 1);
}

INSTANTIATE_TEST_SUITE_P(RecursiveTriggers, KLibSchemaTriggersTest, ::testing::Bool());
