-- Indexes of a family database: every reference column (the joins and the foreign-key
-- actions look rows up by them), then the comparison forms and keys the lookups search by.
-- Every command ends with a ";" at the end of its line.

-- Lieux
CREATE INDEX Lieux_XrefRattachementLieu ON Lieux ( XrefRattachementLieu );
CREATE INDEX Lieux_XrefNote ON Lieux ( XrefNote );

-- Subdivisions
CREATE INDEX Subdivisions_XrefLieu ON Subdivisions ( XrefLieu );

-- Noms
CREATE INDEX Noms_XrefRattachementNom ON Noms ( XrefRattachementNom );
CREATE INDEX Noms_XrefNote ON Noms ( XrefNote );

-- Prenoms
CREATE INDEX Prenoms_XrefRattachementPrenom ON Prenoms ( XrefRattachementPrenom );
CREATE INDEX Prenoms_XrefNote ON Prenoms ( XrefNote );

-- Professions
CREATE INDEX Professions_XrefRattachementProfession ON Professions ( XrefRattachementProfession );
CREATE INDEX Professions_XrefNote ON Professions ( XrefNote );

-- Individus
CREATE INDEX Individus_XrefUnionParents ON Individus ( XrefUnionParents );
CREATE INDEX Individus_XrefPere ON Individus ( XrefPere );
CREATE INDEX Individus_XrefMere ON Individus ( XrefMere );
CREATE INDEX Individus_XrefNote ON Individus ( XrefNote );
CREATE INDEX Individus_XrefNoteRecherche ON Individus ( XrefNoteRecherche );
CREATE INDEX Individus_XrefMainEventNaissance ON Individus ( XrefMainEventNaissance );
CREATE INDEX Individus_XrefMainEventDeces ON Individus ( XrefMainEventDeces );

-- Unions
CREATE INDEX Unions_XrefEpoux ON Unions ( XrefEpoux );
CREATE INDEX Unions_XrefEpouse ON Unions ( XrefEpouse );
CREATE INDEX Unions_XrefNote ON Unions ( XrefNote );
CREATE INDEX Unions_XrefMainEventMariage ON Unions ( XrefMainEventMariage );

-- RechercheEvenement
CREATE INDEX RechercheEvenement_XrefNote ON RechercheEvenement ( XrefNote );

-- Evenements
CREATE INDEX Evenements_XrefLieu ON Evenements ( XrefLieu );
CREATE INDEX Evenements_XrefSubdivision ON Evenements ( XrefSubdivision );
CREATE INDEX Evenements_XrefNote ON Evenements ( XrefNote );
CREATE INDEX Evenements_XrefIndividuProprio ON Evenements ( XrefIndividuProprio );
CREATE INDEX Evenements_XrefUnionProprio ON Evenements ( XrefUnionProprio );
CREATE INDEX Evenements_XrefInfosRecherche ON Evenements ( XrefInfosRecherche );

-- LiensIndividuNom
CREATE INDEX LiensIndividuNom_XrefIndividu ON LiensIndividuNom ( XrefIndividu );
CREATE INDEX LiensIndividuNom_XrefNom ON LiensIndividuNom ( XrefNom );

-- LiensPrenoms
CREATE INDEX LiensPrenoms_XrefIndividu ON LiensPrenoms ( XrefIndividu );
CREATE INDEX LiensPrenoms_XrefPrenom ON LiensPrenoms ( XrefPrenom );

-- AlternateNames
CREATE INDEX AlternateNames_XrefIndividu ON AlternateNames ( XrefIndividu );

-- LiensAlternateNameNom
CREATE INDEX LiensAlternateNameNom_XrefAlternateName ON LiensAlternateNameNom ( XrefAlternateName );
CREATE INDEX LiensAlternateNameNom_XrefNom ON LiensAlternateNameNom ( XrefNom );

-- LiensAlternateNamesPrenoms
CREATE INDEX LiensAlternateNamesPrenoms_XrefAlternateName ON LiensAlternateNamesPrenoms ( XrefAlternateName );
CREATE INDEX LiensAlternateNamesPrenoms_XrefPrenom ON LiensAlternateNamesPrenoms ( XrefPrenom );

-- LiensProfessionsIndi
CREATE INDEX LiensProfessionsIndi_XrefIndividu ON LiensProfessionsIndi ( XrefIndividu );
CREATE INDEX LiensProfessionsIndi_XrefProfession ON LiensProfessionsIndi ( XrefProfession );

-- IndividusUnions
CREATE INDEX IndividusUnions_XrefIndividu ON IndividusUnions ( XrefIndividu );
CREATE INDEX IndividusUnions_XrefUnion ON IndividusUnions ( XrefUnion );

-- LiensIndividuParents
CREATE INDEX LiensIndividuParents_XrefIndividu ON LiensIndividuParents ( XrefIndividu );
CREATE INDEX LiensIndividuParents_XrefUnionParents ON LiensIndividuParents ( XrefUnionParents );

-- OrdreUnions
CREATE INDEX OrdreUnions_XrefUnion ON OrdreUnions ( XrefUnion );

