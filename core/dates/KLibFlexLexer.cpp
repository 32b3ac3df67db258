#include "dates/KLibFlexLexer.h"

#include "session/KLibLog.h"

#include <iostream>

KLibFlexLexer::KLibFlexLexer(std::istream* input, std::ostream* output)
    : inputStream(input), outputStream(output ? output : &std::cout) {
  LoadInput();
}

KLibFlexLexer::~KLibFlexLexer() = default;

void KLibFlexLexer::Restart(std::istream* input) {
  if (input) {
    inputStream = input;
  }
  LoadInput();
}

void KLibFlexLexer::Restart(std::istream& input) { Restart(&input); }

int KLibFlexLexer::Lex() {
  LexerError("KLibFlexLexer::Lex invoked: the date scanner is used through NextToken");
  return 0;
}

void KLibFlexLexer::SwitchStreams(std::istream* input, std::ostream* output) {
  if (output) {
    outputStream = output;
  }
  if (input) {
    Restart(input);
  }
}

void KLibFlexLexer::SwitchStreams(std::istream& input, std::ostream& output) { SwitchStreams(&input, &output); }

bool KLibFlexLexer::Wrap() { return true; }

std::size_t KLibFlexLexer::LexerInput(char* buffer, std::size_t maxSize) {
  if (!inputStream || maxSize == 0) {
    return 0;
  }
  std::streambuf* source = inputStream->rdbuf();
  if (!source) {
    return 0;
  }
  const std::streamsize count = source->sgetn(buffer, static_cast<std::streamsize>(maxSize));
  if (count <= 0) {
    inputStream->setstate(std::ios::eofbit);
    return 0;
  }
  return static_cast<std::size_t>(count);
}

void KLibFlexLexer::LexerOutput(const char* buffer, std::size_t size) {
  if (outputStream && size > 0) {
    outputStream->write(buffer, static_cast<std::streamsize>(size));
  }
}

void KLibFlexLexer::LexerError(const char* message) { KLIB_LOG(1, "KLibDate", "%s", message); }

void KLibFlexLexer::LoadInput() {
  inputBytes.clear();
  inputPosition = 0;
  char chunk[256];
  for (;;) {
    const std::size_t count = LexerInput(chunk, sizeof(chunk));
    if (count == 0) {
      if (Wrap()) {
        break;
      }
      continue;
    }
    inputBytes.append(chunk, count);
  }
}
