-- Computation triggers of a family database: the counters of persons, unions and events,
-- the membership of persons in unions, and the subdivision of an event that moves to another
-- place. The counters are never written by the record saves.
-- Each trigger body runs from a line "BEGIN" to a line "END;", and no other line of a body
-- ends with "END;".

-- Children of a father and of a mother (Individus.NombreEnfants)

CREATE TRIGGER ComputeNbEnfantsPereInsert AFTER INSERT ON Individus FOR EACH ROW WHEN NEW.XrefPere NOT NULL
BEGIN
  UPDATE Individus SET NombreEnfants = ifnull( NombreEnfants, 0 ) + 1 WHERE CodeID = NEW.XrefPere;
END;

CREATE TRIGGER ComputeNbEnfantsPereUpdate AFTER UPDATE OF XrefPere ON Individus FOR EACH ROW WHEN OLD.XrefPere IS NOT NEW.XrefPere
BEGIN
  UPDATE Individus SET NombreEnfants = ifnull( NombreEnfants, 0 ) - 1 WHERE CodeID = OLD.XrefPere;
  UPDATE Individus SET NombreEnfants = ifnull( NombreEnfants, 0 ) + 1 WHERE CodeID = NEW.XrefPere;
END;

CREATE TRIGGER ComputeNbEnfantsPereDelete AFTER DELETE ON Individus FOR EACH ROW WHEN OLD.XrefPere NOT NULL
BEGIN
  UPDATE Individus SET NombreEnfants = ifnull( NombreEnfants, 0 ) - 1 WHERE CodeID = OLD.XrefPere;
END;

CREATE TRIGGER ComputeNbEnfantsMereInsert AFTER INSERT ON Individus FOR EACH ROW WHEN NEW.XrefMere NOT NULL
BEGIN
  UPDATE Individus SET NombreEnfants = ifnull( NombreEnfants, 0 ) + 1 WHERE CodeID = NEW.XrefMere;
END;

CREATE TRIGGER ComputeNbEnfantsMereUpdate AFTER UPDATE OF XrefMere ON Individus FOR EACH ROW WHEN OLD.XrefMere IS NOT NEW.XrefMere
BEGIN
  UPDATE Individus SET NombreEnfants = ifnull( NombreEnfants, 0 ) - 1 WHERE CodeID = OLD.XrefMere;
  UPDATE Individus SET NombreEnfants = ifnull( NombreEnfants, 0 ) + 1 WHERE CodeID = NEW.XrefMere;
END;

CREATE TRIGGER ComputeNbEnfantsMereDelete AFTER DELETE ON Individus FOR EACH ROW WHEN OLD.XrefMere NOT NULL
BEGIN
  UPDATE Individus SET NombreEnfants = ifnull( NombreEnfants, 0 ) - 1 WHERE CodeID = OLD.XrefMere;
END;

-- Children of a union, the persons whose parents' union it is (Unions.NombreEnfants)

CREATE TRIGGER ComputeNbEnfantsUnionInsert AFTER INSERT ON Individus FOR EACH ROW WHEN NEW.XrefUnionParents NOT NULL
BEGIN
  UPDATE Unions SET NombreEnfants = ifnull( NombreEnfants, 0 ) + 1 WHERE CodeID = NEW.XrefUnionParents;
END;

CREATE TRIGGER ComputeNbEnfantsUnionUpdate AFTER UPDATE OF XrefUnionParents ON Individus FOR EACH ROW WHEN OLD.XrefUnionParents IS NOT NEW.XrefUnionParents
BEGIN
  UPDATE Unions SET NombreEnfants = ifnull( NombreEnfants, 0 ) - 1 WHERE CodeID = OLD.XrefUnionParents;
  UPDATE Unions SET NombreEnfants = ifnull( NombreEnfants, 0 ) + 1 WHERE CodeID = NEW.XrefUnionParents;
END;

CREATE TRIGGER ComputeNbEnfantsUnionDelete AFTER DELETE ON Individus FOR EACH ROW WHEN OLD.XrefUnionParents NOT NULL
BEGIN
  UPDATE Unions SET NombreEnfants = ifnull( NombreEnfants, 0 ) - 1 WHERE CodeID = OLD.XrefUnionParents;
