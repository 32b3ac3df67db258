-- Tables of a family database.
--
-- Conventions of this script:
--   CodeID           the row's identifier (never reused, so that a stale reference or a
--                    full-text row left behind by a deleted record cannot name a new one);
--   Xref...          the CodeID of a row of another table, NULL for none; a reference whose
--                    target goes away is set to NULL, a link row whose ends go away is
--                    deleted with them;
--   DateCreation,
--   DateModification UTC texts as datetime('now') writes them;
--   ...UCD           accent-free upper-case copies used to compare, search and sort;
--   ...Tri           sort keys (date keys are minutes, 0.0 for no date; a person's birth and
--                    death keys use 100000000000.0 for no date);
--   Nombre...        counters kept by the triggers of the compute script.
-- Columns that the program writes as 0 for "none" (Subdivisions.XrefLieu,
-- MediasCadres.XrefMediaNewMedia, the XrefMedia of the media link tables) carry no foreign key.
-- Every command ends with a ";" at the end of its line.

-- ---------------------------------------------------------------------------------------------
-- Notes first: nearly every table refers to them.

CREATE TABLE Notes (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  Note TEXT DEFAULT '',
  NoteRTF TEXT DEFAULT '',
  Private INTEGER DEFAULT 0
);

CREATE VIRTUAL TABLE NotesFullText USING fts4 ( XrefNote, NoteUCD, notindexed=XrefNote );

-- ---------------------------------------------------------------------------------------------
-- Places

CREATE TABLE Lieux (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  CodeLieu TEXT DEFAULT '',
  Ville TEXT DEFAULT '',
  Departement TEXT DEFAULT '',
  Region TEXT DEFAULT '',
  Pays TEXT DEFAULT '',
  CodeLieuUCD TEXT DEFAULT '',
  VilleUCD TEXT DEFAULT '',
  DepartementUCD TEXT DEFAULT '',
  RegionUCD TEXT DEFAULT '',
  PaysUCD TEXT DEFAULT '',
  Latitude REAL DEFAULT 2000000.0,
  Longitude REAL DEFAULT 2000000.0,
  UppercaseByUser INTEGER DEFAULT 0,
  XrefRattachementLieu INTEGER REFERENCES Lieux ( CodeID ) ON DELETE SET NULL,
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL
);

CREATE TABLE Subdivisions (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  Titre TEXT DEFAULT '',
  TitreUCD TEXT DEFAULT '',
  Latitude REAL DEFAULT 2000000.0,
  Longitude REAL DEFAULT 2000000.0,
  XrefLieu INTEGER
);

-- ---------------------------------------------------------------------------------------------
-- Dictionaries of surnames, first names and professions

CREATE TABLE Noms (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  Nom TEXT DEFAULT '',
  NomTri TEXT DEFAULT '',
  NomUCD TEXT DEFAULT '',
  XrefRattachementNom INTEGER REFERENCES Noms ( CodeID ) ON DELETE SET NULL,
  UppercaseByUser INTEGER DEFAULT 0,
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL
);

CREATE TABLE Prenoms (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  Prenom TEXT DEFAULT '',
  PrenomUCD TEXT DEFAULT '',
  SexeDefaut INTEGER DEFAULT 63,
  XrefRattachementPrenom INTEGER REFERENCES Prenoms ( CodeID ) ON DELETE SET NULL,
  UppercaseByUser INTEGER DEFAULT 0,
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL
);

CREATE TABLE Professions (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  NomProfession TEXT DEFAULT '',
  NomProfessionUCD TEXT DEFAULT '',
  XrefRattachementProfession INTEGER REFERENCES Professions ( CodeID ) ON DELETE SET NULL,
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL
);

-- ---------------------------------------------------------------------------------------------
-- Persons, unions and events refer to each other; SQLite resolves the references when rows
-- are written, so the order of these three tables does not matter.

