// make_icon: renders the Tarnix application icon from its one drawing (res/tarnix.svg, a sheet
// of text lines with a green drop arrow) with Qt's SVG renderer and writes res/Tarnix.ico,
// seven classic DIB images from 16x16 to 64x64, and, given a folder, the same pictures as PNGs
// for the Linux desktop's icon theme (written by QImage).
// Usage: make_icon SOURCE.svg OUT.ico [PNG_FOLDER]

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

namespace {

// ---------------------------------------------------------------------------
// Inks: the drawing's seven colours. Each ink has a colour per depth, so that the 1-bit and
// 4-bit images use hand-picked colours instead of lossy nearest matches.

struct Rgb {
    int r, g, b;
};

enum Ink : int {
    kNone,  // transparent
    kOutline,
    kPaper,
    kFold,
    kText,
    kArrowEdge,
    kArrowFill,
    kArrowShine,
    kInkCount
};

struct InkColours {
    Rgb rgb;   // as the drawing has it; 8-bit images blend it, then match the 256-colour palette
    int vga;   // 4-bit images: index into the standard 16-colour palette
    int mono;  // 1-bit images: 0 black, 1 white
};

// Every true-colour value below is a 6x6x6 cube entry or a grey of the 8-bit palette,
// so flat areas stay exact and only anti-aliased edges get matched.
const std::array<InkColours, kInkCount> kInks = {{
    {{0, 0, 0}, 0, 0},         // kNone: transparent, its colours are never written
    {{51, 51, 51}, 0, 0},      // kOutline: near-black, softer than pure black at large sizes
    {{255, 255, 255}, 15, 1},  // kPaper
    {{204, 204, 204}, 7, 1},   // kFold: the turned-down corner
    {{51, 102, 153}, 4, 0},    // kText: slate blue lines
    {{0, 102, 0}, 2, 0},       // kArrowEdge: dark green
    {{51, 204, 51}, 10, 1},    // kArrowFill: bright green
    {{102, 255, 102}, 10, 1},  // kArrowShine: highlight, 8-bit images only
}};

// The standard 16 VGA colours in the order Windows icons use them.
const std::array<Rgb, 16> kVga = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// ---------------------------------------------------------------------------
// Rasterising. The drawing is rendered at kSamples times the image's size; each pixel is
// then made from its kSamples x kSamples samples, each taken as the nearest ink (the renderer
// blends the samples on an edge). A sample less than half opaque is transparent.

struct Pixel {
    bool opaque;
    Rgb rgb;  // 8-bit rendering
    Ink ink;  // 1-bit and 4-bit rendering
};

using Image = std::vector<Pixel>;  // row-major, top row first

constexpr int kSamples = 8;

Ink nearestInk(QRgb sample) {
    if (qAlpha(sample) < 128) return kNone;
    // Premultiplied: a partly covered sample is taken at its full colour.
    const int a = qAlpha(sample);
    const int r = qRed(sample) * 255 / a, g = qGreen(sample) * 255 / a, b = qBlue(sample) * 255 / a;
    int best = kNone + 1;
    long long bestDist = -1;
    for (int i = kNone + 1; i < kInkCount; ++i) {
        const long long dr = r - kInks[i].rgb.r, dg = g - kInks[i].rgb.g, db = b - kInks[i].rgb.b;
        const long long dist = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || dist < bestDist) {
            bestDist = dist;
            best = i;
        }
    }
    return static_cast<Ink>(best);
}

// The drawing at kSamples times `size`, transparent where it draws nothing.
QImage renderSamples(QSvgRenderer& drawing, int size) {
    QImage samples(size * kSamples, size * kSamples, QImage::Format_ARGB32_Premultiplied);
    samples.fill(Qt::transparent);
    QPainter painter(&samples);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.render(&painter, QRectF(0, 0, samples.width(), samples.height()));
    return samples;
}

// The ink of one pixel's samples, counted per ink.
std::array<int, kInkCount> tallyPixel(const QImage& samples, int px, int py) {
    std::array<int, kInkCount> tally{};
    for (int sy = 0; sy < kSamples; ++sy) {
        const auto* row = reinterpret_cast<const QRgb*>(samples.constScanLine(py * kSamples + sy));
        for (int sx = 0; sx < kSamples; ++sx) ++tally[nearestInk(row[px * kSamples + sx])];
    }
    return tally;
}

// Hard-edged pixel for palettes too small to blend in: the ink covering most of it. A tie
// goes to the ink listed first, the outline before the fills: a half-pixel outline stays
// whole at 16x16.
Ink dominantInk(const std::array<int, kInkCount>& tally) {
    int best = kNone;
    for (int i = 1; i < kInkCount; ++i)
        if (tally[i] > tally[best]) best = i;
    return static_cast<Ink>(best);
}

