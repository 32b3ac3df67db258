-- Reference database "dataKelvora.sqlite": first names with their usual sex and professions
-- per language. Shipped read-only with the application; written by the generator of
-- tools/refdata, and by the tests for their small fixtures.
--
--   ind        the number handed to the completion lists;
--   Recherche  the search form: the core's ucdPrenoms form of a first name, its ucdStandard
--              form of a profession;
--   Sexe       'M', 'F', or '' when the usual sex is unknown;
--   locale     the language of a profession ("fr", "en" ...).
-- Every command ends with a ";" at the end of its line.

CREATE TABLE Prenoms (
  ind INTEGER PRIMARY KEY,
  Prenom TEXT NOT NULL,
  Sexe TEXT NOT NULL DEFAULT '',
  Recherche TEXT NOT NULL
);
CREATE INDEX Prenoms_Recherche ON Prenoms (Recherche);

CREATE TABLE Professions (
  ind INTEGER PRIMARY KEY,
  profession TEXT NOT NULL,
  Recherche TEXT NOT NULL,
  locale TEXT NOT NULL
);
CREATE INDEX Professions_locale_Recherche ON Professions (locale, Recherche);
