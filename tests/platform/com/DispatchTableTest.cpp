/*
 * Exercises late-bound calls on a small scriptable object whose members are listed in one static
 * table of names, ids, argument counts and handlers. Some tests go through the client helpers,
 * which look a name up and turn failures into exceptions; others call Invoke directly to see the
 * raw result codes and argument layout. The last two tests cover the object's lifetime, with its
 * reference and module counts, and a call lock shared by two objects.
 */
#include "platform/com/DispatchTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "platform/com/DispatchClient.h"
#include "platform/com/ErrorInfo.h"
#include "platform/rtl/Exceptions.h"

using namespace zrv::com;

namespace {

// A small object with every kind of member the selectors use.
class Settings : public DispatchObject<Settings, IDispatch> {
public:
    // Both arguments are optional. The flag is written from the destructor, so it must outlive the
    // last reference to the object.
    explicit Settings(bool* destroyed = nullptr, ObjectLockPtr lock = nullptr)
        : destroyed_(destroyed), lock_(std::move(lock)) {}
    ~Settings() override {
        if (destroyed_) *destroyed_ = true;
    }

    // The table is built once, on first use, and serves every instance: the handlers capture
    // nothing and receive the object as a parameter. Being written inside the class, they can
    // reach its private members.
    static const DispatchTable<Settings>& Members() {
        static const auto table = [] {
            DispatchTable<Settings> t(u"Test.Settings");
            // The get and the put of a property share one id, so the flags of the call decide
            // which handler runs.
            t.Get(u"Name", 8, [](Settings& s, DispatchCall& c) { c.Return(s.name_); })
                .Put(u"Name", 8, [](Settings& s, DispatchCall& c) { s.name_ = c.Value().Text(); })
                .Get(u"Parameters", 1, {1, 1},
                     [](Settings& s, DispatchCall& c) { c.Return(s.params_[c.Arg(0).Text()]); })
                .Put(u"Parameters", 1, {1, 1},
                     [](Settings& s, DispatchCall& c) {
                         // In an indexed put the index is Arg(0) and the new value is kept apart
                         // in Value(). The declared count of one therefore covers the index alone,
                         // although two arguments are passed.
                         s.params_[c.Arg(0).Text()] = c.Value().Text();
                     })
                .PutRef(u"Connection", 9,
                        [](Settings& s, DispatchCall& c) { s.connection_ = c.Value().Dispatch(); })
                .Method(u"Join", 11, {1, 2},
                        [](Settings&, DispatchCall& c) {
                            // The fallback serves both a second argument that was left out and one
                            // passed explicitly as missing; either way Join of "a" gives "a|-".
                            c.Return(c.Arg(0).Text() + "|" + c.Arg(1).TextOr("-"));
                        })
                .Method(u"Fail", 5,
                        [](Settings&, DispatchCall&) {
                            throw zrv::rtl::EConvertError("bad thing");
                        })
                .Method(u"Busy", 6, [](Settings& s, DispatchCall&) { s.Busy(); });
            return t;
        }();
        return table;
    }

    ComPtr<IDispatch> connection_;  // set through Connection
    std::atomic<int> overlaps{0};   // calls of Busy that found another inside

protected:
    // Null when the object was made without a lock. Objects given the same pointer answer with the
    // same lock.
    ObjectLock* CallLock() override { return lock_.get(); }

private:
    void Busy() {
        // The exchange returns the previous value, so true means another call had entered and not
        // yet left. Testing and setting in one atomic step keeps two callers from both seeing
        // false.
        if (inside_.exchange(true)) ++overlaps;
        // Giving up the processor while inside makes an overlap likely to show if calls are not
        // serialised.
        std::this_thread::yield();
        inside_ = false;
    }
    bool* destroyed_;
    ObjectLockPtr lock_;
    std::string name_;
    std::map<std::string, std::string> params_;
    // Static because the flag has to catch overlaps between different objects; a flag per object
    // would miss them.
    static inline std::atomic<bool> inside_{false};  // a Busy call of any object is running
};

// Arguments are passed in the order of rgvarg, last one first: a call with a, b, c is given as c,
// b, a. With namedPut the first element is marked as the value of a property put.
HRESULT RawInvoke(IDispatch* d, DISPID id, uint16_t flags, std::vector<Variant>& reversed,
                  bool namedPut, VARIANT* result = nullptr, EXCEPINFO* excep = nullptr,
                  uint32_t* argErr = nullptr) {
    DISPID put = DISPID_PROPERTYPUT;
    // This borrows the caller's vector and the local id, both of which live until Invoke returns.
    DISPPARAMS p{reversed.data(), namedPut ? &put : nullptr, static_cast<uint32_t>(reversed.size()),
                 namedPut ? 1u : 0u};
    return d->Invoke(id, GUID_NULL, 0, flags, &p, result, excep, argErr);
}

}  // namespace

