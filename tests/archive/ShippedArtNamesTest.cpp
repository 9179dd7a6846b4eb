// Every picture that a shipped preset, theme, template or sample map names is shipped: each
// texture (by category and name), shoreline edge image, border frame and corner, feature drawing
// (by art set, category and file) and canvas image the files hold is a file of resources/. (What
// the factory defaults name is checked with the art itself, in the shipped art tests.)
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "VltPaths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = VLT_RESOURCES_DIR;

// The texts of the node's first "Text0", "Text1", ... children by their number (a group may
// store further strings under a number already used, such as a feature's fill list name).
std::map<int, std::string> Texts(const wxXmlNode* node)
{
    std::map<int, std::string> texts;
    for (const wxXmlNode* child = node->GetChildren(); child != nullptr; child = child->GetNext()) {
        const wxString name = child->GetName();
        long index = 0;
        if (child->GetType() == wxXML_ELEMENT_NODE && name.StartsWith("Text") && name.Mid(4).ToLong(&index))
            texts.emplace(int(index), child->GetNodeContent().ToStdString(wxConvUTF8));  // the first of a number
    }
    return texts;
}

struct Named {
    fs::path file;    // where the picture must be
    std::string what;  // the group that names it
};

// Walks the document and gathers the picture files its groups name.
void Gather(const wxXmlNode* node, std::vector<Named>* out)
{
    for (; node != nullptr; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const std::string group = node->GetName().ToStdString();
        std::map<int, std::string> t = Texts(node);
        const auto add = [&](const fs::path& file) { out->push_back({file, group}); };
        if (group == "TextureProp" && !t[1].empty())
            add(kResources / "Textures" / t[0] / t[1]);
        else if (group == "ShoreEdgeProp" && !t[0].empty())
            add(kResources / "Textures" / t[1] / t[0]);
        else if (group == "FeatureProp" && !t[0].empty())
            add(kResources / "Features" / t[2] / t[1] / t[0]);
        else if (group == "Border") {
            if (!t[0].empty())
                add(kResources / "Borders" / "Frames" / t[0]);
            if (!t[1].empty())
                add(kResources / "Borders" / "Corners" / t[1]);
        } else if (group == "ImageProp" && !t[0].empty())
            add(kResources / "Backgrounds" / fs::path(t[0]).filename());
        Gather(node->GetChildren(), out);
    }
}

} // namespace

TEST(ShippedArtNames, EveryPictureTheShippedPresetsTemplatesAndSampleMapsNameShips)
{
    std::map<std::string, size_t> filesOf;
    size_t checked = 0;
    for (const char* folder : {"Themes", "Templates", "Sample Maps"}) {
        wxArrayString files;
        wxDir::GetAllFiles(wxString((kResources / folder).string()), &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS);
        filesOf[folder] = files.size();
        for (const wxString& path : files) {
            SCOPED_TRACE(path.ToStdString());
            wxXmlDocument document;
            ASSERT_TRUE(document.Load(path)) << "not an XML file";
            std::vector<Named> named;
            Gather(document.GetRoot(), &named);
            for (const Named& n : named)
                EXPECT_TRUE(fs::is_regular_file(n.file)) << n.what << " names " << n.file;
            checked += named.size();
        }
    }
    // a theme for each kind of map, a template for each, and the three sample maps
    EXPECT_GE(filesOf["Themes"], 3 * 32u);
    EXPECT_EQ(filesOf["Templates"], 3u);
    EXPECT_EQ(filesOf["Sample Maps"], 3u);
    EXPECT_GT(checked, 500u) << "the files name their pictures";
}
