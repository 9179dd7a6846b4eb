#pragma once
// The program's answer to a toolkit assertion: one line on the standard error stream, and the
// program goes on. (The toolkit's own answer is a dialog whose "Stop" ends the program, with
// whatever maps are open; its logging is off in the program, so the line is written directly.)
#include <wx/string.h>

// Makes LogAssertion the toolkit's assertion handler.
void InstallAssertionLog();

// Writes "Veltrana: toolkit assertion failed: <condition> in <function> (<file>:<line>): <message>"
// as one line (line breaks in the texts become spaces).
void LogAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message);
