#pragma once
// Codes that a family connection answers or passes on to the application, with the fixed
// values that the application and stored settings know them by.

// A family file's schema version against the program's (KLibDatabaseFiler::CheckVersion).
enum class KLibVersionCheck : int {
  kNoVersion = -2,  // the file records no version
  kNewerFile = -1,  // the file is newer than the program
  kSameVersion = 0,
  kOlderFile = 1,  // the file is older than the program: it needs converting
};

// The buttons of a modal alert (KLibDatabaseFiler::ShowModalDialog): the first button is Yes
// or OK, the second None, No or Cancel. The alert answers the button pressed, kNone otherwise.
enum class KLibDialogButton : int {
  kNone = 0,
  kYes = 1,
  kNo = 2,
  kOk = 3,
  kCancel = 4,
};

// The look of a modal alert; any value but kWarning and kCritical shows as informational.
enum class KLibDialogStyle : int {
  kInformational = 0,
  kWarning = 1,
  kCritical = 2,
};

// What changed in a family database (KLibDatabaseFiler::NotifyDatabaseChanged).
enum class KLibChangeKind : int {
  kPersonOrUnion = 1,  // a person or a union, or the order of unions or children
  kEvent = 2,
};
