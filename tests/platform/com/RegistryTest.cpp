#include "platform/com/Registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/com/ErrorInfo.h"
#include "platform/rtl/Files.h"

using namespace zrv::com;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Points the registry at a fresh temporary folder for each test.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zrv-registry-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("ZRV_REGISTRY_DIR", (dir_ + "/reg").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ZRV_REGISTRY_DIR");
        std::string cmd = "rm -rf '" + dir_ + "'";
        EXPECT_EQ(system(cmd.c_str()), 0);
    }
    std::string dir_;  // the test's temporary folder
};

}  // namespace

TEST_F(RegistryTest, WriteReadIgnoringCase) {
    EXPECT_EQ(HiveFileName(Hive::CurrentUser), dir_ + "/reg/CurrentUser.reg");
    std::string v;
    EXPECT_FALSE(RegReadString(Hive::CurrentUser, "Software\\ZRV", "DataPath", v));  // no file yet

    ASSERT_TRUE(RegWriteString(Hive::CurrentUser, "Software\\ZRV\\Selector", "DataPath", "/data"));
    ASSERT_TRUE(RegWriteString(Hive::CurrentUser, "\\SOFTWARE\\zrv\\selector\\", "", "default"));
    ASSERT_TRUE(RegReadString(Hive::CurrentUser, "software\\ZRV\\SELECTOR", "datapath", v));
    EXPECT_EQ(v, "/data");
    ASSERT_TRUE(RegReadString(Hive::CurrentUser, "Software\\ZRV\\Selector", "", v));
    EXPECT_EQ(v, "default");
    // Parents exist; a key keeps the case it was made with.
    EXPECT_TRUE(RegKeyExists(Hive::CurrentUser, "software"));
    EXPECT_EQ(RegSubKeyNames(Hive::CurrentUser, "SOFTWARE\\ZRV"),
              std::vector<std::string>{"Selector"});
    // The other hive is another file.
    EXPECT_FALSE(RegReadString(Hive::LocalMachine, "Software\\ZRV\\Selector", "DataPath", v));

    // Overwrite keeps one value; delete value; delete key with subtree.
    ASSERT_TRUE(RegWriteString(Hive::CurrentUser, "Software\\ZRV\\Selector", "DATAPATH", "/new"));
    EXPECT_EQ(RegValueNames(Hive::CurrentUser, "Software\\ZRV\\Selector"),
              (std::vector<std::string>{"DataPath", ""}));
    ASSERT_TRUE(RegDeleteValue(Hive::CurrentUser, "Software\\ZRV\\Selector", "datapath"));
    EXPECT_FALSE(RegReadString(Hive::CurrentUser, "Software\\ZRV\\Selector", "DataPath", v));
    ASSERT_TRUE(RegDeleteKey(Hive::CurrentUser, "software\\zrv"));
    EXPECT_FALSE(RegKeyExists(Hive::CurrentUser, "Software\\ZRV\\Selector"));
    EXPECT_TRUE(RegKeyExists(Hive::CurrentUser, "Software"));
}

TEST_F(RegistryTest, OpenKeyCreatesOnlyWhenAllowed) {
    EXPECT_FALSE(RegOpenKey(Hive::LocalMachine, "Software\\ZRV", false));
    EXPECT_FALSE(RegKeyExists(Hive::LocalMachine, "Software\\ZRV"));
    EXPECT_TRUE(RegOpenKey(Hive::LocalMachine, "Software\\ZRV", true));
    EXPECT_TRUE(RegKeyExists(Hive::LocalMachine, "Software\\ZRV"));
}

// Deleting a key takes all its subkeys, also when a sibling whose name
// extends the key's name ("ZRV.Selector.1", "ZRV.Selector X") sorts between
// the key and its subkeys.
TEST_F(RegistryTest, DeleteKeyTakesSubkeysPastSiblingsWithLongerNames) {
    RegistryTree t;
    t.SetValue("Classes\\ZRV.Selector\\CLSID", "", "{1}");
    t.SetValue("Classes\\ZRV.Selector.1\\CLSID", "", "{2}");
    t.SetValue("Classes\\ZRV.Selector X", "", "x");
    ASSERT_TRUE(t.DeleteKey("Classes\\ZRV.Selector"));
    EXPECT_FALSE(t.KeyExists("Classes\\ZRV.Selector"));
    EXPECT_FALSE(t.KeyExists("Classes\\ZRV.Selector\\CLSID"));
    EXPECT_EQ(t.Value("Classes\\ZRV.Selector\\CLSID", ""), nullptr);
    ASSERT_NE(t.Value("Classes\\ZRV.Selector.1\\CLSID", ""), nullptr);
    EXPECT_EQ(*t.Value("Classes\\ZRV.Selector.1\\CLSID", ""), "{2}");
    EXPECT_TRUE(t.KeyExists("Classes\\ZRV.Selector X"));
}

