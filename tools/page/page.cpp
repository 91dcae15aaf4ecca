/*
 * Builds a MenuPage by running the menu's own settings reading against PageWindow. PageWindow
 * records captions, font points, twips geometry and hidden buttons, starting from the form design.
 * ApplyGeometry then places the controls at the design density. ReadPage converts the result to
 * pixels: the picture with its size, the title, the credit, and each visible button, whose
 * document targets are looked up on the disc. Failures along the way become warnings instead of
 * stopping the page.
 */
#include "page/page.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>

#include "host/host_posix.h"
#include "settings/profile.h"
#include "settings/settings.h"
#include "window/geometry.h"
#include "window/menu_window.h"
#include "window/units.h"

namespace discmenu::page {

namespace {

// The window as the menu's start-up leaves it, on a display of the design's density: the
// design values first, then what the settings and the geometry step set.
class PageWindow : public MenuWindow, public SettingsSink {
public:
    // Seeds every design control with its caption, every property of its rectangle, and its font
    // points when it has a font. Form1's own rectangle is added after, so Geometry can answer for
    // the window too.
    PageWindow()
    {
        for (const ControlDesign& control : kForm1Design.Controls) {
            captions_[control.Id] = std::string(control.Caption);
            if (control.Font) points_[control.Id] = static_cast<float>(control.Font->Points);
            for (Property p : kAllProperties) twips_[{control.Id, p}] = control.Rect.Of(p);
        }
        for (Property p : kAllProperties) twips_[{ControlId::Form1, p}] = kForm1Design.Rect.Of(p);
    }

    void SetCaption(ControlId control, const std::string& text) override { captions_[control] = text; }
    // Caption and Geometry use at(), so they throw std::out_of_range for a control or property the
    // constructor did not seed.
    std::string Caption(ControlId control) const override { return captions_.at(control); }
    void SetFontSize(ControlId control, float points) override { points_[control] = points; }
    void DisableAndHide(ControlId button) override { hidden_.insert(button); }
    void SetGeometry(ControlId control, Property property, float twips) override { twips_[{control, property}] = twips; }
    float Geometry(ControlId control, Property property) const override { return twips_.at({control, property}); }
    // The page never draws the picture through the window. It takes the path from OnPicture and
    // loads it in ReadPicture.
    void SetPicture(std::shared_ptr<Picture>) override {}
    void StopTimer() override {}
    WindowHandle Handle() const override { return nullptr; }

    // What start-up does with each value it reads.
    void OnTitle(const std::string& title) override { SetCaption(ControlId::Label4, title); }
    void OnTitleSize(double points) override { SetFontSize(ControlId::Label4, static_cast<float>(points)); }
    void OnPicture(const std::string& path) override { picturePath = path; }
    void OnCaption(ControlId button, const std::string& caption) override
    {
        SetCaption(button, caption);
        if (caption.empty()) DisableAndHide(button); // only the empty text hides
    }

    bool Visible(ControlId button) const { return !hidden_.count(button); }

    PixelBox Place(ControlId control) const
    {
        // Each twips value is converted to pixels at the design density, the same density
        // ApplyGeometry is given.
        auto pixels = [&](Property p) { return TwipsToPixels(Geometry(control, p), kDesignTwipsPerPixel); };
        return {pixels(Property::Left), pixels(Property::Top), pixels(Property::Width), pixels(Property::Height)};
    }

    int FontPixels(ControlId control) const { return discmenu::FontPixels(points_.at(control), kDesignTwipsPerPixel); }

    PageText Text(ControlId control) const
    {
        const ControlDesign& design = DesignOf(control);
        // This dereferences the design font and reads points_ with at(), so it is only valid for a
        // control designed with a font, such as the title and the credit.
        return {Caption(control), Place(control), FontPixels(control), *design.Font, design.TextColor};
    }

