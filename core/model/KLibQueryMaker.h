#pragma once
// How records reach the query classes without depending on them.
//
// Records (this layer) load and save themselves and ask the family file about their
// relations, but the query classes that run the SQL sit in the layer above and read and write
// records. So each query class a record needs is seen here only through an interface that
// lists what records ask of it (KLibEvenementQueries, KLibProfessionQueries, ...); the query
// class implements it, and at start-up the query layer installs, for each interface, the
// function that makes its query object (KLibInstallRecordQueries, called by KLibInstallCore).
//
// An interface derives from KLibQueryMaker<itself>:
//
//   class KLibProfessionQueries : public KLibQueryMaker<KLibProfessionQueries> {
//    public:
//     virtual void Load(KLibProfession* profession) = 0;
//     ...
//   };
//
// and a record calls, on its connection:
//
//   KLibProfessionQueries::Open(mConnexion)->Load(this);
//
// The query objects follow the error policy of KLibRequete with the rethrow flag given (off
// unless asked).

#include <memory>
#include <stdexcept>

class KLibDatabaseFiler;

template <class Interface>
class KLibQueryMaker {
 public:
  using Maker = std::unique_ptr<Interface> (*)(KLibDatabaseFiler* connexion, bool forwardException);

  // Sets the function that makes the query objects of the interface.
  static void Install(Maker maker) { sMaker = maker; }
  static bool IsInstalled() { return sMaker != nullptr; }

  // A query object of the interface on the connection (which may be null: the object then
  // answers its defaults). Raises std::logic_error when the query layer was not installed.
  [[nodiscard]] static std::unique_ptr<Interface> Open(KLibDatabaseFiler* connexion, bool forwardException = false) {
    if (sMaker == nullptr) throw std::logic_error("record queries are not installed (KLibInstallCore)");
    return sMaker(connexion, forwardException);
  }

 protected:
  KLibQueryMaker() = default;
  ~KLibQueryMaker() = default;

 private:
  static inline Maker sMaker = nullptr;
};