CREATE TABLE Individus (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefUnionParents INTEGER REFERENCES Unions ( CodeID ) ON DELETE SET NULL,
  XrefPere INTEGER REFERENCES Individus ( CodeID ) ON DELETE SET NULL,
  XrefMere INTEGER REFERENCES Individus ( CodeID ) ON DELETE SET NULL,
  NomTri TEXT DEFAULT '',
  Prenoms TEXT DEFAULT '',
  PrenomsUCD TEXT DEFAULT '',
  Profession TEXT DEFAULT '',
  ProfessionUCD TEXT DEFAULT '',
  Sexe INTEGER DEFAULT 63,
  Numero TEXT DEFAULT '',
  SansPosterite INTEGER DEFAULT 0,
  Signature INTEGER DEFAULT 0,
  Filiation INTEGER DEFAULT 0,
  Marque INTEGER DEFAULT 0,
  Confidentiel INTEGER DEFAULT 0,
  Secondaire INTEGER DEFAULT 0,
  SansAlliance INTEGER DEFAULT 0,
  Prefixe TEXT DEFAULT '',
  PrefixeUCD TEXT DEFAULT '',
  Suffixe TEXT DEFAULT '',
  SuffixeUCD TEXT DEFAULT '',
  Surnom TEXT DEFAULT '',
  SurnomUCD TEXT DEFAULT '',
  Titre TEXT DEFAULT '',
  TitreUCD TEXT DEFAULT '',
  FicheComplete INTEGER DEFAULT 0,
  FicheCoherente INTEGER DEFAULT 0,
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL,
  XrefNoteRecherche INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL,
  PereIntrouvable INTEGER DEFAULT 0,
  MereIntrouvable INTEGER DEFAULT 0,
  MainEventNaissanceTri REAL DEFAULT 100000000000.0,
  MainEventDecesTri REAL DEFAULT 100000000000.0,
  XrefMainEventNaissance INTEGER REFERENCES Evenements ( CodeID ) ON DELETE SET NULL,
  XrefMainEventDeces INTEGER REFERENCES Evenements ( CodeID ) ON DELETE SET NULL,
  AgeAuDecesTri REAL DEFAULT 0.0,
  NombreUnions INTEGER DEFAULT 0,
  NombreMedias INTEGER DEFAULT 0,
  NombreSources INTEGER DEFAULT 0,
  NombreEnfants INTEGER DEFAULT 0,
  Noms TEXT DEFAULT '',
  NomsUCD TEXT DEFAULT ''
);

CREATE VIRTUAL TABLE IndividusFullText USING fts4 ( XrefIndividu, PrenomsUCD, ProfessionUCD, notindexed=XrefIndividu );

CREATE TABLE Unions (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefEpoux INTEGER REFERENCES Individus ( CodeID ) ON DELETE SET NULL,
  XrefEpouse INTEGER REFERENCES Individus ( CodeID ) ON DELETE SET NULL,
  TypeUnion INTEGER DEFAULT 0,
  TypeUnionUCD TEXT DEFAULT '',
  TypeSurcharge TEXT DEFAULT '',
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL,
  XrefMainEventMariage INTEGER REFERENCES Evenements ( CodeID ) ON DELETE SET NULL,
  MainEventMariageTri REAL DEFAULT 0.0,
  AgeUnionEpouxTri REAL DEFAULT 0.0,
  AgeUnionEpouseTri REAL DEFAULT 0.0,
  NombreEnfants INTEGER DEFAULT 0,
  NombreMedias INTEGER DEFAULT 0
);

CREATE TABLE RechercheEvenement (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  Projet TEXT DEFAULT '',
  TypeActe TEXT DEFAULT '',
  LieuRecherche TEXT DEFAULT '',
  DateGed TEXT DEFAULT '',
  DateTri REAL DEFAULT 0.0,
  Reference TEXT DEFAULT '',
  URL TEXT DEFAULT '',
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL
);

CREATE TABLE Evenements (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  EventType INTEGER DEFAULT 0,
  XrefLieu INTEGER REFERENCES Lieux ( CodeID ) ON DELETE SET NULL,
  DateTri REAL DEFAULT 0.0,
  DateGed TEXT DEFAULT '',
  TimeGed TEXT DEFAULT '',
  JourDeLAnnee INTEGER DEFAULT 0,
  XrefSubdivision INTEGER REFERENCES Subdivisions ( CodeID ) ON DELETE SET NULL,
  Titre TEXT DEFAULT '',
  TitreUCD TEXT DEFAULT '',
  AgeSurActe TEXT DEFAULT '',
  AgeLui TEXT DEFAULT '',
  AgeElle TEXT DEFAULT '',
  Cause TEXT DEFAULT '',
  CauseUCD TEXT DEFAULT '',
  RechercheActe INTEGER DEFAULT 0,
  Private INTEGER DEFAULT 0,
  Shared INTEGER DEFAULT 0,
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL,
  XrefIndividuProprio INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  XrefUnionProprio INTEGER REFERENCES Unions ( CodeID ) ON DELETE CASCADE,
  TriTypeUCD TEXT DEFAULT '',
  TriTitreUCD TEXT DEFAULT '',
  ShowInTypesList INTEGER DEFAULT 0,
  XrefInfosRecherche INTEGER REFERENCES RechercheEvenement ( CodeID ) ON DELETE SET NULL,
  NombreMedias INTEGER DEFAULT 0,
  NombreSources INTEGER DEFAULT 0,
  NombreTemoins INTEGER DEFAULT 0
);

