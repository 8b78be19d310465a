#pragma once
// Replaces one member of a zip archive held in memory (the workbook is a zip of XML files).
#include <string>

// The uncompressed content of member name; raises EInOutError when the archive or member is bad.
std::string ReadZipMember(const std::string& archive, const std::string& name);
// The archive with member name holding content instead (deflated); the other members unchanged.
std::string ReplaceZipMember(const std::string& archive, const std::string& name, const std::string& content);
