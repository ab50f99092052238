/*
 * Turns the record's module pointer into a reference, sparing callers a null test.
 */
#include "fluidcoolers/TWorkData.h"

#include "platform/rtl/Exceptions.h"

namespace zrv {

TDryCDataModule& WorkModule(const TWorkData& Work) {
    if (Work.DataModule == nullptr) throw rtl::Exception("The work record has no data module");
    return *Work.DataModule;
}

}  // namespace zrv