-- ---------------------------------------------------------------------------------------------
-- Names of a person

CREATE TABLE LiensIndividuNom (
  DateCreation TEXT,
  DateModification TEXT,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  XrefNom INTEGER REFERENCES Noms ( CodeID ) ON DELETE CASCADE,
  Ordre INTEGER DEFAULT 0
);

CREATE TABLE LiensPrenoms (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  XrefPrenom INTEGER REFERENCES Prenoms ( CodeID ) ON DELETE CASCADE,
  Usuel INTEGER DEFAULT 0
);

CREATE TABLE AlternateNames (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  Type INTEGER DEFAULT 0,
  TypeString TEXT DEFAULT '',
  Prenoms TEXT DEFAULT '',
  Prefixe TEXT DEFAULT '',
  Suffixe TEXT DEFAULT '',
  Surnom TEXT DEFAULT ''
);

CREATE TABLE LiensAlternateNameNom (
  DateCreation TEXT,
  DateModification TEXT,
  XrefAlternateName INTEGER REFERENCES AlternateNames ( CodeID ) ON DELETE CASCADE,
  XrefNom INTEGER REFERENCES Noms ( CodeID ) ON DELETE CASCADE,
  Ordre INTEGER DEFAULT 0
);

CREATE TABLE LiensAlternateNamesPrenoms (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefAlternateName INTEGER REFERENCES AlternateNames ( CodeID ) ON DELETE CASCADE,
  XrefPrenom INTEGER REFERENCES Prenoms ( CodeID ) ON DELETE CASCADE,
  Usuel INTEGER DEFAULT 0
);

CREATE TABLE LiensProfessionsIndi (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  XrefProfession INTEGER REFERENCES Professions ( CodeID ) ON DELETE CASCADE
);

-- ---------------------------------------------------------------------------------------------
-- Families and links between persons

CREATE TABLE IndividusUnions (
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  XrefUnion INTEGER REFERENCES Unions ( CodeID ) ON DELETE CASCADE
);

CREATE TABLE LiensIndividuParents (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  XrefUnionParents INTEGER REFERENCES Unions ( CodeID ) ON DELETE CASCADE,
  TypePere INTEGER DEFAULT 0,
  SurchargePere TEXT DEFAULT '',
  TypeMere INTEGER DEFAULT 0,
  SurchargeMere TEXT DEFAULT ''
);

-- The two order tables are written without a column list: exactly these columns, in this order.
CREATE TABLE OrdreUnions (
  XrefUnion INTEGER REFERENCES Unions ( CodeID ) ON DELETE CASCADE,
  Ordre INTEGER DEFAULT 0
);

CREATE TABLE OrdreEnfants (
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  Ordre INTEGER DEFAULT 0
);

CREATE TABLE LienIndividuIndividu (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefIndividuOrig INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  XrefIndividuDest INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  TypeLienIndividu INTEGER DEFAULT 0,
  Commentaire TEXT DEFAULT '',
  Titre TEXT DEFAULT ''
);

-- SosaNumStr holds numbers too long for an integer: text affinity keeps their digits.
CREATE TABLE NumerosSosa (
  XrefIndividu INTEGER UNIQUE REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  Multiple INTEGER DEFAULT 0,
  Generation INTEGER DEFAULT 0,
  XrefDeCujus INTEGER REFERENCES Individus ( CodeID ) ON DELETE SET NULL,
  SosaNumStr TEXT DEFAULT ''
);

-- Written without a column list: exactly these columns, in this order.
CREATE TABLE DoublonsExclus (
  XrefIndividu1 INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  XrefIndividu2 INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE
);

CREATE TABLE BranchesMemorisees (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  TypeBranche INTEGER DEFAULT 0
);

