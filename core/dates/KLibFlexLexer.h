#pragma once
// Base of the date scanner: the input stream it reads, the stream it echoes to, and the
// bytes of the current input. The scanner proper (KLibDateParser::KLibDateParserScanner)
// cuts the bytes into tokens.

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

class KLibFlexLexer {
 public:
  // No input stream: the scanner has nothing to read until Restart or SwitchStreams.
  // No output stream: echo output goes to the standard output.
  explicit KLibFlexLexer(std::istream* input = nullptr, std::ostream* output = nullptr);
  virtual ~KLibFlexLexer();

  KLibFlexLexer(const KLibFlexLexer&) = delete;
  KLibFlexLexer& operator=(const KLibFlexLexer&) = delete;

  // Starts reading again on a stream (null: the current one); what remained of the previous
  // input is dropped.
  virtual void Restart(std::istream* input);
  virtual void Restart(std::istream& input);
  // The argument-less entry of a generic scanner; this scanner is used through its own
  // NextToken, so Lex only reports the misuse and returns 0 (end of input).
  virtual int Lex();
  // New input and output streams (a null input keeps the current one, a null output keeps
  // the current one).
  virtual void SwitchStreams(std::istream* input, std::ostream* output = nullptr);
  virtual void SwitchStreams(std::istream& input, std::ostream& output);
  // End-of-input hook: true, no further input follows.
  virtual bool Wrap();

 protected:
  // Reads up to maxSize bytes of the input stream; 0 at its end or without a stream.
  virtual std::size_t LexerInput(char* buffer, std::size_t maxSize);
  // Echo output.
  virtual void LexerOutput(const char* buffer, std::size_t size);
  // Reports a scanner failure in the log (the process goes on).
  virtual void LexerError(const char* message);

  // Drops the current bytes and reads the whole input stream into inputBytes.
  void LoadInput();

  std::istream* inputStream;
  std::ostream* outputStream;
  // The bytes of the current input and the position of the next unread byte.
  std::string inputBytes;
  std::size_t inputPosition = 0;
};
