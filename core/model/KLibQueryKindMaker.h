#pragma once
// How records reach a query class that has one subclass per kind of owner (the media links and
// the label links: one link table per kind of owner record, one query subclass per table).
//
// The same scheme as KLibQueryMaker, with one maker per kind: the interface lists what records
// ask of every query of the family and derives from KLibQueryKindMaker<itself, number of
// kinds>; the query layer installs, for each kind, the function that makes the query object of
// that kind; and a record opens the query of its own kind on its connection:
//
//   KLibLienMediaQueries::Open(eLienMediaIndividu, mConnexion)->Load(*this);
//
// Kinds are the codes 0 .. kKinds - 1 of the interface's enum. A code outside that range has no
// query class: Open answers null, as the records' "query of my kind" always did for it.

#include <array>
#include <memory>
#include <stdexcept>

class KLibDatabaseFiler;

template <class Interface, int kKinds>
class KLibQueryKindMaker {
 public:
  using Maker = std::unique_ptr<Interface> (*)(KLibDatabaseFiler* connexion, bool forwardException);

  // Sets the function that makes the query objects of one kind (a code in range).
  static void Install(int kind, Maker maker) { sMakers.at(static_cast<size_t>(kind)) = maker; }
  static bool IsInstalled(int kind) { return IsKind(kind) && sMakers[static_cast<size_t>(kind)] != nullptr; }

  // A query object of the kind on the connection (which may be null: the object then answers
  // its defaults); null for a code outside the kinds. Raises std::logic_error when the query
  // layer was not installed.
  [[nodiscard]] static std::unique_ptr<Interface> Open(int kind, KLibDatabaseFiler* connexion,
                                                       bool forwardException = false) {
    if (!IsKind(kind)) return nullptr;
    const Maker maker = sMakers[static_cast<size_t>(kind)];
    if (maker == nullptr) throw std::logic_error("record queries are not installed (KLibInstallCore)");
    return maker(connexion, forwardException);
  }

 protected:
  KLibQueryKindMaker() = default;
  ~KLibQueryKindMaker() = default;

 private:
  static bool IsKind(int kind) { return kind >= 0 && kind < kKinds; }

  static inline std::array<Maker, kKinds> sMakers{};
};
