#pragma once
// Documents declared in an encoding the XML parser does not know itself.
#include <expat.h>
#include <string>

// The parser reads documents declared in a single-byte encoding such as windows-1252 or
// ISO-8859-15 through the C library's converters. An encoding that cannot be read this way (a
// multi-byte one such as Shift_JIS, or one unknown to the system) stops the parse with
// XML_ERROR_UNKNOWN_ENCODING. The name of a declared encoding the parser does not know itself is
// kept in *declared when declared is not null; the string must outlive the parse.
void AcceptSingleByteEncodings(XML_Parser parser, std::string* declared);
