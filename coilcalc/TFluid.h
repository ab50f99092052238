// TFluid: physical properties of a heat-transfer fluid (water or a glycol
// solution) at an operating temperature and a concentration, from the
// fluid's table "<FluidName>.flu" in the data folder.
//
// Table layout: column keys are temperatures (numeric, ascending); row keys
// are a block base plus a concentration in percent: 1000 freezing point,
// 2000 density, 3000 viscosity, 4000 specific heat, 5000 thermal
// conductivity. Both axes are interpolated. In this system the units are
// deg F, lb/ft3, lb/(ft h), Btu/(lb F) and Btu/(h ft F).
#pragma once

#include <array>
#include <string>

#include "coilcalc/TLUComponent.h"

namespace zrv {

class TFluid : public TLUComponent {
public:
    using Extended = long double;

    using TLUComponent::TLUComponent;
    const char* ClassName() const override { return "TFluid"; }

    // A name that differs (exactly) from the stored one is stored, the table
    // "<name>.flu" is opened (a failure shows at the first property read)
    // and both look-ups are set to interpolate.
    const std::string& FluidName() const { return fluidName_; }
    void SetFluidName(const std::string& name);

    // A value that differs from the stored one is stored and becomes the
    // column key, rounded to a whole degree (halves away from zero). The
    // starting value is 0 with no column key, so writing 0 to a new
    // component leaves the key empty and every property reads 0.
    float OperatingTemperature() const { return operatingTemperature_; }
    void SetOperatingTemperature(float value);

    // Percent, kept within 0..100: below 0 or not a number gives 0, above
    // 100 gives 100. Sets no key.
    float Concentration() const { return concentration_; }
    void SetConcentration(float value);

    // Each read opens the table when needed (CheckLookup: ELookupError for a
    // missing or invalid file), sets the row key to the block base plus the
    // concentration rounded to a whole percent, and returns the lookup's
    // Value. Look-up failures (a temperature or row outside the table, a
    // cell that is no number) pass to the caller as ELookupError.
    Extended FreezingPoint() { return Property(0); }
    Extended Density() { return Property(1); }
    Extended Viscosity() { return Property(2); }
    Extended SpecificHeat() { return Property(3); }
    Extended ThermalConductivity() { return Property(4); }

private:
    // The property of block `block` (0 for base 1000 ... 4 for base 5000).
    Extended Property(int block);

    std::string fluidName_;             // names the table file
    float operatingTemperature_ = 0.0f; // the column key's source, deg F
    float concentration_ = 0.0f;        // percent, 0..100
    // Row key texts of the five blocks for the stored concentration, made
    // when first needed after a change (key texts are costly to format).
    std::array<std::string, 5> rowKeys_;
    bool rowKeysValid_ = false;         // rowKeys_ match concentration_
};

}  // namespace zrv
