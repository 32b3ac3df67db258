#pragma once
// File services of the core: path texts, tests and attributes, directory listing and creation,
// removal, renaming, single-file copies, the per-user temporary folder and the pixel size of an
// image file read from its header.
//
// Paths are UTF-8 texts. The slash and the backslash are both separators (examined slash first);
// the slash is written when a path holds neither. No function throws: results are booleans or
// values with a neutral default (0, the empty text).

#include <cstdint>
#include <string>
#include <vector>

// ---- Path texts (no file-system access) ----

// The text after the last separator: a/b/c gives c, a/b/ gives "", c gives c.
std::string GetLastPathComponent(const std::string& path);
// The path without its last component and the separator before it (a/b/c gives a/b, /a gives "");
// a path holding no separator comes back unchanged.
std::string DeleteLastPathComponent(const std::string& path);
// The last component without the text from its last "." onwards (dir/photo.large.jpg gives
// photo.large); a component without "." is returned whole.
std::string GetFileNameWithoutExtension(const std::string& path);
// The extension in lower case. The path is scanned backwards down to its second character: a "."
// ends the scan with the text after it, a separator with "". So .profile has no extension.
std::string GetPathExtensionLowercase(const std::string& path);
// The path without its extension (same scan as above); unchanged when it has none.
std::string DeletePathExtension(const std::string& path);
// The directory path and the name joined by one separator: the first separator kind found in the
// directory path (slash first), the slash when it holds none.
std::string AppendPathComponent(const std::string& directory, const std::string& name);
// The name, one ".", the extension (one "." or separator at the join is dropped on each side).
std::string AppendPathExtension(const std::string& name, const std::string& extension);
// AppendPathExtension(DeletePathExtension(path), extension).
std::string ReplacePathExtension(const std::string& path, const std::string& extension);
// Every backslash replaced by a slash.
std::string ToForwardSlashes(const std::string& path);
// The family database inside a family-file package: X/Family.kfm gives X/Family.kfm/Family.kelvora.
std::string MakeDatabasePathInPackage(const std::string& packagePath);

// ---- Tests and attributes ----

// True when the path exists and this process may read it; the core's test that a file exists.
bool IsFileReadable(const std::string& path);
// True when the path is a regular file (symbolic links followed). A file-system error while asking
// is logged and gives false.
bool IsFile(const std::string& path);
// True when the path (one trailing separator removed) names a directory, symbolic links followed.
bool IsDirectory(const std::string& path);
// Size in bytes; 0 when the path does not exist or cannot be examined.
int64_t GetFileSize(const std::string& path);
// Time in seconds since 1970-01-01 UTC. kind: 0 last access, 1 last status change, 3 creation,
// any other number last modification. 0 when the path does not exist or cannot be examined.
// Where the file system keeps no creation time, kind 3 answers the last modification time.
int64_t GetFileTime(const std::string& path, int kind);

// ---- Directories and files ----

// Empties names, then fills it with the entry names in the system's order ("." and ".." left out).
// A directory that cannot be opened leaves the list empty.
void ListDirectory(const std::string& directory, std::vector<std::string>& names);
// True when the directory exists afterwards. With createParents, missing parents (found by cutting
// at the last slash) are created first.
[[nodiscard]] bool CreateDirectoryAtPath(const std::string& path, bool createParents);
// Removes a directory tree, symbolic links inside it removed as links. True when the path is no
// directory at all, or when the whole tree including the directory itself was removed; the first
// failure stops the walk (what was removed stays removed).
[[nodiscard]] bool RemoveDirectoryRecursive(const std::string& path);
// True when the system removed the path (a file, a link or an empty directory).
bool RemoveFile(const std::string& path);
// Renames; never replaces an existing destination (false). A move across volumes fails.
[[nodiscard]] bool RenameFile(const std::string& source, const std::string& destination);
// True when the destination holds a byte copy of the source. An existing destination is removed
// first with overwrite set, and makes the call fail without it. A source that cannot be opened
// (or is a directory) gives false and creates nothing. A destination that is the source itself
// (same file, whatever the path) is left untouched: true with overwrite, false without.
[[nodiscard]] bool CopyFileContents(const std::string& source, const std::string& destination, bool overwrite);
// Copies one file, creating the destination's parent folders. An existing destination is first
// moved aside to its side name (the extension's characters replaced by "~": dir/photo.jpg gives
// dir/photo.~, dir/notes gives dir/notes~) and stays there when the copy fails; with
// removeSideCopy it is removed after a successful copy. A source that cannot be read gives false.
// A destination that is the source itself (same file, whatever the path) is left untouched: true.
[[nodiscard]] bool CopyFile(const std::string& source, const std::string& destination, bool removeSideCopy);

// ---- Temporary folder and files ----

// The per-user temporary folder (TMPDIR, else "/tmp") with the subfolder appended (an empty name
// gives the temporary folder itself). Missing folders are created, private to the user (0700).
// A creation failure is logged and the path returned all the same.
std::string GetTempDirectoryMac(const std::string& subfolder);
// GetTempDirectoryMac(subfolder) followed by a component made of a new random UUID (upper-case,
// 8-4-4-4-12) and ".tmp". Nothing is created at that path.
std::string GetTempFilePath(const std::string& subfolder);

// ---- Images ----

// Reads the pixel size of a JPEG, PNG or GIF file (by extension jpg, jpeg, png, gif, any case)
// from its header. width and height are set to 0 first; true when the size was read.
[[nodiscard]] bool GetImageSize(const std::string& path, int32_t& width, int32_t& height);
