/*
 * The std::string versions do the file work in binary mode, and the other overloads only convert
 * the path and forward to them.
 */
#pragma once

// A file's whole bytes, read or written at once, for tests that compare, cut or damage files.

#include <fstream>
#include <iterator>
#include <string>

#include <wx/string.h>

inline std::string ReadBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadBytes(const wxString& path) { return ReadBytes(std::string(path.fn_str())); }

// Without this overload a string literal would be ambiguous, as it converts equally to std::string
// and wxString.
inline std::string ReadBytes(const char* path) { return ReadBytes(std::string(path)); }

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteBytes(const wxString& path, const std::string& bytes)
{
    WriteBytes(std::string(path.fn_str()), bytes);
}

inline void WriteBytes(const char* path, const std::string& bytes) { WriteBytes(std::string(path), bytes); }
