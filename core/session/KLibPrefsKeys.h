#pragma once
// Keys and categories of the application preferences database. The text of each constant is
// exactly what is stored in the columns Cle and Categorie; keys compare byte for byte. Coded
// values stored under a key that the core library reads as one are declared here too.

// The order of surnames and first names in person labels and sort keys, stored in the
// preference "kPrefsOrderNomPrenom". kOrdreNomPreference is never stored: given where an order
// is asked for, it stands for the preference's order.
enum EKLibOrdreNom : int {
  kOrdreNomPreference = -1,
  kOrdreNomSurnamesFirst = 0,    // surnames, then first names
  kOrdreNomFirstNamesFirst = 1,  // first names, then surnames
};

// Declares a key or category whose text is its own name.
#define KLIB_PREFS_KEY(name) inline constexpr char name[] = #name

// Categories
KLIB_PREFS_KEY(kPrefsCategorieSaisie);
KLIB_PREFS_KEY(kPrefsCategorieAffichage);
KLIB_PREFS_KEY(kPrefsCategorieCoherence);
KLIB_PREFS_KEY(kPrefsAutoSaveCategory);
KLIB_PREFS_KEY(kPrefsCategorieExceptions);
KLIB_PREFS_KEY(kPrefsCategoriePaysAutoCompletion);
KLIB_PREFS_KEY(kPrefsCategorieDivers);
KLIB_PREFS_KEY(kPrefsCategorieImportExport);
KLIB_PREFS_KEY(kPrefsCategorieFrise);

// kPrefsCategorieSaisie
KLIB_PREFS_KEY(kPrefsOrdreDates);
KLIB_PREFS_KEY(kPrefsDefaultEventNaissance);
KLIB_PREFS_KEY(kPrefsDefaultEventDeces);
KLIB_PREFS_KEY(kPrefsDefaultEventUnion);
KLIB_PREFS_KEY(kPrefsDefaultSignature);
KLIB_PREFS_KEY(kPrefsDefaultRechercheSource);
KLIB_PREFS_KEY(kPrefsDefaultSourceQuality);
KLIB_PREFS_KEY(kPrefsDefaultInfoQuality);
KLIB_PREFS_KEY(kPrefsDefaultEvidenceQuality);
KLIB_PREFS_KEY(kPrefsAfficherLDS);
KLIB_PREFS_KEY(kPrefsUseAutoCompletion);
KLIB_PREFS_KEY(kPrefsSearchStartWith);
KLIB_PREFS_KEY(kPrefsOnStartDeCujus);
KLIB_PREFS_KEY(kPrefsPoliceSize);
KLIB_PREFS_KEY(kPrefsPoliceFont);
KLIB_PREFS_KEY(kPrefsIsFileMemory);
KLIB_PREFS_KEY(kPrefsIsFileMemoryDefaultFalse);

