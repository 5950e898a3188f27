// Delegates wrapping plain functions, and the event sources that own and call them.

#include "UIDelegate.h"

#include <utility/logger>

// Holds the object and the function as untyped pointers. Equals compares both, so two delegates
// match when they name the same object and function.
CDelegateBase::CDelegateBase(void* pObject, void* pFn) : m_pObject(pObject), m_pFn(pFn) {}

CDelegateBase::CDelegateBase(const CDelegateBase& other) = default;

CDelegateBase::~CDelegateBase() = default;

bool CDelegateBase::Equals(const CDelegateBase& other) const
{
    return m_pObject == other.m_pObject && m_pFn == other.m_pFn;
}

bool CDelegateBase::operator()(void* param) { return Invoke(param); }

void* CDelegateBase::GetFn() { return m_pFn; }

void* CDelegateBase::GetObject() { return m_pObject; }

// A static delegate has no object. The function pointer is kept as void* and cast back to Fn in
// Invoke.
CDelegateStatic::CDelegateStatic(Fn pFn) : CDelegateBase(nullptr, reinterpret_cast<void*>(pFn)) {}

CDelegateStatic::CDelegateStatic(const CDelegateStatic& other) = default;

CDelegateStatic::~CDelegateStatic() = default;

// Each copy is a new heap object; CEventSource keeps these copies and deletes them itself.
CDelegateBase* CDelegateStatic::Copy() const { return new CDelegateStatic(*this); }

bool CDelegateStatic::Invoke(void* param) { return reinterpret_cast<Fn>(GetFn())(param); }

CDelegateStatic MakeDelegate(bool (*pFn)(void*)) { return CDelegateStatic(pFn); }

namespace {

// How many delegates one call reaches beyond the slots it began with.
constexpr int kMaxDelegatesJoining = 64;

}  // namespace

CEventSource::CEventSource() = default;

CEventSource::~CEventSource()
{
    // A call running on this source sees the flag it handed out set to true, and stops touching
    // the source once the current delegate returns.
    if (m_pDestroyed != nullptr)
        *m_pDestroyed = true;
    DeleteEntries();
}

CEventSource::operator bool()
{
    // Holes left by removals during a call do not count as delegates.
    for (int i = 0; i < m_aDelegates.GetSize(); ++i) {
        if (m_aDelegates[i] != nullptr)
            return true;
    }
    return false;
}

void CEventSource::operator+=(const CDelegateBase& d)
{
    // An equal delegate already present makes the add a no-op.
    if (Find(d) < 0)
        m_aDelegates.Add(d.Copy());
}

void CEventSource::operator+=(FnType pFn) { *this += MakeDelegate(pFn); }

void CEventSource::operator-=(const CDelegateBase& d)
{
    const int i = Find(d);
    if (i < 0)
        return;
    auto* entry = static_cast<CDelegateBase*>(m_aDelegates[i]);
    // During a call, the slot becomes a hole so the running loop's indexes do not shift. Outside a
    // call, the array closes up at once.
    if (m_pDestroyed != nullptr)
        m_aDelegates.SetAt(i, nullptr);
    else
        m_aDelegates.Remove(i);
    delete entry;
}

void CEventSource::operator-=(FnType pFn) { *this -= MakeDelegate(pFn); }

// Calls the delegates in order with param and stops at the first one returning false. Returns the
// last result, or true when none ran.
bool CEventSource::operator()(void* param)
{
    bool destroyed = false;
    // A nested call saves the outer call's flag and restores it at the end. Destruction seen here
    // is passed on to the outer flag, so every level stops.
    bool* const outerCall = m_pDestroyed;
    m_pDestroyed = &destroyed;
    // Example: with 3 delegates at the start, the loop stops at index 67, however many join.
    const int steps = m_aDelegates.GetSize() + kMaxDelegatesJoining;
    bool result = true;
    // Slots keep their places while a call runs (a removed entry leaves a hole), and the count
    // is read afresh each step: an entry appended meanwhile is reached.
    for (int i = 0; result && i < m_aDelegates.GetSize(); ++i) {
        if (i == steps) {
            UI_ERROR("delegates added during one call past %d: the rest are not called", kMaxDelegatesJoining);
            break;
        }
        auto* entry = static_cast<CDelegateBase*>(m_aDelegates[i]);
        if (entry == nullptr)
            continue;
        result = (*entry)(param);
        // The source no longer exists, so none of its members may be touched.
        if (destroyed) {
            if (outerCall != nullptr)
                *outerCall = true;
            return result;
        }
    }
    m_pDestroyed = outerCall;
    // Only the outermost call closes holes, since enclosing loops still rely on the slot indexes.
    if (outerCall == nullptr)
        CloseHoles();
    return result;
}

void CEventSource::Clear()
{
    DeleteEntries();
    // During a call the entries are deleted but their slots stay as holes, for the running loop.
    if (m_pDestroyed == nullptr)
        m_aDelegates.Empty();
}

int CEventSource::Find(const CDelegateBase& d) const
{
    for (int i = 0; i < m_aDelegates.GetSize(); ++i) {
        const auto* entry = static_cast<CDelegateBase*>(m_aDelegates[i]);
        if (entry != nullptr && entry->Equals(d))
            return i;
    }
    return -1;
}

void CEventSource::DeleteEntries()
{
    for (int i = 0; i < m_aDelegates.GetSize(); ++i) {
        auto* entry = static_cast<CDelegateBase*>(m_aDelegates[i]);
        // Each slot is nulled before its delegate is deleted.
        m_aDelegates.SetAt(i, nullptr);
        delete entry;
    }
}

void CEventSource::CloseHoles()
{
    // Example: [A, null, B, null] becomes [A, B], order kept.
    int kept = 0;
    for (int i = 0; i < m_aDelegates.GetSize(); ++i) {
        if (m_aDelegates[i] != nullptr)
            m_aDelegates.SetAt(kept++, m_aDelegates[i]);
    }
    while (m_aDelegates.GetSize() > kept)
        m_aDelegates.Remove(m_aDelegates.GetSize() - 1);
}

CUIEvent::CUIEvent() = default;

CUIEvent::~CUIEvent() = default;
