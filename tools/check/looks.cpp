/*
 * Replays the design and then the start-up geometry onto a recording window to find where the
 * title (Label4) and the credit line (Label2) land and at what font size, then wraps their text
 * with a font measure obtained from WindowLook. LookAt must run first: it fills disc.Title and
 * disc.Credit, adding a contrast estimate against the background when a picture loaded. CheckLooks
 * only reads those results and turns them into findings. For a title that does not fit, it
 * searches downward from the set size for the largest sizes that keep it whole on one line and on
 * two.
 */
#include "check/looks.h"

#include <algorithm>
#include <cmath>

#include "check/words.h"
#include "settings/number.h"
#include "window/geometry.h"
#include "window/units.h"

namespace discmenu::check {

namespace {

// Sizes above this draw letters taller than the title's box: no use trying them.
constexpr int kLargestTriedSize = 100;

// The window as start-up places it on the display the layout was drawn for, recorded.
class PlacedWindow : public MenuWindow {
public:
    // Only geometry and font sizes are recorded; every other window call does nothing, because
    // only placement matters here.
    void SetCaption(ControlId, const std::string&) override {}
    std::string Caption(ControlId) const override { return {}; }
    void SetFontSize(ControlId control, float points) override { points_[control] = points; }
    void DisableAndHide(ControlId) override {}
    void SetGeometry(ControlId control, Property property, float twips) override { twips_[{control, property}] = twips; }
    // at throws for a pair that was never set. PlaceLabel sets every property of Form1 and of each
    // designed control before anything reads them.
    float Geometry(ControlId control, Property property) const override { return twips_.at({control, property}); }
    void SetPicture(std::shared_ptr<Picture>) override {}
    void StopTimer() override {}
    WindowHandle Handle() const override { return nullptr; }

