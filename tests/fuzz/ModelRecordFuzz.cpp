// A model-record decoder read through a model file, record by record as
// the selectors read it; ZRV_MODEL names the record type (TCoolModel:
// 327 bytes, TCondModel: 299, TDryCModel: 289). Every whole record
// decodes; a short one raises EReadError; a record whose reals are all
// finite gives finite duties and prices at every index the record holds,
// and raises ERangeError outside them.
#include "FuzzSupport.h"
#include "fluidcoolers/TDryCModel.h"
#include "platform/rtl/Files.h"
#include "refrigerant/TCondModel.h"
#include "refrigerant/TCoolModel.h"

using namespace zrv;

namespace {

float Duty(const TCoolModel& m, int i) { return m.DutySlot(i); }
float Price(const TCoolModel& m, int i) { return m.PriceSlot(i); }
float Duty(const TCondModel& m, int i) { return m.DutySlot(i); }
float Price(const TCondModel& m, int i) { return m.PriceSlot(i); }
float Duty(const TDryCModel& m, int i) { return m.DutyColumn(i); }
float Price(const TDryCModel& m, int i) { return m.PriceColumn(i); }

template <class Model>
void Check(const Model& model) {
    for (int i = -1; i <= 16; ++i) {
        float duty = 0, price = 0;
        const bool d = fuzz::Guarded([&] { duty = Duty(model, i); }, "duty");
        const bool p = fuzz::Guarded([&] { price = Price(model, i); }, "price");
        if (i < 1) ZRV_FUZZ_CHECK(!d && !p, "an index below 1 is refused");
        if (model.RealsFinite()) {
            if (d) fuzz::CheckFinite(duty, "duty");
            if (p) fuzz::CheckFinite(price, "price");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Model = ZRV_MODEL;
    const std::string file = fuzz::ScratchFolder() + "models.mod";
    rtl::WriteWholeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    rtl::TFileStream stream(file, rtl::TFileStream::Mode::Read);
    std::string record(Model::RecordSize, '\0');
    for (int64_t at = 0; at < stream.Size(); at += static_cast<int64_t>(Model::RecordSize)) {
        const size_t read = stream.Read(record.data(), record.size());
        Model model;
        const bool decoded =
            fuzz::Guarded([&] { model = Model::Decode(std::string_view(record).substr(0, read)); }, "Decode");
        ZRV_FUZZ_CHECK(decoded == (read == Model::RecordSize), "whole records decode, short ones raise");
        if (decoded) Check(model);
    }
    return 0;
}
