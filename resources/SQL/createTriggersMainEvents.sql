-- Main-event triggers of a family database: they keep the sort keys of a person's main birth
-- and death events, the age at death, the sort key of a union's main event and the partners'
-- ages at the union equal to the dates of those events. The main events themselves are chosen
-- by the program. A person's keys hold 100000000000.0 when there is no dated event, a union's
-- key 0.0; an age is 0.0 unless both of its dates are known.
-- Each trigger body runs from a line "BEGIN" to a line "END;", and no other line of a body
-- ends with "END;".

CREATE TRIGGER ComputeXrefMainEventIndividuInsert AFTER INSERT ON Individus FOR EACH ROW WHEN NEW.XrefMainEventNaissance NOT NULL OR NEW.XrefMainEventDeces NOT NULL
BEGIN
  UPDATE Individus SET MainEventNaissanceTri = ifnull( ( SELECT DateTri FROM Evenements WHERE CodeID = NEW.XrefMainEventNaissance AND DateTri != 0.0 ), 100000000000.0 ), MainEventDecesTri = ifnull( ( SELECT DateTri FROM Evenements WHERE CodeID = NEW.XrefMainEventDeces AND DateTri != 0.0 ), 100000000000.0 ) WHERE CodeID = NEW.CodeID;
END;

CREATE TRIGGER ComputeXrefMainEventNaissanceUpdate AFTER UPDATE OF XrefMainEventNaissance ON Individus FOR EACH ROW WHEN OLD.XrefMainEventNaissance IS NOT NEW.XrefMainEventNaissance
BEGIN
  UPDATE Individus SET MainEventNaissanceTri = ifnull( ( SELECT DateTri FROM Evenements WHERE CodeID = NEW.XrefMainEventNaissance AND DateTri != 0.0 ), 100000000000.0 ) WHERE CodeID = NEW.CodeID;
END;

CREATE TRIGGER ComputeXrefMainEventDecesUpdate AFTER UPDATE OF XrefMainEventDeces ON Individus FOR EACH ROW WHEN OLD.XrefMainEventDeces IS NOT NEW.XrefMainEventDeces
BEGIN
  UPDATE Individus SET MainEventDecesTri = ifnull( ( SELECT DateTri FROM Evenements WHERE CodeID = NEW.XrefMainEventDeces AND DateTri != 0.0 ), 100000000000.0 ) WHERE CodeID = NEW.CodeID;
END;

CREATE TRIGGER ComputeXrefMainEventAgeAuDeces AFTER UPDATE OF MainEventNaissanceTri, MainEventDecesTri ON Individus FOR EACH ROW WHEN OLD.MainEventNaissanceTri IS NOT NEW.MainEventNaissanceTri OR OLD.MainEventDecesTri IS NOT NEW.MainEventDecesTri
BEGIN
  UPDATE Individus SET AgeAuDecesTri = ( CASE WHEN NEW.MainEventNaissanceTri != 100000000000.0 AND NEW.MainEventDecesTri != 100000000000.0 THEN NEW.MainEventDecesTri - NEW.MainEventNaissanceTri ELSE 0.0 END ) WHERE CodeID = NEW.CodeID;
END;

CREATE TRIGGER ComputeXrefMainEventNaissanceUnions AFTER UPDATE OF MainEventNaissanceTri ON Individus FOR EACH ROW WHEN OLD.MainEventNaissanceTri IS NOT NEW.MainEventNaissanceTri
BEGIN
  UPDATE Unions SET AgeUnionEpouxTri = ifnull( ( CASE WHEN MainEventMariageTri != 0.0 AND ( SELECT MainEventNaissanceTri FROM Individus WHERE CodeID = NEW.CodeID ) != 100000000000.0 THEN MainEventMariageTri - ( SELECT MainEventNaissanceTri FROM Individus WHERE CodeID = NEW.CodeID ) ELSE 0.0 END ), 0.0 ) WHERE XrefEpoux = NEW.CodeID;
  UPDATE Unions SET AgeUnionEpouseTri = ifnull( ( CASE WHEN MainEventMariageTri != 0.0 AND ( SELECT MainEventNaissanceTri FROM Individus WHERE CodeID = NEW.CodeID ) != 100000000000.0 THEN MainEventMariageTri - ( SELECT MainEventNaissanceTri FROM Individus WHERE CodeID = NEW.CodeID ) ELSE 0.0 END ), 0.0 ) WHERE XrefEpouse = NEW.CodeID;
