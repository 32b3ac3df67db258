#pragma once
// The upgrade steps of family files that work through records and query classes, and the two
// tables of the conversion to the last version that order them: the steps run before the
// schema repair rebuilds tables, and the steps that bring a file of the current schema family
// to the program's version. The tables are filled at static initialisation in
// KLibBeforeCreateTableSteps.cpp and KLibLastVersionSteps.cpp; the connection reaches them
// through the upgrade registry (database/KLibUpgradeRegistry.h), in which KLibInstallUpgrades
// installs them. The form of a step is KLIB_UPGRADE_STEP (database/KLibUpgradeSteps.h).

#include "database/KLibUpgradeStep.h"
#include "database/KLibUpgradeSteps.h"

// Steps run before tables are rebuilt by the schema repair of the conversion to the last version.
const KLibUpgradeStepTable* GetBeforeCreateTableSteps();
// Steps that bring a file of the current schema family to the program's version.
const KLibUpgradeStepTable* GetLastVersionSteps();

// ---- Before the tables are rebuilt (KLibUpgradeStepsBeforeRebuild.cpp) ----
KLIB_UPGRADE_STEP(BeforeCreateTableLiensIndividuNom);
KLIB_UPGRADE_STEP(BeforeCreateTableLiensAlternateNameNom);

// ---- To the last version: version, blocking and marker steps (KLibLastVersionSteps.cpp) ----
KLIB_UPGRADE_STEP(UpdateDatabaseVersionX);
KLIB_UPGRADE_STEP(BloqueInf602);
KLIB_UPGRADE_STEP(BloqueInf607);
KLIB_UPGRADE_STEP(BloqueInf609);
KLIB_UPGRADE_STEP(BloqueInf611);
KLIB_UPGRADE_STEP(BloqueInf615);
KLIB_UPGRADE_STEP(Block25Before2504);
KLIB_UPGRADE_STEP(CorrigeDatesGedcom);
KLIB_UPGRADE_STEP(ExtractImagesFromNotesV2);
KLIB_UPGRADE_STEP(RebuildTrigger807);

// ---- Dates and date texts (KLibUpgradeStepsDates.cpp) ----
KLIB_UPGRADE_STEP(CorrigeDateGedcomAvecPoint);
KLIB_UPGRADE_STEP(CorrigeCommentaireDate);
KLIB_UPGRADE_STEP(CorrigeDatesPG);
KLIB_UPGRADE_STEP(CorrigeDatesGedcom22);
KLIB_UPGRADE_STEP(CorrigeDateGedcomMoisMinuscule);
KLIB_UPGRADE_STEP(VerifieDatesGedcomRespectNorme);
KLIB_UPGRADE_STEP(CorrigeJourAnneePourDateNonGregorienne);
KLIB_UPGRADE_STEP(CorrigeAgeActeNaissance);

// ---- Surnames and first names (KLibUpgradeStepsNames.cpp) ----
KLIB_UPGRADE_STEP(CorrigePrenomUCD_MARIE);
KLIB_UPGRADE_STEP(AfterCreateTableLiensIndividuNom);
KLIB_UPGRADE_STEP(EscapeNamesWithSlash);
KLIB_UPGRADE_STEP(AfterCreateTableLiensAlternateNameNom);
KLIB_UPGRADE_STEP(AddNomsAndNomsUCDToIndividus);

// ---- Unions, events and persons (KLibUpgradeStepsUnions.cpp) ----
KLIB_UPGRADE_STEP(SupprimeUnionMonoFantome);
KLIB_UPGRADE_STEP(CheckMissingMainEvents);
KLIB_UPGRADE_STEP(CheckChampsCalcules);
KLIB_UPGRADE_STEP(CorrigeXrefUnionParents);
KLIB_UPGRADE_STEP(DeleteEventsOfUnionsMono);
KLIB_UPGRADE_STEP(CorrigeUnionsIndices);
KLIB_UPGRADE_STEP(CorrigeNombreUnions);
KLIB_UPGRADE_STEP(CorrigeUnions22);
KLIB_UPGRADE_STEP(RepareIndividusFromD20toR22);
KLIB_UPGRADE_STEP(VerifieLesUnionsV24);
KLIB_UPGRADE_STEP(AfterCreateTableLiensIndividuParents);

// ---- Places, subdivisions, notes, labels, obsolete elements (KLibUpgradeStepsPlaces.cpp) ----
KLIB_UPGRADE_STEP(CorrectionLieuxNonGeolocalises);
KLIB_UPGRADE_STEP(FillSubdivisionXrefLieu);
KLIB_UPGRADE_STEP(CorrigeNoteFullText22);
KLIB_UPGRADE_STEP(SupprimeElementsObsoletes);
KLIB_UPGRADE_STEP(CorrigeIntegriteSubdivisions);
KLIB_UPGRADE_STEP(AddDefaultEtiquettes);