END;

-- Unions of a person that have both partners (Individus.NombreUnions)

CREATE TRIGGER ComputeNbUnionsIndividuInsert AFTER INSERT ON Unions FOR EACH ROW WHEN NEW.XrefEpoux NOT NULL AND NEW.XrefEpouse NOT NULL
BEGIN
  UPDATE Individus SET NombreUnions = ifnull( NombreUnions, 0 ) + 1 WHERE CodeID IN ( NEW.XrefEpoux, NEW.XrefEpouse );
END;

CREATE TRIGGER ComputeNbUnionsIndividuUpdateOLD AFTER UPDATE OF XrefEpoux, XrefEpouse ON Unions FOR EACH ROW WHEN ( OLD.XrefEpoux IS NOT NEW.XrefEpoux OR OLD.XrefEpouse IS NOT NEW.XrefEpouse ) AND OLD.XrefEpoux NOT NULL AND OLD.XrefEpouse NOT NULL
BEGIN
  UPDATE Individus SET NombreUnions = ifnull( NombreUnions, 0 ) - 1 WHERE CodeID IN ( OLD.XrefEpoux, OLD.XrefEpouse );
END;

CREATE TRIGGER ComputeNbUnionsIndividuUpdateNEW AFTER UPDATE OF XrefEpoux, XrefEpouse ON Unions FOR EACH ROW WHEN ( OLD.XrefEpoux IS NOT NEW.XrefEpoux OR OLD.XrefEpouse IS NOT NEW.XrefEpouse ) AND NEW.XrefEpoux NOT NULL AND NEW.XrefEpouse NOT NULL
BEGIN
  UPDATE Individus SET NombreUnions = ifnull( NombreUnions, 0 ) + 1 WHERE CodeID IN ( NEW.XrefEpoux, NEW.XrefEpouse );
END;

CREATE TRIGGER ComputeNbUnionsIndividuDelete AFTER DELETE ON Unions FOR EACH ROW WHEN OLD.XrefEpoux NOT NULL AND OLD.XrefEpouse NOT NULL
BEGIN
  UPDATE Individus SET NombreUnions = ifnull( NombreUnions, 0 ) - 1 WHERE CodeID IN ( OLD.XrefEpoux, OLD.XrefEpouse );
END;

-- Membership of the partners in their union (IndividusUnions: one row per partner present).
-- The rows of a deleted union or person go with it through their foreign keys.

CREATE TRIGGER ComputeIndividusUnionsInsert AFTER INSERT ON Unions FOR EACH ROW
BEGIN
  INSERT INTO IndividusUnions ( XrefIndividu, XrefUnion ) SELECT NEW.XrefEpoux, NEW.CodeID WHERE NEW.XrefEpoux NOT NULL;
  INSERT INTO IndividusUnions ( XrefIndividu, XrefUnion ) SELECT NEW.XrefEpouse, NEW.CodeID WHERE NEW.XrefEpouse NOT NULL AND NEW.XrefEpouse IS NOT NEW.XrefEpoux;
END;

CREATE TRIGGER ComputeIndividusUnionsUpdate AFTER UPDATE OF XrefEpoux, XrefEpouse ON Unions FOR EACH ROW WHEN ( OLD.XrefEpoux IS NOT NEW.XrefEpoux OR OLD.XrefEpouse IS NOT NEW.XrefEpouse )
BEGIN
  DELETE FROM IndividusUnions WHERE XrefUnion = NEW.CodeID;
  INSERT INTO IndividusUnions ( XrefIndividu, XrefUnion ) SELECT NEW.XrefEpoux, NEW.CodeID WHERE NEW.XrefEpoux NOT NULL;
  INSERT INTO IndividusUnions ( XrefIndividu, XrefUnion ) SELECT NEW.XrefEpouse, NEW.CodeID WHERE NEW.XrefEpouse NOT NULL AND NEW.XrefEpouse IS NOT NEW.XrefEpoux;
END;

-- Media links (NombreMedias of persons, events and unions)

