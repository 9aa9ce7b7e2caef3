// What screen readers learn of a window that holds controls (a form, a frame): the system's own
// accessible object for the window itself, with the controls placed in it as its children, in the
// order they were made. A control with a window of its own is that window's object; a label, which
// has none, is a simple element of static text, named by its text while it is shown.
#include "platform/win32/accessible.h"

namespace ui::win32 {

namespace {

// Child ids are positions in the container's list of controls counted from 1, and CHILDID_SELF (0)
// is the window itself. Most questions pass through For, which sends those about the window to
// standard_ and those about a child to the control's native side. The list is read afresh at each
// call, so an id means whatever control holds that position at that moment.
class ContainerAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to `standard` without adding one; Release gives it back
    // with the last reference to this object.
    ContainerAccessible(WindowNative& container, IAccessible* standard)
        : container_(container), hwnd_(container.hwnd), standard_(standard) {}
    ContainerAccessible(const ContainerAccessible&) = delete;
    ContainerAccessible& operator=(const ContainerAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            // The pointer handed out carries a reference of its own, which the client releases.
            AddRef();
            return S_OK;
        }
        // Refused before the fallback below: standard_ would enumerate the children it knows
        // itself, not the ids used here.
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
        // Returned from the local copy, as the members are gone once the object has deleted
        // itself.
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
    // Hidden controls count too, so showing or hiding one does not renumber the others.
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        *count = static_cast<LONG>(Children().size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        *object = nullptr;
        ControlNative* control = ChildOf(child);
        // CHILDID_SELF ends here as well, since ChildOf knows only ids from 1 up.
        if (control == nullptr) {
            return E_INVALIDARG;
        }
        // Starts as VT_EMPTY, so a HandOut that fails without writing anything is not mistaken for
        // one that gave an object.
        VARIANT out{};
        const HRESULT result = control->HandOut(child.lVal, &out);
        if (out.vt != VT_DISPATCH) {
            return FAILED(result) ? result : S_FALSE;  // a simple element
        }
        *object = out.pdispVal;
        return S_OK;
    }
    // A child's name comes from its native side directly, not through Question, so that a control
    // without an accessible object of its own, such as a label, can still give one.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        *name = nullptr;
        return For(
            child, [&](const ControlNative& control) { return control.AccessibleName(name); },
            [&](IAccessible* object, VARIANT id) { return object->get_accName(id, name); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Text(child, value, &IAccessible::get_accValue);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return Text(child, text, &IAccessible::get_accDescription);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // Emptied first, so that a bad child id leaves the client a valid, empty result.
        role->vt = VT_EMPTY;
        return For(
            child, [&](const ControlNative& control) { return control.AccessibleRole(role); },
            [&](IAccessible* object, VARIANT id) { return object->get_accRole(id, role); });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        state->vt = VT_EMPTY;
        return For(
            child, [&](const ControlNative& control) { return control.AccessibleState(state); },
            [&](IAccessible* object, VARIANT id) { return object->get_accState(id, state); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Text(child, help, &IAccessible::get_accHelp);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        *file = nullptr;
        *topic = 0;
        return Question(child, S_FALSE, [&](IAccessible* object, VARIANT id) {
            return object->get_accHelpTopic(file, id, topic);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return Text(child, keys, &IAccessible::get_accKeyboardShortcut);
    }
    // The system object's answer is passed on as it stands, not turned into one of the child ids
    // used here.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return standard_->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Text(child, action, &IAccessible::get_accDefaultAction);
    }
    // For a child, the error code is what its Ask is given as the answer for having nothing to
    // ask.
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return Question(child, DISP_E_MEMBERNOTFOUND, [&](IAccessible* object, VARIANT id) {
            return object->accSelect(flags, id);
        });
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        // Turns the corners into a position and a size: left 100 and right 180 give a left of 100
        // and a width of 80.
        const auto place = [&](const RECT& rect) {
            *left = rect.left;
            *top = rect.top;
            *width = rect.right - rect.left;
            *height = rect.bottom - rect.top;
            return S_OK;
        };
        return For(
            child, [&](const ControlNative& control) { return place(control.ScreenRect()); },
            [&](IAccessible* object, VARIANT id) {
                return object->accLocation(left, top, width, height, id);
            });
    }
    // Children are walked in list order, not by where they lie on the screen, so from a child only
    // next and previous are answered.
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
                // With no children this is 0, which the range test at the end turns into S_FALSE,
                // just as it does the 1 of the first child.
                to = count;
            } else {
                // From the window itself the other directions lead to its neighbours, which the
                // system's object knows.
                return standard_->accNavigate(direction, start, end);
            }
        } else if (direction == NAVDIR_NEXT) {
            to = start.lVal + 1;
        } else if (direction == NAVDIR_PREVIOUS) {
            to = start.lVal - 1;
        } else {
            return DISP_E_MEMBERNOTFOUND;
        }
        // With three children, next from 3 gives 4 and previous from 1 gives 0: both end in
        // S_FALSE with `end` left empty. The test must come before Child, which would hand an id
        // out of range back as if it were an element.
        return to >= 1 && to <= count ? Child(to, end) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        hit->vt = VT_EMPTY;
        POINT at{x, y};
        // Two copies of the point are needed: the client rectangle is in client coordinates, while
        // the controls' rectangles below are in screen coordinates, as x and y are.
        POINT client = at;
        ScreenToClient(hwnd_, &client);
        RECT area;
        GetClientRect(hwnd_, &area);
        if (!PtInRect(&area, client)) {
            return S_FALSE;
        }
        const std::vector<Control*>& children = Children();
        // The test runs before the decrement takes effect, so three children are visited as 2, 1,
        // 0, and an empty list ends at once without the unsigned index wrapping round.
        for (std::size_t i = children.size(); i-- > 0;) {  // the last made lies on top
            const ControlNative& control = NativeOf(*children[i]);
            const RECT rect = control.ScreenRect();
            // A hidden control is passed over, so the point falls to a visible one beneath it or
            // to the window.
            if (control.Visible() && PtInRect(&rect, at)) {
                // Index 0 is id 1.
                return Child(static_cast<LONG>(i + 1), hit);
            }
        }
        *hit = Long(CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return Question(child, DISP_E_MEMBERNOTFOUND, [&](IAccessible* object, VARIANT id) {
            return object->accDoDefaultAction(id);
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The controls placed in the window.
    const std::vector<Control*>& Children() const { return container_.control.Controls(); }

    // The side of the control a child id names, or null.
    ControlNative* ChildOf(VARIANT child) const {
        const std::vector<Control*>& children = Children();
        // With three children, ids 1 to 3 give indexes 0 to 2, while 0, 4 and a variant of another
        // type give null. Callers that accept CHILDID_SELF must deal with it before coming here.
        if (child.vt != VT_I4 || child.lVal < 1 ||
            child.lVal > static_cast<LONG>(children.size())) {
            return nullptr;
        }
        return &NativeOf(*children[static_cast<std::size_t>(child.lVal - 1)]);
    }

    // A child as IAccessible hands it out: by its id, or by an object of its own.
    HRESULT Child(LONG id, VARIANT* out) const {
        ControlNative* control = ChildOf(Long(id));
        if (control == nullptr) {
            *out = Long(id);
            return S_OK;
        }
        return control->HandOut(id, out);
    }

    // A text that the window's object, or the child's own, answers; a child that has none says so.
    HRESULT Text(VARIANT child, BSTR* text,
                 HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const {
        *text = nullptr;
        // The member pointer lets one body serve the getters that differ only in which IAccessible
        // method they call. The same call is made on the window's object or the child's, and
        // S_FALSE with a null text means that there is none.
        return Question(child, S_FALSE,
                        [&](IAccessible* object, VARIANT id) { return (object->*get)(id, text); });
    }

    // A question the window's own object answers for the window, and each child for itself.
    HRESULT Question(VARIANT child, HRESULT none, const AccessibleQuestion& question) const {
        // The same question goes to both sides: For calls it on standard_ for the window, while a
        // child's Ask receives it together with `none`.
        return For(
            child, [&](const ControlNative& control) { return control.Ask(question, none); },
            question);
    }

    // Answers for the window itself from the system's object, and for a child from its side.
    template <class OnChild>
    HRESULT For(VARIANT child, OnChild onChild, const AccessibleQuestion& ask) const {
        // Only a number can name the window. A variant of any other type falls through to ChildOf,
        // gets null and ends as E_INVALIDARG.
        if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
            return ask(standard_, child);
        }
        const ControlNative* control = ChildOf(child);
        return control != nullptr ? onChild(*control) : E_INVALIDARG;
    }

    // The 1 is the creator's own reference, which AccessibleObject gives up once the object has
    // been handed over.
    LONG references_ = 1;
    WindowNative& container_;
    HWND hwnd_;
    IAccessible* standard_;
};

}  // namespace

// oleaut32 is loaded when a screen reader first asks, not at start-up.
BSTR Bstr(const std::wstring& text) {
    // Looked up once; a failed lookup is remembered too, and each later call then gives null. The
    // string returned belongs to whoever receives it, by the usual rule for a BSTR.
    static auto* allocate = Later<decltype(SysAllocString)>(L"oleaut32.dll", "SysAllocString");
    return allocate != nullptr ? allocate(text.c_str()) : nullptr;
}

VARIANT Long(LONG value) {
    VARIANT result{};
    result.vt = VT_I4;
    result.lVal = value;
    return result;
}

bool ComReady() {
    static const bool ready = [] {
        auto* initialize = Later<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        // SUCCEEDED also accepts S_FALSE, which means that COM was already initialised on this
        // thread in the same mode. A thread already set to another mode counts as not ready.
        return initialize != nullptr && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
    }();
    return ready;
}

LRESULT AccessibleObject(WindowNative& container, WPARAM wParam, LPARAM lParam) {
    // Only the low 32 bits are compared. OBJID_CLIENT is negative, 0xFFFFFFFC, and in a 64-bit
    // lParam it can arrive with the upper half filled with ones or with zeros; the casts make both
    // match.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) {
        return 0;
    }
    static auto* standardObject =
        Later<decltype(CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    static auto* toResult = Later<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    HWND hwnd = container.hwnd;
    void* standard = nullptr;
    // The order matters: COM is made ready and both functions are known to be there before the
    // first of them is called. Any failure gives 0, leaving the answer to the system.
    if (!ComReady() || standardObject == nullptr || toResult == nullptr ||
        FAILED(standardObject(hwnd, OBJID_CLIENT, IID_IAccessible, &standard))) {
        return 0;
    }
    // Owns `standard` from here on, so it is not released separately below.
    auto* object = new ContainerAccessible(container, static_cast<IAccessible*>(standard));
    // Takes references of its own for the client. A failure comes back as a negative error code in
    // the result and is passed on like any other answer.
    const LRESULT result = toResult(IID_IAccessible, wParam, object);
    // Drops the creator's reference: the object lives on while the client's side holds it, or goes
    // here, along with the system's object, if nothing took it.
    object->Release();
    return result;
}

}  // namespace ui::win32
