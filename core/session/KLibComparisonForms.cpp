#include "session/KLibComparisonForms.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "session/KLibExactWord.h"
#include "session/KLibSQLText.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"
#include "session/KLibStringUTF8.h"

namespace {

// Characters that delimit words for the whole-word replacements of the place forms.
const char* const kComparisonFormsWordSeparators = " ,-";

void ComparisonFormsReplaceWord(std::string& text, const std::string& word, const std::string& replacement) {
  const std::pair<uint64_t, uint64_t> wholeText(0, LengthUTF8(text));
  ReplaceOccurencesOfExactWord(text, word, replacement, wholeText, kComparisonFormsWordSeparators);
}

void ComparisonFormsRemoveByte(std::string& text, char removed) {
  text.erase(std::remove(text.begin(), text.end(), removed), text.end());
}

bool ComparisonFormsIsPlaceKind(int kind) { return kind == ucdLieu || kind == ucdCodeLieu || kind == ucdLieuRecherche; }

bool ComparisonFormsListHolds(const std::vector<std::string>* list, const std::string& word) {
  return list != nullptr && std::find(list->begin(), list->end(), word) != list->end();
}

// The replacement of the place word, or null when it has none.
const std::string* ComparisonFormsException(const KLibComparisonWordLists& lists, const std::string& word) {
  if (lists.exceptions == nullptr) return nullptr;
  const auto exception = lists.exceptions->find(word);
  return exception != lists.exceptions->end() ? &exception->second : nullptr;
}

std::atomic<KLibComparisonWordListsSource> gComparisonWordListsSource{nullptr};

KLibComparisonWordLists ComparisonFormsWordLists() {
  const KLibComparisonWordListsSource source = gComparisonWordListsSource.load(std::memory_order_acquire);
  return source != nullptr ? source() : KLibComparisonWordLists();
}

}  // namespace

void SetComparisonWordListsSource(KLibComparisonWordListsSource source) {
  gComparisonWordListsSource.store(source, std::memory_order_release);
}

std::string StrToUCD(const std::string& text, int kind) {
  const KLibComparisonWordLists lists = ComparisonFormsWordLists();
  std::string form = StrUCD(text);
  if (form.empty()) return form;

  if (ComparisonFormsIsPlaceKind(kind)) {
    ComparisonFormsReplaceWord(form, "ST", "SAINT");
    ComparisonFormsReplaceWord(form, "STE", "SAINTE");
    ReplaceAllOccurences(form, '-', ' ');
    ComparisonFormsRemoveByte(form, '\'');
  } else if (kind == ucdNom) {
    form = ReplaceNonAlphanumericBySpaces(form);
  } else if (kind == ucdPrenoms) {
    ComparisonFormsRemoveByte(form, '"');
  } else if (kind == ucdLieuReference) {
    ReplaceAllOccurences(form, '-', ' ');
    ReplaceAllOccurences(form, '\'', ' ');
    // The gazetteer's place-name exceptions and ignored words, word by word in the order of
    // the text (both tests use the word as split).
    std::vector<std::string> words;
    SplitStringToVectorUTF8(words, form, kComparisonFormsWordSeparators);
    for (const std::string& word : words) {
      if (const std::string* replacement = ComparisonFormsException(lists, word))
        ComparisonFormsReplaceWord(form, word, *replacement);
      if (ComparisonFormsListHolds(lists.ignoredWords, word)) ComparisonFormsReplaceWord(form, word, "");
    }
    RemoveDoubleSpaces(form);
    form = StrTrim(form);
  }
  return form;
}

std::string StrToUCDWords(const std::string& text, int kind, bool strict) {
  const KLibComparisonWordLists lists = ComparisonFormsWordLists();
  std::string form = StrUCD(text);

  if (strict) {
    for (;;) {
      const size_t open = form.find('(');
      if (open == std::string::npos) break;
      const size_t close = form.find(')', open);
      if (close == std::string::npos) break;
      form.replace(open, close - open + 1, " ");
    }
  }

  std::vector<std::string> words;
  SplitStringToVectorUTF8(words, form, kind == ucdPrenoms ? " " : " -");

  const bool keepDigits = kind == ucdCodeLieu || kind == ucdLieuRecherche;
  const bool placeWords = kind == ucdLieu || kind == ucdLieuRecherche;
  std::string result;
  std::string separator;
  std::vector<std::string> pieces;
  for (std::string word : words) {
    if (strict && word.size() < 2) continue;
    if (placeWords) {
      if (const std::string* replacement = ComparisonFormsException(lists, word)) word = *replacement;
    }
    if (strict) {
      for (char& c : word) {
        const bool letter = c >= 'A' && c <= 'Z';
        const bool digit = keepDigits && c >= '0' && c <= '9';
        if (!letter && !digit) c = ' ';
      }
    } else if (placeWords) {
      ReplaceAllOccurences(word, '-', ' ');
      ComparisonFormsRemoveByte(word, '\'');
    }
    word = StrTrim(word);
    RemoveDoubleSpaces(word);
    if (strict) {
      if (placeWords && ComparisonFormsListHolds(lists.ignoredWords, word)) continue;
      if (kind == ucdNom && ComparisonFormsListHolds(lists.particles, word)) continue;
      if (kind == ucdPrenoms && ComparisonFormsListHolds(lists.firstNameNoiseWords, word)) continue;
    }

    SplitStringToVectorUTF8(pieces, word, " ");
    for (const std::string& piece : pieces) {
      if (strict && piece.size() < 2) continue;
      result += separator;
      result += piece;
      separator = " ";
    }
  }
  return result;
}

std::string StrToUCDIndexKey(const std::string& text, int kind) { return StrToUCDWords(text, kind, true); }

std::string StrToUCDSearchWords(const std::string& text, int kind) {
  std::string words = StrToUCDWords(text, kind, false);
  ComparisonFormsRemoveByte(words, '?');
  return words;
}