    int Pixels(ControlId control, Property property) const
    {
        // Converts at the design's twips per pixel, the same scale that PlaceLabel passes to
        // ApplyGeometry.
        return TwipsToPixels(Geometry(control, property), kDesignTwipsPerPixel);
    }
    int FontPixelsOf(ControlId control) const { return FontPixels(points_.at(control), kDesignTwipsPerPixel); }

private:
    std::map<std::pair<ControlId, Property>, float> twips_;
    std::map<ControlId, float> points_;
};

struct Placement {
    PixelBox Box;
    int FontPixels = 0;
};

// Where `label` lands and how large its font is, for a title of `titleSize` points: the
// design, then the geometry of start-up, as the front end applies them.
Placement PlaceLabel(ControlId label, double titleSize)
{
    PlacedWindow window;
    // The form first, then each control, so that ApplyGeometry starts from the complete design.
    for (Property p : kAllProperties) window.SetGeometry(ControlId::Form1, p, kForm1Design.Rect.Of(p));
    for (const ControlDesign& control : kForm1Design.Controls) {
        for (Property p : kAllProperties) window.SetGeometry(control.Id, p, control.Rect.Of(p));
        if (control.Font) window.SetFontSize(control.Id, static_cast<float>(control.Font->Points));
    }
    const double screen = kDesignTwipsPerPixel;
    // The screen scale equals the design's in both directions, and the window is 640 x 480 pixels
    // expressed in twips, so the layout is the one on the display the design was drawn for.
    ApplyGeometry(window, screen, screen, kWindowWidthPixels * screen, kWindowHeightPixels * screen, titleSize);
    const auto at = [&](Property p) { return window.Pixels(label, p); };
    return {{at(Property::Left), at(Property::Top), at(Property::Width), at(Property::Height)}, window.FontPixelsOf(label)};
}

bool AnyWiderThan(const TextBlock& block, int width)
{
    return std::any_of(block.Lines.begin(), block.Lines.end(),
                       [&](const TextLine& line) { return static_cast<int>(line.Width + 0.5) > width; });
}

// Lays `text` out in the label's box at its size, as the front end does.
void LayOut(LabelLook& label, const ControlDesign& design, const Placement& place, WindowLook& look)
{
    label.Box = place.Box;
    label.Pixels = place.FontPixels;
    label.Colour = look.TextColour(design);
    const MeasuredFont font = look.Measure(*design.Font, place.FontPixels);
    // Without a font, Family stays empty, and the later steps read that as "not measured".
    if (!font.Measure) return;
    label.Family = font.Family;
    label.Block = WrapText(label.Text, place.Box.Width, *font.Measure);
    label.WholeLines = WholeLines(label.Block, place.Box.Height);
    label.WiderThanBox = AnyWiderThan(label.Block, place.Box.Width);
    // Text at or above kLargeTextPixels gets the lower contrast requirement.
    label.ContrastNeeded = place.FontPixels >= kLargeTextPixels ? kLargeTextContrast : kSmallTextContrast;
}

// `area` of the box (relative to it) on the window, cut to the box.
std::optional<PixelBox> WithinBox(const PixelBox& box, int left, int top, int width, int height)
{
    // Example: a box 100 wide with left -5 and width 30 gives right 25 and left 0, so the area is
    // 25 wide; an area lying entirely outside the box gives nullopt.
    const int right = std::min(left + width, box.Width), bottom = std::min(top + height, box.Height);
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (right <= left || bottom <= top) return std::nullopt;
    return PixelBox{box.Left + left, box.Top + top, right - left, bottom - top};
}

// The largest whole sizes up to the title's own that keep it whole on one line and on two.
void FindFittingSizes(TitleLook& title, const Disc& disc, WindowLook& look)
{
    const ControlDesign& design = DesignOf(ControlId::Label4);
    // Starts from the whole part of the title size, capped at kLargestTriedSize: 24.7 gives 24,
    // and 150 gives 100.
    const double from = std::min(std::floor(disc.State.TitleSize), static_cast<double>(kLargestTriedSize));
    // Sizes go downward, so the first size that fits on two lines is the largest such size. The
    // loop stops at the first one-line fit, and that size also sets the two-line result if it was
    // not found earlier.
    for (int size = static_cast<int>(from); size >= 1 && !title.LargestOnOneLine; --size) {
        const Placement place = PlaceLabel(ControlId::Label4, size);
        const MeasuredFont font = look.Measure(*design.Font, place.FontPixels);
        // If some size has no font, the search ends and keeps whatever it has found so far.
        if (!font.Measure) return;
        const TextBlock block = WrapText(title.Text, place.Box.Width, *font.Measure);
        const bool whole = WholeLines(block, place.Box.Height) == block.Lines.size() && !AnyWiderThan(block, place.Box.Width);
        if (whole && block.Lines.size() <= 2 && !title.LargestOnTwoLines) title.LargestOnTwoLines = size;
        if (whole && block.Lines.size() <= 1) title.LargestOnOneLine = size;
    }
}

void LookAtTitle(Disc& disc, WindowLook& look, const Surface* surface)
{
    const Placement place = PlaceLabel(ControlId::Label4, disc.State.TitleSize);
    // With no font pixels or an empty title, disc.Title is left unset.
    if (place.FontPixels <= 0 || disc.Window.Title.empty()) return;
    TitleLook title;
    title.Text = disc.Window.Title;
    LayOut(title, DesignOf(ControlId::Label4), place, look);
    // The title is stored without a block, so CheckLooks can still see the Text and the Box.
    if (title.Family.empty()) {
        disc.Title = std::move(title);
        return;
    }
    // The size search runs only for a title that does not already fit on one line.
    if (!title.WholeOnOneLine()) FindFittingSizes(title, disc, look);
    if (surface) {
        std::vector<PixelBox> areas;
        for (std::size_t i = 0; i < title.Block.Lines.size(); ++i) {
            // PlaceLine gives each line's offset within the box, and WithinBox clips the area to
            // the box, so contrast is sampled only under the text that shows.
            const LinePlace line = PlaceLine(title.Block, i, place.Box.Width, place.Box.Height);
            const int width = static_cast<int>(title.Block.Lines[i].Width + 0.5);
            if (const auto area = WithinBox(place.Box, line.Left, line.Top, width, title.Block.LineHeight))
                areas.push_back(*area);
        }
        title.Contrast = EstimateContrast(*surface, areas, title.Colour, title.ContrastNeeded);
    }
    disc.Title = std::move(title);
}

// The credit line: its design text, from its box's top-left corner.
void LookAtCredit(Disc& disc, WindowLook& look, const Surface* surface)
{
    const ControlDesign& design = DesignOf(ControlId::Label2);
    LabelLook credit;
    credit.Text = std::string(design.Caption);
    // The credit line is placed with the title size too, because ApplyGeometry takes that size for
    // the whole window.
    LayOut(credit, design, PlaceLabel(ControlId::Label2, disc.State.TitleSize), look);
    if (!credit.Family.empty() && surface) {
        std::vector<PixelBox> areas;
        for (std::size_t i = 0; i < credit.Block.Lines.size(); ++i) {
            const int width = static_cast<int>(credit.Block.Lines[i].Width + 0.5);
            const int top = static_cast<int>(i) * credit.Block.LineHeight;
            // Credit lines stack from the box's top-left corner with no offset, unlike the title's
            // lines, which use PlaceLine.
            if (const auto area = WithinBox(credit.Box, 0, top, width, credit.Block.LineHeight)) areas.push_back(*area);
        }
        credit.Contrast = EstimateContrast(*surface, areas, credit.Colour, credit.ContrastNeeded);
    }
    disc.Credit = std::move(credit);
}

std::string Colour(Rgb colour)
{
    return std::to_string(colour.Red) + ", " + std::to_string(colour.Green) + ", " + std::to_string(colour.Blue);
}

std::string Span(const PixelBox& box)
{
    return std::to_string(box.Left) + " to " + std::to_string(box.Left + box.Width) + " pixels across, " +
           std::to_string(box.Top) + " to " + std::to_string(box.Top + box.Height) + " down";
}

// lround gives whole percents: 0.374 prints as 37%.
std::string Percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + "%"; }

std::string ContrastMessage(const LabelLook& label, const std::string& what, const std::string& advice,
                            const std::string& afterwards = "")
{
    const ContrastEstimate& contrast = *label.Contrast;
    std::string message = what + " (" + Colour(label.Colour) + ") has a contrast of " + Ratio(contrast.Average) +
                          " with the picture under it, where " + Ratio(label.ContrastNeeded) + " reads well";
    // The share of weak spots is mentioned only above kMostShortShare.
    if (contrast.ShortShare > kMostShortShare)
        message += "; on " + Percent(contrast.ShortShare) + " of that area it is below " + Ratio(label.ContrastNeeded);
    return message + ": " + advice + " (" + Span(label.Box) + ")" + afterwards;
}

// "Nos vacances", "2026": the lines the box shows whole and those it loses, quoted.
std::string LinesText(const TextBlock& block, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += (i > from ? " / " : "") + Quoted(block.Lines[i].Shown);
    return text;
}

std::string FittingSizes(const TitleLook& title)
{
    // Neither size was found: even size 1 does not fit, or the search stopped for lack of a font.
    if (!title.LargestOnOneLine && !title.LargestOnTwoLines)
        return "no size keeps it whole: make it shorter, or put blanks between its words";
    std::string text;
    if (title.LargestOnOneLine)
        text = "the largest \"taille police\" that keeps it whole on one line is " + std::to_string(*title.LargestOnOneLine);
    // When both sizes are the same, only the one-line size is named, since it also fits on two
    // lines.
    if (title.LargestOnTwoLines && title.LargestOnTwoLines != title.LargestOnOneLine)
        text += (text.empty() ? "the largest \"taille police\" that keeps it whole on two lines is " : "; on two lines, ") +
                std::to_string(*title.LargestOnTwoLines);
    return text;
}

void CheckTitleFit(const Disc& disc, const TitleLook& title, Findings& findings)
{
    const std::size_t lines = title.Block.Lines.size();
    // A title that fits, or one with no lines at all, gives no finding.
    if (title.WholeOnOneLine() || lines == 0) return;
    const std::string quoted = Quoted(title.Text);
    // Every line shows and no word overflows the box, so this is only a note.
    if (title.WholeLines == lines && !title.WiderThanBox) {
        Report(findings, disc, Severity::Note, "taille police",
               "the title " + quoted + " wraps onto " + std::to_string(lines) + " lines, all shown (" +
                   LinesText(title.Block, 0, lines) + "); " + FittingSizes(title));
        return;
    }
    std::string what;
    // A WholeLines of 0 means that even the first line is taller than the box.
    if (title.WholeLines == 0)
        what = "the title " + quoted + " is taller than its box (a line of it is " +
               std::to_string(title.Block.LineHeight) + " pixels high, the box " + std::to_string(title.Box.Height) +
               "): its letters are cut at the bottom";
    else if (title.WholeLines < lines)
        what = "the title " + quoted + " does not fit its box: it wraps onto " + std::to_string(lines) +
               " lines and only " + (title.WholeLines == 1 ? "the first shows (" : "the first " + std::to_string(title.WholeLines) + " show (") +
               LinesText(title.Block, 0, title.WholeLines) + "); " + LinesText(title.Block, title.WholeLines, lines) +
               (lines - title.WholeLines == 1 ? " is lost" : " are lost");
    else
        what = "the title " + quoted + " does not fit its box";
    // When every line shows, the wide word is the only reason left, and the text above stays
    // generic.
    if (title.WiderThanBox) what += "; a word of it is wider than the box, and is cut at both sides";
    Report(findings, disc, Severity::Warning, "taille police",
           what + " (at " + std::to_string(title.Pixels) + " pixels, in " + title.Family + "); " + FittingSizes(title));
}

} // namespace

