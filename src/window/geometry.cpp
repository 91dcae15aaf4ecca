/*
 * Lays the window out for the display's real twips per pixel. It sets Form1's size and centred
 * place on the screen, then Label4's font size, then every table row, scaling each design value by
 * pixelTwips / 15. CentredTextTop is a separate helper that places wrapped text inside a box.
 */
#include "window/geometry.h"

#include "window/design.h"

namespace discmenu {

namespace {

constexpr double kCentringDivisor = 2;

bool IsVertical(Property property) { return property == Property::Height || property == Property::Top; }

} // namespace

// The four Label4 rows place the title away from its design rectangle, while the button rows
// repeat the design values.
const std::array<LayoutRow, 24> kLayoutTable = {{
    {ControlId::Label4, Property::Height, 1575},   {ControlId::Label4, Property::Left, 1320},
    {ControlId::Label4, Property::Top, 2520},      {ControlId::Label4, Property::Width, 7575},
    {ControlId::Command1, Property::Height, 495},  {ControlId::Command1, Property::Left, 2160},
    {ControlId::Command1, Property::Top, 4560},    {ControlId::Command1, Property::Width, 5295},
    {ControlId::Command2, Property::Height, 495},  {ControlId::Command2, Property::Left, 2160},
    {ControlId::Command2, Property::Top, 5160},    {ControlId::Command2, Property::Width, 5295},
    {ControlId::Command3, Property::Height, 2295}, {ControlId::Command3, Property::Left, 8160},
    {ControlId::Command3, Property::Top, 4560},    {ControlId::Command3, Property::Width, 975},
    {ControlId::Command4, Property::Height, 495},  {ControlId::Command4, Property::Left, 2160},
    {ControlId::Command4, Property::Top, 5760},    {ControlId::Command4, Property::Width, 5295},
    {ControlId::Command5, Property::Height, 495},  {ControlId::Command5, Property::Left, 2160},
    {ControlId::Command5, Property::Top, 6360},    {ControlId::Command5, Property::Width, 5295},
}};

int CentredTextTop(int boxHeight, int textHeight)
{
    // Integer halving: a 25-pixel text in a 40-pixel box starts 7 pixels down, and a 50-pixel text
    // starts at 0.
    return textHeight > boxHeight ? 0 : (boxHeight - textHeight) / 2;
}

void ApplyGeometry(MenuWindow& window, double pixelTwipsX, double pixelTwipsY, double screenWidth,
                   double screenHeight, double titleSize)
{
    window.SetGeometry(ControlId::Form1, Property::Height, static_cast<float>(kWindowHeightPixels * pixelTwipsY));
    window.SetGeometry(ControlId::Form1, Property::Width, static_cast<float>(kWindowWidthPixels * pixelTwipsX));
    // Centring uses the size the window reports after setting it, not the product just computed.
    const double height = window.Geometry(ControlId::Form1, Property::Height);
    window.SetGeometry(ControlId::Form1, Property::Top, static_cast<float>((screenHeight - height) / kCentringDivisor));
    const double width = window.Geometry(ControlId::Form1, Property::Width);
    window.SetGeometry(ControlId::Form1, Property::Left, static_cast<float>((screenWidth - width) / kCentringDivisor));
    // At 12 twips per pixel a 56-point title becomes 44.8 points, which is the same 74.7 pixels
    // tall as 56 points at 15 twips per pixel.
    window.SetFontSize(ControlId::Label4, static_cast<float>(pixelTwipsX * titleSize / kDesignTwipsPerPixel));
    for (const LayoutRow& row : kLayoutTable) {
        // Height and Top scale with the vertical density and Left and Width with the horizontal
        // one. Left 2160 at 12 twips per pixel becomes 1728 twips, which is still 144 pixels.
        const double scale = IsVertical(row.Prop) ? pixelTwipsY : pixelTwipsX;
        window.SetGeometry(row.Control, row.Prop, static_cast<float>(scale * row.DesignTwips / kDesignTwipsPerPixel));
    }
}

} // namespace discmenu