// kPrefsCategorieAffichage
KLIB_PREFS_KEY(kPrefsCasseNom);
KLIB_PREFS_KEY(kPrefsCassePrenom);
KLIB_PREFS_KEY(kPrefsOrderNomPrenom);
KLIB_PREFS_KEY(kPrefsCasseVille);
KLIB_PREFS_KEY(kPrefsCasseCodeLieu);
KLIB_PREFS_KEY(kPrefsCasseDepartement);
KLIB_PREFS_KEY(kPrefsCasseRegion);
KLIB_PREFS_KEY(kPrefsCassePays);
KLIB_PREFS_KEY(KPrefsAffichageNumeros);
KLIB_PREFS_KEY(kPrefsEvenementCompletDate);
KLIB_PREFS_KEY(kPrefsEvenementCompletAvecLieu);
KLIB_PREFS_KEY(kPrefsEvenementCompletAvecSource);
KLIB_PREFS_KEY(kPrefsEvenementCompletPreuveDirecte);
KLIB_PREFS_KEY(kPrefsEvenementCompletFaireRecherche);
KLIB_PREFS_KEY(kPrefsFormatThousandSeparator);
KLIB_PREFS_KEY(kPrefsMigrations_AfficherEvenementsFamille);
KLIB_PREFS_KEY(kPrefsMigrations_AfficherSubdivisions);
KLIB_PREFS_KEY(kPrefsAideRecherche_avecEvtsCroises);
KLIB_PREFS_KEY(kPrefsAideRecherche_avecEvtsParents);
KLIB_PREFS_KEY(kPrefsAideRecherche_avecEvtsFratrie);
KLIB_PREFS_KEY(kPrefsAideRecherche_avecEvtsConjoints);
KLIB_PREFS_KEY(kPrefsAideRecherche_avecEvtsEnfants);
KLIB_PREFS_KEY(kPrefsAideRecherche_afficheSubdivisions);
KLIB_PREFS_KEY(kPrefsExtendedFamillyShowGreatGrandParents);
KLIB_PREFS_KEY(kPrefsExtendedFamillyShowSiblings);
KLIB_PREFS_KEY(kPrefsExtendedFamillyShowGrandChildren);
KLIB_PREFS_KEY(kPrefsExtendedFamillyShowGrandGrandChildren);
KLIB_PREFS_KEY(kPrefsExtendedFamillyShowCousins);
KLIB_PREFS_KEY(kPrefsExtendedFamillyShowStepParents);
KLIB_PREFS_KEY(kPrefsExtendedFamillyShowStepChildren);
KLIB_PREFS_KEY(kPrefsExtendedFamillyShowPreview);
KLIB_PREFS_KEY(kPrefsExtendedFamillyShowMediasAll);
KLIB_PREFS_KEY(kPrefsExtendedFamillyShowDefaultMediasOnly);
KLIB_PREFS_KEY(kPrefsExtendedFamillyShowIndisConfi);
KLIB_PREFS_KEY(kPrefsExtendedFamillyShowEtiquettes);
KLIB_PREFS_KEY(kPrefsCitationSaisiePlusInfos);

// kPrefsCategorieCoherence
KLIB_PREFS_KEY(kPrefsAgeMiniNaissanceHomme);
KLIB_PREFS_KEY(kPrefsAgeMaxiNaissanceHomme);
KLIB_PREFS_KEY(kPrefsAgeMiniNaissanceFemme);
KLIB_PREFS_KEY(kPrefsAgeMaxiNaissanceFemme);
KLIB_PREFS_KEY(kPrefsNbJoursEntre2Naissances_Uniques);
KLIB_PREFS_KEY(kPrefsNbJoursEntre2Naissances_Jumeaux);
KLIB_PREFS_KEY(kPrefsAgeMaxiAuDecesHomme);
KLIB_PREFS_KEY(kPrefsAgeMaxiAuDecesFemme);
KLIB_PREFS_KEY(kPrefsEcartAgeEntreEpoux);
KLIB_PREFS_KEY(kPrefsAgeMiniAuMariageHomme);
KLIB_PREFS_KEY(kPrefsAgeMiniAuMariageFemme);
KLIB_PREFS_KEY(kPrefsAgeMaxiAuMariageHomme);
KLIB_PREFS_KEY(kPrefsAgeMaxiAuMariageFemme);

// kPrefsAutoSaveCategory
KLIB_PREFS_KEY(kPrefsAutoSaveDelay);
KLIB_PREFS_KEY(kPrefsAutoSaveConfirm);
KLIB_PREFS_KEY(kPrefsAutoSaveActive);

// kPrefsCategorieExceptions
KLIB_PREFS_KEY(kPrefsExceptionNomActive);
KLIB_PREFS_KEY(kPrefsExceptionPrenomActive);
KLIB_PREFS_KEY(kPrefsExceptionLieuActive);
KLIB_PREFS_KEY(kPrefsExceptionNom);
KLIB_PREFS_KEY(kPrefsExceptionPrenom);
KLIB_PREFS_KEY(kPrefsExceptionLieu);

// kPrefsCategoriePaysAutoCompletion
KLIB_PREFS_KEY(kPrefsPaysAutoCompletion);
KLIB_PREFS_KEY(kPrefsPaysUsePostalCode);

