-- Reference gazetteer "dataLieuxKelvora.sqlite": countries, first- and second-level divisions
-- (shown as regions and departments), communes (towns) and the place-name exceptions.
-- Shipped read-only with the application; written by the generator of tools/refdata, and by
-- the tests for their small fixtures.
--
-- Conventions of this script:
--   nom            the name as displayed;
--   nomUCD         its comparison form (the ucdLieuReference form of the core, computed with
--                  the exceptions of the same file), compared with "=" and "LIKE 'X%'": the
--                  NOCASE collation lets LIKE prefixes use the indexes;
--   latitude,
--   longitude      decimal degrees; 2000000.0 in both when the coordinates are unknown;
--   codePays       the two-letter country code (ISO 3166-1 alpha-2, the United Kingdom "EN");
--   codeLieuxAdmin1,
--   codeLieuxAdmin2 division codes, unique within their country.
-- Every command ends with a ";" at the end of its line.

-- One row per name of a country: id 0 holds the name shown to the user, the other ids the
-- other names under which the country is found.
CREATE TABLE pays (
  codePays TEXT NOT NULL,
  id INTEGER NOT NULL,
  nom TEXT NOT NULL,
  nomUCD TEXT NOT NULL COLLATE NOCASE,
  latitude REAL NOT NULL DEFAULT 2000000.0,
  longitude REAL NOT NULL DEFAULT 2000000.0,
  PRIMARY KEY (codePays, id)
);
CREATE INDEX pays_nomUCD ON pays (nomUCD);

CREATE TABLE lieuxAdmin1 (
  codePays TEXT NOT NULL,
  codeLieuxAdmin1 TEXT NOT NULL COLLATE NOCASE,
  nom TEXT NOT NULL,
  nomUCD TEXT NOT NULL COLLATE NOCASE,
  latitude REAL NOT NULL DEFAULT 2000000.0,
  longitude REAL NOT NULL DEFAULT 2000000.0,
  PRIMARY KEY (codePays, codeLieuxAdmin1)
);
CREATE INDEX lieuxAdmin1_nomUCD ON lieuxAdmin1 (nomUCD);
CREATE INDEX lieuxAdmin1_code ON lieuxAdmin1 (codeLieuxAdmin1);

CREATE TABLE lieuxAdmin2 (
  codePays TEXT NOT NULL,
  codeLieuxAdmin1 TEXT NOT NULL,
  codeLieuxAdmin2 TEXT NOT NULL,
  nom TEXT NOT NULL,
  nomUCD TEXT NOT NULL COLLATE NOCASE,
  latitude REAL NOT NULL DEFAULT 2000000.0,
  longitude REAL NOT NULL DEFAULT 2000000.0,
  PRIMARY KEY (codePays, codeLieuxAdmin2)
);
CREATE INDEX lieuxAdmin2_nomUCD ON lieuxAdmin2 (nomUCD);

-- id: the number handed to the completion lists. CodePostal: one postal code of the commune
-- ('' when it has none of its own); CodeINSEE: its official code ('' outside France).
CREATE TABLE communes (
  id INTEGER PRIMARY KEY,
  nom TEXT NOT NULL,
  nomUCD TEXT NOT NULL COLLATE NOCASE,
  CodePostal TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  CodeINSEE TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  codePays TEXT NOT NULL,
  codeLieuxAdmin1 TEXT NOT NULL DEFAULT '',
  codeLieuxAdmin2 TEXT NOT NULL DEFAULT '',
  latitude REAL NOT NULL DEFAULT 2000000.0,
  longitude REAL NOT NULL DEFAULT 2000000.0,
  population INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX communes_nomUCD ON communes (nomUCD);
CREATE INDEX communes_CodePostal ON communes (CodePostal);
CREATE INDEX communes_CodeINSEE ON communes (CodeINSEE);

-- Place-name exceptions: a word and the word that replaces it in comparison forms, or, with
-- an empty destination, a word that comparison forms drop.
CREATE TABLE exceptions (
  source TEXT NOT NULL,
  destination TEXT NOT NULL DEFAULT ''
);
