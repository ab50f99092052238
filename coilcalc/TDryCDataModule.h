// TDryCDataModule: one complete, wired set of coil calculators for a
// fluid-cooler selector. Each selector creates its own module and frees it
// with itself; nothing in it is shared between selectors.
//
// Every table-backed calculator is linked to the module's DataPath and so
// reads its file from the folder in DataPath().Path(); set that folder
// before the first calculation. The module owns all eleven components;
// references returned here are valid as long as the module.
#pragma once

#include "coilcalc/TAirDensity.h"
#include "coilcalc/TCoilCode.h"
#include "coilcalc/TConnections.h"
#include "coilcalc/TDataPath.h"
#include "coilcalc/TFOMF.h"
#include "coilcalc/TFinData.h"
#include "coilcalc/TFluid.h"
#include "coilcalc/THO.h"
#include "coilcalc/TLookup.h"
#include "coilcalc/TRA.h"
#include "platform/rtl/Component.h"

namespace zrv {

class TDryCDataModule : public rtl::TComponent {
public:
    // Creates the components named below with their starting values:
    // AirDensity ctHeating/aoStandard on "wetbulb.dat"; CoilCode
    // "00 000000 -00000" with fin type "0" and every number 0; Connections
    // on "conns.dat"; Fin on "fintype.dat"; FOMF on "fomfH.dat",
    // orientation "H", linked to CoilCode; RA linked to Fin, no heater
    // holes, 0 rows.
    explicit TDryCDataModule(rtl::TComponent* owner = nullptr);
    const char* ClassName() const override { return "TDryCDataModule"; }

    TDataPath& DataPath() { return *dataPath_; }
    TAirDensity& AirDensity() { return *airDensity_; }
    TCoilCode& CoilCode() { return *coilCode_; }
    TConnections& Connections() { return *connections_; }
    TFinData& Fin() { return *fin_; }
    TFluid& Fluid() { return *fluid_; }
    TFOMF& FOMF() { return *fomf_; }
    THO& HO() { return *ho_; }
    TLookup& FinMatlLookup() { return *finMatlLookup_; }
    TRA& RA() { return *ra_; }
    TLookup& MotorLookup() { return *motorLookup_; }

private:
    // All owned through the component tree, freed with the module.
    TDataPath* dataPath_;
    TAirDensity* airDensity_;
    TCoilCode* coilCode_;
    TConnections* connections_;
    TFinData* fin_;
    TFluid* fluid_;
    TFOMF* fomf_;
    THO* ho_;
    TLookup* finMatlLookup_;
    TRA* ra_;
    TLookup* motorLookup_;
};

}  // namespace zrv
