#include "session/KLibStringURL.h"

#include "session/KLibFileServices.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"

#include <cstdio>

namespace {

int StringURLHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StringURLIsAsciiAlphanumeric(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void StringURLReplaceBytes(std::string& text, const char* bytes, char replacement) {
  for (char& c : text) {
    for (const char* b = bytes; *b != '\0'; ++b) {
      if (c == *b) {
        c = replacement;
        break;
      }
    }
  }
}

}  // namespace

std::string UrlEncode(const std::string& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size() * 3);
  for (const char c : text) {
    if (StringURLIsAsciiAlphanumeric(c)) {
      encoded += c;
    } else {
      const unsigned char b = static_cast<unsigned char>(c);
      encoded += '%';
      encoded += kDigits[b >> 4];
      encoded += kDigits[b & 0x0F];
    }
  }
  return encoded;
}

std::string UrlDecode(const std::string& text) {
  std::string decoded;
  decoded.reserve(text.size());
  size_t i = 0;
  while (i + 2 < text.size()) {
    const int high = text[i] == '%' ? StringURLHexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? StringURLHexValue(text[i + 2]) : -1;
    if (low >= 0) {
      decoded += static_cast<char>(high * 16 + low);
      i += 3;
    } else {
      decoded += text[i];
      ++i;
    }
  }
  decoded.append(text, i, std::string::npos);
  return decoded;
}

std::string UrlEncodePath(const std::string& path) {
  static const char kDigits[] = "0123456789abcdef";
  static const std::string kEncoded = " *<>#%\"{}|\\^[]`+";
  std::string encoded;
  encoded.reserve(path.size());
  for (const char c : path) {
    if (kEncoded.find(c) != std::string::npos) {
      const unsigned char b = static_cast<unsigned char>(c);
      encoded += '%';
      encoded += kDigits[b >> 4];
      encoded += kDigits[b & 0x0F];
    } else {
      encoded += c;
    }
  }
  return encoded;
}

bool IsUrlCharacter(char c) {
  return StringURLIsAsciiAlphanumeric(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '%';
}

std::string StrReplaceReservedFileNameChars(const std::string& text) {
  std::string result = text;
  StringURLReplaceBytes(result, "/\\:*?\"<>|", '_');
  return result;
}

std::string StrSanitizeFileName(const std::string& text, bool replaceSpaces) {
  std::string result = StrReplaceReservedFileNameChars(text);
  ReplaceAllOccurences(result, "\xE2\x80\x99", "_");  // typographic apostrophe
  StringURLReplaceBytes(result, "`'&", '_');
  if (replaceSpaces) StringURLReplaceBytes(result, " ", '_');
  return result;
}

std::string StrFileNameKey(const std::string& path, bool makeKey) {
  std::string name = GetFileNameWithoutExtension(path);
  if (makeKey) {
    name = StrUCD(name);
    for (char& c : name) {
      if (!StringURLIsAsciiAlphanumeric(c)) c = '_';
    }
  }
  Trim(name);
  return name;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  return true;
}
