#include "KLibRTF.h"

#include "KLibRTFDocument.h"

std::string KLibRTF::GetPlainTextFromRTF(const std::string& rtf) {
  return KLibRTFDocument(rtf).PlainText();
}

std::string KLibRTF::ConcatRTF(const std::string& first, const std::string& second) {
  return KLibRTFDocument::Append(KLibRTFDocument(first), KLibRTFDocument(second));
}

std::string KLibRTF::ReplaceInRTF(const std::string& rtf, const std::string& replacement,
                                  uint64_t position, uint64_t length) {
  return KLibRTFDocument(rtf).Replace(position, length, replacement);
}

std::string KLibRTF::GetRTFFromPlainText(const std::string& text) {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 Helvetica;}}\n"
         "\\pard\\plain\\f0\\fs24 " +
         KLibRTFDocument::EscapeText(text, 1) + "}";
}