TEST(DispatchTable, NamesIgnoreCase) {
    auto s = MakeObject<Settings>();
    DISPID id = 0;
    EXPECT_EQ(DispGetId(s.Get(), u"PARAMETERS", id), S_OK);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(DispGetId(s.Get(), u"join", id), S_OK);
    EXPECT_EQ(id, 11);
    EXPECT_EQ(DispGetId(s.Get(), u"Nope", id), DISP_E_UNKNOWNNAME);
    // The failed lookup must overwrite the 11 left by the previous one, so a caller cannot go on
    // with a stale id.
    EXPECT_EQ(id, DISPID_UNKNOWN);
    try {
        DispCall(s.Get(), u"Nope");
        FAIL() << "no exception";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode(), DISP_E_UNKNOWNNAME);
        EXPECT_EQ(e.Message(), "Unknown name.");
    }
}

TEST(DispatchTable, PropertiesIndexedAndByReference) {
    auto s = MakeObject<Settings>();
    DispPut(s.Get(), u"Name", {u"first"});
    EXPECT_EQ(DispGet(s.Get(), u"name").ToText(), "first");

    // The client helper takes the index first and the value last, the reverse of the raw order
    // below. The number 3 is stored as text because the handler asks for text.
    DispPut(s.Get(), u"Parameters", {"LogLevel", int32_t(3)});
    EXPECT_EQ(DispGet(s.Get(), u"Parameters", {"LogLevel"}).ToText(), "3");

    // A put without the named argument is understood as well.
    std::vector<Variant> args{Variant("9"), Variant("Limit")};  // value, index
    EXPECT_EQ(RawInvoke(s.Get(), 1, DISPATCH_PROPERTYPUT, args, false), S_OK);
    EXPECT_EQ(DispGet(s.Get(), u"Parameters", {"Limit"}).ToText(), "9");

    // Connection has only a by-reference put: both put kinds reach it.
    auto other = MakeObject<Settings>();
    DispPutRef(s.Get(), u"Connection", {Variant(static_cast<IDispatch*>(other.Get()))});
    EXPECT_EQ(s->connection_.Get(), other.Get());
    // The object now holds a counted reference to itself, so its count could not reach zero
    // without the reset below.
    DispPut(s.Get(), u"Connection", {Variant(static_cast<IDispatch*>(s.Get()))});
    EXPECT_EQ(s->connection_.Get(), s.Get());
    s->connection_.Reset();  // break the cycle
}

