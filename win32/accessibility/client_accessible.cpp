/*
 * Answers MSAA clients, such as screen readers, about a window whose labels and buttons are
 * painted rather than being windows of their own. Calls that take a child id and need the source
 * turn it into a target through Resolve, then read the source afresh, so no item data is cached
 * here. Out-parameters are checked and cleared before the source is consulted, which leaves a
 * defined value behind on failure. The source is borrowed: once Disconnect has cleared the
 * pointer, clients may still hold references, and calls that need the source return
 * CO_E_OBJNOTCONNECTED.
 */
#include "accessibility/client_accessible.h"

#include "accessibility/child_id.h"

#include <limits>
#include <memory>

using Microsoft::WRL::ComPtr;

namespace {

// A BSTR handed to the caller, who frees it; S_FALSE with nothing for an
// empty text, as MSAA clients expect of a property without a value.
HRESULT ReturnText(const TComFunctions& com, const std::wstring& text, BSTR* out)
{
    // The out-pointer is left untouched here, so each caller must have set it to null first.
    if (text.empty())
        return S_FALSE;
    *out = com.SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // Allocation is by length, so the text needs no terminator; a null result can only mean that
    // memory ran out, as empty text has already returned.
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// An inverted rectangle counts as empty too, not only one of zero width or height.
bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// How far a rectangle lies beyond another in a navigation direction, or
// nothing when it is not on that side at all.
std::optional<long> DistanceBeyond(const RECT& from, const RECT& to, long direction)
{
    // The comparisons are strict, so rectangles that merely share an edge line do not overlap.
    // From {10,10,30,30} to {20,50,60,70} the columns overlap (20 < 30 and 10 < 60), so
    // NAVDIR_DOWN gives 50 - 30 = 20; the rows do not (50 < 30 fails), so NAVDIR_RIGHT gives
    // nothing.
    const bool overlapsAcross = to.left < from.right && from.left < to.right;
    const bool overlapsAlong = to.top < from.bottom && from.top < to.bottom;
    switch (direction) {
    case NAVDIR_UP:
        return overlapsAcross && to.bottom <= from.top ? std::optional<long>(from.top - to.bottom) : std::nullopt;
    case NAVDIR_DOWN:
        return overlapsAcross && to.top >= from.bottom ? std::optional<long>(to.top - from.bottom) : std::nullopt;
    case NAVDIR_LEFT:
        return overlapsAlong && to.right <= from.left ? std::optional<long>(from.left - to.right) : std::nullopt;
    case NAVDIR_RIGHT:
        return overlapsAlong && to.left >= from.right ? std::optional<long>(to.left - from.right) : std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

// Attach takes over the reference the new object starts with and adds none; assigning the raw
// pointer instead would count one too many and the object would never be freed.
ComPtr<TClientAccessible> TClientAccessible::Create(IAccessibleSource& source,
                                                    std::shared_ptr<const TComFunctions> com)
{
    ComPtr<TClientAccessible> object;
    // The first reference belongs to the ComPtr; Release frees the object.
    object.Attach(std::make_unique<TClientAccessible>(TKey{}, source, std::move(com)).release());
    return object;
}

// Only the pointer is cleared: the object itself lives until its last reference is released. This
// must run before the source goes away, since the other methods trust any non-null pointer.
void TClientAccessible::Disconnect()
{
    source_ = nullptr;
}

// No value means disconnected, which callers must keep apart from a connected source with zero
// items.
std::optional<std::size_t> TClientAccessible::Count() const
{
    if (source_ == nullptr)
        return std::nullopt;
    return source_->ItemCount();
}

// Turns a client's VARIANT into the window itself or a zero-based item index. The target is
// written only on success, and a success also proves that the source is connected, so callers use
// source_ afterwards without testing it again.
HRESULT TClientAccessible::Resolve(const VARIANT& child, TTarget& target) const
{
    if (source_ == nullptr)
        return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) {
        target = {true, 0};
        return S_OK;
    }
    // Ids run from 1 to the item count: with 3 items, id 3 becomes index 2, while 4 and -1 are
    // refused. The lower bound is tested first so that the cast never sees a negative number.
    if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > source_->ItemCount())
        return E_INVALIDARG;
    target = {false, static_cast<std::size_t>(child.lVal) - 1};
    return S_OK;
}

// Works on its own copy of the rectangle, converting its two corners as two points. The source
// must be connected, so call it only after Resolve has succeeded.
RECT TClientAccessible::ScreenRect(RECT r) const
{
    // The window scales its controls to the screen's DPI itself, so client
    // pixels are screen pixels once moved to the client's origin.
    MapWindowPoints(source_->Window(), HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// IUnknown

HRESULT TClientAccessible::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // All three interfaces get the same pointer, which keeps the COM rule that asking for IUnknown
    // always yields one identity.
    if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) || IsEqualIID(iid, __uuidof(IAccessible))) {
        *object = static_cast<IAccessible*>(this);
        // The caller owns the pointer it receives and will release it, so it must be counted here.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TClientAccessible::AddRef()
{
    return ++references_;
}

ULONG TClientAccessible::Release()
{
    // The count is copied to a local because the member is gone once the object has deleted
    // itself.
    const ULONG left = --references_;
    if (left == 0)
        std::unique_ptr<TClientAccessible>{this}.reset();
    return left;
}

// IDispatch

HRESULT TClientAccessible::GetTypeInfoCount(UINT* count)
{
    // Zero type infos tells clients that there is no late binding; the name lookup and Invoke
    // below refuse accordingly, so clients have to call IAccessible directly.
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT TClientAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info != nullptr)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT TClientAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT TClientAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// IAccessible

HRESULT TClientAccessible::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_POINTER;
    *parent = nullptr;
    if (source_ == nullptr)
        return CO_E_OBJNOTCONNECTED;
    // The window's frame object, whose child the client area is.
    return com_->CreateStdAccessibleObject(source_->Window(), OBJID_WINDOW, __uuidof(IDispatch), reinterpret_cast<void**>(parent));
}

HRESULT TClientAccessible::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    const auto items = Count();
    if (!items)
        return CO_E_OBJNOTCONNECTED;
    *count = static_cast<long>(*items);
    return S_OK;
}

HRESULT TClientAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    TTarget target{};
    if (const HRESULT hr = Resolve(child, target); FAILED(hr))
        return hr;
    // The window is not a child of itself, so CHILDID_SELF is refused although Resolve accepts it.
    if (target.self)
        return E_INVALIDARG;
    // The items are simple elements: the client answers for them by child id.
    return S_FALSE;
}

