#pragma once
// Callbacks (CDelegateBase, CDelegateStatic) and the ordered lists that call them (CEventSource).

#include "UIExport.h"
#include "UIPtrArray.h"

class UILIB_API CDelegateBase {
public:
    CDelegateBase(void* pObject, void* pFn);
    CDelegateBase(const CDelegateBase& other);
    virtual ~CDelegateBase();
    // A heap copy of the same type, owned by the caller.
    virtual CDelegateBase* Copy() const = 0;
    virtual bool Invoke(void* param) = 0;

    bool Equals(const CDelegateBase& other) const;
    bool operator()(void* param);
    void* GetFn();
    void* GetObject();

private:
    void* m_pObject;
    void* m_pFn;
};

// Wraps a plain function.
class UILIB_API CDelegateStatic : public CDelegateBase {
public:
    typedef bool (*Fn)(void*);

    CDelegateStatic(Fn pFn);
    CDelegateStatic(const CDelegateStatic& other);
    ~CDelegateStatic() override;
    CDelegateBase* Copy() const override;
    bool Invoke(void* param) override;
};

UILIB_API CDelegateStatic MakeDelegate(bool (*pFn)(void*));

// Owns copies of its callbacks and calls them in order until one answers false. A call
// reaches every callback that the source holds when it begins and that is not removed before
// its turn, once each, and those appended meanwhile (at most 64 more than it began with);
// a callback may destroy the source, which ends the call.
class UILIB_API CEventSource {
public:
    typedef bool (*FnType)(void*);

    CEventSource();
    CEventSource(const CEventSource&) = delete;
    CEventSource& operator=(const CEventSource&) = delete;
    ~CEventSource();

    operator bool();
    void operator+=(const CDelegateBase& d);
    void operator+=(FnType pFn);
    void operator-=(const CDelegateBase& d);
    void operator-=(FnType pFn);
    bool operator()(void* param);
    void Clear();

private:
    // The slot of the entry that Equals d, or -1.
    int Find(const CDelegateBase& d) const;
    // Deletes every entry and leaves its slot null.
    void DeleteEntries();
    // Takes out the null slots that removals left while calls ran.
    void CloseHoles();

    // While a call runs, a removed entry leaves a null slot, so that the others keep their
    // places; the outermost call takes the holes out as it ends.
    CStdPtrArray m_aDelegates;
    // While a call runs: the caller's flag, set when a callback destroys this source.
    bool* m_pDestroyed = nullptr;
};

// An empty polymorphic base for application events.
class UILIB_API CUIEvent {
public:
    CUIEvent();
    virtual ~CUIEvent();
};
