#pragma once
// The element tree. Positions and sizes are fractions of the parent (y grows
// upwards, origin at the parent's bottom-left corner); the anchor point is the
// point of the element, in fractions of its own size, that sits at the position.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/XoObject.h"
#include "platform/base/XoTypes.h"
#include "platform/ui/XoUIAttributes.h"

class XoUIAction;
class XoUIElement;
using XoUIElementPtr = std::shared_ptr<XoUIElement>;

// Drawing hints an element carries. FocusRing: the element is the remote
// control's focus ring; its pictures, when missing, are drawn as a ring.
enum class XoDrawHint { None, FocusRing };

class XoUIElement : public std::enable_shared_from_this<XoUIElement> {
public:
    XoUIElement();
    virtual ~XoUIElement();
    XoUIElement(const XoUIElement&) = delete;
    XoUIElement& operator=(const XoUIElement&) = delete;

    // The class name as element XML writes it ("XoUIImage").
    virtual const char* getTypeName() const { return "XoUIElement"; }

    // Cast to a class of the framework; none when the element is of another class.
    template <class T>
    static T* castTo(XoUIElement* e) {
        return dynamic_cast<T*>(e);
    }

    // Element XML: applies one attribute (Type and child descriptions excluded).
    virtual XoAttr setAttribute(const std::string& key, const std::string& value);
    // Element XML child descriptions other than <Element> and <Action> (button looks):
    // gives true when the class takes a child of that tag.
    virtual bool takesLook(const std::string& tag) const { return false; }
    virtual void setLook(const std::string& tag, const XoUIElementPtr& look) {}

    // Identity.
    const std::string& getName() const { return m_sName; }
    void setName(const std::string& n) {
        if (n == m_sName) return;
        m_sName = n;
        noteTreeChange();
    }
    int getTag() const { return m_iTag; }
    void setTag(int t) { m_iTag = t; }
    // The layout this element is the root of ("" for any other element).
    const std::string& getLayoutName() const { return m_sLayoutName; }
    void setLayoutName(const std::string& n) { m_sLayoutName = n; }

