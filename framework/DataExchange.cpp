// Dialog data exchange between members and controls.
#include "framework/DataExchange.h"

#include "core/Text.h"
#include "framework/TextFingerprint.h"

namespace {

// A box whose changes cannot be followed is compared with a short text before
// it is written, so that it keeps its caret; a longer text is written whole.
constexpr size_t kMaxCompareLength = 255;

// What stands for a text in the record: a fingerprint of all its bytes up to
// kWholeLength; beyond that, of kWindows windows of kWindow bytes spread evenly
// from its first bytes to its last. Reading a long output whole at every
// exchange would cost a drop onto a long list more than the rest of the drop.
constexpr size_t kWholeLength = size_t{16} * 1024;
constexpr size_t kWindows = 16;
constexpr size_t kWindow = 1024;

std::uint64_t Signature(std::string_view text) {
    if (text.size() <= kWholeLength) return TextFingerprint::Of(text);
    TextFingerprint fingerprint;
    const std::uint64_t lastStart = text.size() - kWindow;
    for (size_t i = 0; i < kWindows; ++i)
        fingerprint.Add(text.substr(static_cast<size_t>(lastStart * i / (kWindows - 1)), kWindow));
    return fingerprint.Value();
}

bool StillHolds(const CEdit& box, const ExchangedText& last) {
    return last.stamp != kNoTextStamp && box.GetTextStamp() == last.stamp;
}

// Whether `text` begins with the text last exchanged (as far as its signature tells).
bool BeginsWithLast(std::string_view text, const ExchangedText& last) {
    return text.size() >= last.length && Signature(text.substr(0, last.length)) == last.signature;
}

ExchangedText Remember(const CEdit& box, std::string_view text) {
    return ExchangedText{box.GetTextStamp(), text.size(), Signature(text)};
}

void ReadText(const CEdit& box, ExchangedText& last, std::string& value) {
    if (StillHolds(box, last) && BeginsWithLast(value, last)) {
        // What a handler added and never wrote (it ran out of memory) goes: the box never showed it.
        value.resize(last.length);
        return;
    }
    value = box.GetWindowText();
    last = Remember(box, value);
}

void WriteText(CEdit& box, ExchangedText& last, const std::string& value) {
    const bool known = StillHolds(box, last);
    if (known && BeginsWithLast(value, last)) {
        // The beginning came from the box, which holds no NUL: only the added part can.
        const std::string_view added = UpToFirstNul(std::string_view(value).substr(last.length));
        if (added.empty()) return;
        box.AppendText(added);
        last = Remember(box, std::string_view(value).substr(0, last.length + added.size()));
        return;
    }
    // A box known to hold another text is not read to be compared.
    const std::string_view text = UpToFirstNul(value);
    if (known || text.size() > kMaxCompareLength || box.GetWindowText() != text) box.SetWindowText(value);
    last = Remember(box, text);
}

}  // namespace

void DDX_Control(CDataExchange* pDX, UINT nIDC, CWnd& rControl) {
    if (!rControl.m_hWnd) rControl.m_hWnd = pDX->m_pDlgWnd->GetDlgItem(nIDC).m_hWnd;
}

void DDX_Text(CDataExchange* pDX, UINT nIDC, std::string& value) {
    CEdit box;
    box.m_hWnd = pDX->m_pDlgWnd->GetDlgItem(nIDC).m_hWnd;
    ExchangedText& last = pDX->LastExchanged(nIDC);
    if (pDX->m_bSaveAndValidate)
        ReadText(box, last, value);
    else
        WriteText(box, last, value);
}

void DDX_Check(CDataExchange* pDX, UINT nIDC, BOOL& value) {
    CButton box;
    box.m_hWnd = pDX->m_pDlgWnd->GetDlgItem(nIDC).m_hWnd;
    if (pDX->m_bSaveAndValidate)
        value = box.GetCheck();
    else if (box.GetCheck() != value)
        box.SetCheck(value);
}
