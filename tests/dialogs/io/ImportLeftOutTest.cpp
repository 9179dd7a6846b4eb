// What the SVG import tells it left out of a drawing whose one path's data is long, as a traced
// coastline's is: the file is scanned in one pass, as the path reader reads it. Fed to expat in
// small chunks, a cut attribute is scanned again from its start with every further chunk, which
// took the attribute's length squared: the import stood still for minutes before its dialog.
// Seeded drawings of groups nested within each other, with transforms, clippings, hidden groups
// and definitions among them, are told as a walk up from every path to the root tells them.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>
#include "dialogs/io/ImportLeftOut.h"
#include "io/ForkedChild.h"

namespace {

TEST(ImportLeftOut, ALongPathDataIsScannedInOnePass)
{
    char folderTemplate[] = "/tmp/vlt-leftout-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::string file = std::string(folderTemplate) + "/coast.svg";
    {
        // 32 MB of path data, an arc at its end, and a circle after it
        std::string d = "M 0 0";
        char pair[32];
        for (long i = 0; d.size() < 32L * 1024 * 1024; ++i) {
            std::snprintf(pair, sizeof pair, " L %ld %ld", i % 997, (i * 7) % 991);
            d += pair;
        }
        const std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"" + d +
                                 " A 5 5 0 0 1 9 9\"/><circle cx=\"1\" cy=\"1\" r=\"1\"/></svg>";
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    // read in one pass in about a second; the limit only ends a reading that stands still
    const std::string told = forked::Run(
        [&] {
            CImportLeftOut leftOut = ScanSvgLeftOut(file);
            return std::to_string(leftOut.arcs) + " arc, " + std::to_string(leftOut.elements["circle"]) + " circle";
        },
        30);
    EXPECT_EQ(told, "1 arc, 1 circle");
    std::remove(file.c_str());
    rmdir(folderTemplate);
}

// One element of a seeded drawing, with what it bears that the paths below it do not take.
struct Node
{
    std::string element;   // "g", "svg" (within the drawing), "path", or one that hides its content
    int transform = 0;     // 0 none, 1 translate, 2 scale, 3 rotate
    bool placed = false;   // an svg moved by its x
    bool clips = false;
    bool undisplayed = false;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
};

const char* const kHiding[] = {"defs", "clipPath", "mask", "symbol", "marker", "pattern"};

void Grow(Node* node, std::mt19937& random, int depth, std::vector<Node*>* paths)
{
    const int count = depth > 12 ? 0 : int(random() % 4);
    for (int i = 0; i < count; ++i) {
        auto child = std::make_unique<Node>();
        child->parent = node;
        const unsigned kind = random() % 16;
        child->element = kind < 6 ? "path" : kind < 12 ? "g" : kind < 13 ? "svg" : kHiding[random() % 6];
        child->transform = random() % 3 == 0 ? int(1 + random() % 3) : 0;
        child->placed = child->element == "svg" && random() % 2 == 0;
        child->clips = random() % 8 == 0;
        child->undisplayed = random() % 10 == 0;
        if (child->element == "path")
            paths->push_back(child.get());
        else
            Grow(child.get(), random, depth + 1, paths);
        node->children.push_back(std::move(child));
    }
}

std::string Text(const Node& node)
{
    static const char* const transforms[] = {"", " transform=\"translate(3 4)\"", " transform=\"scale(2)\"",
                                             " transform=\"rotate(10)\""};
    std::string text = "<" + node.element + transforms[node.transform];
    if (node.placed)
        text += " x=\"5\"";
    if (node.clips)
        text += " clip-path=\"url(#c)\"";
    if (node.undisplayed)
        text += " style=\"display:none\"";
    if (node.element == "path")
        return text + " d=\"M0 0 L9 0 L9 9 Z\"/>";
    text += ">";
    for (const auto& child : node.children)
        text += Text(*child);
    return text + "</" + node.element + ">";
}

TEST(ImportLeftOut, NestedGroupsAreToldAsAWalkUpFromEveryPathTellsThem)
{
    char folderTemplate[] = "/tmp/vlt-leftout-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::string file = std::string(folderTemplate) + "/nested.svg";
    int told = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Node root;
        root.element = "svg";
        std::vector<Node*> paths;
        Grow(&root, random, 0, &paths);
        std::string text = Text(root);
        text.insert(4, " xmlns=\"http://www.w3.org/2000/svg\"");
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);

        // from every path up to the root
        int referenced = 0, undisplayed = 0;
        std::set<const Node*> clippings, above;
        std::set<std::vector<const Node*>> chains;
        for (const Node* path : paths) {
            bool hidden = false, notShown = false;
            std::vector<const Node*> chain;
            for (const Node* at = path; at != nullptr; at = at->parent) {
                hidden = hidden || (at != path && at->element != "g" && at->element != "svg" && at->element != "path");
                notShown = notShown || at->undisplayed;
                if (at->clips)
                    clippings.insert(at);
                if (at != path && (at->transform != 0 || at->placed)) {
                    chain.push_back(at);
                    above.insert(at);
                }
            }
            referenced += hidden ? 1 : 0;
            undisplayed += !hidden && notShown ? 1 : 0;
            chains.insert(chain);
        }
        bool alike = chains.size() <= 1;
        for (const Node* node : above)
            alike = alike && node->transform <= 1;
        int groupTransforms = 0, placements = 0;
        for (const Node* node : above)
            if (!alike)
                ++(node->placed ? placements : groupTransforms);

        CImportLeftOut leftOut = ScanSvgLeftOut(file);
        EXPECT_EQ(leftOut.referencedPaths, referenced) << text;
        EXPECT_EQ(leftOut.undisplayedPaths, undisplayed) << text;
        EXPECT_EQ(leftOut.clippings, int(clippings.size())) << text;
        EXPECT_EQ(leftOut.groupTransforms, groupTransforms) << text;
        EXPECT_EQ(leftOut.nestedPlacements, placements) << text;
        told += groupTransforms > 0 && leftOut.clippings > 0 && referenced > 0 ? 1 : 0;
    }
    // the seeds make drawings that tell all kinds together
    EXPECT_GT(told, 10);
    std::remove(file.c_str());
    rmdir(folderTemplate);
}

} // namespace
