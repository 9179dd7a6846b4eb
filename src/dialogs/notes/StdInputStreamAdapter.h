#pragma once
// A toolkit input stream over a standard input stream it does not own: the rich-text control
// loads converted RTF through it. Not seekable; reports no size.
#include <istream>
#include <wx/stream.h>

class myStdInputStreamAdapter : public wxInputStream
{
public:
    explicit myStdInputStreamAdapter(std::istream& stream) : m_stream(stream) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    std::istream& m_stream;
};
