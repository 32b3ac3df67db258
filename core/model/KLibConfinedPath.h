#pragma once
// Confinement of file paths that come from outside the program's control (a family file, a
// GEDCOM file, another family package): such a path may only make the program read, copy,
// hash, write or delete a file that lies inside an allowed folder (the family package, its
// media folder, or the folder the user chose).
//
// The test resolves the path as the system will when the file is opened: every symbolic link
// met along an existing part of the path is followed, so a link (or a chain of links) that
// leads out of the folder is refused; a link that leads nowhere is refused too, since creating
// the file would follow it. A path holding a ".." component is refused outright, whatever it
// would resolve to. The answer holds for the state of the file system when it is asked.

#include <string>

class KLibConfinedPath {
 public:
  // True when the path lies strictly inside the folder root (the root itself is not inside).
  // False for an empty path or root, a root that does not exist, a path holding a ".."
  // component or a NUL byte, and a path that leaves the root through a symbolic link. A
  // relative path is taken from the current folder.
  static bool IsInside(const std::string& path, const std::string& root);

  // True when the text can stand as one file name inside a folder: not empty, not "." or
  // "..", without "/", "\" or NUL.
  static bool IsPlainName(const std::string& name);
};
