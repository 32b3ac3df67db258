-- Modification-date triggers of a family database: a change of a row that belongs to a person,
-- an event or a union (names, citations, media, labels, links) stamps the owner's
-- DateModification with the current UTC time. Their names begin with "MajDate": the program
-- drops them while it writes records that keep their own dates, and runs this script again
-- afterwards.
-- Each trigger body runs from a line "BEGIN" to a line "END;", and no other line of a body
-- ends with "END;".

-- AlternateNames -> Individus

CREATE TRIGGER MajDateIndividuAlternateNamesInsert AFTER INSERT ON AlternateNames FOR EACH ROW WHEN NEW.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = NEW.XrefIndividu;
END;

CREATE TRIGGER MajDateIndividuAlternateNamesUpdate AFTER UPDATE ON AlternateNames FOR EACH ROW
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = NEW.XrefIndividu;
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = OLD.XrefIndividu AND OLD.XrefIndividu IS NOT NEW.XrefIndividu;
END;

CREATE TRIGGER MajDateIndividuAlternateNamesDelete AFTER DELETE ON AlternateNames FOR EACH ROW WHEN OLD.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = OLD.XrefIndividu;
END;

-- LiensSourceIndividu -> Individus

CREATE TRIGGER MajDateIndividuLiensSourceInsert AFTER INSERT ON LiensSourceIndividu FOR EACH ROW WHEN NEW.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = NEW.XrefIndividu;
END;

CREATE TRIGGER MajDateIndividuLiensSourceUpdate AFTER UPDATE ON LiensSourceIndividu FOR EACH ROW
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = NEW.XrefIndividu;
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = OLD.XrefIndividu AND OLD.XrefIndividu IS NOT NEW.XrefIndividu;
END;

CREATE TRIGGER MajDateIndividuLiensSourceDelete AFTER DELETE ON LiensSourceIndividu FOR EACH ROW WHEN OLD.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = OLD.XrefIndividu;
END;

-- LiensMediaIndividu -> Individus

CREATE TRIGGER MajDateIndividuLiensMediaInsert AFTER INSERT ON LiensMediaIndividu FOR EACH ROW WHEN NEW.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = NEW.XrefIndividu;
END;

CREATE TRIGGER MajDateIndividuLiensMediaUpdate AFTER UPDATE ON LiensMediaIndividu FOR EACH ROW
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = NEW.XrefIndividu;
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = OLD.XrefIndividu AND OLD.XrefIndividu IS NOT NEW.XrefIndividu;
END;

CREATE TRIGGER MajDateIndividuLiensMediaDelete AFTER DELETE ON LiensMediaIndividu FOR EACH ROW WHEN OLD.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = OLD.XrefIndividu;
END;

-- LiensEtiquetteIndividu -> Individus

CREATE TRIGGER MajDateIndividuLiensEtiquetteInsert AFTER INSERT ON LiensEtiquetteIndividu FOR EACH ROW WHEN NEW.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = NEW.XrefIndividu;
END;

CREATE TRIGGER MajDateIndividuLiensEtiquetteUpdate AFTER UPDATE ON LiensEtiquetteIndividu FOR EACH ROW
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = NEW.XrefIndividu;
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = OLD.XrefIndividu AND OLD.XrefIndividu IS NOT NEW.XrefIndividu;
END;

CREATE TRIGGER MajDateIndividuLiensEtiquetteDelete AFTER DELETE ON LiensEtiquetteIndividu FOR EACH ROW WHEN OLD.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = OLD.XrefIndividu;
END;

-- LienIndividuIndividu -> Individus

CREATE TRIGGER MajDateIndividuLiensIndividuInsert AFTER INSERT ON LienIndividuIndividu FOR EACH ROW WHEN NEW.XrefIndividuOrig NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = NEW.XrefIndividuOrig;
END;

CREATE TRIGGER MajDateIndividuLiensIndividuUpdate AFTER UPDATE ON LienIndividuIndividu FOR EACH ROW
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = NEW.XrefIndividuOrig;
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = OLD.XrefIndividuOrig AND OLD.XrefIndividuOrig IS NOT NEW.XrefIndividuOrig;
END;

CREATE TRIGGER MajDateIndividuLiensIndividuDelete AFTER DELETE ON LienIndividuIndividu FOR EACH ROW WHEN OLD.XrefIndividuOrig NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = OLD.XrefIndividuOrig;
END;

-- LiensIndividuParents -> Individus

CREATE TRIGGER MajDateIndividuLiensParentsInsert AFTER INSERT ON LiensIndividuParents FOR EACH ROW WHEN NEW.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = NEW.XrefIndividu;
END;

CREATE TRIGGER MajDateIndividuLiensParentsUpdate AFTER UPDATE ON LiensIndividuParents FOR EACH ROW
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = NEW.XrefIndividu;
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = OLD.XrefIndividu AND OLD.XrefIndividu IS NOT NEW.XrefIndividu;
END;

CREATE TRIGGER MajDateIndividuLiensParentsDelete AFTER DELETE ON LiensIndividuParents FOR EACH ROW WHEN OLD.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = OLD.XrefIndividu;
END;

-- LiensSourceEvenement -> Evenements

CREATE TRIGGER MajDateEvenementLiensSourceInsert AFTER INSERT ON LiensSourceEvenement FOR EACH ROW WHEN NEW.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = NEW.XrefEvenement;
END;

