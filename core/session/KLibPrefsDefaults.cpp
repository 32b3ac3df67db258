// Default preferences: the default table of the preferences object, built in memory for one
// interface language. Some values depend on the language; the lists (capitalisation
// exceptions, countries in use) have one entry per element, in the order given here.

#include <string>
#include <vector>

#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"

namespace {

// Roman numerals 1 to 25 in subtractive notation.
std::vector<std::string> PrefsDefaultsRomanNumerals() {
  static const char* const kTens[] = {"", "X", "XX"};
  static const char* const kUnits[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  std::vector<std::string> result;
  for (int n = 1; n <= 25; ++n) result.push_back(std::string(kTens[n / 10]) + kUnits[n % 10]);
  return result;
}

// English ordinals 1st to 25th.
std::vector<std::string> PrefsDefaultsEnglishOrdinals() {
  std::vector<std::string> result;
  for (int n = 1; n <= 25; ++n) {
    const char* suffix = "th";
    if (n < 11 || n > 13) {
      if (n % 10 == 1) suffix = "st";
      else if (n % 10 == 2) suffix = "nd";
      else if (n % 10 == 3) suffix = "rd";
    }
    result.push_back(std::to_string(n) + suffix);
  }
  return result;
}

}  // namespace

void KLibPrefsApp::InitDefaultPreferences(const std::string& language) {
  mSitesRechercheEnLigne.clear();
  mPreferencesDefaut.clear();

  const std::string lang = language.empty() ? CurrentAppLanguage() : language;
  const bool en = lang == "en";
  const bool fr = lang == "fr";
  const bool de = lang == "de";
  const bool es = lang == "es";

  // Entries of one key keep the order in which they are added.
  auto add = [this](const char* category, const char* key, const std::string& value) {
    mPreferencesDefaut.emplace(key, PrefEntry(category, value));
  };

  add(kPrefsCategorieSaisie, kPrefsOrdreDates, en ? "0" : "1");
  add(kPrefsCategorieSaisie, kPrefsDefaultEventNaissance, "0");
  add(kPrefsCategorieSaisie, kPrefsDefaultEventDeces, "0");
  add(kPrefsCategorieSaisie, kPrefsDefaultEventUnion, "0");
  add(kPrefsCategorieSaisie, kPrefsDefaultSignature, "0");
  add(kPrefsCategorieSaisie, kPrefsDefaultRechercheSource, "0");
  add(kPrefsCategorieSaisie, kPrefsDefaultSourceQuality, "0");
  add(kPrefsCategorieSaisie, kPrefsDefaultInfoQuality, "0");
  add(kPrefsCategorieSaisie, kPrefsDefaultEvidenceQuality, "0");
  add(kPrefsCategorieSaisie, kPrefsAfficherLDS, fr ? "0" : "1");
  add(kPrefsCategorieSaisie, kPrefsUseAutoCompletion, "1");
  add(kPrefsCategorieSaisie, kPrefsSearchStartWith, "1");
  add(kPrefsCategorieSaisie, kPrefsOnStartDeCujus, "1");
  add(kPrefsCategorieSaisie, kPrefsPoliceSize, "10");
  add(kPrefsCategorieSaisie, kPrefsPoliceFont, "Arial");
  add(kPrefsCategorieSaisie, kPrefsIsFileMemory, "0");
  add(kPrefsCategorieSaisie, kPrefsIsFileMemoryDefaultFalse, "0");

  add(kPrefsCategorieAffichage, kPrefsCasseNom, "1");
  add(kPrefsCategorieAffichage, kPrefsCassePrenom, "2");
  add(kPrefsCategorieAffichage, kPrefsOrderNomPrenom, "0");
  add(kPrefsCategorieAffichage, kPrefsCasseVille, "2");
  add(kPrefsCategorieAffichage, kPrefsCasseCodeLieu, "1");
  add(kPrefsCategorieAffichage, kPrefsCasseDepartement, "2");
  add(kPrefsCategorieAffichage, kPrefsCasseRegion, fr ? "2" : "1");
  add(kPrefsCategorieAffichage, kPrefsCassePays, "1");
  add(kPrefsCategorieAffichage, KPrefsAffichageNumeros, "0");
  add(kPrefsCategorieAffichage, kPrefsEvenementCompletDate, "1");
  add(kPrefsCategorieAffichage, kPrefsEvenementCompletAvecLieu, "1");
  add(kPrefsCategorieAffichage, kPrefsEvenementCompletAvecSource, "1");
  add(kPrefsCategorieAffichage, kPrefsEvenementCompletPreuveDirecte, fr ? "0" : "1");
  add(kPrefsCategorieAffichage, kPrefsEvenementCompletFaireRecherche, "1");
  add(kPrefsCategorieAffichage, kPrefsFormatThousandSeparator, " ");
  add(kPrefsCategorieAffichage, kPrefsMigrations_AfficherEvenementsFamille, "1");
  add(kPrefsCategorieAffichage, kPrefsMigrations_AfficherSubdivisions, "1");
  add(kPrefsCategorieAffichage, kPrefsAideRecherche_avecEvtsCroises, "1");
  add(kPrefsCategorieAffichage, kPrefsAideRecherche_avecEvtsParents, "1");
  add(kPrefsCategorieAffichage, kPrefsAideRecherche_avecEvtsFratrie, "1");
  add(kPrefsCategorieAffichage, kPrefsAideRecherche_avecEvtsConjoints, "1");
  add(kPrefsCategorieAffichage, kPrefsAideRecherche_avecEvtsEnfants, "1");
  add(kPrefsCategorieAffichage, kPrefsAideRecherche_afficheSubdivisions, "1");
  add(kPrefsCategorieAffichage, kPrefsExtendedFamillyShowGreatGrandParents, "1");
  add(kPrefsCategorieAffichage, kPrefsExtendedFamillyShowSiblings, "1");
  add(kPrefsCategorieAffichage, kPrefsExtendedFamillyShowGrandChildren, "1");
  add(kPrefsCategorieAffichage, kPrefsExtendedFamillyShowGrandGrandChildren, "1");
  add(kPrefsCategorieAffichage, kPrefsExtendedFamillyShowCousins, "1");
  add(kPrefsCategorieAffichage, kPrefsExtendedFamillyShowStepParents, "1");
  add(kPrefsCategorieAffichage, kPrefsExtendedFamillyShowStepChildren, "1");
  add(kPrefsCategorieAffichage, kPrefsExtendedFamillyShowPreview, "1");
  add(kPrefsCategorieAffichage, kPrefsExtendedFamillyShowMediasAll, "1");
  add(kPrefsCategorieAffichage, kPrefsExtendedFamillyShowDefaultMediasOnly, "1");
  add(kPrefsCategorieAffichage, kPrefsExtendedFamillyShowIndisConfi, "1");
  add(kPrefsCategorieAffichage, kPrefsExtendedFamillyShowEtiquettes, "1");
  add(kPrefsCategorieAffichage, kPrefsCitationSaisiePlusInfos, fr ? "0" : "1");

  add(kPrefsCategorieCoherence, kPrefsAgeMiniNaissanceHomme, "15");
  add(kPrefsCategorieCoherence, kPrefsAgeMaxiNaissanceHomme, "70");
  add(kPrefsCategorieCoherence, kPrefsAgeMiniNaissanceFemme, "13");
  add(kPrefsCategorieCoherence, kPrefsAgeMaxiNaissanceFemme, "50");
  add(kPrefsCategorieCoherence, kPrefsNbJoursEntre2Naissances_Uniques, "240");
  add(kPrefsCategorieCoherence, kPrefsNbJoursEntre2Naissances_Jumeaux, "1");
  add(kPrefsCategorieCoherence, kPrefsAgeMaxiAuDecesHomme, "90");
  add(kPrefsCategorieCoherence, kPrefsAgeMaxiAuDecesFemme, "100");
  add(kPrefsCategorieCoherence, kPrefsEcartAgeEntreEpoux, "30");
  add(kPrefsCategorieCoherence, kPrefsAgeMiniAuMariageHomme, "15");
  add(kPrefsCategorieCoherence, kPrefsAgeMiniAuMariageFemme, "12");
  add(kPrefsCategorieCoherence, kPrefsAgeMaxiAuMariageHomme, "70");
  add(kPrefsCategorieCoherence, kPrefsAgeMaxiAuMariageFemme, "60");

  add(kPrefsAutoSaveCategory, kPrefsAutoSaveDelay, "15");
  add(kPrefsAutoSaveCategory, kPrefsAutoSaveConfirm, "0");
  add(kPrefsAutoSaveCategory, kPrefsAutoSaveActive, "1");

  add(kPrefsCategorieExceptions, kPrefsExceptionNomActive, "1");
  add(kPrefsCategorieExceptions, kPrefsExceptionPrenomActive, "1");
  add(kPrefsCategorieExceptions, kPrefsExceptionLieuActive, "1");

  add(kPrefsCategoriePaysAutoCompletion, kPrefsPaysUsePostalCode, "1");

  add(kPrefsCategorieDivers, kPrefsIsSourcePourTous, "0");
  add(kPrefsCategorieDivers, kPrefsActInputResumeSavingDestination, "0");
  add(kPrefsCategorieDivers, kPrefsActInputMediaSavingDestination, "0");
  add(kPrefsCategorieDivers, kPrefsActInputModeSource, "0");
  add(kPrefsCategorieDivers, kPrefsRegistreMatSignalementUneRubrique, "1");
  add(kPrefsCategorieDivers, kPrefsRegistreMatDescriptionPhysiquePrivate, "1");
  add(kPrefsCategorieDivers, kPrefsRegistreMatInstructionPrivate, "1");
  add(kPrefsCategorieDivers, kPrefsRegistreMatInstructionMiliPrivate, "1");
  add(kPrefsCategorieDivers, kPrefsMulticriteresAvecVariantes, "1");
  add(kPrefsCategorieDivers, kPrefsDefaultFiliation, "0");
  add(kPrefsCategorieDivers, kPrefsMeasurementUnits, en ? "Inches" : "Centimeters");
  add(kPrefsCategorieDivers, kPrefsCensusCountry, fr ? "France" : "United States");
  add(kPrefsCategorieDivers, kPrefsCensusYear, fr ? "1901" : "1940");
  add(kPrefsCategorieDivers, kPrefsAllowUploadMediasAsked, "0");
  add(kPrefsCategorieDivers, kPrefsAllowUploadMediasAskedRGPD, "0");
  add(kPrefsCategorieDivers, kPrefsAllowUploadMedias, "0");
  add(kPrefsCategorieDivers, kPrefsDoublonsPrenomsIndis, "1");
  add(kPrefsCategorieDivers, kPrefsDoublonsPrenomsParents, "1");
  add(kPrefsCategorieDivers, kPrefsDoublonsEvenements, "1");
  add(kPrefsCategorieDivers, kPrefsDoublonsExclureEvtsMineurs, "1");
  add(kPrefsCategorieDivers, kPrefsDoublonsExclureDatesNaisDiff, "1");
  add(kPrefsCategorieDivers, kPrefsDoublonsIntervalDate, "20");
  add(kPrefsCategorieDivers, kPrefsDoublonsFiltreDoublons, "0");
  add(kPrefsCategorieDivers, kPrefsFusionShowDoublonsOnly, "0");
  add(kPrefsCategorieDivers, kPrefsDoublonsModeAffichage, "1");

  add(kPrefsCategorieImportExport, kPrefsExportTemoins, "1");
  add(kPrefsCategorieImportExport, kPrefsExportConfidentiel, "1");
  add(kPrefsCategorieImportExport, kPrefsExportModeCondidentiels, "0");
  add(kPrefsCategorieImportExport, kPrefsExportSecondaire, "1");
  add(kPrefsCategorieImportExport, kPrefsExportMarque, "1");
  add(kPrefsCategorieImportExport, kPrefsExportMarqueOnly, "0");
  add(kPrefsCategorieImportExport, kPrefsExportAgedLessThan, "1");
  add(kPrefsCategorieImportExport, kPrefsExportAgeMax, "75");
  add(kPrefsCategorieImportExport, kPrefsExportNotes, "1");
  add(kPrefsCategorieImportExport, kPrefsExportTranscriptions, "1");
  add(kPrefsCategorieImportExport, kPrefsExportNotesRTF, "1");
  add(kPrefsCategorieImportExport, kPrefsExportSources, "1");
  add(kPrefsCategorieImportExport, kPrefsExportMinorEvents, "1");
  add(kPrefsCategorieImportExport, kPrefsExportFacts, "1");
  add(kPrefsCategorieImportExport, kPrefsExportMedias, "1");
  add(kPrefsCategorieImportExport, kPrefsExportMediasFolder, "0");
  add(kPrefsCategorieImportExport, kPrefsExportPrivateData, "0");
  add(kPrefsCategorieImportExport, kPrefsExportSubdivisionCoords, "0");
  add(kPrefsCategorieImportExport, kPrefsExportInfosRecherche, "0");
  add(kPrefsCategorieImportExport, kPrefsExportAdresses, "1");
  add(kPrefsCategorieImportExport, kPrefsExportPortee, "0");
  add(kPrefsCategorieImportExport, kPrefsExportNbGenAsc, "99");
  add(kPrefsCategorieImportExport, kPrefsExportNbGenDesc, "99");
  add(kPrefsCategorieImportExport, kPrefsExportNbCollateraux, "2");
  add(kPrefsCategorieImportExport, kPrefsExportDatesGregorien, "1");
  add(kPrefsCategorieImportExport, kPrefsExportSharedAsIndividualEvent, "0");
  add(kPrefsCategorieImportExport, kPrefsExportEncoding, "2");
  add(kPrefsCategorieImportExport, kPrefsExportWithSubmitter, "");
  add(kPrefsCategorieImportExport, kPrefsExportSubmitterName, "");
  add(kPrefsCategorieImportExport, kPrefsExportSubmitterAdr1, "");
  add(kPrefsCategorieImportExport, kPrefsExportSubmitterAdr2, "");
  add(kPrefsCategorieImportExport, kPrefsExportSubmitterAdr3, "");
  add(kPrefsCategorieImportExport, kPrefsExportSubmitterMail, "");
  add(kPrefsCategorieImportExport, kPrefsExportSubmitterWEB, "");
  add(kPrefsCategorieImportExport, kPrefsExportSubmitterPhone, "");
  add(kPrefsCategorieImportExport, kPrefsImportWithImages, "1");
  add(kPrefsCategorieImportExport, kPrefsImportWithSources, "1");
  add(kPrefsCategorieImportExport, kPrefsImportSharedSource, "0");
  add(kPrefsCategorieImportExport, kPrefsImportLinkSourceTo, "1");
  add(kPrefsCategorieImportExport, kPrefsImportGedcomPrenomUsuel, en ? "1" : "0");

  add(kPrefsCategorieFrise, kPrefsFrise_AnneeDebut, "0");
  add(kPrefsCategorieFrise, kPrefsFrise_AnneeFin, "0");
  add(kPrefsCategorieFrise, kPrefsFrise_LieuxLimit, "0");
  add(kPrefsCategorieFrise, kPrefsFrise_LieuxType, "0");
  add(kPrefsCategorieFrise, kPrefsFrise_LieuxSaisie, "");
  add(kPrefsCategorieFrise, kPrefsFrise_Marques, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_Secondaires, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_Condifentiels, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_AgedLessThan, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_AgeMax, "75");
  add(kPrefsCategorieFrise, kPrefsFrise_PatronymeLimit, "0");
  add(kPrefsCategorieFrise, kPrefsFrise_PatronymeId, "0");
  add(kPrefsCategorieFrise, kPrefsFrise_SensVertical, "asc");
  add(kPrefsCategorieFrise, kPrefsFrise_Periode, "10");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowGrid, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_Compression, "0");
  add(kPrefsCategorieFrise, kPrefsFrise_Groupement, "2");
  add(kPrefsCategorieFrise, kPrefsFrise_GroupementLieu, "0");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowNoData, "0");
  add(kPrefsCategorieFrise, kPrefsFrise_GregorianDates, "0");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowAge, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowImage, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowCadreImage, "0");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowNumeros, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowArrGrandsParents, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowBeauxParents, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowEnfantsSansLien, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowPetitsEnfants, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowArrPetitsEnfants, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowFaitsHistoriques, "1");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowCategories, "0");
  add(kPrefsCategorieFrise, kPrefsFrise_ShowCategoriesLocalName, "KVLOC_UI_HISTORY_DEFAULT_CATEGORIE");

  add(kPrefsCensusHideAlert, kPrefsCensusHideAlert, "0");
  add(kPrefsUploadNetType, kPrefsUploadNetType, "0");
  add(kPrefsUploadSpeedMax, kPrefsUploadSpeedMax, "50");
  add(kPrefsArchivesFolderCapture, kPrefsArchivesFolderCapture, "");
  add(kPrefsSiteRechercheDateLastCheck, kPrefsSiteRechercheDateLastCheck, "");

  // Capitalisation exceptions.
  static const char* const kNomWords[] = {
      "af", "am", "an", "ap", "auf", "av", "d'", "da", "dall'", "dalla", "das", "de", "della",
      "del", "den", "der", "des", "di ", "dos", "du", "im", "la", "las", "les", "lo", "los",
      "mab", "of", "t'", "ten", "ter", "van", "vom", "von", "y", "zu", "zum", "zur"};
  for (const char* word : kNomWords) add(kPrefsCategorieExceptions, kPrefsExceptionNom, word);

  static const char* const kPrenomWords[] = {
      "1er", "1ère", "ab", "a.k.a.", "aka", "alias", "also", "and", "appelé", "appelée", "ap",
      "as", "au", "aux", "avec", "called", "de", "dénommé", "dénommée", "des", "dit", "dite",
      "du", "et", "Ier", "Ière", "known", "le", "la", "na", "named", "of", "or", "ou",
      "short-for", "surnommé", "surnommée", "the", "y", "enfant", "enfants", "fils", "fille",
      "child", "children", "son", "daughter"};
  const std::vector<std::string> roman = PrefsDefaultsRomanNumerals();
  const std::vector<std::string> ordinals = PrefsDefaultsEnglishOrdinals();
  for (const std::string& numeral : roman) add(kPrefsCategorieExceptions, kPrefsExceptionPrenom, numeral);
  for (const std::string& ordinal : ordinals) add(kPrefsCategorieExceptions, kPrefsExceptionPrenom, ordinal);
  for (const char* word : kPrenomWords) add(kPrefsCategorieExceptions, kPrefsExceptionPrenom, word);
  for (int n = 0; n <= 25; ++n) add(kPrefsCategorieExceptions, kPrefsExceptionPrenom, std::to_string(n));
  add(kPrefsCategorieExceptions, kPrefsExceptionPrenom, "\u201C");
  add(kPrefsCategorieExceptions, kPrefsExceptionPrenom, "\u201D");

  static const char* const kLieuWords[] = {
      "à", "ab", "am", "an", "and", "au", "aux", "bei", "d", "das", "de", "d'", "del", "den",
      "der", "des", "devant", "di", "do", "die", "du", "el", "ème", "en", "et", "im", "in",
      "l'", "la", "las", "le", "les", "lès", "los", "nam", "of", "on", "op", "près", "sous",
      "sur", "t'", "ter", "the", "u", "upon", "y"};
  for (const std::string& numeral : roman) add(kPrefsCategorieExceptions, kPrefsExceptionLieu, numeral);
  add(kPrefsCategorieExceptions, kPrefsExceptionLieu, "Ier");
  for (size_t i = 1; i < roman.size(); ++i) add(kPrefsCategorieExceptions, kPrefsExceptionLieu, roman[i] + "e");
  for (const std::string& ordinal : ordinals) add(kPrefsCategorieExceptions, kPrefsExceptionLieu, ordinal);
  add(kPrefsCategorieExceptions, kPrefsExceptionLieu, "1er");
  for (int n = 2; n <= 25; ++n) add(kPrefsCategorieExceptions, kPrefsExceptionLieu, std::to_string(n) + "ème");
  for (int n = 2; n <= 25; ++n) add(kPrefsCategorieExceptions, kPrefsExceptionLieu, std::to_string(n) + "e");
  for (const char* word : kLieuWords) add(kPrefsCategorieExceptions, kPrefsExceptionLieu, word);

  // Countries in use for place completion.
  std::vector<const char*> countries;
  if (fr) countries = {"FR", "CA", "BE", "CH", "MC", "LU"};
  else if (de) countries = {"DE", "AT", "BE", "CH"};
  else if (es) countries = {"ES", "PT", "MX", "AD"};
  else countries = {"AU", "US", "EN", "IE", "NZ", "CA"};
  for (const char* code : countries) add(kPrefsCategoriePaysAutoCompletion, kPrefsPaysAutoCompletion, code);

  InitTousPays();
}