CREATE TRIGGER ComputeNbLiensMediaIndividuInsert AFTER INSERT ON LiensMediaIndividu FOR EACH ROW WHEN NEW.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET NombreMedias = ifnull( NombreMedias, 0 ) + 1 WHERE CodeID = NEW.XrefIndividu;
END;

CREATE TRIGGER ComputeNbLiensMediaIndividuUpdate AFTER UPDATE OF XrefIndividu ON LiensMediaIndividu FOR EACH ROW WHEN OLD.XrefIndividu IS NOT NEW.XrefIndividu
BEGIN
  UPDATE Individus SET NombreMedias = ifnull( NombreMedias, 0 ) - 1 WHERE CodeID = OLD.XrefIndividu;
  UPDATE Individus SET NombreMedias = ifnull( NombreMedias, 0 ) + 1 WHERE CodeID = NEW.XrefIndividu;
END;

CREATE TRIGGER ComputeNbLiensMediaIndividuDelete AFTER DELETE ON LiensMediaIndividu FOR EACH ROW WHEN OLD.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET NombreMedias = ifnull( NombreMedias, 0 ) - 1 WHERE CodeID = OLD.XrefIndividu;
END;

CREATE TRIGGER ComputeNbLiensMediaEvenementInsert AFTER INSERT ON LiensMediaEvenement FOR EACH ROW WHEN NEW.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET NombreMedias = ifnull( NombreMedias, 0 ) + 1 WHERE CodeID = NEW.XrefEvenement;
END;

CREATE TRIGGER ComputeNbLiensMediaEvenementUpdate AFTER UPDATE OF XrefEvenement ON LiensMediaEvenement FOR EACH ROW WHEN OLD.XrefEvenement IS NOT NEW.XrefEvenement
BEGIN
  UPDATE Evenements SET NombreMedias = ifnull( NombreMedias, 0 ) - 1 WHERE CodeID = OLD.XrefEvenement;
  UPDATE Evenements SET NombreMedias = ifnull( NombreMedias, 0 ) + 1 WHERE CodeID = NEW.XrefEvenement;
END;

CREATE TRIGGER ComputeNbLiensMediaEvenementDelete AFTER DELETE ON LiensMediaEvenement FOR EACH ROW WHEN OLD.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET NombreMedias = ifnull( NombreMedias, 0 ) - 1 WHERE CodeID = OLD.XrefEvenement;
END;

CREATE TRIGGER ComputeNbLiensMediaUnionInsert AFTER INSERT ON LiensMediaUnion FOR EACH ROW WHEN NEW.XrefUnion NOT NULL
BEGIN
  UPDATE Unions SET NombreMedias = ifnull( NombreMedias, 0 ) + 1 WHERE CodeID = NEW.XrefUnion;
END;

CREATE TRIGGER ComputeNbLiensMediaUnionUpdate AFTER UPDATE OF XrefUnion ON LiensMediaUnion FOR EACH ROW WHEN OLD.XrefUnion IS NOT NEW.XrefUnion
BEGIN
  UPDATE Unions SET NombreMedias = ifnull( NombreMedias, 0 ) - 1 WHERE CodeID = OLD.XrefUnion;
  UPDATE Unions SET NombreMedias = ifnull( NombreMedias, 0 ) + 1 WHERE CodeID = NEW.XrefUnion;
END;

CREATE TRIGGER ComputeNbLiensMediaUnionDelete AFTER DELETE ON LiensMediaUnion FOR EACH ROW WHEN OLD.XrefUnion NOT NULL
BEGIN
  UPDATE Unions SET NombreMedias = ifnull( NombreMedias, 0 ) - 1 WHERE CodeID = OLD.XrefUnion;
END;

-- Citations (NombreSources of persons and events)

CREATE TRIGGER ComputeNbLiensSourceIndividuInsert AFTER INSERT ON LiensSourceIndividu FOR EACH ROW WHEN NEW.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET NombreSources = ifnull( NombreSources, 0 ) + 1 WHERE CodeID = NEW.XrefIndividu;
END;

