// Message maps: static tables that bind window messages and command ids to
// member handlers, searched from the most derived class to its bases.
#pragma once
#include <cstdint>

#include "framework/Types.h"

class CCmdTarget;
class CDropFiles;
class CWnd;

enum class MsgKind {
    End,          // closes a table
    DropFiles,    // void OnDropFiles(CDropFiles&)
    Command,      // void Handler(): a menu command or a button click with this id
    SysCommand,   // void OnSysCommand(UINT nID, std::intptr_t lParam): an entry of the window menu
    ContextMenu,  // void OnContextMenu(CWnd* pWnd, CPoint point): a context menu asked for
};

struct MessageMapEntry {
    MsgKind kind;
    UINT id;
    void (CCmdTarget::*onVoid)();
    void (CCmdTarget::*onDrop)(CDropFiles&);
    void (CCmdTarget::*onSysCommand)(UINT, std::intptr_t);
    void (CCmdTarget::*onContextMenu)(CWnd*, CPoint);
};

struct MessageMap {
    const MessageMap* base;  // the base class's map, or nullptr
    const MessageMapEntry* entries;
};

// In the class body.
#define DECLARE_MESSAGE_MAP() \
protected:                    \
    const MessageMap* GetMessageMap() const override;

// In the class's source file: BEGIN_MESSAGE_MAP, one ON_... line per entry, END_MESSAGE_MAP.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const MessageMap* theClass::GetMessageMap() const { \
        typedef theClass ThisClass;                     \
        typedef baseClass TheBaseClass;                 \
        static const MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                         \
    { MsgKind::End, 0, nullptr, nullptr, nullptr, nullptr }                       \
    }                                                                             \
    ;                                                                             \
    static const MessageMap map = {this->TheBaseClass::GetMessageMap(), entries}; \
    return &map;                                                                  \
    }

#define AFX_VOID_HANDLER(fn) static_cast<void (CCmdTarget::*)()>(&ThisClass::fn)

#define ON_WM_DROPFILES()                                                     \
    {MsgKind::DropFiles,                                                      \
     0,                                                                       \
     nullptr,                                                                 \
     static_cast<void (CCmdTarget::*)(CDropFiles&)>(&ThisClass::OnDropFiles), \
     nullptr,                                                                 \
     nullptr},
#define ON_COMMAND(id, fn) {MsgKind::Command, id, AFX_VOID_HANDLER(fn), nullptr, nullptr, nullptr},
#define ON_BN_CLICKED(id, fn) ON_COMMAND(id, fn)
// The window menu's entries (and the system's own commands: move, minimise, close) reach
// OnSysCommand; what it does not take it hands to the base's OnSysCommand, the default handling.
#define ON_WM_SYSCOMMAND()                                                             \
    {MsgKind::SysCommand,                                                              \
     0,                                                                                \
     nullptr,                                                                          \
     nullptr,                                                                          \
     static_cast<void (CCmdTarget::*)(UINT, std::intptr_t)>(&ThisClass::OnSysCommand), \
     nullptr},
// A context menu asked for on the window or a control that has none of its own: a right click,
// or from the keyboard (Shift+F10, the Menu key), then with the point (-1, -1).
#define ON_WM_CONTEXTMENU() \
    {MsgKind::ContextMenu,  \
     0,                     \
     nullptr,               \
     nullptr,               \
     nullptr,               \
     static_cast<void (CCmdTarget::*)(CWnd*, CPoint)>(&ThisClass::OnContextMenu)},
