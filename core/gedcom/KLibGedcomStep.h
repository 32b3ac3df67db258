#pragma once
// The answer of one step of a GEDCOM pass (the pre-parse pass, the GEDZ extraction that
// starts it, the parse pass), and of a whole pass once its steps are over.

enum EKLibGedcomStep : int {
  // The pass reached the end of its input.
  kGedcomStepDone = 0,
  // The user cancelled.
  kGedcomStepCancelled = 1,
  // The pass failed (the reason is in the import log).
  kGedcomStepFailed = 2,
  // The step went well: the pass goes on with the next one.
  kGedcomStepGoOn = 3,
};
