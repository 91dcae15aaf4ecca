/*
 * Turns a MenuPage into one HTML text. RenderPage writes the head with the fixed style sheet, then
 * a div the size of the window holding the picture, title, credit and each button, absolutely
 * placed in pixels. Every value reaching an attribute passes through Attribute and EscapeHtml.
 * Text following the buttons' "&" rule goes through CaptionHtml, and file names go through
 * EncodeRelativeUrl in Href.
 */
#include "page/html.h"

namespace discmenu::page {

namespace {

// What a recipient reads on a button the page cannot press for them.
constexpr std::string_view kProgramHint = "\u00e0 lancer depuis Windows ou Linux";
// Shown on a document button whose target was not found. Program buttons always show kProgramHint.
constexpr std::string_view kMissingHint = "absent du disque";

// The page keeps the window's pixels; around it, a dark surround like a desktop. The title
// box is a column whose one child has automatic margins: centred while it fits, and with
// its first line at the top once it is taller than the box (such margins never go below
// zero), as the menu draws it. A button's caption is one span: in a flex box, an underlined
// letter of its own would be laid out as an item apart, on a line of its own.
constexpr std::string_view kStyle = R"(html, body { margin: 0; padding: 0; }
body { display: flex; min-height: 100vh; background: #3c3c3c; }
#menu { position: relative; flex: none; margin: auto; overflow: hidden; color: #000; }
#menu > * { position: absolute; box-sizing: border-box; margin: 0; padding: 0; overflow: hidden; }
#picture { left: 0; top: 0; max-width: none; max-height: none; image-orientation: none; }
#title { display: flex; flex-direction: column; text-align: center; white-space: pre-wrap; line-height: normal; }
#title > span { margin: auto 0; }
#credit { white-space: pre-wrap; line-height: normal; }
.button { display: flex; flex-direction: column; align-items: center; justify-content: center;
  white-space: pre; font: 14px sans-serif; color: #000; text-decoration: none;
  background: linear-gradient(#fcfcfc, #dedede); border: 1px solid #8c8c8c; border-radius: 3px; }
a.button:hover { background: linear-gradient(#ffffff, #e9e9e9); }
a.button:focus-visible { outline: 1px dotted #000; outline-offset: -4px; }
.unavailable { color: #707070; background: #ececec; border-color: #b4b4b4; cursor: not-allowed; line-height: 1.1; }
.hint { font-size: 10px; font-style: italic; }
)";

// The length of a UTF-8 character from its lead byte: 0xC3 (the lead of "é") gives 2. ASCII and
// stray continuation bytes give 1.
std::size_t Utf8Length(unsigned char lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

std::string Px(std::string_view property, int value) { return std::string(property) + ":" + std::to_string(value) + "px;"; }

std::string PlaceStyle(const PixelBox& box)
{
    return Px("left", box.Left) + Px("top", box.Top) + Px("width", box.Width) + Px("height", box.Height);
}

std::string Css(Rgb color)
{
    return "rgb(" + std::to_string(color.Red) + "," + std::to_string(color.Green) + "," + std::to_string(color.Blue) + ")";
}

// Font weight is always set, while italic and colour are added only when present. A text without a
// colour keeps the #menu rule's black.
std::string FontStyle(const PageText& text)
{
    std::string style = "font-family:\"" + std::string(text.Font.Name) + "\",sans-serif;" + Px("font-size", text.FontPixels);
    style += text.Font.Bold() ? "font-weight:bold;" : "font-weight:normal;";
    if (text.Font.Italic) style += "font-style:italic;";
    if (text.Color) style += "color:" + Css(*text.Color) + ";";
    return style;
}

// An empty name links to "./", the page's own folder at the disc's root. A folder gets a trailing
// "/".
std::string Href(const DiscFile& file)
{
    if (file.Name.empty()) return "./";
    return EncodeRelativeUrl(file.Name) + (file.Directory ? "/" : "");
}

// ` name="value"`, the value escaped: the one way values reach an attribute.
std::string Attribute(std::string_view name, std::string_view value)
{
    return " " + std::string(name) + "=\"" + EscapeHtml(value) + "\"";
}

std::string RenderButton(const PageButton& button)
{
    const std::string place = Attribute("style", PlaceStyle(button.Place));
    const bool document = button.Kind == LaunchKind::Document;
    // Only a found document becomes a link. A program button, or a document that was not found,
    // becomes a disabled span with its hint both as a tooltip and as visible text.
    if (document && button.Target.Found)
        return "<a class=\"button\"" + Attribute("href", Href(button.Target)) + place + "><span>" +
               CaptionHtml(button.Caption) + "</span></a>\n";
    const std::string_view hint = document ? kMissingHint : kProgramHint;
    return "<span class=\"button unavailable\" aria-disabled=\"true\"" + Attribute("title", hint) + place + "><span>" +
           CaptionHtml(button.Caption) + "</span><span class=\"hint\">" + EscapeHtml(hint) + "</span></span>\n";
}

std::string RenderText(std::string_view id, const PageText& text, bool centred)
{
    // A font size of 0 pixels leaves the element out entirely.
    if (text.FontPixels == 0) return {};
    // The title is wrapped in the span that the #title > span auto-margin rule centres, and it
    // follows the "&" rule. The credit is only escaped, so any "&" in it shows as written.
    const std::string content = centred ? "<span>" + CaptionHtml(text.Text) + "</span>" : EscapeHtml(text.Text);
    return "<div" + Attribute("id", id) + Attribute("style", PlaceStyle(text.Place) + FontStyle(text)) + ">" + content +
           "</div>\n";
}

std::string RenderPicture(const PagePicture& picture)
{
    return "<img id=\"picture\"" + Attribute("src", Href(picture.File)) +
           Attribute("width", std::to_string(picture.Width)) + Attribute("height", std::to_string(picture.Height)) +
           " alt=\"\">\n";
}

} // namespace

std::string EscapeHtml(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string EncodeRelativeUrl(std::string_view name)
{
    // Bytes are encoded one at a time, so a UTF-8 letter becomes its bytes: "é" gives "%C3%A9",
    // and "a b#.txt" gives "a%20b%23.txt".
    static const char kHex[] = "0123456789ABCDEF";
    std::string url;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) url += c;
        else url += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
    return url;
}

std::string CaptionHtml(std::string_view caption)
{
    std::string html;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A trailing "&" is shown as "&amp;". "&&" gives one "&amp;". "&x" gives "<u>x</u>" over
        // the whole UTF-8 character, so "&Ouvrir" gives "<u>O</u>uvrir". The index then steps past
        // that character.
        if (caption[i] != '&' || i + 1 == caption.size()) {
            html += EscapeHtml(caption.substr(i, 1));
        } else if (caption[i + 1] == '&') {
            html += "&amp;";
            ++i;
        } else {
            const std::size_t length = Utf8Length(static_cast<unsigned char>(caption[i + 1]));
            html += "<u>" + EscapeHtml(caption.substr(i + 1, length)) + "</u>";
            i += length;
        }
    }
    return html;
}

std::string CaptionText(std::string_view caption)
{
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Each "&" with something after it is dropped and the next byte is kept as is. So "A&&B"
        // gives "A&B", "&Ouvrir" gives "Ouvrir", and a trailing "&" stays.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

std::string RenderPage(const MenuPage& page)
{
    // The page's title is the menu title's plain text, with "Menu du disque" when it is empty.
    const std::string title = CaptionText(page.Title.Text);
    std::string html = "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=" + std::to_string(page.Width) + "\">\n"
                       "<title>" + EscapeHtml(title.empty() ? "Menu du disque" : title) + "</title>\n"
                       "<style>\n" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
    html += "<div id=\"menu\"" +
            Attribute("style", Px("width", page.Width) + Px("height", page.Height) + "background:" + Css(page.Background)) +
            ">\n";
    // All children are absolutely placed without z-index, so later ones paint over earlier ones.
    // The picture comes first and lies under the title, the credit and the buttons.
    if (page.Picture) html += RenderPicture(*page.Picture);
    html += RenderText("title", page.Title, true);
    html += RenderText("credit", page.Credit, false);
    for (const PageButton& button : page.Buttons) html += RenderButton(button);
    html += "</div>\n</body>\n</html>\n";
    return html;
}

} // namespace discmenu::page