// kPrefsCategorieDivers
KLIB_PREFS_KEY(kPrefsIsSourcePourTous);
KLIB_PREFS_KEY(kPrefsActInputResumeSavingDestination);
KLIB_PREFS_KEY(kPrefsActInputMediaSavingDestination);
KLIB_PREFS_KEY(kPrefsActInputModeSource);
KLIB_PREFS_KEY(kPrefsRegistreMatSignalementUneRubrique);
KLIB_PREFS_KEY(kPrefsRegistreMatDescriptionPhysiquePrivate);
KLIB_PREFS_KEY(kPrefsRegistreMatInstructionPrivate);
KLIB_PREFS_KEY(kPrefsRegistreMatInstructionMiliPrivate);
KLIB_PREFS_KEY(kPrefsMulticriteresAvecVariantes);
KLIB_PREFS_KEY(kPrefsDefaultFiliation);
KLIB_PREFS_KEY(kPrefsMeasurementUnits);
KLIB_PREFS_KEY(kPrefsCensusCountry);
KLIB_PREFS_KEY(kPrefsCensusYear);
KLIB_PREFS_KEY(kPrefsAllowUploadMediasAsked);
KLIB_PREFS_KEY(kPrefsAllowUploadMediasAskedRGPD);
KLIB_PREFS_KEY(kPrefsAllowUploadMedias);
KLIB_PREFS_KEY(kPrefsDoublonsPrenomsIndis);
KLIB_PREFS_KEY(kPrefsDoublonsPrenomsParents);
KLIB_PREFS_KEY(kPrefsDoublonsEvenements);
KLIB_PREFS_KEY(kPrefsDoublonsExclureEvtsMineurs);
KLIB_PREFS_KEY(kPrefsDoublonsExclureDatesNaisDiff);
KLIB_PREFS_KEY(kPrefsDoublonsIntervalDate);
KLIB_PREFS_KEY(kPrefsDoublonsFiltreDoublons);
KLIB_PREFS_KEY(kPrefsFusionShowDoublonsOnly);
KLIB_PREFS_KEY(kPrefsDoublonsModeAffichage);

// kPrefsCategorieImportExport
KLIB_PREFS_KEY(kPrefsExportTemoins);
KLIB_PREFS_KEY(kPrefsExportConfidentiel);
KLIB_PREFS_KEY(kPrefsExportModeCondidentiels);
KLIB_PREFS_KEY(kPrefsExportSecondaire);
KLIB_PREFS_KEY(kPrefsExportMarque);
KLIB_PREFS_KEY(kPrefsExportMarqueOnly);
KLIB_PREFS_KEY(kPrefsExportAgedLessThan);
KLIB_PREFS_KEY(kPrefsExportAgeMax);
KLIB_PREFS_KEY(kPrefsExportNotes);
KLIB_PREFS_KEY(kPrefsExportTranscriptions);
KLIB_PREFS_KEY(kPrefsExportNotesRTF);
KLIB_PREFS_KEY(kPrefsExportSources);
KLIB_PREFS_KEY(kPrefsExportMinorEvents);
KLIB_PREFS_KEY(kPrefsExportFacts);
KLIB_PREFS_KEY(kPrefsExportMedias);
KLIB_PREFS_KEY(kPrefsExportMediasFolder);
KLIB_PREFS_KEY(kPrefsExportPrivateData);
KLIB_PREFS_KEY(kPrefsExportSubdivisionCoords);
KLIB_PREFS_KEY(kPrefsExportInfosRecherche);
KLIB_PREFS_KEY(kPrefsExportAdresses);
KLIB_PREFS_KEY(kPrefsExportPortee);
KLIB_PREFS_KEY(kPrefsExportNbGenAsc);
KLIB_PREFS_KEY(kPrefsExportNbGenDesc);
KLIB_PREFS_KEY(kPrefsExportNbCollateraux);
KLIB_PREFS_KEY(kPrefsExportDatesGregorien);
KLIB_PREFS_KEY(kPrefsExportSharedAsIndividualEvent);
KLIB_PREFS_KEY(kPrefsExportEncoding);
KLIB_PREFS_KEY(kPrefsExportWithSubmitter);
KLIB_PREFS_KEY(kPrefsExportSubmitterName);
KLIB_PREFS_KEY(kPrefsExportSubmitterAdr1);
KLIB_PREFS_KEY(kPrefsExportSubmitterAdr2);
KLIB_PREFS_KEY(kPrefsExportSubmitterAdr3);
KLIB_PREFS_KEY(kPrefsExportSubmitterMail);
KLIB_PREFS_KEY(kPrefsExportSubmitterWEB);
KLIB_PREFS_KEY(kPrefsExportSubmitterPhone);
KLIB_PREFS_KEY(kPrefsImportWithImages);
KLIB_PREFS_KEY(kPrefsImportWithSources);
KLIB_PREFS_KEY(kPrefsImportSharedSource);
KLIB_PREFS_KEY(kPrefsImportLinkSourceTo);
KLIB_PREFS_KEY(kPrefsImportGedcomPrenomUsuel);

