-- Initial rows of a new family database. The program adds the file's own identifier and
-- dates when it creates the file.
-- The schema version: the program knows its own version only through this row.
INSERT INTO Informations ( Key, Value ) VALUES ( 'DatabaseVersion', 2610 );
INSERT INTO Informations ( Key, Value ) VALUES ( 'LastModifier', 'KELVORA_OSX 26.2' );
