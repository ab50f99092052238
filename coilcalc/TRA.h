// TRA: external surface of a coil and its ratio to the internal surface,
// from a fin type's geometry (TFinData), the rows deep, the fin spacing and
// the presence of heater holes.
//
//   A  external surface, ft2 per ft2 of face area per row
//   R  external / internal surface, divided by the inner groove factor
//
// Lengths of the fin data are in inches.
#pragma once

#include <string>

#include "coilcalc/TFinData.h"
#include "platform/rtl/Component.h"

namespace zrv {

class TRA : public rtl::TComponent {
public:
    using Extended = long double;

    using rtl::TComponent::TComponent;
    const char* ClassName() const override { return "TRA"; }

    // The fin type's geometry; not owned, must outlive its use here.
    TFinData* FinData() const { return finData_; }
    void SetFinData(TFinData* finData) { finData_ = finData; }
    bool HeaterHoles() const { return heaterHoles_; }
    void SetHeaterHoles(bool value) { heaterHoles_ = value; }
    int Rows() const { return rows_; }
    void SetRows(int value) { rows_ = value; }
    Extended FinSpacingMM() const { return finSpacingMM_; }
    void SetFinSpacingMM(Extended value) { finSpacingMM_ = value; }

    // Both first check the fin data: without a linked TFinData they raise
    // rtl::Exception "<Name> has not been linked to a TFinData component",
    // with a fin type whose tube pitch is 0 "<FinType> is not a valid fin
    // type". An arithmetic failure in the computation (a row multiple or a
    // fin spacing of 0, an inner groove factor of 0) gives 0.
    Extended A();
    Extended R();

    // Computes A and R (raising as they do) and describes the working values
    // in lines of text; the square sign is the code page's byte 178.
    std::string Info();

private:
    void CheckFinData();
    // Computes A, keeping the working values; raises arithmetic failures.
    Extended ComputeA();

    TFinData* finData_ = nullptr;  // fin geometry, not owned
    bool heaterHoles_ = false;     // the fins carry heater holes
    int rows_ = 0;                 // rows deep
    Extended finSpacingMM_ = 0;    // fin spacing, mm
    // Working values of the last computation, for Info.
    Extended tubesPerFoot_ = 0;
    Extended finsPerFoot_ = 0;
    int extraRows_ = 0;
    Extended rowFactor_ = 0;
    Extended tubeHoleArea_ = 0;     // in2 per foot of face height
    Extended heaterHoleArea_ = 0;   // in2 per foot of face height
    Extended finSurface_ = 0;       // in2 per foot of length and of height
    Extended tubeSurface_ = 0;      // in2 per foot of length and of height
    Extended internalSurface_ = 0;  // in2 per foot of length and of height
};

}  // namespace zrv
