-- Historical facts database: facts, categories and the links between them.
-- Facts and categories exist once per language; a UUID occurs at most once per table.
CREATE TABLE IF NOT EXISTS Histoire (
  CodeId INTEGER PRIMARY KEY AUTOINCREMENT,
  DateGed TEXT NOT NULL DEFAULT '',
  Titre TEXT NOT NULL DEFAULT '',
  Lieu TEXT NOT NULL DEFAULT '',
  Description TEXT NOT NULL DEFAULT '',
  LanguageIso2 TEXT NOT NULL DEFAULT '',
  UUID TEXT NOT NULL UNIQUE,
  Vignette BLOB
);

CREATE TABLE IF NOT EXISTS Categorie (
  CodeId INTEGER PRIMARY KEY AUTOINCREMENT,
  Nom TEXT NOT NULL DEFAULT '',
  LanguageIso2 TEXT NOT NULL DEFAULT '',
  UUID TEXT NOT NULL UNIQUE
);

-- A link disappears with its fact or its category.
CREATE TABLE IF NOT EXISTS Liens (
  Histoire INTEGER NOT NULL REFERENCES Histoire (CodeId) ON DELETE CASCADE,
  Categorie INTEGER NOT NULL REFERENCES Categorie (CodeId) ON DELETE CASCADE,
  PRIMARY KEY (Histoire, Categorie)
);

CREATE INDEX IF NOT EXISTS HistoireLanguage ON Histoire (LanguageIso2);
CREATE INDEX IF NOT EXISTS CategorieLanguage ON Categorie (LanguageIso2);
CREATE INDEX IF NOT EXISTS LiensCategorie ON Liens (Categorie);
