#pragma once
// The columns of a simple table described once, for the load and the save of its record.
//
// A description names the table and, for each column, how the record reads it and gives it:
//
//   const KLibRecordColumns<KLibTache>& TacheColumns() {
//     using Columns = KLibRecordColumns<KLibTache>;
//     static const Columns columns("Taches", {
//         Columns::Text("Titre", &KLibTache::GetTitre, &KLibTache::SetTitre),
//         Columns::Reference("XrefIndividu", &KLibTache::GetXrefIndividu, &KLibTache::SetXrefIndividu),
//         Columns::Flag("Terminee", &KLibTache::GetTerminee, &KLibTache::SetTerminee)});
//     return columns;
//   }
//   ...
//   LoadRecord(TacheColumns(), tache);   // SELECT CodeID, Titre, ... FROM Taches WHERE CodeID = ?
//   SaveRecord(TacheColumns(), tache);   // one insert-or-update of the same columns
//
// Real columns are not described here (a column-map value keeps six decimals only): a table
// with reals binds them itself. Getters and setters are member functions of the record (or of a base of it, such as the
// note mix-in's XrefNote) or any callables taking the record. The load reads CodeID first,
// then the columns in their order, then (for a table with timestamps) DateCreation and
// DateModification in local time. The save writes every column that has a getter; the
// timestamps follow KLibRequete::AddDateModification.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "queries/KLibRequete.h"
#include "sqlite/SQLiteStatement.h"

template <class Record>
class KLibRecordColumns {
 public:
  struct Column {
    std::string name;
    // Reads the column of the row at index into the record.
    std::function<void(Record&, const SQLiteStatement&, int)> read;
    // The value written for the record; empty for a column the save never writes.
    std::function<KLib::KLibAnyObject(const Record&)> write;
  };

  // timestamps: whether the table has DateCreation and DateModification.
  KLibRecordColumns(std::string table, std::vector<Column> columns, bool timestamps = true)
      : mTable(std::move(table)), mColumns(std::move(columns)), mTimestamps(timestamps) {
    mSelectSql = "SELECT CodeID";
    for (const Column& column : mColumns) mSelectSql += ", " + column.name;
    if (mTimestamps) mSelectSql += ", " + KLibRequete::LocalTimestampColumns();
    mSelectSql += " FROM " + mTable;
    mLoadSql = LoadSqlWhere("CodeID = ?");
  }

  const std::string& GetTable() const { return mTable; }
  bool HasTimestamps() const { return mTimestamps; }
  // "SELECT CodeID, <columns>[, <local timestamps>] FROM <table> WHERE CodeID = ?".
  const std::string& LoadSql() const { return mLoadSql; }
  // The same load with another WHERE text (a condition, possibly followed by ORDER BY or
  // LIMIT): "SELECT CodeID, <columns>[, <local timestamps>] FROM <table> WHERE <where>".
  std::string LoadSqlWhere(std::string_view where) const { return mSelectSql + " WHERE " + std::string(where); }

  // Fills the record from a row of LoadSql.
  void Read(Record& record, const SQLiteStatement& row) const {
    record.SetCodeId(row.GetColumnInt(0));
    int index = 1;
    for (const Column& column : mColumns) column.read(record, row, index++);
    if (mTimestamps) {
      record.SetDateCreation(row.GetColumnString(index));
      record.SetDateModification(row.GetColumnString(index + 1));
    }
  }

  // The written columns of the record, added to out.
  void Write(const Record& record, KLibRequeteColumnMap& out) const {
    for (const Column& column : mColumns)
      if (column.write) out[column.name] = column.write(record);
  }

  // ---- Column kinds ----
  // A text, stored as it is.
  template <class Get, class Set>
  static Column Text(std::string name, Get get, Set set) {
    return {std::move(name),
            [set](Record& record, const SQLiteStatement& row, int index) {
              std::invoke(set, record, row.GetColumnString(index));
            },
            [get](const Record& record) { return KLib::KLibAnyObject(std::string(std::invoke(get, record))); }};
  }
  // An integer (NULL reads 0).
  template <class Get, class Set>
  static Column Integer(std::string name, Get get, Set set) {
    return {std::move(name),
            [set](Record& record, const SQLiteStatement& row, int index) {
              std::invoke(set, record, row.GetColumnInt(index));
            },
            [get](const Record& record) { return KLib::KLibAnyObject(static_cast<int>(std::invoke(get, record))); }};
  }
  // An enumeration stored as its integer value.
  template <class Enumeration, class Get, class Set>
  static Column Enum(std::string name, Get get, Set set) {
    return {std::move(name),
            [set](Record& record, const SQLiteStatement& row, int index) {
              std::invoke(set, record, static_cast<Enumeration>(row.GetColumnInt(index)));
            },
            [get](const Record& record) { return KLib::KLibAnyObject(static_cast<int>(std::invoke(get, record))); }};
  }
  // A flag stored as 0 or 1.
  template <class Get, class Set>
  static Column Flag(std::string name, Get get, Set set) {
    return {std::move(name),
            [set](Record& record, const SQLiteStatement& row, int index) {
              std::invoke(set, record, row.GetColumnBool(index));
            },
            [get](const Record& record) { return KLib::KLibAnyObject(static_cast<bool>(std::invoke(get, record))); }};
  }
  // The CodeID of another record: NULL stored for 0, 0 read for NULL.
  template <class Get, class Set>
  static Column Reference(std::string name, Get get, Set set) {
    return {std::move(name),
            [set](Record& record, const SQLiteStatement& row, int index) {
              std::invoke(set, record, row.GetColumnInt(index));
            },
            [get](const Record& record) { return KLibRequete::NullIfZero(static_cast<int>(std::invoke(get, record))); }};
  }
  // Any kind, read only: the save leaves the column alone.
  static Column ReadOnly(Column column) {
    column.write = nullptr;
    return column;
  }

 private:
  std::string mTable;
  std::vector<Column> mColumns;
  bool mTimestamps;
  // The load without its WHERE.
  std::string mSelectSql;
  std::string mLoadSql;
};

template <class Record, class... Args>
bool KLibRequete::LoadFirstRecord(const KLibRecordColumns<Record>& columns, Record& record, const std::string& sql,
                                  const Args&... args) {
  return Guard(false, [&] {
    KLibRequeteRows rows = Select(sql, args...);
    if (!rows.Next()) return false;
    columns.Read(record, *rows);
    return true;
  });
}

template <class Record>
bool KLibRequete::LoadRecord(const KLibRecordColumns<Record>& columns, Record& record) {
  return LoadFirstRecord(columns, record, columns.LoadSql(), record.GetCodeId());
}

template <class Record, class... Args>
bool KLibRequete::LoadRecordWhere(const KLibRecordColumns<Record>& columns, Record& record, std::string_view where,
                                  const Args&... args) {
  return LoadFirstRecord(columns, record, columns.LoadSqlWhere(where), args...);
}

template <class Record>
bool KLibRequete::SaveRecord(const KLibRecordColumns<Record>& columns, Record& record) {
  KLibRequeteColumnMap values;
  columns.Write(record, values);
  if (columns.HasTimestamps()) AddDateModification(&record, values);
  int codeId = record.GetCodeId();
  if (!SaveRow(columns.GetTable(), values, codeId)) return false;
  record.SetCodeId(codeId);
  return true;
}
