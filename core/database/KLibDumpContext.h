#pragma once
// What the writer and the progress handler of an SQL dump to a file share
// (KLibDatabaseFiler::DumpToNewDatabase): the output file, the progress callback and the
// connection being dumped.

#include <cstdio>
#include <string>

class KLibDatabaseFiler;
class KLibProgressCallback;
class KLibSession;

struct DumpContext {
  FILE* file = nullptr;                      // output of the dump's text
  KLibProgressCallback* progress = nullptr;  // may be absent
  int tickCount = 0;                         // progress ticks counted so far
  KLibDatabaseFiler* connection = nullptr;   // the connection being dumped
};

// Writer of the dump: advances the progress as DumpProgressHandler does, then writes the text
// unchanged (no line feed added) to the context's file. Answers 0.
int DumpWriteCallback(const char* text, DumpContext* context);
// SQLite progress handler installed on the dumped connection: advances the progress text when
// a tick is due. Always answers 0 (never interrupts a statement); nothing without a progress
// callback.
int DumpProgressHandler(DumpContext* context);

// The progress text of a dump or replay: the localised "KVLOC_VERIF_MESSAGE_PROGRESS", then n
// dots and 20 - n spaces, n = (tickCount / 5) mod 20.
std::string DumpProgressText(KLibSession* session, int tickCount);
// Counts a tick and shows the progress text (NotifyProgress(text, 0, 0)) when at least 2
// tenths of a second of processor time went by since the clock was last restarted; the clock
// is then restarted. Nothing without a progress callback.
void DumpAdvanceProgress(KLibProgressCallback* progress, KLibSession* session, int& tickCount);
