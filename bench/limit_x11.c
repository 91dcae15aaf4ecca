/* limit_x11: the least work any program must do to show the menu's first frame on X11, so
 * that bench/run can time discmenu as a multiple of it, in the same run.
 *
 *   limit_x11 PICTURE TEXT FAMILY PIXELS RRGGBB
 *
 * It opens the display, maps a 640x480 window centred on the screen, reads the 24-bit BMP
 * PICTURE from disk into the server's pixel layout, opens FAMILY at PIXELS through
 * fontconfig and Xft as the menu's title does, and when the window is exposed puts the
 * picture with one XPutImage and draws TEXT in one line, in colour RRGGBB, centred in the
 * title's box as the menu centres a title that fits. Nothing else:
 * no toolkit, no settings, no buttons, no window-manager hints. The work is ordered so
 * that the X server maps the window while the picture and the font are being loaded. */
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define WIDTH 640
#define HEIGHT 480
#define BOX_LEFT 88 /* the title's box in the menu, where it is centred */
#define BOX_TOP 168
#define BOX_WIDTH 505
#define BOX_HEIGHT 105

static void die(const char *what)
{
    fprintf(stderr, "limit_x11: %s\n", what);
    exit(1);
}

static uint32_t le(const unsigned char *p, int bytes)
{
    uint32_t value = 0;
    while (bytes--) value = value << 8 | p[bytes];
    return value;
}

/* The picture's top-left 640x480 as 32-bit pixels 0x00RRGGBB, the layout of a depth-24
 * TrueColor visual; rows it lacks stay black. Only uncompressed 24-bit files, as fond.bmp. */
static char *read_bmp(const char *path)
{
    FILE *file = fopen(path, "rb");
    if (!file) die("cannot open the picture");
    unsigned char header[54];
    if (fread(header, 1, sizeof header, file) != sizeof header || header[0] != 'B' || header[1] != 'M')
        die("not a BMP file");
    const uint32_t offset = le(header + 10, 4);
    const int32_t width = (int32_t)le(header + 18, 4), height = (int32_t)le(header + 22, 4);
    if (le(header + 28, 2) != 24 || le(header + 30, 4) != 0 || width <= 0 || height == 0)
        die("only uncompressed 24-bit BMP files");
    const int rows = abs(height), stride = (width * 3 + 3) & ~3;
    const int shown_w = width < WIDTH ? width : WIDTH, shown_h = rows < HEIGHT ? rows : HEIGHT;
    unsigned char *row = malloc((size_t)stride);
    uint32_t *pixels = calloc((size_t)WIDTH * HEIGHT, 4);
    if (!row || !pixels || fseek(file, (long)offset, SEEK_SET) != 0) die("cannot read the picture");
    for (int r = 0; r < rows; r++) {
        const int y = height > 0 ? rows - 1 - r : r; /* bottom-up unless the height is negative */
        if (fread(row, 1, (size_t)stride, file) != (size_t)stride) die("the picture is cut short");
        if (y >= shown_h) continue;
        uint32_t *to = pixels + (size_t)y * WIDTH;
        for (int x = 0; x < shown_w; x++)
            to[x] = (uint32_t)row[3 * x + 2] << 16 | (uint32_t)row[3 * x + 1] << 8 | row[3 * x];
    }
    free(row);
    fclose(file);
    return (char *)pixels;
}

int main(int argc, char **argv)
{
    if (argc != 6) die("usage: limit_x11 PICTURE TEXT FAMILY PIXELS RRGGBB");
    const char *text = argv[2];
    Display *display = XOpenDisplay(NULL);
    if (!display) die("cannot open the display");
    const int screen = DefaultScreen(display);
    Visual *visual = DefaultVisual(display, screen);
    if (DefaultDepth(display, screen) != 24 || visual->red_mask != 0xff0000 || visual->blue_mask != 0xff)
        die("needs a depth-24 TrueColor screen");
    const int x = (DisplayWidth(display, screen) - WIDTH) / 2, y = (DisplayHeight(display, screen) - HEIGHT) / 2;
    XSetWindowAttributes attributes = {.event_mask = ExposureMask};
    Window window = XCreateWindow(display, RootWindow(display, screen), x, y, WIDTH, HEIGHT, 0, CopyFromParent,
                                  InputOutput, CopyFromParent, CWEventMask, &attributes);
    XMapWindow(display, window);
    XFlush(display);

    XImage *image = XCreateImage(display, visual, 24, ZPixmap, 0, read_bmp(argv[1]), WIDTH, HEIGHT, 32, 0);
    if (!image) die("XCreateImage failed");
    image->byte_order = LSBFirst; /* our pixels' order; Xlib swaps them for a server that differs */
    GC gc = XCreateGC(display, window, 0, NULL);
    Colormap colours = DefaultColormap(display, screen);
    XftFont *font = XftFontOpen(display, screen, XFT_FAMILY, XftTypeString, argv[3], XFT_PIXEL_SIZE, XftTypeDouble,
                                atof(argv[4]), NULL);
    XftDraw *draw = XftDrawCreate(display, window, visual, colours);
    const unsigned long rgb = strtoul(argv[5], NULL, 16);
    const XRenderColor ink = {(unsigned short)((rgb >> 16 & 0xff) * 0x101), (unsigned short)((rgb >> 8 & 0xff) * 0x101),
                              (unsigned short)((rgb & 0xff) * 0x101), 0xffff};
    XftColor colour;
    if (!font || !draw || !XftColorAllocValue(display, visual, colours, &ink, &colour)) die("cannot set up Xft");
    XGlyphInfo extents;
    XftTextExtentsUtf8(display, font, (const FcChar8 *)text, (int)strlen(text), &extents);
    const int left = BOX_LEFT + (BOX_WIDTH - extents.xOff) / 2;
    const int baseline = BOX_TOP + (BOX_HEIGHT - font->ascent - font->descent) / 2 + font->ascent;

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != Expose || event.xexpose.count > 0) continue;
        XPutImage(display, window, gc, image, 0, 0, 0, 0, WIDTH, HEIGHT);
        XftDrawStringUtf8(draw, &colour, font, left, baseline, (const FcChar8 *)text, (int)strlen(text));
        XFlush(display);
    }
}