CREATE TABLE Favoris (
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  Titre TEXT DEFAULT '',
  Ordre INTEGER DEFAULT 0
);

CREATE TABLE LiensIndividusExternes (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  XternalRef TEXT DEFAULT '',
  XternalVersion TEXT DEFAULT '',
  DateConsultation TEXT DEFAULT ''
);

CREATE TABLE LogsRechercheEnLigne (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  Titre TEXT DEFAULT '',
  URL TEXT DEFAULT ''
);

-- ---------------------------------------------------------------------------------------------
-- Events

CREATE TABLE LienIndividuEvenement (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefEvenement INTEGER REFERENCES Evenements ( CodeID ) ON DELETE CASCADE,
  XrefIndividuOrig INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  TypeLienIndividu INTEGER DEFAULT 0,
  Commentaire TEXT DEFAULT '',
  Age TEXT DEFAULT '',
  Titre TEXT DEFAULT ''
);

CREATE TABLE Redactions (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefEvenement INTEGER REFERENCES Evenements ( CodeID ) ON DELETE CASCADE,
  Redaction TEXT DEFAULT '',
  Type INTEGER DEFAULT 0
);

CREATE TABLE OrdreRubriquesPerso (
  Ordre INTEGER DEFAULT 0,
  TypeRubrique INTEGER DEFAULT 0
);

-- ---------------------------------------------------------------------------------------------
-- Sources, repositories and citations

CREATE TABLE Repositories (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  Titre TEXT DEFAULT '',
  TitreUCD TEXT DEFAULT '',
  Adresse TEXT DEFAULT '',
  Email TEXT DEFAULT '',
  Url TEXT DEFAULT '',
  Telephone TEXT DEFAULT '',
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL
);

CREATE TABLE Sources (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  TypeSource INTEGER DEFAULT 0,
  NatureActe INTEGER DEFAULT 0,
  Certitude INTEGER DEFAULT 0,
  Private INTEGER DEFAULT 0,
  DateGED TEXT DEFAULT '',
  DateTri REAL DEFAULT 0.0,
  Titre TEXT DEFAULT '',
  Document TEXT DEFAULT '',
  Cote TEXT DEFAULT '',
  Archivage TEXT DEFAULT '',
  Numero TEXT DEFAULT '',
  Auteur TEXT DEFAULT '',
  TitreUCD TEXT DEFAULT '',
  DocumentUCD TEXT DEFAULT '',
  CoteUCD TEXT DEFAULT '',
  ArchivageUCD TEXT DEFAULT '',
  NumeroUCD TEXT DEFAULT '',
  AuteurUCD TEXT DEFAULT '',
  Email TEXT DEFAULT '',
  Url TEXT DEFAULT '',
  XrefRepository INTEGER REFERENCES Repositories ( CodeID ) ON DELETE SET NULL,
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL,
  XrefNoteTranscription INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL
);

CREATE TABLE LiensSourceEvenement (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefSource INTEGER REFERENCES Sources ( CodeID ) ON DELETE CASCADE,
  XrefEvenement INTEGER REFERENCES Evenements ( CodeID ) ON DELETE CASCADE,
  Citation TEXT DEFAULT '',
  Private INTEGER DEFAULT 0,
  Quality_Source INTEGER DEFAULT 0,
  Quality_Info INTEGER DEFAULT 0,
  Quality_Evidence INTEGER DEFAULT 0,
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL,
  XrefNoteTranscription INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL
);

CREATE TABLE LiensSourceIndividu (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefSource INTEGER REFERENCES Sources ( CodeID ) ON DELETE CASCADE,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  Citation TEXT DEFAULT '',
  Private INTEGER DEFAULT 0,
  Quality_Source INTEGER DEFAULT 0,
  Quality_Info INTEGER DEFAULT 0,
  Quality_Evidence INTEGER DEFAULT 0,
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL,
  XrefNoteTranscription INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL
);

CREATE TABLE LiensSourcesExternes (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefSource INTEGER REFERENCES Sources ( CodeID ) ON DELETE CASCADE,
  XternalRef TEXT DEFAULT '',
  XternalVersion TEXT DEFAULT '',
  DateConsultation TEXT DEFAULT ''
);

-- ---------------------------------------------------------------------------------------------
-- Media

