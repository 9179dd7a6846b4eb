// Opening and saving maps in both forms: round trips through the document manager, the version
// rules, truncated files refused, and failed writes reported with the map kept modified.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <string>
#include <wx/docview.h>
#include <wx/filename.h>
#include "AppTestSupport.h"
#include "app/VizOdirazaDoc.h"
#include "archive/XMLArchive.h"
#include "items/landmass/LandmassItem.h"

namespace {
const char* const kNewerVersion = "The file you selected was created by a newer version and cannot be opened.";

std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class DocumentFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestHome() + "/maps";
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    }
    void TearDown() override { CloseAllDocuments(); }

    // A map with recognisable content in every part the document stores.
    CVizOdirazaDoc* MakeMap()
    {
        CVizOdirazaDoc* doc = MakeNewMap();
        CDocVars* vars = doc->DocVarsGetPointer();
        vars->m_mapProperties.m_worldUnit = "leagues";
        vars->m_metadata = CMetadataInfo();
        doc->m_gridOverlay.grids.resize(2);
        doc->m_gridOverlay.grids[1].lineSize = 7;
        doc->m_projectionOverlay.visible = true;
        doc->m_bordersOverlay.visible = true;
        return doc;
    }
    wxDocument* Open(const wxString& path)
    {
        return wxDocManager::GetDocumentManager()->CreateDocument(path, wxDOC_SILENT);
    }
    size_t OpenCount() { return wxDocManager::GetDocumentManager()->GetDocumentsVector().size(); }

    wxString folder;
};
}

TEST_F(DocumentFiles, BothFormsRoundTrip)
{
    for (const char* name : {"/coast.vlt", "/coast.vltx"}) {
        const wxString path = folder + name;
        CVizOdirazaDoc* doc = MakeMap();
        ASSERT_TRUE(doc->OnSaveDocument(path));
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(GetVLTFileType(path), wxString(name).EndsWith(".vlt") ? VLT_FILE_BINARY : VLT_FILE_XML);
        CloseAllDocuments();

        auto* loaded = dynamic_cast<CVizOdirazaDoc*>(Open(path));
        ASSERT_NE(loaded, nullptr) << name;
        CDocVars* vars = loaded->DocVarsGetPointer();
        EXPECT_EQ(vars->m_mapProperties.m_worldUnit, "leagues");
        ASSERT_EQ(loaded->m_gridOverlay.grids.size(), 2u);
        EXPECT_EQ(loaded->m_gridOverlay.grids[1].lineSize, 7);
        EXPECT_TRUE(loaded->m_projectionOverlay.visible);
        EXPECT_TRUE(loaded->m_bordersOverlay.visible);
        // the document variables' copies equal the overlays'
        EXPECT_TRUE(vars->m_gridOptions == loaded->m_gridOverlay.grids);
        EXPECT_TRUE(vars->m_borderOptions == loaded->m_bordersOverlay.options);
        ASSERT_EQ(vars->m_landmasses.size(), 1u);
        EXPECT_TRUE(vars->m_landmasses.front()->IsBaseLandmass());
        EXPECT_TRUE(loaded->IsFinishedSetup());
        EXPECT_EQ(loaded->WeHaveUndosLeft(), 0);
        EXPECT_EQ(loaded->WeHaveRedosLeft(), 0);
        EXPECT_EQ(loaded->GetFilename(), path);
        CloseAllDocuments();
    }
}

TEST_F(DocumentFiles, VersionsOutsideTheRangeAreRefused)
{
    const wxString binary = folder + "/versions.vlt", xml = folder + "/versions.vltx";
    CVizOdirazaDoc* doc = MakeMap();
    ASSERT_TRUE(doc->OnSaveDocument(binary));
    ASSERT_TRUE(doc->OnSaveDocument(xml));
    CloseAllDocuments();
    const std::string binaryBytes = ReadBytes(binary), xmlBytes = ReadBytes(xml);
    ASSERT_EQ(binaryBytes.substr(0, 6), "VLTBIN");
    ASSERT_NE(xmlBytes.find("version=\"0.27\""), std::string::npos);

    struct Case { int major, minor; };
    for (const Case c : {Case{0, 28}, Case{1, 0}, Case{0, 2}}) {
        std::string bytes = binaryBytes;
        const std::int32_t v[2] = {c.major, c.minor};
        std::memcpy(&bytes[6], v, sizeof v);
        const wxString changed = folder + "/changed.vlt";
        WriteBytes(changed, bytes);
        std::string text = xmlBytes;
        text.replace(text.find("version=\"0.27\""), 14, wxString::Format("version=\"%d.%d\"", c.major, c.minor).ToStdString());
        const wxString changedXml = folder + "/changed.vltx";
        WriteBytes(changedXml, text);
        for (const wxString& path : {changed, changedXml}) {
            CDialogAnswerer answers;
            EXPECT_EQ(Open(path), nullptr) << path << " " << c.major << "." << c.minor;
            EXPECT_EQ(OpenCount(), 0u);
            ASSERT_EQ(answers.messages.size(), 1u) << path;
            EXPECT_EQ(answers.messages[0], kNewerVersion);
        }
    }
}

TEST_F(DocumentFiles, TruncatedFilesAreRefusedAndLeftAlone)
{
    for (const char* name : {"/cut.vlt", "/cut.vltx"}) {
        const wxString path = folder + name;
        CVizOdirazaDoc* doc = MakeMap();
        ASSERT_TRUE(doc->OnSaveDocument(path));
        CloseAllDocuments();
        const std::string whole = ReadBytes(path);
        const std::string cut = whole.substr(0, whole.size() * 2 / 3);
        WriteBytes(path, cut);
        CDialogAnswerer answers;
        EXPECT_EQ(Open(path), nullptr) << name;
        EXPECT_EQ(OpenCount(), 0u);
        EXPECT_EQ(answers.messages.size(), 1u) << "the damage is reported once";
        EXPECT_EQ(ReadBytes(path), cut) << "the file is not touched";
    }
}

TEST_F(DocumentFiles, FailedSaveIsReportedAndKeepsTheMapModified)
{
    CVizOdirazaDoc* doc = MakeMap();
    doc->Modify(true);
    const wxString locked = folder + "/locked";
    wxFileName::Mkdir(locked, 0700);
    const wxString target = locked + "/map.vlt";
    WriteBytes(target, "previous");
    chmod(locked.fn_str(), 0500);
    CDialogAnswerer answers;
    const bool saved = doc->OnSaveDocument(target);
    chmod(locked.fn_str(), 0700);
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into any folder";
    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(ReadBytes(target), "previous");
}

TEST_F(DocumentFiles, FailedSaveIntoAMissingFolder)
{
    CVizOdirazaDoc* doc = MakeMap();
    doc->Modify(true);
    CDialogAnswerer answers;
    EXPECT_FALSE(doc->OnSaveDocument(folder + "/no/such/folder/map.vlt"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(answers.messages.size(), 1u);
}
