#pragma once
// TODO: stand-in for the SVG writer of the import, export and print issue (its header, element
// output and file writing come there): the translation items add to every coordinate they
// write, and the body text with its groups, which is what the view's vector renderers use.
#include <string>

class SvgGraphics
{
public:
    SvgGraphics(double width, double height) : width(width), height(height) {}

    void StartGroup() { body += "<g>\n"; }
    void EndGroup() { body += "</g>\n"; }
    // Sets the translation; it replaces, it does not add.
    void TranslateTransform(double x, double y)
    {
        translateX = x;
        translateY = y;
    }

    double width;
    double height;
    double translateX = 0.0;
    double translateY = 0.0;
    std::string body;
};
