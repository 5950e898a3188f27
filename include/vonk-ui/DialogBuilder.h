#pragma once
// CDialogBuilder: turns a markup file into resources and a tree of controls.
//
// Ownership: the builder owns only its loaded document. The controls, fonts, classes and
// default lists it makes belong to the caller, the window or the style manager that
// receives them, and outlive the builder.

#include <map>
#include <memory>
#include <string>

#include "UIExport.h"
#include "UIString.h"
#include "UIWatched.h"

class CUIControl;
class CUIWindow;
class StyleManager;

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

// Makes controls for element names that the builder's own table lacks.
class UILIB_API IDialogBuilderCallback {
public:
    // A new control for the element name, or null for a name this callback does not serve.
    virtual CUIControl* CreateControl(const CUIString& name) = 0;

protected:
    ~IDialogBuilderCallback() {}
};

class UILIB_API CDialogBuilder {
public:
    CDialogBuilder();
    explicit CDialogBuilder(IDialogBuilderCallback* callback);
    CDialogBuilder(const CDialogBuilder&) = delete;
    CDialogBuilder& operator=(const CDialogBuilder&) = delete;
    virtual ~CDialogBuilder();

    // Loads file from the window's skin folder, else the resource directory, and builds it.
    // Answers the control of the root's last child node, or null.
    CUIControl* Create(const CUIString& file, CUIWindow* window, CUIControl* parent);
    // Builds the document loaded last.
    CUIControl* Create(CUIWindow* window, CUIControl* parent);
    // A new control of the class that the element name names, or null.
    static CUIControl* CreateControlByClass(const CUIString& name);

    // The control pass over the child nodes of node; answers the last one's control.
    CUIControl* ParseControl(const pugi::xml_node& node, CUIWindow* window, CUIControl* parent);
    // Hands every attribute of node, in document order, to the control, until one's handlers
    // delete it.
    void SetAttribute(CUIControl* control, const pugi::xml_node& node);

    // Records a "Global" root's resources in manager, or process-wide when it is null.
    void ParseGlobal(const pugi::xml_node& root, StyleManager* manager);
    // Applies a "Window" root's attributes to the window and records its resources there;
    // nothing without a window.
    void ParseWindowStyle(const pugi::xml_node& root, CUIWindow* window);
    // Loads a style file (the name as given) into *manager, made when it is null.
    bool ParseStyle(const CUIString& file, StyleManager** manager);
    // Adds a string-table file's entries to table.
    bool ParseStrings(const CUIString& file, std::map<std::wstring, std::wstring>& table);

private:
    // The window and the parent of a build step, watched across the application's code that
    // the step runs.
    struct Watch;

    // Loads path; false, with a log line, when it cannot be read or parsed. With
    // checkEntities, a line for each "&" that the parser keeps as written.
    bool Load(const CUIString& path, bool checkEntities);
    // The control of the first factory after the builder's own table: the callback, then the plug-ins.
    CUIControl* MakeControl(const CUIString& name) const;
    // The control pass over node's child nodes, and the building of one element. A step that
    // loses its window or parent to the application's code stops, deletes the controls that
    // it alone holds and answers null.
    CUIControl* ParseChildren(const pugi::xml_node& node, CUIWindow* window, CUIControl* parent);
    CUIControl* BuildElement(const pugi::xml_node& element, const Watch& watch);
    CUIControl* BuildInclude(const pugi::xml_node& element, const Watch& watch);
    // The phases of BuildElement, in their order. The element's control from the factories;
    // null, with a line, when none makes one or when the step was lost meanwhile.
    CUIControl* MakeElementControl(const pugi::xml_node& element, const Watch& watch) const;
    // A child layout's callback, and the element's children built into control.
    void BuildChildren(const pugi::xml_node& element, CUIControl& control, const Watch& watch);
    // Adds the control to the step's parent; false when the step stops there (the parent
    // refused it, or the application's code lost it or the step), the control deleted
    // unless the parent holds it.
    bool AddToParent(const CWatched<CUIControl>& built, const Watch& watch);
    // The window lent, the default list and the element's attributes applied, the window taken
    // back: the control, or null when the step stopped on the way.
    CUIControl* ApplyElementAttributes(const pugi::xml_node& element, const CWatched<CUIControl>& built,
                                       const Watch& watch);
    // SetAttribute, false when the control or the step's window went on the way.
    bool ApplyAttributes(CUIControl* control, const pugi::xml_node& node, const Watch& watch);

    IDialogBuilderCallback* m_pCallback;
    std::unique_ptr<pugi::xml_document> m_xml;
    // The file loaded last, which lines about its mistakes name.
    CUIString m_path;
};
