#pragma once
// Containers that keep records about their children (a list's rows, a tab layout's pages)
// keep them true when a child is deleted outright, as if it had been removed first: the
// deleted control tells the containers that listed it, from its destructor, where it stood.
// What a container does there runs none of the application's code.

#include "UIControl.h"

class ChildRecords {
public:
    using Deleted = void (*)(CUIControl& container, int index);

    // From now on container hears through deleted of each child deleted outright, with the
    // index it stood at; null stops it. A container's destructor stops it first thing, as
    // the handlers that its base classes' destructors run may still delete children.
    static void Keep(CUIControl& container, Deleted deleted) { container.m_childDeleted = deleted; }
};
