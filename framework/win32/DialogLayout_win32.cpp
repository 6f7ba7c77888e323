// Win32 back end: a dialog's layout at another DPI, computed from its template the way the
// dialog manager computes it when it creates the dialog: the template's font at the DPI's
// size, dialog base units from that font's average letter width and its height, and every
// size and place in dialog units converted with them.
#include "framework/win32/DialogLayout_win32.h"

#include <cstring>

#include "framework/win32/Dpi_win32.h"
#include "framework/win32/WindowIcons_win32.h"

namespace {

const wchar_t kLayoutProperty[] = L"FrameworkDialogLayout";

// Reads a dialog template front to back; any read past its end makes it fail for good.
class TemplateReader {
public:
    TemplateReader(const void* data, size_t size) : m_data(static_cast<const unsigned char*>(data)), m_size(size) {}

    bool Ok() const { return m_ok; }

    template <typename T>
    T Read() {
        T value{};
        if (!m_ok || m_size - m_at < sizeof value) {
            m_ok = false;
            return value;
        }
        std::memcpy(&value, m_data + m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }

    // A NUL-terminated UTF-16 string.
    std::wstring String() {
        std::wstring text;
        for (wchar_t c = Read<wchar_t>(); m_ok && c != L'\0'; c = Read<wchar_t>()) text += c;
        return text;
    }

    // A name or a number: nothing (0), a number (0xFFFF and the number), or a string.
    void SkipNameOrNumber() {
        const WORD first = Read<WORD>();
        if (first == 0xFFFF)
            Read<WORD>();
        else if (first != 0)
            while (m_ok && Read<wchar_t>() != L'\0') {
            }
    }

    void Skip(size_t bytes) {
        if (!m_ok || m_size - m_at < bytes)
            m_ok = false;
        else
            m_at += bytes;
    }

    // Items start on a DWORD boundary of the template.
    void AlignToDword() { Skip((4 - m_at % 4) % 4); }

    size_t At() const { return m_at; }

private:
    const unsigned char* m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_ok = true;
};

// The dialog base units of a font, as the dialog manager finds them: the average width of
// the 52 Latin letters, rounded, and the font's height.
SIZE BaseUnits(HFONT font) {
    SIZE units{0, 0};
    const HDC screen = ::GetDC(nullptr);
    if (!screen) return units;
    const HGDIOBJ old = ::SelectObject(screen, font);
    TEXTMETRICW metrics{};
    SIZE letters{};
    static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (::GetTextMetricsW(screen, &metrics) && ::GetTextExtentPoint32W(screen, kLetters, 52, &letters))
        units = SIZE{(letters.cx / 26 + 1) / 2, metrics.tmHeight};
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return units;
}

std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

DialogLayout* LayoutOf(HWND dialog) { return static_cast<DialogLayout*>(::GetPropW(dialog, kLayoutProperty)); }

}  // namespace

DialogLayout::DialogLayout(const void* dialogTemplate, size_t size) {
    // An extended template starts with its version, 1, and the signature 0xFFFF.
    WORD head[2] = {};
    if (size >= sizeof head) std::memcpy(head, dialogTemplate, sizeof head);
    const bool extended = head[0] == 1 && head[1] == 0xFFFF;
    TemplateReader reader(dialogTemplate, size);
    DWORD style = 0;
    if (extended) {
        reader.Skip(sizeof head);
        reader.Read<DWORD>();  // help id
        reader.Read<DWORD>();  // extended style
        style = reader.Read<DWORD>();
    } else {
        style = reader.Read<DWORD>();
        reader.Read<DWORD>();  // extended style
    }
    const WORD count = reader.Read<WORD>();
    reader.Read<short>();  // x
    reader.Read<short>();  // y
    m_cx = reader.Read<short>();
    m_cy = reader.Read<short>();
    reader.SkipNameOrNumber();  // menu
    reader.SkipNameOrNumber();  // window class
    reader.String();            // caption
    if (!(style & DS_SETFONT)) return;
    m_points = reader.Read<WORD>();
    if (extended) {
        m_weight = reader.Read<WORD>();
        m_italic = reader.Read<BYTE>();
        m_charset = reader.Read<BYTE>();
    }
    m_faceAt = reader.At();
    m_face = reader.String();
    m_faceEnd = reader.At();
    for (WORD i = 0; i < count && reader.Ok(); ++i) {
        reader.AlignToDword();
        Item item{};
        if (extended) {
            reader.Read<DWORD>();  // help id
            reader.Read<DWORD>();  // extended style
            reader.Read<DWORD>();  // style
        } else {
            reader.Read<DWORD>();  // style
            reader.Read<DWORD>();  // extended style
        }
        item.x = reader.Read<short>();
        item.y = reader.Read<short>();
        item.cx = reader.Read<short>();
        item.cy = reader.Read<short>();
        item.id = extended ? static_cast<WORD>(reader.Read<DWORD>()) : reader.Read<WORD>();
        reader.SkipNameOrNumber();         // window class
        reader.SkipNameOrNumber();         // text
        reader.Skip(reader.Read<WORD>());  // creation data
        m_items.push_back(item);
    }
    // 0x7FFF points stands for the system's message font, which this layout does not follow.
    m_readable = reader.Ok() && m_points != 0x7FFF;
}

DialogLayout::~DialogLayout() {
    if (m_font) ::DeleteObject(m_font);
}

// The font the dialog manager makes of the template's at this DPI.
HFONT DialogLayout::CreateFontAt(UINT dpi) const {
    LOGFONTW font{};
    font.lfHeight = -::MulDiv(m_points, static_cast<int>(dpi), 72);
    font.lfWeight = m_weight;
    font.lfItalic = m_italic;
    font.lfCharSet = m_charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    ::lstrcpynW(font.lfFaceName, FaceAt(dpi).c_str(), LF_FACESIZE);
    return ::CreateFontIndirectW(&font);
}

// "MS Sans Serif" is a bitmap font: its letters exist at a few pixel sizes made for a 96-dpi
// screen, so at another DPI, of the window or of the screen it was made for, its 8 points
// would be drawn at the wrong size. "MS Shell Dlg" is the system's scalable face of the same
// design (Microsoft Sans Serif), with the same dialog units at 96 dpi.
std::wstring DialogLayout::FaceAt(UINT dpi) const {
    const bool bitmap = ::lstrcmpiW(m_face.c_str(), L"MS Sans Serif") == 0;
    if (bitmap && (dpi != 96 || SystemDpi() != 96)) return L"MS Shell Dlg";
    return m_face;
}

std::vector<unsigned char> DialogLayout::WithFace(const void* dialogTemplate, size_t size,
                                                  const std::wstring& face) const {
    if (!m_readable || m_faceEnd > size) return {};
    const auto* bytes = static_cast<const unsigned char*>(dialogTemplate);
    std::vector<unsigned char> copy(bytes, bytes + m_faceAt);
    const auto* name = reinterpret_cast<const unsigned char*>(face.c_str());
    copy.insert(copy.end(), name, name + (face.size() + 1) * sizeof(wchar_t));
    // The items keep their DWORD boundaries: what followed the old name, from its first boundary on.
    const size_t itemsAt = (m_faceEnd + 3) / 4 * 4;
    copy.resize((copy.size() + 3) / 4 * 4, 0);
    if (itemsAt < size) copy.insert(copy.end(), bytes + itemsAt, bytes + size);
    return copy;
}

bool DialogLayout::WindowSizeAt(HWND dialog, UINT dpi, SIZE* size) const {
    if (!m_readable) return false;
    const HFONT font = CreateFontAt(dpi);
    if (!font) return false;
    const SIZE base = BaseUnits(font);
    ::DeleteObject(font);
    if (base.cx == 0 || base.cy == 0) return false;
    const RECT client{0, 0, ::MulDiv(m_cx, base.cx, 4), ::MulDiv(m_cy, base.cy, 8)};
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_EXSTYLE));
    const RECT frame = FrameForDpi(client, style, exStyle, dpi);
    *size = SIZE{frame.right - frame.left, frame.bottom - frame.top};
    return true;
}

