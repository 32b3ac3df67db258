#include "model/KLibConfinedPath.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// The components of a path cut at "/" and "\" (empty components dropped).
std::vector<std::string> ConfinedPathComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

// The path as the system resolves it: the symbolic links of its existing part followed, the
// part that does not exist yet appended as written. Empty when a link cannot be resolved.
std::filesystem::path ConfinedPathResolve(const std::filesystem::path& absolutePath) {
  std::filesystem::path current = absolutePath.root_path();
  bool missing = false;
  for (const std::filesystem::path& element : absolutePath.relative_path()) {
    const std::string name = element.string();
    if (name.empty() || name == ".") continue;
    current /= element;
    if (missing) continue;
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0) {
      // Nothing exists below a missing folder: no link can be met further on.
      missing = true;
      continue;
    }
    if (S_ISLNK(info.st_mode)) {
      std::error_code error;
      std::filesystem::path target = std::filesystem::canonical(current, error);
      if (error) return std::filesystem::path();  // dangling or looping link
      current = target;
    }
  }
  return current;
}

}  // namespace

bool KLibConfinedPath::IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

bool KLibConfinedPath::IsInside(const std::string& path, const std::string& root) {
  if (path.empty() || root.empty()) return false;
  if (path.find('\0') != std::string::npos || root.find('\0') != std::string::npos) return false;
  for (const std::string& part : ConfinedPathComponents(path)) {
    if (part == "..") return false;
  }
  std::error_code error;
  const std::filesystem::path rootReal = std::filesystem::canonical(root, error);
  if (error) return false;
  const std::filesystem::path absolutePath = std::filesystem::absolute(path, error);
  if (error) return false;
  const std::filesystem::path resolved = ConfinedPathResolve(absolutePath);
  if (resolved.empty()) return false;

  auto rootIt = rootReal.begin();
  auto pathIt = resolved.begin();
  for (; rootIt != rootReal.end(); ++rootIt, ++pathIt) {
    if (rootIt->empty()) continue;  // a trailing separator of the root
    if (pathIt == resolved.end() || *pathIt != *rootIt) return false;
  }
  // Strictly inside: at least one more named component.
  for (; pathIt != resolved.end(); ++pathIt) {
    const std::string name = pathIt->string();
    if (!name.empty() && name != ".") return true;
  }
  return false;
}