CREATE TRIGGER MajDateEvenementLiensSourceUpdate AFTER UPDATE ON LiensSourceEvenement FOR EACH ROW
BEGIN
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = NEW.XrefEvenement;
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = OLD.XrefEvenement AND OLD.XrefEvenement IS NOT NEW.XrefEvenement;
END;

CREATE TRIGGER MajDateEvenementLiensSourceDelete AFTER DELETE ON LiensSourceEvenement FOR EACH ROW WHEN OLD.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = OLD.XrefEvenement;
END;

-- LiensMediaEvenement -> Evenements

CREATE TRIGGER MajDateEvenementLiensMediaInsert AFTER INSERT ON LiensMediaEvenement FOR EACH ROW WHEN NEW.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = NEW.XrefEvenement;
END;

CREATE TRIGGER MajDateEvenementLiensMediaUpdate AFTER UPDATE ON LiensMediaEvenement FOR EACH ROW
BEGIN
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = NEW.XrefEvenement;
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = OLD.XrefEvenement AND OLD.XrefEvenement IS NOT NEW.XrefEvenement;
END;

CREATE TRIGGER MajDateEvenementLiensMediaDelete AFTER DELETE ON LiensMediaEvenement FOR EACH ROW WHEN OLD.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = OLD.XrefEvenement;
END;

-- LiensEtiquetteEvenement -> Evenements

CREATE TRIGGER MajDateEvenementLiensEtiquetteInsert AFTER INSERT ON LiensEtiquetteEvenement FOR EACH ROW WHEN NEW.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = NEW.XrefEvenement;
END;

CREATE TRIGGER MajDateEvenementLiensEtiquetteUpdate AFTER UPDATE ON LiensEtiquetteEvenement FOR EACH ROW
BEGIN
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = NEW.XrefEvenement;
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = OLD.XrefEvenement AND OLD.XrefEvenement IS NOT NEW.XrefEvenement;
END;

CREATE TRIGGER MajDateEvenementLiensEtiquetteDelete AFTER DELETE ON LiensEtiquetteEvenement FOR EACH ROW WHEN OLD.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = OLD.XrefEvenement;
END;

-- LienIndividuEvenement -> Evenements

CREATE TRIGGER MajDateEvenementLiensIndividuInsert AFTER INSERT ON LienIndividuEvenement FOR EACH ROW WHEN NEW.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = NEW.XrefEvenement;
END;

CREATE TRIGGER MajDateEvenementLiensIndividuUpdate AFTER UPDATE ON LienIndividuEvenement FOR EACH ROW
BEGIN
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = NEW.XrefEvenement;
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = OLD.XrefEvenement AND OLD.XrefEvenement IS NOT NEW.XrefEvenement;
END;

CREATE TRIGGER MajDateEvenementLiensIndividuDelete AFTER DELETE ON LienIndividuEvenement FOR EACH ROW WHEN OLD.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET DateModification = datetime('now') WHERE CodeID = OLD.XrefEvenement;
END;

-- LiensMediaUnion -> Unions

CREATE TRIGGER MajDateUnionLiensMediaInsert AFTER INSERT ON LiensMediaUnion FOR EACH ROW WHEN NEW.XrefUnion NOT NULL
BEGIN
  UPDATE Unions SET DateModification = datetime('now') WHERE CodeID = NEW.XrefUnion;
END;

CREATE TRIGGER MajDateUnionLiensMediaUpdate AFTER UPDATE ON LiensMediaUnion FOR EACH ROW
BEGIN
  UPDATE Unions SET DateModification = datetime('now') WHERE CodeID = NEW.XrefUnion;
  UPDATE Unions SET DateModification = datetime('now') WHERE CodeID = OLD.XrefUnion AND OLD.XrefUnion IS NOT NEW.XrefUnion;
END;

CREATE TRIGGER MajDateUnionLiensMediaDelete AFTER DELETE ON LiensMediaUnion FOR EACH ROW WHEN OLD.XrefUnion NOT NULL
BEGIN
  UPDATE Unions SET DateModification = datetime('now') WHERE CodeID = OLD.XrefUnion;
END;

-- Events of a person or of a union

CREATE TRIGGER MajDateIndividuEvenementsInsert AFTER INSERT ON Evenements FOR EACH ROW WHEN NEW.XrefIndividuProprio NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = NEW.XrefIndividuProprio;
END;

CREATE TRIGGER MajDateUnionEvenementsInsert AFTER INSERT ON Evenements FOR EACH ROW WHEN NEW.XrefUnionProprio NOT NULL
BEGIN
  UPDATE Unions SET DateModification = datetime('now') WHERE CodeID = NEW.XrefUnionProprio;
END;

CREATE TRIGGER MajDateIndividuEvenementsDelete AFTER DELETE ON Evenements FOR EACH ROW WHEN OLD.XrefIndividuProprio NOT NULL
BEGIN
  UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = OLD.XrefIndividuProprio;
END;

CREATE TRIGGER MajDateUnionEvenementsDelete AFTER DELETE ON Evenements FOR EACH ROW WHEN OLD.XrefUnionProprio NOT NULL
BEGIN
  UPDATE Unions SET DateModification = datetime('now') WHERE CodeID = OLD.XrefUnionProprio;
END;
