#pragma once
// String and mask constants shared by the core and the application layer: display theme codes,
// search-filter option keys, the names of the SQL functions and collations registered on every
// family-database connection, and the field masks of events and persons.
//
// Each translation unit that includes this header holds its own copy of each constant (namespace
// scope const objects have internal linkage); the copies are equal and nothing depends on the order
// in which they are built.

#include <bitset>
#include <string>

// ---------------------------------------------------------------------------------------------
// Display theme codes. Each is at once the theme's directory name in the themes folder, the base
// name of its previews and the localisation key of its display name.
// ---------------------------------------------------------------------------------------------
const std::string kThemeKelvoraBleu = "KVLOC_THEME_KELVORA_BLEU";
const std::string kThemeKelvoraNoir = "KVLOC_THEME_KELVORA_NOIR";
const std::string kThemeKelvoraGris = "KVLOC_THEME_KELVORA_GRIS";
const std::string kThemeKelvoraBlanc = "KVLOC_THEME_KELVORA_BLANC";
const std::string kThemeKelvoraChocolat = "KVLOC_THEME_KELVORA_CHOCOLAT";
const std::string kThemeKelvoraGuimauve = "KVLOC_THEME_KELVORA_GUIMAUVE";
const std::string kThemeKelvoraMeringue = "KVLOC_THEME_KELVORA_MERINGUE";
const std::string kThemeKelvoraPistache = "KVLOC_THEME_KELVORA_PISTACHE";
const std::string kThemeKelvoraElectric = "KVLOC_THEME_KELVORA_ELECTRIC";
const std::string kThemeKelvoraBleuNuit = "KVLOC_THEME_KELVORA_BLEU_NUIT";
const std::string kThemeKelvoraAnniversaire = "KVLOC_THEME_KELVORA_ANNIVERSAIRE";
// The part of the theme resources shared by every theme (no theme of its own).
const std::string kThemeCommon = "Common";

// ---------------------------------------------------------------------------------------------
// Search-filter option keys, under which windows and the criteria search pass options to the
// search engines. Each constant is named after its value.
// ---------------------------------------------------------------------------------------------
const std::string kFiltreKeyOptionEventsAutreRequester = "kFiltreKeyOptionEventsAutreRequester";
const std::string kFiltreKeyOptionEventsAutreRequesterTypeEventReq = "kFiltreKeyOptionEventsAutreRequesterTypeEventReq";
const std::string kFiltreKeyOptionEventsAutreRequesterTypeEvent = "kFiltreKeyOptionEventsAutreRequesterTypeEvent";
const std::string kFiltreKeyOptionEventsAutreRequesterSurcharge = "kFiltreKeyOptionEventsAutreRequesterSurcharge";
const std::string kFiltreKeyOptionRelations = "kFiltreKeyOptionRelations";
const std::string kFiltreKeyOptionAltNames = "kFiltreKeyOptionAltNames";
const std::string kFiltreKeyOptionIncludeAltNames = "kFiltreKeyOptionIncludeAltNames";
const std::string withVariantes = "withVariantes";
const std::string kFiltreKeyOptionCollateNocase = "kFiltreKeyOptionCollateNocase";
const std::string kFiltreKeyOptionCollateWithCase = "kFiltreKeyOptionCollateWithCase";
const std::string dateDeux = "dateDeux";
const std::string kFiltreKeyOptionDateMainEventIncludeNone = "kFiltreKeyOptionDateMainEventIncludeNone";

// ---------------------------------------------------------------------------------------------
// Names of the SQL functions and collations registered on every family-database connection.
// The comparison names are French: _EGAL equal, _COMMENCE begins with, _CONTIENT contains,
// _CONTIENT_PAS does not contain, _FINIT ends with; _NOCASE / _WITHCASE select the
// case-insensitive / case-sensitive forms. The constant is "kSql" followed by the value.
// ---------------------------------------------------------------------------------------------
const std::string kSql_EVENT_TYPE_PRIORITY = "_EVENT_TYPE_PRIORITY";
const std::string kSql_EVENT_TYPE_MAJOR_GROUP_PRIORITY = "_EVENT_TYPE_MAJOR_GROUP_PRIORITY";
const std::string kSql_EGAL = "_EGAL";
const std::string kSql_COMMENCE = "_COMMENCE";
const std::string kSql_CONTIENT = "_CONTIENT";
const std::string kSql_CONTIENT_PAS = "_CONTIENT_PAS";
const std::string kSql_FINIT = "_FINIT";
const std::string kSql_TRI_UCD = "_TRI_UCD";
const std::string kSql_EGAL_NOCASE = "_EGAL_NOCASE";
const std::string kSql_CONTIENT_NOCASE = "_CONTIENT_NOCASE";
const std::string kSql_COMMENCE_NOCASE = "_COMMENCE_NOCASE";
const std::string kSql_FINIT_NOCASE = "_FINIT_NOCASE";
const std::string kSql_CONTIENT_WITHCASE = "_CONTIENT_WITHCASE";
const std::string kSql_COMMENCE_WITHCASE = "_COMMENCE_WITHCASE";
const std::string kSql_FINIT_WITHCASE = "_FINIT_WITHCASE";
const std::string kSql_TRI_SOSA = "_TRI_SOSA";
const std::string kSql_MIN0 = "_MIN0";

