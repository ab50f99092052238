/*
 * Creates the calculators in the initializer list, each owned by the module and named, then links
 * them in the constructor body, when all of them exist. The linked TDataPath is shared, so one
 * folder text serves every calculator given it; FOMF also reads the module's coil code, and RA is
 * given its fin data.
 */
#include "coilcalc/TDryCDataModule.h"

namespace zrv {

namespace {
template <class T>
T* Named(T* component, const char* name) {
    component->SetName(name);
    return component;
}
}  // namespace

TDryCDataModule::TDryCDataModule(rtl::TComponent* owner)
    : rtl::TComponent(owner),
      dataPath_(Named(new TDataPath(this), "DataPath")),
      airDensity_(Named(new TAirDensity(this), "AirDensity")),
      coilCode_(Named(new TCoilCode(this), "CoilCode")),
      connections_(Named(new TConnections(this), "Connections")),
      fin_(Named(new TFinData(this), "Fin")),
      fluid_(Named(new TFluid(this), "Fluid")),
      fomf_(Named(new TFOMF(this), "FOMF")),
      ho_(Named(new THO(this), "HO")),
      finMatlLookup_(Named(new TLookup(this), "FinMatlLookup")),
      ra_(Named(new TRA(this), "RA")),
      motorLookup_(Named(new TLookup(this), "MotorLookup")) {
    airDensity_->SetDataPath(dataPath_);
    airDensity_->SetDataFile("wetbulb.dat");
    airDensity_->SetCoilType(ctHeating);
    airDensity_->SetAirOption(aoStandard);

    // This text has its dash at position 11. The SetFinnedLength(0) call below moves it to
    // position 10 and puts the five digits at 11-15, where FinnedLength reads them.
    coilCode_->SetCoilCode("00 000000 -00000  ");
    coilCode_->SetFinType("0");
    coilCode_->SetTubesHigh(0);
    coilCode_->SetRowsDeep(0);
    coilCode_->SetFinsPerInch(0);
    coilCode_->SetFinnedLength(0);

    connections_->SetDataPath(dataPath_);
    connections_->SetDataFile("conns.dat");

    fin_->SetDataPath(dataPath_);
    fin_->SetDataFile("fintype.dat");

    fluid_->SetDataPath(dataPath_);

    fomf_->SetDataPath(dataPath_);
    fomf_->SetDataFile("fomfH.dat");
    fomf_->SetCoilCode(coilCode_);
    fomf_->SetOrientation("H");

    ho_->SetDataPath(dataPath_);

    // RA is given fin_ here and no folder of its own.
    ra_->SetFinData(fin_);
    ra_->SetHeaterHoles(false);
    ra_->SetRows(0);
}

}  // namespace zrv