    // Stays empty until OnPicture runs. ReadPicture takes an empty path to mean start-up stopped
    // before the picture.
    std::string picturePath;

private:
    std::map<ControlId, std::string> captions_;
    std::map<ControlId, float> points_;
    std::map<std::pair<ControlId, Property>, float> twips_;
    std::set<ControlId> hidden_;
};

// "a//b/./c" as "a/b/c": the folders a browser walks from the page, which sits at the root.
std::string CleanRelativeName(const std::string& name)
{
    // Components are taken between slashes, and the loop runs to start == size so the last one is
    // kept. Empty and "." components are dropped while ".." stays, so "/a//b/./c/" gives "a/b/c".
    std::string clean;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string component = name.substr(start, end - start);
        if (!component.empty() && component != ".") clean += (clean.empty() ? "" : "/") + component;
        start = end + 1;
    }
    return clean;
}

// The file the menu reaches through `path`, named from the disc's root.
DiscFile FindOnDisc(const std::string& path, const std::string& baseDir)
{
    // The resolved path must start with baseDir. Otherwise an empty DiscFile is returned, with no
    // name and not found.
    const std::string file = ResolvePath(path);
    DiscFile found;
    if (file.compare(0, baseDir.size(), baseDir) != 0) return found;
    found.Name = CleanRelativeName(file.substr(baseDir.size()));
    struct stat info;
    if (stat(file.c_str(), &info) == 0) {
        found.Directory = S_ISDIR(info.st_mode);
        // Only a folder or a regular file counts as found. For any other kind, or a stat failure,
        // the name is kept but Found stays false.
        found.Found = found.Directory || S_ISREG(info.st_mode);
    }
    return found;
}

std::optional<PagePicture> ReadPicture(Host& host, const std::string& path, const std::string& baseDir,
                                       std::vector<std::string>& warnings)
{
    if (path.empty()) return std::nullopt; // start-up ended before the picture was read
    try {
        // The picture is loaded only for its pixel size. A HostError turns into a warning and no
        // picture.
        const auto picture = host.LoadPictureFile(path);
        return PagePicture{FindOnDisc(path, baseDir), picture->WidthPixels(), picture->HeightPixels()};
    } catch (const HostError& error) {
        warnings.push_back("the picture " + path + " cannot be shown (" + error.Reason() +
                           "): the page shows the window's background instead");
        return std::nullopt;
    }
}

} // namespace

MenuPage ReadPage(Host& host)
{
    PageWindow window;
    MenuState state;
    ProfileReader profile(host);
    // Size and background come from the design. Picture, title, credit, buttons and warnings start
    // empty.
    MenuPage page{kWindowWidthPixels, kWindowHeightPixels, kForm1Design.Background, {}, {}, {}, {}, {}};
    try {
        // A HostError here stops the reading where it was, but the page is still built from what
        // the window and state hold. Geometry is applied regardless.
        ReadMenuSettings(host, profile, state, window);
    } catch (const HostError& error) {
        page.Warnings.push_back(error.What() + ": the menu will not start; the page shows what was read before");
    }
    ApplyGeometry(window, kDesignTwipsPerPixel, kDesignTwipsPerPixel, kWindowWidthPixels * kDesignTwipsPerPixel,
                  kWindowHeightPixels * kDesignTwipsPerPixel, state.TitleSize);

    page.Picture = ReadPicture(host, window.picturePath, state.BaseDir, page.Warnings);
    page.Title = window.Text(ControlId::Label4);
    page.Credit = window.Text(ControlId::Label2);
    // Buttons keep kLaunchButtons order and hidden ones are skipped. Only a document button gets a
    // Target, through the member pointer row.Target into state. A program button keeps an empty
    // one.
    for (const LaunchButton& row : kLaunchButtons) {
        if (!window.Visible(row.Button)) continue;
        PageButton button{row.Button, row.Kind, window.Caption(row.Button), window.Place(row.Button), {}};
        if (row.Kind == LaunchKind::Document) {
            button.Target = FindOnDisc(state.*row.Target, state.BaseDir);
            if (!button.Target.Found)
                page.Warnings.push_back("the button \"" + button.Caption + "\" opens " + state.*row.Target +
                                        ", which is not on the disc: the page shows it unavailable");
        }
        page.Buttons.push_back(std::move(button));
    }
    return page;
}

} // namespace discmenu::page