-- OrdreEnfants
CREATE INDEX OrdreEnfants_XrefIndividu ON OrdreEnfants ( XrefIndividu );

-- LienIndividuIndividu
CREATE INDEX LienIndividuIndividu_XrefIndividuOrig ON LienIndividuIndividu ( XrefIndividuOrig );
CREATE INDEX LienIndividuIndividu_XrefIndividuDest ON LienIndividuIndividu ( XrefIndividuDest );

-- NumerosSosa
CREATE INDEX NumerosSosa_XrefDeCujus ON NumerosSosa ( XrefDeCujus );

-- DoublonsExclus
CREATE INDEX DoublonsExclus_XrefIndividu1 ON DoublonsExclus ( XrefIndividu1 );
CREATE INDEX DoublonsExclus_XrefIndividu2 ON DoublonsExclus ( XrefIndividu2 );

-- BranchesMemorisees
CREATE INDEX BranchesMemorisees_XrefIndividu ON BranchesMemorisees ( XrefIndividu );

-- Favoris
CREATE INDEX Favoris_XrefIndividu ON Favoris ( XrefIndividu );

-- LiensIndividusExternes
CREATE INDEX LiensIndividusExternes_XrefIndividu ON LiensIndividusExternes ( XrefIndividu );

-- LogsRechercheEnLigne
CREATE INDEX LogsRechercheEnLigne_XrefIndividu ON LogsRechercheEnLigne ( XrefIndividu );

-- LienIndividuEvenement
CREATE INDEX LienIndividuEvenement_XrefEvenement ON LienIndividuEvenement ( XrefEvenement );
CREATE INDEX LienIndividuEvenement_XrefIndividuOrig ON LienIndividuEvenement ( XrefIndividuOrig );

-- Redactions
CREATE INDEX Redactions_XrefEvenement ON Redactions ( XrefEvenement );

-- Repositories
CREATE INDEX Repositories_XrefNote ON Repositories ( XrefNote );

-- Sources
CREATE INDEX Sources_XrefRepository ON Sources ( XrefRepository );
CREATE INDEX Sources_XrefNote ON Sources ( XrefNote );
CREATE INDEX Sources_XrefNoteTranscription ON Sources ( XrefNoteTranscription );

-- LiensSourceEvenement
CREATE INDEX LiensSourceEvenement_XrefSource ON LiensSourceEvenement ( XrefSource );
CREATE INDEX LiensSourceEvenement_XrefEvenement ON LiensSourceEvenement ( XrefEvenement );
CREATE INDEX LiensSourceEvenement_XrefNote ON LiensSourceEvenement ( XrefNote );
CREATE INDEX LiensSourceEvenement_XrefNoteTranscription ON LiensSourceEvenement ( XrefNoteTranscription );

-- LiensSourceIndividu
CREATE INDEX LiensSourceIndividu_XrefSource ON LiensSourceIndividu ( XrefSource );
CREATE INDEX LiensSourceIndividu_XrefIndividu ON LiensSourceIndividu ( XrefIndividu );
CREATE INDEX LiensSourceIndividu_XrefNote ON LiensSourceIndividu ( XrefNote );
CREATE INDEX LiensSourceIndividu_XrefNoteTranscription ON LiensSourceIndividu ( XrefNoteTranscription );

-- LiensSourcesExternes
CREATE INDEX LiensSourcesExternes_XrefSource ON LiensSourcesExternes ( XrefSource );

-- Medias
CREATE INDEX Medias_XrefNote ON Medias ( XrefNote );

-- MediasVignette
CREATE INDEX MediasVignette_XrefMedia ON MediasVignette ( XrefMedia );

-- MediasCadres
CREATE INDEX MediasCadres_XrefMediaOrigine ON MediasCadres ( XrefMediaOrigine );
CREATE INDEX MediasCadres_XrefIndividu ON MediasCadres ( XrefIndividu );
CREATE INDEX MediasCadres_XrefMediaNewMedia ON MediasCadres ( XrefMediaNewMedia );

-- LiensMediaIndividu
CREATE INDEX LiensMediaIndividu_XrefMedia ON LiensMediaIndividu ( XrefMedia );
CREATE INDEX LiensMediaIndividu_XrefIndividu ON LiensMediaIndividu ( XrefIndividu );

-- LiensMediaUnion
CREATE INDEX LiensMediaUnion_XrefUnion ON LiensMediaUnion ( XrefUnion );

-- LiensMediaEvenement
CREATE INDEX LiensMediaEvenement_XrefMedia ON LiensMediaEvenement ( XrefMedia );
CREATE INDEX LiensMediaEvenement_XrefEvenement ON LiensMediaEvenement ( XrefEvenement );

-- LiensMediaNom
CREATE INDEX LiensMediaNom_XrefMedia ON LiensMediaNom ( XrefMedia );
CREATE INDEX LiensMediaNom_XrefNom ON LiensMediaNom ( XrefNom );

-- LiensMediaPrenom
CREATE INDEX LiensMediaPrenom_XrefMedia ON LiensMediaPrenom ( XrefMedia );
CREATE INDEX LiensMediaPrenom_XrefPrenom ON LiensMediaPrenom ( XrefPrenom );

