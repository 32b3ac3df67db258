#pragma once
// Digests as upper-case hexadecimal texts: MD5 (32 characters) and SHA-256 (64) of the bytes
// of a text; MD5 of a file's contents, "" when the file is missing or unreadable.

#include <string>

std::string StrMD5(const std::string& text);
std::string StrSHA256(const std::string& text);
std::string FileMD5(const std::string& path);
