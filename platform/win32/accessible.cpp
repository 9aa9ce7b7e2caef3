// What screen readers learn of a window that holds controls (a form, a frame): the system's own
// accessible object for the window itself, with the controls placed in it as its children, in the
// order they were made. A control with a window of its own is that window's object; a label, which
// has none, is a simple element of static text, named by its text while it is shown.
#include <windows.h>
// After windows.h:
#include <oleacc.h>

#include "native.h"

namespace ui::win32 {

namespace {

// oleacc and oleaut32 are loaded when a screen reader first asks, not at start-up.
BSTR Bstr(const std::wstring& text) {
    static auto* allocate = Later<decltype(SysAllocString)>(L"oleaut32.dll", "SysAllocString");
    return allocate != nullptr ? allocate(text.c_str()) : nullptr;
}

// The system's object for a window (OBJID_WINDOW, what a child window is among its parent's
// children) or for its client area (OBJID_CLIENT, the control itself: a button's name and role).
template <class Interface>
Interface* WindowObject(HWND hwnd, LONG part, REFIID iid) {
    static auto* fromWindow =
        Later<decltype(AccessibleObjectFromWindow)>(L"oleacc.dll", "AccessibleObjectFromWindow");
    void* object = nullptr;
    if (fromWindow == nullptr || FAILED(fromWindow(hwnd, static_cast<DWORD>(part), iid, &object))) {
        return nullptr;
    }
    return static_cast<Interface*>(object);
}

VARIANT Long(LONG value) {
    VARIANT result{};
    result.vt = VT_I4;
    result.lVal = value;
    return result;
}

class ContainerAccessible final : public IAccessible {
public:
    ContainerAccessible(HWND hwnd, IAccessible* standard) : hwnd_(hwnd), standard_(standard) {}
    ContainerAccessible(const ContainerAccessible&) = delete;
    ContainerAccessible& operator=(const ContainerAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        if (iid == IID_IEnumVARIANT) {
            return E_NOINTERFACE;  // the children are had by id
        }
        return standard_->QueryInterface(iid, out);  // IOleWindow and the like: the window's own
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            standard_->Release();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: no type information; clients call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        *count = static_cast<LONG>(Children().size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        *object = nullptr;
        Control* control = ChildOf(child);
        if (control == nullptr) {
            return E_INVALIDARG;
        }
        if (control->native().hwnd == nullptr) {
            return S_FALSE;  // a simple element
        }
        *object = WindowObject<IDispatch>(control->native().hwnd, OBJID_WINDOW, IID_IDispatch);
        return *object != nullptr ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        *name = nullptr;
        return For(
            child,
            [&](const Label& label) {
                const Component::Native& n = label.native();
                if (!n.shown) {
                    return S_FALSE;  // nothing of what a hidden label holds
                }
                *name = Bstr(n.news.empty() ? n.text : n.news);
                return S_OK;
            },
            [&](IAccessible* object, VARIANT id) { return object->get_accName(id, name); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return NoLabelText(child, value, &IAccessible::get_accValue);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return NoLabelText(child, text, &IAccessible::get_accDescription);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        role->vt = VT_EMPTY;
        return For(
            child,
            [&](const Label&) {
                *role = Long(ROLE_SYSTEM_STATICTEXT);
                return S_OK;
            },
            [&](IAccessible* object, VARIANT id) { return object->get_accRole(id, role); });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        state->vt = VT_EMPTY;
        return For(
            child,
            [&](const Label& label) {
                const Component::Native& n = label.native();
                *state = Long(STATE_SYSTEM_READONLY | (n.shown ? 0 : STATE_SYSTEM_INVISIBLE) |
                              (n.enabled ? 0 : STATE_SYSTEM_UNAVAILABLE));
                return S_OK;
            },
            [&](IAccessible* object, VARIANT id) { return object->get_accState(id, state); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return NoLabelText(child, help, &IAccessible::get_accHelp);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        *file = nullptr;
        *topic = 0;
        return For(
            child, [](const Label&) { return S_FALSE; },
            [&](IAccessible* object, VARIANT id) {
                return object->get_accHelpTopic(file, id, topic);
            });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return NoLabelText(child, keys, &IAccessible::get_accKeyboardShortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return standard_->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return NoLabelText(child, action, &IAccessible::get_accDefaultAction);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return For(
            child, [](const Label&) { return DISP_E_MEMBERNOTFOUND; },
            [&](IAccessible* object, VARIANT id) { return object->accSelect(flags, id); });
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return For(
            child,
            [&](const Label& label) {
                const RECT rect = LabelRect(label);
                POINT corner{rect.left, rect.top};
                ClientToScreen(hwnd_, &corner);
                *left = corner.x;
                *top = corner.y;
                *width = rect.right - rect.left;
                *height = rect.bottom - rect.top;
                return S_OK;
            },
            [&](IAccessible* object, VARIANT id) {
                return object->accLocation(left, top, width, height, id);
            });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        end->vt = VT_EMPTY;
        if (start.vt != VT_I4) {
            return E_INVALIDARG;
        }
        const auto count = static_cast<LONG>(Children().size());
        LONG to = 0;
        if (start.lVal == CHILDID_SELF) {
            if (direction == NAVDIR_FIRSTCHILD) {
                to = 1;
            } else if (direction == NAVDIR_LASTCHILD) {
                to = count;
            } else {
                return standard_->accNavigate(direction, start, end);
            }
        } else if (direction == NAVDIR_NEXT) {
            to = start.lVal + 1;
        } else if (direction == NAVDIR_PREVIOUS) {
            to = start.lVal - 1;
        } else {
            return DISP_E_MEMBERNOTFOUND;
        }
        return to >= 1 && to <= count ? Child(to, end) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        hit->vt = VT_EMPTY;
        POINT at{x, y};
        ScreenToClient(hwnd_, &at);
        RECT client;
        GetClientRect(hwnd_, &client);
        if (!PtInRect(&client, at)) {
            return S_FALSE;
        }
        const std::vector<Control*> children = Children();
        for (std::size_t i = children.size(); i-- > 0;) {  // the last made lies on top
            const Control& control = *children[i];
            RECT rect;
            if (const auto* label = dynamic_cast<const Label*>(&control)) {
                if (!label->native().shown) {
                    continue;
                }
                rect = LabelRect(*label);
            } else {
                if (!IsWindowVisible(control.native().hwnd)) {
                    continue;
                }
                GetWindowRect(control.native().hwnd, &rect);
                MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&rect), 2);
            }
            if (PtInRect(&rect, at)) {
                return Child(static_cast<LONG>(i + 1), hit);
            }
        }
        *hit = Long(CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return For(
            child, [](const Label&) { return DISP_E_MEMBERNOTFOUND; },
            [&](IAccessible* object, VARIANT id) { return object->accDoDefaultAction(id); });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The controls placed in the window, while it is the layer's.
    std::vector<Control*> Children() const {
        auto* container = dynamic_cast<Control*>(ComponentOf(hwnd_));
        return container != nullptr ? ChildrenOf(*container) : std::vector<Control*>{};
    }

    // The control a child id names, or null.
    Control* ChildOf(VARIANT child) const {
        const std::vector<Control*> children = Children();
        if (child.vt != VT_I4 || child.lVal < 1 ||
            child.lVal > static_cast<LONG>(children.size())) {
            return nullptr;
        }
        return children[static_cast<std::size_t>(child.lVal - 1)];
    }

    // A child as IAccessible hands it out: a label by its id, a window by its object.
    HRESULT Child(LONG id, VARIANT* out) const {
        Control* control = ChildOf(Long(id));
        if (control == nullptr || control->native().hwnd == nullptr) {
            *out = Long(id);
            return S_OK;
        }
        out->pdispVal =
            WindowObject<IDispatch>(control->native().hwnd, OBJID_WINDOW, IID_IDispatch);
        out->vt = out->pdispVal != nullptr ? VT_DISPATCH : VT_EMPTY;
        return out->pdispVal != nullptr ? S_OK : E_FAIL;
    }

    // A text a label does not have (value, description, help, shortcut, default action): asked of
    // the window's or the control's object for everything else.
    HRESULT NoLabelText(VARIANT child, BSTR* text,
                        HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const {
        *text = nullptr;
        return For(
            child, [](const Label&) { return S_FALSE; },
            [&](IAccessible* object, VARIANT id) { return (object->*get)(id, text); });
    }

    // Answers for the window itself from the system's object, for a label from `onLabel`, and for
    // a control with a window from the object of that window's client area.
    template <class OnLabel, class Ask>
    HRESULT For(VARIANT child, OnLabel onLabel, Ask ask) const {
        if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
            return ask(standard_, child);
        }
        Control* control = ChildOf(child);
        if (control == nullptr) {
            return E_INVALIDARG;
        }
        if (const auto* label = dynamic_cast<const Label*>(control)) {
            return onLabel(*label);
        }
        IAccessible* object =
            WindowObject<IAccessible>(control->native().hwnd, OBJID_CLIENT, IID_IAccessible);
        if (object == nullptr) {
            return E_FAIL;
        }
        const HRESULT result = ask(object, Long(CHILDID_SELF));
        object->Release();
        return result;
    }

    LONG references_ = 1;
    HWND hwnd_;
    IAccessible* standard_;
};

}  // namespace

bool ComReady() {
    static const bool ready = [] {
        auto* initialize = Later<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        return initialize != nullptr && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
    }();
    return ready;
}

LRESULT AccessibleObject(Control& container, WPARAM wParam, LPARAM lParam) {
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) {
        return 0;
    }
    static auto* standardObject =
        Later<decltype(CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    static auto* toResult = Later<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    HWND hwnd = container.native().hwnd;
    void* standard = nullptr;
    if (!ComReady() || standardObject == nullptr || toResult == nullptr ||
        FAILED(standardObject(hwnd, OBJID_CLIENT, IID_IAccessible, &standard))) {
        return 0;
    }
    auto* object = new ContainerAccessible(hwnd, static_cast<IAccessible*>(standard));
    const LRESULT result = toResult(IID_IAccessible, wParam, object);
    object->Release();
    return result;
}

}  // namespace ui::win32
