// THO: the air-side heat transfer coefficient of a coil, looked up by its
// coil code and face velocity.
//
// One table per fin type letter, "<letter>.ho" in the data folder. Row
// keys: the fin spacing code (coil code positions 8-9) followed by the rows
// deep (two characters, positions 6-7; more than "08" reads as "08"); column
// keys: face velocities (ft/min in this system), numeric, interpolated.
#pragma once

#include <string>

#include "coilcalc/TLUComponent.h"

namespace zrv {

class THO : public TLUComponent {
public:
    using Extended = long double;

    using TLUComponent::TLUComponent;
    const char* ClassName() const override { return "THO"; }

    // Stores the text upper-cased and padded with blanks to 9 characters,
    // then opens the table named by its first character and ".ho".
    const std::string& CoilCode() const { return coilCode_; }
    void SetCoilCode(const std::string& code);

    Extended FaceVelocity() const { return faceVelocity_; }
    void SetFaceVelocity(Extended value) { faceVelocity_ = value; }

    // CheckLookup (ELookupError for a missing or invalid table), then the
    // exact row of the code's spacing and rows, interpolated at the face
    // velocity (written in general number format with the process's decimal
    // separator). Look-up failures pass to the caller.
    Extended HO();

private:
    std::string coilCode_;      // upper case; 9 or more characters once written
    Extended faceVelocity_ = 0; // face velocity
};

}  // namespace zrv