    // Tree. Children are kept in z-order (stable for equal orders).
    XoUIElement* getParent() const { return m_pParent; }
    const std::vector<XoUIElementPtr>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    void addChild(const XoUIElementPtr& child);
    void addChild(const XoUIElementPtr& child, int zOrder);
    void addChild(const XoUIElementPtr& child, int zOrder, int tag);
    int getZOrder() const { return m_iZOrder; }
    void setZOrder(int z);
    // First descendant of that name at any depth (depth-first, in z-order), or none.
    // The first descendant of that name, depth first in child order. A search
    // that has to walk a large subtree leaves an index of its names behind,
    // used until the subtree changes, so repeated lookups in a big tree (the
    // rows of a long list) do not walk it each time.
    XoUIElement* getChildElement(std::string_view name) const;
    XoUIElement* getChildByTag(int tag) const;
    // Detaches from the parent; with clean-up its actions and schedules stop too.
    void removeFromParentAndCleanup(bool cleanup = true);
    void removeChild(XoUIElement* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    XoUIElementPtr getSharedPtr() { return shared_from_this(); }

    // Geometry.
    XoPoint getRelativePosition() const { return m_relPos; }
    void setRelativePosition(double x, double y) { change(m_relPos, {x, y}); }
    void setRelativePosition(XoPoint p) { change(m_relPos, p); }
    XoSize getRelativeSize() const { return m_relSize; }
    void setRelativeSize(double w, double h) { change(m_relSize, {w, h}); }
    XoPoint getAnchorPoint() const { return m_anchor; }
    void setAnchorPoint(double x, double y) { change(m_anchor, {x, y}); }
    void setAbsContentSize(double w, double h) { change(m_absSize, {w, h}); }
    void setUseAbsSize(bool b) { change(m_bUseAbsSize, b); }
    bool getUseOriginSize() const { return m_bUseOriginSize; }
    void setUseOriginSize(bool b) { change(m_bUseOriginSize, b); }
    // Size in points: absolute, the picture's own, or the fraction of the parent's.
    virtual XoSize getContentSize() const;
    // The anchor's position in the parent's space, in points.
    XoPoint getPosition() const;
    void setPosition(XoPoint pointsInParent);  // stored back as fractions
    double getScaleX() const { return m_scaleX; }
    double getScaleY() const { return m_scaleY; }
    double getScale() const { return m_scaleX; }
    void setScale(double s) {
        change(m_scaleX, s);
        change(m_scaleY, s);
    }
    void setScaleX(double s) { change(m_scaleX, s); }
    void setScaleY(double s) { change(m_scaleY, s); }
    // Horizontal skew in degrees (kept for the screens that lean a picture;
    // the renderer draws the element unskewed).
    double getSkewX() const { return m_skewX; }
    void setSkewX(double degrees) { change(m_skewX, degrees); }
    double getRotation() const { return m_rotation; }
    void setRotation(double degreesClockwise) { change(m_rotation, degreesClockwise); }
    // Local point (origin at the element's bottom-left) to the root's space, and back.
    XoPoint convertToWorldSpace(XoPoint local) const;
    XoPoint convertToNodeSpace(XoPoint world) const;
    bool containsWorldPoint(XoPoint world) const;

    // Looks.
    bool isVisible() const { return m_bVisible; }
    void setVisible(bool v) { change(m_bVisible, v); }
    // What the element is to the renderer beyond its look (element XML: DrawHint="FocusRing").
    XoDrawHint getDrawHint() const { return m_drawHint; }
    void setDrawHint(XoDrawHint hint) { change(m_drawHint, hint); }
    int getOpacity() const { return m_iOpacity; }
    void setOpacity(int o) { change(m_iOpacity, o < 0 ? 0 : (o > 255 ? 255 : o)); }
    XoColor getColor() const { return m_color; }
    void setColor(XoColor c) { change(m_color, c); }
    bool isClippingEnabled() const { return m_bClip; }
    void setClippingEnabled(bool b) { change(m_bClip, b); }
    // Picture file (relative to the resource folder), where the class shows one.
    const std::string& getFile() const { return m_sFile; }
    virtual void setFile(const std::string& f) { change(m_sFile, f); }
    // The picture's own size, when known.
    virtual std::optional<XoSize> getOriginSize() const;

    // Touch.
    bool isTouchEnabled() const { return m_bTouchEnable; }
    void setTouchEnable(bool b) { m_bTouchEnable = b; }
    bool isTouchContainerEnabled() const { return m_bTouchContainer; }
    void setTouchContainerEnable(bool b) { m_bTouchContainer = b; }
    bool isTouchSwallow() const { return m_bTouchSwallow; }
    void setTouchSwallow(bool b) { m_bTouchSwallow = b; }
    void setTouchBeganFunction(const std::string& fn) { m_sTouchBegan = fn; }
    const std::string& getTouchBeganFunction() const { return m_sTouchBegan; }
    void setTouchEndedFunction(const std::string& fn) { m_sTouchEnded = fn; }
    const std::string& getTouchEndedFunction() const { return m_sTouchEnded; }
    // Touch delivery (the director calls these); false when the element does not act.
    virtual void onTouchBegan(XoPoint world);
    virtual void onTouchEnded(XoPoint world);
    // A move of a touch that began on the element; true when the element takes
    // the touch for itself (the others touched lose it).
    virtual bool onTouchMoved(XoPoint world) { return false; }
    // Handler names this element's XML named (checked by the layout test).
    virtual std::vector<std::string> getHandlerNames() const;

    // Binding. An element bound by name or by instance receives enter and exit
    // calls; handlers of any element go to its nearest bound ancestor.
    void setObjectName(const std::string& name) { m_sObjectName = name; }
    const std::string& getObjectName() const { return m_sObjectName; }
    void setObjectIndex(int index) { m_iObjectIndex = index; }
    int getObjectIndex() const { return m_iObjectIndex; }
    bool isBound() const { return m_iObjectIndex > 0 || !m_sObjectName.empty(); }
    XoObject* getBoundObject() const;     // this element's own object, or none
    XoObject* findHandlerObject() const;  // nearest bound ancestor's (or own) object
    // Calls the named method of the handler object with this element; false when absent.
    bool callHandler(const std::string& method, XoCall call);
    bool callHandler(const std::string& method);

    // Schedules: the handler object's method (element, elapsed) every `seconds` (0: every frame).
    void enableSchedule(const std::string& method, double seconds);
    // The same with a member function of the object that schedules (C++ code schedules this way).
    template <class C, class F>
    void enableSchedule(C* object, F C::*fn, double seconds) {
        enableSchedule(object->methodCall(fn), seconds);
    }
    void enableSchedule(XoObject::Method call, double seconds);
    void disableSchedule();

    // Actions.
    void runUIAction(const std::shared_ptr<XoUIAction>& action);
    void stopAllActions();
    void stopActionByTag(int tag);
    std::shared_ptr<XoUIAction> getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Running state: true while in the running scene.
    bool isRunning() const { return m_bRunning; }
    void onEnter();  // this element, then its children
    void onExit();   // this element, then its children
    void cleanup();  // stops actions and schedules of the whole subtree

    // The keypad (frames); key calls go to the frame's bound object.
    void setEnableKeypad(bool b) { m_bKeypad = b; }
    bool isKeypadEnabled() const { return m_bKeypad; }

    // Changes of what a frame shows. Every setter of drawn state (geometry,
    // looks, text, the tree itself) counts one when the value really changes,
    // so a renderer tells a frame in which nothing changed by one comparison.
    static uint64_t changeCount() { return s_changes; }
    static void noteChange() { ++s_changes; }

protected:
    // Called when the element enters the running scene, before its children.
    virtual void onEnterRunning() {}
    // Sets a field of drawn state, counting a change when the value differs.
    template <class T>
    void change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        noteChange();
    }

