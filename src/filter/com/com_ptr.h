// A counted pointer to a COM object, and the two questions one asks of any object.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <concepts>
#include <utility>

// Holds one reference. Constructing from a raw pointer takes a new reference; Adopt and Put take over an existing one.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(T* source) : object(source) {
        if (object) object->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.object) {}
    ComPtr(ComPtr&& other) noexcept : object(other.Detach()) {}
    template <std::derived_from<T> Derived>
    ComPtr(ComPtr<Derived> other) : object(other.Detach()) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(object, other.object);
        return *this;
    }

    static ComPtr Adopt(T* owned) {
        ComPtr result;
        result.object = owned;
        return result;
    }

    T* Get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }

    void Reset() {
        if (T* old = Detach()) old->Release();
    }

    // Gives up the reference without releasing it.
    [[nodiscard]] T* Detach() { return std::exchange(object, nullptr); }

    // Empties the pointer and returns its address, for an out-parameter.
    T** Put() {
        Reset();
        return &object;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    // Hands the caller of a COM method a reference of its own, or null.
    template <class Interface>
    HRESULT CopyTo(Interface** out) const {
        if (!out) return E_POINTER;
        *out = ComPtr(*this).Detach();
        return S_OK;
    }

private:
    T* object = nullptr;
};

// Null when the object is null or lacks the interface.
template <class Interface, class Object>
ComPtr<Interface> QueryAs(Object* object) {
    void* found = nullptr;
    if (!object || FAILED(object->QueryInterface(__uuidof(Interface), &found))) return {};
    return ComPtr<Interface>::Adopt(static_cast<Interface*>(found));
}

// COM identity: two interfaces belong to one object when they lead to the same IUnknown. Null is no object.
inline bool IsSameObject(IUnknown* first, IUnknown* second) {
    if (!first || !second) return false;
    if (first == second) return true;
    const ComPtr<IUnknown> identity = QueryAs<IUnknown>(first);
    return identity && identity.Get() == QueryAs<IUnknown>(second).Get();
}
