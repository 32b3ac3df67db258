#pragma once
// The core's registry of application-level facts: the installed application callback, the
// identity text the program presents to web servers, and the table of open family files
// keyed by file UUID. Every operation is class-level; the class is never instantiated.
//
// Open connections. The database layer registers a connection after it has opened or
// created a family file (AddConnection) and unregisters it while closing it
// (RemoveConnection, with the same UUID and the connection itself). Opening the same file
// again on the same connection counts one more opening. A second file with the same UUID
// (a copied package) opened on another connection is kept beside the first: lookups answer
// the earliest registration still open, and closing one connection never leaves the other
// file's lookups pointing at the closed one. The table never closes a connection.
// One lock guards the whole of each operation.

#include "session/KLibFactoryCallback.h"

#include <cstdint>
#include <string>

class KLibApplicationCallback;
class KLibDatabaseFiler;

// One connection registered under a UUID.
class KLibFilerElement {
 public:
  KLibFilerElement() = default;
  KLibFilerElement(KLibDatabaseFiler* connection, int32_t count, const std::string& sourcePath)
      : mConnection(connection), mCount(count), mSourcePath(sourcePath) {}
  KLibFilerElement(const KLibFilerElement& other) { Copy(other); }
  KLibFilerElement& operator=(const KLibFilerElement& other) {
    Copy(other);
    return *this;
  }

  void Copy(const KLibFilerElement& other) {
    mConnection = other.mConnection;
    mCount = other.mCount;
    mSourcePath = other.mSourcePath;
  }

  KLibDatabaseFiler* mConnection = nullptr;  // not owned
  int32_t mCount = 0;                        // openings not yet closed
  std::string mSourcePath;                   // the path the user opened
};

class KLibComApplication {
 public:
  KLibComApplication() = delete;
  virtual ~KLibComApplication() = default;

  // Installs the application callback, replacing any earlier one.
  static void SetFactoryCallback(const KLibFactoryCallback<KLibApplicationCallback>& factory);
  // The installed callback; empty before installation.
  static KLibApplicationCallback* GetApplicationCallback();

  // "KelvoraMAC/26.2": the HTTP user agent of the core.
  static std::string GetApplicationIdentity();

  // Registers the connection under the UUID, or counts one more opening when it is already
  // registered there. Always true.
  static bool AddConnection(const std::string& uuidFile, const std::string& sourcePath,
                            KLibDatabaseFiler* connection);
  // Counts one closing of the connection registered under the UUID and forgets it at its
  // last closing. False, changing nothing, when the UUID does not hold that connection.
  [[nodiscard]] static bool RemoveConnection(const std::string& uuidFile, KLibDatabaseFiler* connection);
  // The earliest registered connection of the UUID that is still open; empty when none.
  static KLibDatabaseFiler* GetConnection(const std::string& uuidFile);
  // The connection registered with exactly that source path (UUIDs in ascending order,
  // then registration order); empty when none.
  static KLibDatabaseFiler* GetConnectionBySourcePath(const std::string& sourcePath);
  // For each UUID in ascending order: UUID, " : ", the number of openings, " - ".
  static std::string DescribeConnections();
};
