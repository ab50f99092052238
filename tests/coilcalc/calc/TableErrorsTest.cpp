// Every table-backed calculator reports a missing table and a table that
// does not load with its class name, component name and full file name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "coilcalc/TAirDensity.h"
#include "coilcalc/TConnections.h"
#include "coilcalc/TDataPath.h"
#include "coilcalc/TFOMF.h"
#include "coilcalc/TFluid.h"
#include "coilcalc/THO.h"
#include "tests/coilcalc/calc/CalcTestFiles.h"

namespace zrv {
namespace {

struct Calculator {
    const char* what;
    std::string file;                           // the table it opens
    // The component comes back without a data path; the test sets that, so each entry only holds
    // what differs between the classes.
    std::function<std::unique_ptr<TLUComponent>()> make;  // named, table set
    // The cast inside relies on being handed the component that the same entry's make has built.
    std::function<void(TLUComponent&)> read;    // a computed property read
};

std::vector<Calculator> Calculators() {
    return {
        {"TFluid", "Glycol.flu",
         [] {
             auto c = std::make_unique<TFluid>();
             c->SetName("Fluid");
             c->SetFluidName("Glycol");
             return c;
         },
         [](TLUComponent& c) { (void)static_cast<TFluid&>(c).Density(); }},
        {"THO", "Q.ho",
         [] {
             auto c = std::make_unique<THO>();
             c->SetName("HO");
             // The letter at the head of the coil code picks the table: Q opens Q.ho.
             c->SetCoilCode("Q  1204M2-02400");
             return c;
         },
         [](TLUComponent& c) { (void)static_cast<THO&>(c).HO(); }},
        {"TFOMF", "fomfV.dat",
         [] {
             auto c = std::make_unique<TFOMF>();
             c->SetName("FOMF");
             // The orientation picks the table: V stands for fomfV.dat.
             c->SetOrientation("V");
             return c;
         },
         [](TLUComponent& c) {
             TCoilCode code;
             code.SetCoilCode("A  2403M2-02400");
             auto& fomf = static_cast<TFOMF&>(c);
             fomf.SetCoilCode(&code);
             (void)fomf.Value();
         }},
        {"TConnections", "conns.dat",
         [] {
             auto c = std::make_unique<TConnections>();
             c->SetName("Conns");
             c->SetFlowRate(10);
             return c;
         },
         [](TLUComponent& c) { (void)static_cast<TConnections&>(c).Size(); }},
        {"TAirDensity", "wetbulb.dat",
         [] {
             auto c = std::make_unique<TAirDensity>();
             c->SetName("AirDensity");
             // A new air density component answers 0.075 without any table, so the air option and
             // the dry bulb are set here to make Value go to wetbulb.dat.
             c->SetAirOption(aoBlowThrough);
             c->SetAirOnDryBulb(60);
             return c;
         },
         [](TLUComponent& c) { (void)static_cast<TAirDensity&>(c).Value(); }},
    };
}

// Turns the outcome of a read into text that can be compared. Only ELookupError is caught, so an
// exception of an unrelated type escapes and fails the test. A read that succeeds gives "no
// error", which matches neither expected message.
std::string ErrorOf(const Calculator& calc, TLUComponent& component) {
    try {
        calc.read(component);
    } catch (const ELookupError& e) {
        return e.Message();
    }
    return "no error";
}

TEST(TableErrorsTest, MissingAndInvalidTablesNameTheComponentAndFile) {
    for (const auto& calc : Calculators()) {
        // Each calculator gets its own folder and path, empty at first, so that its first read
        // finds no table.
        calctest::Folder folder;
        TDataPath path;
        path.SetPath(folder.Path());
        auto component = calc.make();
        // The table was named before the folder was known, and the message must still show the
        // full path in this folder.
        component->SetDataPath(&path);
        const std::string full = folder.Path() + calc.file;
        // For the first entry this is "TFluid Fluid: file ", followed by the path and the reason.
        const std::string prefix = std::string(calc.what) + " " + component->Name() + ": file ";
        EXPECT_EQ(ErrorOf(calc, *component), prefix + full + " does not exist");

        // The same component is read again once the file exists. The message must change, so a
        // failed first attempt may not be remembered as the final answer.
        folder.Table(calc.file, {"K\t2\t1", "1\t0\t0"});  // columns not ascending
        EXPECT_EQ(ErrorOf(calc, *component),
                  prefix + full + " does not contain a valid lookup table");
    }
}

}  // namespace
}  // namespace zrv
