// The documents that ship say what the program does: the help document's PDF is the one made from
// its source as it stands (its keywords carry the source's SHA-256, written by
// scripts/make-help.py), and neither the guide nor the release notes calls a command missing.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include "VltPaths.h"

namespace {

// What the command prints on its standard output.
std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string kResources = VLT_RESOURCES_DIR;
const std::string kHelpSource = kResources + "/Help/HelpDocument.html";
const std::string kHelpPdf = kResources + "/Documents/HelpDocument.pdf";
const std::string kReleaseNotes = kResources + "/Documents/Release Notes.txt";
}

TEST(ShippedDocuments, TheHelpPdfIsMadeFromItsSourceAsItStands)
{
    const std::string digest = Output("sha256sum " + Quoted(kHelpSource)).substr(0, 64);
    ASSERT_EQ(digest.size(), 64u) << "sha256sum read no source";
    const std::string info = Output("pdfinfo " + Quoted(kHelpPdf));
    ASSERT_NE(info.find("Pages:"), std::string::npos) << "pdfinfo (poppler-utils) reads no PDF";
    EXPECT_NE(info.find("source-sha256-" + digest), std::string::npos)
        << "HelpDocument.pdf was not made from HelpDocument.html as it stands: run scripts/make-help.sh";
}

TEST(ShippedDocuments, NoCommandIsCalledMissing)
{
    const std::string pdfText = Output("pdftotext -raw " + Quoted(kHelpPdf) + " -");
    ASSERT_FALSE(pdfText.empty());
    const std::pair<const char*, std::string> documents[] = {
        {"HelpDocument.html", Read(kHelpSource)}, {"HelpDocument.pdf", pdfText}, {"Release Notes.txt", Read(kReleaseNotes)}};
    for (const auto& [name, text] : documents) {
        ASSERT_FALSE(text.empty()) << name;
        std::string lower = text;
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const char* phrase : {"not yet available", "not available yet", "is not available", "does nothing",
                                   "stand-in", "not implemented", "not yet implemented", "coming soon"})
            EXPECT_EQ(lower.find(phrase), std::string::npos) << name << " says \"" << phrase << "\"";
    }
}