HRESULT TClientAccessible::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    TTarget target{};
    if (const HRESULT hr = Resolve(child, target); FAILED(hr))
        return hr;
    if (target.self)
        // What a screen reader announces for the window when it comes up.
        return ReturnText(*com_, source_->Name(), name);
    return ReturnText(*com_, source_->Item(target.index).name, name);
}

HRESULT TClientAccessible::get_accValue(VARIANT, BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    // The child id is not examined: no item has a value, so even an id out of range gets the same
    // answer while connected.
    return source_ == nullptr ? CO_E_OBJNOTCONNECTED : DISP_E_MEMBERNOTFOUND;
}

HRESULT TClientAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr)
        return E_POINTER;
    *description = nullptr;
    TTarget target{};
    if (const HRESULT hr = Resolve(child, target); FAILED(hr))
        return hr;
    if (target.self)
        return S_FALSE;
    return ReturnText(*com_, source_->Item(target.index).description, description);
}

HRESULT TClientAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_POINTER;
    com_->VariantInit(role);
    TTarget target{};
    if (const HRESULT hr = Resolve(child, target); FAILED(hr))
        return hr;
    // The role travels as a VT_I4 number, which is why ChildVariant can wrap it although it is no
    // child id. Any item that is not a push button is reported as static text.
    long value = ROLE_SYSTEM_CLIENT;
    if (!target.self)
        value = source_->Item(target.index).role == TAccessibleItem::TRole::PushButton ? ROLE_SYSTEM_PUSHBUTTON
                                                                                         : ROLE_SYSTEM_STATICTEXT;
    *role = ChildVariant(value);
    return S_OK;
}