    std::string m_sName;
    std::string m_sLayoutName;
    int m_iTag = 0;
    int m_iZOrder = 0;
    XoUIElement* m_pParent = nullptr;
    std::vector<XoUIElementPtr> m_children;
    XoPoint m_relPos{0.5, 0.5};
    XoSize m_relSize{1, 1};
    XoPoint m_anchor{0.5, 0.5};
    XoSize m_absSize{0, 0};
    bool m_bUseAbsSize = false;
    bool m_bUseOriginSize = false;
    double m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_skewX = 0;
    bool m_bVisible = true;
    XoDrawHint m_drawHint = XoDrawHint::None;
    int m_iOpacity = 255;
    XoColor m_color{};
    bool m_bClip = false;
    std::string m_sFile;
    bool m_bTouchEnable = false, m_bTouchContainer = false, m_bTouchSwallow = true;
    std::string m_sTouchBegan, m_sTouchEnded;
    std::string m_sObjectName;
    int m_iObjectIndex = 0;
    bool m_bRunning = false;
    bool m_bKeypad = false;
    std::vector<std::shared_ptr<XoUIAction>> m_actions;
    friend class XoUIActionManager;

private:
    void insertChild(const XoUIElementPtr& child);
    // The tree under this element changed (a child added, removed, moved or renamed).
    void noteTreeChange();
    XoUIElement* findByName(std::string_view name, size_t& visited) const;
    inline static uint64_t s_changes = 0;
    struct NameIndex;
    uint64_t m_treeRevision = 0;  // counts changes of the tree under this element
    mutable std::unique_ptr<NameIndex> m_nameIndex;
};