-- LiensMediaProfession
CREATE INDEX LiensMediaProfession_XrefMedia ON LiensMediaProfession ( XrefMedia );
CREATE INDEX LiensMediaProfession_XrefProfession ON LiensMediaProfession ( XrefProfession );

-- LiensMediaLieu
CREATE INDEX LiensMediaLieu_XrefMedia ON LiensMediaLieu ( XrefMedia );
CREATE INDEX LiensMediaLieu_XrefLieu ON LiensMediaLieu ( XrefLieu );

-- LiensMediaSource
CREATE INDEX LiensMediaSource_XrefSource ON LiensMediaSource ( XrefSource );

-- LiensMediaLiensSourceEvenement
CREATE INDEX LiensMediaLiensSourceEvenement_XrefMedia ON LiensMediaLiensSourceEvenement ( XrefMedia );
CREATE INDEX LiensMediaLiensSourceEvenement_XrefSourceEvenement ON LiensMediaLiensSourceEvenement ( XrefSourceEvenement );

-- LiensMediaLiensSourceIndividu
CREATE INDEX LiensMediaLiensSourceIndividu_XrefMedia ON LiensMediaLiensSourceIndividu ( XrefMedia );
CREATE INDEX LiensMediaLiensSourceIndividu_XrefSourceIndividu ON LiensMediaLiensSourceIndividu ( XrefSourceIndividu );

-- LiensEtiquetteIndividu
CREATE INDEX LiensEtiquetteIndividu_XrefEtiquette ON LiensEtiquetteIndividu ( XrefEtiquette );
CREATE INDEX LiensEtiquetteIndividu_XrefIndividu ON LiensEtiquetteIndividu ( XrefIndividu );

-- LiensEtiquetteEvenement
CREATE INDEX LiensEtiquetteEvenement_XrefEtiquette ON LiensEtiquetteEvenement ( XrefEtiquette );
CREATE INDEX LiensEtiquetteEvenement_XrefEvenement ON LiensEtiquetteEvenement ( XrefEvenement );

-- LiensEtiquetteMedia
CREATE INDEX LiensEtiquetteMedia_XrefEtiquette ON LiensEtiquetteMedia ( XrefEtiquette );
CREATE INDEX LiensEtiquetteMedia_XrefMedia ON LiensEtiquetteMedia ( XrefMedia );

-- Adresses
CREATE INDEX Adresses_XrefNote ON Adresses ( XrefNote );

-- LiensTachesIndis
CREATE INDEX LiensTachesIndis_XrefTache ON LiensTachesIndis ( XrefTache );
CREATE INDEX LiensTachesIndis_XrefIndividu ON LiensTachesIndis ( XrefIndividu );

-- LiensTachesAdresses
CREATE INDEX LiensTachesAdresses_XrefTache ON LiensTachesAdresses ( XrefTache );
CREATE INDEX LiensTachesAdresses_XrefAdresse ON LiensTachesAdresses ( XrefAdresse );

-- LiensAdresses
CREATE INDEX LiensAdresses_XrefAdresse ON LiensAdresses ( XrefAdresse );
CREATE INDEX LiensAdresses_XrefIndividu ON LiensAdresses ( XrefIndividu );

-- Lookups by comparison form, sort key or code
CREATE INDEX Individus_NomTri ON Individus ( NomTri );
CREATE INDEX Individus_NomsUCD ON Individus ( NomsUCD );
CREATE INDEX Individus_PrenomsUCD ON Individus ( PrenomsUCD );
CREATE INDEX Noms_NomUCD ON Noms ( NomUCD );
CREATE INDEX Noms_NomTri ON Noms ( NomTri );
CREATE INDEX Prenoms_PrenomUCD ON Prenoms ( PrenomUCD );
CREATE INDEX Professions_NomProfessionUCD ON Professions ( NomProfessionUCD );
CREATE INDEX Lieux_VilleUCD ON Lieux ( VilleUCD, CodeLieuUCD, DepartementUCD, RegionUCD, PaysUCD );
CREATE INDEX Subdivisions_TitreUCD ON Subdivisions ( TitreUCD );
CREATE INDEX Evenements_EventType ON Evenements ( EventType );
CREATE INDEX Evenements_DateTri ON Evenements ( DateTri );
CREATE INDEX Sources_TitreUCD ON Sources ( TitreUCD );
CREATE INDEX Repositories_TitreUCD ON Repositories ( TitreUCD );
CREATE INDEX Medias_FileNameUCD ON Medias ( FileNameUCD );
CREATE INDEX Medias_Hash ON Medias ( Hash );
CREATE INDEX Etiquettes_Titre ON Etiquettes ( Titre );
CREATE INDEX LiensIndividusExternes_XternalRef ON LiensIndividusExternes ( XternalRef );
CREATE INDEX LiensSourcesExternes_XternalRef ON LiensSourcesExternes ( XternalRef );
CREATE INDEX OrdreUnions_Ordre ON OrdreUnions ( Ordre );