CREATE TABLE Medias (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  DateGed TEXT DEFAULT '',
  DateTri REAL DEFAULT 0.0,
  FilePath TEXT DEFAULT '',
  FilePathUCD TEXT DEFAULT '',
  FileName TEXT DEFAULT '',
  FileNameUCD TEXT DEFAULT '',
  Private INTEGER DEFAULT 0,
  DateModifFile TEXT DEFAULT '0',
  DateUtilisation TEXT DEFAULT '0',
  FileSize INTEGER DEFAULT 0,
  Uploadable INTEGER DEFAULT 0,
  Hash INTEGER DEFAULT 0,
  HashOriginal INTEGER DEFAULT 0,
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL
);

CREATE TABLE MediasVignette (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  XrefMedia INTEGER REFERENCES Medias ( CodeID ) ON DELETE CASCADE,
  Vignette BLOB
);

CREATE TABLE MediasCadres (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefMediaOrigine INTEGER REFERENCES Medias ( CodeID ) ON DELETE CASCADE,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE SET NULL,
  XrefMediaNewMedia INTEGER DEFAULT 0,
  left REAL DEFAULT 0.0,
  right REAL DEFAULT 0.0,
  top REAL DEFAULT 0.0,
  bottom REAL DEFAULT 0.0
);

CREATE TABLE LiensMediaIndividu (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefMedia INTEGER,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE,
  MediaPrincipal INTEGER DEFAULT 0,
  Ordre INTEGER DEFAULT 0
);

CREATE TABLE LiensMediaUnion (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefMedia INTEGER,
  XrefUnion INTEGER REFERENCES Unions ( CodeID ) ON DELETE CASCADE,
  MediaPrincipal INTEGER DEFAULT 0,
  Ordre INTEGER DEFAULT 0,
  UNIQUE ( XrefMedia, XrefUnion )
);

CREATE TABLE LiensMediaEvenement (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefMedia INTEGER,
  XrefEvenement INTEGER REFERENCES Evenements ( CodeID ) ON DELETE CASCADE,
  MediaPrincipal INTEGER DEFAULT 0,
  Ordre INTEGER DEFAULT 0
);

CREATE TABLE LiensMediaNom (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefMedia INTEGER,
  XrefNom INTEGER REFERENCES Noms ( CodeID ) ON DELETE CASCADE,
  MediaPrincipal INTEGER DEFAULT 0,
  Ordre INTEGER DEFAULT 0
);

CREATE TABLE LiensMediaPrenom (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefMedia INTEGER,
  XrefPrenom INTEGER REFERENCES Prenoms ( CodeID ) ON DELETE CASCADE,
  MediaPrincipal INTEGER DEFAULT 0,
  Ordre INTEGER DEFAULT 0
);

CREATE TABLE LiensMediaProfession (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefMedia INTEGER,
  XrefProfession INTEGER REFERENCES Professions ( CodeID ) ON DELETE CASCADE,
  MediaPrincipal INTEGER DEFAULT 0,
  Ordre INTEGER DEFAULT 0
);

CREATE TABLE LiensMediaLieu (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefMedia INTEGER,
  XrefLieu INTEGER REFERENCES Lieux ( CodeID ) ON DELETE CASCADE,
  MediaPrincipal INTEGER DEFAULT 0,
  Ordre INTEGER DEFAULT 0
);

CREATE TABLE LiensMediaSource (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefMedia INTEGER,
  XrefSource INTEGER REFERENCES Sources ( CodeID ) ON DELETE CASCADE,
  MediaPrincipal INTEGER DEFAULT 0,
  Ordre INTEGER DEFAULT 0,
  UNIQUE ( XrefMedia, XrefSource )
);

CREATE TABLE LiensMediaLiensSourceEvenement (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefMedia INTEGER,
  XrefSourceEvenement INTEGER REFERENCES LiensSourceEvenement ( CodeID ) ON DELETE CASCADE,
  MediaPrincipal INTEGER DEFAULT 0,
  Ordre INTEGER DEFAULT 0
);

CREATE TABLE LiensMediaLiensSourceIndividu (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefMedia INTEGER,
  XrefSourceIndividu INTEGER REFERENCES LiensSourceIndividu ( CodeID ) ON DELETE CASCADE,
  MediaPrincipal INTEGER DEFAULT 0,
  Ordre INTEGER DEFAULT 0
);

-- ---------------------------------------------------------------------------------------------
-- Labels

