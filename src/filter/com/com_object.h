// The base of every COM class: reference count, QueryInterface and creation.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <atomic>
#include <utility>

#include "filter/com/com_ptr.h"
#include "filter/com/module.h"

// A row of an interface table for an interface that the class inherits twice: it is answered through Path.
template <class Interface, class Path>
struct Via {};

// The interfaces a class answers to, for its FindInterface.
template <class... Rows>
class InterfaceTable {
public:
    template <class Object>
    static void* Find(Object* object, REFIID id) {
        void* found = nullptr;
        (void)((found = Match(object, id, static_cast<Rows*>(nullptr))) || ...);
        return found;
    }

private:
    template <class Object, class Interface>
    static void* Match(Object* object, REFIID id, Interface*) {
        return id == __uuidof(Interface) ? static_cast<Interface*>(object) : nullptr;
    }

    template <class Object, class Interface, class Path>
    static void* Match(Object* object, REFIID id, Via<Interface, Path>*) {
        return Match(static_cast<Path*>(object), id, static_cast<Interface*>(nullptr));
    }
};

// The count of an object that is being destroyed. Lending it out for a call then cannot destroy it a second time.
inline constexpr ULONG kDyingReferences = 0x4000'0000;

// A reference to a ComObject that is known only by a back pointer; null once its last reference has gone.
template <class Interface>
ComPtr<Interface> RetainUnlessDying(Interface* object) {
    return object->AddRef() < kDyingReferences ? ComPtr<Interface>::Adopt(object) : nullptr;
}

// Implements IUnknown for all its bases, which are interfaces or classes that implement one. The first gives the
// object its identity. An object starts with one reference and keeps the server loaded. Aggregation is not supported.
template <class First, class... Others>
class ComObject : public First, public Others... {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** out) override {
        if (!out) return E_POINTER;
        *out = id == IID_IUnknown ? Identity() : FindInterface(id);
        if (!*out) return E_NOINTERFACE;
        static_cast<IUnknown*>(*out)->AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }

    STDMETHODIMP_(ULONG) Release() override {
        ULONG count = references;
        while (!references.compare_exchange_weak(count, count == 1 ? kDyingReferences : count - 1)) {
        }
        if (count != 1) return count - 1;
        const ModuleLock untilFreed;
        delete this;
        return 0;
    }

    IUnknown* Identity() { return static_cast<First*>(this); }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

    // The interface without a new reference, or null. Usually InterfaceTable<...>::Find(this, id).
    virtual void* FindInterface(REFIID id) = 0;

private:
    std::atomic<ULONG> references = 1;
    ModuleLock moduleLock;
};

// Throws what the constructor throws, so COM methods call it inside an ExceptionBarrier.
template <class Object, class... Arguments>
ComPtr<Object> MakeComObject(Arguments&&... arguments) {
    return ComPtr<Object>::Adopt(new Object(std::forward<Arguments>(arguments)...));
}
