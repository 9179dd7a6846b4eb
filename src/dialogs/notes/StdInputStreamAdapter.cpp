/*
 * Fills the toolkit's buffer from the standard stream and turns an empty read into end-of-file or
 * read error.
 */
#include "dialogs/notes/StdInputStreamAdapter.h"

size_t myStdInputStreamAdapter::OnSysRead(void* buffer, size_t size)
{
    m_stream.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
    const auto count = static_cast<size_t>(m_stream.gcount());
    if (count == 0)
        m_lasterror = m_stream.eof() ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
    return count;
}
