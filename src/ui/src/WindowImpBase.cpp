// The window implementation base: loading the window's markup and its message map.

#include "WindowImpBase.h"

#include <utility/logger>

#include "CallOut.h"
#include "CallbackScope.h"
#include "MarkupFiles.h"
#include "ResourceMgr.h"
#include "UIControl.h"

UI_BEGIN_MESSAGE_MAP(CWindowImpBase, CNotifyPump)
UI_ON_MSGTYPE(NOTIFY_CLICK, CWindowImpBase::OnClick)
UI_END_MESSAGE_MAP()

CWindowImpBase::CWindowImpBase() = default;

CWindowImpBase::~CWindowImpBase() = default;

int CWindowImpBase::OnCreate(CRenderBase* render)
{
    // Loading the markup runs init handlers, which may delete controls and this window.
    const CallbackScope running(this);
    CUIWindow::OnCreate(render);
    AddNotifier(this);
    if (!LoadSkin(GetSkinFile()) && !running.WindowDeleted())
        RemoveNotifier(this);
    return 0;
}

void CWindowImpBase::OnTimer(unsigned long control, unsigned long id) { CUIWindow::OnTimer(control, id); }

CUIString CWindowImpBase::GetSkinFolder() { return CUIString(); }

void CWindowImpBase::InitWindow() {}

void CWindowImpBase::Notify(TNotifyUI& msg) { NotifyPump(msg); }

bool CWindowImpBase::RefusedWhileLoading(const char* what) const
{
    if (!m_bLoading)
        return false;
    UI_ERROR("%s while the window loads its markup: refused, the tree being loaded stays ", what);
    return true;
}

bool CWindowImpBase::LoadSkin(const wchar_t* file)
{
    if (RefusedWhileLoading("LoadSkin"))
        return false;
    // Building and attaching run the application's code, which may delete this window: the
    // builder then hands out nothing, and the load ends there.
    const CWatched<CUIWindow> alive(this);
    m_bLoading = true;
    CDialogBuilder builder(this);
    CUIControl* root = nullptr;
    if (!Survives(alive, [&] { root = builder.Create(file, this, nullptr); }))
        return false;
    if (root == nullptr) {
        m_bLoading = false;
        UI_TRACE("builder error : root == null ");
        return false;
    }
    // Child layouts initialise as the tree is attached; one that names this file is refused.
    // An init handler may delete this window: the markup was loaded all the same.
    const bool stayed = Survives(alive, [&] {
        const MarkupFileInProgress attaching(file, this);
        AttachDlg(root);
    });
    if (!stayed)
        return true;
    m_bLoading = false;
    InitWindow();
    return true;
}

void CWindowImpBase::ReloadSkin(const wchar_t*)
{
    if (RefusedWhileLoading("ReloadSkin"))
        return;
    // Only the old root goes; the controls below it stay the application's. Letting go of
    // the old tree runs its SetOwnWindow overrides, which may delete this window.
    GetPaintManager()->Clear();
    RemoveAllDefaultAttributeList();
    const CWatched<CUIWindow> alive(this);
    if (!Survives(alive, [&] { DetachDlg(); }))
        return;
    LoadSkin(GetSkinFile());
}

void CWindowImpBase::OnClick(TNotifyUI& msg)
{
    const CUIString name = msg.pSender ? msg.pSender->GetName() : CUIString();
    if (name == L"closebtn")
        Close();
    else if (name == L"minbtn")
        Minimize();
    else if (name == L"maxbtn")
        Maximize();
    else if (name == L"restorebtn")
        Restore();
}

CUIString CWindowImpBase::GetWindowClassName() const { return CUIString(); }

long CWindowImpBase::ResponseDefaultKeyEvent(unsigned long key) { return key == 27 ? 1 : 0; }

UINT CWindowImpBase::GetClassStyle() const { return 8; }

int CWindowImpBase::GetResourceType() const { return 1; }

CUIString CWindowImpBase::GetZIPFileName() const { return CUIString(); }

CUIControl* CWindowImpBase::CreateControl(const CUIString&) { return nullptr; }

long CWindowImpBase::HandleCustomMessage(int, unsigned long, unsigned long) { return 0; }

long CWindowImpBase::GetStyle() { return 0; }
