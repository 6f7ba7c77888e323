// Dialog data exchange: binds a dialog's members to its controls, one call
// per member in DoDataExchange, in either direction.
#pragma once
#include <string>

#include "framework/Controls.h"
#include "framework/Dialog.h"

class CDataExchange {
public:
    CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // What was last exchanged with the box of this id (ExchangedText.h).
    ExchangedText& LastExchanged(UINT nIDC) { return m_pDlgWnd->m_exchanged[nIDC]; }

    BOOL m_bSaveAndValidate;  // TRUE: controls into members
    CDialog* m_pDlgWnd;
};

// Attaches the control with this id to a control object.
void DDX_Control(CDataExchange* pDX, UINT nIDC, CWnd& rControl);
// The box's whole text. The exchange remembers the text it last exchanged
// with the box (its length and a fingerprint, with the box's text stamp), so
// that it reads and writes only what changed:
// - Reading a box that still holds that text leaves a member that holds it
//   too, and cuts a member that has more added after it back to it; otherwise
//   the member gets the box's whole text.
// - Writing to a box that still holds that text writes nothing when the
//   member holds the same text and only the added part when the member's text
//   extends it (CEdit::AppendText); otherwise the whole text replaces the
//   box's, unless a text of at most 255 characters is what the box shows.
// Either way the box shows the member's text after writing, as a whole-text
// write leaves it whenever anything was written. A box's changes are known by
// its stamp; a member's by its length and its bytes, all of them up to 16 KiB
// and beyond that 16 KiB of samples from its first bytes to its last (reading
// a long output whole at every exchange costs more than a drop onto it): a
// handler that changes a long member between the samples, keeping its length,
// must not count on the next reading to undo that.
void DDX_Text(CDataExchange* pDX, UINT nIDC, std::string& value);
// A check box's state, 0 or 1; writing leaves a box already in that state alone.
void DDX_Check(CDataExchange* pDX, UINT nIDC, BOOL& value);