// kPrefsCategorieFrise
KLIB_PREFS_KEY(kPrefsFrise_AnneeDebut);
KLIB_PREFS_KEY(kPrefsFrise_AnneeFin);
KLIB_PREFS_KEY(kPrefsFrise_LieuxLimit);
KLIB_PREFS_KEY(kPrefsFrise_LieuxType);
KLIB_PREFS_KEY(kPrefsFrise_LieuxSaisie);
KLIB_PREFS_KEY(kPrefsFrise_Marques);
KLIB_PREFS_KEY(kPrefsFrise_Secondaires);
KLIB_PREFS_KEY(kPrefsFrise_Condifentiels);
KLIB_PREFS_KEY(kPrefsFrise_AgedLessThan);
KLIB_PREFS_KEY(kPrefsFrise_AgeMax);
KLIB_PREFS_KEY(kPrefsFrise_PatronymeLimit);
KLIB_PREFS_KEY(kPrefsFrise_PatronymeId);
KLIB_PREFS_KEY(kPrefsFrise_SensVertical);
KLIB_PREFS_KEY(kPrefsFrise_Periode);
KLIB_PREFS_KEY(kPrefsFrise_ShowGrid);
KLIB_PREFS_KEY(kPrefsFrise_Compression);
KLIB_PREFS_KEY(kPrefsFrise_Groupement);
KLIB_PREFS_KEY(kPrefsFrise_GroupementLieu);
KLIB_PREFS_KEY(kPrefsFrise_ShowNoData);
KLIB_PREFS_KEY(kPrefsFrise_GregorianDates);
KLIB_PREFS_KEY(kPrefsFrise_ShowAge);
KLIB_PREFS_KEY(kPrefsFrise_ShowImage);
KLIB_PREFS_KEY(kPrefsFrise_ShowCadreImage);
KLIB_PREFS_KEY(kPrefsFrise_ShowNumeros);
KLIB_PREFS_KEY(kPrefsFrise_ShowArrGrandsParents);
KLIB_PREFS_KEY(kPrefsFrise_ShowBeauxParents);
KLIB_PREFS_KEY(kPrefsFrise_ShowEnfantsSansLien);
KLIB_PREFS_KEY(kPrefsFrise_ShowPetitsEnfants);
KLIB_PREFS_KEY(kPrefsFrise_ShowArrPetitsEnfants);
KLIB_PREFS_KEY(kPrefsFrise_ShowFaitsHistoriques);
KLIB_PREFS_KEY(kPrefsFrise_ShowCategories);
KLIB_PREFS_KEY(kPrefsFrise_ShowCategoriesLocalName);

// Keys filed under their own name
KLIB_PREFS_KEY(kPrefsCensusHideAlert);
KLIB_PREFS_KEY(kPrefsUploadNetType);
KLIB_PREFS_KEY(kPrefsUploadSpeedMax);
KLIB_PREFS_KEY(kPrefsArchivesFolderCapture);
KLIB_PREFS_KEY(kPrefsSiteRechercheDateLastCheck);

#undef KLIB_PREFS_KEY

// Word separators of surnames for the capitalisation exceptions: space, slash, comma,
// hyphen-minus and the double quotation mark.
inline constexpr char kSeparateursNom[] = " /,-\"";
// Word separators of place names for the capitalisation exceptions: space, comma, hyphen-minus.
inline constexpr char kSeparateursLieu[] = " ,-";