// Needs exactly one line, shown whole, with no part wider than the box.
bool TitleLook::WholeOnOneLine() const { return Block.Lines.size() == 1 && WholeLines == 1 && !WiderThanBox; }

void LookAt(Disc& disc, WindowLook& look)
{
    std::optional<Surface> surface;
    // A surface exists only when the picture loaded; without one, neither label gets a contrast
    // estimate.
    if (disc.Background) surface = look.SurfaceWith(*disc.Background);
    LookAtTitle(disc, look, surface ? &*surface : nullptr);
    LookAtCredit(disc, look, surface ? &*surface : nullptr);
}

void CheckLooks(const Disc& disc, Findings& findings)
{
    // LookAt always sets Credit, so an empty Family there means no font was found at all, and
    // nothing that depends on measuring is checked.
    if (disc.Credit && disc.Credit->Family.empty()) {
        Report(findings, Severity::Note,
               "this system gives no font to measure the title and the credit line with (fontconfig finds none): "
               "whether the title fits its box, and how readable both are, is not checked");
        return;
    }
    if (disc.Title) {
        CheckTitleFit(disc, *disc.Title, findings);
        // Contrast is unset when there was no picture, and then no readability finding is made.
        if (disc.Title->Contrast && !Readable(*disc.Title->Contrast, disc.Title->ContrastNeeded))
            Report(findings, disc, Severity::Warning, "image",
                   ContrastMessage(*disc.Title, "the title's colour", "choose a picture that is darker under the title's box"));
    }
    // The credit's text comes from the design, so the advice can only concern the picture.
    if (disc.Credit && disc.Credit->Contrast && !Readable(*disc.Credit->Contrast, disc.Credit->ContrastNeeded))
        Report(findings, disc, Severity::Warning, "image",
               ContrastMessage(*disc.Credit, "the credit line " + Quoted(disc.Credit->Text) + ", whose colour",
                               "choose a picture that is lighter under it", "; no key changes the credit line"));
}

} // namespace discmenu::check
