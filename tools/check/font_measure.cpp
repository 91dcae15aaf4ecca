/*
 * Predicts text widths, ascent and descent as FLTK's Xft layer would, with no display. Request
 * builds the fontconfig pattern FLTK sends, FcFontMatch picks a file, and Open sizes a FreeType
 * face from the match and keeps the glyph load flags. Width decodes UTF-8 the way FLTK does and
 * sums per-character advances, which Advance caches in each FontMeasure.
 */
#include "check/font_measure.h"

#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

namespace discmenu::check {

namespace {

// What FLTK adds to its request: Xft's "encoding" property, which fontconfig may match on.
constexpr const char* kXftEncoding = "encoding";
constexpr const char* kFltkEncoding = "iso10646-1";

FT_Library Library()
{
    // Opened once and shared; a failed init stays null for the whole run, and Open then refuses
    // every font.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// FLTK's request, with Xft's defaults for what the configuration leaves unset: those of an
// X server without Xft resources, which is what the tests run the menu on.
Pattern Request(const LabelFont& font, int pixels)
{
    Pattern request(FcPatternCreate(), FcPatternDestroy);
    const std::string family(font.Family);
    FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(request.get(), FC_WEIGHT, font.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
    FcPatternAddInteger(request.get(), FC_SLANT, font.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(request.get(), FC_PIXEL_SIZE, pixels);
    FcPatternAddString(request.get(), kXftEncoding, reinterpret_cast<const FcChar8*>(kFltkEncoding));
    // The configuration runs before the Xft defaults, so only the properties it left unset get
    // them.
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcValue value;
    const auto unset = [&](const char* name) { return FcPatternGet(request.get(), name, 0, &value) == FcResultNoMatch; };
    if (unset(FC_ANTIALIAS)) FcPatternAddBool(request.get(), FC_ANTIALIAS, FcTrue);
    if (unset(FC_EMBOLDEN)) FcPatternAddBool(request.get(), FC_EMBOLDEN, FcFalse);
    if (unset(FC_HINTING)) FcPatternAddBool(request.get(), FC_HINTING, FcTrue);
    if (unset(FC_HINT_STYLE)) FcPatternAddInteger(request.get(), FC_HINT_STYLE, FC_HINT_FULL);
    if (unset(FC_AUTOHINT)) FcPatternAddBool(request.get(), FC_AUTOHINT, FcFalse);
    if (unset(FC_RGBA)) FcPatternAddInteger(request.get(), FC_RGBA, FC_RGBA_UNKNOWN);
    if (unset(FC_MINSPACE)) FcPatternAddBool(request.get(), FC_MINSPACE, FcFalse);
    // Fontconfig's own defaults then fill whatever is still missing, such as the DPI.
    FcDefaultSubstitute(request.get());
    return request;
}

// Each of these helpers returns the fallback when the match lacks the property or holds it as
// another type.
bool BoolOf(FcPattern* pattern, const char* name, bool unset)
{
    FcBool value;
    return FcPatternGetBool(pattern, name, 0, &value) == FcResultMatch ? value != FcFalse : unset;
}

int IntegerOf(FcPattern* pattern, const char* name, int unset)
{
    int value;
    return FcPatternGetInteger(pattern, name, 0, &value) == FcResultMatch ? value : unset;
}

double DoubleOf(FcPattern* pattern, const char* name, double unset)
{
    double value;
    return FcPatternGetDouble(pattern, name, 0, &value) == FcResultMatch ? value : unset;
}

// Xft's glyph load flags for a matched font.
FT_Int32 LoadFlags(FcPattern* match, bool transformed)
{
    const bool antialias = BoolOf(match, FC_ANTIALIAS, true);
    const int hintStyle = IntegerOf(match, FC_HINT_STYLE, FC_HINT_FULL);
    FT_Int32 flags = FT_LOAD_DEFAULT;
    // Embedded bitmaps are skipped for antialiased or transformed text, so outlines are loaded.
    if (antialias || transformed) flags |= FT_LOAD_NO_BITMAP;
    if (!BoolOf(match, FC_HINTING, true) || hintStyle == FC_HINT_NONE) flags |= FT_LOAD_NO_HINTING;
    if (!antialias) {
        flags |= FT_LOAD_TARGET_MONO;
    } else if (FC_HINT_NONE < hintStyle && hintStyle < FC_HINT_FULL) {
        flags |= FT_LOAD_TARGET_LIGHT;
    } else {
        const int rgba = IntegerOf(match, FC_RGBA, FC_RGBA_UNKNOWN);
        if (rgba == FC_RGBA_RGB || rgba == FC_RGBA_BGR) flags |= FT_LOAD_TARGET_LCD;
        if (rgba == FC_RGBA_VRGB || rgba == FC_RGBA_VBGR) flags |= FT_LOAD_TARGET_LCD_V;
    }
    if (BoolOf(match, FC_AUTOHINT, false)) flags |= FT_LOAD_FORCE_AUTOHINT;
    if (!BoolOf(match, FC_GLOBAL_ADVANCE, true)) flags |= FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
    return flags;
}

// The next character of UTF-8 `text` at `at`; a byte that starts no valid sequence stands
// for itself, as FLTK reads it.
char32_t NextCharacter(std::string_view text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // Leads 0x80 to 0xC1 get length 0 and stand for themselves; 0xC2 upward rules out overlong
    // two-byte forms.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    char32_t character = length == 4 ? lead & 0x07 : length == 3 ? lead & 0x0F : length == 2 ? lead & 0x1F : lead;
    // A sequence running past the end of text is invalid, and only its lead byte is consumed.
    bool valid = length > 0 && at + length <= text.size();
    for (std::size_t i = 1; valid && i < length; ++i) {
        valid = (byte(at + i) & 0xC0) == 0x80;
        character = character << 6 | (byte(at + i) & 0x3F);
    }
    // Overlong three- and four-byte forms and values past U+10FFFF are rejected: E0 80 80 decodes
    // to 0, below 0x800, so only 0xE0 is returned.
    if (!valid || (length == 3 && character < 0x800) || (length == 4 && (character < 0x10000 || character > 0x10FFFF))) {
        ++at;
        // The raw byte becomes the character, so 0xFF is measured as U+00FF.
        return lead;
    }
    at += length;
    return character;
}

} // namespace

struct FontMeasure::Face {
    FT_Face face = nullptr;
    FT_Int32 loadFlags = FT_LOAD_DEFAULT;
    bool embolden = false;
    int monoAdvance = 0; // a monospaced font's fixed advance, else 0

    ~Face()
    {
        if (face) FT_Done_Face(face);
    }
};

FontMeasure::FontMeasure(std::unique_ptr<Face> face) : face_(std::move(face)) {}

FontMeasure::~FontMeasure() = default;

std::unique_ptr<FontMeasure> FontMeasure::Open(const LabelFont& font, int pixels)
{
    if (!Library() || pixels <= 0) return nullptr;
    const Pattern request = Request(font, pixels);
    FcResult result;
    const Pattern match(FcFontMatch(nullptr, request.get(), &result), FcPatternDestroy);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return nullptr;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(Library(), reinterpret_cast<const char*>(file), IntegerOf(match.get(), FC_INDEX, 0), &face->face) != 0)
        return nullptr;
    // The size comes from the match, which the configuration may have changed, falling back to the
    // request; FC_ASPECT scales the width only.
    const double size = DoubleOf(match.get(), FC_PIXEL_SIZE, pixels);
    const double aspect = DoubleOf(match.get(), FC_ASPECT, 1);
    FcMatrix* shape = nullptr;
    const bool transformed = FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &shape) == FcResultMatch &&
                             (shape->xx != 1 || shape->xy != 0 || shape->yx != 0 || shape->yy != 1);
    // FreeType takes 26.6 fixed point, so 16 pixels becomes 1024; resolutions of 0 mean 72 dpi, at
    // which this size in points is the size in pixels.
    if (FT_Set_Char_Size(face->face, static_cast<FT_F26Dot6>(size * aspect * 64), static_cast<FT_F26Dot6>(size * 64), 0, 0) != 0)
        return nullptr;
    FT_Matrix matrix{0x10000, 0, 0, 0x10000};
    if (transformed) {
        // FcMatrix doubles become 16.16 fixed point, with 1.0 as 0x10000.
        matrix = {static_cast<FT_Fixed>(0x10000 * shape->xx), static_cast<FT_Fixed>(0x10000 * shape->xy),
                  static_cast<FT_Fixed>(0x10000 * shape->yx), static_cast<FT_Fixed>(0x10000 * shape->yy)};
        FT_Set_Transform(face->face, &matrix, nullptr);
    }
    face->loadFlags = LoadFlags(match.get(), transformed);
    face->embolden = BoolOf(match.get(), FC_EMBOLDEN, false);
    const FT_Size_Metrics& metrics = face->face->size->metrics;
    // The metrics go through the same transform as the glyphs.
    FT_Vector ascender{0, metrics.ascender}, descender{0, metrics.descender}, widest{metrics.max_advance, 0};
    if (transformed) {
        FT_Vector_Transform(&ascender, &matrix);
        FT_Vector_Transform(&descender, &matrix);
        FT_Vector_Transform(&widest, &matrix);
    }
    const int charWidth = IntegerOf(match.get(), FC_CHAR_WIDTH, 0);
    // Mono or charcell spacing, or any char width, fixes every advance: to that width, or else to
    // the transformed maximum advance in whole pixels.
    if (IntegerOf(match.get(), FC_SPACING, FC_PROPORTIONAL) >= FC_MONO || charWidth)
        face->monoAdvance = charWidth ? charWidth : static_cast<int>(widest.x >> 6);
    std::unique_ptr<FontMeasure> measure(new FontMeasure(std::move(face)));
    measure->ascent_ = static_cast<int>(ascender.y >> 6);
    // The descender is negative and is turned into a positive depth: -800 (-12.5 pixels) shifts
    // down to -13, giving 13.
    measure->descent_ = static_cast<int>(-(descender.y >> 6));
    FcChar8* family = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch)
        measure->family_ = reinterpret_cast<const char*>(family);
    return measure;
}

int FontMeasure::Advance(char32_t character) const
{
    // Each character is measured once per FontMeasure; a failed load is cached as 0 too.
    if (const auto known = advances_.find(character); known != advances_.end()) return known->second;
    int advance = 0;
    // A character the face lacks maps to glyph 0, whose advance is measured instead.
    const FT_UInt glyph = FcFreeTypeCharIndex(face_->face, character);
    if (face_->monoAdvance) {
        advance = face_->monoAdvance;
    } else if (FT_Load_Glyph(face_->face, glyph, face_->loadFlags) == 0) {
        // Emboldening widens the advance, so it comes before the advance is read.
        if (face_->embolden) FT_GlyphSlot_Embolden(face_->face->glyph);
        // Rounds the 26.6 advance to whole pixels: 600 (9.375 pixels) plus 32 is 632, which shifts
        // to 9.
        advance = static_cast<int>((face_->face->glyph->advance.x + 32) >> 6);
    }
    advances_[character] = advance;
    return advance;
}

double FontMeasure::Width(std::string_view text) const
{
    double width = 0;
    // Whole-pixel advances are summed with no kerning, so a pair such as "AV" measures as A plus
    // V.
    for (std::size_t at = 0; at < text.size();) width += Advance(NextCharacter(text, at));
    return width;
}

} // namespace discmenu::check
