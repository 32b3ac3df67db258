#include "queries/KLibImportExportCallback.h"

#include <ctime>
#include <utility>

namespace {

// Processor time between two fraction reports, in microseconds.
constexpr uint64_t kImportExportFractionInterval = 100000;

}  // namespace

KLibImportExportCallback::KLibImportExportCallback() = default;

KLibImportExportCallback::~KLibImportExportCallback() = default;

void KLibImportExportCallback::OnBegin(KLibImportExportProgress /*progress*/) {}

void KLibImportExportCallback::OnProgress(KLibImportExportProgress /*progress*/) {}

void KLibImportExportCallback::OnCancel(KLibImportExportProgress /*progress*/) {}

bool KLibImportExportCallback::IsCancelled() { return false; }

void KLibImportExportCallback::OnFail(KLibImportExportProgress /*progress*/) {}

void KLibImportExportCallback::OnEnd(KLibImportExportProgress /*progress*/) {}

int KLibImportExportCallback::GedcomConvertProgress(void* callback) {
  auto* receiver = static_cast<KLibImportExportCallback*>(callback);
  if (receiver == nullptr) return 0;
  auto progress = std::make_shared<std::map<std::string, KLib::KLibAnyObject>>();
  (*progress)[kImpExpProgressFinalize] = true;
  receiver->OnProgress(std::move(progress));
  return 0;
}

// ---------------------------------------------------------------------------------------------

KLibImportExportFractionReport::KLibImportExportFractionReport(KLibImportExportCallback* callback)
    : KLibImportExportFractionReport(callback, ProcessorMicroseconds()) {}

KLibImportExportFractionReport::KLibImportExportFractionReport(KLibImportExportCallback* callback,
                                                               uint64_t startMicroseconds)
    : mCallback(callback),
      mProgress(std::make_shared<std::map<std::string, KLib::KLibAnyObject>>()),
      mLastReport(startMicroseconds) {}

uint64_t KLibImportExportFractionReport::ProcessorMicroseconds() {
  const std::clock_t ticks = std::clock();
  if (ticks == static_cast<std::clock_t>(-1)) return 0;
  return static_cast<uint64_t>(ticks) * 1000000u / static_cast<uint64_t>(CLOCKS_PER_SEC);
}

void KLibImportExportFractionReport::Step(int done, int total) { StepAt(done, total, ProcessorMicroseconds()); }

void KLibImportExportFractionReport::StepAt(int done, int total, uint64_t clockMicroseconds) {
  if (mCallback == nullptr) return;
  if (clockMicroseconds < mLastReport || clockMicroseconds - mLastReport <= kImportExportFractionInterval) return;
  const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0;
  (*mProgress)[kImpExpProgressPercent] = fraction;
  mLastReport = clockMicroseconds;
  // The receiver gets a map of its own: the import goes on writing this one.
  mCallback->OnProgress(std::make_shared<std::map<std::string, KLib::KLibAnyObject>>(*mProgress));
}
