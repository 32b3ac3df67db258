#include "session/KLibComApplication.h"

#include "session/KLibLog.h"
#include "session/KLibStringFormat.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

KLIB_REGISTER_LOG_CATEGORY(klibComApplicationCategory, "KLibComApplication");

namespace {

std::atomic<KLibApplicationCallback*> gComApplicationCallback{nullptr};

// Each UUID keeps its connections in registration order.
struct ComApplicationTable {
  std::mutex mutex;
  std::map<std::string, std::vector<KLibFilerElement>> entries;
};

ComApplicationTable& ComApplicationConnections() {
  static ComApplicationTable table;
  return table;
}

}  // namespace

void KLibComApplication::SetFactoryCallback(const KLibFactoryCallback<KLibApplicationCallback>& factory) {
  gComApplicationCallback.store(factory.GetCallback());
}

KLibApplicationCallback* KLibComApplication::GetApplicationCallback() { return gComApplicationCallback.load(); }

std::string KLibComApplication::GetApplicationIdentity() {
  std::string name = "Kelvora MAC";
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return StringWithFormat("%s/%s", name.c_str(), "26.2");
}

bool KLibComApplication::AddConnection(const std::string& uuidFile, const std::string& sourcePath,
                                       KLibDatabaseFiler* connection) {
  ComApplicationTable& table = ComApplicationConnections();
  std::lock_guard<std::mutex> lock(table.mutex);
  KLIB_LOG(3, "KLibComApplication", "AddConnection for UUIDFile : %s", uuidFile.c_str());
  std::vector<KLibFilerElement>& elements = table.entries[uuidFile];
  for (KLibFilerElement& element : elements) {
    if (element.mConnection == connection) {
      ++element.mCount;
      return true;
    }
  }
  elements.emplace_back(connection, 1, sourcePath);
  return true;
}

bool KLibComApplication::RemoveConnection(const std::string& uuidFile, KLibDatabaseFiler* connection) {
  ComApplicationTable& table = ComApplicationConnections();
  std::lock_guard<std::mutex> lock(table.mutex);
  KLIB_LOG(3, "KLibComApplication", "RemoveConnection for UUIDFile : %s", uuidFile.c_str());
  auto entry = table.entries.find(uuidFile);
  if (entry == table.entries.end()) return false;
  std::vector<KLibFilerElement>& elements = entry->second;
  auto element = std::find_if(elements.begin(), elements.end(),
                              [connection](const KLibFilerElement& e) { return e.mConnection == connection; });
  if (element == elements.end()) return false;
  if (element->mCount < 2) {
    elements.erase(element);
    if (elements.empty()) table.entries.erase(entry);
  } else {
    --element->mCount;
  }
  return true;
}

KLibDatabaseFiler* KLibComApplication::GetConnection(const std::string& uuidFile) {
  ComApplicationTable& table = ComApplicationConnections();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto entry = table.entries.find(uuidFile);
  if (entry == table.entries.end() || entry->second.empty()) return nullptr;
  return entry->second.front().mConnection;
}

KLibDatabaseFiler* KLibComApplication::GetConnectionBySourcePath(const std::string& sourcePath) {
  ComApplicationTable& table = ComApplicationConnections();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (const auto& [uuid, elements] : table.entries) {
    for (const KLibFilerElement& element : elements) {
      if (element.mSourcePath == sourcePath) return element.mConnection;
    }
  }
  return nullptr;
}

std::string KLibComApplication::DescribeConnections() {
  ComApplicationTable& table = ComApplicationConnections();
  std::lock_guard<std::mutex> lock(table.mutex);
  std::string description;
  for (const auto& [uuid, elements] : table.entries) {
    int32_t count = 0;
    for (const KLibFilerElement& element : elements) count += element.mCount;
    description += StringWithFormat("%s : %d - ", uuid.c_str(), count);
  }
  return description;
}