CREATE TRIGGER ComputeNbLiensSourceIndividuUpdate AFTER UPDATE OF XrefIndividu ON LiensSourceIndividu FOR EACH ROW WHEN OLD.XrefIndividu IS NOT NEW.XrefIndividu
BEGIN
  UPDATE Individus SET NombreSources = ifnull( NombreSources, 0 ) - 1 WHERE CodeID = OLD.XrefIndividu;
  UPDATE Individus SET NombreSources = ifnull( NombreSources, 0 ) + 1 WHERE CodeID = NEW.XrefIndividu;
END;

CREATE TRIGGER ComputeNbLiensSourceIndividuDelete AFTER DELETE ON LiensSourceIndividu FOR EACH ROW WHEN OLD.XrefIndividu NOT NULL
BEGIN
  UPDATE Individus SET NombreSources = ifnull( NombreSources, 0 ) - 1 WHERE CodeID = OLD.XrefIndividu;
END;

CREATE TRIGGER ComputeNbLiensSourceEvenementInsert AFTER INSERT ON LiensSourceEvenement FOR EACH ROW WHEN NEW.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET NombreSources = ifnull( NombreSources, 0 ) + 1 WHERE CodeID = NEW.XrefEvenement;
END;

CREATE TRIGGER ComputeNbLiensSourceEvenementUpdate AFTER UPDATE OF XrefEvenement ON LiensSourceEvenement FOR EACH ROW WHEN OLD.XrefEvenement IS NOT NEW.XrefEvenement
BEGIN
  UPDATE Evenements SET NombreSources = ifnull( NombreSources, 0 ) - 1 WHERE CodeID = OLD.XrefEvenement;
  UPDATE Evenements SET NombreSources = ifnull( NombreSources, 0 ) + 1 WHERE CodeID = NEW.XrefEvenement;
END;

CREATE TRIGGER ComputeNbLiensSourceEvenementDelete AFTER DELETE ON LiensSourceEvenement FOR EACH ROW WHEN OLD.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET NombreSources = ifnull( NombreSources, 0 ) - 1 WHERE CodeID = OLD.XrefEvenement;
END;

-- Participants of an event (Evenements.NombreTemoins)

CREATE TRIGGER ComputeNbLienIndividuEvenementInsert AFTER INSERT ON LienIndividuEvenement FOR EACH ROW WHEN NEW.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET NombreTemoins = ifnull( NombreTemoins, 0 ) + 1 WHERE CodeID = NEW.XrefEvenement;
END;

CREATE TRIGGER ComputeNbLienIndividuEvenementUpdate AFTER UPDATE OF XrefEvenement ON LienIndividuEvenement FOR EACH ROW WHEN OLD.XrefEvenement IS NOT NEW.XrefEvenement
BEGIN
  UPDATE Evenements SET NombreTemoins = ifnull( NombreTemoins, 0 ) - 1 WHERE CodeID = OLD.XrefEvenement;
  UPDATE Evenements SET NombreTemoins = ifnull( NombreTemoins, 0 ) + 1 WHERE CodeID = NEW.XrefEvenement;
END;

CREATE TRIGGER ComputeNbLienIndividuEvenementDelete AFTER DELETE ON LienIndividuEvenement FOR EACH ROW WHEN OLD.XrefEvenement NOT NULL
BEGIN
  UPDATE Evenements SET NombreTemoins = ifnull( NombreTemoins, 0 ) - 1 WHERE CodeID = OLD.XrefEvenement;
END;

-- An event that moves to another place leaves a subdivision of its former place.

CREATE TRIGGER ComputeEventCodeLieuUpdate AFTER UPDATE OF XrefLieu ON Evenements FOR EACH ROW WHEN OLD.XrefLieu IS NOT NEW.XrefLieu AND NEW.XrefSubdivision NOT NULL
BEGIN
  UPDATE Evenements SET XrefSubdivision = NULL WHERE CodeID = NEW.CodeID AND EXISTS ( SELECT 1 FROM Subdivisions s WHERE s.CodeID = NEW.XrefSubdivision AND s.XrefLieu > 0 AND s.XrefLieu IS NOT NEW.XrefLieu );
END;
