#include "session/KLibExactWord.h"

#include "session/KLibSQLText.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibLog.h"
#include "session/KLibStringUTF8.h"

#include <algorithm>
#include <string_view>

KLIB_REGISTER_LOG_CATEGORY(kExactWordLogCategory, "KV_string_utils");

namespace {

// Whether the single character is one of the characters of the separator text.
bool ExactWordIsSeparator(const std::string& character, const std::string& separators) {
  for (std::string_view separator : KLibUTF8Detail::CharacterViews(separators)) {
    if (separator == character) return true;
  }
  return false;
}

}  // namespace

std::pair<uint64_t, uint64_t> FindExactWordUTF8(const std::string& text, const std::string& word,
                                                std::pair<uint64_t, uint64_t> range,
                                                const std::string& separators) {
  const uint64_t textLength = LengthUTF8(text);
  const uint64_t wordLength = LengthUTF8(word);
  const bool elided = HasSuffix(word, "'", false);
  int rejected = 0;
  uint64_t start = range.first;
  for (;;) {
    const uint64_t position = FindUTF8(text, word, start);
    if (position == kUTF8NotFound) return {kUTF8NotFound, 0};

    bool before = true;
    if (position > 0) {
      const std::string previous = SubstrUTF8(text, position - 1, 1);
      before = previous == "'" || ExactWordIsSeparator(previous, separators);
    }
    bool after = true;
    if (!elided && position + wordLength < textLength) {
      after = ExactWordIsSeparator(SubstrUTF8(text, position + wordLength, 1), separators);
    }
    if (before && after) return {position, wordLength};

    ++rejected;
    start = position + wordLength;
    if (rejected > 1000) return {kUTF8NotFound, 0};
  }
}

int32_t ReplaceOccurencesOfExactWord(std::string& text, const std::string& word, const std::string& replacement,
                                     std::pair<uint64_t, uint64_t> range, const std::string& separators) {
  const uint64_t replacementLength = LengthUTF8(replacement);
  int32_t count = 0;
  uint64_t start = range.first;
  for (;;) {
    const auto [position, length] = FindExactWordUTF8(text, word, {start, range.second}, separators);
    if (position == kUTF8NotFound) return count;
    if (position + length > LengthUTF8(text)) {
      KLIB_LOG(3, "KV_string_utils", "out of bounds sur le range !!!");
      KLIB_LOG(3, "KV_string_utils", "range : %d - %d", static_cast<int32_t>(position), static_cast<int32_t>(length));
      KLIB_LOG(3, "KV_string_utils", "source : %s  -  longueur : %d", text.c_str(), static_cast<int32_t>(text.size()));
      return count;
    }
    text = ReplaceRangeUTF8(text, replacement, position, length);
    start = std::min(position + replacementLength, LengthUTF8(text));
    ++count;
  }
}

int32_t ReplaceOccurencesOfExactWordRTF(std::string& rtf, const std::string& word, const std::string& replacement,
                                        std::pair<uint64_t, uint64_t> range, const std::string& separators) {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  if (callback == nullptr) return 0;
  const uint64_t replacementLength = LengthUTF8(replacement);
  std::string plain = callback->GetPlainTextFromRTF(rtf);
  int32_t count = 0;
  uint64_t start = range.first;
  for (;;) {
    const auto [position, length] = FindExactWordUTF8(plain, word, {start, range.second}, separators);
    if (position == kUTF8NotFound) return count;
    if (position + length > plain.size()) {
      KLIB_LOG(3, "KV_string_utils", "out of bounds sur le range !!!");
      KLIB_LOG(3, "KV_string_utils", "range : %d - %d", static_cast<int32_t>(position), static_cast<int32_t>(length));
      return count;
    }
    std::string replaced = callback->ReplaceInRTF(rtf, replacement, position, length);
    std::string replacedPlain = callback->GetPlainTextFromRTF(replaced);
    // A callback that did not replace, with nothing inserted to search past, would find the
    // same occurrence for ever.
    if (replacementLength == 0 && replacedPlain == plain) return count;
    rtf = std::move(replaced);
    plain = std::move(replacedPlain);
    start = std::min(position + replacementLength, LengthUTF8(plain));
    ++count;
  }
}

void StrListeFromStrings(std::vector<std::string>& list, const std::string& text, bool withParentheses,
                         bool withUnclosedGroup) {
  bool inGroup = false;
  std::string group;
  for (char c : text) {
    if (c == '(' && !inGroup) {
      inGroup = true;
      group = withParentheses ? "(" : "";
    } else if (c == ')' && inGroup) {
      if (withParentheses) group += ')';
      list.push_back(group);
      group.clear();
      inGroup = false;
    } else if (inGroup) {
      group += c;
    }
  }
  if (withUnclosedGroup && !group.empty()) list.push_back(group);
}

std::string ReplaceAllInRTF(const std::string& rtf, const std::string& searched, const std::string& replacement) {
  std::string result = rtf;
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  if (callback == nullptr) return result;
  const std::string plain = callback->GetPlainTextFromRTF(rtf);
  const uint64_t searchedLength = LengthUTF8(searched);
  std::vector<uint64_t> positions;
  for (uint64_t p = FindUTF8(plain, searched, 0); p != kUTF8NotFound; p = FindUTF8(plain, searched, p + searchedLength))
    positions.push_back(p);
  const int64_t step = static_cast<int64_t>(LengthUTF8(replacement)) - static_cast<int64_t>(searchedLength);
  int64_t shift = 0;
  for (uint64_t p : positions) {
    result = callback->ReplaceInRTF(result, replacement, static_cast<uint64_t>(static_cast<int64_t>(p) + shift),
                                    searchedLength);
    shift += step;
  }
  return result;
}