HRESULT TClientAccessible::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_POINTER;
    com_->VariantInit(state);
    TTarget target{};
    if (const HRESULT hr = Resolve(child, target); FAILED(hr))
        return hr;
    const HWND window = source_->Window();
    // Items inherit the window's invisibility, so while it is hidden each of them reports
    // STATE_SYSTEM_INVISIBLE as well.
    long value = IsWindowVisible(window) ? 0 : STATE_SYSTEM_INVISIBLE;
    if (target.self) {
        // The window takes the keyboard for Esc; its buttons never do.
        value |= STATE_SYSTEM_FOCUSABLE;
        // GetFocus sees only the calling thread's input queue, so this relies on the call running
        // on the window's own thread.
        if (GetFocus() == window)
            value |= STATE_SYSTEM_FOCUSED;
    } else {
        const TAccessibleItem item = source_->Item(target.index);
        if (item.role == TAccessibleItem::TRole::StaticText)
            value |= STATE_SYSTEM_READONLY;
        // A label without text has no size and shows nothing.
        if (IsEmpty(item.clientRect))
            value |= STATE_SYSTEM_INVISIBLE;
    }
    *state = ChildVariant(value);
    return S_OK;
}

HRESULT TClientAccessible::get_accHelp(VARIANT, BSTR* help)
{
    if (help == nullptr)
        return E_POINTER;
    *help = nullptr;
    return source_ == nullptr ? CO_E_OBJNOTCONNECTED : DISP_E_MEMBERNOTFOUND;
}

HRESULT TClientAccessible::get_accHelpTopic(BSTR* helpFile, VARIANT, long* topic)
{
    if (helpFile == nullptr || topic == nullptr)
        return E_POINTER;
    *helpFile = nullptr;
    *topic = 0;
    return source_ == nullptr ? CO_E_OBJNOTCONNECTED : DISP_E_MEMBERNOTFOUND;
}

HRESULT TClientAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut)
{
    if (shortcut == nullptr)
        return E_POINTER;
    *shortcut = nullptr;
    return source_ == nullptr ? CO_E_OBJNOTCONNECTED : DISP_E_MEMBERNOTFOUND;
}

HRESULT TClientAccessible::get_accFocus(VARIANT* focus)
{
    if (focus == nullptr)
        return E_POINTER;
    com_->VariantInit(focus);
    if (source_ == nullptr)
        return CO_E_OBJNOTCONNECTED;
    // No item ever holds the focus; at most the window does.
    if (GetFocus() != source_->Window())
        return S_FALSE;
    *focus = ChildVariant(CHILDID_SELF);
    return S_OK;
}

HRESULT TClientAccessible::get_accSelection(VARIANT* selection)
{
    if (selection == nullptr)
        return E_POINTER;
    com_->VariantInit(selection);
    return source_ == nullptr ? CO_E_OBJNOTCONNECTED : DISP_E_MEMBERNOTFOUND;
}

HRESULT TClientAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (action == nullptr)
        return E_POINTER;
    *action = nullptr;
    TTarget target{};
    if (const HRESULT hr = Resolve(child, target); FAILED(hr))
        return hr;
    // The same test guards accDoDefaultAction, so an item names an action exactly when it can be
    // pressed; keep the two in step.
    if (target.self || source_->Item(target.index).role != TAccessibleItem::TRole::PushButton)
        return DISP_E_MEMBERNOTFOUND;
    return ReturnText(*com_, kPressAction, action);
}

// Nothing can be selected or focused through this object. The child is still resolved first, so a
// bad id gives E_INVALIDARG and a disconnected source its own error.
HRESULT TClientAccessible::accSelect(long, VARIANT child)
{
    TTarget target{};
    const HRESULT hr = Resolve(child, target);
    return FAILED(hr) ? hr : DISP_E_MEMBERNOTFOUND;
}

HRESULT TClientAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    TTarget target{};
    if (const HRESULT hr = Resolve(child, target); FAILED(hr))
        return hr;
    RECT client{};
    if (target.self)
        GetClientRect(source_->Window(), &client);
    else
        client = source_->Item(target.index).clientRect;
    // Sizes are taken after the move to the screen: with the client origin at (100,100), an item
    // at {10,20,50,40} gives left 110, top 120, width 40, height 20.
    const RECT r = ScreenRect(client);
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
}

