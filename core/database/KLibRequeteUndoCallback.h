#pragma once
// What a family connection tells the application of undoable changes. The application
// implements it for each open document; the base does nothing.

#include <vector>

class KLibRequeteUndoCallback {
 public:
  KLibRequeteUndoCallback();
  virtual ~KLibRequeteUndoCallback();

  KLibRequeteUndoCallback(const KLibRequeteUndoCallback&) = delete;
  KLibRequeteUndoCallback& operator=(const KLibRequeteUndoCallback&) = delete;

  // Not called by the core.
  virtual void RecordChange(int kind, int action, int codeId);
  // An undoable change of a list of records (kind 7: order of children, 8: order of unions;
  // action 1), with the ids as they were before the change.
  virtual void RecordIds(int kind, int action, std::vector<int>& ids);
  // A group of changes begins / ends.
  virtual void BeginGroup();
  virtual void EndGroup();
};
