// A page's hold on the filter that it shows.
#pragma once

#include <type_traits>

#include "filter/com/com_ptr.h"
#include "filter/com/interfaces.h"

template <class Interface, class... Parameters>
using ComMethod = HRESULT (STDMETHODCALLTYPE Interface::*)(Parameters...);

// A frame may hand a page any object or none, so every call asks for the interface that its method belongs to and
// fails with E_NOINTERFACE when there is none.
class FilterLink {
public:
    FilterLink() = default;
    // Stays empty unless the object is one of our filters.
    explicit FilterLink(IUnknown* object) : filter(QueryAs<IQORRenderFilter>(object)) {}

    explicit operator bool() const { return static_cast<bool>(filter); }

    template <class Interface>
    ComPtr<Interface> As() const {
        return QueryAs<Interface>(filter.Get());
    }

    template <class Interface, class... Parameters>
    HRESULT Call(ComMethod<Interface, Parameters...> method, std::type_identity_t<Parameters>... arguments) const {
        const ComPtr<Interface> target = As<Interface>();
        return target ? (*target.*method)(arguments...) : E_NOINTERFACE;
    }

    // Whatever the getter leaves in a variable that starts as `initial`; its result is ignored.
    template <class Interface, class Value>
    Value Read(ComMethod<Interface, Value*> getter, std::type_identity_t<Value> initial = {}) const {
        Call(getter, &initial);
        return initial;
    }

    template <class Interface, class Value>
    HRESULT Write(ComMethod<Interface, Value> setter, int value) const {
        return Call(setter, static_cast<Value>(value));
    }

private:
    ComPtr<IQORRenderFilter> filter;
};