// Anti-aliased colour: the average of the covered samples. The mask is 1-bit, so a
// pixel is opaque when at least half of it is covered.
Pixel blendedPixel(const std::array<int, kInkCount>& tally) {
    const int covered = kSamples * kSamples - tally[kNone];
    Pixel p{2 * covered >= kSamples * kSamples, {0, 0, 0}, kNone};
    if (!p.opaque) return p;
    int r = 0, g = 0, b = 0;
    for (int i = 1; i < kInkCount; ++i) {
        r += tally[i] * kInks[i].rgb.r;
        g += tally[i] * kInks[i].rgb.g;
        b += tally[i] * kInks[i].rgb.b;
    }
    p.rgb = {(r + covered / 2) / covered, (g + covered / 2) / covered, (b + covered / 2) / covered};
    return p;
}

// The light half of the arrow needs in-between greens: the 1-bit and 4-bit inks give it the
// fill's colour.
Image render(QSvgRenderer& drawing, int size, bool antiAliased) {
    const QImage samples = renderSamples(drawing, size);
    Image img;
    img.reserve(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const auto tally = tallyPixel(samples, x, y);
            if (antiAliased) {
                img.push_back(blendedPixel(tally));
            } else {
                const Ink ink = dominantInk(tally);
                img.push_back({ink != kNone, kInks[ink].rgb, ink});
            }
        }
    return img;
}

// ---------------------------------------------------------------------------
// Palettes and colour matching.

using Palette = std::vector<Rgb>;

Palette monoPalette() { return {{0, 0, 0}, {255, 255, 255}}; }

Palette vgaPalette() { return Palette(kVga.begin(), kVga.end()); }

// A 6x6x6 colour cube plus 40 extra greys between the cube's six, so the paper, outline
// and their blends are matched closely.
Palette palette256() {
    Palette p;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) p.push_back({r * 51, g * 51, b * 51});
    for (int i = 1; p.size() < 256; ++i) {
        const int v = i * 255 / 41;
        p.push_back({v, v, v});
    }
    return p;
}

