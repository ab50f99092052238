// TConnections: the fluid connection size of a coil from the connection
// table (by default "conns.dat"). The flow gives a header diameter
// D = sqrt(FlowRate / 10 / Sections); the table's row of the smallest
// listed diameter not below D gives the size in the connection type's
// column ("B", "F", "S"). When there is no size above 0, the flow is split
// over one more section, up to a design limit of 8 sections.
//
// Table layout: row keys header diameters (numeric, ascending), column keys
// "B", "F", "S", cells the size (0 or empty where the type has none).
#pragma once

#include <string>

#include "coilcalc/TLUComponent.h"
#include "platform/rtl/Exceptions.h"

namespace zrv {

enum TConnectionType { ctBSP, ctFlange, ctStub };

// More sections than the design limit would be needed.
class EConnectionError : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EConnectionError"; }
};

class TConnections : public TLUComponent {
public:
    using Extended = long double;

    // Sections 1, ctFlange, DataFile "conns.dat".
    explicit TConnections(rtl::TComponent* owner = nullptr);
    const char* ClassName() const override { return "TConnections"; }

    // The flow to be carried, in the caller's flow unit.
    Extended FlowRate() const { return flowRate_; }
    void SetFlowRate(Extended value) { flowRate_ = value; }

    // Sections is an input and a result: reading it first runs the
    // calculation, which leaves the count that served (or, after the
    // design-limit error, the last count tried plus 1). Callers set it
    // before each new case.
    int Sections();
    void SetSections(int value) { sections_ = value; }

    TConnectionType ConnectionType() const { return connectionType_; }
    void SetConnectionType(TConnectionType value) { connectionType_ = value; }

    // Runs the calculation, then the size found (kept from the last
    // successful look-up; 0 for a new component).
    Extended Size();

    // "mm" for ctFlange, "in" for ctBSP and ctStub.
    std::string Units() const { return connectionType_ == ctFlange ? "mm" : "in"; }

private:
    // Nothing happens for a flow or section count of 0. Otherwise
    // CheckLookup (ELookupError for a missing or invalid table), then one
    // try per section count from Sections on; a look-up failure only fails
    // the try. Raises EConnectionError "More than the design limit of 8
    // sections would be required" when the try at 8 sections (or the first,
    // from 8 or more) fails. A negative flow or count raises the arithmetic
    // failure of the square root.
    void Calculate();
    // One look-up at the current count; true when it gave a size above 0.
    bool TrySize(Extended diameter);

    Extended flowRate_ = 0;                     // flow to be carried
    int sections_ = 1;                          // sections the flow is split over
    TConnectionType connectionType_ = ctFlange; // selects the table column
    Extended size_ = 0;                         // size of the last successful look-up
};

}  // namespace zrv
