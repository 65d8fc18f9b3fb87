// Calls into other filters that survive a crash in them.
#pragma once

#include <windows.h>

// The function's result, or E_UNEXPECTED when it raises a structured exception such as an access violation. No
// destructor of ours runs on the way out, so the function must own nothing.
HRESULT RunFaultGuarded(HRESULT (*function)(void* context), void* context);

// One guarded method call; E_INVALIDARG for a null object.
template <class Object, class Method, class... Arguments>
HRESULT GuardedCall(Object* object, Method method, Arguments... arguments) {
    if (!object) return E_INVALIDARG;
    auto call = [&] { return (object->*method)(arguments...); };
    return RunFaultGuarded([](void* context) { return (*static_cast<decltype(call)*>(context))(); }, &call);
}