HRESULT TClientAccessible::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (end == nullptr)
        return E_POINTER;
    // The result starts as VT_EMPTY, so the S_FALSE returns below hand back no child.
    com_->VariantInit(end);
    const auto count = Count();
    if (!count)
        return CO_E_OBJNOTCONNECTED;
    TTarget from{};
    if (const HRESULT hr = Resolve(start, from); FAILED(hr))
        return hr;
    if (from.self) {
        // The client's own siblings are the frame's business.
        if (direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD)
            return DISP_E_MEMBERNOTFOUND;
        if (*count == 0)
            return S_FALSE;
        *end = ChildVariant(direction == NAVDIR_FIRSTCHILD ? 1 : ChildIdOf(*count - 1));
        return S_OK;
    }
    switch (direction) {
    case NAVDIR_FIRSTCHILD:
    case NAVDIR_LASTCHILD:
        return E_INVALIDARG; // simple elements have no children
    case NAVDIR_NEXT:
        // Next and previous follow the source's item order and do not skip items without a size,
        // unlike the directional search below.
        if (from.index + 1 >= *count)
            return S_FALSE;
        *end = ChildVariant(ChildIdOf(from.index + 1));
        return S_OK;
    case NAVDIR_PREVIOUS:
        if (from.index == 0)
            return S_FALSE;
        *end = ChildVariant(ChildIdOf(from.index - 1));
        return S_OK;
    case NAVDIR_UP:
    case NAVDIR_DOWN:
    case NAVDIR_LEFT:
    case NAVDIR_RIGHT: {
        // The nearest shown item on that side.
        const RECT origin = source_->Item(from.index).clientRect;
        std::optional<std::size_t> best;
        long bestDistance = std::numeric_limits<long>::max();
        for (std::size_t i = 0; i < *count; ++i) {
            const RECT candidate = source_->Item(i).clientRect;
            if (i == from.index || IsEmpty(candidate))
                continue;
            const auto distance = DistanceBeyond(origin, candidate, direction);
            // Strictly less, so of two items equally far away the one earlier in the source's
            // order wins. Touching items have distance 0 and still count.
            if (distance && *distance < bestDistance) {
                best = i;
                bestDistance = *distance;
            }
        }
        if (!best)
            return S_FALSE;
        *end = ChildVariant(ChildIdOf(*best));
        return S_OK;
    }
    default:
        return E_INVALIDARG;
    }
}

HRESULT TClientAccessible::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_POINTER;
    com_->VariantInit(child);
    const auto count = Count();
    if (!count)
        return CO_E_OBJNOTCONNECTED;
    POINT point{x, y};
    const HWND window = source_->Window();
    ScreenToClient(window, &point);
    RECT client{};
    GetClientRect(window, &client);
    // Outside the client area the answer is S_FALSE with an empty VARIANT; inside it but over no
    // item, the window itself is returned as CHILDID_SELF.
    if (!PtInRect(&client, point))
        return S_FALSE;
    // The items come in reading order: of those under the point, the one
    // painted last is the one that shows there.
    std::optional<std::size_t> shown;
    std::size_t shownLayer = 0;
    for (std::size_t i = 0; i < *count; ++i) {
        const TAccessibleItem item = source_->Item(i);
        // Each hit replaces the former one when its layer is as high or higher: with layers 7 and
        // then 3 under the point, the item on 7 stays. An item without a size contains no point
        // and is never hit.
        if (PtInRect(&item.clientRect, point) && (!shown || item.layer >= shownLayer)) {
            shown = i;
            shownLayer = item.layer;
        }
    }
    *child = ChildVariant(shown ? ChildIdOf(*shown) : CHILDID_SELF);
    return S_OK;
}

HRESULT TClientAccessible::accDoDefaultAction(VARIANT child)
{
    TTarget target{};
    if (const HRESULT hr = Resolve(child, target); FAILED(hr))
        return hr;
    // Labels and the window itself have nothing to press, so only push buttons reach the source.
    if (target.self || source_->Item(target.index).role != TAccessibleItem::TRole::PushButton)
        return DISP_E_MEMBERNOTFOUND;
    // The press may close the window, which disconnects this object: nothing
    // of the source is touched after it.
    source_->Press(target.index);
    return S_OK;
}

// Names and values belong to the source, so clients can read them but not set them.
HRESULT TClientAccessible::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT TClientAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}
