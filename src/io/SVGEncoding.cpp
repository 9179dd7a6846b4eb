/*
 * Loads an SVG file into memory and feeds it to an expat parser, which learns encodings it lacks
 * from a byte table built with iconv. AcceptSingleByteEncodings has to run before ParseSvgText,
 * because expat calls the handler during the parse. The string given to it is written then, so it
 * must live until the parse ends.
 */
#include "io/SVGEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace {

// Each of the 256 bytes converted on its own: a byte that makes one character maps to it, one
// the encoding leaves undefined to -1 (malformed where it stands); a byte that begins a longer
// sequence, or makes no character, means the encoding is not single-byte.
int XMLCALL SingleByteEncoding(void* data, const XML_Char* name, XML_Encoding* info)
{
    // Stored before any check, so the caller has the declared name even when the encoding is
    // turned down.
    if (auto* declared = static_cast<std::string*>(data))
        *declared = name != nullptr ? name : "";
    if (name == nullptr)
        return XML_STATUS_ERROR;
    iconv_t convert = iconv_open("UTF-32LE", name);
    if (convert == reinterpret_cast<iconv_t>(-1))
        return XML_STATUS_ERROR;
    bool single = true;
    for (int byte = 0; byte < 256 && single; ++byte) {
        // Back to the initial shift state, so that a byte that failed leaves nothing behind for
        // this one.
        iconv(convert, nullptr, nullptr, nullptr, nullptr);
        char in = char(byte);
        unsigned char out[16] = {};
        char* from = &in;
        char* to = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        const size_t done = iconv(convert, &from, &inLeft, &to, &outLeft);
        const size_t made = sizeof out - outLeft;
        if (done == size_t(-1) && errno == EILSEQ) {
            info->map[byte] = -1;
            continue;
        }
        // A lone lead byte fails with EINVAL, not EILSEQ, and lands here; one character is exactly
        // 4 bytes of UTF-32.
        if (done == size_t(-1) || inLeft != 0 || made != 4) {
            single = false;
            continue;
        }
        // Independent of the host's byte order: AC 20 00 00 gives 0x20AC.
        info->map[byte] = int(uint32_t(out[0]) | uint32_t(out[1]) << 8 | uint32_t(out[2]) << 16 | uint32_t(out[3]) << 24);
    }
    iconv_close(convert);
    if (!single)
        return XML_STATUS_ERROR;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

} // namespace

bool ReadSvgFile(const std::string& fileName, std::vector<char>& text)
{
    text.clear();
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr)
        return false;
    char buffer[65536];
    for (;;) {
        const size_t read = std::fread(buffer, 1, sizeof buffer, file);
        text.insert(text.end(), buffer, buffer + read);
        if (read < sizeof buffer)
            break;
    }
    std::fclose(file);
    return true;
}

XML_Status ParseSvgText(XML_Parser parser, const std::vector<char>& text)
{
    // XML_Parse takes its length as an int, which 2^30 fits.
    constexpr size_t kLargestPiece = size_t(1) << 30;
    size_t at = 0;
    // Empty text still makes one final call, so expat reports the missing root element.
    do {
        const size_t piece = std::min(text.size() - at, kLargestPiece);
        const bool last = at + piece == text.size();
        const XML_Status status = XML_Parse(parser, text.data() + at, int(piece), last ? 1 : 0);
        if (status != XML_STATUS_OK)
            return status;
        at += piece;
    } while (at < text.size());
    return XML_STATUS_OK;
}

void AcceptSingleByteEncodings(XML_Parser parser, std::string* declared)
{
    XML_SetUnknownEncodingHandler(parser, &SingleByteEncoding, declared);
}