// Nearest entry by weighted distance (green counts most, as the eye sees it); ties go
// to the lowest index so the result never depends on anything but the input.
int nearest(const Palette& pal, const Rgb& c) {
    int best = 0;
    long long bestDist = -1;
    for (size_t i = 0; i < pal.size(); ++i) {
        const long long dr = c.r - pal[i].r, dg = c.g - pal[i].g, db = c.b - pal[i].b;
        const long long dist = 3 * dr * dr + 6 * dg * dg + 1 * db * db;
        if (bestDist < 0 || dist < bestDist) {
            bestDist = dist;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// ---------------------------------------------------------------------------
// Encoding one image as a DIB: header, palette, XOR bitmap, AND mask.

struct IconImage {
    int size;
    int bits;
    std::vector<uint8_t> dib;
};

class Bytes {
public:
    // Little-endian, as every field of the ICO and DIB formats is.
    void u8(uint32_t v) { data_.push_back(static_cast<uint8_t>(v)); }
    void u16(uint32_t v) {
        u8(v & 0xFF);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void append(const std::vector<uint8_t>& more) { data_.insert(data_.end(), more.begin(), more.end()); }
    std::vector<uint8_t>& data() { return data_; }

private:
    std::vector<uint8_t> data_;
};

int rowStride(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// Packs one row of palette indices (or mask bits) MSB-first, padded to 4 bytes.
void packRow(Bytes& out, const std::vector<int>& indices, int bits) {
    std::vector<uint8_t> row(rowStride(static_cast<int>(indices.size()), bits), 0);
    for (size_t x = 0; x < indices.size(); ++x) {
        const size_t bit = x * bits;
        row[bit / 8] |= static_cast<uint8_t>(indices[x] << (8 - bits - bit % 8));
    }
    out.append(row);
}

// Palette index of every pixel; transparent pixels get index 0 (black), as the AND
// mask leaves the screen untouched only when the XOR colour is black.
std::vector<int> paletteIndices(const Image& img, int bits, const Palette& pal) {
    std::vector<int> out;
    for (const Pixel& p : img) {
        if (!p.opaque)
            out.push_back(0);
        else if (bits == 1)
            out.push_back(kInks[p.ink].mono);
        else if (bits == 4)
            out.push_back(kInks[p.ink].vga);
        else
            out.push_back(nearest(pal, p.rgb));
    }
    return out;
}

void writeInfoHeader(Bytes& out, int size, int bits, uint32_t imageBytes) {
    out.u32(40);          // biSize
    out.u32(size);        // biWidth
    out.u32(2 * size);    // biHeight: XOR bitmap and AND mask stacked
    out.u16(1);           // biPlanes
    out.u16(bits);        // biBitCount
    out.u32(0);           // biCompression: BI_RGB
    out.u32(imageBytes);  // biSizeImage
    out.u32(0);           // biXPelsPerMeter
    out.u32(0);           // biYPelsPerMeter
    out.u32(0);           // biClrUsed: the full 2^bits palette follows
    out.u32(0);           // biClrImportant
}

IconImage encode(QSvgRenderer& drawing, int size, int bits) {
    const Image img = render(drawing, size, bits == 8);
    const Palette pal = bits == 1 ? monoPalette() : bits == 4 ? vgaPalette() : palette256();
    const std::vector<int> indices = paletteIndices(img, bits, pal);

    Bytes out;
    const auto imageBytes = static_cast<uint32_t>((rowStride(size, bits) + rowStride(size, 1)) * size);
    writeInfoHeader(out, size, bits, imageBytes);
    for (const Rgb& c : pal) {
        out.u8(c.b);
        out.u8(c.g);
        out.u8(c.r);
        out.u8(0);  // RGBQUAD
    }
    // DIB rows run bottom-up.
    const auto row = [size](int y) { return static_cast<std::ptrdiff_t>(y) * size; };
    for (int y = size - 1; y >= 0; --y)
        packRow(out, std::vector<int>(indices.begin() + row(y), indices.begin() + row(y + 1)), bits);
    for (int y = size - 1; y >= 0; --y) {
        std::vector<int> mask;
        mask.reserve(size);
        for (int x = 0; x < size; ++x) mask.push_back(img[y * size + x].opaque ? 0 : 1);
        packRow(out, mask, 1);
    }
    return {size, bits, out.data()};
}

// ---------------------------------------------------------------------------
// The .ico container: ICONDIR, one ICONDIRENTRY per image, then the images.

std::vector<uint8_t> buildIco(const std::vector<IconImage>& images) {
    Bytes out;
    out.u16(0);  // reserved
    out.u16(1);  // type: icon
    out.u16(static_cast<unsigned>(images.size()));
    auto offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (const IconImage& im : images) {
        const auto bytes = static_cast<uint32_t>(im.dib.size());
        out.u8(im.size);                           // bWidth (0 would mean 256)
        out.u8(im.size);                           // bHeight
        out.u8(im.bits >= 8 ? 0 : 1u << im.bits);  // bColorCount: 0 for 256 colours
        out.u8(0);                                 // bReserved
        out.u16(1);                                // wPlanes
        out.u16(im.bits);                          // wBitCount
        out.u32(bytes);                            // dwBytesInRes
        out.u32(offset);                           // dwImageOffset
        offset += bytes;
    }
    for (const IconImage& im : images) out.append(im.dib);
    return out.data();
}

// ---------------------------------------------------------------------------
// PNG: the icon's richest image at each size, pixel for pixel as Windows shows it (its
// palette colours, the mask as full transparency), for desktops that take PNG icons.

bool writePng(QSvgRenderer& drawing, int size, int bits, const std::string& path) {
    const Image img = render(drawing, size, bits == 8);
    const Palette pal = bits == 1 ? monoPalette() : bits == 4 ? vgaPalette() : palette256();
    const std::vector<int> indices = paletteIndices(img, bits, pal);
    QImage png(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t i = static_cast<size_t>(y) * size + x;
            const Rgb& c = pal[indices[i]];
            png.setPixel(x, y, qRgba(c.r, c.g, c.b, img[i].opaque ? 255 : 0));
        }
    if (png.save(QString::fromStdString(path), "PNG")) return true;
    std::cerr << "make_icon: cannot write " << path << "\n";
    return false;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) std::cerr << "make_icon: cannot write " << path << "\n";
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: make_icon SOURCE.svg OUT.ico [PNG_FOLDER]\n";
        return 2;
    }
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    if (!drawing.isValid()) {
        std::cerr << "make_icon: cannot read " << argv[1] << "\n";
        return 1;
    }
    // {size, bits per pixel}, in the order they are stored.
    const std::pair<int, int> formats[] = {{16, 4}, {32, 1}, {32, 4}, {32, 8}, {48, 8}, {64, 4}, {64, 8}};
    std::vector<IconImage> images;
    for (const auto& f : formats) images.push_back(encode(drawing, f.first, f.second));
    if (!writeFile(argv[2], buildIco(images))) return 1;
    // The richest image of each size: tarnix-16.png ... tarnix-64.png.
    if (argc == 4) {
        const std::pair<int, int> richest[] = {{16, 4}, {32, 8}, {48, 8}, {64, 8}};
        for (const auto& f : richest) {
            const std::string path = std::string(argv[3]) + "/tarnix-" + std::to_string(f.first) + ".png";
            if (!writePng(drawing, f.first, f.second, path)) return 1;
        }
    }
    return 0;
}