// ---------------------------------------------------------------------------------------------
// Field masks of events (32 bits): bit n set means field n of the event holds a value. Which field
// each bit stands for is settled by the event field set.
// ---------------------------------------------------------------------------------------------
typedef std::bitset<32> KLibEventFieldMask;

const KLibEventFieldMask kEventField1 = KLibEventFieldMask(1UL << 1);
const KLibEventFieldMask kEventField2 = KLibEventFieldMask(1UL << 2);
const KLibEventFieldMask kEventField3 = KLibEventFieldMask(1UL << 3);
const KLibEventFieldMask kEventField4 = KLibEventFieldMask(1UL << 4);
const KLibEventFieldMask kEventField5 = KLibEventFieldMask(1UL << 5);
const KLibEventFieldMask kEventField6 = KLibEventFieldMask(1UL << 6);
const KLibEventFieldMask kEventField7 = KLibEventFieldMask(1UL << 7);
const KLibEventFieldMask kEventField8 = KLibEventFieldMask(1UL << 8);
const KLibEventFieldMask kEventField9 = KLibEventFieldMask(1UL << 9);
const KLibEventFieldMask kEventField10 = KLibEventFieldMask(1UL << 10);
const KLibEventFieldMask kEventField11 = KLibEventFieldMask(1UL << 11);
const KLibEventFieldMask kEventField12 = KLibEventFieldMask(1UL << 12);
const KLibEventFieldMask kEventField13 = KLibEventFieldMask(1UL << 13);
const KLibEventFieldMask kEventField14 = KLibEventFieldMask(1UL << 14);
const KLibEventFieldMask kEventField15 = KLibEventFieldMask(1UL << 15);
const KLibEventFieldMask kEventField16 = KLibEventFieldMask(1UL << 16);
const KLibEventFieldMask kEventField17 = KLibEventFieldMask(1UL << 17);
const KLibEventFieldMask kEventField18 = KLibEventFieldMask(1UL << 18);
const KLibEventFieldMask kEventField19 = KLibEventFieldMask(1UL << 19);
const KLibEventFieldMask kEventField20 = KLibEventFieldMask(1UL << 20);
const KLibEventFieldMask kEventField21 = KLibEventFieldMask(1UL << 21);
const KLibEventFieldMask kEventField22 = KLibEventFieldMask(1UL << 22);
const KLibEventFieldMask kEventField23 = KLibEventFieldMask(1UL << 23);
const KLibEventFieldMask kEventField24 = KLibEventFieldMask(1UL << 24);
const KLibEventFieldMask kEventField25 = KLibEventFieldMask(1UL << 25);
const KLibEventFieldMask kEventField26 = KLibEventFieldMask(1UL << 26);
const KLibEventFieldMask kEventField27 = KLibEventFieldMask(1UL << 27);
const KLibEventFieldMask kEventField28 = KLibEventFieldMask(1UL << 28);
const KLibEventFieldMask kEventField29 = KLibEventFieldMask(1UL << 29);
// Every bit of the mask.
const KLibEventFieldMask kEventFieldsAll = KLibEventFieldMask(std::string(32, '1'));
// Bits 4, 5, 6 and 20 together.
const KLibEventFieldMask kEventFieldsCombined = kEventField4 | kEventField5 | kEventField6 | kEventField20;

// ---------------------------------------------------------------------------------------------
// Field masks of persons (64 bits), used the same way by the person field set. Bits 0, 6 and 45
// to 63 have no constant of their own.
// ---------------------------------------------------------------------------------------------
typedef std::bitset<64> KLibPersonFieldMask;

