#include "KLibRTFDocument.h"

#include "KLibRTFCodePage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <set>

namespace {

bool RTFDocumentIsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool RTFDocumentIsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
int RTFDocumentHexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Destinations whose text is not part of the document's plain text (besides every group
// that begins with \*).
const std::set<std::string>& RTFDocumentSkippedDestinations() {
  static const std::set<std::string> names = {
      "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer",
      "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor",
      "atndate", "atnicn", "atnref", "atntime", "atrfstart", "atrfend", "listtable",
      "listoverridetable", "revtbl", "rsidtbl", "filetbl", "xmlnstbl", "themedata",
      "colorschememapping", "latentstyles", "datastore", "generator", "fldinst",
      "nonshppict", "shpinst", "sp", "sn", "sv", "pgdsctbl", "template", "bkmkstart",
      "bkmkend", "txe", "xe", "tc", "tcn", "private", "comment", "docvar", "pn", "pntxta",
      "pntxtb", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "mmathPr",
      "objdata", "objclass", "objname", "objtime", "fchars", "lchars", "expandedcolortbl",
      "userprops", "defchp", "defpap", "listpicture", "protusertbl", "password",
      "passwordhash", "wgrffmtfilter", "author", "operator", "title", "subject", "keywords",
      "doccomm", "company", "category", "manager", "hlinkbase", "creatim", "revtim",
      "printim", "buptim"};
  return names;
}

// Top-level groups of a document that belong to its header or page layout: they are not
// carried over when a document is appended to another.
const std::set<std::string>& RTFDocumentHeaderDestinations() {
  static const std::set<std::string> names = {
      "fonttbl", "filetbl", "colortbl", "stylesheet", "listtable", "listoverridetable",
      "revtbl", "rsidtbl", "generator", "info", "xmlnstbl", "expandedcolortbl", "mmathPr",
      "themedata", "colorschememapping", "latentstyles", "datastore", "pgdsctbl", "defchp",
      "defpap", "listpicture", "userprops", "wgrffmtfilter", "header", "headerl", "headerr",
      "headerf", "footer", "footerl", "footerr", "footerf", "ftnsep", "ftnsepc", "ftncn",
      "aftnsep", "aftnsepc", "aftncn", "docvar", "template", "fchars", "lchars",
      "protusertbl", "password", "passwordhash"};
  return names;
}

// Top-level control words of the header and of the document's page and view settings.
const std::set<std::string>& RTFDocumentHeaderWords() {
  static const std::set<std::string> names = {
      "rtf", "ansi", "mac", "pc", "pca", "ansicpg", "deff", "adeff", "deflang", "deflangfe",
      "adeflang", "stshfdbch", "stshfloch", "stshfhich", "stshfbi", "cocoartf",
      "cocoasubrtf", "cocoatextscaling", "cocoaplatform", "paperw", "paperh", "psz", "margl",
      "margr", "margt", "margb", "gutter", "margmirror", "landscape", "facingp", "vieww",
      "viewh", "viewkind", "viewscale", "viewzk", "viewbksp", "deftab", "widowctrl",
      "hyphauto", "hyphhotz", "hyphcaps", "hyphconsec", "ftnbj", "aenddoc", "aftnbj",
      "ftnstart", "aftnstart", "ftnrstcont", "aftnrstcont", "ftnnar", "aftnnrlc", "fet",
      "formshade", "horzdoc", "vertdoc", "dghspace", "dgvspace", "dghorigin", "dgvorigin",
      "dghshow", "dgvshow", "jcompress", "jexpand", "lytprtmet", "noxlattoyen", "expshrtn",
      "nolnhtadjtbl", "splytwnine", "ftnlytwnine", "htmautsp", "useltbaln", "alntblind",
      "lytcalctblwd", "lyttblrtgr", "lnbrkrule", "nobrkwrptbl", "snaptogridincell",
      "allowfieldendsel", "wrppunct", "asianbrkrule", "rsidroot", "newtblstyruls",
      "nogrowautofit", "usenormstyforlist", "noindnmbrts", "felnbrelev", "nocxsptable",
      "indrlsweleven", "noafcnsttbl", "afelev", "utinl", "hwelev", "spltpgpar", "notcvasp",
      "notbrkcnstfrctbl", "notvatxbx", "krnprsnet", "cachedcolbal", "nouicompat",
      "validatexml", "showplaceholdtext", "ignoremixedcontent", "saveinvalidxml",
      "showxmlerrors", "themelang", "themelangfe", "themelangcs", "ltrdoc", "rtldoc",
      "doctemp", "deflangfe", "defformat", "readprot", "annotprot", "revprot", "wraptrsp",
      "sprstsp", "sprsspbf", "sprsbsp", "otblrul", "transmf", "brkfrm", "swpbdr", "truncex",
      "nolead", "msmcap", "bdrrlswsix", "oldas", "sprslnsp", "sprstsm", "truncatefontheight"};
  return names;
}

// Control words whose parameter is the number of a font, and of a colour.
bool RTFDocumentIsFontReference(const std::string& word) {
  return word == "f" || word == "af" || word == "pnf";
}
bool RTFDocumentIsColorReference(const std::string& word) {
  static const std::set<std::string> names = {
      "cf", "cb", "highlight", "chcbpat", "chcfpat", "cbpat", "cfpat", "brdrcf", "clcbpat",
      "clcfpat", "clcbpatraw", "clcfpatraw", "trcbpat", "trcfpat", "ulc", "strikec", "pncf"};
  return names.count(word) != 0;
}

// The characters that control words stand for.
char32_t RTFDocumentSpecialCharacter(const std::string& word) {
  struct Entry {
    const char* word;
    char32_t code;
  };
  static const Entry entries[] = {
      {"par", U'\n'},      {"line", U'\n'},     {"sect", U'\n'},      {"page", U'\n'},
      {"cell", U'\n'},     {"nestcell", U'\n'}, {"tab", U'\t'},       {"emdash", 0x2014},
      {"endash", 0x2013},  {"emspace", 0x2003}, {"enspace", 0x2002},  {"qmspace", 0x2005},
      {"bullet", 0x2022},  {"lquote", 0x2018},  {"rquote", 0x2019},   {"ldblquote", 0x201C},
      {"rdblquote", 0x201D}, {"zwj", 0x200D},   {"zwnj", 0x200C},     {"zwbo", 0x200B},
      {"ltrmark", 0x200E}, {"rtlmark", 0x200F}};
  for (const Entry& e : entries)
    if (word == e.word) return e.code;
  return 0;
}

bool RTFDocumentIsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string RTFDocumentTrim(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && RTFDocumentIsSpace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && RTFDocumentIsSpace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

void RTFDocumentAppendUTF8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Reads one character of UTF-8 at i and moves i past it; a malformed sequence gives
// U+FFFD and moves one byte.
char32_t RTFDocumentNextUTF8(const std::string& text, size_t& i) {
  const unsigned char b0 = static_cast<unsigned char>(text[i]);
  int extra;
  char32_t c;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    c = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    c = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + extra >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  static const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
  if (c < minimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += extra + 1;
  return c;
}

void RTFDocumentAppendUnicodeUnit(std::string& out, unsigned unit, int unicodeSkip) {
  const int value = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
  out += "\\u";
  out += std::to_string(value);
  if (unicodeSkip <= 0)
    out += ' ';
  else
    out.append(static_cast<size_t>(unicodeSkip), '?');
}

}  // namespace

KLibRTFDocument::KLibRTFDocument(const std::string& rtf) : source_(rtf) {
  size_t start = 0;
  if (source_.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
  while (start < source_.size() && RTFDocumentIsSpace(static_cast<unsigned char>(source_[start]))) ++start;
  if (source_.compare(start, 5, "{\\rtf") != 0) return;
  isRTF_ = true;
  documentBegin_ = start;
  Tokenize(start);
  MatchGroups();
  Read();
}

void KLibRTFDocument::Tokenize(size_t start) {
  const std::string& s = source_;
  const size_t n = s.size();
  size_t i = start;
  while (i < n) {
    Token t;
    t.begin = i;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '{') {
      t.kind = TokenKind::GroupOpen;
      ++i;
    } else if (c == '}') {
      t.kind = TokenKind::GroupClose;
      ++i;
    } else if (c == '\\') {
      if (i + 1 >= n) {
        t.kind = TokenKind::ControlSymbol;
        i = n;
      } else {
        const unsigned char d = static_cast<unsigned char>(s[i + 1]);
        if (RTFDocumentIsLetter(d)) {
          size_t j = i + 1;
          while (j < n && RTFDocumentIsLetter(static_cast<unsigned char>(s[j]))) ++j;
          t.word = s.substr(i + 1, j - i - 1);
          size_t k = j;
          bool negative = false;
          if (k + 1 < n && s[k] == '-' && RTFDocumentIsDigit(static_cast<unsigned char>(s[k + 1]))) {
            negative = true;
            ++k;
          }
          if (k < n && RTFDocumentIsDigit(static_cast<unsigned char>(s[k]))) {
            long long value = 0;
            while (k < n && RTFDocumentIsDigit(static_cast<unsigned char>(s[k]))) {
              if (value <= INT_MAX) value = value * 10 + (s[k] - '0');
              ++k;
            }
            if (negative) value = -value;
            value = std::clamp<long long>(value, INT_MIN, INT_MAX);
            t.hasParam = true;
            t.param = static_cast<int32_t>(value);
            j = k;
          }
          if (j < n && s[j] == ' ') {
            t.delimited = true;
            ++j;
          }
          t.kind = TokenKind::ControlWord;
          i = j;
          if (t.word == "bin" && t.hasParam && t.param > 0) {
            // \binN: N bytes of data follow, whatever they hold.
            i += std::min<size_t>(static_cast<size_t>(t.param), n - i);
            t.kind = TokenKind::Binary;
          }
        } else if (d == '\'') {
          const int hi = i + 2 < n ? RTFDocumentHexValue(static_cast<unsigned char>(s[i + 2])) : -1;
          const int lo = i + 3 < n ? RTFDocumentHexValue(static_cast<unsigned char>(s[i + 3])) : -1;
          if (hi >= 0 && lo >= 0) {
            t.kind = TokenKind::HexByte;
            t.param = hi * 16 + lo;
            i += 4;
          } else {
            t.kind = TokenKind::ControlSymbol;
            t.word = "'";
            i += 2;
          }
        } else {
          t.kind = TokenKind::ControlSymbol;
          t.word = std::string(1, static_cast<char>(d));
          i += 2;
        }
      }
    } else {
      size_t j = i;
      while (j < n && s[j] != '{' && s[j] != '}' && s[j] != '\\') ++j;
      t.kind = TokenKind::Text;
      i = j;
    }
    t.end = i;
    tokens_.push_back(std::move(t));
  }
}

void KLibRTFDocument::MatchGroups() {
  std::vector<long> open;
  for (size_t i = 0; i < tokens_.size(); ++i) {
    if (tokens_[i].kind == TokenKind::GroupOpen) {
      open.push_back(static_cast<long>(i));
    } else if (tokens_[i].kind == TokenKind::GroupClose && !open.empty()) {
      tokens_[open.back()].match = static_cast<long>(i);
      open.pop_back();
    }
  }
}

const KLibRTFDocument::Font* KLibRTFDocument::FindFont(int number) const {
  for (const Font& f : fonts_)
    if (f.number == number) return &f;
  return nullptr;
}

void KLibRTFDocument::Read() {
  struct State {
    bool skip = false;
    uint8_t unicodeSkip = 1;
    int font = -1;  // -1: the default font (\deff)
  };
  std::vector<State> stack(1);
  std::vector<long> openTokens;
  long depth = 0;
  int fallbackLeft = 0;     // fallback characters of the last \uN still to skip
  long fallbackOwner = -1;  // the character those bytes belong to
  long fontTableDepth = -1, colorTableDepth = -1;
  long fontEntry = -1;      // the font entry being read
  bool fontEntryGrouped = false;
  long fontEntryDepth = -1;
  size_t colorEntryBegin = 0;
  bool codePageDeclared = false;

  auto finishPendingHighSurrogate = [&]() {
    if (!chars_.empty() && chars_.back().code >= 0xD800 && chars_.back().code <= 0xDBFF) chars_.back().code = 0xFFFD;
  };
  auto emit = [&](char32_t code, size_t tokenIndex, size_t begin, size_t end, bool fromDocumentCodePage) {
    finishPendingHighSurrogate();
    Char c;
    c.code = code;
    c.begin = begin;
    c.end = end;
    c.unicodeSkip = stack.back().unicodeSkip;
    c.fromDocumentCodePage = fromDocumentCodePage;
    if (tokenIndex > 0 && begin == tokens_[tokenIndex].begin) {
      const Token& previous = tokens_[tokenIndex - 1];
      c.afterBareWord = previous.kind == TokenKind::ControlWord && !previous.delimited && previous.end == begin;
    }
    chars_.push_back(c);
  };
  // The code page of a byte in the current font: the font's own, else the document's.
  auto codePage = [&](bool& fromDocument) {
    const int number = stack.back().font >= 0 ? stack.back().font : defaultFont_;
    const Font* font = FindFont(number);
    int page = 0;
    if (font != nullptr) page = font->codePage > 0 ? font->codePage : KLibRTFCodePage::CodePageOfCharset(font->charset);
    fromDocument = page <= 0;
    return page > 0 ? page : documentCodePage_;
  };
  auto readText = [&](size_t tokenIndex, size_t from) {
    const Token& t = tokens_[tokenIndex];
    if (stack.back().skip) return;
    for (size_t k = from; k < t.end; ++k) {
      const unsigned char b = static_cast<unsigned char>(source_[k]);
      if (b == '\t') {
        emit(U'\t', tokenIndex, k, k + 1, false);
      } else if (b < 0x20) {
        continue;  // line breaks of the RTF source and other control bytes
      } else if (b < 0x80) {
        emit(b, tokenIndex, k, k + 1, false);
      } else {
        bool fromDocument = false;
        const int page = codePage(fromDocument);
        emit(KLibRTFCodePage::Decode(page, b), tokenIndex, k, k + 1, fromDocument);
      }
    }
  };

  for (size_t ti = 0; ti < tokens_.size(); ++ti) {
    const Token& t = tokens_[ti];
    if (t.kind == TokenKind::GroupOpen) {
      ++depth;
      stack.push_back(stack.back());
      openTokens.push_back(static_cast<long>(ti));
      fallbackLeft = 0;
      continue;
    }
    if (t.kind == TokenKind::GroupClose) {
      fallbackLeft = 0;
      if (fontEntry >= 0 && (depth == fontEntryDepth || depth == fontTableDepth)) {
        fonts_[fontEntry].end = t.begin;
        fontEntry = -1;
      }
      if (depth == fontTableDepth) fontTableDepth = -1;
      if (depth == colorTableDepth) colorTableDepth = -1;
      --depth;
      if (stack.size() > 1) stack.pop_back();
      if (!openTokens.empty()) openTokens.pop_back();
      if (depth <= 0) {
        closeToken_ = static_cast<long>(ti);
        break;
      }
      continue;
    }

    // The font and colour tables, whatever else the tokens do.
    if (fontTableDepth >= 0) {
      if (t.kind == TokenKind::ControlWord && t.word == "f" && t.hasParam && fontEntry < 0 &&
          (depth == fontTableDepth || depth == fontTableDepth + 1)) {
        Font f;
        f.number = t.param;
        f.numberToken = static_cast<long>(ti);
        fontEntryGrouped = depth == fontTableDepth + 1;
        fontEntryDepth = depth;
        f.begin = fontEntryGrouped ? tokens_[openTokens.back()].end : t.begin;
        fonts_.push_back(f);
        fontEntry = static_cast<long>(fonts_.size()) - 1;
      } else if (fontEntry >= 0 && t.kind == TokenKind::ControlWord && t.hasParam && depth == fontEntryDepth) {
        if (t.word == "fcharset") fonts_[fontEntry].charset = t.param;
        if (t.word == "cpg") fonts_[fontEntry].codePage = t.param;
      } else if (fontEntry >= 0 && !fontEntryGrouped && t.kind == TokenKind::Text && depth == fontTableDepth) {
        const size_t semicolon = source_.find(';', t.begin);
        if (semicolon < t.end) {
          fonts_[fontEntry].end = semicolon + 1;
          fontEntry = -1;
        }
      }
    }
    if (colorTableDepth >= 0 && depth == colorTableDepth && t.kind == TokenKind::Text) {
      for (size_t k = t.begin; k < t.end; ++k) {
        if (source_[k] != ';') continue;
        colors_.push_back({colorEntryBegin, k});
        colorEntryBegin = k + 1;
      }
    }

    // Fallback characters of the last \uN.
    if (fallbackLeft > 0) {
      if (t.kind == TokenKind::Text) {
        size_t k = t.begin;
        while (k < t.end && fallbackLeft > 0) {
          const unsigned char b = static_cast<unsigned char>(source_[k]);
          if (b != '\r' && b != '\n') --fallbackLeft;
          ++k;
        }
        if (fallbackOwner >= 0) chars_[fallbackOwner].end = k;
        readText(ti, k);
      } else {
        --fallbackLeft;
        if (fallbackOwner >= 0) chars_[fallbackOwner].end = t.end;
      }
      continue;
    }

    State& state = stack.back();
    switch (t.kind) {
      case TokenKind::Text:
        readText(ti, t.begin);
        break;
      case TokenKind::HexByte:
        if (!state.skip) {
          bool fromDocument = false;
          const int page = codePage(fromDocument);
          emit(KLibRTFCodePage::Decode(page, static_cast<unsigned char>(t.param)), ti, t.begin, t.end, fromDocument);
        }
        break;
      case TokenKind::ControlSymbol:
        if (t.word == "*") {
          state.skip = true;
        } else if (!state.skip) {
          char32_t code = 0;
          if (t.word == "\\" || t.word == "{" || t.word == "}") code = static_cast<unsigned char>(t.word[0]);
          else if (t.word == "~") code = 0x00A0;
          else if (t.word == "_") code = 0x2011;
          else if (t.word == "\n" || t.word == "\r") code = U'\n';
          if (code != 0) emit(code, ti, t.begin, t.end, false);
        }
        break;
      case TokenKind::ControlWord: {
        const std::string& w = t.word;
        if (w == "ansi" || w == "mac" || w == "pc" || w == "pca") {
          if (!codePageDeclared) documentCodePage_ = w == "ansi" ? 1252 : w == "mac" ? 10000 : w == "pc" ? 437 : 850;
        } else if (w == "ansicpg") {
          if (t.hasParam && t.param > 0) {
            documentCodePage_ = t.param;
            codePageDeclared = true;
          }
        } else if (w == "deff") {
          if (t.hasParam) defaultFont_ = t.param;
        } else if (w == "f") {
          if (t.hasParam) state.font = t.param;
        } else if (w == "plain") {
          state.font = -1;
        } else if (w == "uc") {
          if (t.hasParam) state.unicodeSkip = static_cast<uint8_t>(std::clamp<int32_t>(t.param, 0, 255));
        } else if (w == "fonttbl") {
          state.skip = true;
          fontTableDepth = depth;
          fontTableOpen_ = openTokens.empty() ? -1 : openTokens.back();
        } else if (w == "colortbl") {
          state.skip = true;
          colorTableDepth = depth;
          colorTableOpen_ = openTokens.empty() ? -1 : openTokens.back();
          colorEntryBegin = t.end;
        } else if (RTFDocumentSkippedDestinations().count(w) != 0) {
          state.skip = true;
        } else if (w == "u") {
          if (!t.hasParam) break;
          long value = t.param;
          if (value < 0) value += 0x10000;
          if (value < 0 || value > 0x10FFFF) value = 0xFFFD;
          const char32_t code = static_cast<char32_t>(value);
          fallbackLeft = state.unicodeSkip;
          fallbackOwner = -1;
          if (state.skip || code == 0) break;
          if (code >= 0xDC00 && code <= 0xDFFF && !chars_.empty() && chars_.back().code >= 0xD800 &&
              chars_.back().code <= 0xDBFF && chars_.back().end == t.begin) {
            Char& high = chars_.back();
            high.code = 0x10000 + ((high.code - 0xD800) << 10) + (code - 0xDC00);
            high.end = t.end;
          } else {
            emit(code >= 0xDC00 && code <= 0xDFFF ? 0xFFFD : code, ti, t.begin, t.end, false);
          }
          fallbackOwner = static_cast<long>(chars_.size()) - 1;
        } else if (!state.skip) {
          const char32_t code = RTFDocumentSpecialCharacter(w);
          if (code != 0) emit(code, ti, t.begin, t.end, false);
        }
        break;
      }
      default:
        break;
    }
  }
  finishPendingHighSurrogate();
  if (closeToken_ >= 0) {
    bodyEnd_ = tokens_[closeToken_].begin;
    openDepthAtEnd_ = 0;
  } else {
    bodyEnd_ = source_.size();
    openDepthAtEnd_ = std::max<long>(depth, 0);
  }
}

std::string KLibRTFDocument::PlainText() const {
  std::string out;
  out.reserve(chars_.size());
  for (const Char& c : chars_) RTFDocumentAppendUTF8(out, c.code);
  return out;
}

std::string KLibRTFDocument::Closers() const {
  return closeToken_ >= 0 ? std::string("}") : std::string(static_cast<size_t>(openDepthAtEnd_), '}');
}

long KLibRTFDocument::InnerOpenGroups() const {
  return closeToken_ >= 0 ? 0 : std::max<long>(openDepthAtEnd_ - 1, 0);
}

std::string KLibRTFDocument::WriteWithEdits(std::vector<Edit> edits, size_t from, size_t to) const {
  std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
  std::string out;
  size_t position = from;
  for (const Edit& e : edits) {
    if (e.begin < position || e.end > to) continue;
    out.append(source_, position, e.begin - position);
    out += e.text;
    position = e.end;
  }
  out.append(source_, position, to - position);
  return out;
}

std::string KLibRTFDocument::Reencoded() const {
  if (!isRTF_) return source_;
  return WriteWithEdits({}, documentBegin_, bodyEnd_) + Closers();
}

std::string KLibRTFDocument::Replace(uint64_t position, uint64_t length, const std::string& replacement) const {
  if (!isRTF_) return source_;
  const uint64_t count = chars_.size();
  if (position >= count) return Reencoded();
  const uint64_t last = length > count - position ? count : position + length;
  const Char& first = chars_[position];
  const std::string inserted = EscapeText(replacement, first.unicodeSkip);
  std::vector<Edit> edits;
  if (last == position) {
    if (!inserted.empty()) edits.push_back({first.begin, first.begin, (first.afterBareWord ? " " : "") + inserted});
  } else {
    // A removed character that followed a control word without its delimiting space leaves
    // a space in its place, so the word does not run into what follows (unless that word
    // wrote the previous character and goes too).
    for (uint64_t i = position; i < last; ++i) {
      const Char& c = chars_[i];
      const bool wordRemoved = i > position && chars_[i - 1].end == c.begin;
      std::string text = c.afterBareWord && !wordRemoved ? " " : "";
      if (i == position) text += inserted;
      edits.push_back({c.begin, c.end, text});
    }
  }
  return WriteWithEdits(std::move(edits), documentBegin_, bodyEnd_) + Closers();
}

std::string KLibRTFDocument::FontKey(const Font& font) const {
  const Token& number = tokens_[font.numberToken];
  std::string rest = source_.substr(font.begin, number.begin - font.begin);
  rest += source_.substr(number.end, font.end - number.end);
  return RTFDocumentTrim(rest);
}

std::string KLibRTFDocument::ColorKey(const Color& color) const {
  return RTFDocumentTrim(source_.substr(color.begin, color.end - color.begin));
}

std::string KLibRTFDocument::GroupDestination(long groupToken) const {
  size_t j = static_cast<size_t>(groupToken) + 1;
  if (j < tokens_.size() && tokens_[j].kind == TokenKind::ControlSymbol && tokens_[j].word == "*") ++j;
  if (j < tokens_.size() && tokens_[j].kind == TokenKind::ControlWord) return tokens_[j].word;
  return std::string();
}

size_t KLibRTFDocument::HeaderInsertionPoint() const {
  size_t position = tokens_[1].end;
  const long last = closeToken_ >= 0 ? closeToken_ : static_cast<long>(tokens_.size());
  for (long j = 2; j < last; ++j) {
    const Token& t = tokens_[j];
    if (t.kind == TokenKind::ControlWord && RTFDocumentHeaderWords().count(t.word) != 0) {
      position = t.end;
    } else if (t.kind == TokenKind::Text &&
               RTFDocumentTrim(source_.substr(t.begin, t.end - t.begin)).empty()) {
      continue;
    } else {
      break;
    }
  }
  return position;
}

std::string KLibRTFDocument::Append(const KLibRTFDocument& first, const KLibRTFDocument& second) {
  if (!first.isRTF_) return second.isRTF_ ? second.Reencoded() : first.source_;
  if (!second.isRTF_) return first.Reencoded();

  // Fonts of the second: shared with an identical entry of the first, else added with a
  // number the first does not use.
  std::vector<std::pair<std::string, int>> firstFonts;
  int nextFont = std::max(first.defaultFont_, 0);
  for (const Font& f : first.fonts_) {
    nextFont = std::max(nextFont, f.number);
    if (f.end > f.begin) firstFonts.emplace_back(first.FontKey(f), f.number);
  }
  ++nextFont;
  std::map<int, int> fontMap;
  std::string newFonts;
  for (const Font& f : second.fonts_) {
    if (f.end <= f.begin || fontMap.count(f.number) != 0) continue;
    const std::string key = second.FontKey(f);
    int number = -1;
    for (const auto& [k, n] : firstFonts)
      if (k == key) {
        number = n;
        break;
      }
    if (number < 0) {
      number = nextFont++;
      firstFonts.emplace_back(key, number);
      newFonts += "{\\f" + std::to_string(number) + " " + key + (key.empty() || key.back() != ';' ? ";" : "") + "}";
    }
    fontMap[f.number] = number;
  }

  // Colours likewise, added at the end of the first's table.
  std::vector<std::string> firstColors;
  for (const Color& c : first.colors_) firstColors.push_back(first.ColorKey(c));
  std::map<int, int> colorMap;
  std::string newColors;
  for (size_t j = 0; j < second.colors_.size(); ++j) {
    const std::string key = second.ColorKey(second.colors_[j]);
    auto found = std::find(firstColors.begin(), firstColors.end(), key);
    if (found == firstColors.end()) {
      firstColors.push_back(key);
      newColors += key + ";";
      found = firstColors.end() - 1;
    }
    colorMap[static_cast<int>(j)] = static_cast<int>(found - firstColors.begin());
  }

  // The first's tables grow (or are created after its header).
  std::vector<Edit> firstEdits;
  std::string createdTables;
  if (!newFonts.empty()) {
    if (first.fontTableOpen_ >= 0 && first.tokens_[first.fontTableOpen_].match >= 0)
      firstEdits.push_back({first.tokens_[first.tokens_[first.fontTableOpen_].match].begin,
                            first.tokens_[first.tokens_[first.fontTableOpen_].match].begin, newFonts});
    else
      createdTables += "{\\fonttbl" + newFonts + "}";
  }
  if (!newColors.empty()) {
    if (first.colorTableOpen_ >= 0 && first.tokens_[first.colorTableOpen_].match >= 0) {
      const size_t at = first.tokens_[first.tokens_[first.colorTableOpen_].match].begin;
      firstEdits.push_back({at, at, newColors});
    } else if (createdTables.empty() && first.fontTableOpen_ >= 0 && first.tokens_[first.fontTableOpen_].match >= 0) {
      const size_t at = first.tokens_[first.tokens_[first.fontTableOpen_].match].end;
      firstEdits.push_back({at, at, "{\\colortbl" + newColors + "}"});
    } else {
      createdTables += "{\\colortbl" + newColors + "}";
    }
  }
  if (!createdTables.empty()) {
    const size_t at = first.HeaderInsertionPoint();
    firstEdits.push_back({at, at, createdTables});
  }

  // The second's body: its header and page settings left out, font and colour numbers
  // renumbered, bytes of its code page rewritten when the code pages differ.
  std::vector<Edit> secondEdits;
  const long last = second.closeToken_ >= 0 ? second.closeToken_ : static_cast<long>(second.tokens_.size());
  long depth = 1;
  for (long j = 2; j < last; ++j) {
    const Token& t = second.tokens_[j];
    if (t.kind == TokenKind::GroupOpen) {
      if (depth == 1 && RTFDocumentHeaderDestinations().count(second.GroupDestination(j)) != 0) {
        const long close = t.match >= 0 ? t.match : last;
        const size_t end = close < last ? second.tokens_[close].end : second.bodyEnd_;
        secondEdits.push_back({t.begin, end, ""});
        j = close;
        continue;
      }
      ++depth;
    } else if (t.kind == TokenKind::GroupClose) {
      --depth;
    } else if (t.kind == TokenKind::ControlWord) {
      if (depth == 1 && RTFDocumentHeaderWords().count(t.word) != 0) {
        secondEdits.push_back({t.begin, t.end, ""});
      } else if (t.hasParam && RTFDocumentIsFontReference(t.word) && fontMap.count(t.param) != 0) {
        secondEdits.push_back({t.begin, t.end, "\\" + t.word + std::to_string(fontMap[t.param]) + (t.delimited ? " " : "")});
      } else if (t.hasParam && RTFDocumentIsColorReference(t.word) && colorMap.count(t.param) != 0) {
        secondEdits.push_back({t.begin, t.end, "\\" + t.word + std::to_string(colorMap[t.param]) + (t.delimited ? " " : "")});
      }
    }
  }
  if (second.documentCodePage_ != first.documentCodePage_) {
    for (const Char& c : second.chars_) {
      if (!c.fromDocumentCodePage) continue;
      std::string text;
      RTFDocumentAppendUnicodeUnit(text, static_cast<unsigned>(c.code), c.unicodeSkip);
      secondEdits.push_back({c.begin, c.end, text});
    }
  }
  std::string body = second.WriteWithEdits(std::move(secondEdits), second.tokens_[1].end, second.bodyEnd_);
  body.append(static_cast<size_t>(second.InnerOpenGroups()), '}');

  std::string prefix = "{\\pard\\plain\\uc1";
  if (second.FindFont(second.defaultFont_) != nullptr && fontMap.count(second.defaultFont_) != 0)
    prefix += "\\f" + std::to_string(fontMap[second.defaultFont_]);
  prefix += " ";

  std::string out = first.WriteWithEdits(std::move(firstEdits), first.documentBegin_, first.bodyEnd_);
  out.append(static_cast<size_t>(first.InnerOpenGroups()), '}');
  out += prefix + body + "}}";
  return out;
}

std::string KLibRTFDocument::EscapeText(const std::string& text, int unicodeSkip) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const char32_t c = RTFDocumentNextUTF8(text, i);
    if (c == U'\r') {
      if (i < text.size() && text[i] == '\n') ++i;
      out += "\\par\n";
    } else if (c == U'\n') {
      out += "\\par\n";
    } else if (c == U'\t') {
      out += "\\tab ";
    } else if (c == 0x2028) {
      out += "\\line ";
    } else if (c == U'\\' || c == U'{' || c == U'}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      continue;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x10000) {
      RTFDocumentAppendUnicodeUnit(out, static_cast<unsigned>(c), unicodeSkip);
    } else {
      const char32_t v = c - 0x10000;
      RTFDocumentAppendUnicodeUnit(out, static_cast<unsigned>(0xD800 + (v >> 10)), unicodeSkip);
      RTFDocumentAppendUnicodeUnit(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)), unicodeSkip);
    }
  }
  return out;
}