TEST_F(RegistryTest, UnwritableHiveYieldsNoValue) {
    // A folder below a regular file can never be made, whoever runs this.
    std::ofstream(dir_ + "/file") << "x";
    setenv("ZRV_REGISTRY_DIR", (dir_ + "/file/reg").c_str(), 1);
    EXPECT_FALSE(RegWriteString(Hive::CurrentUser, "Software\\ZRV", "A", "1"));
    EXPECT_FALSE(RegOpenKey(Hive::CurrentUser, "Software\\ZRV", true));
    std::string v;
    EXPECT_FALSE(RegReadString(Hive::CurrentUser, "Software\\ZRV", "A", v));
    ErrorText text;
    ASSERT_TRUE(TakeErrorText(text));
    EXPECT_NE(text.Description.find(u"Cannot create registry folder"), std::u16string::npos);
}

TEST_F(RegistryTest, AwkwardTextSurvivesTheFile) {
    const std::string value = "line1\nline2\\end=x\r";
    ASSERT_TRUE(RegWriteString(Hive::CurrentUser, "K", "a=b", value));
    ASSERT_TRUE(RegWriteString(Hive::CurrentUser, "K", "@", "at"));
    ASSERT_TRUE(RegWriteString(Hive::CurrentUser, "K", "", "default"));
    ASSERT_TRUE(RegWriteString(Hive::CurrentUser, "K", "[x", "bracket"));

    RegistryTree tree;
    int badLine = 0;
    ASSERT_TRUE(tree.Parse(ReadFile(HiveFileName(Hive::CurrentUser)), badLine));
    ASSERT_NE(tree.Value("K", "a=b"), nullptr);
    EXPECT_EQ(*tree.Value("K", "a=b"), value);
    EXPECT_EQ(*tree.Value("K", "@"), "at");
    EXPECT_EQ(*tree.Value("K", ""), "default");
    EXPECT_EQ(*tree.Value("K", "[x"), "bracket");
}

TEST_F(RegistryTest, DamagedFileIsReportedAndKept) {
    ASSERT_TRUE(zrv::rtl::ForceDirectories(dir_ + "/reg"));
    const std::string file = HiveFileName(Hive::LocalMachine);
    const std::string damaged = "; hive\n[Key]\nA=1\nno equals sign here\n";
    std::ofstream(file) << damaged;
    std::string v;
    try {
        RegReadString(Hive::LocalMachine, "Key", "A", v);
        FAIL() << "no exception";
    } catch (const EOleError& e) {
        EXPECT_EQ(e.Message(), "Registry file \"" + file + "\" is damaged at line 4");
    }
    EXPECT_FALSE(RegWriteString(Hive::LocalMachine, "Key", "B", "2"));
    EXPECT_EQ(ReadFile(file), damaged);
}

TEST_F(RegistryTest, ConcurrentProcessesLoseNoUpdate) {
    constexpr int kChildren = 4, kWrites = 15;
    std::vector<pid_t> children;
    for (int c = 0; c < kChildren; ++c) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kWrites; ++i)
                ok &= RegWriteString(Hive::CurrentUser, "Software\\Race",
                                     "v" + std::to_string(c) + "_" + std::to_string(i), "x");
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(RegValueNames(Hive::CurrentUser, "Software\\Race").size(),
              size_t(kChildren * kWrites));
}

TEST(RegistryFolder, FromEnvironment) {
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    } saved[] = {{"ZRV_REGISTRY_DIR", "", false}, {"XDG_CONFIG_HOME", "", false}, {"HOME", "", false}};
    for (Saved& s : saved)
        if (const char* v = getenv(s.name)) s.value = v, s.set = true;

    setenv("ZRV_REGISTRY_DIR", "/r/dir/", 1);
    EXPECT_EQ(RegistryFolder(), "/r/dir");
    unsetenv("ZRV_REGISTRY_DIR");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(RegistryFolder(), "/cfg/zrv/registry");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(RegistryFolder(), "/home/u/.config/zrv/registry");

    for (Saved& s : saved)
        if (s.set) setenv(s.name, s.value.c_str(), 1); else unsetenv(s.name);
}