const KLibPersonFieldMask kPersonField1 = KLibPersonFieldMask(1ULL << 1);
const KLibPersonFieldMask kPersonField2 = KLibPersonFieldMask(1ULL << 2);
const KLibPersonFieldMask kPersonField3 = KLibPersonFieldMask(1ULL << 3);
const KLibPersonFieldMask kPersonField4 = KLibPersonFieldMask(1ULL << 4);
const KLibPersonFieldMask kPersonField5 = KLibPersonFieldMask(1ULL << 5);
const KLibPersonFieldMask kPersonField7 = KLibPersonFieldMask(1ULL << 7);
const KLibPersonFieldMask kPersonField8 = KLibPersonFieldMask(1ULL << 8);
const KLibPersonFieldMask kPersonField9 = KLibPersonFieldMask(1ULL << 9);
const KLibPersonFieldMask kPersonField10 = KLibPersonFieldMask(1ULL << 10);
const KLibPersonFieldMask kPersonField11 = KLibPersonFieldMask(1ULL << 11);
const KLibPersonFieldMask kPersonField12 = KLibPersonFieldMask(1ULL << 12);
const KLibPersonFieldMask kPersonField13 = KLibPersonFieldMask(1ULL << 13);
const KLibPersonFieldMask kPersonField14 = KLibPersonFieldMask(1ULL << 14);
const KLibPersonFieldMask kPersonField15 = KLibPersonFieldMask(1ULL << 15);
const KLibPersonFieldMask kPersonField16 = KLibPersonFieldMask(1ULL << 16);
const KLibPersonFieldMask kPersonField17 = KLibPersonFieldMask(1ULL << 17);
const KLibPersonFieldMask kPersonField18 = KLibPersonFieldMask(1ULL << 18);
const KLibPersonFieldMask kPersonField19 = KLibPersonFieldMask(1ULL << 19);
const KLibPersonFieldMask kPersonField20 = KLibPersonFieldMask(1ULL << 20);
const KLibPersonFieldMask kPersonField21 = KLibPersonFieldMask(1ULL << 21);
const KLibPersonFieldMask kPersonField22 = KLibPersonFieldMask(1ULL << 22);
const KLibPersonFieldMask kPersonField23 = KLibPersonFieldMask(1ULL << 23);
const KLibPersonFieldMask kPersonField24 = KLibPersonFieldMask(1ULL << 24);
const KLibPersonFieldMask kPersonField25 = KLibPersonFieldMask(1ULL << 25);
const KLibPersonFieldMask kPersonField26 = KLibPersonFieldMask(1ULL << 26);
const KLibPersonFieldMask kPersonField27 = KLibPersonFieldMask(1ULL << 27);
const KLibPersonFieldMask kPersonField28 = KLibPersonFieldMask(1ULL << 28);
const KLibPersonFieldMask kPersonField29 = KLibPersonFieldMask(1ULL << 29);
const KLibPersonFieldMask kPersonField30 = KLibPersonFieldMask(1ULL << 30);
const KLibPersonFieldMask kPersonField31 = KLibPersonFieldMask(1ULL << 31);
const KLibPersonFieldMask kPersonField32 = KLibPersonFieldMask(1ULL << 32);
const KLibPersonFieldMask kPersonField33 = KLibPersonFieldMask(1ULL << 33);
const KLibPersonFieldMask kPersonField34 = KLibPersonFieldMask(1ULL << 34);
const KLibPersonFieldMask kPersonField35 = KLibPersonFieldMask(1ULL << 35);
const KLibPersonFieldMask kPersonField36 = KLibPersonFieldMask(1ULL << 36);
const KLibPersonFieldMask kPersonField37 = KLibPersonFieldMask(1ULL << 37);
const KLibPersonFieldMask kPersonField38 = KLibPersonFieldMask(1ULL << 38);
const KLibPersonFieldMask kPersonField39 = KLibPersonFieldMask(1ULL << 39);
const KLibPersonFieldMask kPersonField40 = KLibPersonFieldMask(1ULL << 40);
const KLibPersonFieldMask kPersonField41 = KLibPersonFieldMask(1ULL << 41);
const KLibPersonFieldMask kPersonField42 = KLibPersonFieldMask(1ULL << 42);
const KLibPersonFieldMask kPersonField43 = KLibPersonFieldMask(1ULL << 43);
const KLibPersonFieldMask kPersonField44 = KLibPersonFieldMask(1ULL << 44);
// Every bit of the mask.
const KLibPersonFieldMask kPersonFieldsAll = KLibPersonFieldMask(std::string(64, '1'));
