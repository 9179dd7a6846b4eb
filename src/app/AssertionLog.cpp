/*
 * Builds one line of text from the parts of a failed toolkit assertion, each flattened first, then
 * writes and flushes it to stderr at once.
 */
#include "app/AssertionLog.h"

#include <cstdio>
#include <wx/debug.h>

namespace {

wxString OneLine(wxString text)
{
    // The pair goes first: taken singly, its two characters would leave two spaces.
    text.Replace("\r\n", " ");
    text.Replace("\n", " ");
    text.Replace("\r", " ");
    return text;
}

} // namespace

void LogAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    wxString text = "Veltrana: toolkit assertion failed: " + OneLine(condition);
    if (!function.empty())
        text += " in " + OneLine(function);
    text += wxString::Format(" (%s:%d)", OneLine(file), line);
    if (!message.empty())
        text += ": " + OneLine(message);
    text += "\n";
    std::fputs(text.utf8_str().data(), stderr);
    std::fflush(stderr);
}

void InstallAssertionLog()
{
    wxSetAssertHandler(&LogAssertion);
}
