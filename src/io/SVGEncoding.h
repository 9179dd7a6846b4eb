#pragma once
// Reading an SVG file for the import: its text whole, and documents declared in an encoding the
// XML parser does not know itself.
#include <expat.h>
#include <string>
#include <vector>

// The file's bytes, read whole; false when it cannot be opened.
bool ReadSvgFile(const std::string& fileName, std::vector<char>& text);

// The whole text given to the parser in one pass (in pieces of a gigabyte, as its length is an
// int): fed in small chunks, expat scans an attribute a chunk cuts again from its start with every
// further chunk, so a long path data took its length squared. The last status of the parser.
XML_Status ParseSvgText(XML_Parser parser, const std::vector<char>& text);

// The parser reads documents declared in a single-byte encoding such as windows-1252 or
// ISO-8859-15 through the C library's converters. An encoding that cannot be read this way (a
// multi-byte one such as Shift_JIS, or one unknown to the system) stops the parse with
// XML_ERROR_UNKNOWN_ENCODING. The name of a declared encoding the parser does not know itself is
// kept in *declared when declared is not null; the string must outlive the parse.
void AcceptSingleByteEncodings(XML_Parser parser, std::string* declared);