TEST(DispatchTable, ArgumentCountsKindsAndTypes) {
    auto s = MakeObject<Settings>();
    EXPECT_EQ(DispCall(s.Get(), u"Join", {"a"}).ToText(), "a|-");
    EXPECT_EQ(DispCall(s.Get(), u"Join", {"a", "b"}).ToText(), "a|b");
    EXPECT_EQ(DispCall(s.Get(), u"Join", {"a", Variant::Missing()}).ToText(), "a|-");

    std::vector<Variant> none;
    std::vector<Variant> three{Variant("c"), Variant("b"), Variant("a")};
    // Join takes one or two arguments, so none and three fall just outside the range on either
    // side.
    EXPECT_EQ(RawInvoke(s.Get(), 11, DISPATCH_METHOD, none, false), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(RawInvoke(s.Get(), 11, DISPATCH_METHOD, three, false), DISP_E_BADPARAMCOUNT);
    // Kinds: Name has no method, Join no property; 99 is nobody.
    EXPECT_EQ(RawInvoke(s.Get(), 8, DISPATCH_METHOD, none, false), DISP_E_MEMBERNOTFOUND);
    // Three arguments would also be too many for Join, yet the answer is member not found: the
    // kind of member is settled before the count.
    EXPECT_EQ(RawInvoke(s.Get(), 11, DISPATCH_PROPERTYGET, three, false), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(RawInvoke(s.Get(), 99, DISPATCH_METHOD, none, false), DISP_E_MEMBERNOTFOUND);
    // A host that asks for method-or-get of a property gets the property.
    Variant result;
    EXPECT_EQ(RawInvoke(s.Get(), 8, DISPATCH_METHOD | DISPATCH_PROPERTYGET, none, false,
                        result.Out()),
              S_OK);

    // An index that has no text form: type mismatch, argErr names it
    // (rgvarg = value, index: the index is at 1).
    std::vector<Variant> badIndex{Variant("v"), Variant::Error(E_FAIL)};
    // Starts at a value the call should not produce, so the 1 checked below must have been written
    // by Invoke.
    uint32_t argErr = 99;
    EXPECT_EQ(RawInvoke(s.Get(), 1, DISPATCH_PROPERTYPUT, badIndex, true, nullptr, nullptr, &argErr),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 1u);
}

TEST(DispatchTable, FailureCarriesMessageAndSource) {
    auto s = MakeObject<Settings>();
    std::vector<Variant> none;
    EXCEPINFO excep;
    // The structure is initialised before the call, and the strings Invoke puts in it are the
    // caller's to release, which happens after they are compared.
    InitExcepInfo(excep);
    Variant result;
    EXPECT_EQ(RawInvoke(s.Get(), 5, DISPATCH_METHOD, none, false, result.Out(), &excep),
              DISP_E_EXCEPTION);
    EXPECT_EQ(BstrView(excep.bstrDescription), u"bad thing");
    EXPECT_EQ(BstrView(excep.bstrSource), u"Test.Settings");
    EXPECT_EQ(excep.scode, E_FAIL);
    ClearExcepInfo(excep);
    ErrorText text;
    // Read after the structure was cleared, so this text cannot depend on the strings released
    // there.
    ASSERT_TRUE(TakeErrorText(text));  // the same message as thread error info
    EXPECT_EQ(text.Description, u"bad thing");

    try {
        // The same failure through the client helper: the result code becomes an exception
        // carrying the message, source and code.
        DispCall(s.Get(), u"fail");
        FAIL() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message(), "bad thing");
        EXPECT_EQ(e.Source(), "Test.Settings");
        EXPECT_EQ(e.ErrorCode(), E_FAIL);
    }
}

TEST(ComObject, ReferenceCountsAndInterfaces) {
    bool destroyed = false;
    // Counts are compared with this starting value, since objects from elsewhere in the process
    // may still be alive.
    int32_t before = ServerModule::ObjectCount();
    {
        auto s = MakeObject<Settings>(&destroyed);
        EXPECT_EQ(ServerModule::ObjectCount(), before + 1);
        EXPECT_EQ(ServerModule::CanUnloadNow(), S_FALSE);
        EXPECT_EQ(s->AddRef(), 2u);
        EXPECT_EQ(s->Release(), 1u);

        ComPtr<IUnknown> unknown = s.As<IUnknown>();
        ComPtr<IDispatch> dispatch = s.As<IDispatch>();
        EXPECT_TRUE(unknown && dispatch);
        // A pointer that is not null shows that a refused interface request clears the output.
        void* other = reinterpret_cast<void*>(1);
        EXPECT_EQ(s->QueryInterface(MakeGuid("{12345678-0000-0000-0000-000000000000}"), &other),
                  E_NOINTERFACE);
        EXPECT_EQ(other, nullptr);

        // Many threads counting at once lose nothing.
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&] {
                // Each thread releases just what it added, and s keeps its own reference
                // throughout, so the count cannot touch zero during the loop.
                for (int i = 0; i < 10000; ++i) {
                    s->AddRef();
                    s->Release();
                }
            });
        for (auto& th : threads) th.join();
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(s->AddRef(), 4u);  // s, unknown, dispatch, this one
        s->Release();
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(ServerModule::ObjectCount(), before);
}

TEST(ComObject, SharedLockSerialisesCalls) {
    ObjectLockPtr lock = MakeObjectLock();
    auto a = MakeObject<Settings>(nullptr, lock);
    auto b = MakeObject<Settings>(nullptr, lock);
    // Busy notes any other Busy call running at the same time, on either
    // object: with one lock shared, none may.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Odd threads call a and even ones b, two threads for each object. A lock per object
            // would still let a call on a meet one on b.
            IDispatch* target = (t % 2) ? a.Get() : b.Get();
            for (int i = 0; i < 300; ++i) DispCall(target, u"Busy");
        });
    for (auto& th : threads) th.join();
    // An overlap is noted on whichever object entered second, so both counters are added, after
    // the threads have been joined.
    EXPECT_EQ(a->overlaps.load() + b->overlaps.load(), 0);
}
