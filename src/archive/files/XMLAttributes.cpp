#include "archive/files/XMLAttributes.h"

#define VLT_WIDEN_(s) L##s
#define VLT_WIDEN(s) VLT_WIDEN_(s)

namespace {
#define VLT_XML_ATTRIBUTE_NARROW(name) #name,
constexpr const char* g_narrowNames[] = { VLT_XML_ATTRIBUTES(VLT_XML_ATTRIBUTE_NARROW) };
#undef VLT_XML_ATTRIBUTE_NARROW
static_assert(sizeof(g_narrowNames) / sizeof(g_narrowNames[0]) == XMLAttributeCount);
}

#define VLT_XML_ATTRIBUTE_WIDE(name) VLT_WIDEN(#name),
const wchar_t* const arrayAttribStrings[XMLAttributeCount] = { VLT_XML_ATTRIBUTES(VLT_XML_ATTRIBUTE_WIDE) };
#undef VLT_XML_ATTRIBUTE_WIDE

const char* GetXMLAttributeName(XMLAttributeVLT id)
{
    const int i = static_cast<int>(id);
    return (i >= 0 && i < XMLAttributeCount) ? g_narrowNames[i] : "";
}

const wchar_t* GetXMLAttributeNameW(XMLAttributeVLT id)
{
    const int i = static_cast<int>(id);
    return (i >= 0 && i < XMLAttributeCount) ? arrayAttribStrings[i] : L"";
}
