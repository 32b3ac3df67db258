// The steps that bring a family file of the current schema family from its recorded version to
// the program's version, in the order of their walk: the version marker, the blocking steps that
// stop files of versions that cannot be brought forward here, the marker steps, and the
// registrations of every step of the table (the data-changing steps live in their own units).

#include "upgrade/KLibLastVersionSteps.h"

#include "database/KLibDatabaseFiler.h"
#include "database/KLibUpgradeStepRegistrar.h"
#include "queries/KLibRequetePreference.h"

namespace {

// Filled by the registrations at the end of this unit, in their order.
KLibUpgradeStepTable LastVersionSteps;

}  // namespace

const KLibUpgradeStepTable* GetLastVersionSteps() { return &LastVersionSteps; }

// ---------------------------------------------------------------------------------------------
// Version marker: the file records the program's version first, the later steps still gate on
// fromVersion.

bool UpdateDatabaseVersionX(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                            KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                            bool& applied) {
  (void)fromVersion;
  (void)documentCallback;
  (void)progressCallback;
  applied = true;
  // Errors are shown by the query object; a version that could not be written fails the walk,
  // so that the conversion is never taken for done.
  const bool written = KLibRequetePreference(filer, false).SetValue("DatabaseVersion", toVersion);
  filer->RefreshDatabaseVersion();
  return written;
}

// ---------------------------------------------------------------------------------------------
// Steps without work, never applied: the blocking steps answer false for the versions they bar,
// which stops the walk; the marker steps, whose work is done elsewhere (or no longer needed),
// always let it go on.

#define KLIB_LAST_VERSION_NO_WORK_STEP(name, passes) \
  KLIB_UPGRADE_STEP(name) {                             \
    (void)filer;                                        \
    (void)fromVersion;                                  \
    (void)toVersion;                                    \
    (void)documentCallback;                             \
    (void)progressCallback;                             \
    (void)applied;                                      \
    return (passes);                                    \
  }

KLIB_LAST_VERSION_NO_WORK_STEP(BloqueInf602, fromVersion >= 602)
KLIB_LAST_VERSION_NO_WORK_STEP(BloqueInf607, fromVersion >= 607 || fromVersion == 603)
KLIB_LAST_VERSION_NO_WORK_STEP(BloqueInf609, fromVersion >= 610 || fromVersion == 603)
KLIB_LAST_VERSION_NO_WORK_STEP(BloqueInf611, fromVersion >= 611 || fromVersion == 603)
KLIB_LAST_VERSION_NO_WORK_STEP(BloqueInf615, fromVersion >= 615 || fromVersion == 603)
KLIB_LAST_VERSION_NO_WORK_STEP(Block25Before2504, fromVersion < 2500 || fromVersion >= 2504)
KLIB_LAST_VERSION_NO_WORK_STEP(CorrigeDatesGedcom, true)
KLIB_LAST_VERSION_NO_WORK_STEP(ExtractImagesFromNotesV2, true)

#undef KLIB_LAST_VERSION_NO_WORK_STEP

// Recorded in the upgrade log only: the conversion re-creates the modification-date triggers
// itself when the walk succeeds.
bool RebuildTrigger807(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                       KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                       bool& applied) {
  (void)filer;
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion < 807) applied = true;
  return true;
}

// ---------------------------------------------------------------------------------------------
// The table, in the order of the walk.

#define KLIB_LAST_VERSION_STEP(rank, step) \
  const KLibUpgradeStepRegistrar kLastVersionStepRegistrar##rank(LastVersionSteps, step, #step)

namespace {

KLIB_LAST_VERSION_STEP(01, UpdateDatabaseVersionX);
KLIB_LAST_VERSION_STEP(02, BloqueInf602);
KLIB_LAST_VERSION_STEP(03, CorrectionLieuxNonGeolocalises);
KLIB_LAST_VERSION_STEP(04, BloqueInf607);
KLIB_LAST_VERSION_STEP(05, BloqueInf609);
KLIB_LAST_VERSION_STEP(06, BloqueInf611);
KLIB_LAST_VERSION_STEP(07, CorrigePrenomUCD_MARIE);
KLIB_LAST_VERSION_STEP(08, BloqueInf615);
KLIB_LAST_VERSION_STEP(09, SupprimeUnionMonoFantome);
KLIB_LAST_VERSION_STEP(10, CorrigeDateGedcomAvecPoint);
KLIB_LAST_VERSION_STEP(11, CheckMissingMainEvents);
KLIB_LAST_VERSION_STEP(12, CheckChampsCalcules);
KLIB_LAST_VERSION_STEP(13, CorrigeXrefUnionParents);
KLIB_LAST_VERSION_STEP(14, CorrigeCommentaireDate);
KLIB_LAST_VERSION_STEP(15, DeleteEventsOfUnionsMono);
KLIB_LAST_VERSION_STEP(16, CorrigeDatesPG);
KLIB_LAST_VERSION_STEP(17, CorrigeDatesGedcom);
KLIB_LAST_VERSION_STEP(18, CorrigeUnionsIndices);
KLIB_LAST_VERSION_STEP(19, ExtractImagesFromNotesV2);
KLIB_LAST_VERSION_STEP(20, CorrigeNombreUnions);
KLIB_LAST_VERSION_STEP(21, FillSubdivisionXrefLieu);
KLIB_LAST_VERSION_STEP(22, CorrigeUnions22);
KLIB_LAST_VERSION_STEP(23, CorrigeDatesGedcom22);
KLIB_LAST_VERSION_STEP(24, CorrigeNoteFullText22);
KLIB_LAST_VERSION_STEP(25, RepareIndividusFromD20toR22);
KLIB_LAST_VERSION_STEP(26, CorrigeDateGedcomMoisMinuscule);
KLIB_LAST_VERSION_STEP(27, RebuildTrigger807);
KLIB_LAST_VERSION_STEP(28, SupprimeElementsObsoletes);
KLIB_LAST_VERSION_STEP(29, CorrigeIntegriteSubdivisions);
KLIB_LAST_VERSION_STEP(30, VerifieDatesGedcomRespectNorme);
KLIB_LAST_VERSION_STEP(31, VerifieLesUnionsV24);
KLIB_LAST_VERSION_STEP(32, Block25Before2504);
KLIB_LAST_VERSION_STEP(33, AddDefaultEtiquettes);
KLIB_LAST_VERSION_STEP(34, CorrigeJourAnneePourDateNonGregorienne);
KLIB_LAST_VERSION_STEP(35, CorrigeAgeActeNaissance);
KLIB_LAST_VERSION_STEP(36, AfterCreateTableLiensIndividuNom);
KLIB_LAST_VERSION_STEP(37, EscapeNamesWithSlash);
KLIB_LAST_VERSION_STEP(38, AfterCreateTableLiensAlternateNameNom);
KLIB_LAST_VERSION_STEP(39, AfterCreateTableLiensIndividuParents);
KLIB_LAST_VERSION_STEP(40, AddNomsAndNomsUCDToIndividus);

}  // namespace

#undef KLIB_LAST_VERSION_STEP
