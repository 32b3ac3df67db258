#include "queries/KLibRequeteLienIndividuTous.h"

#include "sqlite/SQLiteStatement.h"

KLibRequeteLienIndividuTous::KLibRequeteLienIndividuTous(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteLienIndividuTous::KLibRequeteLienIndividuTous(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteLienIndividuTous::~KLibRequeteLienIndividuTous() = default;

void KLibRequeteLienIndividuTous::GetIndividusLies(std::vector<int>& ids, int codeIndividu) {
  ids.clear();
  if (codeIndividu == 0) return;
  // ?1 is the person throughout. The UNION removes duplicates; the person himself is left out
  // of every selection.
  static const std::string kSql =
      // participants of the events the person owns
      "SELECT lie.XrefIndividuOrig FROM Evenements e INNER JOIN LienIndividuEvenement lie ON e.CodeId = "
      "lie.XrefEvenement WHERE e.XrefIndividuProprio = ?1 AND lie.XrefIndividuOrig != ?1 "
      // participants of the events owned by the person's unions
      "UNION SELECT lie.XrefIndividuOrig FROM IndividusUnions iu INNER JOIN Evenements e ON iu.XrefUnion = "
      "e.XrefUnionProprio INNER JOIN LienIndividuEvenement lie ON e.CodeId = lie.XrefEvenement WHERE "
      "iu.XrefIndividu = ?1 AND lie.XrefIndividuOrig != ?1 "
      // owners of the events the person takes part in
      "UNION SELECT e.XrefIndividuProprio FROM Evenements e INNER JOIN LienIndividuEvenement lie ON e.CodeId = "
      "lie.XrefEvenement WHERE lie.XrefIndividuOrig = ?1 AND e.XrefIndividuProprio != ?1 "
      // partners of the unions owning events the person takes part in
      "UNION SELECT iu.XrefIndividu FROM IndividusUnions iu INNER JOIN Evenements e ON iu.XrefUnion = "
      "e.XrefUnionProprio INNER JOIN LienIndividuEvenement lie ON e.CodeId = lie.XrefEvenement WHERE "
      "lie.XrefIndividuOrig = ?1 AND iu.XrefIndividu != ?1 "
      // other participants of the shared events the person takes part in
      "UNION SELECT lie2.XrefIndividuOrig FROM LienIndividuEvenement lie1 INNER JOIN Evenements e ON e.CodeID = "
      "lie1.XrefEvenement INNER JOIN LienIndividuEvenement lie2 ON lie2.XrefEvenement = e.CodeID WHERE "
      "lie1.XrefIndividuOrig = ?1 AND e.Shared = 1 AND lie2.XrefIndividuOrig != ?1 "
      // free links, both directions
      "UNION SELECT XrefIndividuOrig FROM LienIndividuIndividu WHERE XrefIndividuDest = ?1 "
      "UNION SELECT XrefIndividuDest FROM LienIndividuIndividu WHERE XrefIndividuOrig = ?1 ";
  Guard([&] {
    KLibRequeteRows rows = Select(kSql, codeIndividu);
    while (rows.Next()) {
      // A link row whose other end is NULL names nobody.
      const int id = rows->GetColumnInt(0);
      if (id != 0) ids.push_back(id);
    }
  });
}