void DialogLayout::LayOut(HWND dialog, UINT dpi) {
    if (!m_readable) return;
    const HFONT font = CreateFontAt(dpi);
    if (!font) return;
    const SIZE base = BaseUnits(font);
    const std::vector<HWND> controls = Controls(dialog);
    bool sameControls = base.cx != 0 && base.cy != 0 && controls.size() == m_items.size();
    for (size_t i = 0; sameControls && i < controls.size(); ++i)
        sameControls = static_cast<WORD>(::GetDlgCtrlID(controls[i])) == m_items[i].id;
    for (size_t i = 0; i < controls.size(); ++i) {
        ::SendMessageW(controls[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (!sameControls) continue;
        const Item& item = m_items[i];
        ::SetWindowPos(controls[i], nullptr, ::MulDiv(item.x, base.cx, 4), ::MulDiv(item.y, base.cy, 8),
                       ::MulDiv(item.cx, base.cx, 4), ::MulDiv(item.cy, base.cy, 8), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_font) ::DeleteObject(m_font);
    m_font = font;
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void AttachDialogLayout(HWND dialog, DialogLayout* layout) {
    ::SetPropW(dialog, kLayoutProperty, layout);
    TakeOverDpiChanges(dialog);
}

void DetachDialogLayout(HWND dialog) { ::RemovePropW(dialog, kLayoutProperty); }

INT_PTR OnGetDpiScaledSize(HWND dialog, WPARAM wParam, LPARAM lParam) {
    DialogLayout* layout = LayoutOf(dialog);
    SIZE size{};
    if (!layout || !layout->WindowSizeAt(dialog, static_cast<UINT>(wParam), &size)) return FALSE;
    *reinterpret_cast<SIZE*>(lParam) = size;
    // A dialog procedure gives a message's own result through DWLP_MSGRESULT: TRUE, the size is set.
    ::SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
    return TRUE;
}

INT_PTR OnDpiChanged(HWND dialog, WPARAM wParam, LPARAM lParam) {
    DialogLayout* layout = LayoutOf(dialog);
    if (!layout) return FALSE;  // not yet attached: the dialog manager's own answer, where it has one
    const UINT dpi = HIWORD(wParam);
    layout->LayOut(dialog, dpi);
    ResizeWindowIcons(dialog, dpi);
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    ::SetWindowPos(dialog, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
    return TRUE;
}
