// Fuzz target of the GEDCOM line reader, the parse state machine and the pre-parse pass.
//
// KLibGedcomFuzzOneInput writes the bytes to a temporary file and runs on it what an import
// runs before it touches a family file: the pre-parse pass (byte-order mark, end of line,
// character set, counts, listed tags, trailer), then the parse pass through the state
// machine, then, with a line reader of its own, every reading primitive on each line. No
// family database is involved.
//
// Built with clang and -fsanitize=fuzzer (cmake -DKELVORA_FUZZ=ON), the file also defines
// LLVMFuzzerTestOneInput; the normal build links it into the GEDCOM tests, which replay the
// saved corpus fuzz/corpus/gedcom through KLibGedcomFuzzOneInput.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gedcom/KLibGedcomLineReader.h"
#include "gedcom/KLibGedcomParser.h"
#include "gedcom/KLibImportGedcom.h"

int KLibGedcomFuzzOneInput(const uint8_t* data, size_t size);

namespace {

std::string GedcomFuzzTempPath() {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/kelvora_gedfuzz_XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return std::string();
  close(fd);
  return pattern;
}

}  // namespace

int KLibGedcomFuzzOneInput(const uint8_t* data, size_t size) {
  const std::string path = GedcomFuzzTempPath();
  if (path.empty()) return 0;
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
  } else {
    std::remove(path.c_str());
    return 0;
  }
  std::string encoding;
  {
    KLibImportGedcom import(path, nullptr);
    KLibGedcomParser* parser = import.GetParser();
    if (import.Preparse(nullptr) == kGedcomStepDone) {
      parser->StartParsing();
      while (parser->ParseStep() == kGedcomStepGoOn) {
      }
    }
    encoding = parser->GetEncoding();
  }
  {
    // Every primitive on every line, with the encoding the passes settled on (the mark found
    // again gives the same one).
    KLibGedcomLineReader reader;
    if (reader.Open(path)) {
      reader.DetectByteOrderMark();
      reader.DetectEndOfLine();
      reader.SetEncoding(encoding);
    }
    if (reader.GetEolKind() != KLibGedcomLineReader::kEolNone) {
      bool spaceForCont = false;
      while (reader.ReadLine()) {
        const int level = reader.ReadLevel();
        reader.SkipSpaces();
        reader.ReadXref();
        reader.SkipSpaces();
        reader.ReadTag();
        reader.SkipSpaces();
        if (reader.GetTag() == "SEX")
          reader.ReadYesNo();
        else
          reader.ReadValue(level < 0 ? 0 : level, spaceForCont);
        spaceForCont = !spaceForCont;
      }
    }
  }
  std::remove(path.c_str());
  return 0;
}

#ifdef KELVORA_LIBFUZZER
#include "KLibCore.h"

// The records reach their queries through the makers the core installs once.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  KLibInstallCore();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return KLibGedcomFuzzOneInput(data, size); }
#endif