END;

CREATE TRIGGER ComputeXrefMainEventDateTri AFTER UPDATE OF DateTri ON Evenements FOR EACH ROW WHEN OLD.DateTri IS NOT NEW.DateTri
BEGIN
  UPDATE Individus SET MainEventNaissanceTri = ifnull( ( SELECT DateTri FROM Evenements WHERE CodeID = NEW.CodeID AND DateTri != 0.0 ), 100000000000.0 ) WHERE XrefMainEventNaissance = NEW.CodeID;
  UPDATE Individus SET MainEventDecesTri = ifnull( ( SELECT DateTri FROM Evenements WHERE CodeID = NEW.CodeID AND DateTri != 0.0 ), 100000000000.0 ) WHERE XrefMainEventDeces = NEW.CodeID;
  UPDATE Unions SET MainEventMariageTri = ifnull( NEW.DateTri, 0.0 ) WHERE XrefMainEventMariage = NEW.CodeID;
END;

CREATE TRIGGER ComputeXrefMainEventUnionInsert AFTER INSERT ON Unions FOR EACH ROW WHEN NEW.XrefMainEventMariage NOT NULL
BEGIN
  UPDATE Unions SET MainEventMariageTri = ifnull( ( SELECT DateTri FROM Evenements WHERE CodeID = NEW.XrefMainEventMariage ), 0.0 ) WHERE CodeID = NEW.CodeID;
END;

CREATE TRIGGER ComputeXrefMainEventMariageUpdate AFTER UPDATE OF XrefMainEventMariage ON Unions FOR EACH ROW WHEN OLD.XrefMainEventMariage IS NOT NEW.XrefMainEventMariage
BEGIN
  UPDATE Unions SET MainEventMariageTri = ifnull( ( SELECT DateTri FROM Evenements WHERE CodeID = NEW.XrefMainEventMariage ), 0.0 ) WHERE CodeID = NEW.CodeID;
END;

CREATE TRIGGER ComputeXrefMainEventUnionAges AFTER UPDATE OF MainEventMariageTri, XrefEpoux, XrefEpouse ON Unions FOR EACH ROW WHEN OLD.MainEventMariageTri IS NOT NEW.MainEventMariageTri OR OLD.XrefEpoux IS NOT NEW.XrefEpoux OR OLD.XrefEpouse IS NOT NEW.XrefEpouse
BEGIN
  UPDATE Unions SET AgeUnionEpouxTri = ifnull( ( CASE WHEN NEW.MainEventMariageTri != 0.0 AND ( SELECT MainEventNaissanceTri FROM Individus WHERE CodeID = NEW.XrefEpoux ) != 100000000000.0 THEN NEW.MainEventMariageTri - ( SELECT MainEventNaissanceTri FROM Individus WHERE CodeID = NEW.XrefEpoux ) ELSE 0.0 END ), 0.0 ), AgeUnionEpouseTri = ifnull( ( CASE WHEN NEW.MainEventMariageTri != 0.0 AND ( SELECT MainEventNaissanceTri FROM Individus WHERE CodeID = NEW.XrefEpouse ) != 100000000000.0 THEN NEW.MainEventMariageTri - ( SELECT MainEventNaissanceTri FROM Individus WHERE CodeID = NEW.XrefEpouse ) ELSE 0.0 END ), 0.0 ) WHERE CodeID = NEW.CodeID;
END;
