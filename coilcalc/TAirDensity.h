// TAirDensity: the density of the air that passes a fan (lb/ft3), by where
// the fan sits: a standard value, the air entering the coil (blow-through)
// or the air leaving it (draw-through). Wet bulbs come from "wetbulb.dat";
// the specific volume of moist air from psychrometric formulas at the
// standard pressure of 1013.25 mbar.
//
// Table "wetbulb.dat": row keys dry-bulb temperatures (deg F, numeric,
// interpolated); columns "H" and "C" the wet bulb (deg F) for a heating and
// a cooling coil.
#pragma once

#include "coilcalc/TLUComponent.h"

namespace zrv {

enum TCoilType { ctHeating, ctCooling };
enum TAirOption { aoStandard, aoDrawThrough, aoBlowThrough };

class TAirDensity : public TLUComponent {
public:
    using Extended = long double;

    // DataFile "wetbulb.dat"; ctHeating, aoStandard, all temperatures 0.
    explicit TAirDensity(rtl::TComponent* owner = nullptr);
    const char* ClassName() const override { return "TAirDensity"; }

    // Air entering the coil, deg F.
    Extended AirOnDryBulb() const { return airOnDryBulb_; }
    void SetAirOnDryBulb(Extended value) { airOnDryBulb_ = value; }
    // Air leaving the coil, deg F; 0 means not given.
    Extended AirOffDryBulb() const { return airOffDryBulb_; }
    void SetAirOffDryBulb(Extended value) { airOffDryBulb_ = value; }
    // Fluid entering the coil, deg F; 0 or less means not given.
    Extended FluidOn() const { return fluidOn_; }
    void SetFluidOn(Extended value) { fluidOn_ = value; }
    TCoilType CoilType() const { return coilType_; }
    void SetCoilType(TCoilType value) { coilType_ = value; }
    TAirOption AirOption() const { return airOption_; }
    void SetAirOption(TAirOption value) { airOption_ = value; }

    // 0.075 for aoStandard (no table is read). The other options read wet
    // bulbs: a missing or invalid table raises the ELookupError of
    // CheckLookup, a dry bulb outside the table the row-key errors.
    Extended Value();

    // Specific volume of moist air, ft3 per lb of dry air, from a dry and a
    // wet bulb in deg F.
    static Extended SpecificVolume(Extended dryBulb, Extended wetBulb);

private:
    // The table's wet bulb for a dry bulb, in the coil type's column.
    Extended WetBulb(Extended dryBulb);
    Extended DrawThroughHeatingIncrement() const;

    Extended airOnDryBulb_ = 0;       // air entering the coil, deg F
    Extended airOffDryBulb_ = 0;      // air leaving the coil, deg F; 0 = not given
    Extended fluidOn_ = 0;            // fluid entering, deg F; <= 0 = not given
    TCoilType coilType_ = ctHeating;  // selects the wet-bulb column
    TAirOption airOption_ = aoStandard;  // where the fan sits
};

}  // namespace zrv
