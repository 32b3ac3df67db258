#pragma once
// Comparison forms of texts: the upper-case ASCII forms stored in the UCD columns of a family
// file (NomUCD, PrenomsUCD, VilleUCD, CodeLieuUCD, TitreUCD ...) and used by every search and
// by the comparison collations of a connection, each with the normalisation that suits its
// kind of text; and the word forms built from them for index and search keys.
//
// Every form starts from StrUCD (session/KLibStringCase.h): ASCII transliteration, the
// text's own apostrophes, double quotes and tildes kept, ASCII letters put in upper case.
// A change in any rule here changes the stored UCD columns and the matches of every search.
// The place forms and the strict word forms also consult the reference word lists
// (KLibComparisonWordLists), which belong to the reference data (database/KLibSharedData): it
// installs the function that hands them out, loading them from the gazetteer at the first
// call. Until one is installed, the forms replace and drop no word.
// None of these functions throws; all are safe on any thread.

#include <map>
#include <string>
#include <vector>

// Normalisation kinds, the last argument of StrToUCD and StrToUCDWords. Any other value
// behaves as ucdStandard.
enum TypeUCD : int {
  ucdStandard = 0,       // titles, causes, professions, sources, media paths; the SQL collations
  ucdLieu = 1,           // town, department, region and country of a saved place
  ucdCodeLieu = 2,       // a place code (postal or official code)
  ucdLieuRecherche = 3,  // a place text entered as a search criterion
  ucdNom = 4,            // a surname
  ucdPrenoms = 5,        // first names
  ucdLieuReference = 6,  // a place name compared with the reference gazetteer
};

// The reference word lists, as comparison forms. A null list is an empty one.
struct KLibComparisonWordLists {
  // A place word → its replacement (the gazetteer's place-name exceptions).
  const std::map<std::string, std::string>* exceptions = nullptr;
  // Place words to drop (the gazetteer's ignored words).
  const std::vector<std::string>* ignoredWords = nullptr;
  // Surname particles and first-name noise words.
  const std::vector<std::string>* particles = nullptr;
  const std::vector<std::string>* firstNameNoiseWords = nullptr;
};

// Answers the word lists; called once at the start of each form, from any thread. The lists
// it points to must stay unchanged while forms read them.
using KLibComparisonWordListsSource = KLibComparisonWordLists (*)();
// Sets the function that hands out the word lists (null: no word list).
void SetComparisonWordListsSource(KLibComparisonWordListsSource source);

// The comparison form of the text for the kind:
//   ucdLieu, ucdCodeLieu, ucdLieuRecherche: the whole words ST and STE become SAINT and
//     SAINTE (words separated by space, comma or hyphen; an apostrophe before a word also
//     counts), then hyphens become spaces and apostrophes are removed
//     («St-Jean-d'Angély» gives «SAINT JEAN DANGELY»);
//   ucdNom: every byte other than A-Z and 0-9 becomes a space, spaces are kept as they come
//     («O'Neil-Smith (dit X)» gives «O NEIL SMITH  DIT X »);
//   ucdPrenoms: double quotes removed;
//   ucdLieuReference: hyphens and apostrophes become spaces; each word listed in the
//     gazetteer's place-name exceptions (the word lists) is replaced by its replacement and
//     each ignored word removed («Saint-Malo» gives «ST MALO» and «Bar-sur-Aube» «BAR AUBE»
//     with the shipped gazetteer); runs of spaces become one space, white space at both ends
//     is removed;
//   ucdStandard: the base form alone.
// An empty text gives an empty form.
std::string StrToUCD(const std::string& text, int kind);

// The words of the comparison form joined by single spaces. The form is split at spaces
// (ucdPrenoms) or at spaces and hyphens (every other kind). With strict, groups between
// parentheses are dropped first, words and pieces shorter than 2 bytes are dropped, and
// every byte of a word other than A-Z (and 0-9 for place codes and place searches) becomes
// a word break, and the words of the reference word lists are dropped: the
// gazetteer's ignored words for ucdLieu and ucdLieuRecherche, the surname particles for
// ucdNom, the first-name noise words for ucdPrenoms. Words of ucdLieu and ucdLieuRecherche
// are first replaced by their place-name exception. Without strict, these place kinds lose
// their apostrophes. «Pierre-Marie (Pierrot) d'Alès» gives «PIERRE MARIE ALES» (ucdPrenoms,
// strict) and «PIERRE MARIE (PIERROT) D'ALES» (ucdStandard, not strict).
std::string StrToUCDWords(const std::string& text, int kind, bool strict);

// StrToUCDWords(text, kind, true): the surname and first-name keys of published persons.
std::string StrToUCDIndexKey(const std::string& text, int kind);

// StrToUCDWords(text, kind, false) without the "?" that stand for characters with no ASCII
// form: the terms of full-text searches.
std::string StrToUCDSearchWords(const std::string& text, int kind);