CREATE TABLE Etiquettes (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  Titre TEXT DEFAULT '',
  Description TEXT DEFAULT '',
  Private INTEGER DEFAULT 0,
  Couleur INTEGER DEFAULT 0
);

CREATE TABLE LiensEtiquetteIndividu (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefEtiquette INTEGER REFERENCES Etiquettes ( CodeID ) ON DELETE CASCADE,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE
);

CREATE TABLE LiensEtiquetteEvenement (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefEtiquette INTEGER REFERENCES Etiquettes ( CodeID ) ON DELETE CASCADE,
  XrefEvenement INTEGER REFERENCES Evenements ( CodeID ) ON DELETE CASCADE
);

CREATE TABLE LiensEtiquetteMedia (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  XrefEtiquette INTEGER REFERENCES Etiquettes ( CodeID ) ON DELETE CASCADE,
  XrefMedia INTEGER REFERENCES Medias ( CodeID ) ON DELETE CASCADE
);

-- ---------------------------------------------------------------------------------------------
-- Tasks and addresses

CREATE TABLE Taches (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  DateEcheance TEXT DEFAULT '',
  DateAlerte TEXT DEFAULT '',
  Titre TEXT DEFAULT '',
  Description TEXT DEFAULT '',
  Priorite INTEGER DEFAULT 0,
  TacheRealisee INTEGER DEFAULT 0
);

CREATE TABLE Adresses (
  CodeID INTEGER PRIMARY KEY AUTOINCREMENT,
  DateCreation TEXT,
  DateModification TEXT,
  NomsIndividus TEXT DEFAULT '',
  Adresse1 TEXT DEFAULT '',
  Adresse2 TEXT DEFAULT '',
  CodePostal TEXT DEFAULT '',
  Ville TEXT DEFAULT '',
  Pays TEXT DEFAULT '',
  Departement TEXT DEFAULT '',
  Adresse1bis TEXT DEFAULT '',
  Adresse2bis TEXT DEFAULT '',
  CodePostalbis TEXT DEFAULT '',
  Villebis TEXT DEFAULT '',
  Paysbis TEXT DEFAULT '',
  Departementbis TEXT DEFAULT '',
  Tel TEXT DEFAULT '',
  Fax TEXT DEFAULT '',
  Email TEXT DEFAULT '',
  Email2 TEXT DEFAULT '',
  PageWeb TEXT DEFAULT '',
  TelPro TEXT DEFAULT '',
  TelPortable TEXT DEFAULT '',
  Adresse2Activee INTEGER DEFAULT 0,
  Private INTEGER DEFAULT 0,
  XrefNote INTEGER REFERENCES Notes ( CodeID ) ON DELETE SET NULL
);

CREATE TABLE LiensTachesIndis (
  XrefTache INTEGER REFERENCES Taches ( CodeID ) ON DELETE CASCADE,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE
);

CREATE TABLE LiensTachesAdresses (
  XrefTache INTEGER REFERENCES Taches ( CodeID ) ON DELETE CASCADE,
  XrefAdresse INTEGER REFERENCES Adresses ( CodeID ) ON DELETE CASCADE
);

CREATE TABLE LiensAdresses (
  XrefAdresse INTEGER REFERENCES Adresses ( CodeID ) ON DELETE CASCADE,
  XrefIndividu INTEGER REFERENCES Individus ( CodeID ) ON DELETE CASCADE
);

-- ---------------------------------------------------------------------------------------------
-- Settings of the file and the log of its upgrades

-- Value keeps what is written, text or integer.
CREATE TABLE Informations (
  Key TEXT NOT NULL UNIQUE,
  Value
);

CREATE TABLE DatabaseUpgradeLog (
  DateCreation TEXT,
  Log TEXT DEFAULT '',
  VersionFrom INTEGER DEFAULT 0,
  VersionTo INTEGER DEFAULT 0,
  DateStart TEXT DEFAULT '',
  DateFinish TEXT DEFAULT '',
  Status INTEGER DEFAULT 0
);

-- The version and the identifier of the file, under the names that readers of every layout use.
CREATE VIEW Preferences AS SELECT
  ( SELECT CAST( Value AS INTEGER ) FROM Informations WHERE Key = 'DatabaseVersion' ) AS DatabaseVersion,
  ( SELECT CAST( Value AS TEXT ) FROM Informations WHERE Key = 'GUID' ) AS GUID;
