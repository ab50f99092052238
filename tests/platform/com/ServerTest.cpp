#include "platform/com/Server.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/com/Creation.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/Registry.h"

using namespace zrv::com;

namespace {

class Thing : public DispatchObject<Thing, IDispatch> {
public:
    static const DispatchTable<Thing>& Members() {
        static const DispatchTable<Thing> table(u"Test.Thing");
        return table;
    }
};

ComPtr<IUnknown> MakeThing() { return ComPtr<IUnknown>(MakeObject<Thing>().Get()); }

constexpr CLSID kThingClsid = MakeGuid("{0E4FA945-6E6A-494C-9A54-F01D054A3440}");
const ServerClass kClasses[] = {
    {kThingClsid, "TestLib.Thing", "Thing Object", ThreadingModel::Apartment, &MakeThing},
};

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zrv-server-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("ZRV_REGISTRY_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ZRV_REGISTRY_DIR");
        std::string cmd = "rm -rf '" + dir_ + "'";
        EXPECT_EQ(system(cmd.c_str()), 0);
    }
    std::string dir_;  // the registry folder of the test
};

}  // namespace

TEST_F(ServerTest, RegistrationWritesTheClassKeys) {
    ASSERT_EQ(ServerRegisterPath(kClasses, "/opt/lib/libTest.so"), S_OK);
    const std::string clsidKey = "Software\\Classes\\CLSID\\{0E4FA945-6E6A-494C-9A54-F01D054A3440}";
    std::string v;
    ASSERT_TRUE(RegReadString(Hive::LocalMachine, clsidKey + "\\InprocServer32", "", v));
    EXPECT_EQ(v, "/opt/lib/libTest.so");
    ASSERT_TRUE(RegReadString(Hive::LocalMachine, clsidKey + "\\InprocServer32", "ThreadingModel", v));
    EXPECT_EQ(v, "Apartment");
    ASSERT_TRUE(RegReadString(Hive::LocalMachine, clsidKey + "\\ProgID", "", v));
    EXPECT_EQ(v, "TestLib.Thing");
    ASSERT_TRUE(RegReadString(Hive::LocalMachine, "Software\\Classes\\TestLib.Thing\\CLSID", "", v));
    EXPECT_EQ(v, "{0E4FA945-6E6A-494C-9A54-F01D054A3440}");

    CLSID found;
    ASSERT_EQ(CLSIDFromProgID("testlib.thing", found), S_OK);
    EXPECT_EQ(found, kThingClsid);
    ASSERT_EQ(GetRegisteredServerPath(kThingClsid, v), S_OK);
    EXPECT_EQ(v, "/opt/lib/libTest.so");

    // The current user's entry is read first.
    ASSERT_TRUE(RegWriteString(Hive::CurrentUser, clsidKey + "\\InprocServer32", "", "/home/u/lib.so"));
    ASSERT_EQ(GetRegisteredServerPath(kThingClsid, v), S_OK);
    EXPECT_EQ(v, "/home/u/lib.so");
    // Registering again removes it, so the new registration is the one found.
    ASSERT_EQ(ServerRegisterPath(kClasses, "/opt/lib/libTest2.so"), S_OK);
    ASSERT_EQ(GetRegisteredServerPath(kThingClsid, v), S_OK);
    EXPECT_EQ(v, "/opt/lib/libTest2.so");

    ASSERT_EQ(ServerUnregister(kClasses), S_OK);
    EXPECT_FALSE(IsClassRegistered(kThingClsid));
    EXPECT_EQ(CLSIDFromProgID("TestLib.Thing", found), CO_E_CLASSSTRING);
    EXPECT_TRUE(RegKeyExists(Hive::LocalMachine, "Software\\Classes\\CLSID"));
}

TEST_F(ServerTest, CreationFailuresByCause) {
    ComPtr<IDispatch> d;
    EXPECT_EQ(CoCreateInstance(kThingClsid, nullptr, IDispatch::Iid, d.OutVoid()), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(d);
    try {
        CreateObject<IDispatch>(kThingClsid);
        FAIL() << "no exception";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode(), REGDB_E_CLASSNOTREG);
        EXPECT_EQ(e.Message(), "Class not registered");
    }

    const std::string missing = dir_ + "/libMissing.so";
    ASSERT_EQ(ServerRegisterPath(kClasses, missing), S_OK);
    EXPECT_EQ(CoCreateInstance(kThingClsid, nullptr, IDispatch::Iid, d.OutVoid()), CO_E_DLLNOTFOUND);
    ErrorText text;
    ASSERT_TRUE(TakeErrorText(text));
    EXPECT_NE(text.Description.find(u"libMissing.so"), std::u16string::npos);
}

TEST(ClassFactory, CreatesObjectsAndCountsLocks) {
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(ServerGetClassObject(kClasses, MakeGuid("{00000000-0000-0000-0000-000000000001}"),
                                   IClassFactory::Iid, factory.OutVoid()),
              CLASS_E_CLASSNOTAVAILABLE);
    ASSERT_EQ(ServerGetClassObject(kClasses, kThingClsid, IClassFactory::Iid, factory.OutVoid()), S_OK);
    // A factory alone does not keep the module loaded; a lock does.
    int32_t objects = ServerModule::ObjectCount();
    EXPECT_EQ(factory->LockServer(1), S_OK);
    EXPECT_EQ(ServerModule::LockCount(), 1);
    EXPECT_EQ(factory->LockServer(0), S_OK);
    EXPECT_EQ(ServerModule::LockCount(), 0);

    ComPtr<IDispatch> a, b;
    ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::Iid, a.OutVoid()), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::Iid, b.OutVoid()), S_OK);
    EXPECT_NE(a.Get(), b.Get());  // a new object each time
    EXPECT_EQ(ServerModule::ObjectCount(), objects + 2);
    a.Reset();
    b.Reset();
    EXPECT_EQ(ServerModule::ObjectCount(), objects);

    ComPtr<IDispatch> c;
    EXPECT_EQ(factory->CreateInstance(factory.Get(), IDispatch::Iid, c.OutVoid()),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, MakeGuid("{00000000-0000-0000-0000-000000000002}"),
                                      c.OutVoid()),
              E_NOINTERFACE);
}
