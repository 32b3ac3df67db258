#pragma once
// The progress callback of the long imports and exports (GEDCOM import and export, export
// into a new family file, merge of another family file, dictionary imports). The core runs
// them on a worker thread and reports to the application only through this interface: the
// start, the progress, a cancellation, a failure and the normal end, each with the progress
// map, plus a poll asking whether the user has cancelled. The application derives one class
// per window; the base does nothing and never cancels.
//
// The progress map maps text keys (below) to variant values. A key once set stays in the map;
// a key never set reads as the NULL variant ("not reported"). Every call runs on the thread of
// the operation. A receiver that keeps the map beyond the call, or hands it to another thread,
// must not read it while the operation goes on writing it: it copies the values it needs
// before returning.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "session/KLibAnyObject.h"

// The progress map, shared between the operation and the receivers of its reports.
using KLibImportExportProgress = std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>;

// Keys of the progress map.
// Text: title of the progress window, already localised.
inline constexpr char kImpExpProgressWindowTitle[] = "ImpExpProgressWindowTitle";
// Text: message of the current step.
inline constexpr char kImpExpProgressLabel[] = "ImpExpProgressLabel";
// Real: a percentage from 0 to 100 (exports, merge), a fraction from 0 to 1 (dictionary
// imports).
inline constexpr char kImpExpProgressPercent[] = "ImpExpProgressPercent";
// Boolean true: the operation is in its final database work, whose progress is not measured.
inline constexpr char kImpExpProgressFinalize[] = "ImpExpProgressFinalize";
// Integers: work units of the run and units done so far.
inline constexpr char kImpExpProgressNbTotal[] = "ImpExpProgressNbTotal";
inline constexpr char kImpExpProgressCurrentCount[] = "ImpExpProgressCurrentCount";
// Integers: records handled so far.
inline constexpr char kImpExpProgressCurrentIndis[] = "ImpExpProgressCurrentIndis";
inline constexpr char kImpExpProgressCurrentUnions[] = "ImpExpProgressCurrentUnions";
inline constexpr char kImpExpProgressCurrentSources[] = "ImpExpProgressCurrentSources";
inline constexpr char kImpExpProgressCurrentMedias[] = "ImpExpProgressCurrentMedias";
// Integers: counts of records of the run.
inline constexpr char kImpExpProgressTotalIndis[] = "ImpExpProgressTotalIndis";
inline constexpr char kImpExpProgressTotalUnions[] = "ImpExpProgressTotalUnions";
inline constexpr char kImpExpProgressTotalSources[] = "ImpExpProgressTotalSources";
inline constexpr char kImpExpProgressTotalMedias[] = "ImpExpProgressTotalMedias";
inline constexpr char kImpExpProgressTotalLieux[] = "ImpExpProgressTotalLieux";
inline constexpr char kImpExpProgressTotalNoms[] = "ImpExpProgressTotalNoms";
inline constexpr char kImpExpProgressTotalTaches[] = "ImpExpProgressTotalTaches";
inline constexpr char kImpExpProgressTotalAdresses[] = "ImpExpProgressTotalAdresses";
inline constexpr char kImpExpProgressTotalEvents[] = "ImpExpProgressTotalEvents";
// Text: the message slot of the GEDCOM import (read back after each report).
inline constexpr char kImpExpConsoleMessage[] = "ImpExpConsoleMessage";
// Text: the file being written.
inline constexpr char kImpExpProgressDestFile[] = "ImpExpProgressDestFile";

class KLibImportExportCallback {
 public:
  KLibImportExportCallback();
  virtual ~KLibImportExportCallback();
  KLibImportExportCallback(const KLibImportExportCallback&) = delete;
  KLibImportExportCallback& operator=(const KLibImportExportCallback&) = delete;

  // The run starts.
  virtual void OnBegin(KLibImportExportProgress progress);
  // A report while the run advances; also the finalisation signal.
  virtual void OnProgress(KLibImportExportProgress progress);
  // The run ended because it was cancelled.
  virtual void OnCancel(KLibImportExportProgress progress);
  // Polled by the operation: true when the user asked to stop. False here.
  virtual bool IsCancelled();
  // The run failed.
  virtual void OnFail(KLibImportExportProgress progress);
  // The run ended normally.
  virtual void OnEnd(KLibImportExportProgress progress);

  // The finalisation signal, in the form of an SQLite progress handler whose argument is the
  // callback (a KLibImportExportCallback*): sends OnProgress a new map holding only
  // "ImpExpProgressFinalize" = true and answers 0, so the running statement goes on. A null
  // argument sends nothing.
  static int GedcomConvertProgress(void* callback);
};

// The fraction reports of an import that walks a list of records: after each record the import
// gives the count done and the total; when more than 0.1 s of processor time has passed since
// the last report (or since the reporter was made), "ImpExpProgressPercent" is set to
// done / total (a real from 0 to 1) and the callback's OnProgress receives a copy of the map,
// its own to keep. Without a callback nothing is sent.
class KLibImportExportFractionReport {
 public:
  explicit KLibImportExportFractionReport(KLibImportExportCallback* callback);
  // Counting from the given processor-clock reading, in microseconds.
  KLibImportExportFractionReport(KLibImportExportCallback* callback, uint64_t startMicroseconds);
  // At the current processor-clock reading.
  void Step(int done, int total);
  // At the given processor-clock reading, in microseconds.
  void StepAt(int done, int total, uint64_t clockMicroseconds);
  // The map as last reported.
  const KLibImportExportProgress& GetProgress() const { return mProgress; }
  // The processor clock in microseconds.
  static uint64_t ProcessorMicroseconds();

 private:
  KLibImportExportCallback* mCallback;
  KLibImportExportProgress mProgress;
  uint64_t mLastReport;
};
